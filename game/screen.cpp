// The video chip's picture, a line at a time: each plane's pixel fetched
// from its name table through its scroll, the sprites of the line gathered
// in link order into one line buffer, then the layers chosen by priority
// and the shade found by the shadow/highlight rules.
#include "screen.h"

#include <cstring>

namespace {

// Register numbers.
enum {
  mode_1 = 0,
  mode_2 = 1,
  plane_a_table = 2,
  window_table = 3,
  plane_b_table = 4,
  sprite_table = 5,
  backdrop = 7,
  mode_3 = 11,
  mode_4 = 12,
  hscroll_table = 13,
  plane_size = 16,
  window_x = 17,
  window_y = 18,
};

// What one layer shows at a pixel, in a byte: its palette entry (bits 0
// to 5; 0 when transparent), its cell's priority (bit 6, transparent or
// not) and whether it shows at all (bit 7).
using layer_pixel = uint8_t;
constexpr uint8_t shows = 0x80, high = 0x40, entry_bits = 0x3F;

// A sprite as its table gives it.
struct sprite {
  int x, y;  // on the screen
  int raw_x; // as written: 0 masks the sprites after it
  int cells_wide, cells_high;
  uint16_t pattern; // priority, line, flips, first tile
};

uint16_t vram_word(const video_state &v, size_t address) {
  address &= 0xFFFE;
  return static_cast<uint16_t>(v.vram[address] << 8 | v.vram[address + 1]);
}

// A plane size register's cells: 32, 64 or 128 (the unused setting acts as
// 32).
int plane_cells(int code) {
  return code == 1 ? 64 : code == 3 ? 128 : 32;
}

// The layer pixel each colour index of a cell is, for each priority and
// line (the top three bits of its pattern word).
struct cell_value_table {
  uint8_t of[8][16];
  constexpr cell_value_table() : of() {
    for (int kind = 0; kind < 8; kind++)
      for (int index = 0; index < 16; index++) {
        uint8_t priority = kind & 4 ? high : 0;
        of[kind][index] = static_cast<uint8_t>(
            index ? shows | priority | ((kind & 3) * 16 + index) : priority);
      }
  }
};
constexpr cell_value_table cell_values;

// Puts `count` pixels of one row of a cell into a layer's line: the
// cell's pattern word, the row of its tile, and which of the cell's pixels
// comes first. A cell is `cell_lines` rows high: 8, or 16 in interlace mode
// 2, where a pattern's tile number counts tiles of 64 bytes (pairs of 8 by
// 8 tiles) and its vertical flip turns all 16 rows.
void put_cell_row(const video_state &v, int cell_lines, uint16_t pattern,
                  int row, int first_pixel, layer_pixel *out, int count) {
  if (pattern & 0x1000)
    row = cell_lines - 1 - row;
  size_t address = (static_cast<size_t>(pattern & 0x07FF) * 4 * cell_lines +
                    static_cast<size_t>(row) * 4) &
                   0xFFFC;
  uint32_t bits = static_cast<uint32_t>(v.vram[address]) << 24 |
                  static_cast<uint32_t>(v.vram[address + 1]) << 16 |
                  static_cast<uint32_t>(v.vram[address + 2]) << 8 |
                  v.vram[address + 3];
  if (pattern & 0x0800) { // flipped across: the row's nibbles reversed
    bits = (bits & 0x0F0F0F0F) << 4 | (bits & 0xF0F0F0F0) >> 4;
    bits = (bits & 0x00FF00FF) << 8 | (bits & 0xFF00FF00) >> 8;
    bits = bits << 16 | bits >> 16;
  }
  // What each of the 16 indexes shows in this cell's line and priority.
  const uint8_t *shown = cell_values.of[pattern >> 13];
  if (count == 8) { // a whole cell, as nearly all are
    for (int k = 0; k < 8; k++)
      out[k] = shown[bits >> (28 - 4 * k) & 0xF];
    return;
  }
  bits <<= 4 * first_pixel;
  for (int k = 0; k < count; k++, bits <<= 4)
    out[k] = shown[bits >> 28];
}

// Everything about the mode and the tables that stays the same for a
// frame. In interlace mode 2 (double resolution) the frame's lines are
// both fields' woven, twice as many: cells, sprites, vertical scroll and
// the window's split count them.
struct frame_setup {
  bool h40, shadow_highlight, display_on, blank_left;
  bool double_res;
  int cell_lines; // a cell's rows: 8, or 16 in double resolution
  int width, height;
  int plane_w, plane_h; // in cells
  size_t a_table, b_table, window_table, sprite_table, hscroll_table;
  int hscroll_mode;
  bool column_vscroll;
  int window_cells_wide;
  int window_split_x, window_split_y; // in pixels
  bool window_right, window_down;
  int max_sprites, max_line_sprites, max_line_pixels;
  uint8_t backdrop;
};

frame_setup setup_of(const video_state &v) {
  const uint8_t *r = v.registers;
  frame_setup f;
  f.h40 = r[mode_4] & 0x01;
  f.shadow_highlight = r[mode_4] & 0x08;
  f.display_on = r[mode_2] & 0x40;
  f.blank_left = r[mode_1] & 0x20;
  f.double_res = (r[mode_4] & 0x06) == 0x06;
  f.cell_lines = f.double_res ? 16 : 8;
  f.width = f.h40 ? 320 : 256;
  f.height = (r[mode_2] & 0x08 ? 240 : 224) * (f.double_res ? 2 : 1);
  f.plane_w = plane_cells(r[plane_size] & 3);
  f.plane_h = plane_cells((r[plane_size] >> 4) & 3);
  f.a_table = static_cast<size_t>(r[plane_a_table] & 0x38) << 10;
  f.b_table = static_cast<size_t>(r[plane_b_table] & 0x07) << 13;
  f.window_table = static_cast<size_t>(r[window_table] & (f.h40 ? 0x3C : 0x3E))
                   << 10;
  f.sprite_table = static_cast<size_t>(r[sprite_table] & (f.h40 ? 0x7E : 0x7F))
                   << 9;
  f.hscroll_table = static_cast<size_t>(r[hscroll_table] & 0x3F) << 10;
  f.hscroll_mode = r[mode_3] & 3;
  f.column_vscroll = r[mode_3] & 4;
  f.window_cells_wide = f.h40 ? 64 : 32;
  f.window_split_x = (r[window_x] & 0x1F) * 16;
  f.window_right = r[window_x] & 0x80;
  f.window_split_y = (r[window_y] & 0x1F) * f.cell_lines;
  f.window_down = r[window_y] & 0x80;
  f.max_sprites = f.h40 ? 80 : 64;
  f.max_line_sprites = f.h40 ? 20 : 16;
  f.max_line_pixels = f.h40 ? 320 : 256;
  f.backdrop = r[backdrop] & 0x3F;
  return f;
}

// The sprites of the table in link order: from sprite 0, to a link of 0
// or the frame's most sprites.
std::vector<sprite> sprites_of(const video_state &v, const frame_setup &f) {
  std::vector<sprite> list;
  int index = 0;
  for (int n = 0; n < f.max_sprites; n++) {
    size_t at = f.sprite_table + static_cast<size_t>(index) * 8;
    uint16_t y = vram_word(v, at), size_link = vram_word(v, at + 2);
    uint16_t pattern = vram_word(v, at + 4), x = vram_word(v, at + 6);
    sprite s;
    // In double resolution a sprite's y counts the woven lines, from 256.
    s.y = f.double_res ? (y & 0x3FF) - 256 : (y & 0x1FF) - 128;
    s.raw_x = x & 0x1FF;
    s.x = s.raw_x - 128;
    s.cells_wide = ((size_link >> 10) & 3) + 1;
    s.cells_high = ((size_link >> 8) & 3) + 1;
    s.pattern = pattern;
    list.push_back(s);
    index = size_link & 0x7F;
    if (index == 0 || index >= f.max_sprites)
      break;
  }
  return list;
}

// The sprite layer of one line: the first opaque pixel of the sprites on
// it, in link order, within the chip's limits of sprites and pixels a line
// and with a sprite at x 0 masking those after it. `overflowed` says
// whether the line before ran out of sprite pixels, and is set for this
// one.
void sprite_line(const video_state &v, const frame_setup &f,
                 const std::vector<sprite> &sprites, int y,
                 std::vector<layer_pixel> &line, bool &overflowed) {
  std::fill(line.begin(), line.end(), layer_pixel{0});
  bool masking_armed = overflowed, some_not_at_zero = false;
  overflowed = false;
  int on_line = 0, pixels = 0;
  for (const sprite &s : sprites) {
    int row = y - s.y;
    if (row < 0 || row >= s.cells_high * f.cell_lines)
      continue;
    if (++on_line > f.max_line_sprites)
      break;
    if (s.raw_x == 0 && (some_not_at_zero || masking_armed))
      break; // masks every sprite after it on this line
    if (s.raw_x != 0)
      some_not_at_zero = true;
    int cell_y = row / f.cell_lines, in_cell = row % f.cell_lines;
    if (s.pattern & 0x1000) { // vertical flip: the whole sprite
      cell_y = s.cells_high - 1 - cell_y;
    }
    for (int cx = 0; cx < s.cells_wide; cx++) {
      if (pixels >= f.max_line_pixels) {
        overflowed = true;
        return;
      }
      pixels += 8;
      int cell_x = s.pattern & 0x0800 ? s.cells_wide - 1 - cx : cx;
      uint16_t pattern = static_cast<uint16_t>(
          (s.pattern & 0xF800) |
          ((s.pattern + cell_x * s.cells_high + cell_y) & 0x07FF));
      int left = s.x + cx * 8;
      if (left <= -8 || left >= f.width)
        continue;
      layer_pixel row[8];
      put_cell_row(v, f.cell_lines, pattern, in_cell, 0, row, 8);
      for (int px = 0; px < 8; px++) {
        int sx = left + px;
        if (sx >= 0 && sx < f.width && (row[px] & shows) &&
            !(line[static_cast<size_t>(sx)] & shows))
          line[static_cast<size_t>(sx)] = row[px];
      }
    }
  }
}

// The horizontal scroll of planes A and B on a line of a field, in
// pixels.
void hscroll_of(const video_state &v, const frame_setup &f, int y, int &a,
                int &b) {
  int row = f.hscroll_mode == 0   ? 0
            : f.hscroll_mode == 1 ? y & 7
            : f.hscroll_mode == 2 ? y & ~7
                                  : y;
  size_t at = f.hscroll_table + static_cast<size_t>(row) * 4;
  a = vram_word(v, at) & 0x3FF;
  b = vram_word(v, at + 2) & 0x3FF;
}

// One line of a plane, its scroll applied, into a layer's line: cell by
// cell, a cell's tile row read once.
void plane_line(const video_state &v, const frame_setup &f, size_t table,
                int plane, int y, int hscroll, layer_pixel *out) {
  const int width_px = f.plane_w * 8, height_px = f.plane_h * f.cell_lines;
  const int full_vscroll = v.vsram[plane] & 0x7FF, fine = hscroll & 15;
  for (int x = 0; x < f.width;) {
    int px = (x - hscroll) & (width_px - 1);
    int n = 8 - px % 8; // to the end of the cell
    int vscroll = full_vscroll;
    if (f.column_vscroll) {
      // A 16-pixel column of the screen, as the chip fetches its cells:
      // the partial column that fine scrolling brings in at the left
      // takes the first column's scroll.
      int column = (x - fine + 16) / 16 - 1;
      column = column < 0 ? 0 : column > 19 ? 19 : column;
      vscroll = v.vsram[2 * column + plane] & 0x7FF;
      int column_end = fine + 16 * (column + 1);
      if (column < 19 && x + n > column_end)
        n = column_end - x;
    }
    if (x + n > f.width)
      n = f.width - x;
    int py = (y + vscroll) & (height_px - 1);
    uint16_t pattern = vram_word(
        v, table + 2 * (static_cast<size_t>(py / f.cell_lines) * f.plane_w +
                        static_cast<size_t>(px / 8)));
    put_cell_row(v, f.cell_lines, pattern, py % f.cell_lines, px % 8, out + x,
                 n);
    x += n;
  }
}

// Pixels `from` to `to` - 1 of a line of the window (it does not scroll),
// taken from the window's x `from - shift` on.
void window_line(const video_state &v, const frame_setup &f, int y, int from,
                 int to, int shift, layer_pixel *out) {
  for (int x = from; x < to;) {
    int wx = x - shift;
    int n = 8 - wx % 8;
    if (x + n > to)
      n = to - x;
    uint16_t pattern = vram_word(
        v, f.window_table + 2 * (static_cast<size_t>(y / f.cell_lines) *
                                     static_cast<size_t>(f.window_cells_wide) +
                                 static_cast<size_t>(wx / 8)));
    put_cell_row(v, f.cell_lines, pattern, y % f.cell_lines, wx % 8, out + x,
                 n);
    x += n;
  }
}

uint8_t pixel_of(int entry, shade_mode shade) {
  return static_cast<uint8_t>((entry & entry_bits) | shade << 6);
}

// One line's entries, from its three layers, without shadow and
// highlight: from the lowest layer up, each that shows takes the pixel
// (low B, low A, low sprite, high B, high A, high sprite). Plain selects,
// which the compiler can do many pixels at a time.
void composite_line(const frame_setup &f, const layer_pixel *__restrict b,
                    const layer_pixel *__restrict a,
                    const layer_pixel *__restrict s, uint8_t *__restrict out) {
  const uint8_t top_bits = shows | high;
  for (int x = 0; x < f.width; x++) {
    uint8_t p = f.backdrop;
    p = b[x] & shows ? b[x] : p;
    p = a[x] & shows ? a[x] : p;
    p = s[x] & shows ? s[x] : p;
    p = (b[x] & top_bits) == top_bits ? b[x] : p;
    p = (a[x] & top_bits) == top_bits ? a[x] : p;
    p = (s[x] & top_bits) == top_bits ? s[x] : p;
    out[x] = p & entry_bits;
  }
}

// One line's entries and shades, from its three layers, in shadow and
// highlight mode: a pixel is shadowed unless a plane has priority there
// (seen or not); a sprite's operator entries (line 3, entries 14 and 15)
// highlight or shadow the layer below them instead of showing; a high
// sprite, and a sprite's entry 14 of lines 0 to 2, show at normal
// brightness. Plain selects again.
void shaded_line(const frame_setup &f, const layer_pixel *__restrict b,
                 const layer_pixel *__restrict a,
                 const layer_pixel *__restrict s, uint8_t *__restrict out) {
  const uint8_t top_bits = shows | high;
  const uint8_t normal = shade_normal << 6, shadow = shade_shadow << 6,
                highlight = shade_highlight << 6;
  for (int x = 0; x < f.width; x++) {
    // The top of the planes and the backdrop, then of all three layers.
    uint8_t below = f.backdrop;
    below = b[x] & shows ? b[x] : below;
    below = a[x] & shows ? a[x] : below;
    below = (b[x] & top_bits) == top_bits ? b[x] : below;
    below = (a[x] & top_bits) == top_bits ? a[x] : below;
    // (Bitwise on the truth values: no branch, so many pixels at a time.)
    bool planes_high = (a[x] | b[x]) & high;
    bool below_on_top = (below & top_bits) == top_bits;
    bool sprite_on_top = ((s[x] & top_bits) == top_bits) |
                         (((s[x] & shows) != 0) & !below_on_top);
    uint8_t base = planes_high ? normal : shadow;
    uint8_t entry = s[x] & entry_bits;
    bool highlight_operator = entry == 0x3E, shadow_operator = entry == 0x3F;
    bool bright_sprite =
        ((s[x] & high) != 0) | ((entry % 16 == 14) & (entry < 0x30));
    uint8_t sprite_shade = bright_sprite ? normal : base;
    uint8_t operated = shadow_operator ? shadow
                       : planes_high   ? highlight
                                       : normal;
    uint8_t shown = static_cast<uint8_t>((below & entry_bits) | base);
    uint8_t sprite_shown = static_cast<uint8_t>(entry | sprite_shade);
    uint8_t operator_shown =
        static_cast<uint8_t>((below & entry_bits) | operated);
    uint8_t on_top =
        highlight_operator | shadow_operator ? operator_shown : sprite_shown;
    out[x] = sprite_on_top ? on_top : shown;
  }
}

} // namespace

