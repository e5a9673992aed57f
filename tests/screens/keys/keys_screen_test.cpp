// The key configuration screen: opening, capture, the three commands.
#include "screens/keys/keys_screen.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "assets/pictures.h"
#include "storage/app_folder.h"
#include "storage/settings.h"
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"
#include "ui/scripted_dialogs.h"

namespace falbrik {

// Drives the key configuration screen with simulated clicks and key presses, then checks the
// bindings, the labels, the settings file and the message boxes. A click on a row's set label
// marks that binding and raises waitingForKey; the next key that has a code is stored in
// vars.keys, and the wait ends. Restoring the defaults changes only the bindings in memory, while
// saving writes them to the player's settings file. Leaving is refused with one box while the keys
// clash, and otherwise runs the callback counted in titleShown. The tests share no state, since
// each gets its own fixture and temporary folder.
void PrintTo(const KeyBinding& binding, std::ostream* out) { *out << '"' << binding.text() << '"'; }

namespace {

// The constructor body runs only after every member exists, the screen included, so the folder,
// the player's name and the session are in place when a test first calls Open, not when the screen
// is built.
struct KeysScreenTest : ::testing::Test {
  KeysScreenTest() {
    // Must come before SessionOf, so that the session is made for this test's folder and not for
    // the one of whoever runs the tests.
    environment.Set("FALBRIK_HOME", folder.path().toStdString());
    vars.playerName = "ANN";
    session = SessionOf(vars.playerName); // on this folder, as the screen reads it
  }
  // No event loop runs between tests, so objects handed to deleteLater would linger into the next
  // one. The body runs before the members are destroyed, so windows still waiting for deletion go
  // while the variables and dialogs they may use are alive.
  ~KeysScreenTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Checks with EXPECT because ASSERT needs a function that returns void. The reference is good
  // only until the window is closed and its deferred deletion has run.
  KeysWindow& Open() {
    screen.Open();
    EXPECT_TRUE(screen.isOpen());
    return *screen.window();
  }
  // Closes through the screen itself, not through the label. The old window is really gone before
  // the new one opens, so a test must take screen.window() afterwards and not a reference it got
  // earlier. A failed ASSERT here leaves only this helper, not the test that called it.
  void CloseAndReopen() {
    screen.CloseWindow();
    ASSERT_FALSE(screen.isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Open();
  }
  // Needs an open window, since the pointer is used unchecked.
  QString Name(Binding binding) const { return screen.window()->nameLabel(binding).text(); }
  void Click(QLabel& label) { QTest::mouseClick(&label, Qt::LeftButton); }

  // Gives "<missing>" when no settings file exists, which lets a test tell a file never written
  // from an empty one.
  std::string SettingsText() const { return testing::ReadFile(PlayerSettingsPath(vars.playerName)); }

  QTemporaryDir folder;
  testing::ScopedEnvironment environment;
  PublicVars vars;
  Session session;
  KeysVars keysVars;
  ScriptedDialogs dialogs;
  int titleShown = 0;
  // Declared last because it is given the members above: they are built before it and destroyed
  // after it.
  KeysScreen screen{KeysScreenServices{vars, session, keysVars, dialogs, [this] { ++titleShown; }}};
};

// The captions come from the bindings table; each row must name the binding
// its click captures, from the top down.
TEST_F(KeysScreenTest, EachRowsCaptionNamesTheBindingItSets) {
  const struct {
    Binding binding;
    const char* caption;
  } rows[] = {{Binding::Rotate, "Set Rotate Key"},
              {Binding::Right, "Set Move Right Key"},
              {Binding::Left, "Set Move Left Key"},
              {Binding::Drop, "Set Drop Key"}};
  KeysWindow& window = Open();
  // Starts below zero so that a first row at y = 0 would still count as lower than the one before.
  int above = -1;
  for (const auto& row : rows) {
    LabelButton& set = window.setLabel(row.binding);
    EXPECT_EQ(set.text(), QString::fromLatin1(row.caption));
    EXPECT_GT(set.y(), above) << row.caption;
    above = set.y();
    Click(set);
    EXPECT_EQ(keysVars.set(row.binding), 1) << row.caption;
    // Ends the capture. While one waits, the set labels are disabled, so without this key the next
    // row's click would do nothing. All four functions end up on A, which does not matter here
    // because the window is never asked to close.
    QTest::keyClick(&window, Qt::Key_A);
  }
}

// No settings file exists and the fixture sets no keys, so these names come from the bindings a
// fresh PublicVars starts with: 38, 39, 37 and 40 in the order checked.
TEST_F(KeysScreenTest, OpensWithTheDefaultNames) {
  Open();
  EXPECT_EQ(Name(Binding::Rotate), "Up Arrow");
  EXPECT_EQ(Name(Binding::Right), "Right Arrow");
  EXPECT_EQ(Name(Binding::Left), "Left Arrow");
  EXPECT_EQ(Name(Binding::Drop), "Down Arrow");
}

TEST_F(KeysScreenTest, SetThenAKeyBindsItAndNamesItTheSameAfterReopening) {
  KeysWindow& window = Open();
  Click(window.setLabel(Binding::Left));
  EXPECT_EQ(keysVars.waitingForKey, 1);
  EXPECT_EQ(keysVars.set(Binding::Left), 1);
  // The label just clicked is disabled along with the other three, which is what keeps a second
  // capture from starting.
  for (const KeyBindingInfo& info : kKeyBindings) EXPECT_FALSE(window.setLabel(info.binding).isEnabled());
  EXPECT_TRUE(window.restoreDefaults().isEnabled());

  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_EQ(vars.keys[Binding::Left], KeyBinding(32));
  EXPECT_EQ(keysVars.keyName, "Spacebar");
  EXPECT_EQ(Name(Binding::Left), "Spacebar");
  EXPECT_EQ(keysVars.waitingForKey, 0);
  EXPECT_EQ(keysVars.set(Binding::Left), 0);
  for (const KeyBindingInfo& info : kKeyBindings) EXPECT_TRUE(window.setLabel(info.binding).isEnabled());

  Click(screen.window()->setLabel(Binding::Rotate));
  QTest::keyClick(screen.window(), Qt::Key_Down);
  EXPECT_EQ(vars.keys[Binding::Rotate], KeyBinding(40));
  EXPECT_EQ(Name(Binding::Rotate), "Down Arrow");
  // Puts Left back from 32 to its default, so the setup that follows starts from known keys.
  // Rotate then takes 40, which is also Drop's default, until Drop moves to 32; a clash is no
  // obstacle while keys are being captured.
  Click(screen.window()->restoreDefaults());
  Click(screen.window()->setLabel(Binding::Rotate));
  QTest::keyClick(screen.window(), Qt::Key_Down);
  Click(screen.window()->setLabel(Binding::Drop));
  QTest::keyClick(screen.window(), Qt::Key_Space);
  Click(screen.window()->setLabel(Binding::Left));
  QTest::keyClick(screen.window(), Qt::Key_A);

  // Save was not clicked, so this compares the names worked out from the codes at opening with
  // those shown at capture.
  CloseAndReopen();
  EXPECT_EQ(Name(Binding::Rotate), "Down Arrow");
  EXPECT_EQ(Name(Binding::Drop), "Spacebar");
  EXPECT_EQ(Name(Binding::Left), "A");
}

TEST_F(KeysScreenTest, EveryKeyIsCapturedWhateverTheShiftState) {
  // The code is the number expected in vars.keys after the press.
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code;
  };
  const Case cases[] = {
      {Qt::Key_Shift, Qt::ShiftModifier, 16}, {Qt::Key_Control, Qt::ControlModifier, 17},
      {Qt::Key_Alt, Qt::AltModifier, 18},     {Qt::Key_Escape, Qt::NoModifier, 27},
      {Qt::Key_Return, Qt::NoModifier, 13},   {Qt::Key_Tab, Qt::NoModifier, 9},
      {Qt::Key_X, Qt::ControlModifier, 17}, // Ctrl comes down first and is the key taken
      {Qt::Key_F1, Qt::NoModifier, 112},
  };
  KeysWindow& window = Open();
  for (const Case& c : cases) {
    // Relies on the capture before it having ended, which the waitingForKey check at the end of
    // each round confirms.
    Click(window.setLabel(Binding::Right));
    QTest::keyClick(&window, c.key, c.modifiers);
    EXPECT_EQ(vars.keys[Binding::Right], KeyBinding(c.code)) << c.code;
    EXPECT_EQ(keysVars.waitingForKey, 0) << c.code;
  }
  // A code without a name of its own is shown as the character with that number: 112 is the letter
  // p.
  EXPECT_EQ(Name(Binding::Right), "p"); // F1
}

TEST_F(KeysScreenTest, AKeyWithoutACodeOfItsOwnLeavesTheCaptureWaiting) {
  KeysWindow& window = Open();
  Click(window.setLabel(Binding::Left));
  // This key has no code, so the press is passed over: Left keeps its default 37 and the wait goes
  // on until Num Lock delivers 144.
  QTest::keyClick(&window, Qt::Key_VolumeUp);
  EXPECT_EQ(keysVars.waitingForKey, 1);
  EXPECT_EQ(vars.keys[Binding::Left], KeyBinding(37));
  QTest::keyClick(&window, Qt::Key_NumLock);
  EXPECT_EQ(vars.keys[Binding::Left], KeyBinding(144));
  EXPECT_EQ(keysVars.waitingForKey, 0);
}

// Whatever the screen captures and saves, the next start reads back.
TEST_F(KeysScreenTest, ASavedSetupOfAnyCapturedKeysIsKeptAtTheNextStart) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } setups[][4] = {
      // rotate, left, right, drop
      {{Qt::Key_Space, {}}, {Qt::Key_A, {}}, {Qt::Key_D, {}}, {Qt::Key_S, {}}},
      {{Qt::Key_Semicolon, {}}, {Qt::Key_F13, {}}, {Qt::Key_Menu, {}}, {Qt::Key_Clear, Qt::KeypadModifier}},
      {{Qt::Key_NumLock, {}}, {Qt::Key_4, Qt::KeypadModifier}, {Qt::Key_6, Qt::KeypadModifier}, {Qt::Key_Tab, {}}},
      {{Qt::Key_Backspace, {}}, {Qt::Key_Super_L, {}}, {Qt::Key_Apostrophe, {}}, {Qt::Key_ScrollLock, {}}},
  };
  KeysWindow& window = Open();
  for (const auto& setup : setups) {
    for (const KeyBindingInfo& info : kKeyBindings) {
      Click(window.setLabel(info.binding));
      // The columns of a setup follow BindingIndex, not the order in which kKeyBindings is walked,
      // so the press must be looked up by index.
      const auto& press = setup[BindingIndex(info.binding)];
      QTest::keyClick(&window, press.key, press.modifiers);
    }
    Click(window.saveConfiguration());
    // Starts with the default bindings, so a key that was not saved, or was refused on reading,
    // shows up as a default in place of the captured one.
    PublicVars nextStart;
    ReadSettings(PlayerSettingsPath(vars.playerName), nextStart);
    for (const KeyBindingInfo& info : kKeyBindings)
      EXPECT_EQ(nextStart.keys[info.binding].text(), vars.keys[info.binding].text()) << SettingsText();
  }
}

