// Drawing tiles with a palette's 64 display colours into one RGB buffer,
// as the art window and level-palette render show them, and writing a
// drawing as a PNG.
#ifndef ART_RENDER_H
#define ART_RENDER_H

#include "art.h"

#include "io/file_io.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The counts of tiles a row the art may be drawn with.
constexpr int art_column_counts[] = {8, 16, 32};
// Whether n is one of them.
bool is_art_column_count(int n);

// How tiles are drawn.
struct art_view {
  int line = 0;             // the palette line of a line's indexes, 0 to 3
  int zoom = 1;             // screen pixels a pixel, each way, 1 to 8
  int columns = 16;         // tiles a row: one of art_column_counts
  bool transparent = false; // index 0 as a checkerboard
};
// The largest zoom.
constexpr int max_art_zoom = 8;

// The colour of what no palette entry shows: an index past 63, a map's
// cell whose tile is outside the art.
constexpr uint8_t marker_colour[3] = {255, 0, 255};
// Index 0 drawn as a checkerboard: its two greys and its squares' side.
constexpr uint8_t checker_light = 204, checker_dark = 153;
constexpr int checker_side = 4;
// The grey of the checkerboard at screen pixel (x, y).
inline uint8_t checker_at(int x, int y) {
  return ((x / checker_side + y / checker_side) & 1) ? checker_dark
                                                     : checker_light;
}

// The size of the drawing, in screen pixels.
void art_size(const tile_art &art, const art_view &view, int &width,
              int &height);
// Draws the tiles into one RGB buffer (3 bytes a pixel, width by height)
// with the palette's 64 display colours.
void render_art(const tile_art &art, const art_view &view,
                const uint8_t colours[64][3], std::vector<uint8_t> &rgb,
                int &width, int &height);
// Draws only the part of the drawing at (left, top), width by height
// screen pixels, into rgb: what a view that scrolls shows.
void render_art_region(const tile_art &art, const art_view &view,
                       const uint8_t colours[64][3], int left, int top,
                       int width, int height, std::vector<uint8_t> &rgb);
// Where a press at (x, y) lands on a drawing of 8 by 8 cells, `columns`
// a row, at `zoom`, width by height screen pixels: the cell's number, row
// by row, and the pixel within it; false outside the drawing.
struct cell_pixel {
  size_t cell;
  int x, y;
};
inline bool cell_pixel_at(int x, int y, int zoom, int columns, int width,
                          int height, cell_pixel &at) {
  if (x < 0 || y < 0 || x >= width || y >= height || zoom < 1)
    return false;
  const int px = x / zoom, py = y / zoom;
  at.cell = static_cast<size_t>(py / tile_side) * static_cast<size_t>(columns) +
            static_cast<size_t>(px / tile_side);
  at.x = px % tile_side;
  at.y = py % tile_side;
  return true;
}
// The palette entry the pixel at (x, y) of the drawing shows, or -1.
int art_entry_at(const tile_art &art, const art_view &view, int x, int y);

// Fills rgb with `count` rows of a drawing from row `top` on, 3 bytes a
// pixel.
using rgb_rows =
    std::function<void(int top, int count, std::vector<uint8_t> &rgb)>;
// A drawing of width by height pixels as an RGB PNG, drawn a band of at
// most `band` rows at a time as `rows` draws them (fewer rows where the
// band would pass 1 MiB) and given to `put` as it is made: memory follows
// the band, never the whole drawing nor the whole PNG.
bool write_rgb_png(int width, int height, int band, const rgb_rows &rows,
                   const part_sink &put, std::string &error);
// The same PNG into out.
bool write_rgb_png(int width, int height, int band, const rgb_rows &rows,
                   std::string &out, std::string &error);
// Fills `indexes` with `count` rows of a drawing from row `top` on, a
// byte a pixel: each pixel's colour in the table.
using index_rows =
    std::function<void(int top, int count, std::vector<uint8_t> &indexes)>;
// A drawing of width by height pixels of at most 256 colours (`table`, 3
// bytes each) as an indexed PNG, drawn and given to `put` a band of rows
// at a time as write_rgb_png does: a third of an RGB PNG's bytes to
// compress.
bool write_indexed_rows_png(int width, int height, int band,
                            const std::vector<uint8_t> &table,
                            const index_rows &rows, const part_sink &put,
                            std::string &error);
// A drawing held whole as an RGB PNG.
bool write_rgb_png(const std::vector<uint8_t> &rgb, int width, int height,
                   std::string &out, std::string &error);
// Tiles drawn as render_art draws them, as an RGB PNG given to `put` a row
// of tiles at a time: memory follows one row of tiles, not the whole
// drawing.
bool write_art_png(const tile_art &art, const art_view &view,
                   const uint8_t colours[64][3], const part_sink &put,
                   std::string &error);

#endif
