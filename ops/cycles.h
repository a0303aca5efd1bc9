// The colour cycles known to the editor (from a palette set or a zone),
// played over the palette at 60 frames a second, and their frames put into
// the palette to be edited and saved back into the cycle files.
#ifndef OPS_CYCLES_H
#define OPS_CYCLES_H

#include "game/cycle_table.h"
#include "ops/result.h"
#include "palette/cycle.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

// A cycle as the editor keeps it: as read, its file's path, and where the
// game keeps its timer and frame (for a cycle of the games' table).
struct known_cycle {
  colour_cycle cycle;
  std::string path;
  cycle_ram ram;
};

// Makes `cycles`, their files named from `folder`, the cycles known in
// place of those before (a play stops first), logging "cycles: N from
// NAME".
change use_cycles(const std::vector<colour_cycle> &cycles,
                  const std::string &folder, const std::string &from);
// The same for a zone's cycles from the games' table (zone_cycles), which
// know where the game keeps their timers.
change use_zone_cycles(const std::vector<zone_cycle> &cycles,
                       const std::string &folder, const std::string &from);
const std::vector<known_cycle> &cycles_known();
// Whether any cycle is known: View/Play cycles has something to play.
bool have_cycles();
bool cycles_playing();

// Starts playing from video frame 0: reads each cycle's file, logging
// "cycle FILE: REASON" for one that cannot play while the others do, then
// "playing N cycles"; with none that can play, nothing starts. The
// palette itself never changes: what the windows show does. With a save
// state open of a game the screen window names, each cycle whose timer and
// frame the state's RAM holds goes on from them ("cycles: from the game's
// timers in NAME", with ", N from frame 0" when some are not), the others
// from their start ("cycles: from frame 0: NAME holds no timer of
// theirs" when none is).
outcome start_cycles();
// Stops, logging "cycles stopped at frame N"; the palette shows again.
change stop_cycles();
// While playing, the next video frame.
change next_video_frame();
// The video frame shown while playing, from 0.
long long video_frame();
// The words the playing cycles show over the working palette, into
// `words`, and their entries into `over`, and over the waiting one into
// `waiting` and `waiting_over` (nothing when none plays), each cycle in
// its own palette (the dry, the water or both): frame words of the files,
// where the working palette holds a word of the same place of the file,
// that word (so that an edited frame plays as edited).
void put_played_words(uint16_t words[64], std::bitset<64> &over,
                      uint16_t waiting[64], std::bitset<64> &waiting_over);

// Palette/Next cycle frame (direction 1) and Previous cycle frame (-1),
// while nothing plays: the frame after (or before) the one the cycle's
// entries hold goes into them as one undo step "frame F of cycle NAME",
// each entry with its place in the cycle file at that frame's offset, so
// that a save writes it back there. The cycle is the one the selected
// entry is in, else the first; its first entry is selected when the
// selected one is not its. A frame with changes not saved yet is not
// left: the step is refused, and says so.
outcome step_cycle_frame(int direction);
bool can_step_cycle_frame();

// The status line's text of entry e: its text, with "frame F of NAME" in
// place of where it came from when it holds a cycle's frame, "dry palette:
// " or "water palette: " before it while a water palette is open, and
// "playing: frame N; " before that while the cycles play.
std::string cycle_status_text(int e);

// Forgets every cycle and stops: as before start-up.
void reset_cycles();

#endif
