/*
 * Drives the editor's window from inside the test process and reads back what it drew. Input goes
 * in by filling FLTK's event fields and calling Fl::handle, so these events do not pass through
 * the X server, and the mouse helpers share the held button and modifiers between calls. Pixels
 * come out through fl_read_image, which sees only what is already drawn, so a test flushes or
 * waits for the window before it reads.
 */
#include <gtest/gtest.h>

#include "gui_support.h"

#include "app/art_window.h"
#include "app/fade_window.h"
#include "app/level_window.h"
#include "app/screen_window.h"
#include "files/live_files.h"
#include "ops/reset.h"
#include "palette/history.h"
#include "palette/levels.h"
#include "palette/palette.h"

#include <FL/Fl.H>
#include <FL/Fl_Valuator.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <unistd.h>

std::string describe(const color &c) {
  return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
         std::to_string(c.blue) + ")";
}

// The value() setters change widgets without running their callbacks, so the editor's own state is
// put back by separate calls.
void reset_editor() {
  end_live_link(true);
  reset_operations();
  set_shade(shade_normal); // as start-up leaves it
  main_window->selected_column = 0;
  main_window->selected_row = 0;
  main_window->red_slider->value(0);
  main_window->green_slider->value(0);
  main_window->blue_slider->value(0);
  main_window->box_size_slider->value(32);
  for (shade_mode mode : {shade_normal, shade_shadow, shade_highlight})
    mode_button(mode)->value(0);
  main_window->tabs->value(editor_tab());
  main_window->update_menus();
  main_window->show_status();
  const_cast<Fl_Menu_Item *>(
      main_window->menu_bar->find_item("&View/&Linear levels"))
      ->setonly();
  // The art and screen windows hidden, with their first settings.
  if (art_window_shown())
    the_art_window()->hide();
  if (screen_window_shown())
    the_screen_window()->hide();
  if (fade_window_shown())
    the_fade_window()->hide();
  if (level_window_shown())
    the_level_window()->hide();
  if (zone_window_shown())
    the_zone_window()->hide();
  // Hiding a window keeps its widgets' values, so these are put back whether or not the window was
  // shown.
  level_window *level = the_level_window();
  level->canvas->left = level->canvas->top = 0;
  level->show_level();
  art_window *art = the_art_window();
  art->line_choice->value(0);
  art->zoom_choice->value(0);
  art->columns_choice->value(1);
  art->transparent_button->value(0);
  main_window->redraw();
  Fl::flush();
}

void convert_all_quietly() {
  stdout_of([] { convert_all(); });
}

void fill_uniform_palette() {
  uint8_t bytes[palette_bytes];
  for (int e = 0; e < palette_entries; e++) {
    // Three of the entry's four hex digits are 8, one for each channel; the first is 0.
    bytes[2 * e] = 0x08;
    bytes[2 * e + 1] = 0x88;
  }
  load_palette_bytes(bytes);
  Fl::flush();
}

void flush_drawing() {
  Fl::flush();
}

void load_palette_bytes(const uint8_t *bytes) {
  char name[] = "/tmp/level-editor-palette.XXXXXX";
  // mkstemp writes the final name into the array, which must therefore be writable. A failed
  // ASSERT leaves only this function; the calling test goes on.
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, bytes, palette_bytes), palette_bytes);
  close(fd);
  std::string path = name;
  stdout_of([&] { report(load_palette(path, character_offset)); });
  unlink(name);
}

void set_box_size(int d) {
  main_window->box_size_slider->value(d);
  main_window->box_size_slider->do_callback();
}

void select_by_click(int e) {
  int d = main_window->box_size();
  stdout_of([&] {
    // The grid starts at (32, 64), and half a box more reaches the middle: with a box size of 32,
    // entry 0 is clicked at (48, 80).
    click(32 + (e % entries_per_line) * d + d / 2,
          64 + (e / entries_per_line) * d + d / 2);
  });
}

