// How the art window draws the art and answers presses and drops.
#include "art_view.h"

#include "app/art_window.h"
#include "app/editor.h"
#include "ops/art.h"
#include "palette/palette.h"
#include "palette/shown.h"
#include "view/drops.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <iterator>

namespace {

// Set on the release of a drop on the art window: its data comes next.
bool art_drop_arriving = false;

int chosen(Fl_Widget *w) {
  return static_cast<Fl_Choice *>(w)->value();
}

} // namespace

art_canvas::art_canvas(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}

void art_canvas::draw() {
  // Only what the scrolling view shows is drawn: one RGB buffer of it.
  int x0, y0, w0, h0;
  fl_clip_box(x(), y(), w(), h(), x0, y0, w0, h0);
  int right = x() + image_width < x0 + w0 ? x() + image_width : x0 + w0;
  int bottom = y() + image_height < y0 + h0 ? y() + image_height : y0 + h0;
  // Beside and below the drawing, the background (not under it: no
  // flicker).
  if (right < x0 + w0)
    fl_rectf(right > x0 ? right : x0, y0, x0 + w0 - (right > x0 ? right : x0),
             h0, FL_DARK3);
  if (bottom < y0 + h0)
    fl_rectf(x0, bottom > y0 ? bottom : y0, w0,
             y0 + h0 - (bottom > y0 ? bottom : y0), FL_DARK3);
  if ((!shown_art.open && !shown_art.map.open) || right <= x0 || bottom <= y0)
    return;
  if (shown_art.map.open)
    render_map_region(shown_art.art, shown_art.map.words, shown_map_view(),
                      shown_rgb(), x0 - x(), y0 - y(), right - x0, bottom - y0,
                      rgb);
  else
    render_art_region(shown_art.art, shown_art.view, shown_rgb(), x0 - x(),
                      y0 - y(), right - x0, bottom - y0, rgb);
  fl_draw_image(rgb.data(), x0, y0, right - x0, bottom - y0, 3);
}

int art_canvas::handle(int event) {
  if (event != FL_PUSH)
    return Fl_Widget::handle(event);
  show_change(pick_art_pixel(Fl::event_x() - x(), Fl::event_y() - y()));
  return 1;
}

int art_window::handle(int event) {
  switch (event) {
  case FL_DND_ENTER:
  case FL_DND_DRAG:
    if (event == FL_DND_ENTER)
      art_drop_arriving = false;
    Fl::belowmouse(this); // without this FLTK refuses the release
    return 1;
  case FL_DND_LEAVE:
    return 1;
  case FL_DND_RELEASE:
    art_drop_arriving = true;
    return 1;
  case FL_SHORTCUT:
    // The main window's menu keys (Ctrl+Z, Ctrl+V, ...) work here too.
    if (Fl_Window::handle(event))
      return 1;
    return main_window->handle(FL_SHORTCUT);
  case FL_PASTE:
    if (art_drop_arriving) {
      art_drop_arriving = false;
      std::string data = Fl::event_text()
                             ? std::string(Fl::event_text(), Fl::event_length())
                             : "";
      // Each local file opens in turn as art; the last one read is shown.
      open_dropped(data, [](const std::string &path) {
        return open_art(path, art_format::raw);
      });
      return 1;
    }
    break;
  default:
    break;
  }
  return Fl_Window::handle(event);
}

void art_window::show_art() {
  int width = 0, height = 0;
  if (shown_art.map.open)
    map_size(shown_art.map.words, shown_map_view(), width, height);
  else if (shown_art.open)
    art_size(shown_art.art, shown_art.view, width, height);
  bool resized = width != canvas->image_width || height != canvas->image_height;
  canvas->image_width = width;
  canvas->image_height = height;
  if (resized) {
    canvas->resize(scroll->x() - scroll->xposition(),
                   scroll->y() - scroll->yposition(), width > 1 ? width : 1,
                   height > 1 ? height : 1);
    scroll->redraw();
  } else {
    canvas->redraw(); // the buffer is drawn anew from the palette
  }
}

void art_line_cb(Fl_Widget *w, void *) {
  show_change(set_art_line(chosen(w)));
}

void art_zoom_cb(Fl_Widget *w, void *) {
  show_change(set_art_zoom(chosen(w) + 1));
}

void art_columns_cb(Fl_Widget *w, void *) {
  int i = chosen(w);
  if (i >= 0 && i < static_cast<int>(std::size(art_column_counts)))
    show_change(set_art_columns(art_column_counts[i]));
}

void art_transparent_cb(Fl_Widget *w, void *) {
  show_change(
      set_art_transparent(static_cast<Fl_Check_Button *>(w)->value() != 0));
}

void show_tiles_cb(Fl_Widget *, void *) {
  show_change(show_tile_sheet());
}

void show_art_window_cb(Fl_Widget *, void *) {
  art_window *window = the_art_window();
  window->show();
  window->show_art();
}

void refresh_art(bool new_art) {
  if (new_art && shown_art.open && !art_window_shown())
    show_art_window_cb(nullptr, nullptr); // a save state's tiles, say
  else if (art_window_shown())
    the_art_window()->show_art();
}
