#pragma once
// The controls of the title window `Falbrik2` in their design state, built
// from a table of (control, caption, twips, font).

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "screens/title/welcome_line.h"

namespace falbrik {

class IntroField;

inline constexpr int kTitleWindowWidth = 6735; // client area, twips
inline constexpr int kTitleWindowHeight = 3780;

// The controls the program touches; the window owns them all. Each keeps
// the program's own control name as its objectName.
struct TitleControls {
  IntroField* intro = nullptr;           // background, logo, large squares, credits
  QFrame* frame = nullptr;               // the group frame beneath the buttons
  QPushButton* startButton = nullptr;    // Command1: "Start New Game" / "Continue Game", the default button
  QPushButton* setKeysButton = nullptr;  // Command3: "Set Keys"
  QPushButton* commandsButton = nullptr; // cmdHOW: "Commands"
  QPushButton* exitButton = nullptr;     // Command2: "Exit"
  QPushButton* setMotdButton = nullptr;  // cmdMOTD: "Set MOTD", hidden unless the player is an administrator
  WelcomeLine* welcomeLabel = nullptr;   // lblWelcome
};

inline constexpr const char* kStartNewGame = "Start New Game";
inline constexpr const char* kContinueGame = "Continue Game";

// Builds the controls on `window` (already of its design size), in the
// order of their tab stops.
TitleControls BuildTitleControls(QWidget& window);

} // namespace falbrik
