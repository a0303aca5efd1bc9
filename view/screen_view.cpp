// How the screen window draws a save state's screen and answers presses.
#include "screen_view.h"

#include "app/editor.h"
#include "app/screen_window.h"
#include "ops/screen.h"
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
  dirty_entries = 0;
  drawn_serial = shown_screen.serial;
  drawn_zoom = zoom;
  const screen_colours colours = shown_screen_colours();
  const bool native = display_takes_xrgb();
  const size_t pixels = static_cast<size_t>(width) * image.height * zoom;
  if (native)
    xrgb.resize(pixels);
  else
    rgb.resize(pixels * 3);
  // Each run of rows to draw again, converted and put on the window.
  int top = 0;
  while (top < image.height) {
    if (!(shown_screen.row_entries[static_cast<size_t>(top)] & changed)) {
      top++;
      continue;
    }
    int end = top + 1;
    while (end < image.height &&
           (shown_screen.row_entries[static_cast<size_t>(end)] & changed))
      end++;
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

void screen_canvas::colours_changed(uint64_t entries) {
  dirty_entries |= entries;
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

void screen_window::show_screen(uint64_t recoloured) {
  int zoom = shown_screen.zoom;
  int width = shown_screen.open ? shown_screen.image.width * zoom : canvas->w();
  int height =
      shown_screen.open ? shown_screen.image.height * zoom : canvas->h();
  zoom_choice->value(zoom - 1);
  if (width != canvas->w() || height != canvas->h()) {
    canvas->size(width, height);
    size(width, canvas->y() + height);
  }
  if (recoloured)
    canvas->colours_changed(recoloured);
  else
    canvas->redraw();
}

void screen_zoom_cb(Fl_Widget *w, void *) {
  show_change(set_screen_zoom(static_cast<Fl_Choice *>(w)->value() + 1));
}

void show_screen_window_cb(Fl_Widget *, void *) {
  screen_window *window = the_screen_window();
  window->show();
  window->show_screen();
}

void refresh_screen(bool new_screen, const std::bitset<64> &recoloured) {
  if (new_screen && shown_screen.open && !screen_window_shown())
    show_screen_window_cb(nullptr, nullptr); // a save state just opened
  else if (screen_window_shown())
    the_screen_window()->show_screen(new_screen ? 0 : recoloured.to_ullong());
}
