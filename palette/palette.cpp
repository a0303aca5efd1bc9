/*
 * Keeps the palette as colour words and as display colours, and brings the second in step with the
 * first. Whole words go through write_entry, which stores, renders and logs; set_component changes
 * one level of the selected entry and renders that channel alone. Display values depend on the
 * level table and shade mode in force, so a change of either must come before the rendering.
 * color_scale and color_offset start at zero, so linear rendering needs set_shade first.
 */
#include "palette.h"

#include "colour_words.h"
#include "log.h"

#include <cstring>

uint8_t palette_data[palette_bytes];
uint8_t palette_rgb[palette_entries][3];
uint8_t color_scale;
uint8_t color_offset;
uint8_t selected_entry;
uint8_t current_color[3];
level_table level_table_in_use = linear_levels;
shade_mode shade_in_force = shade_normal;

namespace {

constexpr uint8_t low_nibble = 0x0F;
constexpr uint8_t high_nibble = 0xF0;
constexpr int nibble_bits = 4;

bool valid_entry(int e) {
  return e >= 0 && e < palette_entries;
}

// Stores an entry's word as the console does: the blue byte first.
void store_word(int e, uint16_t word) {
  palette_data[2 * e] = static_cast<uint8_t>(word >> 8);
  palette_data[2 * e + 1] = static_cast<uint8_t>(word & 0xFF);
}

} // namespace

uint8_t shade_level(uint8_t level) {
  if (level_table_in_use == measured_levels)
    return level_value(level, shade_in_force, measured_levels);
  // Wraps modulo 256 when the level is too large: at scale 18 and offset 0, 14 gives 252, but 30
  // gives 540, shown as 28.
  return static_cast<uint8_t>(level * color_scale + color_offset);
}

void convert_entry(int e) {
  if (!valid_entry(e))
    return;
  log_line("converting palette number%d", e);
  uint8_t rg = palette_data[2 * e + 1];
  uint8_t *rgb = palette_rgb[e];
  rgb[channel_red] = shade_level(rg & low_nibble);
  rgb[channel_green] = shade_level(rg >> nibble_bits);
  // The blue byte goes in whole, its high nibble included, while red and green are split out of
  // the other byte.
  rgb[channel_blue] = shade_level(palette_data[2 * e]);
  log_line("Red: %d Green: %d Blue: %d", rgb[channel_red], rgb[channel_green],
           rgb[channel_blue]);
}

void write_entry(int e, uint16_t word) {
  if (!valid_entry(e))
    return;
  store_word(e, word);
  convert_entry(e);
}

bool place_bytes(uint8_t (&palette)[palette_bytes], int start,
                 const uint8_t *bytes, int n) {
  // Comparing n with the room left, rather than start + n with the size, cannot overflow. An empty
  // range is refused too.
  if (start < 0 || n <= 0 || n > palette_bytes - start)
    return false;
  std::memcpy(palette + start, bytes, static_cast<size_t>(n));
  return true;
}

void write_range(int start, const uint8_t *bytes, int n) {
  // The bytes are merged into a copy first, so that a word touched in one half only is written
  // with its other half intact.
  uint8_t placed[palette_bytes];
  std::memcpy(placed, palette_data, sizeof placed);
  if (!place_bytes(placed, start, bytes, n))
    return;
  // Rounds outwards to whole words: start 3 and n 4 cover bytes 3 to 6, so entries 1 to 3 are
  // written, with bytes 2 and 7 as they were.
  for (int e = start / 2; e < (start + n + 1) / 2; e++)
    write_entry(e, word_of(placed + 2 * e));
}

void convert_all() {
  for (int e = 0; e < palette_entries; e++)
    convert_entry(e);
}

void set_shade(int mode) {
  if (mode < 0 || mode >= shade_modes)
    return;
  shade_in_force = static_cast<shade_mode>(mode);
  linear_shade l = linear_shade_of(shade_in_force);
  color_scale = l.scale;
  color_offset = l.offset;
}

// A number that is no mode keeps the old one, but the palette is still rendered and logged again.
void set_shade_mode(int mode) {
  set_shade(mode);
  convert_all();
}

void set_component(int channel, double value) {
  if (channel < channel_red || channel > channel_blue)
    return;
  int s = selected_entry;
  // The word takes the whole part of the slider's value. With rg at 0x4E, red 6 makes 0x46 and
  // green 10 makes 0xAE.
  uint8_t v = static_cast<uint8_t>(static_cast<int>(value));
  current_color[channel] = v;
  uint8_t blue = palette_data[2 * s];
  uint8_t rg = palette_data[2 * s + 1];
  switch (channel) {
  case channel_red:
    rg = static_cast<uint8_t>((rg & high_nibble) + v);
    break;
  case channel_green:
    rg = static_cast<uint8_t>((v << nibble_bits) + (rg & low_nibble));
    break;
  case channel_blue:
    blue = v;
    break;
  }
  store_word(s, static_cast<uint16_t>(blue << 8 | rg));
  if (level_table_in_use == measured_levels) {
    palette_rgb[s][channel] = shade_level(v);
    return;
  }
  // Uses the value before its fraction is cut, so the colour moves smoothly under the slider: 7.5
  // at scale 18 shows 135, while the word holds 7, which convert_entry would show as 126.
  double shown = color_scale * value + color_offset;
  palette_rgb[s][channel] = static_cast<uint8_t>(static_cast<long>(shown));
}

bool set_level_table(level_table table) {
  if (table != linear_levels && table != measured_levels)
    return false;
  if (table == level_table_in_use)
    return false;
  log_line("levels: %s", table == measured_levels ? "measured" : "linear");
  level_table_in_use = table;
  convert_all();
  return true;
}

void select_entry(int e) {
  if (!valid_entry(e))
    return;
  // current_color is a copy of the levels. After write_entry changes the selected entry's word,
  // this has to be called again to refresh it.
  selected_entry = static_cast<uint8_t>(e);
  uint8_t rg = palette_data[2 * e + 1];
  current_color[channel_red] = rg & low_nibble;
  current_color[channel_green] = rg >> nibble_bits;
  current_color[channel_blue] = palette_data[2 * e];
}
