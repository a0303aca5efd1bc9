// Helpers for the in-process tests of the real editor window: reset it,
// draw it for real, read its pixels and send it events through FLTK.
#ifndef TESTS_GUI_SUPPORT_H
#define TESTS_GUI_SUPPORT_H

#include "app/editor.h"
#include "ops/palette_file.h"
#include "view/refresh.h"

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

// The window's state as the constructor left it, read before start-up and
// before any test ran, and the shade mode that start-up set.
struct window_start {
  double red, green, blue, box_size;
  int buttons_on;
  bool editor_tab_shown;
  int scale_before, offset_before; // before start-up
  int scale, offset;               // after it
};
extern window_start start_values;
// Records, before start-up, whether each menu item is active; and reads it.
void record_start_menus();
bool start_menu_active(const std::string &path);
// Whether a toggle or radio menu item was on before start-up.
bool start_menu_value(const std::string &path);

// Palette all zero in normal mode, entry 0 selected, box size 32, first
// tab, and the window drawn afresh so that no damage is left over: what a
// test then reads is what the program itself asked to be drawn.
void reset_editor();
// Re-renders the whole palette, keeping its log out of the test's output.
void convert_all_quietly();
// Loads every entry as the same grey (level 8 in every channel), 144 on
// screen in normal mode, so that the selection frame stands out, and lets
// the window show it.
void fill_uniform_palette();
constexpr color uniform_grey{144, 144, 144};
// Lets FLTK draw the damage the program asked for, and nothing more; the
// pixel reading that follows is ordered after that drawing.
void flush_drawing();
// Loads 128 bytes into the palette through the program's own file loading,
// which converts and redraws, keeping its log out of the test's output.
void load_palette_bytes(const uint8_t *bytes);
// Sets the box size as the slider's user would: its value, then its callback.
void set_box_size(int d);
// Clicks the middle of entry e's box at the current box size.
void select_by_click(int e);
// A snapshot of the window's pixels.
struct window_pixels {
  std::vector<uint8_t> rgb;
  color at(int x, int y) const;
};
window_pixels read_window();
// The pixels of a widget (a window's canvas) as the server shows them now,
// after what is pending is drawn, without drawing it anew: 3 bytes a
// pixel, row by row; and one pixel at (x, y) of it.
std::vector<uint8_t> widget_pixels_now(Fl_Widget *widget);
color widget_pixel_now(Fl_Widget *widget, int x, int y);
// The window as the program first drew it, read before any test ran.
extern window_pixels start_pixels;
// Mouse events at positions in window coordinates, sent through FLTK's
// dispatch: a press of a button (1 left, 2 middle, 3 right), moves with it
// held, and its release where the pointer last was.
void press(int x, int y, int button = 1);
// Holds modifier keys (FL_SHIFT, FL_CTRL) during the mouse events that
// follow; 0 lets them go.
void hold_keys(int state);
void drag_to(int x, int y);
void release();
// A press and release at one place.
void click(int x, int y, int button = 1);
// Drags a slider as a user does: a press at the left end of its track,
// moves to the right until it reads `value` (or the track ends), then
// back to the left end when `back` is set, and the release.
void drag_slider(Fl_Widget *slider, double value, bool back = false);
// A key press sent through FLTK's dispatch to the focused widget, then as a
// shortcut, as the X server's key press would be: a key (FL_Right, 'z') and
// the modifiers held (FL_CTRL, FL_SHIFT).
void press_key(int key, int state = 0);
void press_key_in(Fl_Window *window, int key, int state = 0);
// A left click at a position of another window (a dialog).
void click_in(Fl_Window *window, int x, int y);
// Shows the editor window again after a test closed it.
// Waits, up to a deadline, until the X server has mapped and exposed the
// main window and the window has drawn itself, and the server has done it.
void wait_until_drawn(Fl_Window *window = nullptr);
void show_again();
// The editor's menu item at this path is active (not greyed out).
bool menu_active(const char *path);
// Picks the menu item at this path as a click on it would (radio items
// turn on, the callback runs).
void pick_menu(const char *path);
// Clicks the label of one of the tab set's tabs.
void click_tab(Fl_Group *tab);
// The three shade mode buttons, and the two tabs.
Fl_Round_Button *mode_button(int mode);
Fl_Group *editor_tab();
Fl_Group *second_tab();

#include "capture.h"

#endif
