// The level formats of Sonic 1 and Sonic 2, and the drawing of a layer a
// region at a time from each chunk's composed cells.
#include "level.h"

#include <cstring>

namespace {

constexpr int tile_pixels = tile_side * tile_side;
// A cell word's flip bits are the same in both games, unlike a block word's, which come from
// level_format.
constexpr uint16_t cell_x_flip = 0x0800, cell_y_flip = 0x1000;
constexpr uint16_t cell_tile = 0x07FF;
constexpr uint16_t block_index = 0x03FF;
constexpr int combined_width = 128, combined_height = 16;

// The entries a cell's tile indexes show: index 0 the backdrop, the others
// its line's.
struct line_entries {
  uint8_t of[4][16];
  explicit line_entries(int backdrop) {
    for (int line = 0; line < 4; line++) {
      of[line][0] = static_cast<uint8_t>(backdrop);
      for (int v = 1; v < 16; v++)
        of[line][v] = static_cast<uint8_t>(line * 16 + v);
    }
  }
};

// What finding a cell's word needs of a level, worked out once a drawing.
struct cell_finder {
  // Held by reference: the level must outlive the finder, and its tables must not change size
  // meanwhile, as the counts below are taken once.
  const level_data &level;
  const level_layout &layout;
  const size_t chunks, blocks, tiles;
  const size_t words_a_chunk;
  const int blocks_wide;
  const uint16_t x_flip, y_flip;
  const uint8_t chunk_mask;
  cell_finder(const level_data &l, level_layer layer)
      : level(l), layout(l.layout(layer)), chunks(l.chunk_count()),
        blocks(l.block_count()), tiles(l.art.tiles),
        words_a_chunk(l.format.chunk_bytes() / 2),
        blocks_wide(l.format.chunk_width / 16), x_flip(l.format.x_flip),
        y_flip(l.format.y_flip), chunk_mask(l.format.chunk_mask) {}
  // The word of the cell at (cx, cy) of the chunk the layout names at
  // (chunk_x, chunk_y): its block's cell with both flips composed, or
  // past_tables.
  uint32_t operator()(int chunk_x, int chunk_y, int cx, int cy) const {
    // The layout position is not checked here. The caller keeps it inside the layout, as
    // draw_level_entries does by clipping to level_size first.
    return in(layout.cells[static_cast<size_t>(chunk_y) * layout.width +
                           static_cast<size_t>(chunk_x)],
              cx, cy);
  }
  // The same of the chunk a layout cell's byte names.
  uint32_t in(uint8_t stored, int cx, int cy) const {
    // Sonic 1's mask drops the loop flag, so a stored 0x85 names chunk 5. Chunk 0 is looked up
    // like the others, so the table must hold it even where the file leaves it out.
    const size_t chunk = stored & chunk_mask;
    if (chunk >= chunks)
      return past_tables;
    // A block is two cells wide and high, so halving the cell's place gives the block's. In a
    // Sonic 1 chunk, cell (5, 3) lies in block column 2 of row 1: word 1 * 16 + 2 = 18.
    const uint16_t block_word =
        level.chunks[chunk * words_a_chunk +
                     static_cast<size_t>((cy >> 1) * blocks_wide + (cx >> 1))];
    const size_t block = block_word & block_index;
    if (block >= blocks)
      return past_tables;
    // The block's flips swap its cells and flip each of them.
    int k = (cy & 1) * 2 + (cx & 1);
    uint16_t flips = 0;
    if (block_word & x_flip) {
      // Bit 0 of k is the cell's column and bit 1 its row, so an x flip makes the top right cell
      // (1) read the top left one (0), and a y flip does the same with rows.
      k ^= 1;
      flips = cell_x_flip;
    }
    if (block_word & y_flip) {
      k ^= 2;
      flips |= cell_y_flip;
    }
    // Exclusive or, not or: a cell that is itself flipped, in a block flipped the same way, comes
    // out unflipped.
    const uint16_t word = static_cast<uint16_t>(
        level.blocks[block * 4 + static_cast<size_t>(k)] ^ flips);
    // past_tables is bit 16, which no 16-bit cell word can have set, so the two results cannot be
    // confused.
    return (word & cell_tile) < tiles ? word : past_tables;
  }
};

} // namespace

// The defaults of level_format are Sonic 1's, so changing them changes this game's format too.
level_format sonic1_level_format() {
  return level_format();
}

