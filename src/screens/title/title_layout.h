#pragma once
// The controls of the title window `Falbrik2` in their design state.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace falbrik {

class IntroField;

inline constexpr int kTitleWindowWidth = 6735; // client area, twips
inline constexpr int kTitleWindowHeight = 3780;

struct TitleControls {
  IntroField* intro = nullptr;     // background, logo, large squares, credits
  QFrame* frame = nullptr;         // the group frame beneath the buttons
  QPushButton* command1 = nullptr; // "Start New Game" / "Continue Game", the default button
  QPushButton* command3 = nullptr; // "Set Keys"
  QPushButton* cmdHOW = nullptr;   // "Commands"
  QPushButton* command2 = nullptr; // "Exit"
  QPushButton* cmdMOTD = nullptr;  // "Set MOTD", hidden unless the player is an administrator
  QLabel* lblWelcome = nullptr;
};

inline constexpr const char* kStartNewGame = "Start New Game";
inline constexpr const char* kContinueGame = "Continue Game";

// Builds the controls on `window` (already of its design size), in the
// order of their tab stops.
TitleControls BuildTitleControls(QWidget& window);

} // namespace falbrik