TEST_F(KeysScreenTest, AKeyWithoutASetClickChangesNothing) {
  KeysWindow& window = Open();
  // A copy of all the public variables, so the comparison also catches a change outside the four
  // keys.
  const PublicVars before = vars;
  QTest::keyClick(&window, Qt::Key_Q);
  EXPECT_EQ(vars, before);
  EXPECT_EQ(Name(Binding::Left), "Left Arrow");
}

TEST_F(KeysScreenTest, ASecondCaptureCannotStartWhileOneWaits) {
  KeysWindow& window = Open();
  Click(window.setLabel(Binding::Drop));
  Click(window.setLabel(Binding::Rotate)); // disabled: no effect
  EXPECT_EQ(keysVars.set(Binding::Rotate), 0);
  // Goes to Drop, the capture that was waiting, as 83; Rotate still has its default 38, so the
  // second click left no trace.
  QTest::keyClick(&window, Qt::Key_S);
  EXPECT_EQ(vars.keys[Binding::Drop], KeyBinding(83));
  EXPECT_EQ(vars.keys[Binding::Rotate], KeyBinding(38));
}

TEST_F(KeysScreenTest, RestoreDefaultsWritesNothingAndKeepsACaptureWaiting) {
  // One binding is held as read from a file and the other as a number, so restoring is tried on
  // both forms. They are set before Open because the labels are filled from them then.
  vars.keys[Binding::Rotate] = BindingAsRead("65");
  vars.keys[Binding::Left] = 66;
  KeysWindow& window = Open();
  EXPECT_EQ(Name(Binding::Rotate), "A");
  Click(window.setLabel(Binding::Right));
  Click(window.restoreDefaults());
  EXPECT_EQ(vars.keys[Binding::Rotate], KeyBinding(38));
  EXPECT_EQ(vars.keys[Binding::Left], KeyBinding(37));
  EXPECT_EQ(Name(Binding::Rotate), "Up Arrow");
  EXPECT_EQ(Name(Binding::Left), "Left Arrow");
  // Restoring resets the values but does not end the capture: Right is still the binding that the
  // next key will set, and the set labels stay disabled.
  EXPECT_EQ(keysVars.waitingForKey, 1);
  EXPECT_EQ(keysVars.set(Binding::Right), 1);
  EXPECT_FALSE(window.setLabel(Binding::Rotate).isEnabled());
  EXPECT_EQ(SettingsText(), "<missing>");
}

