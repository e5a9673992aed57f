// The per-player settings file: the start-up reading and the two writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "storage/ini_file.h"
#include "storage/settings.h"
#include "test_files.h"

namespace falbrik {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// One reading as a single value, so a case is checked with one comparison. Keys are held as texts,
// not numbers: "66" and "66.0" stand for the same key but are different readings here.
struct Bindings {
  std::string rotate, left, right, drop;
  bool soundOff;
  bool operator==(const Bindings&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails; the
// defaults print as "38,37,39,40 on".
void PrintTo(const Bindings& b, std::ostream* out) {
  *out << b.rotate << "," << b.left << "," << b.right << "," << b.drop << (b.soundOff ? " off" : " on");
}

// Reads the settings over a game that had other bindings before.
Bindings ReadFrom(const std::string& path) {
  // The game starts with sound off and with code 1 for the keys, which no case expects. A reading
  // that left a field alone instead of setting it would therefore show, also when there is no
  // file.
  PublicVars vars;
  vars.keys.codes.fill(1);
  vars.soundOff = true;
  ReadSettings(path, vars);
  const KeyBindings& keys = vars.keys;
  return {keys[Binding::Rotate].text(), keys[Binding::Left].text(), keys[Binding::Right].text(),
          keys[Binding::Drop].text(), vars.soundOff};
}

// The arrow keys Up, Left, Right and Down, with sound on: what a reading gives when neither the
// keys nor the sound can be taken from the file.
const Bindings kDefaults{"38", "37", "39", "40", false};
// The keys and the sound are judged apart: unusable keys bring back all four arrows, but ON=1
// beside them still counts.
const Bindings kArrowsSoundOff{"38", "37", "39", "40", true};

TEST(Settings, StartUpReading) {
  struct Case {
    const char* name;
    const char* file; // nullptr: no file
    // The last field is soundOff, and ON=1 is what sets it. The number counts, so 1.0 does too,
    // while 0, 2, "yes" and a missing entry leave the sound on.
    Bindings read;
  };
  // Rotate decides for all four keys: when it is missing, no number or no keyboard code, the
  // arrows replace the whole set. The other three are taken even as "abc" or 7, and a missing one
  // stays empty. Two things still reject the set: a pause key (27 or 80) among the four, or two
  // functions with the same number, as with 65 and 65.0. Empty entries do not clash with each
  // other, so KEYROTATE=65 alone gives "65" and three empty texts.
  const Case cases[] = {
      {"no file", nullptr, kDefaults},
      {"keys without a sound section",
       "[keys]\r\nKEYROTATE=65\r\nKEYLEFT=66\r\nKEYRIGHT=67\r\nKEYDROP=68\r\n",
       {"65", "66", "67", "68", false}},
      {"sound off", "[keys]\r\nKEYROTATE=65\r\n[sound]\r\nON=1\r\n", {"65", "", "", "", true}},
      {"sound 0", "[keys]\r\nKEYROTATE=65\r\n[sound]\r\nON=0\r\n", {"65", "", "", "", false}},
      {"sound 2", "[keys]\r\nKEYROTATE=65\r\n[sound]\r\nON=2\r\n", {"65", "", "", "", false}},
      {"sound yes", "[keys]\r\nKEYROTATE=65\r\n[sound]\r\nON=yes\r\n", {"65", "", "", "", false}},
      {"sound 1.0 is the number 1", "[keys]\r\nKEYROTATE=65\r\n[sound]\r\nON=1.0\r\n", {"65", "", "", "", true}},
      {"rotate Space is kept",
       "[keys]\r\nKEYROTATE=32\r\nKEYLEFT=66\r\nKEYRIGHT=67\r\nKEYDROP=68\r\n[sound]\r\nON=1\r\n",
       {"32", "66", "67", "68", true}},
      {"rotate ; (186) is kept",
       "[keys]\r\nKEYROTATE=186\r\nKEYLEFT=66\r\n[sound]\r\nON=1\r\n",
       {"186", "66", "", "", true}},
      {"rotate Num Lock (144) is kept", "[keys]\r\nKEYROTATE=144\r\n", {"144", "", "", "", false}},
      {"rotate Backspace (8), the lowest code", "[keys]\r\nKEYROTATE=8\r\n", {"8", "", "", "", false}},
      {"rotate ' (222), the highest code", "[keys]\r\nKEYROTATE=222\r\n", {"222", "", "", "", false}},
      {"rotate 7, below every key", "[keys]\r\nKEYROTATE=7\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"rotate 0, no key's code", "[keys]\r\nKEYROTATE=0\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"rotate 41, between keys", "[keys]\r\nKEYROTATE=41\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"rotate 146, between keys", "[keys]\r\nKEYROTATE=146\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"rotate 223, above every key", "[keys]\r\nKEYROTATE=223\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"rotate 1000", "[keys]\r\nKEYROTATE=1000\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"rotate 65.5, no whole code", "[keys]\r\nKEYROTATE=65.5\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"sound off, keys unusable (rotate not a keyboard code)", "[keys]\r\nKEYROTATE=up\r\n[sound]\r\nON=1\r\n",
       kArrowsSoundOff},
      {"rotate empty", "[keys]\r\nKEYROTATE=\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"sound off, two functions share a key",
       "[keys]\r\nKEYROTATE=32\r\nKEYLEFT=37\r\nKEYRIGHT=39\r\nKEYDROP=32\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"left and right on one key, as text and number", "[keys]\r\nKEYROTATE=38\r\nKEYLEFT=65\r\nKEYRIGHT=65.0\r\n",
       kDefaults},
      {"sound off, no [keys] section", "[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"sound on, no [keys] section", "[sound]\r\nON=0\r\n", kDefaults},
      {"sound off, a key is Esc",
       "[keys]\r\nKEYROTATE=27\r\nKEYLEFT=37\r\nKEYRIGHT=39\r\nKEYDROP=40\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"sound off, a key is P",
       "[keys]\r\nKEYROTATE=38\r\nKEYLEFT=37\r\nKEYRIGHT=39\r\nKEYDROP=80\r\n[sound]\r\nON=1\r\n", kArrowsSoundOff},
      {"a key is P, written as text", "[keys]\r\nKEYROTATE=38\r\nKEYLEFT=80.0\r\n", kDefaults},
      {"Q (81) and Escape's neighbours are no pause keys",
       "[keys]\r\nKEYROTATE=81\r\nKEYLEFT=79\r\nKEYRIGHT=28\r\nKEYDROP=26\r\n",
       {"81", "79", "28", "26", false}},
      {"other keys taken as they are",
       "[keys]\r\nKEYROTATE=38\r\nKEYLEFT=186\r\nKEYRIGHT=abc\r\nKEYDROP=7\r\n",
       {"38", "186", "abc", "7", false}},
      {"lower and mixed case entries",
       "[Keys]\r\nkeyrotate=65\r\nKeyLeft=66\r\n[SOUND]\r\non=1\r\n",
       {"65", "66", "", "", true}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    // One folder serves all cases, so a case's name must be unique and hold no slash; a repeated
    // name could find the file of an earlier case.
    const std::string path = folder.File(std::string(c.name) + ".fini");
    if (c.file != nullptr) WriteFile(path, c.file);
    EXPECT_EQ(ReadFrom(path), c.read) << c.name;
    // "<missing>" stands for a file that is not there, so the first case also fails if reading
    // creates one.
    EXPECT_EQ(ReadFile(path), c.file != nullptr ? c.file : "<missing>") << c.name << ": reading writes nothing";
  }
}

TEST(Settings, ReadBindingsStandForTheirNumbersAndKeepTheirTexts) {
  TempFolder folder;
  PublicVars vars;
  ReadSettings(folder.File("none.fini"), vars);
  EXPECT_EQ(vars.keys[Binding::Rotate], KeyBinding(38));
  const std::string path = folder.File("some.fini");
  // The same vars are read into again, so these texts must replace the defaults the first reading
  // left.
  WriteFile(path, "[keys]\r\nKEYROTATE=65\r\nKEYLEFT=66.0\r\nKEYRIGHT=not a key\r\nKEYDROP=68\r\n");
  ReadSettings(path, vars);
  EXPECT_TRUE(vars.keys[Binding::Rotate].Matches(65));
  EXPECT_TRUE(vars.keys[Binding::Left].Matches(66));
  EXPECT_EQ(vars.keys[Binding::Left].text(), "66.0"); // written back as it was read
  // A text that is no number matches no key code, yet it is kept and does not bring back the
  // arrows, because rotate is usable.
  EXPECT_FALSE(vars.keys[Binding::Right].number());
  EXPECT_EQ(vars.keys[Binding::Right].text(), "not a key");
}

TEST(Settings, WritesBindingsThenSoundIntoANewFile) {
  TempFolder folder;
  const std::string path = folder.File("ANN.fini");
  PublicVars vars; // 38, 37, 39, 40
  EXPECT_TRUE(WriteKeyBindings(path, vars));
  // The argument says whether the sound is off, not on: false writes ON=0 and true writes ON=1.
  EXPECT_TRUE(WriteSoundSetting(path, false));
  EXPECT_EQ(ReadFile(path), "[keys]\r\nKEYROTATE=38\r\nKEYLEFT=37\r\nKEYRIGHT=39\r\nKEYDROP=40\r\n[sound]\r\nON=0\r\n");

  vars.keys[Binding::Rotate] = 87;                // captured keys are numbers,
  vars.keys[Binding::Left] = BindingAsRead("65"); // keys read from the file texts
  EXPECT_TRUE(WriteKeyBindings(path, vars));
  EXPECT_TRUE(WriteSoundSetting(path, true));
  // The second round changes the values where they stand: the sections keep their order and no
  // entry appears twice.
  EXPECT_EQ(ReadFile(path), "[keys]\r\nKEYROTATE=87\r\nKEYLEFT=65\r\nKEYRIGHT=39\r\nKEYDROP=40\r\n[sound]\r\nON=1\r\n");
  EXPECT_EQ(ReadFrom(path), (Bindings{"87", "65", "39", "40", true}));
}

TEST(Settings, SoundIsWrittenBesideWhateverElseTheFileHolds) {
  TempFolder folder;
  const std::string path = folder.File("BOB.fini");
  WriteFile(path, "; mine\r\n[keys]\r\nkeyrotate=65\r\n[other]\r\nX=1\r\n");
  EXPECT_TRUE(WriteSoundSetting(path, true));
  // The comment, the lower case entry and the unknown section stay byte for byte; the new section
  // goes to the end, after [other].
  EXPECT_EQ(ReadFile(path), "; mine\r\n[keys]\r\nkeyrotate=65\r\n[other]\r\nX=1\r\n[sound]\r\nON=1\r\n");
}

TEST(IniFile, FileThatCannotBeReadIsNotReplaced) {
  TempFolder folder;
  const std::string path = folder.File("CY.fini");
  WriteFile(path, "[keys]\r\nKEYROTATE=65\r\n");
  ::chmod(path.c_str(), 0200);
  ::chmod(folder.path().c_str(), 0777);
  // Root could read the file whatever its mode, so the check runs without privileges. The folder
  // is open to everyone, so the file's own mode is what must stop the write: taking an unreadable
  // file for an empty one would lose KEYROTATE.
  EXPECT_TRUE(testing::PassesWithoutPrivileges([&] {
    const FileResult put = PutIniValue("sound", "on", "1", path);
    // Reading gives the same empty text as for a missing entry; the write is what tells the
    // reason.
    return !put && !put.reason().empty() && GetIniValue("keys", "keyrotate", path).empty();
  }));
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadFile(path), "[keys]\r\nKEYROTATE=65\r\n");
}

// Two copies of one player change the settings at once: each change is read,
// made and written under the file's own lock, so none is lost.
TEST(IniFile, TwoCopiesOfOnePlayerChangingSettingsAtOnceKeepEveryChange) {
  TempFolder folder;
  const std::string path = folder.File("EVE.fini");
  constexpr int kKeys = 40;
  pid_t copies[2];
  for (int copy = 0; copy < 2; ++copy) {
    copies[copy] = ::fork();
    if (copies[copy] == 0) {
      // The keys run from k0_0 to k1_39 and the copies share none, so a change overwritten by the
      // other copy shows as a missing key.
      for (int key = 0; key < kKeys; ++key)
        if (!PutIniValue("keys", "k" + std::to_string(copy) + "_" + std::to_string(key), "1", path)) ::_exit(1);
      ::_exit(0);
    }
  }
  // Both copies must have ended before the count. Their exit statuses need no look, since a copy
  // that stops at a failed write leaves its keys missing.
  for (pid_t copy : copies) ::waitpid(copy, nullptr, 0);
  int missing = 0;
  // The children left through _exit, which skips destructors and the rest of the test program, so
  // only the parent gets here.
  for (int copy = 0; copy < 2; ++copy)
    for (int key = 0; key < kKeys; ++key)
      missing += GetIniValue("keys", "k" + std::to_string(copy) + "_" + std::to_string(key), path).empty() ? 1 : 0;
  EXPECT_EQ(missing, 0);
}

// A player's own file is never reached through a link, nor taken when it is
// another account's, and a file with a second name is left alone.
TEST(IniFile, OnlyThePlayersOwnRegularFileIsReadOrWritten) {
  TempFolder folder;
  const std::string elsewhere = folder.File("elsewhere");
  WriteFile(elsewhere, "[keys]\r\nKEYROTATE=65\r\n");
  const std::string link = folder.File("LINK.fini");
  std::filesystem::create_symlink(elsewhere, link);
  const std::string second = folder.File("SECOND.fini");
  // A hard link is a regular file of the same owner, so only its link count of 2 tells it from a
  // file that may be used.
  ASSERT_EQ(::link(elsewhere.c_str(), second.c_str()), 0);
  for (const std::string& path : {link, second}) {
    EXPECT_EQ(GetIniValue("keys", "keyrotate", path), "") << path;
    EXPECT_FALSE(PutIniValue("sound", "on", "1", path)) << path;
  }
  EXPECT_EQ(ReadFile(elsewhere), "[keys]\r\nKEYROTATE=65\r\n");
  // A write that puts a new file in place of the old name would leave "elsewhere" unchanged too,
  // so the link itself must still be there.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(IniFile, ValuesAreUtf8InMemoryAndCodePageOnDisk) {
  TempFolder folder;
  const std::string path = folder.File("DEE.fini");
  EXPECT_TRUE(PutIniValue("keys", "name", "caf\xC3\xA9", path));
  // The two bytes C3 A9 become the single byte E9. The entry's name is written in upper case, the
  // section's as it was given, and the next line finds both in another case.
  EXPECT_EQ(ReadFile(path), "[keys]\r\nNAME=caf\xE9\r\n");
  EXPECT_EQ(GetIniValue("KEYS", "Name", path), "caf\xC3\xA9");
}

} // namespace
} // namespace falbrik
