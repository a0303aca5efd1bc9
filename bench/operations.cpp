// Times a whole-palette re-render (a mode switch) and one colour-slider step
// in the real editor, against the same widget actions and redraw in the bare
// window. The editor's log goes to standard output, which the caller pipes;
// results go to standard error as "NAME EDITOR_US BARE_US" lines.
#include "app/editor.h"
#include "bare_window.h"
#include "palette/palette.h"
#include "view/controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Round_Button.H>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int operations_per_run = 200;
constexpr int runs = 7;

void wait_shown(Fl_Window *w) {
  w->show();
  while (!w->visible())
    Fl::wait(0.05);
  for (int i = 0; i < 5; i++)
    Fl::wait(0.02);
}

// Microseconds per call of f, over one batch.
template <typename F> double time_batch(F f) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < operations_per_run; i++) {
    f(i);
    Fl::flush();
  }
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() /
         operations_per_run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

Fl_Round_Button *editor_mode_button(int mode) {
  auto *tab = static_cast<Fl_Group *>(main_window->tabs->child(0));
  auto *group = static_cast<Fl_Group *>(tab->child(tab->children() - 1));
  return static_cast<Fl_Round_Button *>(group->child(mode));
}

} // namespace

int main() {
  set_shade(shade_normal);
  bare_window bare = make_bare_window();

  std::vector<double> editor_switch, bare_switch, editor_step, bare_step;
  // Each program is timed alone on the screen, in turns.
  for (int run = 0; run < runs; run++) {
    wait_shown(main_window);
    editor_switch.push_back(time_batch([](int i) {
      Fl_Round_Button *b = editor_mode_button(i % 3);
      b->setonly();
      shade_mode_cb(b, i % 3);
    }));
    editor_step.push_back(time_batch([](int i) {
      Fl_Hor_Value_Slider *s = main_window->red_slider;
      s->value(2 * (i % 8));
      color_slider_cb(s, channel_red);
    }));
    main_window->hide();
    wait_shown(bare.window);
    bare_switch.push_back(time_batch([&](int i) {
      bare.mode_buttons[i % 3]->setonly();
      bare.window->redraw();
    }));
    bare_step.push_back(time_batch([&](int i) {
      bare.red_slider->value(2 * (i % 8));
      bare.window->redraw();
    }));
    bare.window->hide();
  }
  std::fflush(stdout);
  std::fprintf(stderr, "mode_switch %.2f %.2f\n", median(editor_switch),
               median(bare_switch));
  std::fprintf(stderr, "slider_step %.2f %.2f\n", median(editor_step),
               median(bare_step));
  return 0;
}
