#include "screens/keys/keys_layout.h"

#include <string_view>

#include <QGuiApplication>

#include "ui/box_rows.h"
#include "ui/control_row.h"
#include "ui/palette.h"
#include "ui/window_setup.h"

namespace falbrik {

// The control tables are laid out by hand, one control to a row with its
// twips in columns, so the formatter keeps out of this file.
// clang-format off

namespace {

const QColor kOlive(128, 128, 0);

// The system's colours, as the original controls took them.
enum class Colours { SystemWindow, White, SystemLabel, Olive, Black };

LabelLook Look(double points, Colours colours, bool border) {
  const QPalette system = QGuiApplication::palette();
  LabelLook look{DesignFont("Arial", points, true), {}, {}, border};
  switch (colours) {
  case Colours::SystemWindow:
    look.text = system.color(QPalette::Text);
    look.background = system.color(QPalette::Base);
    break;
  case Colours::White:
    look.text = kBlack;
    look.background = kPlainWhite;
    break;
  case Colours::SystemLabel:
    look.text = PlatformLabelText();
    look.background = PlatformLabelBackground();
    break;
  case Colours::Olive:
    look.text = kPlainWhite;
    look.background = kOlive;
    break;
  case Colours::Black:
    look.text = kPlainWhite;
    look.background = kBlack;
    break;
  }
  return look;
}

// One binding's row, top to bottom: its "Set" label (captioned from the
// binding's table) and, beside it, the key's name.
struct BindingRow {
  Binding binding;
  const char* setName;
  const char* nameName;
  int top;
  Colours colours;

  ControlRow SetLabel() const {
    const std::string_view caption = InfoOf(binding).caption;
    return {QString::fromLatin1(setName), QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())),
            {240, top, 2535, 375}};
  }
  ControlRow NameLabel() const {
    return {QString::fromLatin1(nameName), QStringLiteral("Unknown"), {3000, top, 1695, 375}};
  }
};

constexpr BindingRow kBindingRows[] = {
    {Binding::Rotate, "cmdrotate", "lblrotate", 120, Colours::SystemWindow},
    {Binding::Right, "cmdright", "lblright", 840, Colours::White},
    {Binding::Left, "cmdleft", "lblleft", 1560, Colours::SystemWindow},
    {Binding::Drop, "cmddrop", "lbldrop", 2280, Colours::SystemWindow},
};

// The three commands along the bottom; their captions wrap.
struct CommandRow {
  ControlRow control;
  double points;
  Colours colours;
  LabelButton* KeysControls::*field;
};

const CommandRow kCommandRows[] = {
    {{QStringLiteral("Label2"), QStringLiteral("Restore Defaults"), {240, 3000, 1215, 435}}, 8.25, Colours::Olive,
     &KeysControls::restoreDefaultsLabel},
    {{QStringLiteral("Label1"), QStringLiteral("Save Configuration"), {1560, 3000, 1215, 435}}, 8.25, Colours::Olive,
     &KeysControls::saveConfigurationLabel},
    {{QStringLiteral("cmdclose"), QStringLiteral("Close Window"), {3240, 3000, 1215, 435}}, 9, Colours::Black,
     &KeysControls::closeWindowLabel},
};

// The two separating lines.
const BoxRow kLines[] = {
    {{0, 2880, 4800, 15}, QColor(), kBlack, 1},
    {{3000, 2880, 15, 600}, QColor(), kBlack, 1},
};

template <typename Label>
Label* AddLabel(QWidget& window, const ControlRow& row, const LabelLook& look) {
  auto* label = new Label(&window);
  StyleLabelRow(*label, row, look);
  return label;
}

} // namespace

KeysControls BuildKeysControls(QWidget& window) {
  KeysControls controls;
  for (const BindingRow& row : kBindingRows) {
    const std::size_t index = BindingIndex(row.binding);
    controls.setLabels[index] = AddLabel<LabelButton>(window, row.SetLabel(), Look(9.75, row.colours, true));
    controls.nameLabels[index] = AddLabel<QLabel>(window, row.NameLabel(), Look(9.75, Colours::SystemLabel, false));
  }
  for (const CommandRow& row : kCommandRows) {
    LabelButton* label = AddLabel<LabelButton>(window, row.control, Look(row.points, row.colours, true));
    label->setWordWrap(true);
    controls.*row.field = label;
  }
  BuildBoxes(window, kLines);
  return controls;
}

// clang-format on

} // namespace falbrik
