// File/Save: each changed entry written back to the place it came from,
// a file at a time, and what is left with no place to go.
#ifndef OPS_SAVE_PLACES_H
#define OPS_SAVE_PLACES_H

#include "ops/result.h"
#include "palette/places.h"

#include <cstdint>
#include <string>
#include <vector>

// True when some entry differs from what its file holds and has a place
// to go back to: what greys File/Save.
bool can_save_to_places();
// "entries A to B, C to D": the changed entries with no place, "" when
// every changed entry has one.
std::string unplaced_changes();
// Writes, for each file, exactly the changed entries that came from it at
// their offsets, in one read-modify-write through the safe save and under
// the file's lock: a raw palette's words, a ROM's (its checksum fixed), a
// save state's colour memory; no file changes length. Entries that claim
// the same bytes of a file with different words are not written: "not
// saved: entries A and B claim the same bytes of PATH with different
// words". Each file's save logs "saving the palette to PATH", its success
// and "saved PATH (entries A to B)"; a file that fails logs why and the
// rest go on. Then "not saved: entries A to B have no file to go back to"
// for what had no place. The entries written count as saved.
outcome save_to_places();

// A word to write back: the entry it is and the place it goes to.
struct word_to_place {
  int entry = 0; // 0 to 63
  uint16_t word = 0;
  place_source place;
};
// Writes words to their places as save_to_places writes the changed
// entries (grouped by file, each file in one read-modify-write under its
// lock, the clash rule, the same log), whatever the palette holds; true
// for each entry written.
std::vector<bool> save_words_to_places(const std::vector<word_to_place> &words);

#endif
