#pragma once
// The title screen's intro: six large squares fall into place, then four
// credit lines slide down, stand, and slide off to the right. Positions are
// whole twips, so every stop is reached exactly however the steps fall on
// pixels. No Qt here.

#include <array>
#include <cstdint>
#include <string_view>

#include "screens/title/title_vars.h"

namespace falbrik {

inline constexpr int kIntroSquareCount = 6;
inline constexpr int kCreditCount = 4;
inline constexpr int kIntroSquareSize = 495; // width and height in twips
inline constexpr int kCreditHeight = 255;

// After this many ticks the credits leave their standing place.
inline constexpr std::int32_t kCreditsStandUntil = 300;

// Where each square stands sideways and where it starts, above the window.
inline constexpr std::array<int, kIntroSquareCount> kSquareLeft = {120, 600, 1080, 600, 600, 600};
inline constexpr std::array<int, kIntroSquareCount> kSquareStartTop = {-1560, -1560, -1560, -1080, -600, -120};

// The credit lines: caption, width, start and how they move.
struct CreditDesign {
  std::string_view caption; // role, two spaces, contributor
  int width;
  int startTop;
  int stopTop;   // the slide down ends exactly here
  int rightStep; // twips per tick of the slide to the right
};
inline constexpr int kCreditStartLeft = 1920;
inline constexpr int kCreditsGoneLeft = 9000; // past the window's right edge
inline constexpr std::array<CreditDesign, kCreditCount> kCredits = {{
    {"Coding:  Tamsin Quarrelby", 2200, -720, 30, 3},
    {"Network Integration:  Odo Fennimark", 3015, -540, 210, 5},
    {"Debugging:  Lysa Quell", 2295, -360, 390, 7},
    {"Game Saving:  Pell Orrin", 2295, -180, 570, 9},
}};

// The moving things of one opening of the screen, in twips.
struct IntroPositions {
  std::array<int, kIntroSquareCount> squareTop = kSquareStartTop;
  std::array<int, kCreditCount> creditLeft = {kCreditStartLeft, kCreditStartLeft, kCreditStartLeft, kCreditStartLeft};
  std::array<int, kCreditCount> creditTop = {kCredits[0].startTop, kCredits[1].startTop, kCredits[2].startTop,
                                             kCredits[3].startTop};

  bool operator==(const IntroPositions&) const = default;
};

// One step of the intro animation over the run-long counters and this opening's
// positions. True when anything moved; a tick that returns false changed
// nothing that is drawn (only the counters).
bool IntroTick(TitleVars& run, IntroPositions& positions);

// True once no further tick can move anything: every square has stopped,
// every credit is past the right edge, and the count is past the standing
// time, so the credits can never slide down again. The timer may stop then.
bool IntroAtRest(const TitleVars& run, const IntroPositions& positions);

} // namespace falbrik
