// The floor for the editor: a plain FLTK window with the same widget tree
// (window, menu bar, tabs, sliders, mode buttons) that does nothing else.
#ifndef BENCH_BARE_WINDOW_H
#define BENCH_BARE_WINDOW_H

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hor_Value_Slider.H>
#include <FL/Fl_Round_Button.H>

struct bare_window {
  Fl_Double_Window *window;
  Fl_Hor_Value_Slider *red_slider;
  Fl_Round_Button *mode_buttons[3];
};

// Builds the bare window, unshown.
bare_window make_bare_window();

#endif
