// How the editor window paints the palette and answers the mouse, drops
// and pastes.
#include "editor_view.h"

#include "app/editor.h"
#include "ops/editing.h"
#include "ops/exchange.h"
#include "palette/palette.h"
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

// Set on the release of a drop: the paste event that follows is its data.
bool drop_arriving = false;

} // namespace

int editor::box_size() const {
  return static_cast<int>(box_size_slider->value());
}

void editor::draw() {
  menu_bar->redraw();
  tabs->redraw();
  draw_children();

  int d = box_size();
  for (int row = 0; row < palette_lines; row++)
    for (int column = 0; column < entries_per_line; column++) {
      const uint8_t *rgb = palette_rgb[row * entries_per_line + column];
      fl_rectf(grid_x + column * d, grid_y + row * d, d, d, rgb[channel_red],
               rgb[channel_green], rgb[channel_blue]);
    }

  fl_rectf(preview_x, preview_y, preview_scale * d, preview_scale * d,
           shade_level(current_color[channel_red]),
           shade_level(current_color[channel_green]),
           shade_level(current_color[channel_blue]));

  fl_draw_box(FL_EMBOSSED_FRAME, grid_x + selected_column * d,
              grid_y + selected_row * d, d, d, FL_BLACK);
}

void editor::follow_selected_entry() {
  selected_column = static_cast<uint8_t>(selected_entry % entries_per_line);
  selected_row = static_cast<uint8_t>(selected_entry / entries_per_line);
  red_slider->value(current_color[channel_red]);
  green_slider->value(current_color[channel_green]);
  blue_slider->value(current_color[channel_blue]);
}

int editor::handle(int event) {
  if (event == FL_PUSH) {
    int d = box_size();
    int x = Fl::event_x();
    int y = Fl::event_y();
    bool on_grid = x >= grid_x && x < grid_x + entries_per_line * d &&
                   y >= grid_y && y < grid_y + palette_lines * d;
    if (on_grid) {
      int column = (x - grid_x) / d;
      int row = (y - grid_y) / d;
      if (column != selected_column || row != selected_row)
        show_change(pick_entry(row * entries_per_line + column));
    }
  }
  switch (event) {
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
      report(paste_colour_text(data));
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
  int used = Fl::handle_(event, window);
  // A slider drag is one undo step, from its press to its release.
  if (event == FL_RELEASE)
    show_change(end_drag());
  return used;
}
