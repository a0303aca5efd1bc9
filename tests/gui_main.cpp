// Shows the real editor window once, on the test's own X server, and runs
// every in-process GUI test against it.
#include "app/editor.h"
#include "gui_support.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

window_start start_values;

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  set_shade(shade_normal);
  start_values = {main_window->red_slider->value(),
                  main_window->green_slider->value(),
                  main_window->blue_slider->value(),
                  main_window->box_size_slider->value(),
                  mode_button(0)->value() + mode_button(1)->value() +
                      mode_button(2)->value(),
                  color_scale,
                  color_offset};
  char name[] = "gui_tests";
  char *fltk_argv[] = {name, nullptr};
  main_window->show(1, fltk_argv);
  while (!main_window->visible())
    Fl::wait(0.1);
  // Let the server map and expose the window before the first reading.
  for (int i = 0; i < 5; i++)
    Fl::wait(0.05);
  draw_now();
  return RUN_ALL_TESTS();
}
