// Times a whole-palette re-render (a mode switch) and one colour-slider step
// in the real editor, against the same widget actions and redraw in the bare
// window. Each operation is timed until the X server has done the drawing
// (a round trip after the flush), a warm-up batch of each is thrown away,
// and the two programs take turns at going first. The editor's log goes to
// standard output, which the caller pipes; results go to standard error as
// "NAME EDITOR_US BARE_US BATCHES OPERATIONS" lines.
#include "app/editor.h"
#include "bare_window.h"
#include "palette/palette.h"
#include "timing.h"
#include "view/controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Round_Button.H>
#include <FL/x.H>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int operations_per_batch = 200;
constexpr int batches = 9;

Fl_Round_Button *editor_mode_button(int mode) {
  auto *tab = static_cast<Fl_Group *>(main_window->tabs->child(0));
  auto *group = static_cast<Fl_Group *>(tab->child(tab->children() - 1));
  return static_cast<Fl_Round_Button *>(group->child(mode));
}

// One program's two operations, each timed as one batch.
struct program {
  Fl_Window *window;
  std::function<void(int)> mode_switch, slider_step;
  std::vector<double> switch_times, step_times;

  void measure(bool keep) {
    wait_shown(window);
    double s = time_batch(operations_per_batch, mode_switch);
    double t = time_batch(operations_per_batch, slider_step);
    if (keep) {
      switch_times.push_back(s);
      step_times.push_back(t);
    }
    window->hide();
  }
};

} // namespace

int main() {
  set_shade(shade_normal);
  bare_window bare = make_bare_window();
  program editor_program{main_window,
                         [](int i) {
                           Fl_Round_Button *b = editor_mode_button(i % 3);
                           b->setonly();
                           shade_mode_cb(b, i % 3);
                         },
                         [](int i) {
                           Fl_Hor_Value_Slider *s = main_window->red_slider;
                           s->value(2 * (i % 8));
                           color_slider_cb(s, channel_red);
                         },
                         {},
                         {}};
  program bare_program{bare.window,
                       [&](int i) {
                         bare.mode_buttons[i % 3]->setonly();
                         bare.window->redraw();
                       },
                       [&](int i) {
                         bare.red_slider->value(2 * (i % 8));
                         bare.window->redraw();
                       },
                       {},
                       {}};

  // A warm-up round for each, then rounds in which the two take turns at
  // going first; each program is alone on the screen while it is timed.
  take_turns(
      batches, [&](bool keep) { editor_program.measure(keep); },
      [&](bool keep) { bare_program.measure(keep); });
  std::fflush(stdout);
  std::fprintf(stderr, "mode_switch %.2f %.2f %d %d\n",
               median(editor_program.switch_times),
               median(bare_program.switch_times), batches,
               operations_per_batch);
  std::fprintf(stderr, "slider_step %.2f %.2f %d %d\n",
               median(editor_program.step_times),
               median(bare_program.step_times), batches, operations_per_batch);
  return 0;
}
