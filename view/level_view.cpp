// How the level window draws a zone's level and answers presses, drags,
// keys and its controls; and the zone window's choice of a section.
#include "level_view.h"

#include "app/editor.h"
#include "app/level_window.h"
#include "io/file_io.h"
#include "ops/zone.h"
#include "palette/log.h"
#include "view/native_image.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cstdlib>

namespace {

// How far an arrow key or a step of the wheel scrolls, in screen pixels.
constexpr int scroll_step = 32;
// How near the water line a press takes it, in screen pixels.
constexpr int water_reach = 2;

// Where the water line is on the canvas (its y from the canvas's top), or
// -1 when the level has none or it is not in view.
int water_line_y(const level_canvas &c) {
  if (!shown_level.open || shown_level.water_height < 0)
    return -1;
  int y = (shown_level.water_height - c.top) * shown_level.zoom;
  return y >= 0 && y < c.h() ? y : -1;
}

int chosen(Fl_Widget *w) {
  return static_cast<Fl_Choice *>(w)->value();
}

// The level's size, in its own pixels.
void level_pixels(int &width, int &height) {
  width = height = 0;
  if (shown_level.open)
    level_size(shown_level.level, shown_level.layer, width, height);
}

} // namespace

level_canvas::level_canvas(int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h) {}

void level_canvas::draw() {
  if (!shown_level.open) {
    fl_rectf(x(), y(), w(), h(), FL_DARK3);
    drawn_serial = 0;
    rows_drawn = 0;
    return;
  }
  const int zoom = shown_level.zoom;
  int level_w, level_h;
  level_pixels(level_w, level_h);
  // The level's pixels that show, and the screen's they cover.
  const int sw = std::max(0, std::min((w() + zoom - 1) / zoom, level_w - left));
  const int sh = std::max(0, std::min((h() + zoom - 1) / zoom, level_h - top));
  const int screen_w = std::min(sw * zoom, w());
  const int screen_h = std::min(sh * zoom, h());
  // Beside and below the level, the background (not under it: no
  // flicker).
  if (screen_w < w())
    fl_rectf(x() + screen_w, y(), w() - screen_w, h(), FL_DARK3);
  if (screen_h < h())
    fl_rectf(x(), y() + screen_h, screen_w, h() - screen_h, FL_DARK3);
  const bool same = drawn_serial == shown_level.serial && drawn_left == left &&
                    drawn_top == top && drawn_zoom == zoom &&
                    drawn_layer == static_cast<int>(shown_level.layer) &&
                    drawn_backdrop == shown_level.backdrop && drawn_w == w() &&
                    drawn_h == h();
  // Only colours changed since the last drawing: the rows that show those
  // entries are put again, the rest stay on the window.
  const uint64_t changed =
      same && damage() == FL_DAMAGE_USER1 ? dirty_entries : ~uint64_t{0};
  dirty_entries = 0;
  rows_drawn = 0;
  if (!same) {
    entries.resize(static_cast<size_t>(sw) * sh);
    rows.assign(static_cast<size_t>(sh), 0);
    draw_level_entries(shown_level.level, shown_level.layer,
                       shown_level.backdrop, left, top, sw, sh, entries.data(),
                       rows.data());
    drawn_serial = shown_level.serial;
    drawn_left = left;
    drawn_top = top;
    drawn_zoom = zoom;
    drawn_layer = static_cast<int>(shown_level.layer);
    drawn_backdrop = shown_level.backdrop;
    drawn_w = w();
    drawn_h = h();
    shown_width = sw;
    shown_height = sh;
  }
  if (sw == 0 || sh == 0)
    return;
  uint32_t colours[64];
  int colours_end = -1; // the row the colours were found for ends here
  const uint32_t marker = level_marker_colour();
  const bool native = display_takes_xrgb();
  const size_t stride = static_cast<size_t>(sw) * zoom;
  if (native)
    xrgb.resize(stride * sh * zoom);
  else
    rgb.resize(stride * sh * zoom * 3);
  // Each run of rows to put again, converted and put on the window.
  int row = 0;
  while (row < sh) {
    if (!(rows[static_cast<size_t>(row)] & changed)) {
      row++;
      continue;
    }
    if (top + row >= colours_end || colours_end < 0) {
      level_row_colours(top + row, colours);
      colours_end = level_colours_end(top + row);
    }
    // A run of rows of one palette.
    int end = row + 1;
    while (end < sh && (rows[static_cast<size_t>(end)] & changed) &&
           top + end < colours_end)
      end++;
    const int count = end - row;
    const uint8_t *in = entries.data() + static_cast<size_t>(row) * sw;
    const size_t first = static_cast<size_t>(row) * zoom * stride;
    const int screen_y = row * zoom;
    const int put_h = std::min(count * zoom, screen_h - screen_y);
    if (native) {
      entries_to_xrgb(in, sw, count, zoom, colours, marker,
                      xrgb.data() + first);
      put_xrgb(xrgb.data() + first, static_cast<int>(stride), x(),
               y() + screen_y, screen_w, put_h);
    } else {
      entries_to_rgb(in, sw, count, zoom, colours, marker,
                     rgb.data() + 3 * first);
      fl_draw_image(rgb.data() + 3 * first, x(), y() + screen_y, screen_w,
                    put_h, 3, static_cast<int>(3 * stride));
    }
    rows_drawn += count;
    row = end;
  }
  // The water line, over the rows: one pixel of white.
  const int line = water_line_y(*this);
  if (line >= 0 && line < screen_h) {
    fl_color(FL_WHITE);
    fl_xyline(x(), y() + line, x() + screen_w - 1);
  }
}

