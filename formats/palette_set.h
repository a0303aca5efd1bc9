// Palette sets (.palset): a small text file saying which file goes to
// which entries, one line each:
//   FILE at ENTRY [offset OFFSET] [count N]   # a comment
// and the colour cycles played over them, a line each:
//   cycle FILE at ENTRY[,ENTRY...] count K every P [order O,O,...] [start F]
//         [palette dry|water|both]
// FILE is relative to the set's folder, in double quotes when it holds
// spaces (\" and \\ inside quotes); ENTRY, OFFSET and N are numbers as
// offsets are written (decimal, $ or 0x). Reading and writing the text
// only: what each file is, and loading it, is the editor's.
#ifndef FORMATS_PALETTE_SET_H
#define FORMATS_PALETTE_SET_H

#include "palette/cycle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The extension of a palette set's name.
constexpr const char *palette_set_extension = ".palset";

// One line of a set.
struct palette_set_line {
  size_t number = 0; // its line number, from 1
  std::string file;  // as written: relative to the set's folder, or not
  int entry = 0;     // 0 to 63
  bool has_offset = false;
  size_t offset = 0;
  bool has_count = false;
  int count = 0; // 1 to 64
};

// A line that could not be read, and why.
struct palette_set_problem {
  size_t number = 0;
  std::string reason;
};

// A cycle line of a set, and its line number.
struct palette_set_cycle {
  size_t number = 0;
  colour_cycle cycle;
};

struct palette_set {
  std::vector<palette_set_line> lines;
  std::vector<palette_set_cycle> cycles;     // in the order of their lines
  std::vector<palette_set_problem> problems; // in order of their lines
};

// Reads a set's text a line at a time, keeping none: each line that holds
// something goes to on_line or, when it cannot be read, to on_problem (and
// the others are still read), in the order of the lines. Blank lines and
// comments are skipped.
void read_palette_set(
    const std::string &text,
    const std::function<void(const palette_set_line &)> &on_line,
    const std::function<void(const palette_set_problem &)> &on_problem);
// The same, with each cycle's line to on_cycle.
void read_palette_set(
    const std::string &text,
    const std::function<void(const palette_set_line &)> &on_line,
    const std::function<void(const palette_set_problem &)> &on_problem,
    const std::function<void(const palette_set_cycle &)> &on_cycle);
// The same, all the lines, cycles and problems kept.
palette_set read_palette_set(const std::string &text);
// One line's text, with the file quoted when it needs to be, the offset
// always given and the count when it is above 0: "\"a b.bin\" at 16
// offset $0 count 4".
std::string palette_set_line_text(const palette_set_line &line);
// A cycle's line: "cycle \"Cycle - GHZ.bin\" at 40 count 4 every 6", the
// entries listed when they were ("at 43,45,46"), order, start and the
// palette when they are given (the palette when it is not the dry one).
std::string palette_set_cycle_text(const colour_cycle &cycle);

#endif
