#pragma once
// The program's two pictures, drawn by code at build time.

#include <QImage>

namespace falbrik::pictures {

// 800 x 800: small embossed block shapes, red-orange in the lower-left half
// and teal in the upper-right, the halves divided by a ragged diagonal from
// the upper-left corner to the lower-right one.
QImage Background();

// 32 x 32 in 16 colours, a miniature of the game screen: a white well
// between two black side panels with small coloured marks, one red square
// falling near the top and a small heap of cyan, magenta, blue and red
// squares at the bottom.
QImage WindowIcon();

// The window icon at `size` x `size` pixels for the desktop's icon theme:
// whole multiples of 32 keep its pixels sharp, other sizes are smoothed.
QImage ThemeIcon(int size);

// The sizes of ThemeIcon installed into the hicolor theme.
inline constexpr int kThemeIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace falbrik::pictures
