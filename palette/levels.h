// How the console's colour levels show on screen: the linear rule (a level
// times a scale, plus an offset) and the levels measured on real consoles,
// in each of the three shade modes.
#ifndef PALETTE_LEVELS_H
#define PALETTE_LEVELS_H

#include <cstdint>

enum level_table : int { linear_levels = 0, measured_levels = 1 };
enum shade_mode : int {
  shade_normal = 0,
  shade_shadow = 1,
  shade_highlight = 2
};
constexpr int shade_modes = 3;

// The linear rule of a shade mode: a level times scale, plus offset.
struct linear_shade {
  uint8_t scale, offset;
};
// The scale and offset of a shade mode (normal for other numbers).
linear_shade linear_shade_of(shade_mode mode);

// The 8-bit display value of a component of a colour word in a shade
// mode. Linear: the component taken whole, times the mode's scale plus
// its offset, modulo 256, so that malformed bytes wrap. Measured: bits 1
// to 3 of the component's low nibble pick the level, as the console reads
// it; other bits are ignored.
uint8_t level_value(uint8_t component, shade_mode mode, level_table table);
// The even level 0 to 14 whose normal-mode display value is nearest to v
// (the lower one on a tie).
uint8_t nearest_level(uint8_t v, level_table table);

#endif
