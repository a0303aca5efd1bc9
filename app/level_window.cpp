/*
 * Builds two windows, the level view and the list of a project file's sections, and keeps one of
 * each from its first request on. The level window's controls and scroll bars report to callbacks,
 * and a resize places its parts again before show_level fits the level to the new canvas. The zone
 * window has a row of buttons under a list that takes the spare room.
 */
#include "level_window.h"

#include "ops/zone.h"
#include "view/level_view.h"

#include <FL/Fl_Return_Button.H>
#include <string>

namespace {

constexpr int control_y = 5;
constexpr int control_height = 25;
constexpr int view_y = 2 * control_y + control_height;
constexpr int layer_x = 50, layer_width = 120;
constexpr int backdrop_x = 290, backdrop_width = 60;
constexpr int zoom_x = 410, zoom_width = 60;
constexpr int bar = 16;
constexpr int warning_height = 25;
constexpr int first_width = 640, first_height = 448;

constexpr int zone_width = 420, zone_height = 360;
constexpr int margin = 10, button_width = 100, button_height = 28;

level_window *window = nullptr;
zone_window *sections_window = nullptr;

} // namespace

level_window::level_window()
    : Fl_Window(first_width + bar, view_y + first_height + bar + warning_height,
                "level") {
  layer_choice =
      new Fl_Choice(layer_x, control_y, layer_width, control_height, "layer");
  layer_choice->add("foreground|background");
  layer_choice->value(0);
  layer_choice->callback(level_layer_cb);
  backdrop_spinner = new Fl_Spinner(backdrop_x, control_y, backdrop_width,
                                    control_height, "backdrop entry");
  backdrop_spinner->range(0, 63);
  backdrop_spinner->step(1);
  backdrop_spinner->value(default_backdrop);
  backdrop_spinner->callback(level_backdrop_cb);
  zoom_choice =
      new Fl_Choice(zoom_x, control_y, zoom_width, control_height, "zoom");
  // Items count from 0, so item zoom - 1 stands for that zoom and value(0) below picks 1x.
  for (int zoom = 1; zoom <= max_level_zoom; zoom++)
    zoom_choice->add((std::to_string(zoom) + "x").c_str());
  zoom_choice->value(0);
  zoom_choice->callback(level_zoom_cb);
  canvas = new level_canvas(0, view_y, first_width, first_height);
  down = new Fl_Scrollbar(first_width, view_y, bar, first_height);
  down->type(FL_VERTICAL);
  down->callback(level_scroll_cb);
  across = new Fl_Scrollbar(0, view_y + first_height, first_width, bar);
  across->type(FL_HORIZONTAL);
  across->callback(level_scroll_cb);
  warning = new Fl_Box(0, view_y + first_height + bar, first_width + bar,
                       warning_height, "");
  warning->box(FL_FLAT_BOX); // redrawn alone, not the window under it
  warning->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  end();
  resizable(canvas);
  // The smallest size a user can drag to is 200 by 35 + 100 + 16 + 25 = 176, which leaves a canvas
  // of 184 by 100.
  size_range(200, view_y + 100 + bar + warning_height);
}

void level_window::resize(int x, int y, int w, int h) {
  // The base class goes first: it stretches the children along with the canvas, the resizable one,
  // and the places set below then replace what it did. A window of 800 by 600 gets a canvas of 784
  // by 524; one too small for the bars still gets a pixel each way.
  Fl_Window::resize(x, y, w, h);
  // The controls keep their places; the view takes what is left.
  const int view_w = w - bar > 1 ? w - bar : 1;
  const int view_h = h - view_y - bar - warning_height > 1
                         ? h - view_y - bar - warning_height
                         : 1;
  layer_choice->resize(layer_x, control_y, layer_width, control_height);
  backdrop_spinner->resize(backdrop_x, control_y, backdrop_width,
                           control_height);
  zoom_choice->resize(zoom_x, control_y, zoom_width, control_height);
  canvas->resize(0, view_y, view_w, view_h);
  down->resize(view_w, view_y, bar, view_h);
  across->resize(0, view_y + view_h, view_w, bar);
  warning->resize(0, view_y + view_h + bar, w, warning_height);
  show_level();
}

level_window *the_level_window() {
  if (!window)
    window = new level_window();
  return window;
}

bool level_window_shown() {
  return window && window->shown();
}

zone_window::zone_window() : Fl_Window(zone_width, zone_height, zone_title) {
  sections = new Fl_Hold_Browser(margin, margin, zone_width - 2 * margin,
                                 zone_height - 3 * margin - button_height);
  sections->format_char(0); // names are shown as they are
  sections->callback(zone_section_cb);
  // The callback also runs when the mouse is released on the line already selected, so a second
  // click there is reported too.
  sections->when(FL_WHEN_CHANGED | FL_WHEN_RELEASE_ALWAYS);
  const int y = zone_height - margin - button_height;
  // Counted from the right edge: Cancel starts at 420 - 2 * 110 = 200 and Open at 310, a 10-pixel
  // gap apart.
  cancel_button = new Fl_Button(zone_width - 2 * (button_width + margin), y,
                                button_width, button_height, "Cancel");
  cancel_button->callback(zone_cancel_cb);
  open_button = new Fl_Return_Button(zone_width - button_width - margin, y,
                                     button_width, button_height, "Open");
  open_button->callback(zone_open_cb);
  end();
  resizable(sections);
  // Keeps the list above the other windows without blocking them; FLTK needs this set before the
  // window is shown.
  set_non_modal();
}

zone_window *the_zone_window() {
  if (!sections_window)
    sections_window = new zone_window();
  return sections_window;
}

bool zone_window_shown() {
  return sections_window && sections_window->shown();
}
