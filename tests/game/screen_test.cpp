// The screen, rule by rule, on scenes small enough to work out by hand:
// each test names the rule it holds the renderer to. (The emulator test
// holds it to the video chip on larger scenes.)
#include "scene_fixture.h"

#include "game/screen_colours.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t plane_a = 0xC000, plane_b = 0xE000, window = 0xB000,
                 sprites = 0xD800, hscroll = 0xFC00;

// H40, display on, planes 64 by 32; tiles 1 to 15 each all of its own
// index; nothing in any table; the backdrop entry 0x05.
video_state blank_scene() {
  video_state v;
  uint8_t *r = v.registers;
  r[1] = 0x44;
  r[2] = plane_a >> 10;
  r[3] = window >> 10;
  r[4] = plane_b >> 13;
  r[5] = sprites >> 9;
  r[7] = 0x05;
  r[12] = 0x81;
  r[13] = hscroll >> 10;
  r[16] = 0x01;
  for (int t = 1; t < 16; t++)
    put_tile(v, t, [t](int, int) { return t; });
  return v;
}

// The entry and shade at (x, y).
struct seen {
  int entry;
  shade_mode shade;
  bool operator==(const seen &o) const {
    return entry == o.entry && shade == o.shade;
  }
};
std::ostream &operator<<(std::ostream &os, const seen &s) {
  return os << "entry " << s.entry << " shade " << s.shade;
}
seen at(const video_state &v, int x, int y) {
  screen_image s;
  draw_screen(v, s);
  uint8_t p = s.pixels[static_cast<size_t>(y) * s.width + x];
  return {screen_entry(p), screen_shade(p)};
}

uint16_t cell(int tile, int line, bool high = false) {
  return static_cast<uint16_t>((high ? 0x8000 : 0) | line << 13 | tile);
}

} // namespace

TEST(screen, its_size_follows_the_mode_registers) {
  video_state v = blank_scene();
  struct {
    uint8_t mode_2, mode_4;
    int width, height;
  } cases[] = {
      {0x44, 0x81, 320, 224}, {0x44, 0x00, 256, 224}, {0x4C, 0x81, 320, 240},
      {0x4C, 0x00, 256, 240}, {0x44, 0x87, 320, 448}, {0x4C, 0x87, 320, 480},
      {0x44, 0x06, 256, 448}, {0x44, 0x83, 320, 224}, {0x44, 0x85, 320, 224}};
  // (Interlace mode 2 weaves both fields: 448 or 480 lines; interlace
  // mode 1 shows the same lines in both, and the setting between them is
  // no interlace.)
  for (const auto &c : cases) {
    v.registers[1] = c.mode_2;
    v.registers[12] = c.mode_4;
    screen_image s;
    draw_screen(v, s);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.pixels.size(), static_cast<size_t>(c.width * c.height));
  }
}

TEST(screen, what_cannot_be_drawn_is_refused_and_a_blank_display_is_backdrop) {
  video_state v = blank_scene();
  EXPECT_EQ(screen_problem(v), "");
  for (uint8_t interlaced : {0x83, 0x87}) { // modes 1 and 2 are drawn
    v.registers[12] = interlaced;
    EXPECT_EQ(screen_problem(v), "");
  }
  v.registers[12] = 0x81;
  v.registers[1] = 0x40; // mode 4
  EXPECT_EQ(screen_problem(v), "the video chip is in its Master System mode");
  v.registers[1] = 0x04; // display off
  put_cell(v, plane_a, 64, 0, 0, cell(3, 1));
  EXPECT_EQ(at(v, 0, 0), (seen{5, shade_normal}));
}

TEST(screen, layers_go_by_priority_then_by_kind) {
  video_state v = blank_scene();
  EXPECT_EQ(at(v, 0, 0).entry, 5); // nothing: the backdrop
  put_cell(v, plane_b, 64, 0, 0, cell(1, 1));
  EXPECT_EQ(at(v, 0, 0).entry, 17); // B over the backdrop
  put_cell(v, plane_a, 64, 0, 0, cell(2, 2));
  EXPECT_EQ(at(v, 0, 0).entry, 34); // A over B
  put_cell(v, plane_b, 64, 0, 0, cell(1, 1, true));
  EXPECT_EQ(at(v, 0, 0).entry, 17); // high B over low A
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(3, 3));
  EXPECT_EQ(at(v, 0, 0).entry, 17); // high B over a low sprite
  put_cell(v, plane_b, 64, 0, 0, cell(1, 1));
  EXPECT_EQ(at(v, 0, 0).entry, 51); // a low sprite over low planes
  put_cell(v, plane_a, 64, 0, 0, cell(2, 2, true));
  EXPECT_EQ(at(v, 0, 0).entry, 34); // high A over a low sprite
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(3, 3, true));
  EXPECT_EQ(at(v, 0, 0).entry, 51); // a high sprite over all
  put_cell(v, plane_a, 64, 0, 0, cell(0, 2, true));
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(0, 3, true));
  EXPECT_EQ(at(v, 0, 0).entry, 17); // transparent pixels show what is below
}

