// The scenes that test the screen against the video chip (through the
// emulator) and that the editor's tests open: each a feature of the chip
// at work, filled with seeded patterns.
#ifndef TESTS_GAME_SCENES_H
#define TESTS_GAME_SCENES_H

#include "scene_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scenes {

// Where the tables are in every scene.
constexpr size_t plane_a = 0xC000, plane_b = 0xE000, window = 0xB000,
                 sprites = 0xD800, hscroll = 0xFC00;

// Seeded numbers, the same on every run.
struct seeded {
  uint32_t state;
  explicit seeded(uint32_t seed) : state(seed) {}
  int next(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
  }
};

// Display on, the Mega Drive's own mode, the tables above, planes 64 by
// 32 cells, H40 unless told; 64 colours that differ.
inline scene base(bool h40 = true) {
  scene s;
  uint8_t *r = s.video.registers;
  r[0] = 0x04;
  r[1] = 0x44;
  r[2] = plane_a >> 10;
  r[3] = window >> 10;
  r[4] = plane_b >> 13;
  r[5] = sprites >> 9;
  r[7] = 0x21; // the backdrop: line 2, entry 1
  r[12] = h40 ? 0x81 : 0x00;
  r[13] = hscroll >> 10;
  r[15] = 2;
  r[16] = 0x01;
  for (int e = 0; e < 64; e++) {
    int red = e % 8, green = e / 8, blue = (e * 3 + 5) % 8;
    s.cram[e] =
        static_cast<uint16_t>((2 * blue) << 8 | (2 * green) << 4 | 2 * red);
  }
  // Tiles 1 to 47: seeded patterns with transparent pixels among them.
  seeded n(7);
  for (int t = 1; t < 48; t++)
    put_tile(s.video, t,
             [&](int, int) { return n.next(5) == 0 ? 0 : 1 + n.next(15); });
  return s;
}

// A cell word: tile, line, flips and priority from seeded numbers.
inline uint16_t seeded_cell(seeded &n, int empty_in) {
  if (n.next(empty_in) == 0)
    return 0; // tile 0, all transparent
  return static_cast<uint16_t>((n.next(4) == 0 ? 0x8000 : 0) | n.next(4) << 13 |
                               (n.next(2) ? 0x1000 : 0) |
                               (n.next(2) ? 0x0800 : 0) | (1 + n.next(47)));
}

inline void fill_plane(scene &s, size_t table, uint32_t seed, int empty_in) {
  seeded n(seed);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 64; x++)
      put_cell(s.video, table, 64, x, y, seeded_cell(n, empty_in));
}

// Planes A and B with every kind of cell, scrolled as a whole.
inline scene planes() {
  scene s = base();
  fill_plane(s, plane_a, 11, 4);
  fill_plane(s, plane_b, 12, 8);
  put_vram_word(s.video, hscroll, 13);
  put_vram_word(s.video, hscroll + 2, static_cast<uint16_t>(-37 & 0x3FF));
  s.video.vsram[0] = 5;
  s.video.vsram[1] = 200;
  return s;
}

// A scroll of its own for every line.
inline scene line_scroll() {
  scene s = planes();
  s.video.registers[11] = 0x03;
  seeded n(21);
  for (int y = 0; y < 240; y++) {
    put_vram_word(s.video, hscroll + 4 * y,
                  static_cast<uint16_t>(n.next(1024)));
    put_vram_word(s.video, hscroll + 4 * y + 2,
                  static_cast<uint16_t>(n.next(1024)));
  }
  return s;
}

// A horizontal scroll for every row of cells, in whole columns, and a
// vertical scroll for every 2-cell column.
inline scene cell_scroll() {
  scene s = planes();
  s.video.registers[11] = 0x06;
  seeded n(22);
  for (int y = 0; y < 240; y += 8) {
    put_vram_word(s.video, hscroll + 4 * y,
                  static_cast<uint16_t>(16 * n.next(64)));
    put_vram_word(s.video, hscroll + 4 * y + 2,
                  static_cast<uint16_t>(16 * n.next(64)));
  }
  for (int i = 0; i < 40; i++)
    s.video.vsram[i] = static_cast<uint16_t>(n.next(1024));
  return s;
}

// The window over plane A: on the left and at the bottom in H40; on the
// right and at the top in H32.
inline scene window_plane(bool h40) {
  scene s = planes();
  s.video.registers[12] = h40 ? 0x81 : 0x00;
  s.video.registers[17] = h40 ? 0x05 : 0x88;
  s.video.registers[18] = h40 ? 0x94 : 0x03;
  seeded n(31);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < (h40 ? 64 : 32); x++)
      put_cell(s.video, window, h40 ? 64 : 32, x, y, seeded_cell(n, 3));
  return s;
}

