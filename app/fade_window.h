// The fade window: the palette shown at a step of one of the games' fades
// in every window, with the fade's kind, its entries, the step and Play.
#ifndef APP_FADE_WINDOW_H
#define APP_FADE_WINDOW_H

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hor_Value_Slider.H>
#include <FL/Fl_Window.H>

class fade_window : public Fl_Window {
public:
  Fl_Choice *kind_choice;    // from black, to black, from white, to white
  Fl_Choice *entries_choice; // all 64, or a level's 16 to 63
  Fl_Hor_Value_Slider *step_slider; // 0 to 22
  Fl_Button *play_button;

  // Builds the window (hidden) with its controls.
  fade_window();
  // Passes the main window's menu keys on.
  int handle(int event) override;
  // Hiding it shows the palette without the fade again.
  void hide() override;
};

// The one fade window, made on first use.
fade_window *the_fade_window();
// Whether it has been made and is shown.
bool fade_window_shown();

#endif