level_format sonic2_level_format() {
  level_format f;
  f.chunk_width = f.chunk_height = 128;
  f.x_flip = 0x0400;
  f.y_flip = 0x0800;
  f.empty_chunk_0 = false;
  // All eight bits name the chunk, with no loop flag among them, so a layout cell can name 256
  // chunks.
  f.chunk_mask = 0xFF;
  f.separate_layouts = false;
  return f;
}

std::vector<uint16_t> words_of_items(const std::string &bytes,
                                     size_t item_bytes) {
  // Rounds up to whole items: 10 bytes of 8-byte blocks make 2 items, 8 words, the last three left
  // at zero. item_bytes must be even and not zero.
  size_t items = (bytes.size() + item_bytes - 1) / item_bytes;
  std::vector<uint16_t> words(items * item_bytes / 2, 0);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    words[i / 2] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) << 8 |
                                         static_cast<uint8_t>(bytes[i + 1]));
  if (bytes.size() % 2) // a last odd byte is a word's high byte
    words[bytes.size() / 2] =
        static_cast<uint16_t>(static_cast<uint8_t>(bytes.back()) << 8);
  return words;
}

bool read_separate_layout(const std::string &bytes, level_layout &layout,
                          std::string &error) {
  if (bytes.size() < 2) {
    error = "the layout has no size header";
    return false;
  }
  // The header bytes hold one less than the size, so 0 means 1 and 255 means 256. The cast comes
  // first because a plain char may be signed, and 0x80 and up would turn negative.
  layout.width = static_cast<uint8_t>(bytes[0]) + 1;
  layout.height = static_cast<uint8_t>(bytes[1]) + 1;
  size_t cells = static_cast<size_t>(layout.width) * layout.height;
  layout.cells.assign(cells, 0);
  // Bytes past the last cell are ignored; cells the file does not reach keep the 0 that assign
  // gave them.
  size_t given = bytes.size() - 2 < cells ? bytes.size() - 2 : cells;
  std::memcpy(layout.cells.data(), bytes.data() + 2, given);
  return true;
}

bool read_combined_layout(const std::string &bytes, level_layout &foreground,
                          level_layout &background, std::string &error) {
  const size_t row = combined_width;
  const size_t whole = 2 * row * combined_height;
  if (bytes.size() > whole) {
    error = "the layout holds " + std::to_string(bytes.size()) +
            " bytes, more than 4,096";
    return false;
  }
  // Padding a copy to the full 4,096 bytes lets the row copies below read a fixed amount however
  // short the file is.
  std::string all = bytes;
  all.resize(whole, '\0');
  for (level_layout *l : {&foreground, &background}) {
    l->width = combined_width;
    l->height = combined_height;
    l->cells.assign(row * combined_height, 0);
  }
  // The rows of the two layers alternate in the file: row 3 of the foreground starts at byte 768,
  // and row 3 of the background at 896.
  for (size_t y = 0; y < combined_height; y++) {
    std::memcpy(&foreground.cells[y * row], all.data() + 2 * y * row, row);
    std::memcpy(&background.cells[y * row], all.data() + (2 * y + 1) * row,
                row);
  }
  return true;
}

// Must be run again when the art changes: draw_level_entries indexes tile_rows by tile and row
// whenever it is asked for `rows`.
void compile_level(level_data &level) {
  // Which indexes each row of each tile shows, for the rows' entries.
  level.tile_rows.resize(level.art.tiles * tile_side);
  const uint8_t *pixel = level.art.pixels.data();
  for (size_t r = 0; r < level.tile_rows.size(); r++, pixel += tile_side) {
    // One bit for each index present: a row of only indexes 0 and 5 gives 0x0021.
    unsigned seen = 0;
    for (int x = 0; x < tile_side; x++)
      seen |= 1u << (pixel[x] & 15);
    level.tile_rows[r] = static_cast<uint16_t>(seen);
  }
}

void level_size(const level_data &level, level_layer layer, int &width,
                int &height) {
  const level_layout &l = level.layout(layer);
  width = l.width * level.format.chunk_width;
  height = l.height * level.format.chunk_height;
}

