/*
 * Turns sliders, buttons and menu items into editing operations. Callbacks that can change palette
 * colours go through run_operation under a name; those for the selection, level table and shade
 * mode pass their result straight to show_change.
 */
#include "controls.h"

#include "app/editor.h"
#include "ops/editing.h"
#include "ops/many_entries.h"
#include "palette/palette.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/Fl_Valuator.H>

void color_slider_cb(Fl_Widget *w, long channel) {
  // A mouse drag stays one step until its release (see dispatch_event);
  // a key press is a step of its own.
  bool dragging = Fl::event() == FL_PUSH || Fl::event() == FL_DRAG;
  run_operation("a level of entry " + std::to_string(selected_entry), [&] {
    return step_level(static_cast<int>(channel),
                      static_cast<Fl_Valuator *>(w)->value(), dragging);
  });
}

void level_table_cb(Fl_Widget *, void *table) {
  // The user data is the table's number stored in the pointer itself, so it is cast through an
  // integer and never dereferenced.
  show_change(show_level_table(
      static_cast<level_table>(reinterpret_cast<fl_intptr_t>(table))));
}

void undo_cb(Fl_Widget *, void *) {
  run_operation("undo", [] { return undo(); });
}

void redo_cb(Fl_Widget *, void *) {
  run_operation("redo", [] { return redo(); });
}

void select_line_cb(Fl_Widget *, void *) {
  show_change(select_line());
}

void gradient_cb(Fl_Widget *, void *) {
  run_operation("gradient", [] { return gradient(); });
}

void brighter_cb(Fl_Widget *, void *) {
  run_operation("brighter", [] { return brighter(); });
}

void darker_cb(Fl_Widget *, void *) {
  run_operation("darker", [] { return darker(); });
}

void reverse_cb(Fl_Widget *, void *) {
  run_operation("reversing the range", [] { return reverse_range(); });
}

void shade_mode_cb(Fl_Widget *, long mode) {
  show_change(show_shade_mode(static_cast<int>(mode)));
}

void box_size_cb(Fl_Widget *, long) {
  // The whole window is redrawn because the grid and the preview both change size, and a smaller
  // grid must uncover background.
  main_window->redraw(); // the next draw reads the new size
}
