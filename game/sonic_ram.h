// What Sonic 1 and Sonic 2 keep of their palettes in the 68000's RAM, as
// the disassemblies lay it out: the dry palette the vertical interrupt
// copies into colour memory (Sonic 1's v_pal_dry, Sonic 2's
// Normal_palette, both at $FFFB00), the water palette the line interrupt
// copies there at the water line (v_pal_water at $FFFA80, Underwater_palette
// at $FFF080), the line of that interrupt (the low byte of the register
// word at $FFF624), and whether the screen shows water at all.
#ifndef GAME_SONIC_RAM_H
#define GAME_SONIC_RAM_H

#include <cstdint>
#include <string>

enum class sonic_game { none, sonic_1, sonic_2 };

// The palette buffers' offsets in the RAM (from $FF0000): the dry one of
// both games, the water ones of each.
constexpr uint32_t sonic_dry_palette = 0xFB00;     // v_pal_dry, Normal_palette
constexpr uint32_t sonic_1_water_palette = 0xFA80; // v_pal_water
constexpr uint32_t sonic_2_water_palette = 0xF080; // Underwater_palette
// Where the RAM is in the 68000's space.
constexpr uint32_t ram_start = 0xFF0000;

// "s1" or "s2"; false for any other name.
bool sonic_game_of_name(const std::string &name, sonic_game &game);
// "Sonic 1", "Sonic 2".
const char *sonic_game_title(sonic_game game);

// Where the palettes are in the RAM (offsets from $FF0000).
struct sonic_ram_layout {
  uint32_t dry = 0, water = 0;
};
sonic_ram_layout ram_layout_of(sonic_game game);

// The palettes of a game's RAM (64 KiB from $FF0000, big-endian).
struct ram_palettes {
  bool held = false; // the buffers hold a word that is not 0
  uint16_t dry[64] = {}, water[64] = {};
  // Whether the game's interrupts put the water palette on the screen:
  // Sonic 1 in Labyrinth (its vertical interrupt's test), Sonic 2 with
  // its water flag.
  bool water_shown = false;
  bool all_water = false; // the whole screen under water, from its top
  int line = 223;         // the line interrupt's line: water after it
};
ram_palettes palettes_in_ram(sonic_game game, const std::string &ram);
// The first of a screen's rows that the water palette colours: the one
// after the interrupt's line (the chip's line interrupt comes at the end
// of its line), the top when all is under water, none (the height) when
// the game shows no water; on a screen of two fields woven (more than 240
// rows), two rows a line.
int first_water_row(const ram_palettes &p, int height);

#endif
