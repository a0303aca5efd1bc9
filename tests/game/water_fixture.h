// Save states of Sonic 1 and Sonic 2 with the game's palettes in their
// RAM, where the disassemblies put them: the dry and water palettes, the
// line interrupt's line, the water flags.
#ifndef TESTS_GAME_WATER_FIXTURE_H
#define TESTS_GAME_WATER_FIXTURE_H

#include "game/save_state.h"
#include "game/sonic_ram.h"

#include <cstdint>
#include <string>

struct game_ram_palettes {
  uint16_t dry[64] = {}, water[64] = {};
  int line = 223;
  bool water_on = true; // Labyrinth in Sonic 1, the water flag in Sonic 2
  bool all_water = false;
};

// Puts a big-endian word into a state's RAM at $FF0000 + at.
inline void put_ram_word(std::string &state, uint32_t at, uint16_t word) {
  state[state_ram_at + at] = static_cast<char>(word >> 8);
  state[state_ram_at + at + 1] = static_cast<char>(word & 0xFF);
}

inline void put_ram_byte(std::string &state, uint32_t at, uint8_t byte) {
  state[state_ram_at + at] = static_cast<char>(byte);
}

// The palettes written into a state's RAM as the game keeps them.
inline void put_game_palettes(std::string &state, sonic_game game,
                              const game_ram_palettes &p) {
  bool s1 = game == sonic_game::sonic_1;
  for (uint32_t e = 0; e < 64; e++) {
    put_ram_word(state, 0xFB00 + 2 * e, p.dry[e]);
    put_ram_word(state, (s1 ? 0xFA80 : 0xF080) + 2 * e, p.water[e]);
  }
  put_ram_word(state, 0xF624, static_cast<uint16_t>(0x8A00 | p.line));
  if (s1) {
    put_ram_byte(state, 0xFE10, p.water_on ? 1 : 0); // Labyrinth, or Green Hill
    put_ram_byte(state, 0xF64E, p.all_water ? 1 : 0);
  } else {
    put_ram_byte(state, 0xF730, p.water_on ? 1 : 0);
    put_ram_byte(state, 0xF64E, p.all_water ? 1 : 0);
  }
}

// Palettes whose every word is its own: dry words one way, water another.
inline game_ram_palettes distinct_palettes(int line) {
  game_ram_palettes p;
  for (int e = 0; e < 64; e++) {
    p.dry[e] = static_cast<uint16_t>((e % 8 * 2) << 8 | (e / 8 * 2) << 4 | 2);
    p.water[e] = static_cast<uint16_t>(0x0E00 | (e / 8 * 2) << 4 | e % 8 * 2);
  }
  p.line = line;
  return p;
}

#endif
