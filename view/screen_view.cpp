// How the screen window draws a save state's screen and answers presses.
#include "screen_view.h"

#include "app/editor.h"
#include "app/screen_window.h"
#include "ops/screen.h"
#include "ops/water.h"
#include "view/native_image.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
screen_canvas::screen_canvas(int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h) {}

void screen_canvas::draw() {
  if (!shown_screen.open) {
    fl_rectf(x(), y(), w(), h(), FL_DARK3);
    drawn_serial = 0;
    return;
  }
  const screen_image &image = shown_screen.image;
  const int zoom = shown_screen.zoom;
  const int width = image.width * zoom;
  // Only colours changed since the last drawing of this screen: the rows
  // that show those entries are drawn again, the rest stay on the window.
  const bool partial = damage() == FL_DAMAGE_USER1 &&
                       drawn_serial == shown_screen.serial &&
                       drawn_zoom == zoom;
  const uint64_t changed = partial ? dirty_entries : ~uint64_t{0};
  const uint64_t changed_water = partial ? dirty_water : ~uint64_t{0};
  dirty_entries = dirty_water = 0;
  drawn_serial = shown_screen.serial;
  drawn_zoom = zoom;
  // The dry palette's rows, then the water palette's from its line on.
  const int split = shown_screen.first_water_row;
  const screen_colours dry = shown_screen_colours();
  const screen_colours water =
      split < image.height ? shown_screen_water_colours() : dry;
  auto to_draw = [&](int row) {
    return shown_screen.row_entries[static_cast<size_t>(row)] &
           (row < split ? changed : changed_water);
  };
  const bool native = display_takes_xrgb();
  const size_t pixels = static_cast<size_t>(width) * image.height * zoom;
  if (native)
    xrgb.resize(pixels);
  else
    rgb.resize(pixels * 3);
  // Each run of rows to draw again, converted and put on the window.
  int top = 0;
  while (top < image.height) {
    if (!to_draw(top)) {
      top++;
      continue;
    }
    int end = top + 1;
    while (end < image.height && to_draw(end) && (end < split) == (top < split))
      end++;
    const screen_colours &colours = top < split ? dry : water;
    const int count = end - top;
    const size_t first = static_cast<size_t>(top) * zoom * width;
    if (native) {
      screen_xrgb_rows(image, colours, zoom, top, count, xrgb.data());
      put_xrgb(xrgb.data() + first, width, x(), y() + top * zoom, width,
               count * zoom);
    } else {
      screen_rgb_rows(image, colours, zoom, top, count, rgb.data());
      fl_draw_image(rgb.data() + 3 * first, x(), y() + top * zoom, width,
                    count * zoom, 3);
    }
    top = end;
  }
}

void screen_canvas::colours_changed(uint64_t entries, uint64_t water_entries) {
  dirty_entries |= entries;
  dirty_water |= water_entries;
  damage(FL_DAMAGE_USER1);
}

int screen_canvas::handle(int event) {
  if (event != FL_PUSH)
    return Fl_Widget::handle(event);
  show_change(pick_screen_pixel(Fl::event_x() - x(), Fl::event_y() - y()));
  return 1;
}

int screen_window::handle(int event) {
  if (event == FL_SHORTCUT) {
    // The main window's menu keys (Ctrl+Z, Ctrl+V, ...) work here too.
    if (Fl_Window::handle(event))
      return 1;
    return main_window->handle(FL_SHORTCUT);
  }
  return Fl_Window::handle(event);
}

void screen_window::show_screen(uint64_t recoloured,
                                uint64_t water_recoloured) {
  int zoom = shown_screen.zoom;
  int width = shown_screen.open ? shown_screen.image.width * zoom : canvas->w();
  int height =
      shown_screen.open ? shown_screen.image.height * zoom : canvas->h();
  zoom_choice->value(zoom - 1);
  game_choice->value(static_cast<int>(shown_screen.game));
  if (width != canvas->w() || height != canvas->h()) {
    canvas->size(width, height);
    size(width, canvas->y() + height);
  }
  if (recoloured || water_recoloured)
    canvas->colours_changed(recoloured, water_recoloured);
  else
    canvas->redraw();
}

void screen_game_cb(Fl_Widget *w, void *) {
  sonic_game game =
      static_cast<sonic_game>(static_cast<Fl_Choice *>(w)->value());
  run_operation("naming the game", [game] { return name_screen_game(game); });
}

void screen_zoom_cb(Fl_Widget *w, void *) {
  show_change(set_screen_zoom(static_cast<Fl_Choice *>(w)->value() + 1));
}

void show_screen_window_cb(Fl_Widget *, void *) {
  screen_window *window = the_screen_window();
  window->show();
  window->show_screen();
}

void refresh_screen(bool new_screen, const std::bitset<64> &recoloured,
                    bool waiting) {
  if (new_screen && shown_screen.open && !screen_window_shown()) {
    show_screen_window_cb(nullptr, nullptr); // a save state just opened
    return;
  }
  if (!screen_window_shown())
    return;
  if (new_screen) {
    the_screen_window()->show_screen();
    return;
  }
  // The working palette's entries colour the dry rows, or the water rows
  // while the water palette works; the waiting palette's the others.
  uint64_t working = recoloured.to_ullong(), other = waiting ? ~uint64_t{0} : 0;
  if (water_palette_worked_on())
    the_screen_window()->show_screen(other, working);
  else
    the_screen_window()->show_screen(working, other);
}