TEST(screen, cells_flip_and_planes_scroll) {
  video_state v = blank_scene();
  put_tile(v, 20,
           [](int x, int y) { return y * 8 + x < 15 ? 1 + (y * 8 + x) : 0; });
  put_cell(v, plane_a, 64, 1, 1, cell(20, 0) | 0x0800); // flipped across
  EXPECT_EQ(at(v, 8 + 7, 8).entry, 1);
  EXPECT_EQ(at(v, 8 + 6, 8).entry, 2);
  put_cell(v, plane_a, 64, 1, 1, cell(20, 0) | 0x1000); // flipped up
  EXPECT_EQ(at(v, 8, 8 + 7).entry, 1);
  EXPECT_EQ(at(v, 8, 8 + 6).entry, 9);
  // Scrolled 8 right and 8 down, cell (1, 1)'s first pixel shows at
  // (16, 0); the plane wraps at 512 pixels.
  put_cell(v, plane_a, 64, 1, 1, cell(20, 0));
  put_vram_word(v, hscroll, 8);
  v.vsram[0] = 8;
  EXPECT_EQ(at(v, 16, 0).entry, 1);
  put_vram_word(v, hscroll, static_cast<uint16_t>(-8 & 0x3FF));
  EXPECT_EQ(at(v, 0, 0).entry, 1);
  // A line of its own: only line 3 scrolled.
  v.vsram[0] = 0;
  put_vram_word(v, hscroll, 0);
  v.registers[11] = 0x03;
  put_cell(v, plane_a, 64, 0, 0, cell(4, 0));
  put_vram_word(v, hscroll + 4 * 3, 8);
  EXPECT_EQ(at(v, 0, 2).entry, 4);
  EXPECT_EQ(at(v, 0, 3).entry, 5); // moved out: the backdrop
  EXPECT_EQ(at(v, 8, 3).entry, 4);
}

TEST(screen, the_window_replaces_plane_a_where_it_covers) {
  video_state v = blank_scene();
  for (int x = 0; x < 64; x++)
    for (int y = 0; y < 32; y++) {
      put_cell(v, plane_a, 64, x, y, cell(1, 0));
      put_cell(v, window, 64, x, y, cell(2, 1));
    }
  v.registers[17] = 0x02; // left of x 32
  EXPECT_EQ(at(v, 31, 100).entry, 18);
  EXPECT_EQ(at(v, 32, 100).entry, 1);
  v.registers[17] = 0x82; // from x 32 on
  EXPECT_EQ(at(v, 31, 100).entry, 1);
  EXPECT_EQ(at(v, 32, 100).entry, 18);
  v.registers[17] = 0;
  v.registers[18] = 0x83; // from line 24 down
  EXPECT_EQ(at(v, 0, 23).entry, 1);
  EXPECT_EQ(at(v, 0, 24).entry, 18);
  // Window on the left and plane A finely scrolled: the window goes on for
  // as many pixels as the fine scroll, shifted by it, as the chip does.
  v.registers[18] = 0;
  v.registers[17] = 0x02;
  put_cell(v, window, 64, 3, 0, cell(3, 1));
  put_vram_word(v, hscroll, 5);
  EXPECT_EQ(at(v, 32, 0).entry, 19); // the window's x 27
  EXPECT_EQ(at(v, 36, 0).entry, 19); // its x 31
  EXPECT_EQ(at(v, 37, 0).entry, 1);  // plane A again
}

TEST(screen, sprites_are_drawn_in_link_order_column_by_column) {
  video_state v = blank_scene();
  // A 2 by 2 sprite of tiles 1 to 4: columns first.
  put_sprite(v, sprites, 0, 10, 20, 2, 2, 1, cell(1, 0));
  EXPECT_EQ(at(v, 10, 20).entry, 1);
  EXPECT_EQ(at(v, 10, 28).entry, 2);
  EXPECT_EQ(at(v, 18, 20).entry, 3);
  EXPECT_EQ(at(v, 18, 28).entry, 4);
  put_sprite(v, sprites, 0, 10, 20, 2, 2, 1, cell(1, 0) | 0x1800);
  EXPECT_EQ(at(v, 10, 20).entry, 4); // flipped both ways, as a whole
  EXPECT_EQ(at(v, 18, 28).entry, 1);
  // Sprite 1 (linked after 0) is under it; sprite 2 (not linked) is not
  // drawn.
  put_sprite(v, sprites, 1, 10, 20, 4, 4, 0, cell(7, 1));
  put_sprite(v, sprites, 2, 100, 100, 1, 1, 0, cell(8, 1));
  EXPECT_EQ(at(v, 10, 20).entry, 4);
  EXPECT_EQ(at(v, 12, 44).entry, 26); // its tile 7 + 3
  EXPECT_EQ(at(v, 100, 100).entry, 5);
}

