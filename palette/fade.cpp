/*
 * Fades colour words by arithmetic on the whole word, one level of one channel at a time.
 * fade_word makes a single step, and fade_at_step replays the steps from the start of the fade, so
 * nothing is kept between calls.
 */
#include "fade.h"

#include <algorithm>

namespace {

constexpr uint16_t black = 0x0000, white = 0x0EEE;
// One level of each channel in the word, and its bits.
constexpr uint16_t red_level = 0x002, green_level = 0x020, blue_level = 0x200;
constexpr uint16_t red_bits = 0x00E, green_bits = 0x0E0, blue_bits = 0xE00;

// Indexed by the enum's value, so the order must match fade_kind.
const char *const kind_names[fade_kinds] = {"from-black", "to-black",
                                            "from-white", "to-white"};

uint16_t plus(uint16_t word, uint16_t level) {
  return static_cast<uint16_t>(word + level);
}

uint16_t minus(uint16_t word, uint16_t level) {
  return static_cast<uint16_t>(word - level);
}

} // namespace

const char *fade_kind_name(fade_kind kind) {
  return kind_names[static_cast<int>(kind)];
}

bool fade_kind_of_name(const std::string &name, fade_kind &kind) {
  for (int k = 0; k < fade_kinds; k++)
    if (name == kind_names[k]) {
      kind = static_cast<fade_kind>(k);
      return true;
    }
  return false;
}

uint16_t fade_word(fade_kind kind, uint16_t word, uint16_t target) {
  switch (kind) {
  case fade_kind::from_black:
    if (word == target)
      return word;
    // Comparing whole words works because blue holds the highest bits and settles first. Toward
    // 0x0222, black goes to 0x0200, 0x0220, then 0x0222.
    if (plus(word, blue_level) <= target)
      return plus(word, blue_level);
    if (plus(word, green_level) <= target)
      return plus(word, green_level);
    // From black toward a target with only 0x0EEE bits, red alone can still be short here.
    return plus(word, red_level);
  case fade_kind::to_black:
    if (word == black)
      return word;
    // White needs seven steps a channel, 21 in all, so it is black before step 22.
    if (word & red_bits)
      return minus(word, red_level);
    if (word & green_bits)
      return minus(word, green_level);
    if (word & blue_bits)
      return minus(word, blue_level);
    // Reached only by words with bits outside the three channels, such as 0x1000, which stay as
    // they are.
    return word;
  case fade_kind::from_white:
    if (word == target)
      return word;
    // A borrow (the word below the level) counts as below the target.
    if (word >= blue_level && minus(word, blue_level) >= target)
      return minus(word, blue_level);
    if (word >= green_level && minus(word, green_level) >= target)
      return minus(word, green_level);
    return minus(word, red_level);
  case fade_kind::to_white:
    if (word == white)
      return word;
    // Stepping only a channel that is not yet full keeps the addition from carrying into the next
    // one.
    if ((word & red_bits) != red_bits)
      return plus(word, red_level);
    if ((word & green_bits) != green_bits)
      return plus(word, green_level);
    if ((word & blue_bits) != blue_bits)
      return plus(word, blue_level);
    return word;
  }
  return word;
}

void fade_at_step(fade_kind kind, const uint16_t palette[64], int first,
                  int end, int step, uint16_t out[64]) {
  std::copy(palette, palette + 64, out);
  first = std::max(first, 0);
  end = std::min(end, 64);
  step = std::min(std::max(step, 0), fade_steps);
  bool from = kind == fade_kind::from_black || kind == fade_kind::from_white;
  for (int e = first; e < end; e++) {
    uint16_t word =
        from ? (kind == fade_kind::from_black ? black : white) : palette[e];
    // The to kinds ignore the target passed here; once a word reaches its end, the remaining steps
    // leave it unchanged.
    for (int s = 0; s < step; s++)
      word = fade_word(kind, word, palette[e]);
    out[e] = word;
  }
}
