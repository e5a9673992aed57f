#pragma once
// Colours are red + 256 * green + 65536 * blue, each component 0..255.

#include <cstdint>

namespace falbrik {

using Colour = std::int32_t;

inline constexpr Colour kWhite = 16777215;       // an empty board cell
inline constexpr Colour kPreviewGrey = 14737632; // an empty preview cell (224, 224, 224)
inline constexpr Colour kMaxColour = 16777215;

constexpr Colour Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr int RedOf(Colour c) { return c & 0xFF; }
constexpr int GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Colour c) { return (c >> 16) & 0xFF; }

} // namespace falbrik
