// Test-made games: a ROM of seeded random bytes with a console header, its
// ROM end and a correct checksum, palettes placed at known offsets; and a
// GST save state of the right length with known colour and video memory.
// No game's ROM or state is in the repository.
#ifndef TESTS_PALETTE_GAME_FIXTURE_H
#define TESTS_PALETTE_GAME_FIXTURE_H

#include "formats/format.h"

#include <cstdint>
#include <random>
#include <string>

// Words as the bytes a ROM holds them in, big-endian.
inline std::string be_bytes(const word_list &words) {
  std::string b;
  for (uint16_t w : words) {
    b += static_cast<char>(w >> 8);
    b += static_cast<char>(w & 0xFF);
  }
  return b;
}

// Puts a word big-endian at offset.
inline void put_be(std::string &bytes, size_t at, uint16_t w) {
  bytes[at] = static_cast<char>(w >> 8);
  bytes[at + 1] = static_cast<char>(w & 0xFF);
}

// The checksum as the game's own check adds it, written here on its own:
// big-endian words from 0x200 while their address is at or below `end`.
inline uint16_t sum_words(const std::string &rom, size_t end) {
  uint16_t sum = 0;
  for (size_t a = 0x200; a <= end && a < rom.size(); a += 2) {
    uint16_t hi = static_cast<uint8_t>(rom[a]);
    uint16_t lo = a + 1 < rom.size() ? static_cast<uint8_t>(rom[a + 1]) : 0;
    sum = static_cast<uint16_t>(sum + (hi << 8 | lo));
  }
  return sum;
}

// A ROM of `size` bytes of seeded random bytes, with "SEGA" at 0x100, its
// end (size - 1) at 0x1A4 and the right checksum at 0x18E.
inline std::string make_rom(size_t size, unsigned seed, bool header = true) {
  std::mt19937 random(seed);
  std::string rom(size, '\0');
  for (char &c : rom)
    c = static_cast<char>(random() & 0xFF);
  if (!header) {
    rom.replace(0x100, 4, "NOPE");
    return rom;
  }
  rom.replace(0x100, 16, "SEGA MEGA DRIVE ");
  size_t end = size - 1;
  put_be(rom, 0x1A4, static_cast<uint16_t>(end >> 16));
  put_be(rom, 0x1A6, static_cast<uint16_t>(end & 0xFFFF));
  put_be(rom, 0x18E, sum_words(rom, end));
  return rom;
}

// A palette line of 16 distinct well-formed words, from a seed.
inline word_list make_line(unsigned seed) {
  word_list line;
  for (unsigned i = 0; i < 16; i++)
    line.push_back(static_cast<uint16_t>((2 * ((i + seed) % 8)) << 8 |
                                         (2 * ((i * 3 + seed) % 8)) << 4 |
                                         (2 * ((i * 5 + seed * 7) % 8))));
  return line;
}

// Writes words at offset, big-endian, and fixes the checksum.
inline void place_words(std::string &rom, size_t at, const word_list &words) {
  for (size_t i = 0; i < words.size(); i++)
    put_be(rom, at + 2 * i, words[i]);
  size_t end = static_cast<size_t>(static_cast<uint8_t>(rom[0x1A4])) << 24 |
               static_cast<size_t>(static_cast<uint8_t>(rom[0x1A5])) << 16 |
               static_cast<size_t>(static_cast<uint8_t>(rom[0x1A6])) << 8 |
               static_cast<uint8_t>(rom[0x1A7]);
  put_be(rom, 0x18E, sum_words(rom, end));
}

// A GST save state: its colour memory (entry N's word little-endian at
// 0x112 + 2N) and video memory (tile bytes at 0x12478).
inline std::string make_state(const word_list &colours,
                              const std::string &video) {
  std::string state(0x22478, '\0');
  state.replace(0, 3, "GST");
  state[3] = 0x40;
  state[4] = 0x1A; // as the Gens family write it
  for (size_t e = 0; e < colours.size() && e < 64; e++) {
    state[0x112 + 2 * e] = static_cast<char>(colours[e] & 0xFF);
    state[0x113 + 2 * e] = static_cast<char>(colours[e] >> 8);
  }
  state.replace(0x12478, video.size() < 0x10000 ? video.size() : 0x10000,
                video.substr(0, 0x10000));
  return state;
}

#endif
