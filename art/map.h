// Plane maps: the words a game writes into a plane's name table, one a
// cell, row by row: bit 15 priority, bits 14 and 13 the palette line, bit
// 12 vertical flip, bit 11 horizontal flip, bits 10 to 0 the tile. Raw, or
// compressed with the era's Enigma coder; one table (map_table.cpp) apart
// from the tile formats'. And their drawing with tiles, each cell on its
// own line.
#ifndef ART_MAP_H
#define ART_MAP_H

#include "art.h"

#include "io/file_io.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using map_words = std::vector<uint16_t>;

enum class map_format { raw, enigma };

// What a map format is called, the extension that tells it and the file
// dialog's filter, and its reader. `tile_base` is the game's starting tile
// word (its "art tile"), which an Enigma decoder adds as the games' own
// does; raw maps take none.
struct map_format_info {
  map_format format;
  const char *name;       // in the log: "Enigma"
  const char *short_name; // on the command line: "eni"
  const char *extension;  // ".eni"
  const char *filter;     // "Enigma map\t*.eni"
  bool (*read)(const std::string &bytes, uint16_t tile_base, map_words &words,
               std::string &error);
};
const std::vector<map_format_info> &map_formats();
const map_format_info &map_format_info_of(map_format f);
// The format a name tells (.eni), or false (a raw map).
bool map_format_of_path(const std::string &path, map_format &f);
bool map_format_of_name(const std::string &short_name, map_format &f);

// The most words a map holds, the most cells a row it is drawn with, and
// the last tile of video memory (where the art's first tile may sit).
constexpr size_t max_map_words = 65536;
constexpr int max_map_columns = 4096;
constexpr int last_video_tile = 0x7FF;

// Decodes an Enigma map: a 6-byte header (the inline tile's bits N, the
// flags an inline value carries, the incremental and literal words), then
// its bit stream to the end code. False with a reason, nothing
// half-decoded: N of 0 or above 16, a stream that ends before the end
// code, more than 65,536 words.
bool decode_enigma(const std::string &bytes, uint16_t tile_base,
                   map_words &words, std::string &error);
// A raw map's big-endian words.
bool read_raw_map(const std::string &bytes, uint16_t tile_base,
                  map_words &words, std::string &error);

// What a cell that names a tile outside the art shows: the marker colour
// (magenta), or the backdrop entry.
enum class outside_cells { marker, backdrop };
// The console's backdrop: the entry the video chip's register 7 names
// (its low six bits, line and index), as the screen of a save state draws
// it. A plane map comes without the chip's registers: its backdrop is the
// one a game sets before it draws a plane (register 7 cleared, $8700),
// line 0's entry 0.
constexpr int map_backdrop_entry = 0;

// How a map is drawn: `columns` cells a row; the art's first tile sits at
// `art_at` in video memory, as the game loads it.
struct map_view {
  int columns = 1;
  int art_at = 0;
  int zoom = 1;
  bool transparent = false; // index 0 as a checkerboard
  outside_cells outside = outside_cells::marker;
};
// The size of the drawing, in screen pixels.
void map_size(const map_words &map, const map_view &view, int &width,
              int &height);
// Draws the part of the map at (left, top), width by height screen
// pixels, into rgb (3 bytes a pixel): each cell's tile (its tile less
// art_at) on its own palette line with its flips; a cell that names a tile
// outside the art in the marker colour or the backdrop entry's, as the
// view says (whole, never a checkerboard: no tile is drawn there); past
// the map's last word, entry 0.
void render_map_region(const tile_art &art, const map_words &map,
                       const map_view &view, const uint8_t colours[64][3],
                       int left, int top, int width, int height,
                       std::vector<uint8_t> &rgb);
// The palette entry the pixel at (x, y) of the drawing shows, or -1 (off
// the drawing, or a cell outside the art drawn in the marker colour).
int map_entry_at(const tile_art &art, const map_words &map,
                 const map_view &view, int x, int y);
// How many cells name a tile outside the art.
size_t cells_outside_art(const tile_art &art, const map_words &map,
                         const map_view &view);
// The map drawn as an RGB PNG given to `put` a band of rows at a time (a
// row of cells, or fewer rows where that is wide).
bool write_map_png(const tile_art &art, const map_words &map,
                   const map_view &view, const uint8_t colours[64][3],
                   const part_sink &put, std::string &error);

#endif
