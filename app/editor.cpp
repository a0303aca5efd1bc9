#include "editor.h"

#include "app/art_window.h"
#include "app/level_window.h"
#include "app/screen_window.h"
#include "files/dialogs.h"
#include "files/exchange.h"
#include "files/game_files.h"
#include "files/import_art.h"
#include "files/live_files.h"
#include "files/palette_files.h"
#include "files/zone_files.h"
#include "formats/format.h"
#include "ops/cycles.h"
#include "ops/editing.h"
#include "ops/game_files.h"
#include "ops/palette_file.h"
#include "ops/save_places.h"
#include "ops/screen.h"
#include "ops/water.h"
#include "ops/zone.h"
#include "palette/history.h"
#include "palette/levels.h"
#include "palette/palette.h"
#include "view/art_view.h"
#include "view/clipboard.h"
#include "view/controls.h"
#include "view/editor_view.h"
#include "view/level_view.h"
#include "view/screen_view.h"
#include "view/time_view.h"
#include "view/water_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>
#include <string>
#include <vector>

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

// One menu item: its path, shortcut, callback, integer user data and
// flags, and when it has anything to do (null: always). An item with such
// a test starts greyed out: at start there is nothing for it to do.
struct menu_item {
  std::string label;
  int shortcut;
  Fl_Callback *callback;
  long user_data;
  int flags;
  bool (*active)() = nullptr;
  // For a check item: whether it is on now (null: the toolkit keeps it).
  bool (*checked)() = nullptr;
};

// The items that are greyed out while they have nothing to do: where each
// is in the menu, and its test.
struct greyed_item {
  int index;
  bool (*active)();
  bool (*checked)();
};
std::vector<greyed_item> greyed_items;

// The menus, in order. The File menu's five items come first, as they
// always have; the Palette menu has an export item for each format the
// format table gives a menu title.
std::vector<menu_item> menu_items() {
  std::vector<menu_item> items = {
      {"&File/&Open character palette", 0, load_palette_cb, character_offset,
       0},
      {"&File/&Open level palette", 0, load_palette_cb, level_offset, 0},
      {"&File/&save character palette", 0, save_palette_cb,
       save_range(0, level_offset), 0},
      {"&File/&save level palette", 0, save_palette_cb,
       save_range(level_offset, palette_bytes), 0},
      {"&File/&save all palette", 0, save_palette_cb,
       save_range(0, palette_bytes), FL_MENU_DIVIDER},
      {"&File/Open palette in &ROM...", 0, open_rom_palette_cb, 0, 0},
      {"&File/Open save s&tate...", 0, open_save_state_cb, 0, 0},
      {"&File/Save &back into ROM or save state", 0, save_back_cb, 0, 0,
       can_save_back},
      {"&File/Sa&ve", FL_CTRL + 's', save_to_places_cb, 0, 0,
       can_save_to_places},
      {"&File/Open palette s&et...", 0, open_palette_set_cb, 0, 0},
      {"&File/Save palette set &as...", 0, save_palette_set_cb, 0, 0},
      {"&File/&Import art...", 0, import_art_cb, 0, 0},
      {"&File/Open &zone...", 0, open_zone_cb, 0, 0},
      {"&Edit/&Undo", FL_CTRL + 'z', undo_cb, 0, 0, can_undo},
      {"&Edit/&Redo", FL_CTRL + FL_SHIFT + 'z', redo_cb, 0, FL_MENU_DIVIDER,
       can_redo},
      {"&Edit/&Copy entry", FL_CTRL + 'c', copy_entry_cb, 0, 0},
      {"&Edit/Copy &line", FL_CTRL + FL_SHIFT + 'c', copy_line_cb, 0, 0},
      {"&Edit/Copy &palette", 0, copy_palette_cb, 0, 0},
      {"&Edit/&Paste", FL_CTRL + 'v', paste_cb, 0, FL_MENU_DIVIDER},
      {"&Edit/Select l&ine", FL_CTRL + 'l', select_line_cb, 0, 0},
      {"&Edit/Set c&olour...", FL_CTRL + 'e', set_colour_cb, 0, 0},
      {"&Palette/&Import colours...", 0, import_colours_cb, 0, FL_MENU_DIVIDER},
  };
  for (const format_info &f : palette_formats())
    if (f.menu_title)
      items.push_back({std::string("&Palette/Export ") + f.menu_title + " (" +
                           f.extension + ")...",
                       0, export_palette_cb, static_cast<long>(f.format), 0});
  items.back().flags |= FL_MENU_DIVIDER;
  std::vector<menu_item> range_items = {
      {"&Palette/&Find line in ROM...", 0, find_line_cb, 0, FL_MENU_DIVIDER},
      {"&Palette/&Gradient", FL_CTRL + 'g', gradient_cb, 0, 0},
      {"&Palette/&Brighter", FL_CTRL + FL_SHIFT + FL_Up, brighter_cb, 0, 0},
      {"&Palette/Dar&ker", FL_CTRL + FL_SHIFT + FL_Down, darker_cb, 0, 0},
      {"&Palette/&Reverse range", 0, reverse_cb, 0, 0},
      {"&Palette/Send to &emulator...", 0, send_to_emulator_cb, 0, 0},
      {"&Palette/Read from emu&lator", 0, read_from_emulator_cb, 0, 0,
       emulator_linked},
  };
  items.insert(items.end(), range_items.begin(), range_items.end());
  items.push_back({"&View/&Linear levels", 0, level_table_cb, linear_levels,
                   FL_MENU_RADIO | FL_MENU_VALUE});
  items.push_back({"&View/&Measured levels", 0, level_table_cb, measured_levels,
                   FL_MENU_RADIO});
  items.push_back({"&View/&Art...", FL_CTRL + 't', show_art_window_cb, 0, 0});
  items.push_back({"&View/&Screen", FL_CTRL + FL_SHIFT + 't',
                   show_screen_window_cb, 0, 0, screen_open});
  items.push_back({"&View/Le&vel", 0, show_level_window_cb, 0, 0, level_open});
  // The palette in time: the cycles played, a cycle's frames put into the
  // palette to edit, and the games' fades.
  std::vector<menu_item> time_items = {
      {"&View/&Play cycles", FL_CTRL + 'p', play_cycles_cb, 0, FL_MENU_TOGGLE,
       have_cycles, cycles_playing},
      {"&View/&Fade...", FL_CTRL + FL_SHIFT + 'f', show_fade_window_cb, 0, 0},
      {"&Palette/&Next cycle frame", FL_CTRL + '.', next_cycle_frame_cb, 0, 0,
       can_step_cycle_frame},
      {"&Palette/&Previous cycle frame", FL_CTRL + ',', previous_cycle_frame_cb,
       0, 0, can_step_cycle_frame},
      {"&Palette/&Water palette", FL_CTRL + FL_SHIFT + 'w', water_palette_cb, 0,
       FL_MENU_TOGGLE, can_switch_water_palette, water_palette_worked_on},
  };
  items.insert(items.end(), time_items.begin(), time_items.end());
  return items;
}

