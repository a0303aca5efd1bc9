// Starts the real editor as main does, on the test's own X server, and runs
// every in-process GUI test against its window.
#include "app/editor.h"
#include "app/start_up.h"
#include "gui_support.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

window_start start_values;
window_pixels start_pixels;

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  // The constructor's own state, before start-up or any test touched it.
  start_values = {main_window->red_slider->value(),
                  main_window->green_slider->value(),
                  main_window->blue_slider->value(),
                  main_window->box_size_slider->value(),
                  mode_button(0)->value() + mode_button(1)->value() +
                      mode_button(2)->value(),
                  main_window->tabs->value() == editor_tab(),
                  color_scale,
                  color_offset,
                  0,
                  0};
  record_start_menus();
  char name[] = "gui_tests";
  char *fltk_argv[] = {name, nullptr};
  int status;
  start_up(1, fltk_argv, status);
  start_values.scale = color_scale;
  start_values.offset = color_offset;
  wait_until_drawn();
  start_pixels = read_window();
  return RUN_ALL_TESTS();
}
