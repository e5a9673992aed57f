/*
 * Finds and drives windows on the X display by running xdotool, xwininfo and xprop and reading
 * what they print. The searches list windows by title and pick one by size; the waiting functions
 * repeat such a search until it succeeds or time runs out. The XWindow they return carries the id
 * that the typing, clicking and query functions pass back to the tools. No state is kept between
 * calls.
 */
#include "x_session.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

namespace falbrik::xdrive {

// Gives the trimmed output, or nothing when the tool does not start, takes over ten seconds or
// exits with an error.
std::optional<QString> Xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

namespace {

// The first visible window titled `title` whose size `fits`.
template <typename Fits>
std::optional<XWindow> FindWindowWhere(const QString& title, Fits fits) {
  // xdotool takes the name as a regular expression. Escaping and the two anchors make it match the
  // whole title, so "Falbrik" does not find "Falbrik v4.0".
  const auto ids = Xdotool({"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) + "$"});
  if (!ids) return std::nullopt;
  for (const QString& id : ids->split('\n', Qt::SkipEmptyParts)) {
    const auto geometry = Xdotool({"getwindowgeometry", "--shell", id});
    // A window can close between the search and this query; the others are still tried.
    if (!geometry) continue;
    QSize found;
    for (const QString& line : geometry->split('\n')) {
      if (line.startsWith("WIDTH=")) found.setWidth(line.mid(6).toInt());
      if (line.startsWith("HEIGHT=")) found.setHeight(line.mid(7).toInt());
    }
    if (fits(found)) return XWindow{id, found};
  }
  return std::nullopt;
}

std::optional<XWindow> FindWindow(const QString& title, QSize size) {
  // An invalid size, such as a default QSize, accepts a window of any size.
  return FindWindowWhere(title, [size](QSize found) { return !size.isValid() || found == size; });
}

std::optional<XWindow> FindBox(const QString& title, QSize besides) {
  return FindWindowWhere(title, [besides](QSize found) { return found != besides; });
}

template <typename Find>
std::optional<XWindow> WaitFor(Find find, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // Looks at least once, even with no patience. The deadline is tested only after a search and a
  // pause, so the wait can run somewhat over it.
  do {
    if (auto window = find()) return window;
    QThread::msleep(100);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

} // namespace

std::optional<XWindow> WaitForWindow(const QString& title, QSize size, std::chrono::milliseconds patience) {
  return WaitFor([&] { return FindWindow(title, size); }, patience);
}

bool WindowGone(const QString& title, QSize size) { return !FindWindow(title, size).has_value(); }

std::optional<XWindow> WaitForBox(const QString& title, QSize besides, std::chrono::milliseconds patience) {
  return WaitFor([&] { return FindBox(title, besides); }, patience);
}

bool BoxGone(const QString& title, QSize besides) { return !FindBox(title, besides).has_value(); }

void TypeKeys(const XWindow& window, const QStringList& keys, int delayMs) {
  // The key command below names no window and types into whichever has the focus, so the focus
  // must have arrived first; --sync waits for it.
  Xdotool({"windowfocus", "--sync", window.id});
  QStringList arguments{"key", "--delay", QString::number(delayMs)};
  arguments += keys;
  Xdotool(arguments);
}

bool UnderWindowManager() { return !qEnvironmentVariableIsEmpty("FALBRIK_E2E_WM"); }

bool WaitForFocus(const XWindow& window, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  do {
    // A failed query is an empty optional, which equals no id and so counts as not focused yet.
    if (Xdotool({"getwindowfocus"}) == window.id) return true;
    QThread::msleep(50);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

void TypeToFocused(const QStringList& keys, int delayMs) {
  QStringList arguments{"key", "--delay", QString::number(delayMs)};
  arguments += keys;
  Xdotool(arguments);
}

QRect ClientArea(const XWindow& window) {
  QProcess process;
  process.start(QStringLiteral("xwininfo"), {"-id", window.id});
  process.waitForFinished(10000);
  QRect area;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
    // Everything after the first colon, so "Width: 714" gives "714".
    const QString value = line.section(':', 1).trimmed();
    // moveLeft and moveTop keep the size, and setWidth and setHeight keep the corner, so the lines
    // may come in any order.
    if (line.contains("Absolute upper-left X:")) area.moveLeft(value.toInt());
    if (line.contains("Absolute upper-left Y:")) area.moveTop(value.toInt());
    if (line.trimmed().startsWith("Width:")) area.setWidth(value.toInt());
    if (line.trimmed().startsWith("Height:")) area.setHeight(value.toInt());
  }
  return area;
}

std::optional<QString> Property(const XWindow& window, const QString& name) {
  QProcess process;
  process.start(QStringLiteral("xprop"), {"-id", window.id, name});
  process.waitForFinished(10000);
  const QString text = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  // The text is tested as well as the exit code, so a property reported as missing is not taken
  // for a value.
  if (process.exitCode() != 0 || text.endsWith("not found.") || text.endsWith("no such atom on any window."))
    return std::nullopt;
  // Cuts at the first "=" or ":", so WM_NAME(STRING) = "Falbrik" gives "Falbrik" with its quotes.
  // With neither sign indexOf is -1 and the whole text is kept.
  return text.mid(text.indexOf(QRegularExpression("[=:]")) + 1).trimmed();
}

void ClickAt(const XWindow& window, int x, int y) {
  // x and y count from the window's own corner. The click goes wherever the pointer is, so --sync
  // waits for the move first.
  Xdotool({"mousemove", "--sync", "--window", window.id, QString::number(x), QString::number(y)});
  Xdotool({"click", "1"});
}

} // namespace falbrik::xdrive
