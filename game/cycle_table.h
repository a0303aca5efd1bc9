// The colour cycles of Sonic 1's and Sonic 2's zones, as the games' own
// palette cycle routines play them (PalCycle_GHZ and the others of Sonic
// 1's _inc/PaletteCycle.asm, Sonic 2's PalCycle_EHZ and the others of
// s2.asm): one table, by version and section of the scene's project files.
// The cycles that scripts, sequences or delay tables drive are left out
// (Sonic 1 Scrap Brain's palette scripts, Labyrinth's conveyor belts, the
// special stage; Sonic 2 Hill Top's lava, Wing Fortress's conveyor belt,
// Casino Night's boss).
#ifndef GAME_CYCLE_TABLE_H
#define GAME_CYCLE_TABLE_H

#include "palette/cycle.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the game keeps a cycle's timer and frame in its RAM, so that a
// save state's playing can go on from where the game was: the timer word
// (frames until the next frame, counting down to -1) and the frame word,
// which is the next frame's number times `frame_step`, or with
// `counts_first` the frame shown now (the routine adds one before it uses
// it). An address of 0: the game's RAM does not say.
struct cycle_ram {
  uint32_t timer = 0;
  uint32_t frame = 0;
  int frame_step = 1;
  bool counts_first = false;
};

struct zone_cycle {
  colour_cycle cycle; // its file named from the project file's folder
  cycle_ram ram;
};

// The cycles of a section of a project file of a version ("S1", "S2", as
// its version= line says), in the order the game plays them; none for a
// section the table does not know. A section inside a folder of sections
// ("2 Player\\Emerald Hill Zone Act 1") is known by its last part.
std::vector<zone_cycle> zone_cycles(const std::string &version,
                                    const std::string &section);
// The same without the RAM: what a zone opens.
std::vector<colour_cycle> cycles_of_zone(const std::string &version,
                                         const std::string &section);

// Where playing starts for a cycle of the table from the game's RAM (the
// 64 KiB from $FF0000): false when the RAM does not say, or says what the
// game's routine never leaves there (a timer past the period).
bool timing_from_ram(const zone_cycle &z, const std::string &ram, int frames,
                     cycle_timing &timing);

#endif
