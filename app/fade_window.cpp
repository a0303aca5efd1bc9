/*
 * Lays out the fade window in three rows and routes its input: both choices and the slider share
 * fade_control_cb, while Play has a callback of its own. The window is made at the first request,
 * and later requests get the same one. Shortcut keys its own widgets leave unused go on to the
 * main window, and hiding it is reported through fade_window_hidden.
 */
#include "fade_window.h"

#include "app/editor.h"
#include "palette/fade.h"
#include "view/time_view.h"

namespace {

constexpr int window_width = 360, window_height = 140;
constexpr int control_x = 80, control_width = 200;
constexpr int row_height = 25, gap = 10;
constexpr int play_width = 60;

fade_window *window = nullptr;

} // namespace

fade_window::fade_window() : Fl_Window(window_width, window_height, "fade") {
  int y = gap;
  kind_choice = new Fl_Choice(control_x, y, control_width, row_height, "kind");
  kind_choice->add("from black|to black|from white|to white");
  kind_choice->value(0);
  kind_choice->callback(fade_control_cb);
  y += row_height + gap;
  entries_choice =
      new Fl_Choice(control_x, y, control_width, row_height, "entries");
  entries_choice->add("0 to 63 (all)|16 to 63 (a level's fade-in)");
  entries_choice->value(0);
  entries_choice->callback(fade_control_cb);
  y += row_height + gap;
  step_slider =
      new Fl_Hor_Value_Slider(control_x, y, control_width, row_height, "step");
  step_slider->range(0, fade_steps);
  step_slider->step(1);
  step_slider->value(0);
  step_slider->align(FL_ALIGN_LEFT);
  step_slider->callback(fade_control_cb);
  // Play ends the slider's row: 80 + 200 + 10 puts it at x 290, and its 60 pixels leave a 10-pixel
  // margin in the 360-pixel window.
  play_button = new Fl_Button(control_x + control_width + gap, y, play_width,
                              row_height, "Play");
  play_button->callback(fade_play_cb);
  end();
}

int fade_window::handle(int event) {
  if (event == FL_SHORTCUT) {
    // The main window's menu keys (Ctrl+Z, Ctrl+P, ...) work here too.
    if (Fl_Window::handle(event))
      return 1;
    return main_window->handle(FL_SHORTCUT);
  }
  return Fl_Window::handle(event);
}

void fade_window::hide() {
  // The base class hides first, so fade_window_shown() is already false when fade_window_hidden
  // runs.
  Fl_Window::hide();
  fade_window_hidden();
}

fade_window *the_fade_window() {
  if (!window)
    window = new fade_window();
  return window;
}

bool fade_window_shown() {
  return window && window->shown();
}