TEST_F(KeysScreenTest, SaveConfigurationWritesTheFourBindingsInOrderEvenWhenShared) {
  // Rotate and Left share 90, one as a number and one as read from a file; both must be written in
  // the same form. Right and Drop keep their defaults, 39 and 40.
  vars.keys[Binding::Rotate] = 90;
  vars.keys[Binding::Left] = BindingAsRead("90");
  KeysWindow& window = Open();
  Click(window.saveConfiguration());
  const std::string text = SettingsText();
  const auto at = [&](const char* entry) { return text.find(entry); };
  ASSERT_NE(at("KEYROTATE=90"), std::string::npos) << text;
  EXPECT_LT(at("KEYROTATE=90"), at("KEYLEFT=90"));
  EXPECT_LT(at("KEYLEFT=90"), at("KEYRIGHT=39"));
  EXPECT_LT(at("KEYRIGHT=39"), at("KEYDROP=40"));
  EXPECT_NE(at("[keys]"), std::string::npos);
  // Shared keys are not checked on saving, only on closing, so no box appears.
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_TRUE(screen.isOpen());
}

// A settings file that cannot be written (here a folder stands at its name)
// keeps nothing, and the player hears why; the screen stays open.
TEST_F(KeysScreenTest, SaveConfigurationSaysWhenTheKeysCannotBeKept) {
  // A folder at the file's name defeats writing even for root, whom permission bits would not
  // stop. The ASSERT also proves that nothing stood there before.
  ASSERT_TRUE(std::filesystem::create_directory(PlayerSettingsPath(vars.playerName)));
  KeysWindow& window = Open();
  Click(window.saveConfiguration());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  // rfind with position 0 matches only at the very start, so this checks that the message begins
  // with these words; the rest holds the reason and the file's name.
  EXPECT_EQ(dialogs.asked()[0].text.rfind("Your keys could not be kept.\r\n\r\n", 0), 0u) << dialogs.asked()[0].text;
  EXPECT_NE(dialogs.asked()[0].text.find("ANN.fini"), std::string::npos) << dialogs.asked()[0].text;
  EXPECT_TRUE(screen.isOpen());
}

