// Working on many entries at once: a range of entries in entry order, and
// what is done to it (a gradient, brighter and darker, reverse), swapping
// and copying one entry onto another, moving the selection by keys, and
// setting an entry's word from typed text.
#ifndef OPS_MANY_ENTRIES_H
#define OPS_MANY_ENTRIES_H

#include "ops/result.h"

#include <string>

// Entries first to last, both included, in entry order (across lines);
// none when first is -1.
struct entry_range {
  int first = -1, last = -1;
  bool active() const { return first >= 0; }
  bool holds(int e) const { return active() && e >= first && e <= last; }
};

// The range selected now. The selected entry stays the one pressed first,
// at one of its ends.
extern entry_range selected_range;

// Selects the entries from the selected entry to e, after "selected
// entries A to B". e being the selected entry ends the range instead.
change select_range_to(int e);
// Selects the selected entry's line of 16.
change select_line();
// Ends the range, if there is one; the selected entry stays.
change end_range();

// The entries strictly between the range's ends get, channel by channel,
// the levels on the straight line between the ends' levels (a half
// rounded toward the brighter level). Needs a range of 3 or more.
change gradient();
// Every entry of the range (or the selected entry alone) one level up or
// down on each channel, stopping at 0 and 14.
change brighter();
change darker();
// The range's words in reverse order.
change reverse_range();

// A drag from entry `from` released over entry `to`: swaps their words,
// or with `copy` writes from's word onto to.
change drag_entry(int from, int to, bool copy);

// Moves the selection by columns and lines within the grid, stopping at its
// edges, as a press on the new box would.
change move_selection(int columns, int lines);

// Writes the first colour word of text (as a paste reads it) to the
// selected entry: "set entry N to $XXXX". Refuses text without one.
outcome set_entry_text(const std::string &text);

#endif
