// Prints the record of an honest game (honest_record.h), for the installed
// package's tests to prove through the keeper they drive from the shell:
//
//   make_record --seed N [--seed N...] [--name NAME] [--figures]
//
// One part for each --seed, in order; --name sets the record's player line;
// --figures prints the game's replayed score and lines ("SCORE LINES")
// instead of the record.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/record_play.h"
#include "keeper/honest_record.h"

namespace {

int Usage() {
  std::cerr << "usage: make_record --seed N [--seed N...] [--name NAME] [--figures]\n";
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  using namespace falbrik;
  std::vector<std::uint64_t> seeds;
  std::optional<std::string> name;
  bool figures = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view option = argv[k];
    if (option == "--figures") {
      figures = true;
    } else if ((option == "--seed" || option == "--name") && k + 1 < argc) {
      const std::string_view value = argv[++k];
      if (option == "--name") {
        name = std::string(value);
        continue;
      }
      std::uint64_t seed = 0;
      const auto parsed = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (value.empty() || parsed.ec != std::errc{} || parsed.ptr != value.data() + value.size()) return Usage();
      seeds.push_back(seed);
    } else {
      return Usage();
    }
  }
  if (seeds.empty() || seeds.size() > kMaxGameRecordParts) return Usage();
  GameRecord record = testing::HonestRecord(seeds);
  record.player = name;
  if (figures) {
    const RecordPlayed played = PlayRecord(record);
    std::cout << played.result.score << ' ' << played.result.lines << '\n';
  } else {
    std::cout << GameRecordBytes(record);
  }
  return 0;
}
