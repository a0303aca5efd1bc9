// A level as the games build it from their files: 8 by 8 tiles; blocks of
// 16 by 16 pixels, 2 by 2 cell words each (the words of a plane map: tile,
// palette line, flips); chunks of blocks, a block word each (bits 0 to 9
// the block, and its flips); and two layouts, the foreground and the
// background, of a chunk number a cell. Sonic 1's chunks are 256 by 256
// pixels (16 by 16 block words, flips in bits 11 and 12, chunk 0 the empty
// one), its layouts a width and height byte (less one) and a byte a cell
// whose bit 7 is the loop flag; Sonic 2's chunks are 128 by 128 (8 by 8
// block words, flips in bits 10 and 11) and its one layout 16 rows of 128
// foreground bytes then 128 background bytes. A block word's flips compose
// with its cells' own. Drawn a region at a time, never whole: each pixel
// a palette entry, transparent pixels the backdrop's.
#ifndef GAME_LEVEL_H
#define GAME_LEVEL_H

#include "art/art.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The entry the games show where no plane has a pixel (line 2's first):
// what a level's transparent pixels show.
constexpr int default_backdrop = 32;

// The games' limits: the tiles a cell word names, the blocks a block word
// names, the layouts a width and height byte describe.
constexpr size_t max_level_tiles = 2048;
constexpr size_t max_level_blocks = 1024;
constexpr int max_layout_side = 256;
constexpr size_t block_bytes = 8; // 4 cell words

// How one game lays its chunks and layouts out.
struct level_format {
  int chunk_width = 256, chunk_height = 256; // pixels, multiples of 16
  uint16_t x_flip = 0x0800, y_flip = 0x1000; // a block word's flip bits
  bool empty_chunk_0 = true;                 // chunk 0 is none of the file's
  uint8_t chunk_mask = 0x7F;    // the bits of a layout cell that name it
  bool separate_layouts = true; // a file each, with a size header
  // The most chunks a layout cell can name.
  size_t max_chunks() const { return size_t{chunk_mask} + 1; }
  // The bytes of one chunk.
  size_t chunk_bytes() const {
    return static_cast<size_t>(chunk_width / 16) * (chunk_height / 16) * 2;
  }
};
level_format sonic1_level_format();
level_format sonic2_level_format();

// A layout: its size in chunks and each cell's byte as stored (the loop
// flag included).
struct level_layout {
  int width = 0, height = 0;
  std::vector<uint8_t> cells;
};
enum class level_layer { foreground, background };

// What a level holds, decoded, and what is worked out from it to draw
// fast: the indexes each row of each tile shows.
struct level_data {
  level_format format;
  tile_art art;                 // a line's indexes
  std::vector<uint16_t> blocks; // 4 cell words a block
  std::vector<uint16_t> chunks; // a block word a cell, row by row
  level_layout foreground, background;
  std::vector<uint16_t> tile_rows; // from compile_level: bit i, index i
  size_t block_count() const { return blocks.size() / 4; }
  size_t chunk_count() const {
    return chunks.size() / (format.chunk_bytes() / 2);
  }
  const level_layout &layout(level_layer l) const {
    return l == level_layer::foreground ? foreground : background;
  }
};

// A cell's word (as a plane map's, its block's flips composed with its
// own) past its tables (a chunk, a block or a tile that is not there):
// drawn in the marker colour.
constexpr uint32_t past_tables = 1u << 16;
// The marker entry of a drawing's pixel.
constexpr uint8_t level_marker = 0xFF;

// The words of blocks or chunks from decoded bytes, big-endian; a last
// part item is filled with zeros, as the scene's editors do.
std::vector<uint16_t> words_of_items(const std::string &bytes,
                                     size_t item_bytes);
// Reads a Sonic 1 layout: false with a reason when it has no size header
// ("the layout has no size header"); a short one is filled with chunk 0.
bool read_separate_layout(const std::string &bytes, level_layout &layout,
                          std::string &error);
// Reads a Sonic 2 layout: 128 by 16 cells of each; false with a reason
// when it holds more than that ("the layout holds N bytes, more than
// 4,096"); a short one is filled with chunk 0.
bool read_combined_layout(const std::string &bytes, level_layout &foreground,
                          level_layout &background, std::string &error);

// Works out what drawing needs: call once the tables are in.
void compile_level(level_data &level);

// The layer's size in pixels.
void level_size(const level_data &level, level_layer layer, int &width,
                int &height);
// Draws the part of a layer at (left, top), width by height pixels, into
// `entries` (width by height bytes, row by row): each pixel's palette
// entry (a tile's index 0 shows `backdrop`), level_marker for a cell past
// its tables; outside the layer, `backdrop`. With `rows` (height words),
// which entries each row shows: bit e of its word (the marker none).
void draw_level_entries(const level_data &level, level_layer layer,
                        int backdrop, int left, int top, int width, int height,
                        uint8_t *entries, uint64_t *rows = nullptr);
// The entry the layer's pixel (x, y) shows, or -1 (outside the layer, or a
// cell past its tables).
int level_entry_at(const level_data &level, level_layer layer, int backdrop,
                   int x, int y);
// How many 8 by 8 cells of a layer name a chunk, block or tile past their
// tables.
size_t level_cells_past_tables(const level_data &level, level_layer layer);

// The 0x00RRGGBB words of rows of a drawing of entries, each pixel zoom by
// zoom: `colours` the 64 entries', `marker` the marker's. `entries` is
// width by count bytes; out is width × zoom by count × zoom words.
void entries_to_xrgb(const uint8_t *entries, int width, int count, int zoom,
                     const uint32_t colours[64], uint32_t marker,
                     uint32_t *out);
// The same as 3 bytes a pixel.
void entries_to_rgb(const uint8_t *entries, int width, int count, int zoom,
                    const uint32_t colours[64], uint32_t marker, uint8_t *out);

#endif
