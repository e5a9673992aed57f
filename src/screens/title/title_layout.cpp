#include "screens/title/title_layout.h"

#include <array>

#include "screens/title/intro_field.h"
#include "ui/focus_button.h"
#include "ui/palette.h"
#include "ui/twips.h"
#include "ui/window_setup.h"

namespace falbrik {

namespace {

const QColor kButtonFace(0, 192, 192);

struct ButtonDesign {
  QPushButton* TitleControls::*slot;
  const char* name;
  const char* caption;
  TwipRect place;
  double points;
};

const std::array<ButtonDesign, 5> kButtons = {{
    {&TitleControls::startButton, "Command1", kStartNewGame, {240, 2760, 2415, 375}, 12},
    {&TitleControls::setKeysButton, "Command3", "Set Keys", {2760, 2760, 1095, 375}, 12},
    {&TitleControls::commandsButton, "cmdHOW", "Commands", {3960, 2760, 1455, 375}, 12},
    {&TitleControls::exitButton, "Command2", "Exit", {5520, 2760, 975, 375}, 12},
    {&TitleControls::setMotdButton, "cmdMOTD", "Set MOTD", {5520, 2280, 1095, 255}, 8.25},
}};

QPushButton* BuildButton(QWidget& window, const ButtonDesign& design) {
  auto* button = new FocusButton(QString::fromLatin1(design.caption), &window);
  button->setObjectName(QString::fromLatin1(design.name));
  button->setFont(DesignFont("Times New Roman", design.points));
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, kButtonFace);
  palette.setColor(QPalette::ButtonText, Qt::black);
  button->setPalette(palette);
  button->setGeometry(ToPixels(design.place));
  // Enter is the window's own key (it presses the focused or default
  // button), so a button never takes it for itself.
  button->setAutoDefault(false);
  return button;
}

QFrame* BuildFrame(QWidget& window) {
  auto* frame = new QFrame(&window);
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, kRed);
  frame->setPalette(palette);
  frame->setAutoFillBackground(true);
  frame->setGeometry(ToPixels({120, 2520, 6495, 735}));
  return frame;
}

QLabel* BuildWelcome(QWidget& window) {
  auto* label = new QLabel(&window);
  label->setObjectName(QStringLiteral("lblWelcome"));
  QFont font = DesignFont("Times New Roman", 14.25, true);
  font.setItalic(true);
  StyleLabel(*label, {font, Qt::white, QColor(), false, Qt::AlignLeft | Qt::AlignTop}, {720, 3360, 5280, 375},
             QString());
  return label;
}

} // namespace

TitleControls BuildTitleControls(QWidget& window) {
  TitleControls controls;
  controls.intro = new IntroField(window);
  controls.frame = BuildFrame(window);
  for (const ButtonDesign& design : kButtons) controls.*design.slot = BuildButton(window, design);
  // Marked as the default button; the window's own key handler presses it.
  controls.startButton->setDefault(true);
  controls.setMotdButton->hide();
  controls.welcomeLabel = BuildWelcome(window);
  return controls;
}

} // namespace falbrik
