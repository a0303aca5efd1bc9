// A test-only Enigma encoder, to make small maps whose decoded words are
// known: it uses every kind of run (incremental, literal, one inline value
// repeated, counted up, counted down, and inline values each its own), and
// the words an Enigma decoder gives for them under a starting tile word.
#ifndef TESTS_ART_MAP_FIXTURE_H
#define TESTS_ART_MAP_FIXTURE_H

#include "art_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

// What an encoding used: runs of each kind, by its type (0 to 7; 2 and 3
// are not types).
struct enigma_kinds {
  int runs[8] = {};
};

// The words of a map (as decoded with a starting tile word of 0) as an
// Enigma stream whose inline values carry the flags of `mask` (000PCCVH)
// and `tile_bits` bits of tile. Every word must be one an inline value
// can hold, or the incremental or literal word.
inline std::string enigma_encode(const std::vector<uint16_t> &words,
                                 int tile_bits, uint8_t mask,
                                 uint16_t incremental, uint16_t literal,
                                 enigma_kinds &kinds) {
  bit_writer w;
  std::string out;
  out += static_cast<char>(tile_bits);
  out += static_cast<char>(mask);
  out += static_cast<char>(incremental >> 8);
  out += static_cast<char>(incremental & 0xFF);
  out += static_cast<char>(literal >> 8);
  out += static_cast<char>(literal & 0xFF);
  auto inline_value = [&](uint16_t v) {
    const uint8_t masks[] = {0x10, 0x08, 0x04, 0x02, 0x01};
    const uint16_t bits[] = {0x8000, 0x4000, 0x2000, 0x1000, 0x0800};
    for (int k = 0; k < 5; k++)
      if (mask & masks[k])
        w.put((v & bits[k]) ? 1 : 0, 1);
    w.put(v & ((1u << tile_bits) - 1), tile_bits);
  };
  auto type = [&](int t, int count) {
    if (t < 2)
      w.put(static_cast<uint32_t>(t), 2);
    else
      w.put(static_cast<uint32_t>(t), 3);
    w.put(static_cast<uint32_t>(count - 1), 4);
    kinds.runs[t]++;
  };
  // The length of the run at i where each word is the one before plus
  // `step`, at most 16.
  auto run = [&](size_t i, int step) {
    size_t n = 1;
    while (i + n < words.size() && n < 16 &&
           words[i + n] == static_cast<uint16_t>(words[i + n - 1] + step))
      n++;
    return static_cast<int>(n);
  };
  size_t i = 0;
  while (i < words.size()) {
    if (words[i] == incremental) {
      int n = run(i, 1);
      type(0, n);
      incremental = static_cast<uint16_t>(incremental + n);
      i += static_cast<size_t>(n);
    } else if (words[i] == literal) {
      int n = 1;
      while (i + n < words.size() && n < 16 && words[i + n] == literal)
        n++;
      type(1, n);
      i += static_cast<size_t>(n);
    } else if (run(i, 0) > 1 || run(i, 1) > 1 || run(i, -1) > 1) {
      int same = run(i, 0), up = run(i, 1), down = run(i, -1);
      int t = same >= up && same >= down ? 4 : up >= down ? 5 : 6;
      int n = t == 4 ? same : t == 5 ? up : down;
      type(t, n);
      inline_value(words[i]);
      i += static_cast<size_t>(n);
    } else {
      // Values each its own, up to one that starts a run of some kind.
      size_t n = 1;
      while (i + n < words.size() && n < 15 && words[i + n] != incremental &&
             words[i + n] != literal && run(i + n, 0) == 1 &&
             run(i + n, 1) == 1 && run(i + n, -1) == 1)
        n++;
      type(7, static_cast<int>(n));
      for (size_t k = 0; k < n; k++)
        inline_value(words[i + k]);
      i += n;
    }
  }
  w.put(7, 3); // the end
  w.put(15, 4);
  return out + w.bytes;
}

// An Enigma stream after `header` (its 6 bytes): 4,097 runs of 16 literal
// words, past the 65,536 words a map may hold, then the end code.
inline std::string enigma_past_the_limit(const std::string &header) {
  bit_writer w;
  for (int i = 0; i < 4097; i++) {
    w.put(1, 2);
    w.put(15, 4);
  }
  w.put(7, 3);
  w.put(15, 4);
  return header.substr(0, 6) + w.bytes;
}

// The word an Enigma decoder gives for word `w` (decoded with base 0) of
// a stream decoded with starting tile word `base`: `from_inline` for an
// inline value (its flags ORed into the base, its line and tile added), or
// the base added to an incremental or literal word.
inline uint16_t with_tile_base(uint16_t w, uint16_t base, bool from_inline) {
  if (!from_inline)
    return static_cast<uint16_t>(w + base);
  return static_cast<uint16_t>((base | (w & 0x9800)) + (w & 0x67FF));
}

#endif
