#include "editor.h"

#include "files/palette_files.h"
#include "palette/palette.h"
#include "view/controls.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>

namespace {

constexpr int window_width = 800;
constexpr int window_height = 600;
constexpr const char *window_title = "level editor";

constexpr int menu_height = 25;
constexpr int tabs_y = 24;
constexpr int panel_y = 48;
constexpr int panel_width = 640;
constexpr int panel_height = 480;
constexpr int second_tab_x = 5;

constexpr int slider_x = 48;
constexpr int slider_width = 320;
constexpr int slider_height = 24;
constexpr int red_y = 192;
constexpr int green_y = 224;
constexpr int blue_y = 256;
constexpr int box_size_x = 128;
constexpr int box_size_y = 384;
constexpr double level_max = 14;
constexpr double level_step = 2;
constexpr double box_size_min = 1;
constexpr double box_size_max = 32;

constexpr int mode_x = 128;
constexpr int mode_y = 288;
constexpr int mode_width = 64;
constexpr int mode_height = 32;

// One colour slider on the editor tab.
Fl_Hor_Value_Slider *make_color_slider(int y, const char *label, int channel) {
  auto *s =
      new Fl_Hor_Value_Slider(slider_x, y, slider_width, slider_height, label);
  s->range(0, level_max);
  s->step(level_step);
  s->value(current_color[channel]);
  s->align(FL_ALIGN_LEFT);
  s->callback(color_slider_cb, channel);
  return s;
}

// One shade mode radio button.
void make_mode_button(int mode, const char *label) {
  auto *b = new Fl_Round_Button(mode_x + mode * mode_width, mode_y, mode_width,
                                mode_height, label);
  b->type(FL_RADIO_BUTTON);
  b->down_box(FL_ROUND_DOWN_BOX);
  b->callback(shade_mode_cb, mode);
}

// One File menu item: its path, callback and integer user data.
struct file_item {
  const char *label;
  Fl_Callback *callback;
  long user_data;
};

// A save item's user data: start byte in bits 8 to 15, end byte (exclusive)
// in bits 0 to 7.
constexpr long save_range(int start, int end) {
  return start << 8 | end;
}

const file_item file_items[] = {
    {"&File/&Open character palette", load_palette_cb, character_offset},
    {"&File/&Open level palette", load_palette_cb, level_offset},
    {"&File/&save character palette", save_palette_cb,
     save_range(0, level_offset)},
    {"&File/&save level palette", save_palette_cb,
     save_range(level_offset, palette_bytes)},
    {"&File/&save all palette", save_palette_cb, save_range(0, palette_bytes)},
};

} // namespace

editor::editor(int w, int h, const char *label)
    : Fl_Double_Window(w, h, label) {
  menu_bar = new Fl_Menu_Bar(0, 0, w, menu_height);
  for (const file_item &item : file_items)
    menu_bar->add(item.label, 0, item.callback,
                  reinterpret_cast<void *>(item.user_data), 0);

  tabs = new Fl_Tabs(0, tabs_y, panel_width, panel_height);
  auto *editor_tab =
      new Fl_Group(0, panel_y, panel_width, panel_height, "palette editor");
  red_slider = make_color_slider(red_y, "red", channel_red);
  green_slider = make_color_slider(green_y, "green", channel_green);
  blue_slider = make_color_slider(blue_y, "blue", channel_blue);

  box_size_slider = new Fl_Hor_Value_Slider(
      box_size_x, box_size_y, slider_width, slider_height, "palette box size");
  box_size_slider->range(box_size_min, box_size_max);
  box_size_slider->step(1);
  box_size_slider->value(box_size_max);
  box_size_slider->align(FL_ALIGN_LEFT);
  box_size_slider->callback(box_size_cb, 0);

  auto *mode_group = new Fl_Group(0, 0, panel_width, panel_height);
  make_mode_button(shade_normal, "normal");
  make_mode_button(shade_shadow, "shadow");
  make_mode_button(shade_highlight, "highlight");
  mode_group->end();
  editor_tab->end();

  auto *second_tab =
      new Fl_Group(second_tab_x, panel_y, panel_width, panel_height, "Tab 2");
  second_tab->end();
  tabs->end();
  tabs->value(editor_tab);

  end();
  resizable(nullptr);
}

editor *main_window = new editor(window_width, window_height, window_title);
