#pragma once
// Dialogs for tests: each box is answered at once from a queue of answers
// and recorded with everything it showed.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/dialogs.h"

namespace falbrik {

enum class DialogKind { YesNo, Message, Input };

struct AskedDialog {
  DialogKind kind = DialogKind::Message;
  std::string text; // the prompt of an input box
  std::string title;
  DefaultButton byDefault = DefaultButton::Yes; // Yes/No boxes only
  std::string preset;                           // input boxes only
  int leftTwips = -1;                           // input boxes only
  // The window the box was shown over, or null; to be looked at only while
  // the box is open (whileOpen), since the window may go afterwards.
  const QWidget* owner = nullptr;
};

class ScriptedDialogs final : public Dialogs {
public:
  // Answers for the next Yes/No boxes and input boxes, in order. A box that
  // finds no answer waiting takes its default (the default button, the
  // preset text) and is counted in unanswered().
  void QueueYes() { answers_.push_back({true, {}}); }
  void QueueNo() { answers_.push_back({false, {}}); }
  void QueueText(std::string text) { answers_.push_back({true, std::move(text)}); }

  const std::vector<AskedDialog>& asked() const { return asked_; }
  int unanswered() const { return unanswered_; }
  bool answersLeft() const { return !answers_.empty(); }

  // Runs while each box is "open", before it is answered: a test looks at
  // the screen as the player would see it behind the box.
  std::function<void(const AskedDialog&)> whileOpen;

  bool AskYesNo(QWidget* owner, std::string_view text, std::string_view title, DefaultButton byDefault) override;
  void ShowMessage(QWidget* owner, std::string_view text, std::string_view title) override;
  std::string AskText(QWidget* owner, const InputRequest& request) override;

private:
  struct Answer {
    bool yes;
    std::string text;
  };
  void Record(AskedDialog dialog);

  std::deque<Answer> answers_;
  std::vector<AskedDialog> asked_;
  int unanswered_ = 0;
};

} // namespace falbrik
