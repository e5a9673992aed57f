// The background: the plane is cut into small shapes of one to four square
// cells, each shape lit as a raised tile (its height rises from its outline,
// light from the upper left), with a shallow seam between its cells. A
// shape's colour depends on which side of a wandering diagonal it lies.

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "draw_pictures.h"

namespace falbrik::pictures {
namespace {

constexpr int kSize = 800;
constexpr int kCell = 20;             // pixels per cell
constexpr int kCells = kSize / kCell; // cells per side
constexpr double kBevel = 4.5;        // pixels over which a tile's edge rises
constexpr double kSeamDepth = 0.2;    // depth of the seam between cells of one tile

struct Rgb {
  double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Tile {
  std::vector<int> cells; // cell index y * kCells + x
  Rgb colour{};
};

// Grows tiles over the cell grid: each starts at a free cell and takes free
// neighbours at random until it has its chosen size or is walled in.
std::vector<int> GrowTiles(std::mt19937& random, std::vector<Tile>& tiles) {
  std::vector<int> tileOf(kCells * kCells, -1);
  std::vector<int> order(kCells * kCells);
  for (int i = 0; i < kCells * kCells; ++i) order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), random);
  std::discrete_distribution<int> sizes({0, 2, 3, 3, 4}); // tiles of 1..4 cells, mostly 3 or 4
  for (const int start : order) {
    if (tileOf[static_cast<std::size_t>(start)] >= 0) continue;
    const int id = static_cast<int>(tiles.size());
    Tile tile;
    tile.cells.push_back(start);
    tileOf[static_cast<std::size_t>(start)] = id;
    const int wanted = sizes(random);
    for (int tries = 0; static_cast<int>(tile.cells.size()) < wanted && tries < 40; ++tries) {
      const int from = tile.cells[random() % tile.cells.size()];
      static constexpr std::array<std::array<int, 2>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
      const auto& step = kSteps[random() % 4];
      const int x = from % kCells + step[0], y = from / kCells + step[1];
      if (x < 0 || y < 0 || x >= kCells || y >= kCells || tileOf[static_cast<std::size_t>(y * kCells + x)] >= 0)
        continue;
      tileOf[static_cast<std::size_t>(y * kCells + x)] = id;
      tile.cells.push_back(y * kCells + x);
    }
    tiles.push_back(std::move(tile));
  }
  return tileOf;
}

// Red-orange below the diagonal from the upper-left corner to the lower-right
// one, teal above it; the border wanders and frays so that it runs ragged.
void ColourTiles(std::mt19937& random, std::vector<Tile>& tiles) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const Rgb red{192, 48, 26}, orange{236, 116, 34}, deepTeal{16, 104, 112}, lightTeal{52, 160, 156};
  for (Tile& tile : tiles) {
    double cx = 0, cy = 0;
    for (const int cell : tile.cells) {
      cx += (cell % kCells + 0.5) * kCell;
      cy += (cell / kCells + 0.5) * kCell;
    }
    cx /= static_cast<double>(tile.cells.size());
    cy /= static_cast<double>(tile.cells.size());
    const double along = (cx + cy) / 2; // 0 at the upper-left corner, 800 at the lower-right
    const double wander =
        (20 * std::sin(along * 0.019 + 1.1) + 12 * std::sin(along * 0.053 + 0.3)) * std::sin(along / kSize * 3.14159);
    const double fray = (unit(random) - 0.5) * 36;
    const bool lowerLeft = cy - cx + wander + fray > 0;
    const double shade = 0.88 + 0.24 * unit(random);
    const Rgb base = lowerLeft ? Mix(red, orange, unit(random)) : Mix(deepTeal, lightTeal, unit(random));
    tile.colour = {base.r * shade, base.g * shade, base.b * shade};
  }
}

// For each pixel: distance to the outline of its tile (capped at the bevel)
// and to the nearest seam between two cells of that tile.
struct Relief {
  std::vector<float> edge;
  std::vector<float> seam;
};