// Asks whether to quit with changes unsaved; Save saves what has a place
// first, and quits only when nothing is left unsaved.
bool quit_answered() {
  switch (ask_quit_without_saving(unplaced_changes())) {
  case quit_answer::quit:
    return true;
  case quit_answer::save:
    save_both_palettes_cb(nullptr, nullptr); // the water palette's too
    return !has_unsaved_changes();
  default:
    return false;
  }
}

// Asks before the window closes (the close button, or Escape) when the
// palette has changes that are not saved; closes it at once otherwise.
void quit_cb(Fl_Widget *w, void *) {
  if (!has_unsaved_changes() || quit_answered()) {
    w->hide();
    if (art_window_shown()) // the editor ends with its main window
      the_art_window()->hide();
    if (screen_window_shown())
      the_screen_window()->hide();
    if (level_window_shown())
      the_level_window()->hide();
    if (zone_window_shown())
      the_zone_window()->hide();
  }
}

} // namespace

editor::editor(int w, int h, const char *label)
    : Fl_Double_Window(w, h, label) {
  menu_bar = new Fl_Menu_Bar(0, 0, w, menu_height);
  std::vector<menu_item> items = menu_items();
  for (const menu_item &item : items)
    menu_bar->add(item.label.c_str(), item.shortcut, item.callback,
                  reinterpret_cast<void *>(item.user_data),
                  item.flags | (item.active ? FL_MENU_INACTIVE : 0));
  // Found once the menu is whole: adding items moves the others.
  for (const menu_item &item : items)
    if (item.active)
      greyed_items.push_back({menu_bar->find_index(item.label.c_str()),
                              item.active, item.checked});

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
  callback(quit_cb);
  show_status();
  Fl::event_dispatch(dispatch_event);
}

void editor::update_menus() {
  for (const greyed_item &g : greyed_items) {
    auto &item = const_cast<Fl_Menu_Item &>(menu_bar->menu()[g.index]);
    if (g.active())
      item.activate();
    else
      item.deactivate();
    if (g.checked && g.checked())
      item.set();
    else if (g.checked)
      item.clear();
  }
}

editor *main_window = new editor(window_width, window_height, window_title);
