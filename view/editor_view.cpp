// How the editor window paints the palette and answers the mouse, drops
// and pastes.
#include "editor_view.h"

#include "app/art_window.h"
#include "app/editor.h"
#include "app/level_window.h"
#include "app/screen_window.h"
#include "ops/cycles.h"
#include "ops/editing.h"
#include "ops/exchange.h"
#include "ops/many_entries.h"
#include "palette/palette.h"
#include "palette/places.h"
#include "palette/shown.h"
#include "view/controls.h"
#include "view/drops.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace {

constexpr int grid_x = 32;
constexpr int grid_y = 64;
constexpr int preview_x = 384;
constexpr int preview_y = 208;
constexpr int preview_scale = 3;
// The status line, inside the editor tab under the box-size slider.
constexpr int status_x = 32;
constexpr int status_y = 424;
constexpr int status_width = 576;
constexpr int status_height = 24;
// The inset of a label aligned to a side, as the toolkit draws one.
constexpr int label_inset = 3;

// Set on the release of a drop: the paste event that follows is its data.
bool drop_arriving = false;

// A press on a box, and the other box the mouse is over while it is held:
// its release there swaps (or with Ctrl copies) the two. -1 for none.
int drag_from = -1;
int drag_target = -1;

// The entry under the mouse, or -1 off the grid.
int entry_under_mouse(int d) {
  int x = Fl::event_x(), y = Fl::event_y();
  if (x < grid_x || x >= grid_x + entries_per_line * d || y < grid_y ||
      y >= grid_y + palette_lines * d)
    return -1;
  return (y - grid_y) / d * entries_per_line + (x - grid_x) / d;
}

// A frame of two colours, light outside and dark inside, that shows on a
// box of any colour.
void draw_range_frame(int x, int y, int d) {
  fl_color(FL_WHITE);
  fl_rect(x, y, d, d);
  if (d > 2) {
    fl_color(FL_BLACK);
    fl_rect(x + 1, y + 1, d - 2, d - 2);
  }
}

// Keys the window takes before a focused slider can (which takes the
// arrows whatever the modifiers): Ctrl+arrows move the selection,
// Ctrl+Shift+Up and Down are Brighter and Darker.
bool take_grid_key() {
  int state = Fl::event_state();
  if (!(state & FL_CTRL) || (state & (FL_ALT | FL_META)))
    return false;
  int key = Fl::event_key();
  bool shift = state & FL_SHIFT;
  if (shift && key == FL_Up)
    brighter_cb(main_window, nullptr);
  else if (shift && key == FL_Down)
    darker_cb(main_window, nullptr);
  else if (shift)
    return false;
  else if (key == FL_Left)
    show_change(move_selection(-1, 0));
  else if (key == FL_Right)
    show_change(move_selection(1, 0));
  else if (key == FL_Up)
    show_change(move_selection(0, -1));
  else if (key == FL_Down)
    show_change(move_selection(0, 1));
  else
    return false;
  return true;
}

} // namespace

int editor::box_size() const {
  return static_cast<int>(box_size_slider->value());
}

void editor::redraw_entry(int e) {
  if (damage() & ~(FL_DAMAGE_USER1 | FL_DAMAGE_CHILD) ||
      (entry_to_draw >= 0 && entry_to_draw != e)) {
    redraw();
    return;
  }
  entry_to_draw = e;
  int d = box_size();
  damage(FL_DAMAGE_USER1, grid_x + e % entries_per_line * d,
         grid_y + e / entries_per_line * d, d, d);
  damage(FL_DAMAGE_USER1, preview_x, preview_y, preview_scale * d,
         preview_scale * d);
}

void editor::redraw_shown(const std::bitset<64> &entries) {
  if (damage() & ~(FL_DAMAGE_USER1 | FL_DAMAGE_CHILD)) {
    redraw();
    return;
  }
  int d = box_size();
  for (int e = 0; e < palette_entries; e++) {
    if (!entries.test(static_cast<size_t>(e)))
      continue;
    if (entry_to_draw < 0)
      entry_to_draw = e; // what draw() takes for a drawing of boxes alone
    damage(FL_DAMAGE_USER1, grid_x + e % entries_per_line * d,
           grid_y + e / entries_per_line * d, d, d);
  }
  if (entries.test(selected_entry))
    damage(FL_DAMAGE_USER1, preview_x, preview_y, preview_scale * d,
           preview_scale * d);
}

