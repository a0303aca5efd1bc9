// Drawing a plane map: each cell's tile on its own palette line, flipped
// as its word says, only the part a view shows.
#include "map.h"

#include "render.h"

#include <cstring>

namespace {

constexpr size_t tile_pixels = tile_side * tile_side;

// The tile of the art a cell's word names, or -1 outside it.
long art_tile_of(const tile_art &art, uint16_t word, int art_at) {
  // The low 11 bits are a position in video memory, so the subtraction makes it a position in the
  // art: with art_at 0x100, word 0x2105 gives tile 5, and word 0x00FF gives -1, outside.
  long tile = static_cast<long>(word & 0x07FF) - art_at;
  return tile >= 0 && static_cast<size_t>(tile) < art.tiles ? tile : -1;
}

// The palette entry a cell shows at (x, y) of its tile: its line's entry
// for a line's index, or the art's own entry.
int cell_entry(const tile_art &art, uint16_t word, long tile, int x, int y) {
  // Flips mirror the coordinate being read, not the stored tile: with bit 11 set, x 0 reads pixel
  // column 7.
  if (word & 0x0800)
    x = tile_side - 1 - x;
  if (word & 0x1000)
    y = tile_side - 1 - y;
  uint8_t v = art.pixels[static_cast<size_t>(tile) * tile_pixels +
                         static_cast<size_t>(y * tile_side + x)];
  // Must come before the sum below: 0xFF is no colour, and callers index a table of 64 entries
  // with the result.
  if (v == no_entry)
    return -1;
  return art.entries ? v : ((word >> 13) & 3) * 16 + v;
}

} // namespace

void map_size(const map_words &map, const map_view &view, int &width,
              int &height) {
  int columns = view.columns > 0 ? view.columns : 1;
  // Rounds up, so a partly filled last row counts: 65 words at 64 columns make 2 rows.
  size_t rows = (map.size() + static_cast<size_t>(columns) - 1) /
                static_cast<size_t>(columns);
  width = map.empty() ? 0 : columns * tile_side * view.zoom;
  height = static_cast<int>(rows) * tile_side * view.zoom;
}

void render_map_region(const tile_art &art, const map_words &map,
                       const map_view &view, const uint8_t colours[64][3],
                       int left, int top, int width, int height,
                       std::vector<uint8_t> &rgb) {
  rgb.resize(static_cast<size_t>(width > 0 ? width : 0) *
             static_cast<size_t>(height > 0 ? height : 0) * 3);
  const int zoom = view.zoom > 0 ? view.zoom : 1;
  const int columns = view.columns > 0 ? view.columns : 1;
  uint8_t *p = rgb.data();
  for (int y = 0; y < height; y++) {
    int sy = top + y, py = sy / zoom;
    for (int x = 0; x < width; x++, p += 3) {
      int sx = left + x, px = sx / zoom;
      size_t cell =
          static_cast<size_t>(py / tile_side) * static_cast<size_t>(columns) +
          static_cast<size_t>(px / tile_side);
      const uint8_t *c = colours[0]; // past the map: entry 0
      // The column test stops a view wider than the map from wrapping: at 64 columns, column 64 of
      // row 0 would otherwise show cell 64, the first of row 1.
      if (px / tile_side < columns && cell < map.size()) {
        uint16_t word = map[cell];
        long tile = art_tile_of(art, word, view.art_at);
        int e = tile < 0 ? -1
                         : cell_entry(art, word, tile, px % tile_side,
                                      py % tile_side);
        // Tests the tile rather than e, because a no_entry pixel inside the art also gives -1 and
        // takes the marker colour whatever the view says.
        if (tile < 0 && view.outside == outside_cells::backdrop) {
          c = colours[map_backdrop_entry];
        } else if (e < 0) {
          c = marker_colour;
        } else if (view.transparent && e % 16 == 0) {
          // Entries 0, 16, 32 and 48 are index 0 of their lines. The checkerboard follows
          // positions in the drawing, not in the view, so it moves with the map when scrolled.
          p[0] = p[1] = p[2] = checker_at(sx, sy);
          continue;
        } else {
          c = colours[e];
        }
      }
      std::memcpy(p, c, 3);
    }
  }
}

int map_entry_at(const tile_art &art, const map_words &map,
                 const map_view &view, int x, int y) {
  int width, height;
  map_size(map, view, width, height);
  cell_pixel at;
  // The size covers the whole last row, so a position can lie within the drawing and still have no
  // word.
  if (!cell_pixel_at(x, y, view.zoom, view.columns, width, height, at) ||
      at.cell >= map.size())
    return -1;
  long tile = art_tile_of(art, map[at.cell], view.art_at);
  // Makes the same choice as the drawing, so the entry reported is the one shown.
  if (tile < 0)
    return view.outside == outside_cells::backdrop ? map_backdrop_entry : -1;
  return cell_entry(art, map[at.cell], tile, at.x, at.y);
}

size_t cells_outside_art(const tile_art &art, const map_words &map,
                         const map_view &view) {
  size_t n = 0;
  for (uint16_t word : map)
    n += art_tile_of(art, word, view.art_at) < 0;
  return n;
}

bool write_map_png(const tile_art &art, const map_words &map,
                   const map_view &view, const uint8_t colours[64][3],
                   const part_sink &put, std::string &error) {
  int width, height;
  map_size(map, view, width, height);
  // Each band spans the full width from column 0, and the renderer resizes the buffer to the rows
  // asked for.
  return write_rgb_png(
      width, height, tile_side * view.zoom,
      [&](int top, int count, std::vector<uint8_t> &band) {
        render_map_region(art, map, view, colours, 0, top, width, count, band);
      },
      put, error);
}
