/*
 * Records each box, lets whileOpen look at it and only then takes an answer, so one queued from
 * inside whileOpen still serves that box.
 */
#include "ui/scripted_dialogs.h"

namespace falbrik {

void ScriptedDialogs::Record(AskedDialog dialog) {
  asked_.push_back(std::move(dialog));
  // The reference points into asked_, which may reallocate: the callback must not use it after a
  // further box is recorded.
  if (whileOpen) whileOpen(asked_.back());
}

bool ScriptedDialogs::AskYesNo(QWidget* owner, std::string_view text, std::string_view title, DefaultButton byDefault) {
  Record({DialogKind::YesNo, std::string(text), std::string(title), byDefault, {}, -1, owner});
  if (answers_.empty()) {
    ++unanswered_;
    return byDefault == DefaultButton::Yes;
  }
  const bool yes = answers_.front().yes;
  answers_.pop_front();
  return yes;
}

void ScriptedDialogs::ShowMessage(QWidget* owner, std::string_view text, std::string_view title) {
  // Takes nothing from the queue, so a message between two questions leaves their answers in step.
  Record({DialogKind::Message, std::string(text), std::string(title), DefaultButton::Yes, {}, -1, owner});
}

std::string ScriptedDialogs::AskText(QWidget* owner, const InputRequest& request) {
  Record(
      {DialogKind::Input, request.prompt, request.title, DefaultButton::Yes, request.preset, request.leftTwips, owner});
  if (answers_.empty()) {
    ++unanswered_;
    return request.preset;
  }
  // Both kinds of question share one queue: a QueueNo() met here gives an empty text.
  std::string text = std::move(answers_.front().text);
  answers_.pop_front();
  return text;
}

} // namespace falbrik