std::string screen_problem(const video_state &video) {
  if (!(video.registers[mode_2] & 0x04))
    return "the video chip is in its Master System mode";
  return "";
}

void draw_screen(const video_state &v, screen_image &screen) {
  frame_setup f = setup_of(v);
  screen.width = f.width;
  screen.height = f.height;
  screen.pixels.assign(static_cast<size_t>(f.width) * f.height, 0);
  uint8_t *out = screen.pixels.data();
  if (!f.display_on) {
    std::memset(out, pixel_of(f.backdrop, shade_normal), screen.pixels.size());
    return;
  }
  std::vector<sprite> sprites = sprites_of(v, f);
  const size_t width = static_cast<size_t>(f.width);
  std::vector<layer_pixel> s_line(width), a_line(width), b_line(width);
  // Whether the line before, in its own field, ran out of sprite pixels.
  bool overflowed[2] = {false, false};
  for (int y = 0; y < f.height; y++) {
    // The line of its field that the chip scans (each field holds every
    // other line of a frame in double resolution).
    const int field = f.double_res ? y & 1 : 0;
    const int line = f.double_res ? y >> 1 : y;
    sprite_line(v, f, sprites, y, s_line, overflowed[field]);
    int a_scroll, b_scroll;
    hscroll_of(v, f, line, a_scroll, b_scroll);
    plane_line(v, f, f.b_table, 1, y, b_scroll, b_line.data());
    plane_line(v, f, f.a_table, 0, y, a_scroll, a_line.data());
    // The window over plane A: whole lines, or the columns left or right
    // of its split. Where it ends on the left, the chip goes on showing it
    // for as many pixels as plane A's fine scroll, shifted by it.
    bool rows = f.window_down ? y >= f.window_split_y : y < f.window_split_y;
    int split = f.window_split_x < f.width ? f.window_split_x : f.width;
    if (rows) {
      window_line(v, f, y, 0, f.width, 0, a_line.data());
    } else if (f.window_right) {
      window_line(v, f, y, split, f.width, 0, a_line.data());
    } else if (split > 0) {
      window_line(v, f, y, 0, split, 0, a_line.data());
      int spill = a_scroll & 15;
      int end = split + spill < f.width ? split + spill : f.width;
      window_line(v, f, y, split, end, spill, a_line.data());
    }
    if (f.shadow_highlight)
      shaded_line(f, b_line.data(), a_line.data(), s_line.data(), out);
    else
      composite_line(f, b_line.data(), a_line.data(), s_line.data(), out);
    if (f.blank_left) // the chip shows the backdrop in the first column
      std::memset(out, pixel_of(f.backdrop, shade_normal), 8);
    out += width;
  }
}
