// falbrik-replay: plays a game forward without a window, from a new game or
// a saved one, through a script of ticks and keys, or again from a game
// record, and reports where it ended. Exit status 2 for a bad command line,
// script, record or input file.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "replay_game.h"
#include "replay_record.h"
#include "storage/file_io.h"

namespace {

using namespace falbrik;
using namespace falbrik::replay;

constexpr int kBadInput = 2;
constexpr int kNotSaved = 1;

int Fail(const std::string& problem) {
  std::cerr << "falbrik-replay: " << problem << "\n"
            << "usage: falbrik-replay [--in FILE] [--out FILE] [--seed N] [--keys ROTATE,LEFT,RIGHT,DROP] [SCRIPT]\n"
            << "       falbrik-replay --record FILE\n";
  return kBadInput;
}

std::optional<std::string> ReadScript(const std::optional<std::string>& path) {
  if (!path || *path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

} // namespace

int main(int argc, char** argv) {
  const auto parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* problem = std::get_if<std::string>(&parsed)) return Fail(*problem);
  const Options& options = std::get<Options>(parsed);
  if (options.record) {
    const auto played = PlayRecordFile(*options.record);
    if (const auto* problem = std::get_if<std::string>(&played)) return Fail(*problem);
    std::cout << SummaryOf(std::get<RecordPlayed>(played).game) << std::endl;
    return 0;
  }

  const std::string scriptName = options.script.value_or("standard input");
  const auto script = ReadScript(options.script);
  if (!script) return Fail("cannot read the script \"" + scriptName + "\"");
  const auto events = ParseScript(*script);
  if (const auto* problem = std::get_if<std::string>(&events)) return Fail(scriptName + ": " + *problem);

  std::optional<std::string> savedGame;
  if (options.in) {
    savedGame = ReadFileBytes(*options.in);
    if (!savedGame) return Fail("cannot read the saved game \"" + *options.in + "\"");
  }

  ReplayGame game(options);
  // The program shows this in a box and plays on; so does the replay.
  if (const FileResult opened = game.Open(savedGame); !opened) std::cerr << opened.reason() << "\n";
  game.Play(std::get<std::vector<Event>>(events));
  const bool saved = !options.out || game.Save(*options.out);
  std::cout << game.Summary() << std::endl;
  if (!saved) {
    std::cerr << "falbrik-replay: could not write \"" << *options.out << "\"\n";
    return kNotSaved;
  }
  return 0;
}