color window_pixels::at(int x, int y) const {
  // Rows follow each other at three bytes a pixel: in a window 100 wide, (2, 1) starts at 3 * (100
  // + 2) = 306. The width is the current one, so the window must keep its size between the
  // snapshot and the look-up.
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

std::vector<uint8_t> widget_pixels_now(Fl_Widget *widget) {
  Fl::flush();
  // Flushing sends the drawing requests without waiting; the sync returns once the server has
  // carried them out.
  XSync(fl_display, False);
  widget->window()->make_current();
  std::vector<uint8_t> p(static_cast<size_t>(widget->w()) * widget->h() * 3);
  fl_read_image(p.data(), widget->x(), widget->y(), widget->w(), widget->h());
  return p;
}

color widget_pixel_now(Fl_Widget *widget, int x, int y) {
  widget->window()->make_current();
  uchar p[3];
  fl_read_image(p, widget->x() + x, widget->y() + y, 1, 1);
  return {p[0], p[1], p[2]};
}

namespace {

// The mouse button held since the last press.
int held_button = 1;
// The modifier keys held during the mouse events (FL_SHIFT, FL_CTRL).
int held_keys = 0;

void send(int event, int x, int y, int button, Fl_Window *window = nullptr) {
  if (!window)
    window = main_window;
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = window->x_root() + x;
  Fl::e_y_root = window->y_root() + y;
  // Fl::event_button() is worked out from this key symbol, as its distance from FL_Button.
  Fl::e_keysym = FL_Button + button;
  int state = FL_BUTTON(button);
  // The button counts as down during a push and a drag but not on its release; held modifiers show
  // in all three.
  Fl::e_state = (event == FL_RELEASE ? 0 : state) | held_keys;
  Fl::e_is_click = 0;
  Fl::handle(event, window);
}

} // namespace

void hold_keys(int state) {
  held_keys = state;
}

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

void drag_slider(Fl_Widget *slider, double value, bool back) {
  auto *s = static_cast<Fl_Valuator *>(slider);
  int y = s->y() + s->h() / 2;
  int left = s->x() + 40, right = s->x() + s->w() - 5;
  press(left, y);
  // The value is read afresh after each 4-pixel step, so the drag can stop a little past the
  // target.
  for (int x = left; x <= right && s->value() < value; x += 4)
    drag_to(x, y);
  // The way back starts at the right end, wherever the first loop stopped, and runs past the left
  // end so that coarse steps still reach it: with left 40 and right 200 the last move is to 32.
  if (back)
    for (int x = right; x >= left - 10; x -= 4)
      drag_to(x, y);
  release();
}

void click_in(Fl_Window *window, int x, int y) {
  send(FL_PUSH, x, y, 1, window);
  send(FL_RELEASE, x, y, 1, window);
}

void press_key(int key, int state) {
  press_key_in(main_window, key, state);
}

void press_key_in(Fl_Window *window, int key, int state) {
  // Static because Fl::e_text keeps pointing at it after this function returns.
  static char text[2];
  bool printable = key >= ' ' && key < 0x7F && !(state & (FL_CTRL | FL_ALT));
  text[0] = printable ? static_cast<char>(key) : '\0';
  // Shift changes only the text: 'z' with FL_SHIFT gives "Z" while the key symbol stays 'z'.
  if (printable && (state & FL_SHIFT) && key >= 'a' && key <= 'z')
    text[0] = static_cast<char>(key - 'a' + 'A');
  Fl::e_keysym = key;
  Fl::e_state = state;
  Fl::e_text = text;
  Fl::e_length = printable ? 1 : 0;
  Fl::handle(FL_KEYBOARD, window);
  Fl::e_state = 0;
  Fl::flush();
}

void wait_until_drawn(Fl_Window *window) {
  if (!window)
    window = main_window;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The toolkit draws a new window only once the server has exposed it:
  // until then a redraw stays pending.
  window->redraw();
  bool drawn = false;
  while (!drawn && std::chrono::steady_clock::now() < deadline) {
    Fl::wait(0.01);
    Fl::flush();
    Window xid = window->shown() ? fl_xid(window) : 0;
    XWindowAttributes a;
    // The redraw above set damage, so zero damage here means the window has really been drawn
    // since, not merely that nothing was asked.
    drawn = xid && XGetWindowAttributes(fl_display, xid, &a) &&
            a.map_state == IsViewable && window->damage() == 0;
  }
  ASSERT_TRUE(drawn) << "the window was not mapped and drawn in time";
  XSync(fl_display, False); // the server has done the drawing
}

void show_again() {
  main_window->show();
  wait_until_drawn();
}

void pick_menu(const char *path) {
  const Fl_Menu_Item *item = main_window->menu_bar->find_item(path);
  ASSERT_NE(item, nullptr) << path;
  main_window->menu_bar->picked(item);
  Fl::flush();
}

bool menu_active(const char *path) {
  const Fl_Menu_Item *item = main_window->menu_bar->find_item(path);
  // An unknown path gives false, just as a greyed-out item does.
  return item && item->active();
}

void click_tab(Fl_Group *tab) {
  Fl_Tabs *tabs = main_window->tabs;
  int y = tabs->y() + 12; // the row of tab labels
  for (int x = tabs->x() + 2; x < tabs->x() + tabs->w(); x++)
    if (tabs->which(x, y) == tab) {
      // The scan stops at the label's left edge; four pixels more put the click inside it.
      click(x + 4, y);
      return;
    }
  ADD_FAILURE() << "no label of that tab found";
}

namespace {

std::map<std::string, bool> start_menus, start_values_on;

} // namespace

void record_start_menus() {
  Fl_Menu_Bar *bar = main_window->menu_bar;
  for (int i = 0; i < bar->size(); i++) {
    const Fl_Menu_Item &item = bar->menu()[i];
    char path[256];
    // The array also holds the terminators that end each submenu; they have no label and are
    // skipped, as is an item whose path does not fit the buffer.
    if (item.label() && bar->item_pathname(path, sizeof path, &item) == 0) {
      start_menus[path] = item.active() != 0;
      start_values_on[path] = item.value() != 0;
    }
  }
}

bool start_menu_value(const std::string &path) {
  // An unknown path reads as false without failing the test, unlike in start_menu_active.
  return start_values_on[path];
}

bool start_menu_active(const std::string &path) {
  auto found = start_menus.find(path);
  // EXPECT does not stop the function, so the return tests for the end again before using the
  // iterator.
  EXPECT_NE(found, start_menus.end()) << path;
  return found != start_menus.end() && found->second;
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
  // The mode is used directly as a child index, so the buttons must stand in the group in the
  // order of the shade_mode values.
  return static_cast<Fl_Round_Button *>(group->child(mode));
}