void level_canvas::colours_changed(uint64_t recoloured) {
  dirty_entries |= recoloured;
  damage(FL_DAMAGE_USER1);
}

int level_canvas::handle(int event) {
  level_window *window = static_cast<level_window *>(this->window());
  const int zoom = shown_level.zoom;
  switch (event) {
  case FL_PUSH:
    if (Fl::visible_focus())
      take_focus();
    drag_x = Fl::event_x();
    drag_y = Fl::event_y();
    if (Fl::event_button() == FL_MIDDLE_MOUSE)
      return 1; // a drag of the level begins
    if (Fl::event_button() == FL_LEFT_MOUSE && water_line_y(*this) >= 0 &&
        std::abs(Fl::event_y() - y() - water_line_y(*this)) <= water_reach) {
      dragging_water = true; // a drag of the water line begins
      return 1;
    }
    show_change(pick_level_pixel(left * zoom + Fl::event_x() - x(),
                                 top * zoom + Fl::event_y() - y()));
    return 1;
  case FL_DRAG:
    if (dragging_water) {
      // The water line follows the pointer, a level pixel at a time.
      int row = top + std::max(0, Fl::event_y() - y()) / zoom;
      show_change(set_level_water(row));
      return 1;
    }
    if (Fl::event_button() == FL_MIDDLE_MOUSE ||
        (Fl::event_state() & FL_BUTTON2)) {
      // The level follows the pointer, a level pixel at a time.
      int dx = (Fl::event_x() - drag_x) / zoom,
          dy = (Fl::event_y() - drag_y) / zoom;
      if (dx || dy) {
        drag_x += dx * zoom;
        drag_y += dy * zoom;
        window->scroll_to(left - dx, top - dy);
      }
    }
    return 1;
  case FL_RELEASE:
    if (dragging_water) {
      dragging_water = false;
      log_line("water line: $%X", shown_level.water_height);
    }
    return 1;
  case FL_FOCUS:
  case FL_UNFOCUS:
    return 1;
  case FL_MOUSEWHEEL:
    window->scroll_to(left + Fl::event_dx() * scroll_step / zoom,
                      top + Fl::event_dy() * scroll_step / zoom);
    return 1;
  default:
    return Fl_Widget::handle(event);
  }
}

int level_window::handle(int event) {
  if (event == FL_SHORTCUT) {
    // The main window's menu keys (Ctrl+Z, Ctrl+V, ...) work here too.
    if (Fl_Window::handle(event))
      return 1;
    return main_window->handle(FL_SHORTCUT);
  }
  if (event == FL_KEYBOARD &&
      !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) &&
      !(Fl::focus() && Fl::focus()->inside(backdrop_spinner))) {
    // The arrow keys scroll the level.
    const int step = scroll_step / shown_level.zoom;
    int dx = 0, dy = 0;
    switch (Fl::event_key()) {
    case FL_Left:
      dx = -step;
      break;
    case FL_Right:
      dx = step;
      break;
    case FL_Up:
      dy = -step;
      break;
    case FL_Down:
      dy = step;
      break;
    default:
      break;
    }
    if (dx || dy) {
      scroll_to(canvas->left + dx, canvas->top + dy);
      return 1;
    }
  }
  return Fl_Window::handle(event);
}

