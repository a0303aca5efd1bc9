// Colour cycles as the games play them: every `period` video frames the
// next frame of a cycle file (a run of colour words) goes into a few
// entries. A cycle is data; playing it is the rule below, the same for
// every cycle.
#ifndef PALETTE_CYCLE_H
#define PALETTE_CYCLE_H

#include "colour_words.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The palette a cycle plays in: the dry one, the water one, or both (Sonic
// 1's Labyrinth writes its waterfalls into both).
enum class cycle_palette { dry, water, both };

struct colour_cycle {
  std::string file; // the cycle file, as the set or table names it
  // Where each word of a frame goes: K entries, word i into entries[i].
  std::vector<int> entries;
  // False when the entries are ENTRY to ENTRY + K - 1 (written "at ENTRY
  // count K"), true when they were listed ("at 43,45,46").
  bool listed = false;
  int period = 1; // video frames each frame shows, 1 or more
  // The word offset in the file where each frame starts; empty: the
  // file's K-word pieces in turn (as many frames as whole pieces).
  std::vector<size_t> order;
  int start = 0; // the frame shown first
  cycle_palette palette = cycle_palette::dry;
};

// The most frames a cycle has, and the longest period it takes.
constexpr size_t max_cycle_frames = 4096;
constexpr int max_cycle_period = 65536;

// The number of its frames with a file of `words` words: the order's
// length, or the whole K-word pieces of the file.
int cycle_frame_count(const colour_cycle &c, size_t words);
// The word offset of frame f in the file.
size_t cycle_frame_offset(const colour_cycle &c, int f);
// Why a cycle cannot play with a file of `words` words ("" when it can):
// no whole frame, a frame past the file's end, a start past the last
// frame.
std::string cycle_problem(const colour_cycle &c, size_t words);

// Where the playing of a cycle starts: the frame shown at video frame 0,
// and how many video frames of it have already gone by (0 to period - 1).
struct cycle_timing {
  int frame = 0;
  int elapsed = 0;
};
// The cycle's own start: its `start` frame, none of it gone by.
cycle_timing cycle_start(const colour_cycle &c);
// The frame shown at video frame n (0 on) of `frames` frames.
int cycle_frame_at(const colour_cycle &c, int frames, const cycle_timing &t,
                   long long n);

// Puts frame f of a cycle, from the file's words, into `words` (64
// entries) and marks its entries in `written`.
void put_cycle_frame(const colour_cycle &c, const word_list &file, int f,
                     uint16_t words[64], std::bitset<64> &written);

#endif
