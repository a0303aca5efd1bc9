// Bringing art in: a true-colour picture reduced to the console's palette
// lines, every 8 by 8 tile on one line, every colour one of the console's
// 512; then its tiles, each pattern stored once with its flips, and the
// plane map that draws the picture from them. No toolkit and no global
// state.
#ifndef ART_QUANTISE_H
#define ART_QUANTISE_H

#include "map.h"

#include "palette/levels.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A picture of 8-bit RGBA pixels, row by row.
struct rgba_picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba; // 4 bytes a pixel
};
// The largest side a picture may have.
constexpr int max_picture_side = 4096;
// Reads any PNG libpng reads (RGB, RGBA, grey, indexed; 16-bit taken to
// 8) as RGBA; false with a reason: not a PNG, damaged, truncated, more
// than max_picture_side pixels a side.
bool read_rgba_png(const std::string &bytes, rgba_picture &picture,
                   std::string &error);

// Which pixels are transparent, to index 0 of their tile's line: those
// whose alpha is below half (alpha), none (index 0 is a colour too), or
// those of one colour (key).
enum class transparency { alpha, none, key };
enum class dither_kind { none, ordered, checker };

// What a line is to the reducer: chosen anew, kept as it is (tiles may
// use it), or not for the tiles (its words are carried over unchanged).
enum class line_role { unused, chosen, kept };

// How a picture is reduced.
struct quantise_settings {
  line_role roles[4] = {line_role::chosen, line_role::chosen, line_role::chosen,
                        line_role::chosen};
  uint16_t words[64] = {}; // the kept and unused lines' words
  int colours = 15;        // a chosen line's colours, 1 to 15 (16 with none)
  transparency transparent = transparency::alpha;
  uint8_t key[3] = {0, 0, 0}; // the transparent colour of transparency::key
  dither_kind dither = dither_kind::none;
  level_table table = linear_levels; // the levels colours are seen at
};

// A reduced picture: padded to whole tiles, each pixel an entry of the
// palette (line x 16 + index), each tile on one line.
struct quantised_picture {
  int width = 0, height = 0;               // padded to whole tiles
  int source_width = 0, source_height = 0; // as it came
  std::vector<uint8_t> entries;            // one a pixel, row by row
  std::vector<uint8_t> tile_lines;         // one a tile, row by row
  uint16_t words[64] = {};                 // the palette's colour words
  double error = 0; // the measure (picture_error) at the chosen levels
};

// Why a reduction cannot start ("no line is left to choose ..."), or "".
std::string quantise_problem(const quantise_settings &settings);
// Reduces a picture; false with a reason (quantise_problem).
bool quantise_picture(const rgba_picture &picture,
                      const quantise_settings &settings,
                      quantised_picture &result, std::string &error);

// The picture's pixels shown with its palette at a level table, RGB, 3
// bytes a pixel, at its padded size.
std::vector<uint8_t> quantised_rgb(const quantised_picture &q,
                                   level_table table);
// Which of a picture's pixels are opaque under the settings, one flag a
// pixel, at the padded size (padding is transparent).
std::vector<uint8_t> opaque_pixels(const rgba_picture &picture,
                                   const quantise_settings &settings, int width,
                                   int height);

// The reduced picture as an indexed PNG whose index is line x 16 +
// entry (bits 4 and 5 the line), with the 64 colours as shown at a level
// table; index 0 of each line transparent unless `opaque_zero`.
bool write_indexed_png(const quantised_picture &q, level_table table,
                       bool opaque_zero, std::string &out, std::string &error);

// The reduced picture as the console draws it: the raw tiles (32 bytes
// each), each pattern of indexes stored once whatever line draws it, a
// tile equal to a stored one flipped reusing it; and the plane map of
// words (line, flips, tile) a cell, row by row.
struct tiles_and_map {
  std::string tiles;
  map_words map;
  size_t unique = 0;
};
tiles_and_map console_tiles(const quantised_picture &q);
// The most tiles a map's word names (its 11 bits).
constexpr size_t max_map_tiles = 2048;

#endif