// Each row is drawn in runs that stay inside one cell, so the chunk, block and tile are looked up
// once a run and not once a pixel.
void draw_level_entries(const level_data &level, level_layer layer,
                        int backdrop, int left, int top, int width, int height,
                        uint8_t *entries, uint64_t *rows) {
  if (width <= 0 || height <= 0)
    return;
  const level_format &f = level.format;
  const cell_finder cell_at(level, layer);
  int level_width, level_height;
  level_size(level, layer, level_width, level_height);
  const line_entries lines(backdrop);
  // The mask keeps the shift below 64, where it is defined.
  const uint64_t backdrop_bit = uint64_t{1} << (backdrop & 63);
  const uint8_t *art = level.art.pixels.data();
  for (int y = 0; y < height; y++) {
    uint8_t *out = entries + static_cast<size_t>(y) * width;
    const int ly = top + y;
    uint64_t seen = 0;
    if (ly < 0 || ly >= level_height) {
      std::memset(out, backdrop, static_cast<size_t>(width));
      if (rows)
        rows[y] = backdrop_bit;
      continue;
    }
    // ly is not negative here, so division and remainder split it cleanly. With 256-pixel chunks,
    // ly 300 is chunk 1, 44 pixels down: cell row 5, pixel row 4.
    const int chunk_y = ly / f.chunk_height;
    const int cy = ly % f.chunk_height / tile_side;
    const int row = ly % tile_side;
    int x = 0;
    // Left of the layer.
    while (x < width && left + x < 0) {
      out[x++] = static_cast<uint8_t>(backdrop);
      seen = backdrop_bit;
    }
    while (x < width && left + x < level_width) {
      const int lx = left + x;
      const int px = lx % tile_side;
      // A run ends at the tile's edge or the region's. Left 5 and width 20 give runs of 3, 8, 8
      // and 1. The layer's right edge needs no test, since its width is a whole number of tiles.
      const int n = tile_side - px < width - x ? tile_side - px : width - x;
      const uint32_t cell = cell_at(lx / f.chunk_width, chunk_y,
                                    lx % f.chunk_width / tile_side, cy);
      uint8_t *p = out + x;
      if (cell & past_tables) {
        // The marker is not a palette entry, so nothing is added to `seen` for it.
        std::memset(p, level_marker, static_cast<size_t>(n));
      } else {
        const size_t tile = cell & cell_tile;
        // Bits 13 and 14 are the palette line; bit 15 plays no part in the drawing.
        const int line = (cell >> 13) & 3;
        const int source_row = cell & cell_y_flip ? tile_side - 1 - row : row;
        const uint8_t *in = art + tile * tile_pixels + source_row * tile_side;
        const uint8_t *to = lines.of[line];
        // An x flip reads the row from its far end: column 2 on screen takes the tile's pixel 5.
        if (cell & cell_x_flip) {
          for (int k = 0; k < n; k++)
            p[k] = to[in[tile_side - 1 - (px + k)] & 15];
        } else {
          for (int k = 0; k < n; k++)
            p[k] = to[in[px + k] & 15];
        }
        // The ready mask serves for flipped rows as well, since flipping changes the order of the
        // indexes and not which ones occur.
        if (rows && n == tile_side) { // a whole row of the tile
          uint16_t shown = level.tile_rows[tile * tile_side + source_row];
          seen |= uint64_t{static_cast<uint16_t>(shown & ~1u)} << (line * 16);
          if (shown & 1)
            seen |= backdrop_bit;
        } else if (rows) {
          // A run cut by the region's edge counts just the pixels drawn, as the tile's mask could
          // name entries that lie outside.
          for (int k = 0; k < n; k++)
            seen |= uint64_t{1} << p[k];
        }
      }
      x += n;
    }
    if (x < width) { // right of the layer
      std::memset(out + x, backdrop, static_cast<size_t>(width - x));
      seen |= backdrop_bit;
    }
    if (rows)
      rows[y] = seen;
  }
}

int level_entry_at(const level_data &level, level_layer layer, int backdrop,
                   int x, int y) {
  int width, height;
  level_size(level, layer, width, height);
  // Tested before drawing, because the drawing fills the outside with the backdrop, which would
  // look like a transparent pixel.
  if (x < 0 || y < 0 || x >= width || y >= height)
    return -1;
  uint8_t e;
  // Without `rows` the drawing does not read tile_rows, so this works before compile_level too.
  draw_level_entries(level, layer, backdrop, x, y, 1, 1, &e);
  return e == level_marker ? -1 : e;
}

