/*
 * Lays out the art window's two rows of controls above a scrolling canvas, and keeps the one
 * instance of that window. The constructor only builds widgets and connects them to callbacks;
 * opening files and changing settings happen in those callbacks. Other code reaches the window
 * through the accessor, which builds it on first call, or asks whether it is shown without
 * building it.
 */
#include "art_window.h"

#include "art/render.h"
#include "files/art_files.h"
#include "view/art_view.h"

#include <iterator>
#include <string>

namespace {

constexpr int control_y = 5;
constexpr int control_height = 25;
constexpr int second_row_y = 2 * control_y + control_height;
// 35 + 25 + 5 = 65, so a window 560 high leaves 495 pixels for the view.
constexpr int view_y = second_row_y + control_height + control_y;
constexpr int tiles_x = 110;
constexpr int open_x = 5, open_width = 100;
constexpr int line_x = 150, choice_width = 50;
constexpr int zoom_x = 250;
constexpr int columns_x = 420;
constexpr int transparent_x = 480, transparent_width = 250;
constexpr int window_width = 740, window_height = 560;

art_window *window = nullptr;

} // namespace

art_window::art_window(int w, int h) : Fl_Window(w, h, "art") {
  open_button = new Fl_Button(open_x, control_y, open_width, control_height,
                              "Open art...");
  open_button->callback(open_art_cb);
  line_choice =
      new Fl_Choice(line_x, control_y, choice_width, control_height, "line");
  // The bars split this into four items, so an item's position equals the number it shows.
  line_choice->add("0|1|2|3");
  line_choice->value(0);
  line_choice->callback(art_line_cb);
  zoom_choice = new Fl_Choice(zoom_x, control_y, choice_width + 10,
                              control_height, "zoom");
  for (int zoom = 1; zoom <= max_art_zoom; zoom++)
    zoom_choice->add((std::to_string(zoom) + "x").c_str());
  zoom_choice->value(0);
  zoom_choice->callback(art_zoom_cb);
  columns_choice = new Fl_Choice(columns_x, control_y, choice_width,
                                 control_height, "tiles a row");
  // The choice is set by position, not by count, so the loop looks for the current column count in
  // the table. Without a match, the first item stays selected.
  int first_columns = 0;
  for (size_t i = 0; i < std::size(art_column_counts); i++) {
    columns_choice->add(std::to_string(art_column_counts[i]).c_str());
    if (art_column_counts[i] == art_view().columns) // the first setting
      first_columns = static_cast<int>(i);
  }
  columns_choice->value(first_columns);
  columns_choice->callback(art_columns_cb);
  transparent_button =
      new Fl_Check_Button(transparent_x, control_y, transparent_width,
                          control_height, "show index 0 as transparent");
  transparent_button->callback(art_transparent_cb);
  map_button = new Fl_Button(open_x, second_row_y, open_width, control_height,
                             "Open map...");
  map_button->callback(open_map_cb);
  tiles_button = new Fl_Button(tiles_x, second_row_y, open_width,
                               control_height, "Show tiles");
  tiles_button->callback(show_tiles_cb);
  scroll = new Fl_Scroll(0, view_y, w, h - view_y);
  // Made while the scroll is the open group, so it becomes the scroll's child and moves with it.
  // Its size of one pixel is only a start.
  canvas = new art_canvas(0, view_y, 1, 1);
  scroll->end();
  end();
  // Extra space goes to the view; the controls keep their size.
  resizable(scroll);
}

art_window *the_art_window() {
  if (!window)
    window = new art_window(window_width, window_height);
  return window;
}

bool art_window_shown() {
  return window && window->shown();
}
