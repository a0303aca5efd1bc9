#include "controls.h"

#include "app/editor.h"
#include "palette/palette.h"

#include <FL/Fl_Valuator.H>

void color_slider_cb(Fl_Widget *w, long channel) {
  set_component(static_cast<int>(channel),
                static_cast<Fl_Valuator *>(w)->value());
  main_window->redraw();
}

void shade_mode_cb(Fl_Widget *, long mode) {
  set_shade_mode(static_cast<int>(mode));
  main_window->redraw();
}

void box_size_cb(Fl_Widget *, long) {
  main_window->redraw();
}
