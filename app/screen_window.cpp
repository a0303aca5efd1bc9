/*
 * Builds the screen window, a zoom choice and a game choice above the canvas, and keeps the one
 * made at the first request. Both choices report to callbacks.
 */
#include "screen_window.h"

#include "view/screen_view.h"

#include <string>

namespace {

constexpr int control_y = 5;
constexpr int control_height = 25;
constexpr int view_y = 2 * control_y + control_height;
constexpr int zoom_x = 50, zoom_width = 60;
constexpr int game_x = 170, game_width = 100;
constexpr int first_width = 320, first_height = 224;
constexpr int most_zoom = 4;

screen_window *window = nullptr;

} // namespace

screen_window::screen_window()
    : Fl_Window(first_width, view_y + first_height, "screen") {
  zoom_choice =
      new Fl_Choice(zoom_x, control_y, zoom_width, control_height, "zoom");
  // Item zoom - 1 stands for each zoom: item 0 is 1x and item 3 is 4x.
  for (int zoom = 1; zoom <= most_zoom; zoom++)
    zoom_choice->add((std::to_string(zoom) + "x").c_str());
  zoom_choice->value(0);
  zoom_choice->callback(screen_zoom_cb);
  game_choice =
      new Fl_Choice(game_x, control_y, game_width, control_height, "game");
  game_choice->add("none|Sonic 1|Sonic 2");
  game_choice->value(0);
  game_choice->callback(screen_game_cb);
  canvas = new screen_canvas(0, view_y, first_width, first_height);
  // No child is made resizable, so the user cannot drag the window to another size; it starts at
  // 320 by 35 + 224 = 259.
  end();
}

screen_window *the_screen_window() {
  if (!window)
    window = new screen_window();
  return window;
}

bool screen_window_shown() {
  return window && window->shown();
}
