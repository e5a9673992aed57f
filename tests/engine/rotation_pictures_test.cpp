// Every turn of every piece, drawn as the player sees it: each press of the
// turn key on an empty board must give the next picture, and the last turns
// back to the first. The pictures are written out by hand, so a slip in the
// piece table shows here. Rows top to bottom, columns left to right of the
// piece's 4 x 4 matrix; 'X' is a cell of the piece.
#include "engine_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace falbrik::testing {
namespace {

using Picture = std::array<std::string, 4>;

struct TurnPictures {
  const char* name;
  int type;
  std::vector<Picture> turns; // before any press, then after each press
};

void PrintTo(const TurnPictures& c, std::ostream* out) { *out << c.name; }

const TurnPictures kPictures[] = {
    {"Square", 1, {{"....", ".XX.", ".XX.", "...."}}},
    {"Straight", 2, {{"....", "XXXX", "....", "...."}, {".X..", ".X..", ".X..", ".X.."}}},
    // The hook on the left of the top of an upright bar, turning clockwise.
    {"HookTopLeft",
     3,
     {{".XX.", "..X.", "..X.", "...."},
      {"...X", ".XXX", "....", "...."},
      {".X..", ".X..", ".XX.", "...."},
      {".XXX", ".X..", "....", "...."}}},
    // The hook on the right of the top of an upright bar, turning clockwise.
    {"HookTopRight",
     4,
     {{".XX.", ".X..", ".X..", "...."},
      {".XXX", "...X", "....", "...."},
      {"..X.", "..X.", ".XX.", "...."},
      {".X..", ".XXX", "....", "...."}}},
    // The three-in-a-row with a nub in the middle: pointing left, up, right, down.
    {"Tee",
     5,
     {{"..X.", ".XX.", "..X.", "...."},
      {"..X.", ".XXX", "....", "...."},
      {".X..", ".XX.", ".X..", "...."},
      {".XXX", "..X.", "....", "...."}}},
    {"StepUpRight", 6, {{".X..", ".XX.", "..X.", "...."}, {"..XX", ".XX.", "....", "...."}}},
    {"StepDownRight", 7, {{"..X.", ".XX.", ".X..", "...."}, {".XX.", "..XX", "....", "...."}}},
};

class RotationPictures : public EngineFixture, public ::testing::WithParamInterface<TurnPictures> {
protected:
  RotationPictures() { engine.Tick(); } // a piece is falling

  // The falling piece's matrix as a picture.
  Picture Shown() const {
    Picture picture;
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 4; ++i) picture[j - 1] += state.piece.cells(i, j) ? 'X' : '.';
    return picture;
  }
};

TEST_P(RotationPictures, EachPressShowsTheNextTurnAndTheLastComesBackToTheFirst) {
  const TurnPictures& c = GetParam();
  Place(c.type, 1, 4, 20); // in the open, clear of every wall
  EXPECT_EQ(Shown(), c.turns[0]) << "before any press";
  for (std::size_t press = 1; press <= c.turns.size(); ++press) {
    EngineSetup::Rotate(engine);
    EXPECT_EQ(Shown(), c.turns[press % c.turns.size()]) << "after press " << press;
    EXPECT_EQ(InvariantBreak(), "") << "after press " << press;
  }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, RotationPictures, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<TurnPictures>& info) { return info.param.name; });

} // namespace
} // namespace falbrik::testing
