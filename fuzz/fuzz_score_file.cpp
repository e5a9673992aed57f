// Both score-file readers over any bytes, then a write and a second read:
// what the results screen reads and writes must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ScoreTables game = ScoreTables::GameDesign();
  std::string motd;
  const int index = ParseScoresForGame(bytes, game, motd);
  if (index < 1 || index > 11) __builtin_trap();

  ScoreTables results = ScoreTables::ResultsDesign();
  std::string resultsMotd;
  ParseScoresForResults(bytes, results, resultsMotd);
  const std::string written = ScoreFileBytes(results, resultsMotd);
  ScoreTables again = ScoreTables::ResultsDesign();
  std::string againMotd;
  ParseScoresForResults(written, again, againMotd);
  if (ScoreFileBytes(again, againMotd) != written) __builtin_trap();
  return 0;
}
