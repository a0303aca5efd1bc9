// Palettes where the game keeps them: lines read from a ROM at an offset,
// a save state's colour memory (and its video memory as art), a search of
// a ROM for the selected line, and writing the palette back where it came
// from.
#ifndef OPS_GAME_FILES_H
#define OPS_GAME_FILES_H

#include "io/file_io.h"
#include "ops/result.h"

#include <cstddef>
#include <string>

// Where the palette goes back to: the last ROM place opened or found, or
// the last save state opened. A plain load leaves it.
struct game_place {
  bool set = false;
  bool state = false; // a save state: all four lines
  std::string path;
  size_t offset = 0;
  int first_line = 0, lines = 4;
};
extern game_place save_back_place;

// Reads `lines` lines of 32 bytes at offset of a ROM into the palette from
// first_line on, as one undo step: "opened PATH at $OFFSET: lines F to L".
outcome open_rom_palette(const std::string &path, size_t offset, int first_line,
                         int lines);
// A save state: its colour memory becomes all four lines (one undo step),
// "opened save state PATH"; its video memory the art, 2,048 tiles.
outcome open_save_state(const std::string &path);
outcome open_read_save_state(const std::string &path, const file_outcome &read,
                             const std::string &bytes);
// Looks for the selected entry's line in a ROM at even offsets. Found
// once, that place is where the line goes back; found more often, each
// place is logged and none chosen.
outcome find_line_in_rom(const std::string &path);
// Writes the palette back where it came from: the ROM's lines at their
// offset with its checksum fixed, or the save state's colour memory.
outcome save_back();
bool can_save_back();

#endif
