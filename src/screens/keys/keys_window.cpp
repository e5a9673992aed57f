#include "screens/keys/keys_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include "assets/pictures.h"
#include "ui/shapes.h"
#include "ui/palette.h"
#include "ui/window_setup.h"

namespace falbrik {

namespace {

const QColor kOlive(128, 128, 0);

// The system's colours, as the original controls took them.
enum class Colours { SystemWindow, White, SystemLabel };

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
  }
  return look;
}

// The rows from the top; each takes its caption from kKeyBindings.
struct RowSpec {
  Binding binding;
  int top;
  Colours colours;
};

constexpr RowSpec kRows[] = {
    {Binding::Rotate, 120, Colours::SystemWindow},
    {Binding::Right, 840, Colours::White},
    {Binding::Left, 1560, Colours::SystemWindow},
    {Binding::Drop, 2280, Colours::SystemWindow},
};

} // namespace

KeysWindow::KeysWindow(KeysWindowActions actions) : actions_(std::move(actions)) {
  SetUpScreenWindow(*this, QStringLiteral("Specify Falbrik Keys"), kKeysWindowWidth, kKeysWindowHeight, Qt::Tool);
  setWindowIcon(WindowIcon());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  BuildRows();
  BuildCommands();
  for (const TwipRect& line : {TwipRect{0, 2880, 4800, 15}, TwipRect{3000, 2880, 15, 600}})
    (new ShapeBox(this, QColor(), kBlack, 1))->setGeometry(ToPixels(line));
}

void KeysWindow::BuildRows() {
  for (const RowSpec& row : kRows) {
    auto* set = new LabelButton(this);
    const std::string_view caption = InfoOf(row.binding).caption;
    StyleLabel(*set, Look(9.75, row.colours, true), {240, row.top, 2535, 375},
               QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    set->SetOnClick([this, binding = row.binding] { actions_.startCapture(binding); });
    setLabels_[BindingIndex(row.binding)] = set;
    auto* name = new QLabel(this);
    StyleLabel(*name, Look(9.75, Colours::SystemLabel, false), {3000, row.top, 1695, 375},
               QStringLiteral("Unknown"));
    nameLabels_[BindingIndex(row.binding)] = name;
  }
}

void KeysWindow::BuildCommands() {
  const auto command = [this](const char* caption, const LabelLook& look, int left, std::function<void()>& action) {
    auto* label = new LabelButton(this);
    StyleLabel(*label, look, {left, 3000, 1215, 435}, QString::fromLatin1(caption));
    label->setWordWrap(true);
    label->SetOnClick([&action] { action(); });
    return label;
  };
  const LabelLook olive{DesignFont("Arial", 8.25, true), kPlainWhite, kOlive, true};
  restore_ = command("Restore Defaults", olive, 240, actions_.restoreDefaults);
  save_ = command("Save Configuration", olive, 1560, actions_.save);
  close_ = command("Close Window", {DesignFont("Arial", 9, true), kPlainWhite, kBlack, true}, 3240, actions_.close);
}

void KeysWindow::ShowName(Binding binding, const QString& name) { nameLabels_[BindingIndex(binding)]->setText(name); }

void KeysWindow::EnableSetLabels(bool enabled) {
  for (LabelButton* set : setLabels_) set->setEnabled(enabled);
}

bool KeysWindow::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    actions_.keyDown(ReadKeyPress(static_cast<const QKeyEvent&>(*event)));
    return true;
  }
  return QWidget::event(event);
}

void KeysWindow::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), kRed); }

// The window manager's close would skip the duplicate test; the screen is
// left only through "Close Window".
void KeysWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace falbrik
