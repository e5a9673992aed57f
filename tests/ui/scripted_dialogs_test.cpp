/*
 * Checks ScriptedDialogs, which answers dialog calls from a script instead of a user. One queue
 * serves yes, no and text answers alike, so a test has to queue them in the order in which the
 * questions will come. What was asked stays readable in asked(), and unanswered() counts the
 * questions that found the queue empty.
 */
#include "ui/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace falbrik {
namespace {

TEST(ScriptedDialogs, AnswersFromTheQueueInOrderAndRecordsEachBox) {
  ScriptedDialogs dialogs;
  dialogs.QueueNo();
  dialogs.QueueText("HELLO");
  dialogs.QueueYes();
  EXPECT_FALSE(dialogs.AskYesNo(nullptr, "Quit?", "Q", DefaultButton::Yes));
  EXPECT_EQ(dialogs.AskText(nullptr, {"Name:", "N", "old", 1200}), "HELLO");
  // A message takes no answer from the queue, so the queued yes is still there for the next
  // question, yet it does fill a place in asked().
  dialogs.ShowMessage(nullptr, "Done.", "");
  EXPECT_TRUE(dialogs.AskYesNo(nullptr, "Sure?", "S", DefaultButton::No));

  ASSERT_EQ(dialogs.asked().size(), 4u);
  EXPECT_EQ(dialogs.asked()[0].kind, DialogKind::YesNo);
  EXPECT_EQ(dialogs.asked()[1].preset, "old");
  EXPECT_EQ(dialogs.asked()[1].leftTwips, 1200);
  EXPECT_EQ(dialogs.asked()[2].kind, DialogKind::Message);
  EXPECT_EQ(dialogs.asked()[3].byDefault, DefaultButton::No);
  EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST(ScriptedDialogs, WithoutAnAnswerTheDefaultIsTakenAndCounted) {
  ScriptedDialogs dialogs;
  EXPECT_FALSE(dialogs.AskYesNo(nullptr, "?", "", DefaultButton::No));
  EXPECT_TRUE(dialogs.AskYesNo(nullptr, "?", "", DefaultButton::Yes));
  EXPECT_EQ(dialogs.AskText(nullptr, {"?", "", "preset", -1}), "preset");
  EXPECT_EQ(dialogs.unanswered(), 3);
}

TEST(ScriptedDialogs, WhileOpenSeesTheBoxBeforeItIsAnswered) {
  ScriptedDialogs dialogs;
  std::string seen;
  dialogs.whileOpen = [&](const AskedDialog& box) { seen = box.text; };
  dialogs.ShowMessage(nullptr, "Help", "Falbrik Commands");
  EXPECT_EQ(seen, "Help");
}

} // namespace
} // namespace falbrik