size_t level_cells_past_tables(const level_data &level, level_layer layer) {
  const level_layout &layout = level.layout(layer);
  const level_format &f = level.format;
  const size_t blocks = level.block_count(), chunks = level.chunk_count();
  const size_t words_a_chunk = f.chunk_bytes() / 2;
  // Each block's cells past the art; each chunk's cells past the tables.
  std::vector<uint8_t> block_past(blocks, 0);
  // Gives 0 to 4 for each block. Flips can be left out of it: they move the cells about but leave
  // their tile numbers alone.
  for (size_t b = 0; b < blocks; b++)
    for (size_t k = 0; k < 4; k++)
      block_past[b] = static_cast<uint8_t>(
          block_past[b] +
          ((level.blocks[4 * b + k] & cell_tile) >= level.art.tiles));
  // -1 marks a chunk not counted yet. Each is counted at its first use and the sum reused, however
  // often the layout repeats it.
  std::vector<long> past(size_t{f.chunk_mask} + 1, -1);
  size_t n = 0;
  for (uint8_t stored : layout.cells) {
    const size_t chunk = stored & f.chunk_mask;
    long &count = past[chunk];
    if (count < 0) {
      count = 0;
      for (size_t i = 0; i < words_a_chunk; i++) {
        // A missing chunk is treated as made of missing blocks, four cells each, so in Sonic 1 it
        // adds 256 * 4 = 1,024.
        size_t block =
            chunk < chunks
                ? level.chunks[chunk * words_a_chunk + i] & block_index
                : blocks;
        count += block < blocks ? block_past[block] : 4;
      }
    }
    n += static_cast<size_t>(count);
  }
  return n;
}

void entries_to_xrgb(const uint8_t *entries, int width, int count, int zoom,
                     const uint32_t colours[64], uint32_t marker,
                     uint32_t *out) {
  // Values from 64 up all show the marker's colour, level_marker among them, so no pixel needs a
  // test.
  uint32_t lut[256];
  for (int v = 0; v < 256; v++)
    lut[v] = v < 64 ? colours[v] : marker;
  const size_t wide = static_cast<size_t>(width) * zoom;
  for (int y = 0; y < count; y++) {
    const uint8_t *in = entries + static_cast<size_t>(y) * width;
    uint32_t *row = out;
    if (zoom == 1) {
      for (int x = 0; x < width; x++)
        row[x] = lut[in[x]];
    } else {
      for (int x = 0; x < width; x++)
        for (int k = 0; k < zoom; k++)
          *out++ = lut[in[x]];
      // The widening loop has moved `out` to the row's end; it goes back so that the step below is
      // the same for both cases.
      out = row;
    }
    out += wide;
    // The first row is already written, so zoom - 1 copies follow: at zoom 3, two.
    for (int k = 1; k < zoom; k++, out += wide)
      std::memcpy(out, row, wide * sizeof *out);
  }
}

void entries_to_rgb(const uint8_t *entries, int width, int count, int zoom,
                    const uint32_t colours[64], uint32_t marker, uint8_t *out) {
  // Four bytes a value, so that a pixel is one store, its fourth byte
  // written over by the next pixel's; the last pixel of a row three bytes.
  uint8_t lut[256][4];
  for (int v = 0; v < 256; v++) {
    uint32_t c = v < 64 ? colours[v] : marker;
    lut[v][0] = static_cast<uint8_t>(c >> 16);
    lut[v][1] = static_cast<uint8_t>(c >> 8);
    lut[v][2] = static_cast<uint8_t>(c);
    lut[v][3] = 0;
  }
  const size_t wide = static_cast<size_t>(width) * zoom * 3;
  for (int y = 0; y < count; y++) {
    const uint8_t *in = entries + static_cast<size_t>(y) * width;
    uint8_t *row = out;
    uint8_t *p = out;
    const size_t pixels = static_cast<size_t>(width) * zoom;
    // Counts the pixels of the widened row, so that the last one stores three bytes. A fourth
    // would land past the row, and past the buffer on the final row.
    size_t done = 0;
    for (int x = 0; x < width; x++)
      for (int k = 0; k < zoom; k++, p += 3)
        std::memcpy(p, lut[in[x]], ++done < pixels ? 4 : 3);
    out += wide;
    for (int k = 1; k < zoom; k++, out += wide)
      std::memcpy(out, row, wide);
  }
}