// Sprites of every size, flip, priority and line, in a link order of their
// own, over the planes; a line with more sprites than the chip draws, one
// with more sprite pixels, and a sprite at x 0 that masks those after it.
inline scene sprite_layer(bool h40) {
  scene s = planes();
  s.video.registers[12] = h40 ? 0x81 : 0x00;
  const int count = h40 ? 80 : 64, width = h40 ? 320 : 256;
  seeded n(41);
  // The order of the list: a shuffle of 1 to count - 1 after sprite 0.
  std::vector<int> order;
  for (int i = 1; i < count; i++)
    order.push_back(i);
  for (size_t i = order.size() - 1; i > 0; i--)
    std::swap(order[i],
              order[static_cast<size_t>(n.next(static_cast<int>(i + 1)))]);
  order.insert(order.begin(), 0);
  for (size_t k = 0; k < order.size(); k++) {
    int i = order[k];
    int link = k + 1 < order.size() ? order[k + 1] : 0;
    int w = 1 + n.next(4), h = 1 + n.next(4), x, y;
    if (k < 24) { // a crowd on lines 100 to 107
      w = 1;
      h = 1;
      x = static_cast<int>(k) * 12;
      y = 100;
    } else if (k < 36) { // wide sprites on lines 150 to 157
      w = 4;
      h = 1;
      x = static_cast<int>(k - 24) * 28 - 8;
      y = 150;
    } else if (k == 40) { // at x 0 of the table: it masks
      x = -128;
      y = 60;
    } else {
      x = n.next(width + 32) - 32;
      y = n.next(260) - 32;
    }
    uint16_t pattern = static_cast<uint16_t>(
        (n.next(3) == 0 ? 0x8000 : 0) | n.next(4) << 13 |
        (n.next(2) ? 0x1000 : 0) | (n.next(2) ? 0x0800 : 0) | (1 + n.next(30)));
    put_sprite(s.video, sprites, i, x, y, w, h, link, pattern);
  }
  return s;
}

// Shadow and highlight: planes of both priorities, sprites of both, the
// operator entries (line 3, 14 and 15) and colour 14 of the other lines.
inline scene shadow_highlight() {
  scene s = sprite_layer(true);
  s.video.registers[12] = 0x89;
  seeded n(51);
  // Tiles 64 to 79 all the highlight operator, 80 to 95 the shadow
  // operator, 96 to 111 colour 14 and another: whole sprites of each.
  for (int t = 64; t < 112; t++)
    put_tile(s.video, t, [t](int x, int y) {
      return t < 80 ? 14 : t < 96 ? 15 : (x + y) % 2 ? 14 : 3;
    });
  for (int i = 40; i < 80; i++) {
    size_t at = sprites + static_cast<size_t>(i) * 8 + 4;
    int kind = n.next(4);
    uint16_t pattern = static_cast<uint16_t>(
        (n.next(2) ? 0x8000 : 0) | (kind == 0   ? 3 << 13 | 64
                                    : kind == 1 ? 3 << 13 | 80
                                                : n.next(4) << 13 | 96));
    put_vram_word(s.video, at, pattern);
  }
  return s;
}

// Interlace mode 1: the planes scene, the same picture in both fields.
inline scene interlace_1() {
  scene s = planes();
  s.video.registers[12] = 0x83;
  return s;
}

// Interlace mode 2 (double resolution, cells of 8 by 16 of tiles in
// pairs): the planes, each cell's tiles 2n and 2n + 1 seeded too; a scroll
// for every row of cells of each field, a vertical scroll of the woven
// lines for every 2-cell column; the window at the top and on the left.
inline scene interlace_2() {
  scene s = cell_scroll();
  s.video.registers[12] = 0x87;
  seeded n(61);
  for (int t = 48; t < 96; t++)
    put_tile(s.video, t,
             [&](int, int) { return n.next(5) == 0 ? 0 : 1 + n.next(15); });
  s.video.registers[17] = 0x03;
  s.video.registers[18] = 0x05;
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 64; x++)
      put_cell(s.video, window, 64, x, y, seeded_cell(n, 3));
  return s;
}

// The sprites scene in double resolution: each sprite's line doubled
// (woven lines count from 256), half of them a line further down, so that
// the crowded lines and the wide ones fall in both fields.
inline scene interlace_2_sprites() {
  scene s = sprite_layer(true);
  s.video.registers[12] = 0x87;
  seeded n(62);
  for (int t = 32; t < 96; t++)
    put_tile(s.video, t,
             [&](int, int) { return n.next(5) == 0 ? 0 : 1 + n.next(15); });
  for (int i = 0; i < 80; i++) {
    size_t at = sprites + static_cast<size_t>(i) * 8;
    int y = (s.video.vram[at] << 8 | s.video.vram[at + 1]) - 128;
    put_vram_word(s.video, at,
                  static_cast<uint16_t>((2 * y + 256 + i % 2) & 0x3FF));
  }
  return s;
}

// Every scene, by name.
inline bool scene_named(const std::string &name, scene &s) {
  if (name == "planes")
    s = planes();
  else if (name == "line_scroll")
    s = line_scroll();
  else if (name == "cell_scroll")
    s = cell_scroll();
  else if (name == "window")
    s = window_plane(true);
  else if (name == "window_h32")
    s = window_plane(false);
  else if (name == "sprites")
    s = sprite_layer(true);
  else if (name == "sprites_h32")
    s = sprite_layer(false);
  else if (name == "shadow_highlight")
    s = shadow_highlight();
  else if (name == "interlace_1")
    s = interlace_1();
  else if (name == "interlace_2")
    s = interlace_2();
  else if (name == "interlace_2_sprites")
    s = interlace_2_sprites();
  else
    return false;
  return true;
}

} // namespace scenes

#endif