void editor::draw() {
  int only = entry_to_draw;
  entry_to_draw = -1;
  if (only >= 0 && !(damage() & ~(FL_DAMAGE_USER1 | FL_DAMAGE_CHILD))) {
    // One entry changed (a slider step): the widgets that changed
    // themselves, then the grid and preview clipped to the damage.
    for (int i = 0; i < children(); i++)
      update_child(*child(i));
  } else {
    menu_bar->redraw();
    tabs->redraw();
    draw_children();
  }
  draw_status();

  int d = box_size();
  // The palette shown: the store's, or a played frame or a fade's step.
  const uint8_t(*shown)[3] = shown_rgb();
  for (int row = 0; row < palette_lines; row++)
    for (int column = 0; column < entries_per_line; column++) {
      const uint8_t *rgb = shown[row * entries_per_line + column];
      fl_rectf(grid_x + column * d, grid_y + row * d, d, d, rgb[channel_red],
               rgb[channel_green], rgb[channel_blue]);
    }

  if (entries_shown_over().test(selected_entry)) {
    const uint8_t *rgb = shown_rgb_of(selected_entry);
    fl_rectf(preview_x, preview_y, preview_scale * d, preview_scale * d,
             rgb[channel_red], rgb[channel_green], rgb[channel_blue]);
  } else {
    fl_rectf(preview_x, preview_y, preview_scale * d, preview_scale * d,
             shade_level(current_color[channel_red]),
             shade_level(current_color[channel_green]),
             shade_level(current_color[channel_blue]));
  }

  for (int e = 0; e < palette_entries; e++)
    if (selected_range.holds(e))
      draw_range_frame(grid_x + e % entries_per_line * d,
                       grid_y + e / entries_per_line * d, d);
  if (drag_target >= 0) {
    fl_color(FL_RED);
    int x = grid_x + drag_target % entries_per_line * d;
    int y = grid_y + drag_target / entries_per_line * d;
    fl_rect(x, y, d, d);
    if (d > 2)
      fl_rect(x + 1, y + 1, d - 2, d - 2);
  }

  fl_draw_box(FL_EMBOSSED_FRAME, grid_x + selected_column * d,
              grid_y + selected_row * d, d, d, FL_BLACK);
}

void editor::show_status() {
  std::string text = cycle_status_text(selected_entry);
  if (text == status_text_)
    return;
  status_text_ = text;
  damage(FL_DAMAGE_USER1, status_x, status_y, status_width, status_height);
}

void editor::draw_status() {
  if (tabs->value() != tabs->child(0))
    return; // the other tab shows
  fl_rectf(status_x, status_y, status_width, status_height,
           FL_BACKGROUND_COLOR);
  fl_color(FL_FOREGROUND_COLOR);
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  fl_draw(status_text_.c_str(), status_x + label_inset, status_y,
          status_width - 2 * label_inset, status_height,
          FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
}

void editor::follow_selected_entry() {
  selected_column = static_cast<uint8_t>(selected_entry % entries_per_line);
  selected_row = static_cast<uint8_t>(selected_entry / entries_per_line);
  red_slider->value(current_color[channel_red]);
  green_slider->value(current_color[channel_green]);
  blue_slider->value(current_color[channel_blue]);
}

int editor::handle(int event) {
  int d = box_size();
  if (event == FL_PUSH) {
    int e = entry_under_mouse(d);
    drag_from = -1;
    drag_target = -1;
    if (e >= 0) {
      if (Fl::event_state(FL_SHIFT)) {
        show_change(select_range_to(e));
      } else {
        show_change(end_range());
        if (e != selected_entry)
          show_change(pick_entry(e));
        drag_from = e;
      }
      Fl_Double_Window::handle(event);
      return 1; // the drag and the release come here
    }
  }
  switch (event) {
  case FL_DRAG:
    if (drag_from >= 0) {
      int e = entry_under_mouse(d);
      int target = e == drag_from ? -1 : e;
      if (target != drag_target) {
        drag_target = target;
        redraw();
      }
      return 1;
    }
    break;
  case FL_RELEASE:
    if (drag_from >= 0) {
      int from = drag_from, to = entry_under_mouse(d);
      bool had_target = drag_target >= 0;
      drag_from = drag_target = -1;
      if (had_target)
        redraw();
      if (to >= 0 && to != from)
        run_operation("dragging entry " + std::to_string(from) + " to entry " +
                          std::to_string(to),
                      [&] {
                        return drag_entry(from, to,
                                          Fl::event_state(FL_CTRL) != 0);
                      });
      return 1;
    }
    break;
  case FL_DND_ENTER:
  case FL_DND_DRAG:
    // The window takes drops itself: without this FLTK refuses the release.
    if (event == FL_DND_ENTER)
      drop_arriving = false;
    Fl::belowmouse(this);
    return 1;
  case FL_DND_LEAVE:
    return 1;
  case FL_DND_RELEASE:
    drop_arriving = true; // its data comes next, as a paste
    return 1;
  case FL_PASTE: {
    const char *text = Fl::event_text();
    std::string data = text ? std::string(text, Fl::event_length()) : "";
    if (drop_arriving) {
      drop_arriving = false;
      open_dropped(data);
    } else {
      run_operation("pasting", [&] { return paste_colour_text(data); });
    }
    return 1;
  }
  case FL_SHORTCUT:
    // Ctrl+Y redoes too, beside the Redo item's own Ctrl+Shift+Z.
    if (Fl::test_shortcut(FL_CTRL + 'y')) {
      redo_cb(this, nullptr);
      return 1;
    }
    break;
  default:
    break;
  }
  return Fl_Double_Window::handle(event) ? 1 : 0;
}

void paste_from_clipboard() {
  drop_arriving = false;
  Fl::paste(*main_window, 1); // arrives in editor::handle
}

int dispatch_event(int event, Fl_Window *window) {
  if (event == FL_KEYBOARD &&
      (window == main_window ||
       (art_window_shown() && window == the_art_window()) ||
       (screen_window_shown() && window == the_screen_window()) ||
       (level_window_shown() && window == the_level_window())) &&
      take_grid_key())
    return 1;
  int used = Fl::handle_(event, window);
  // A slider drag is one undo step, from its press to its release.
  if (event == FL_RELEASE)
    show_change(end_drag());
  return used;
}
