#include "screens/title/title_layout.h"

#include <array>

#include "screens/title/intro_field.h"
#include "ui/control_row.h"
#include "ui/focus_button.h"
#include "ui/palette.h"
#include "ui/twips.h"
#include "ui/window_setup.h"

namespace falbrik {

// The control tables are laid out by hand, one control to a row with its
// twips in columns, so the formatter keeps out of this file.
// clang-format off

namespace {

const QColor kButtonFace(0, 192, 192);

struct ButtonRow {
  ControlRow control;
  QPushButton* TitleControls::*slot;
  double points;
};

const std::array<ButtonRow, 5> kButtons = {{
    {{QStringLiteral("Command1"), QString::fromLatin1(kStartNewGame), {240, 2760, 2415, 375}},
     &TitleControls::startButton, 12},
    {{QStringLiteral("Command3"), QStringLiteral("Set Keys"), {2760, 2760, 1095, 375}},
     &TitleControls::setKeysButton, 12},
    {{QStringLiteral("cmdHOW"), QStringLiteral("Commands"), {3960, 2760, 1455, 375}},
     &TitleControls::commandsButton, 12},
    {{QStringLiteral("Command2"), QStringLiteral("Exit"), {5520, 2760, 975, 375}}, &TitleControls::exitButton, 12},
    {{QStringLiteral("cmdMOTD"), QStringLiteral("Set MOTD"), {5520, 2280, 1095, 255}}, &TitleControls::setMotdButton,
     8.25},
}};

QPushButton* BuildButton(QWidget& window, const ButtonRow& row) {
  auto* button = new FocusButton(QString(), &window);
  PlaceButtonRow(*button, row.control);
  button->setFont(DesignFont("Times New Roman", row.points));
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, kButtonFace);
  palette.setColor(QPalette::ButtonText, Qt::black);
  button->setPalette(palette);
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

WelcomeLine* BuildWelcome(QWidget& window) {
  auto* label = new WelcomeLine(&window);
  QFont font = DesignFont("Times New Roman", 14.25, true);
  font.setItalic(true);
  StyleLabelRow(*label, {QStringLiteral("lblWelcome"), QString(), {720, 3360, 5280, 375}},
                {font, Qt::white, QColor(), false, Qt::AlignLeft | Qt::AlignTop});
  return label;
}

} // namespace

TitleControls BuildTitleControls(QWidget& window) {
  TitleControls controls;
  controls.intro = new IntroField(window);
  controls.frame = BuildFrame(window);
  for (const ButtonRow& row : kButtons) controls.*row.slot = BuildButton(window, row);
  // Marked as the default button; the window's own key handler presses it.
  controls.startButton->setDefault(true);
  controls.setMotdButton->hide();
  controls.welcomeLabel = BuildWelcome(window);
  return controls;
}

// clang-format on

} // namespace falbrik
