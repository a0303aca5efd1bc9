#include "controls.h"

#include "app/editor.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <FL/Fl.H>

#include <FL/Fl_Valuator.H>
#include <string>

namespace {

const char *const channel_names[] = {"red", "green", "blue"};

} // namespace

void color_slider_cb(Fl_Widget *w, long channel) {
  if (channel < channel_red || channel > channel_blue)
    return;
  // A mouse drag stays one step until its release (see dispatch_event);
  // a key press is a step of its own.
  if (!step_open())
    begin_step(std::string(channel_names[channel]) + " of entry " +
               std::to_string(selected_entry));
  set_component(static_cast<int>(channel),
                static_cast<Fl_Valuator *>(w)->value());
  if (Fl::event() != FL_PUSH && Fl::event() != FL_DRAG) {
    end_step();
    update_edit_menu();
  }
  main_window->redraw();
}

void level_table_cb(Fl_Widget *, void *table) {
  if (set_level_table(static_cast<int>(reinterpret_cast<fl_intptr_t>(table))))
    main_window->redraw();
}

namespace {

// Shows what an undo or a redo did: the entry it selected, the Edit menu.
void show_history_move(bool moved) {
  if (moved)
    main_window->follow_selected_entry();
  update_edit_menu();
  main_window->redraw();
}

} // namespace

void undo_cb(Fl_Widget *, void *) {
  show_history_move(undo_step());
}

void redo_cb(Fl_Widget *, void *) {
  show_history_move(redo_step());
}

void shade_mode_cb(Fl_Widget *, long mode) {
  set_shade_mode(static_cast<int>(mode));
  main_window->redraw();
}

void box_size_cb(Fl_Widget *, long) {
  main_window->redraw();
}
