/*
 * Builds a window of FLTK widgets that carry no callbacks, and hands back pointers to the few a
 * caller drives: the window, the red slider and the three mode buttons. FLTK puts a new widget
 * into whichever group is currently open, so the nesting comes from the order of constructors and
 * end() calls.
 */
#include "bare_window.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Tabs.H>

namespace {

// One value slider as the editor makes it, with no callback.
Fl_Hor_Value_Slider *slider(int x, int y, const char *label, double min,
                            double max, double step, double value) {
  // The slider joins the group open at the time of the call, so call this before that group's
  // end().
  auto *s = new Fl_Hor_Value_Slider(x, y, 320, 24, label);
  s->range(min, max);
  s->step(step);
  s->value(value);
  s->align(FL_ALIGN_LEFT);
  return s;
}

} // namespace

bare_window make_bare_window() {
  bare_window bare{};
  bare.window = new Fl_Double_Window(800, 600, "bare window");
  auto *menu = new Fl_Menu_Bar(0, 0, 800, 25);
  const char *items[] = {
      "&File/&Open character palette", "&File/&Open level palette",
      "&File/&save character palette", "&File/&save level palette",
      "&File/&save all palette"};
  for (const char *item : items)
    menu->add(item, 0, nullptr, nullptr, 0);
  auto *tabs = new Fl_Tabs(0, 24, 640, 480);
  auto *tab = new Fl_Group(0, 48, 640, 480, "palette editor");
  bare.red_slider = slider(48, 192, "red", 0, 14, 2, 0);
  slider(48, 224, "green", 0, 14, 2, 0);
  slider(48, 256, "blue", 0, 14, 2, 0);
  slider(128, 384, "palette box size", 1, 32, 1, 32);
  // The radio buttons get a group of their own because setonly() clears the other radio buttons of
  // the same parent.
  auto *modes = new Fl_Group(0, 0, 640, 480);
  const char *labels[] = {"normal", "shadow", "highlight"};
  for (int i = 0; i < 3; i++) {
    auto *b = new Fl_Round_Button(128 + 64 * i, 288, 64, 32, labels[i]);
    b->type(FL_RADIO_BUTTON);
    b->down_box(FL_ROUND_DOWN_BOX);
    bare.mode_buttons[i] = b;
  }
  modes->end();
  tab->end();
  (new Fl_Group(5, 48, 640, 480, "Tab 2"))->end();
  tabs->end();
  // Closes the window's group, so that widgets made later do not land in it.
  bare.window->end();
  bare.window->resizable(nullptr);
  return bare;
}
