#include "screens/title/title_layout.h"

#include <string_view>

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

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QPushButton* BuildButton(QWidget& window, const TitleButtonRow& row) {
  auto* button = new FocusButton(QString(), &window);
  PlaceButtonRow(*button, {Latin1(row.name), Latin1(row.caption), row.place});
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
  for (const TitleButtonRow& row : TitleButtonRows()) {
    controls.buttons.push_back(BuildButton(window, row));
    if (row.administratorsOnly) controls.buttons.back()->hide();
  }
  // Marked as the default button; the window's own key handler presses it.
  controls.button(kTitleDefaultButton)->setDefault(true);
  controls.welcomeLabel = BuildWelcome(window);
  return controls;
}

// clang-format on

} // namespace falbrik
