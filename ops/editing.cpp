/*
 * Carries out palette edits and answers each with a change that tells the window which entries to
 * render again and whether the selection or the history moved. Slider edits are grouped into undo
 * steps, which undo and redo then walk through.
 */
#include "editing.h"

#include "ops/many_entries.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"

#include <cstring>
#include <string>

namespace {

const char *const channel_names[] = {"red", "green", "blue"};

// Every entry re-rendered, and shown.
change everything() {
  change c;
  c.rendered.set();
  c.repaint = true;
  return c;
}

// Moves through the history and says which entries it wrote.
change move_in_history(bool (*move)()) {
  // The history functions do not say which entries they wrote, so a copy from before the move is
  // compared afterwards, two bytes an entry: entry 5 is bytes 10 and 11.
  uint8_t before[palette_bytes];
  std::memcpy(before, palette_data, sizeof before);
  change c;
  c.selection = move(); // it selects the first entry it changed
  for (int e = 0; e < palette_entries; e++)
    if (std::memcmp(before + 2 * e, palette_data + 2 * e, 2) != 0)
      c.rendered.set(static_cast<size_t>(e));
  c.history = true;
  c.repaint = true;
  return c;
}

} // namespace

change pick_entry(int e) {
  log_line("editing entry # %d", e);
  select_entry(e);
  selected_range = {}; // a plain press ends a range
  change c;
  c.selection = true;
  c.repaint = true;
  return c;
}

change step_level(int channel, double value, bool dragging) {
  if (channel < channel_red || channel > channel_blue)
    return {};
  // The first call of a drag opens the step and later ones find it open, so the whole drag becomes
  // one undo step, closed by end_drag.
  if (!step_open())
    begin_step(std::string(channel_names[channel]) + " of entry " +
               std::to_string(selected_entry));
  set_component(channel, value);
  change c;
  c.rendered.set(selected_entry);
  c.repaint = true;
  if (!dragging) {
    end_step();
    c.history = true;
  }
  return c;
}

change end_drag() {
  change c;
  if (step_open()) {
    end_step();
    c.history = true;
  }
  return c;
}

change undo() {
  return move_in_history(undo_step);
}

change redo() {
  return move_in_history(redo_step);
}

change show_shade_mode(int mode) {
  set_shade_mode(mode);
  return everything();
}

change show_level_table(level_table table) {
  return set_level_table(table) ? everything() : change{};
}

bool has_unsaved_changes() {
  end_step();
  return unsaved_changes();
}
