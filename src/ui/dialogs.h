#pragma once
// The message boxes and the input box of every screen go through Dialogs:
// the program uses the modal Qt boxes (QtDialogs), tests a scripted stand-in
// (ScriptedDialogs). Every text is shown as plain text.

#include <QIcon>

#include <string>
#include <string_view>
#include <utility>

class QWidget;

namespace falbrik {

// The title of a box for which no other is given.
inline constexpr std::string_view kApplicationTitle = "Falbrik";

enum class DefaultButton { Yes, No };

struct InputRequest {
  std::string prompt;
  std::string title;
  std::string preset; // the answer offered at first
  int leftTwips = -1; // the box's left edge on the screen in twips; -1 centres it
};

class Dialogs {
public:
  virtual ~Dialogs() = default;
  // A box with Yes and No; true when Yes is chosen. owner may be null.
  virtual bool AskYesNo(QWidget* owner, std::string_view text, std::string_view title, DefaultButton byDefault) = 0;
  // A box with an OK button alone; returns when it is closed.
  virtual void ShowMessage(QWidget* owner, std::string_view text, std::string_view title) = 0;
  // The input box; OK gives the text typed, Cancel an empty text.
  virtual std::string AskText(QWidget* owner, const InputRequest& request) = 0;
};

// Modal Qt boxes, each with the program's icon (a box shown before any
// window, as the message of the day is, has no owner to take it from).
// Timers go on ticking while one is open.
class QtDialogs final : public Dialogs {
public:
  explicit QtDialogs(QIcon icon) : icon_(std::move(icon)) {}

  bool AskYesNo(QWidget* owner, std::string_view text, std::string_view title, DefaultButton byDefault) override;
  void ShowMessage(QWidget* owner, std::string_view text, std::string_view title) override;
  std::string AskText(QWidget* owner, const InputRequest& request) override;

private:
  QIcon icon_;
};

} // namespace falbrik