// "Close Window" and the window manager's close (Alt+F4, the close button a
// Wayland window gets) are one way out, refused alike.
TEST_F(KeysScreenTest, CloseWindowAndTheWindowManagersCloseRefuseSharedKeys) {
  // Both ways run twice in each round, once refused and once let through. close() returns false
  // both times, because the close event is always turned down and the screen shuts the window
  // itself when it agrees.
  const struct {
    const char* way;
    std::function<void(KeysWindow&)> leave;
  } ways[] = {
      {"Close Window", [this](KeysWindow& window) { Click(window.closeWindow()); }},
      {"the window manager's close", [](KeysWindow& window) { EXPECT_FALSE(window.close()); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // The counts run on through both rounds, so each round compares with where it began.
    const std::size_t boxesBefore = dialogs.asked().size();
    const int titleBefore = titleShown;
    // Left has the number 37, by default in the first round and by the restore in the second, so
    // the clash must be found between a text and a number.
    vars.keys[Binding::Rotate] = BindingAsRead("37"); // as read from the file, against the number 37
    KeysWindow& window = Open();
    way.leave(window);
    ASSERT_EQ(dialogs.asked().size(), boxesBefore + 1);
    EXPECT_EQ(dialogs.asked().back().kind, DialogKind::Message);
    EXPECT_EQ(dialogs.asked().back().text, "Some functions share the same key!");
    EXPECT_EQ(dialogs.asked().back().title, "Falbrik");
    EXPECT_TRUE(screen.isOpen());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(vars.keys[Binding::Rotate], BindingAsRead("37"));
    EXPECT_EQ(titleShown, titleBefore);

    // Rotate goes back to 38, so no key is shared and the same way out now works without another
    // box.
    Click(window.restoreDefaults());
    way.leave(window);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(titleShown, titleBefore + 1);
    EXPECT_EQ(dialogs.asked().size(), boxesBefore + 1);
    // Deletes the closed window before the next round opens one. The visibility check above must
    // come first, since the reference is dead after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Esc and P always pause the game, so a function captured on one of them
// would be lost; the screen refuses to close with it as with a shared key,
// naming the key, for each function and each of the two keys.
TEST_F(KeysScreenTest, CloseWindowRefusesAKeyTheGameTakesForItself) {
  struct Case {
    Binding binding;
    Qt::Key key;
    const char* message;
  };
  const Case cases[] = {
      {Binding::Rotate, Qt::Key_Escape, "Esc always pauses the game, so no function can use it!"},
      {Binding::Left, Qt::Key_P, "P always pauses the game, so no function can use it!"},
      {Binding::Right, Qt::Key_Escape, "Esc always pauses the game, so no function can use it!"},
      {Binding::Drop, Qt::Key_P, "P always pauses the game, so no function can use it!"},
  };
  KeysWindow& window = Open();
  for (const Case& c : cases) {
    const std::size_t before = dialogs.asked().size();
    Click(window.setLabel(c.binding));
    // While a capture waits, Esc is taken as the new key and does not close the window or cancel
    // the wait.
    QTest::keyClick(&window, c.key);
    Click(window.closeWindow());
    ASSERT_EQ(dialogs.asked().size(), before + 1) << c.message;
    EXPECT_EQ(dialogs.asked().back().text, c.message);
    EXPECT_EQ(dialogs.asked().back().title, "Falbrik");
    EXPECT_TRUE(screen.isOpen());
    EXPECT_EQ(titleShown, 0);
    // Clears the pause key before the next case. Left in place, Rotate on Esc from the first case
    // would clash with Right on Esc in the third, and the shared-key box would appear instead.
    Click(window.restoreDefaults());
  }
  Click(window.closeWindow());
  EXPECT_FALSE(screen.isOpen());
  EXPECT_EQ(titleShown, 1);
}

// A setup both shared and on a pause key gets one box, the shared key's.
TEST_F(KeysScreenTest, ASharedKeyIsToldBeforeAPauseKey) {
  // 80 is the code of P, so this setup breaks both rules at once.
  vars.keys[Binding::Rotate] = BindingAsRead("80");
  vars.keys[Binding::Drop] = 80;
  KeysWindow& window = Open();
  Click(window.closeWindow());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].text, "Some functions share the same key!");
  EXPECT_TRUE(screen.isOpen());
}

TEST_F(KeysScreenTest, AWaitLeftByClosingOnlyEndsWithTheNextKeyAfterReopening) {
  KeysWindow& window = Open();
  Click(window.setLabel(Binding::Left));
  CloseAndReopen();
  // The wait outlives the window, but opening clears the mark that said which binding it was for.
  // The next key, M, therefore ends the wait without being stored, and Left stays at 37.
  EXPECT_EQ(keysVars.waitingForKey, 1);
  EXPECT_EQ(keysVars.set(Binding::Left), 0);
  for (const KeyBindingInfo& info : kKeyBindings) EXPECT_TRUE(screen.window()->setLabel(info.binding).isEnabled());
  QTest::keyClick(screen.window(), Qt::Key_M);
  EXPECT_EQ(keysVars.waitingForKey, 0);
  EXPECT_EQ(vars.keys[Binding::Left], KeyBinding(37));
  EXPECT_EQ(Name(Binding::Left), "Left Arrow");
}

TEST_F(KeysScreenTest, OpeningAgainOnlyBringsTheOpenWindowForward) {
  KeysWindow& window = Open();
  Click(window.setLabel(Binding::Drop));
  screen.Open();
  EXPECT_EQ(screen.window(), &window);
  // Loading clears these marks, as reopening does, so a mark still at 1 shows that the second Open
  // left the window and its capture alone.
  EXPECT_EQ(keysVars.set(Binding::Drop), 1); // no second load
}

TEST_F(KeysScreenTest, WindowIsAFixedToolWindowWithoutACloseButton) {
  KeysWindow& window = Open();
  EXPECT_EQ(window.windowTitle(), "Specify Falbrik Keys");
  EXPECT_EQ(window.size(), QSize(319, 237));
  // Equal smallest and largest sizes are what keep the window from being resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.windowType(), Qt::Tool); // kept out of the task bar
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  // With no child able to take the focus, keys such as Space and Tab reach the window's capture
  // instead of pressing a button or moving the focus.
  for (QWidget* child : window.findChildren<QWidget*>()) EXPECT_EQ(child->focusPolicy(), Qt::NoFocus);
}

// Found on a desktop: the key window had no icon of its own.
TEST_F(KeysScreenTest, TheWindowHasTheSharedIcon) {
  const KeysWindow& window = Open();
  EXPECT_FALSE(window.windowIcon().isNull());
  // QIcon has no comparison of its own, so the pictures drawn from both are compared at the same
  // size.
  EXPECT_EQ(window.windowIcon().pixmap(32).toImage(), WindowIcon().pixmap(32).toImage());
}

TEST_F(KeysScreenTest, Screenshot) {
  // Together with the waiting capture below, this puts a changed key name and the disabled labels
  // into one picture, which is saved in the working directory.
  vars.keys[Binding::Drop] = 32;
  KeysWindow& window = Open();
  Click(window.setLabel(Binding::Right));
  EXPECT_TRUE(window.grab().save(QStringLiteral("screen_keys.png")));
}

} // namespace
} // namespace falbrik
