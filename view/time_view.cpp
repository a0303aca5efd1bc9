// How the editor plays the cycles and the fade: a clock of 60 frames a
// second, each frame shown as what it changed.
#include "time_view.h"

#include "app/fade_window.h"
#include "ops/cycles.h"
#include "ops/fade.h"
#include "view/refresh.h"

#include <FL/Fl.H>

namespace {

constexpr double frame_seconds = 1.0 / 60;

// The fade as the window's controls set it.
change show_window_fade() {
  // The controls are read afresh at each call, so a moved slider or a new choice takes effect at
  // the next step.
  fade_window *w = the_fade_window();
  fade_kind kind = static_cast<fade_kind>(w->kind_choice->value());
  int first = w->entries_choice->value() == 1 ? level_fade_first : 0;
  return show_fade(kind, first, 64, static_cast<int>(w->step_slider->value()));
}

} // namespace

void play_cycles_cb(Fl_Widget *, void *) {
  if (cycles_playing()) {
    Fl::remove_timeout(cycle_tick);
    show_change(stop_cycles());
    return;
  }
  outcome r = start_cycles();
  report(r);
  // The clock starts only if the start succeeded; after a failure just the report is shown.
  if (cycles_playing())
    Fl::add_timeout(frame_seconds, cycle_tick);
}

void cycle_tick(void *) {
  if (!cycles_playing())
    return; // stopped, or put back by a reset
  show_change(next_video_frame());
  // Counts from when this tick was due, not from now, so drawing time does not add up into drift.
  Fl::repeat_timeout(frame_seconds, cycle_tick);
}

void next_cycle_frame_cb(Fl_Widget *, void *) {
  run_operation("the next cycle frame", [] { return step_cycle_frame(1); });
}

void previous_cycle_frame_cb(Fl_Widget *, void *) {
  run_operation("the previous cycle frame",
                [] { return step_cycle_frame(-1); });
}

void show_fade_window_cb(Fl_Widget *, void *) {
  fade_window *w = the_fade_window();
  w->show();
  show_change(show_window_fade());
}

void fade_control_cb(Fl_Widget *, void *) {
  if (fade_window_shown())
    show_change(show_window_fade());
}

void fade_play_cb(Fl_Widget *, void *) {
  // Drops a tick still pending from an earlier Play; otherwise two clocks would run and the fade
  // would go at double speed.
  Fl::remove_timeout(fade_tick);
  the_fade_window()->step_slider->value(0);
  // Setting the slider from code does not run its callback, so step 0 is shown here.
  show_change(show_window_fade());
  Fl::add_timeout(frame_seconds, fade_tick);
}

void fade_tick(void *) {
  if (!fade_window_shown())
    return;
  Fl_Hor_Value_Slider *s = the_fade_window()->step_slider;
  if (s->value() >= fade_steps)
    return;
  s->value(s->value() + 1);
  show_change(show_window_fade());
  // From fade_steps - 1 the tick shows the last step and sets no further timeout.
  if (s->value() < fade_steps)
    Fl::repeat_timeout(frame_seconds, fade_tick);
}

void fade_window_hidden() {
  Fl::remove_timeout(fade_tick);
  show_change(hide_fade());
}
