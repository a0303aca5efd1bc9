// Palette sets: opening every file a .palset names into its entries as one
// undo step, each entry with its place, and writing the places the entries
// have now as a set.
#ifndef OPS_PALETTE_SET_H
#define OPS_PALETTE_SET_H

#include "formats/palette_set.h"
#include "io/file_io.h"
#include "ops/result.h"
#include "palette/colour_words.h"
#include "palette/places.h"

#include <functional>
#include <string>

// True for a name a palette set has (.palset).
bool is_palette_set_name(const std::string &path);
// What one line of a set puts where: the words of entries from `entry` on,
// and the place the first came from (the others follow it).
struct palette_set_entries {
  int entry = 0;
  word_list words;
  place_source place;
};
// Reads a set's bytes (the set at path, whose folder its names are from)
// as open_palette_set opens them, without changing the palette: each
// line's file read as the File menu reads it, a line that names a palette
// set refused. Each line that opens goes to on_line, in the order of the
// lines; each that cannot, for the first 200 of them, to on_problem with
// its number and why; each cycle's line to on_cycle, when given. Returns
// how many more lines could not be read.
size_t read_palette_set_entries(
    const std::string &path, const std::string &bytes,
    const std::function<void(const palette_set_entries &)> &on_line,
    const std::function<void(size_t number, const std::string &reason)>
        &on_problem,
    const std::function<void(const palette_set_cycle &)> &on_cycle = nullptr);
// Opens each line's file into its entries, as one undo step "opening
// palette set PATH": a raw palette's words from OFFSET, a ROM's at OFFSET
// (saved with its checksum fixed), a save state's colour memory from
// OFFSET. A line that cannot be read or opened, or that names a palette
// set (this one or another), logs "palette set PATH line N: REASON" and
// the rest still opens; past the first 200 such lines, one "palette set
// PATH: N more lines could not be read" after the last line. Then "opened
// palette set PATH (N files)", N the lines that opened.
outcome open_palette_set(const std::string &path);
// The same for a set whose bytes were read already.
outcome open_read_palette_set(const std::string &path, const file_outcome &read,
                              const std::string &bytes);
// Writes the places the entries have now as a set at path, one line per
// run of entries from one file at consecutive offsets, each file named
// from the set's folder; a new name without an extension gets .palset.
outcome save_palette_set(const std::string &path);

#endif
