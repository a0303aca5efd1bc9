/*
 * Works out which frame of a colour cycle shows at a given video frame and copies that frame's
 * words into a 64-entry palette. The listed order, when there is one, decides both the frame count
 * and the offsets; otherwise the file is cut into equal pieces. A cycle has to pass cycle_problem
 * first, because cycle_frame_offset indexes the order unchecked.
 */
#include "cycle.h"

#include "palette.h"

int cycle_frame_count(const colour_cycle &c, size_t words) {
  if (!c.order.empty())
    return static_cast<int>(c.order.size());
  if (c.entries.empty())
    return 0;
  size_t pieces = words / c.entries.size();
  return static_cast<int>(pieces < max_cycle_frames ? pieces
                                                    : max_cycle_frames);
}

size_t cycle_frame_offset(const colour_cycle &c, int f) {
  if (!c.order.empty())
    return c.order[static_cast<size_t>(f)];
  return static_cast<size_t>(f) * c.entries.size();
}

std::string cycle_problem(const colour_cycle &c, size_t words) {
  const size_t k = c.entries.size();
  if (k == 0)
    return "it names no entries";
  int frames = cycle_frame_count(c, words);
  if (frames == 0)
    return "it holds " + std::to_string(words) + " words, not one frame of " +
           std::to_string(k);
  for (int f = 0; f < frames; f++) {
    size_t at = cycle_frame_offset(c, f);
    // Comparing k with what is left after at avoids the wrap that at + k could have with a huge
    // listed offset.
    if (at > words || k > words - at)
      return "frame " + std::to_string(f) + " at word " + std::to_string(at) +
             " passes its end (" + std::to_string(words) + " words)";
  }
  if (c.start < 0 || c.start >= frames)
    return "it has " + std::to_string(frames) + " frames: no frame " +
           std::to_string(c.start) + " to start at";
  return "";
}

cycle_timing cycle_start(const colour_cycle &c) {
  return {c.start, 0};
}

int cycle_frame_at(const colour_cycle &c, int frames, const cycle_timing &t,
                   long long n) {
  if (frames <= 0)
    return 0;
  long long period = c.period > 0 ? c.period : 1;
  // With period 4 and 3 frames elapsed, n = 1 gives (1 + 3) / 4 = 1 step, so the next frame
  // already shows.
  long long steps = (n + t.elapsed) / period;
  return static_cast<int>((t.frame + steps % frames) % frames);
}

void put_cycle_frame(const colour_cycle &c, const word_list &file, int f,
                     uint16_t words[64], std::bitset<64> &written) {
  size_t at = cycle_frame_offset(c, f);
  for (size_t i = 0; i < c.entries.size() && at + i < file.size(); i++) {
    int e = c.entries[i];
    // Entries outside the palette are passed over, unmarked, but still use up their word.
    if (e < 0 || e >= palette_entries)
      continue;
    words[e] = file[at + i];
    written.set(static_cast<size_t>(e));
  }
}