TEST(screen, a_line_holds_20_sprites_and_320_sprite_pixels) {
  video_state v = blank_scene();
  for (int i = 0; i < 22; i++) // 22 sprites of 8 pixels on line 50
    put_sprite(v, sprites, i, 10 * i, 50, 1, 1, i + 1 < 22 ? i + 1 : 0,
               cell(1 + i % 15, 0));
  EXPECT_EQ(at(v, 10 * 19, 50).entry, 1 + 19 % 15); // the 20th
  EXPECT_EQ(at(v, 10 * 20, 50).entry, 5);           // the 21st: not drawn
  // 39 cells of sprites, then one of 4 cells: only its first is drawn.
  v = blank_scene();
  for (int i = 0; i < 10; i++)
    put_sprite(v, sprites, i, i * 24, 50, i < 9 ? 4 : 3, 1, i + 1, cell(2, 0));
  put_sprite(v, sprites, 10, 260, 50, 4, 1, 0, cell(3, 0));
  EXPECT_EQ(at(v, 263, 50).entry, 3);
  EXPECT_EQ(at(v, 268, 50).entry, 5);
}

TEST(screen, a_sprite_at_x_0_masks_the_sprites_after_it) {
  video_state v = blank_scene();
  put_sprite(v, sprites, 0, 200, 40, 1, 1, 1, cell(1, 0));  // x not 0
  put_sprite(v, sprites, 1, -128, 40, 1, 1, 2, cell(2, 0)); // the mask
  put_sprite(v, sprites, 2, 50, 44, 1, 1, 0, cell(3, 0));
  EXPECT_EQ(at(v, 50, 44).entry, 5);  // masked on the mask's lines
  EXPECT_EQ(at(v, 50, 48).entry, 3);  // and drawn below them
  EXPECT_EQ(at(v, 200, 44).entry, 1); // before the mask: drawn
  // With no sprite before it on the line, x 0 masks nothing.
  put_sprite(v, sprites, 0, 200, 100, 1, 1, 1, cell(1, 0));
  EXPECT_EQ(at(v, 50, 44).entry, 3);
}

TEST(screen, shadow_and_highlight_follow_the_chips_rules) {
  video_state v = blank_scene();
  v.registers[12] = 0x89;
  EXPECT_EQ(at(v, 0, 0), (seen{5, shade_shadow}));  // low planes: shadow
  put_cell(v, plane_b, 64, 0, 0, cell(0, 0, true)); // transparent, high
  EXPECT_EQ(at(v, 0, 0), (seen{5, shade_normal}));
  put_cell(v, plane_b, 64, 0, 0, cell(1, 1));
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(2, 0)); // a low sprite
  EXPECT_EQ(at(v, 0, 0), (seen{2, shade_shadow}));
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(2, 0, true));
  EXPECT_EQ(at(v, 0, 0), (seen{2, shade_normal}));       // a high sprite
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(14, 1)); // colour 14
  EXPECT_EQ(at(v, 0, 0), (seen{30, shade_normal}));
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(14, 3)); // highlight op
  EXPECT_EQ(at(v, 0, 0), (seen{17, shade_normal}));      // of a shadow
  put_cell(v, plane_b, 64, 0, 0, cell(1, 1, true));
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(14, 3, true));
  EXPECT_EQ(at(v, 0, 0), (seen{17, shade_highlight}));         // of a normal
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(15, 3, true)); // shadow op
  EXPECT_EQ(at(v, 0, 0), (seen{17, shade_shadow}));
  put_sprite(v, sprites, 0, 0, 0, 1, 1, 0, cell(15, 3)); // low, under B
  EXPECT_EQ(at(v, 0, 0), (seen{17, shade_normal}));
}

TEST(screen, colours_come_from_the_palette_in_each_shade) {
  video_state v = blank_scene();
  put_cell(v, plane_a, 64, 0, 0, cell(2, 1));
  screen_image s;
  draw_screen(v, s);
  uint16_t words[64] = {};
  words[18] = 0x0E2A; // blue 14, green 2, red 10
  std::vector<uint8_t> rgb;
  screen_rgb(s, colours_of_words(words, linear_levels), 2, rgb);
  ASSERT_EQ(rgb.size(), static_cast<size_t>(640 * 448 * 3));
  const uint8_t *p = &rgb[3 * (1 * 640 + 1)]; // (0, 0) zoomed
  EXPECT_EQ(p[0], 180);
  EXPECT_EQ(p[1], 36);
  EXPECT_EQ(p[2], 252);
  screen_colours measured = colours_of_words(words, measured_levels);
  EXPECT_EQ(measured.rgb[shade_shadow][18][2], 130);
  EXPECT_EQ(measured.rgb[shade_highlight][18][1], 144);
}

