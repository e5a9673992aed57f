#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/dialogs.h"
#include "ui/display_text.h"
#include "ui/twips.h"

namespace falbrik {

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString TitleOrDefault(std::string_view title) { return ToQString(title.empty() ? kApplicationTitle : title); }

// Keeps a Yes/No box open until one of its buttons is chosen: Esc and a close
// from the window manager would otherwise count as No, and a No to the save
// prompt deletes the saved game.
class ButtonsOnly final : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (event->type() == QEvent::Close && event->spontaneous()) {
      event->ignore();
      return true;
    }
    return false;
  }
};

// A message box that shows its text as written, with a title bar without
// buttons.
void Prepare(QMessageBox& box, std::string_view text, std::string_view title, const QIcon& icon) {
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  box.setWindowIcon(icon);
  box.setTextFormat(Qt::PlainText);
  box.setText(DisplayText(text));
  box.setWindowTitle(TitleOrDefault(title));
  box.setIcon(QMessageBox::NoIcon);
}

// A message's text as a message box shows it, on the box's background and
// with no frame, but wrapped inside a word too long for a line and scrolled
// when it is taller than the screen allows: the message of the day may be
// 1024 bytes of one word, or as many short lines.
void ShowAsLabel(QTextEdit& view, const QString& text) {
  view.setReadOnly(true);
  view.setPlainText(text);
  view.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setFrameShape(QFrame::NoFrame);
  view.viewport()->setBackgroundRole(QPalette::Window);
  view.setFocusPolicy(Qt::NoFocus); // Enter and Esc go to the box
}

// The text's size with one line for each paragraph, at least `narrowest`
// wide, narrowed to 500 pixels (where a message box wraps) or less on a
// narrow screen, and then at most two thirds of the screen tall, which
// leaves room for the button and a title bar; past that it scrolls.
void FitToScreen(QTextEdit& view, QSize screen, int narrowest) {
  constexpr int kWidest = 500;
  constexpr int kScreenMargin = 32; // the box's own margins and frame on each side
  QTextDocument text;
  text.setDefaultFont(view.font());
  text.setDocumentMargin(view.document()->documentMargin());
  QTextOption wrapping;
  wrapping.setWrapMode(view.wordWrapMode());
  text.setDefaultTextOption(wrapping);
  text.setPlainText(view.toPlainText());
  const int widest = std::max(std::min(kWidest, screen.width() - 2 * kScreenMargin), 1);
  const int width = std::min(std::max(static_cast<int>(std::ceil(text.size().width())), narrowest), widest);
  text.setTextWidth(width);
  const int tallest = screen.height() * 2 / 3;
  const int height = static_cast<int>(std::ceil(text.size().height()));
  const int scrollBar = height > tallest ? view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view) : 0;
  view.setFixedSize(width + scrollBar, std::min(height, tallest));
}

// When a box over a tool window (the key screen) goes, xfwm4 hands the
// keyboard to the program's main window instead, a moment after the box has
// gone. So for a short while after a box, the first window already open that
// takes the keyboard, other than the one the box stood over, hands it back
// once. A window opened since (the player pressed on) keeps it.
void ReturnKeyboardTo(QWidget* owner) {
  if (!owner) return;
  QWidget* window = owner->window();
  std::vector<const QWindow*> open;
  for (const QWindow* each : QGuiApplication::topLevelWindows())
    if (each->isVisible() && each != window->windowHandle()) open.push_back(each);
  auto* watch = new QObject(window);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, watch,
                   [window, watch, open = std::move(open)](QWindow* focused) {
                     if (!focused || focused == window->windowHandle()) return;
                     watch->deleteLater();
                     if (std::find(open.begin(), open.end(), focused) != open.end() && window->isVisible())
                       window->activateWindow();
                   });
  constexpr int kWindowManagersMoment = 1000; // ms
  QTimer::singleShot(kWindowManagersMoment, watch, &QObject::deleteLater);
}

} // namespace

bool QtDialogs::AskYesNo(QWidget* owner, std::string_view text, std::string_view title, DefaultButton byDefault) {
  QMessageBox box(owner);
  Prepare(box, text, title, icon_);
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(byDefault == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No);
  ButtonsOnly buttonsOnly;
  box.installEventFilter(&buttonsOnly);
  const bool yes = box.exec() == QMessageBox::Yes;
  ReturnKeyboardTo(owner);
  return yes;
}

void QtDialogs::ShowMessage(QWidget* owner, std::string_view text, std::string_view title) {
  QDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  box.setWindowTitle(TitleOrDefault(title));
  box.setWindowIcon(icon_);
  auto* view = new QTextEdit(&box);
  ShowAsLabel(*view, DisplayText(text));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  auto* column = new QVBoxLayout(&box);
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->addWidget(view);
  column->addWidget(buttons);
  QScreen* screen = owner ? owner->screen() : box.screen();
  // Wide enough for the title, which window managers set in bold, beside
  // the icon and the buttons of a title bar.
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 80;
  const QMargins margins = column->contentsMargins();
  FitToScreen(*view, screen->availableGeometry().size(), titleWidth - margins.left() - margins.right());
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Ok)->setFocus();
  box.exec();
  ReturnKeyboardTo(owner);
}

std::string QtDialogs::AskText(QWidget* owner, const InputRequest& request) {
  QDialog dialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog.setWindowTitle(TitleOrDefault(request.title));
  dialog.setWindowIcon(icon_);
  auto* prompt = new QLabel(DisplayText(request.prompt), &dialog);
  prompt->setTextFormat(Qt::PlainText);
  prompt->setWordWrap(true);
  prompt->setMinimumWidth(TwipsToPixels(4000));
  auto* answer = new QLineEdit(ToQString(request.preset), &dialog);
  answer->selectAll();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* grid = new QGridLayout(&dialog);
  grid->addWidget(prompt, 0, 0, Qt::AlignTop | Qt::AlignLeft);
  grid->addWidget(buttons, 0, 1, Qt::AlignTop);
  grid->addWidget(answer, 1, 0, 1, 2);
  dialog.adjustSize();
  if (request.leftTwips >= 0) {
    QScreen* screen = owner ? owner->screen() : dialog.screen();
    const QRect area = screen->geometry();
    dialog.move(area.left() + TwipsToPixels(request.leftTwips), area.top() + (area.height() - dialog.height()) / 3);
  }
  answer->setFocus();
  if (dialog.exec() != QDialog::Accepted) return {};
  return answer->text().toStdString();
}

} // namespace falbrik
