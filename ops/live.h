// The live link: Debian's blastem runs a ROM with its remote debugging
// stub (the one it offers GDB, -D) on a pipe, stopped at the game's
// vertical interrupt every frame; at each stop the entries of the palette
// that changed since the last are written into the game's palette buffer
// in RAM, which the game copies to the chip that frame, and the game goes
// on. The stub reads and writes 68000 RAM and listens only while the game
// is stopped; a packet it does not implement ends the emulator, so only
// those it answers are sent: Z0 (a breakpoint), M (write), m (read) and c
// (continue).
#ifndef OPS_LIVE_H
#define OPS_LIVE_H

#include "game/sonic_ram.h"
#include "io/child_process.h"
#include "ops/result.h"
#include "palette/colour_words.h"

#include <cstdint>
#include <string>

// The games whose palette buffers the link knows: the one the game copies
// to the chip every frame, and the water palette's, where it has one.
struct live_game {
  const char *name;
  uint32_t buffer, water;
};
// The game named on the command line ("s1", "s2"), or nullptr.
const live_game *live_game_named(const std::string &name);
// "s1 or s2": the names, for messages.
std::string live_game_names();
// Where Sonic 1's and Sonic 2's palette buffers are.
constexpr uint32_t sonic_palette_buffer = ram_start + sonic_dry_palette;

// What the link is waiting for from the stub.
enum class live_phase { none, breakpoint, running, writing, reading };

struct live_link {
  child_process emulator;
  std::string rom, home;
  uint32_t buffer = 0, vertical_interrupt = 0;
  live_phase phase = live_phase::none;
  std::string received; // what the stub sent that is not handled yet
  word_list sent;       // the buffer's 64 words, as far as the link knows
  size_t writing_first = 0;
  word_list writing; // the words of the write under way
  bool read_wanted = false;
  bool written_this_stop = false, read_this_stop = false;
  // Each stop: how many, and the time from the stop to the game going on.
  unsigned long stops = 0;
  double stopped_seconds = 0, stop_started = 0;
};
extern live_link live;

// The program the link runs.
extern std::string live_emulator;

// True while an emulator is linked.
bool live_running();
// Starts the emulator on a ROM (its vertical interrupt vector read from
// the ROM), its own configuration in a temporary home so that no dialog of
// it waits for a key, and sets the breakpoint: logs "live: blastem PID on
// ROM", or fails with why it could not start. `palette` is what the store
// holds now: only later changes are sent.
outcome start_live(const std::string &rom, uint32_t buffer,
                   const word_list &palette);
// What serving the stub did.
struct live_served {
  bool ended = false;  // the emulator has quit: "live: ended" is logged
  bool read = false;   // a read of the game's buffer came back
  word_list words;     // its 64 words
  uint32_t buffer = 0; // read from this address
};
// Handles what the stub has sent and answers it, at a stop writing the
// entries of `palette` (64 words) that differ from what the game's buffer
// holds; never waits.
live_served serve_live(const word_list &palette);
// Asks for the game's palette buffer at the next stop.
void ask_live_read();
// Ends the emulator, and the link ("live: ended").
void stop_live();
// The same without a word in the log (for a reset).
void forget_live();
// The read palette buffer into the store as one undo step, the entries
// with no place to go back to ("live: palette read from $FFFB00").
outcome take_live_read(const word_list &words, uint32_t buffer);

// The stub's packet for a command: "$" TEXT "#" and its checksum.
std::string stub_packet(const std::string &text);

#endif