namespace {

// The blank scene in interlace mode 2: cell n is tiles 2n and 2n+1 (8 by
// 16, 64 bytes); cell 0 transparent, cells 1 to 7 each all of one index,
// its top half n and its bottom half n + 8.
video_state double_res_scene() {
  video_state v = blank_scene();
  v.registers[12] = 0x87;
  put_tile(v, 1, [](int, int) { return 0; });
  for (int t = 2; t < 16; t++)
    put_tile(v, t, [t](int, int) { return t / 2 + (t % 2) * 8; });
  return v;
}

} // namespace

TEST(screen, interlace_mode_2_draws_cells_of_8_by_16) {
  video_state v = double_res_scene();
  put_cell(v, plane_a, 64, 1, 1, cell(3, 1));
  EXPECT_EQ(at(v, 8, 16).entry, 16 + 3);  // the cell's top tile
  EXPECT_EQ(at(v, 8, 31).entry, 16 + 11); // and its bottom one
  EXPECT_EQ(at(v, 8, 15).entry, 5);       // cell (1, 0): empty
  put_cell(v, plane_a, 64, 1, 1, cell(3, 1) | 0x1000);
  EXPECT_EQ(at(v, 8, 16).entry, 16 + 11); // flipped up: all 16 rows
  EXPECT_EQ(at(v, 8, 31).entry, 16 + 3);
  // Tile number bit 10 wraps past video memory: cell 0x403 is cell 3.
  put_cell(v, plane_a, 64, 1, 1, cell(0x403, 1));
  EXPECT_EQ(at(v, 8, 16).entry, 16 + 3);
  // Vertical scroll counts the woven lines; the plane (32 cells) wraps at
  // 512 of them. Horizontal scroll takes a field's line: lines 2k and
  // 2k + 1 share entry k.
  put_cell(v, plane_a, 64, 1, 1, cell(3, 1));
  v.vsram[0] = 1;
  EXPECT_EQ(at(v, 8, 15).entry, 16 + 3);
  v.vsram[0] = 512 + 16;
  EXPECT_EQ(at(v, 8, 0).entry, 16 + 3);
  v.vsram[0] = 0;
  v.registers[11] = 0x03;
  put_vram_word(v, hscroll + 4 * 9, 8);
  EXPECT_EQ(at(v, 16, 17).entry, 5);      // woven line 17: field line 8
  EXPECT_EQ(at(v, 16, 18).entry, 16 + 3); // 18 and 19: field line 9
  EXPECT_EQ(at(v, 16, 19).entry, 16 + 3);
}

TEST(screen, interlace_mode_2_doubles_sprites_and_the_windows_split) {
  video_state v = double_res_scene();
  // A sprite's y counts woven lines from 256; it is 16 lines a cell, and
  // its cells follow in pairs of tiles: a 2 by 2 sprite of cells 1 to 4.
  put_sprite(v, sprites, 0, 10, 0, 2, 2, 0, cell(1, 0));
  put_vram_word(v, sprites, 256 + 33);
  EXPECT_EQ(at(v, 10, 32).entry, 5);
  EXPECT_EQ(at(v, 10, 33).entry, 1);
  EXPECT_EQ(at(v, 10, 33 + 15).entry, 9);
  EXPECT_EQ(at(v, 10, 33 + 16).entry, 2);
  EXPECT_EQ(at(v, 18, 33).entry, 3);
  EXPECT_EQ(at(v, 18, 33 + 31).entry, 12);
  EXPECT_EQ(at(v, 18, 33 + 32).entry, 5);
  put_vram_word(v, sprites + 4, cell(1, 0) | 0x1000); // flipped up, whole
  EXPECT_EQ(at(v, 10, 33).entry, 10);
  EXPECT_EQ(at(v, 10, 33 + 31).entry, 1);
  // The window from a split of 2 cells down: 32 woven lines.
  for (int x = 0; x < 64; x++)
    for (int y = 0; y < 32; y++)
      put_cell(v, window, 64, x, y, cell(2, 1));
  v.registers[18] = 0x82;
  EXPECT_EQ(at(v, 100, 31).entry, 5);
  EXPECT_EQ(at(v, 100, 32).entry, 16 + 2);
  EXPECT_EQ(at(v, 100, 47).entry, 16 + 10);
}
