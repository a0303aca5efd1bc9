// The art window: the art the palette colours, drawn with the colours the
// grid shows, and its own controls.
#ifndef APP_ART_WINDOW_H
#define APP_ART_WINDOW_H

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <cstdint>
#include <vector>

// The drawn art; a press picks the entry of its pixel.
class art_canvas : public Fl_Widget {
public:
  std::vector<uint8_t> rgb;              // what is shown of it, drawn last
  int image_width = 0, image_height = 0; // the whole drawing
  art_canvas(int x, int y, int w, int h);
  // Draws the part the scrolling view shows into one RGB buffer and puts
  // it on the screen at once.
  void draw() override;
  // A press selects the entry the pixel uses.
  int handle(int event) override;
};

// Drawn straight to the screen: the art is one image put there at once,
// with nothing to flicker under it.
class art_window : public Fl_Window {
public:
  Fl_Button *open_button, *map_button, *tiles_button;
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
