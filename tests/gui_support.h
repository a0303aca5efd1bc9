// Helpers for the in-process tests of the real editor window: reset it,
// draw it for real, read its pixels and send it events through FLTK.
#ifndef TESTS_GUI_SUPPORT_H
#define TESTS_GUI_SUPPORT_H

#include "app/editor.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>
#include <cstdint>
#include <string>
#include <vector>

struct color {
  int red, green, blue;
  bool operator==(const color &o) const {
    return red == o.red && green == o.green && blue == o.blue;
  }
};
std::string describe(const color &c);

// The window's state as the program started, read before any test ran.
struct window_start {
  double red, green, blue, box_size;
  int buttons_on;
  int scale, offset;
};
extern window_start start_values;

// Palette all zero in normal mode, entry 0 selected, box size 32, first tab.
void reset_editor();
// Re-renders the whole palette, keeping its log out of the test's output.
void convert_all_quietly();
// Every entry the same grey (level 8 in every channel), 144 on screen in
// normal mode, so that the selection frame stands out.
void fill_uniform_palette();
constexpr color uniform_grey{144, 144, 144};
// Redraws the window for real and waits until the server has the pixels.
void draw_now();
// A snapshot of the window's pixels.
struct window_pixels {
  std::vector<uint8_t> rgb;
  color at(int x, int y) const;
};
window_pixels read_window();
// Mouse events at positions in window coordinates, sent through FLTK's
// dispatch: a press of a button (1 left, 2 middle, 3 right), moves with it
// held, and its release where the pointer last was.
void press(int x, int y, int button = 1);
void drag_to(int x, int y);
void release();
// A press and release at one place.
void click(int x, int y, int button = 1);
// The three shade mode buttons, and the two tabs.
Fl_Round_Button *mode_button(int mode);
Fl_Group *editor_tab();
Fl_Group *second_tab();

#include "capture.h"

#endif
