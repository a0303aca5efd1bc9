#include "levels.h"

namespace {

constexpr linear_shade linear[shade_modes] = {
    {18, 0}, // normal
    {9, 0},  // shadow
    {9, 126} // highlight
};

// Published measurements of the console's video output, levels 0 to 14.
constexpr uint8_t measured[shade_modes][8] = {
    {0, 52, 87, 116, 144, 172, 206, 255},    // normal
    {0, 29, 52, 70, 87, 101, 116, 130},      // shadow
    {130, 144, 158, 172, 187, 206, 228, 255} // highlight
};

constexpr int level_count = 8;

// A mode as an index of the tables, normal for numbers that are none.
int mode_index(shade_mode mode) {
  return mode >= 0 && mode < shade_modes ? mode : shade_normal;
}

} // namespace

linear_shade linear_shade_of(shade_mode mode) {
  return linear[mode_index(mode)];
}

uint8_t level_value(uint8_t component, shade_mode mode, level_table table) {
  if (table == measured_levels)
    return measured[mode_index(mode)][(component >> 1) & 7];
  linear_shade l = linear_shade_of(mode);
  return static_cast<uint8_t>(component * l.scale + l.offset);
}

uint8_t nearest_level(uint8_t v, level_table table) {
  int best = 0, best_distance = 256;
  for (int i = 0; i < level_count; i++) {
    int shown = level_value(static_cast<uint8_t>(2 * i), shade_normal, table);
    int distance = shown > v ? shown - v : v - shown;
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return static_cast<uint8_t>(2 * best);
}
