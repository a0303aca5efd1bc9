// Scenes for the video chip, written by the tests: tiles, planes, window
// and sprites put into a video state, and the GST save state that holds
// one (for the emulator to show, or the editor to open).
#ifndef TESTS_GAME_SCENE_FIXTURE_H
#define TESTS_GAME_SCENE_FIXTURE_H

#include "game/save_state.h"
#include "game/screen.h"

#include <cstdint>
#include <string>

// A scene: the video chip's state and its colour memory.
struct scene {
  video_state video;
  uint16_t cram[64] = {};
};

inline void put_vram_word(video_state &v, size_t at, uint16_t w) {
  v.vram[at & 0xFFFF] = static_cast<uint8_t>(w >> 8);
  v.vram[(at + 1) & 0xFFFF] = static_cast<uint8_t>(w & 0xFF);
}

// Tile t's pixel (x, y) is index(x, y): its 32 bytes.
template <typename F> void put_tile(video_state &v, int t, F index) {
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 8; x += 2)
      v.vram[(static_cast<size_t>(t) * 32 + y * 4 + x / 2) & 0xFFFF] =
          static_cast<uint8_t>(index(x, y) << 4 | index(x + 1, y));
}

// One cell of a name table `cells_wide` cells wide.
inline void put_cell(video_state &v, size_t table, int cells_wide, int x, int y,
                     uint16_t word) {
  put_vram_word(v, table + 2 * (static_cast<size_t>(y) * cells_wide + x), word);
}

// Sprite i of the table at `table`: on screen at (x, y) (the table holds
// them plus 128), w by h cells, its link and pattern word.
inline void put_sprite(video_state &v, size_t table, int i, int x, int y, int w,
                       int h, int link, uint16_t pattern) {
  size_t at = table + static_cast<size_t>(i) * 8;
  put_vram_word(v, at, static_cast<uint16_t>((y + 128) & 0x3FF));
  put_vram_word(v, at + 2,
                static_cast<uint16_t>((w - 1) << 10 | (h - 1) << 8 | link));
  put_vram_word(v, at + 4, pattern);
  put_vram_word(v, at + 6, static_cast<uint16_t>((x + 128) & 0x1FF));
}

// The GST save state of a scene, its 68000 stopped at `pc` (a loop of a
// test ROM: an emulator refuses a state whose program counter is 0).
inline std::string scene_state(const scene &s, uint32_t pc) {
  std::string st(state_min_bytes, '\0');
  st.replace(0, 5, "GST\x40\xE0", 5);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; k++)
      st[at + k] = static_cast<char>(v >> (8 * k) & 0xFF);
  };
  put32(0xC8, pc);       // the program counter
  put32(0xD0, 0x2700);   // the status register: interrupts masked
  put32(0xBC, 0xFFFE00); // the stack pointer
  put32(0xD6, 0xFFFE00); // and the supervisor's
  for (size_t i = 0; i < 24; i++)
    st[state_registers_at + i] = static_cast<char>(s.video.registers[i]);
  for (size_t e = 0; e < 64; e++) {
    st[state_colours_at + 2 * e] = static_cast<char>(s.cram[e] & 0xFF);
    st[state_colours_at + 2 * e + 1] = static_cast<char>(s.cram[e] >> 8);
  }
  for (size_t i = 0; i < 40; i++) {
    st[state_vsram_at + 2 * i] = static_cast<char>(s.video.vsram[i] & 0xFF);
    st[state_vsram_at + 2 * i + 1] = static_cast<char>(s.video.vsram[i] >> 8);
  }
  for (size_t i = 0; i < s.video.vram.size(); i++)
    st[state_video_at + i] = static_cast<char>(s.video.vram[i]);
  return st;
}

#endif
