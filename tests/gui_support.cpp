#include <gtest/gtest.h>

#include "gui_support.h"

#include "palette/palette.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <cstdio>
#include <cstring>

std::string describe(const color &c) {
  return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
         std::to_string(c.blue) + ")";
}

void reset_editor() {
  std::memset(palette_data, 0, sizeof palette_data);
  std::memset(palette_rgb, 0, sizeof palette_rgb);
  std::memset(current_color, 0, sizeof current_color);
  selected_entry = 0;
  set_shade(shade_normal);
  main_window->selected_column = 0;
  main_window->selected_row = 0;
  main_window->red_slider->value(0);
  main_window->green_slider->value(0);
  main_window->blue_slider->value(0);
  main_window->box_size_slider->value(32);
  for (int mode = 0; mode < 3; mode++)
    mode_button(mode)->value(0);
  main_window->tabs->value(editor_tab());
  draw_now();
}

void convert_all_quietly() {
  stdout_of([] { convert_all(); });
}

void fill_uniform_palette() {
  for (int e = 0; e < palette_entries; e++) {
    palette_data[2 * e] = 0x08;
    palette_data[2 * e + 1] = 0x88;
  }
  convert_all_quietly();
}

void draw_now() {
  main_window->redraw();
  Fl::flush(); // the pixel reading that follows is ordered after the drawing
}

color window_pixels::at(int x, int y) const {
  size_t i = 3 * (static_cast<size_t>(y) * main_window->w() + x);
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

window_pixels read_window() {
  window_pixels p;
  p.rgb.resize(3 * main_window->w() * main_window->h());
  main_window->make_current();
  fl_read_image(p.rgb.data(), 0, 0, main_window->w(), main_window->h());
  return p;
}

namespace {

// The mouse button held since the last press.
int held_button = 1;

void send(int event, int x, int y, int button) {
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = main_window->x_root() + x;
  Fl::e_y_root = main_window->y_root() + y;
  Fl::e_keysym = FL_Button + button;
  int state = FL_BUTTON(button);
  Fl::e_state = event == FL_RELEASE ? 0 : state;
  Fl::e_is_click = 0;
  Fl::handle(event, main_window);
}

} // namespace

void press(int x, int y, int button) {
  held_button = button;
  send(FL_PUSH, x, y, button);
}

void drag_to(int x, int y) {
  send(FL_DRAG, x, y, held_button);
}

void release() {
  send(FL_RELEASE, Fl::e_x, Fl::e_y, held_button);
  Fl::flush();
}

void click(int x, int y, int button) {
  press(x, y, button);
  release();
}

Fl_Group *editor_tab() {
  return static_cast<Fl_Group *>(main_window->tabs->child(0));
}

Fl_Group *second_tab() {
  return static_cast<Fl_Group *>(main_window->tabs->child(1));
}

Fl_Round_Button *mode_button(int mode) {
  // The mode group is the last child of the editor tab.
  Fl_Group *tab = editor_tab();
  auto *group = static_cast<Fl_Group *>(tab->child(tab->children() - 1));
  return static_cast<Fl_Round_Button *>(group->child(mode));
}
