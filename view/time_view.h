// The palette in time: View/Play cycles and its frames at 60 a second,
// Palette/Next cycle frame and Previous cycle frame, and the fade window.
#ifndef VIEW_TIME_VIEW_H
#define VIEW_TIME_VIEW_H

class Fl_Widget;

// View menu: plays the cycles, or stops them when they play.
void play_cycles_cb(Fl_Widget *w, void *);
// The frames' clock: the next video frame, while the cycles play.
void cycle_tick(void *);
// Palette menu: the next or previous frame of a cycle into its entries.
void next_cycle_frame_cb(Fl_Widget *w, void *);
void previous_cycle_frame_cb(Fl_Widget *w, void *);

// View menu: shows the fade window, and the palette at its step.
void show_fade_window_cb(Fl_Widget *w, void *);
// The fade window's kind, entries and step: the palette at that step.
void fade_control_cb(Fl_Widget *w, void *);
// Play: the steps from 0 to 22, one a frame.
void fade_play_cb(Fl_Widget *w, void *);
// The fade's clock: the next step while it plays.
void fade_tick(void *);
// The fade window was hidden: the palette shows without the fade.
void fade_window_hidden();

#endif
