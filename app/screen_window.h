// The screen window: a save state's screen as the console's video chip
// draws it, with the palette's colours as they change, and its zoom.
#ifndef APP_SCREEN_WINDOW_H
#define APP_SCREEN_WINDOW_H

#include <FL/Fl_Choice.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <cstdint>
#include <vector>

// The drawn screen; a press picks the entry of its pixel.
class screen_canvas : public Fl_Widget {
public:
  std::vector<uint8_t> rgb;   // the screen, drawn last, as RGB
  std::vector<uint32_t> xrgb; // or as 0x00RRGGBB words
  unsigned drawn_serial = 0;  // the screen drawn last, and its zoom
  int drawn_zoom = 0;
  uint64_t dirty_entries = 0; // entries recoloured since, on dry rows
  uint64_t dirty_water = 0;   // and on the rows of the water palette
  screen_canvas(int x, int y, int w, int h);
  // Draws the screen with the palette's colours and puts it on the screen
  // at once; after colours_changed alone, only the rows that show them.
  void draw() override;
  // These entries' colours changed (of the dry palette's rows, and of the
  // water palette's): their pixels are drawn again.
  void colours_changed(uint64_t entries, uint64_t water_entries = 0);
  // A press selects the entry the pixel shows.
  int handle(int event) override;
};

// Drawn straight to the screen, as the art window is.
class screen_window : public Fl_Window {
public:
  Fl_Choice *zoom_choice;
  Fl_Choice *game_choice; // the game the state is of: none, Sonic 1, 2
  screen_canvas *canvas;

  // Builds the window (hidden) with its zoom and its canvas.
  screen_window();
  // Passes the main window's menu keys on.
  int handle(int event) override;
  // Sizes the window to the screen at its zoom and draws it anew, or only
  // the pixels of the recoloured entries (bit e; of the dry palette's rows
  // and of the water palette's) when that is all.
  void show_screen(uint64_t recoloured = 0, uint64_t water_recoloured = 0);
};

// The one screen window, made on first use.
screen_window *the_screen_window();
// Whether it has been made and is shown.
bool screen_window_shown();

#endif