void level_window::scroll_to(int to_x, int to_y) {
  const int zoom = shown_level.zoom;
  int level_w, level_h;
  level_pixels(level_w, level_h);
  const int view_w = canvas->w() / zoom, view_h = canvas->h() / zoom;
  to_x = std::max(0, std::min(to_x, level_w - view_w));
  to_y = std::max(0, std::min(to_y, level_h - view_h));
  across->value(to_x, std::min(view_w, std::max(level_w, 1)), 0,
                std::max(level_w, 1));
  down->value(to_y, std::min(view_h, std::max(level_h, 1)), 0,
              std::max(level_h, 1));
  across->linesize(scroll_step / zoom);
  down->linesize(scroll_step / zoom);
  if (to_x != canvas->left || to_y != canvas->top) {
    canvas->left = to_x;
    canvas->top = to_y;
    canvas->redraw();
  }
}

void level_window::show_level(uint64_t recoloured) {
  if (shown_level.serial != level_serial) {
    // A new level shows where the player starts, a third of the way across
    // and half way down the view; without a start, its top left corner.
    level_serial = shown_level.serial;
    canvas->left = canvas->top = 0;
    if (shown_level.start_x >= 0) {
      const int zoom = shown_level.zoom;
      canvas->left = shown_level.start_x - canvas->w() / zoom / 3;
      canvas->top = shown_level.start_y - canvas->h() / zoom / 2;
    }
  }
  layer_choice->value(static_cast<int>(shown_level.layer));
  zoom_choice->value(shown_level.zoom - 1);
  backdrop_spinner->value(shown_level.backdrop);
  const std::string warned = level_warning();
  if (warned != (warning->label() ? warning->label() : ""))
    warning->copy_label(warned.c_str());
  scroll_to(canvas->left, canvas->top);
  if (recoloured)
    canvas->colours_changed(recoloured);
  else
    canvas->redraw();
}

void level_layer_cb(Fl_Widget *w, void *) {
  show_change(set_level_layer(chosen(w) == 1 ? level_layer::background
                                             : level_layer::foreground));
}

void level_backdrop_cb(Fl_Widget *w, void *) {
  show_change(set_level_backdrop(
      static_cast<int>(static_cast<Fl_Spinner *>(w)->value())));
}

void level_zoom_cb(Fl_Widget *w, void *) {
  show_change(set_level_zoom(chosen(w) + 1));
}

void level_scroll_cb(Fl_Widget *w, void *) {
  level_window *window = static_cast<level_window *>(w->window());
  window->scroll_to(window->across->value(), window->down->value());
}

void show_level_window_cb(Fl_Widget *, void *) {
  level_window *window = the_level_window();
  window->show();
  window->show_level();
  window->canvas->take_focus();
}

void refresh_level(bool new_level, const std::bitset<64> &recoloured,
                   bool waiting) {
  if (new_level && shown_level.open && !level_window_shown())
    show_level_window_cb(nullptr, nullptr); // a level just opened
  else if (level_window_shown())
    // A change of the waiting palette (the water one, or the dry one while
    // the water one works) recolours every row of its part.
    the_level_window()->show_level(
        new_level ? 0
                  : (waiting && shown_level.water_height >= 0
                         ? ~uint64_t{0}
                         : recoloured.to_ullong()));
}

void zone_window::list_sections() {
  sections->clear();
  int first = 0;
  for (const zone_section &s : listed_zone.project.sections) {
    std::string row = printable_name(s.display_name);
    if (!s.problem.empty())
      row += " (" + s.problem + ")";
    else if (first == 0)
      first = sections->size() + 1;
    sections->add(row.c_str());
  }
  sections->value(first);
}

void zone_section_cb(Fl_Widget *w, void *) {
  // A double click on a section opens it.
  if (Fl::event_clicks() && Fl::event() == FL_RELEASE &&
      static_cast<Fl_Hold_Browser *>(w)->value() > 0) {
    Fl::event_clicks(0);
    zone_open_cb(w, nullptr);
  }
}

void zone_open_cb(Fl_Widget *, void *) {
  zone_window *window = the_zone_window();
  int row = window->sections->value();
  if (row < 1 || static_cast<size_t>(row) > listed_zone.project.sections.size())
    return;
  const std::string path = listed_zone.path;
  const std::string section =
      listed_zone.project.sections[static_cast<size_t>(row - 1)].name;
  window->hide();
  run_operation("opening zone " + printable_name(path),
                [&] { return open_zone(path, section); });
}

void zone_cancel_cb(Fl_Widget *, void *) {
  the_zone_window()->hide();
}

void show_zone_list() {
  zone_window *window = the_zone_window();
  window->list_sections();
  window->show();
  window->sections->take_focus();
}
