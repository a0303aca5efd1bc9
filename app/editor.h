// The one editor window: its widgets, and the palette grid it paints itself.
#ifndef APP_EDITOR_H
#define APP_EDITOR_H

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hor_Value_Slider.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Tabs.H>
#include <bitset>
#include <cstdint>
#include <string>

class editor : public Fl_Double_Window {
public:
  Fl_Menu_Bar *menu_bar;
  uint8_t selected_column = 0;
  uint8_t selected_row = 0;
  Fl_Tabs *tabs;
  Fl_Hor_Value_Slider *red_slider;
  Fl_Hor_Value_Slider *green_slider;
  Fl_Hor_Value_Slider *blue_slider;
  Fl_Hor_Value_Slider *box_size_slider;

  // Builds the window with its menu, tabs, sliders and mode buttons.
  editor(int w, int h, const char *label);
  // Paints the widgets, then the grid, the preview box and the frame.
  void draw() override;
  // Selects the entry under a mouse press, then lets the widgets have it.
  int handle(int event) override;
  // Side of one palette box in pixels, from the box size slider.
  int box_size() const;
  // Moves the frame to selected_entry and the colour sliders to the levels
  // in current_color, quietly.
  void follow_selected_entry();
  // Puts the selected entry's text in the status line, drawing it again
  // only when it changed.
  void show_status();
  // The status line's text: the selected entry's word and where it came
  // from. The window paints it, under the box-size slider, while the
  // editor tab shows; it is no widget, so the tab holds what it always has.
  const std::string &status_text() const { return status_text_; }
  // Asks for only entry e's box and the preview to be drawn again (what
  // one slider step changes); anything else pending draws everything.
  void redraw_entry(int e);
  int entry_to_draw = -1;
  // Asks for only the boxes of these entries (and the preview, when the
  // selected one is among them) to be drawn again: what a played frame or
  // a fade's step changes.
  void redraw_shown(const std::bitset<64> &entries);

  // Greys out each menu item whose row in the menu table says it has
  // nothing to do now (Undo, Redo, Save back...), and brings back the
  // others.
  void update_menus();

private:
  std::string status_text_;
  // Paints the status line over the tab's background.
  void draw_status();
};

extern editor *main_window;

#endif
