// Where each entry came from: the file (a raw palette, a ROM or a save
// state) and the byte offset its word was read from, so that a save can
// put it back there. Part of every undo step, as the words are.
#ifndef PALETTE_PLACES_H
#define PALETTE_PLACES_H

#include "palette.h"

#include <cstdint>
#include <string>
#include <vector>

enum class place_kind : uint8_t {
  none,      // nothing loaded it, or an import from another tool's format
  raw,       // a raw palette file: the word at offset
  rom,       // a ROM: the word at offset, saved with its checksum fixed
  state,     // a save state: offset is into its colour memory
  state_ram, // a save state: offset is into the game's RAM ($FF0000 on)
};

// An entry's place. The file is a number into the files named so far, so
// that a place is copied as plain bytes.
struct entry_place {
  uint32_t offset = 0;
  uint16_t file = 0;
  place_kind kind = place_kind::none;
};

// Where entries first to first + count - 1 go, for set_places: the word of
// entry first + i at offset + 2i.
struct place_source {
  place_kind kind = place_kind::none;
  std::string path;
  uint32_t offset = 0;
};

extern entry_place entry_places[palette_entries];

// The path of a place's file ("" for none).
const std::string &place_path(const entry_place &p);
// Gives entries first to first + count - 1 (those inside the palette) the
// places of `from`; a source of kind none clears them.
void set_places(int first, int count, const place_source &from);
// Forgets every place and every file named.
void clear_places();

// "entries 3 to 5, 9 to 9": the runs of the entries marked in `entries`,
// "" for none.
std::string entry_runs_text(const std::vector<bool> &entries);
// The status line's text of entry e: "entry 37: line 2, index 5, $0A4E,
// from NAME at $2A" (NAME without its folder), or "..., not from a file".
std::string entry_status_text(int e);

#endif
