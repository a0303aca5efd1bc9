/*
 * Turns a copy of the 68000's RAM into the two palettes and the row where one gives way to the
 * other. palettes_in_ram takes the game's buffer offsets from ram_layout_of, reads the words and
 * the water flags, and leaves the defaults for no game. first_water_row then needs only that
 * result and the screen's height, so one reading serves a screen of any height.
 */
#include "sonic_ram.h"

namespace {

// The RAM's offsets (from $FF0000) the two games use.
constexpr uint32_t line_register = 0xF624; // v_hbla_hreg, Hint_counter_reserve
constexpr uint32_t s1_zone = 0xFE10;       // v_zone; Labyrinth is 1
constexpr uint32_t s1_all_water = 0xF64E;  // f_wtr_state
constexpr uint32_t s2_water_flag = 0xF730; // Water_flag
constexpr uint32_t s2_all_water = 0xF64E;  // Water_fullscreen_flag
constexpr int s1_labyrinth = 1;
constexpr int max_lines = 240; // of a screen without interlace

// An offset past the end reads as 0, so RAM cut short gives black entries and clear flags instead
// of an error.
uint8_t byte_at(const std::string &ram, uint32_t at) {
  return at < ram.size() ? static_cast<uint8_t>(ram[at]) : 0;
}

uint16_t word_at(const std::string &ram, uint32_t at) {
  return static_cast<uint16_t>(byte_at(ram, at) << 8 | byte_at(ram, at + 1));
}

} // namespace

bool sonic_game_of_name(const std::string &name, sonic_game &game) {
  if (name == "s1")
    game = sonic_game::sonic_1;
  else if (name == "s2")
    game = sonic_game::sonic_2;
  else
    return false;
  return true;
}

const char *sonic_game_title(sonic_game game) {
  return game == sonic_game::sonic_1   ? "Sonic 1"
         : game == sonic_game::sonic_2 ? "Sonic 2"
                                       : "no game";
}

sonic_ram_layout ram_layout_of(sonic_game game) {
  switch (game) {
  case sonic_game::sonic_1:
    return {sonic_dry_palette, sonic_1_water_palette};
  case sonic_game::sonic_2:
    return {sonic_dry_palette, sonic_2_water_palette};
  default:
    return {};
  }
}

ram_palettes palettes_in_ram(sonic_game game, const std::string &ram) {
  ram_palettes p;
  if (game == sonic_game::none)
    return p;
  sonic_ram_layout at = ram_layout_of(game);
  for (uint32_t e = 0; e < 64; e++) {
    p.dry[e] = word_at(ram, at.dry + 2 * e);
    p.water[e] = word_at(ram, at.water + 2 * e);
    p.held = p.held || p.dry[e] || p.water[e];
  }
  // The register word is big-endian, so its low byte, the line count, is the second one.
  p.line = byte_at(ram, line_register + 1);
  if (game == sonic_game::sonic_1) {
    p.water_shown = byte_at(ram, s1_zone) == s1_labyrinth;
    p.all_water = p.water_shown && byte_at(ram, s1_all_water) != 0;
  } else {
    p.water_shown = byte_at(ram, s2_water_flag) != 0;
    p.all_water = p.water_shown && byte_at(ram, s2_all_water) != 0;
  }
  return p;
}

int first_water_row(const ram_palettes &p, int height) {
  if (!p.water_shown)
    return height;
  if (p.all_water)
    return 0;
  // A screen of both fields woven (interlace mode 2) has two rows a line.
  const int rows = height > max_lines ? 2 : 1;
  const int first = (p.line + 1) * rows;
  return first < height ? first : height;
}
