#pragma once
// The real program started to be driven on an X display: its window titles
// and sizes, where its controls are, and the process itself.

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

namespace falbrik::xdrive {

inline const QString kTitle = QStringLiteral("Falbrik");
inline const QString kResumedTitle = QStringLiteral("Falbrik v4.0"); // a continued game's caption
inline const QSize kTitleSize(449, 252);                             // 6735 x 3780 twips
inline const QSize kGameSize(714, 603);                              // 10710 x 9045 twips
inline const QSize kResultsSize(794, 455);                           // 11910 x 6825 twips
inline const QSize kKeysSize(319, 237);                              // 4785 x 3555 twips

// Centres of controls, in pixels inside their windows (twips / 15).
inline constexpr int kSetKeysX = 221, kSetKeysY = 196;         // "Set Keys": 2760, 2760, 1095 x 375
inline constexpr int kStartGameX = 96, kStartGameY = 196;      // "Start New Game": 240, 2760, 2415 x 375
inline constexpr int kCloseWindowX = 256, kCloseWindowY = 214; // "Close Window": 3240, 3000, 1215 x 435

// The program as the player `user` (files USER.*), with `extra` added to
// its environment and `arguments` on its command line. With a `home` it runs with FALBRIK_HOME set to it; with an
// empty one, without FALBRIK_HOME, as a desktop menu starts it. Killed if
// still running at the end.
class Program {
public:
  Program(const QString& program, const QString& home, const QString& user = QStringLiteral("e2eplayer"),
          const QProcessEnvironment& extra = QProcessEnvironment(), const QStringList& arguments = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // True when the program ended by itself, with exit code 0, in time.
  bool EndsWithin(int milliseconds);
  bool Running() const { return process_.state() == QProcess::Running; }

private:
  QProcess process_;
};

} // namespace falbrik::xdrive
