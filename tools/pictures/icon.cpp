// The window icon, drawn pixel by pixel as a grid of letters, each naming one
// of the sixteen standard colours.

#include <QColor>

#include <array>
#include <string_view>

#include "draw_pictures.h"

namespace falbrik::pictures {
namespace {

struct PaletteEntry {
  char letter;
  QRgb colour;
};

// The sixteen standard colours of the classic desktop palette.
// clang-format off
constexpr std::array<PaletteEntry, 16> kPalette{{
    {'.', qRgb(0, 0, 0)},       {'m', qRgb(128, 0, 0)},   {'G', qRgb(0, 128, 0)},     {'o', qRgb(128, 128, 0)},
    {'n', qRgb(0, 0, 128)},     {'p', qRgb(128, 0, 128)}, {'t', qRgb(0, 128, 128)},   {'s', qRgb(192, 192, 192)},
    {'g', qRgb(128, 128, 128)}, {'r', qRgb(255, 0, 0)},   {'l', qRgb(0, 255, 0)},     {'y', qRgb(255, 255, 0)},
    {'b', qRgb(0, 0, 255)},     {'f', qRgb(255, 0, 255)}, {'c', qRgb(0, 255, 255)},   {'W', qRgb(255, 255, 255)},
}};
// clang-format on

// Left panel: the score and the column of buttons; right panel: the two
// score tables; between them the well with its falling square and its heap.
// Two-colour checks stand in for the buttons' orange (red and yellow) and
// lavender blue (blue and white), which the palette lacks.
// clang-format off
constexpr std::array<std::string_view, 32> kPixels{{
    "................................",
    ".......gggggggggggggggggg.......",
    ".rrrrr.gWWWWWWWWWWWWWWWWg.yyyyy.",
    ".......gWWWWWWWWWWWWWWWWg.......",
    ".lll...gWWWWWWWWWWWWWWWWg.sss.s.",
    ".......gWWWWWWWWrrrmWWWWg.......",
    ".yy....gWWWWWWWWrrrmWWWWg.ss.ss.",
    ".......gWWWWWWWWrrrmWWWWg.......",
    ".......gWWWWWWWWmmmmWWWWg.s.sss.",
    ".......gWWWWWWWWWWWWWWWWg.......",
    ".......gWWWWWWWWWWWWWWWWg.ss.s..",
    ".......gWWWWWWWWWWWWWWWWg.......",
    ".......gWWWWWWWWWWWWWWWWg.......",
    ".......gWWWWWWWWWWWWWWWWg.lllll.",
    ".......gWWWWWWWWWWWWWWWWg.......",
    ".ryryr.gWWWWWWWWWWWWWWWWg.sss.s.",
    ".yryry.gWWWWWWWWWWWWWWWWg.......",
    ".......gWWWWWWWWWWWWWWWWg.s.ss..",
    ".bWbWb.gWWWWWWWWWWWWWWWWg.......",
    ".WbWbW.gWWWWWWWWWWWWWWWWg.ss.ss.",
    ".......gWWWWWWWWWWWWWWWWg.......",
    ".yyyyy.gWWWWWWWWWWWWWWWWg.s.s...",
    ".yyyyy.gWWWWWWWWWWWWWWWWg.......",
    ".......gccctrrrmWWWWWWWWg.sss.s.",
    ".sssss.gccctrrrmWWWWWWWWg.......",
    ".sssss.gccctrrrmWWWWWWWWg.ss....",
    ".......gttttmmmmWWWWWWWWg.......",
    ".WWWWW.gccctfffpbbbnWWWWg.......",
    ".......gccctfffpbbbnWWWWg.......",
    ".rrrrr.gccctfffpbbbnWWWWg.......",
    ".rrrrr.gttttppppnnnnWWWWg.......",
    ".......gggggggggggggggggg.......",
}};
// clang-format on

} // namespace

QImage WindowIcon() {
  QImage image(static_cast<int>(kPixels[0].size()), static_cast<int>(kPixels.size()), QImage::Format_Indexed8);
  QList<QRgb> table;
  for (const PaletteEntry& entry : kPalette) table.push_back(entry.colour);
  image.setColorTable(table);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const char letter = kPixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      int index = 0;
      while (index < 15 && kPalette[static_cast<std::size_t>(index)].letter != letter) ++index;
      image.setPixel(x, y, static_cast<uint>(index));
    }
  }
  return image;
}

QImage ThemeIcon(int size) {
  const QImage icon = WindowIcon().convertToFormat(QImage::Format_RGB32);
  const auto mode = size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
  return icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
}

} // namespace falbrik::pictures