Relief MeasureRelief(const std::vector<int>& tileOf) {
  const auto tileAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return -1;
    return tileOf[static_cast<std::size_t>((y / kCell) * kCells + x / kCell)];
  };
  const auto cellAt = [](int x, int y) { return (y / kCell) * kCells + x / kCell; };
  Relief relief{std::vector<float>(kSize * kSize), std::vector<float>(kSize * kSize)};
  constexpr int kReach = 6;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int own = tileAt(x, y), ownCell = cellAt(x, y);
      double edge = kReach, seam = kReach;
      for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
          const double distance = std::hypot(dx, dy) - 0.5;
          if (distance >= edge && distance >= seam) continue;
          const int other = tileAt(x + dx, y + dy);
          if (other != own)
            edge = std::min(edge, distance);
          else if (cellAt(x + dx, y + dy) != ownCell)
            seam = std::min(seam, distance);
        }
      }
      relief.edge[static_cast<std::size_t>(y * kSize + x)] = static_cast<float>(std::max(edge, 0.0));
      relief.seam[static_cast<std::size_t>(y * kSize + x)] = static_cast<float>(std::max(seam, 0.0));
    }
  }
  return relief;
}

double SmoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

std::vector<float> Heights(const Relief& relief) {
  std::vector<float> height(relief.edge.size());
  for (std::size_t i = 0; i < height.size(); ++i) {
    const double rise = SmoothStep(relief.edge[i] / kBevel);
    const double seam = 1.0 - kSeamDepth * (1.0 - SmoothStep(relief.seam[i] / 2.5));
    height[i] = static_cast<float>(rise * seam);
  }
  return height;
}

// Brightness of a surface of the given slope lit from the upper left,
// relative to a flat one.
double Lighting(double slopeX, double slopeY) {
  constexpr double kSteepness = 3.2;
  const double nx = -slopeX * kSteepness, ny = -slopeY * kSteepness, nz = 1.0;
  const double lx = -0.6, ly = -0.6, lz = 0.53; // towards the light
  const double lambert = (nx * lx + ny * ly + nz * lz) / std::sqrt(nx * nx + ny * ny + nz * nz);
  return std::max(lambert, 0.0) / lz;
}

QRgb Shade(const Rgb& colour, double light, double grain) {
  Rgb lit = light <= 1.0 ? Rgb{colour.r * light, colour.g * light, colour.b * light}
                         : Mix(colour, Rgb{255, 250, 235}, std::min((light - 1.0) * 0.55, 0.8));
  lit = {lit.r * grain, lit.g * grain, lit.b * grain};
  const auto channel = [](double v) { return static_cast<int>(std::clamp(std::lround(v), 0L, 255L)); };
  return qRgb(channel(lit.r), channel(lit.g), channel(lit.b));
}

} // namespace

QImage Background() {
  std::mt19937 random(20240611u);
  std::vector<Tile> tiles;
  const std::vector<int> tileOf = GrowTiles(random, tiles);
  ColourTiles(random, tiles);
  const std::vector<float> height = Heights(MeasureRelief(tileOf));

  std::uniform_real_distribution<double> grain(0.95, 1.05);
  QImage image(kSize, kSize, QImage::Format_RGB32);
  const auto at = [&](int x, int y) {
    return height[static_cast<std::size_t>(std::clamp(y, 0, kSize - 1) * kSize + std::clamp(x, 0, kSize - 1))];
  };
  for (int y = 0; y < kSize; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kSize; ++x) {
      const Tile& tile =
          tiles[static_cast<std::size_t>(tileOf[static_cast<std::size_t>((y / kCell) * kCells + x / kCell)])];
      const double slopeX = (at(x + 1, y) - at(x - 1, y)) / 2.0, slopeY = (at(x, y + 1) - at(x, y - 1)) / 2.0;
      // The gaps between tiles lie in shadow.
      const double groove = 0.45 + 0.55 * SmoothStep(at(x, y) / 0.25);
      line[x] = Shade(tile.colour, Lighting(slopeX, slopeY) * groove, grain(random));
    }
  }
  return image;
}

} // namespace falbrik::pictures
