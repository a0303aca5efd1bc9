// A reduced picture as the console draws it: its tiles, each pattern of
// indexes stored once with its flips, and the plane map that draws them.
#include "quantise.h"

#include <array>
#include <unordered_map>

namespace {

constexpr int tile_pixels = tile_side * tile_side;
using pattern = std::array<uint8_t, tile_pixels>;

// A pattern flipped left to right and/or top to bottom.
pattern flipped(const pattern &p, bool h, bool v) {
  pattern out;
  for (int y = 0; y < tile_side; y++)
    for (int x = 0; x < tile_side; x++)
      out[static_cast<size_t>(y * tile_side + x)] =
          p[static_cast<size_t>((v ? tile_side - 1 - y : y) * tile_side +
                                (h ? tile_side - 1 - x : x))];
  return out;
}

struct pattern_hash {
  size_t operator()(const pattern &p) const {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t v : p)
      h = (h ^ v) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

} // namespace

tiles_and_map console_tiles(const quantised_picture &q) {
  tiles_and_map result;
  const int across = q.width / tile_side, down = q.height / tile_side;
  // Each stored pattern, under each of its flips, names its tile and the
  // flips that draw it.
  std::unordered_map<pattern, uint16_t, pattern_hash> known;
  for (int ty = 0; ty < down; ty++)
    for (int tx = 0; tx < across; tx++) {
      pattern p;
      for (int y = 0; y < tile_side; y++)
        for (int x = 0; x < tile_side; x++)
          p[static_cast<size_t>(y * tile_side + x)] =
              q.entries[static_cast<size_t>(ty * tile_side + y) * q.width +
                        tx * tile_side + x] &
              15;
      const int line = q.tile_lines[static_cast<size_t>(ty) * across + tx];
      uint16_t word;
      auto found = known.find(p);
      if (found != known.end()) {
        word = found->second;
      } else {
        const size_t tile = result.unique++;
        word = static_cast<uint16_t>(tile & 0x7FF);
        // The pattern and its flips name it, the fewest flips first (a
        // pattern the same flipped is drawn unflipped).
        for (int f = 0; f < 4; f++) {
          const bool h = f & 1, v = f & 2;
          known.emplace(flipped(p, h, v),
                        static_cast<uint16_t>(word | (h ? 0x0800 : 0) |
                                              (v ? 0x1000 : 0)));
        }
        for (int i = 0; i < tile_pixels; i += 2)
          result.tiles.push_back(static_cast<char>(
              p[static_cast<size_t>(i)] << 4 | p[static_cast<size_t>(i + 1)]));
      }
      result.map.push_back(static_cast<uint16_t>(word | (line & 3) << 13));
    }
  return result;
}
