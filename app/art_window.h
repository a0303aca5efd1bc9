// The art window: the art the palette colours, drawn with the colours the
// grid shows, and its own controls.
#ifndef APP_ART_WINDOW_H
#define APP_ART_WINDOW_H

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Widget.H>
#include <cstdint>
#include <vector>

// The drawn art, one RGB buffer; a press picks the entry of its pixel.
class art_canvas : public Fl_Widget {
public:
  std::vector<uint8_t> rgb;
  int image_width = 0, image_height = 0;
  art_canvas(int x, int y, int w, int h);
  // Puts the buffer on the screen at once.
  void draw() override;
  // A press selects the entry the pixel uses.
  int handle(int event) override;
};

class art_window : public Fl_Double_Window {
public:
  Fl_Button *open_button;
  Fl_Choice *line_choice, *zoom_choice, *columns_choice;
  Fl_Check_Button *transparent_button;
  Fl_Scroll *scroll;
  art_canvas *canvas;

  // Builds the window (hidden) with its controls and its scrolling view.
  art_window(int w, int h);
  // Takes drops of art files.
  int handle(int event) override;
  // Draws the art anew from the palette's display colours and sizes the
  // view to it.
  void show_art();
};

// The one art window, made on first use.
art_window *the_art_window();
// Whether it has been made and is shown.
bool art_window_shown();

#endif
