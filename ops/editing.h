// Editing the palette in the window: selecting an entry, stepping a level,
// undo and redo, the shade mode and the level table.
#ifndef OPS_EDITING_H
#define OPS_EDITING_H

#include "ops/result.h"
#include "palette/levels.h"

// Makes entry e the edited one, after "editing entry # N"; ends a range.
change pick_entry(int e);
// Sets one level of the selected entry from a slider's value (channel 0
// red, 1 green, 2 blue). A drag stays one undo step until end_drag; any
// other step is an undo step of its own.
change step_level(int channel, double value, bool dragging);
// Ends the undo step of a slider drag, if one is open.
change end_drag();
// Takes back the last palette change, or makes it again.
change undo();
change redo();
// Shows the palette in shade mode 0 normal, 1 shadow or 2 highlight.
change show_shade_mode(int mode);
// Shows the palette under a level table (linear_levels or measured_levels).
change show_level_table(level_table table);
// True when the palette differs from what was last read from or written to
// a file (an open slider step is ended first).
bool has_unsaved_changes();

#endif
