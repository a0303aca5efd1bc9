// The level window: a zone's level, its foreground or background layer,
// drawn with the palette's colours as they change, scrolled over the
// level; and the zone window, which lists a project file's sections for
// one to be opened.
#ifndef APP_LEVEL_WINDOW_H
#define APP_LEVEL_WINDOW_H

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <cstdint>
#include <vector>

// The part of the level the window shows; a press picks the entry of its
// pixel, the middle button drags the level, the arrow keys scroll it. A
// level with water shows its water line as a line of one pixel, which a
// press on it drags.
class level_canvas : public Fl_Widget {
public:
  int left = 0, top = 0;        // the level's pixel at the canvas's top left
  std::vector<uint8_t> entries; // the shown part's entries, drawn last
  std::vector<uint64_t> rows;   // the entries each of its rows shows
  std::vector<uint32_t> xrgb;   // its colours, as 0x00RRGGBB words
  std::vector<uint8_t> rgb;     // or as RGB
  int shown_width = 0, shown_height = 0; // of the level's pixels, drawn
  uint64_t dirty_entries = 0;            // entries recoloured since
  int rows_drawn = 0;                    // the level's rows the last draw put
  // What the entries were drawn for: a change of any draws them anew.
  unsigned drawn_serial = 0;
  int drawn_left = -1, drawn_top = -1, drawn_zoom = 0, drawn_layer = -1,
      drawn_backdrop = -1, drawn_w = 0, drawn_h = 0;
  int drag_x = 0, drag_y = 0;  // where a middle-button drag is
  bool dragging_water = false; // a press on the water line moves it
  level_canvas(int x, int y, int w, int h);
  // Draws the shown part's entries and puts their colours on the screen
  // at once; after colours_changed alone, only the rows that show them.
  void draw() override;
  // These entries' colours changed: their rows are drawn again.
  void colours_changed(uint64_t entries);
  int handle(int event) override;
};

class level_window : public Fl_Window {
public:
  Fl_Choice *layer_choice, *zoom_choice;
  Fl_Spinner *backdrop_spinner;
  level_canvas *canvas;
  Fl_Scrollbar *across, *down;
  Fl_Box *warning;
  unsigned level_serial = 0; // the level shown, to start a new one at 0, 0

  // Builds the window (hidden) with its controls, canvas and scroll bars.
  level_window();
  // Passes the main window's menu keys on.
  int handle(int event) override;
  void resize(int x, int y, int w, int h) override;
  // Follows the level: its controls, the scroll bars and the warning line,
  // and draws it anew, or only the pixels of the recoloured entries (bit
  // e) when that is all.
  void show_level(uint64_t recoloured = 0);
  // Scrolls so that the level's pixel (x, y) is at the canvas's top left,
  // as far as the level goes.
  void scroll_to(int x, int y);
};

// The one level window, made on first use.
level_window *the_level_window();
// Whether it has been made and is shown.
bool level_window_shown();

// The zone window: a project file's sections, by their display names.
class zone_window : public Fl_Window {
public:
  Fl_Hold_Browser *sections;
  Fl_Button *open_button, *cancel_button;
  // Builds the window (hidden).
  zone_window();
  // Lists the sections of the project file listed last.
  void list_sections();
};

// The one zone window, made on first use.
zone_window *the_zone_window();
// Whether it has been made and is shown.
bool zone_window_shown();

#endif
