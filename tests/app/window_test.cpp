// The widget tree of the editor window: classes, geometry, labels, ranges,
// steps, callbacks, user data and the File menu.
#include "app/editor.h"
#include "capture.h"
#include "files/file_fixture.h"
#include "files/palette_files.h"
#include "gui_support.h"
#include "ops/palette_file.h"
#include "view/controls.h"
#include "view/refresh.h"

#include <FL/Fl_Menu_Item.H>
#include <cstring>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

struct geometry {
  int x, y, w, h;
};

// Four separate expectations, so that a failure reports each wrong value, with `what` naming the
// widget.
void expect_geometry(const Fl_Widget *w, geometry g, const char *what) {
  EXPECT_EQ(w->x(), g.x) << what;
  EXPECT_EQ(w->y(), g.y) << what;
  EXPECT_EQ(w->w(), g.w) << what;
  EXPECT_EQ(w->h(), g.h) << what;
}

// A null label reads as "", because a std::string must not be made from a null pointer; no label
// and an empty one therefore compare equal.
std::string label_of(const Fl_Widget *w) {
  return w->label() ? w->label() : "";
}

Fl_Callback *callback_of(Fl_Widget *w) {
  return w->callback();
}

// Turns a callback that takes a long, such as color_slider_cb, into the type the widget hands
// back, so that the two addresses can be compared. The result is only compared here, since calling
// it through the wrong type would be undefined.
template <typename F> Fl_Callback *as_callback(F *f) {
  return reinterpret_cast<Fl_Callback *>(reinterpret_cast<void (*)()>(f));
}

} // namespace

TEST(window, title_size_and_top_level_children) {
  EXPECT_STREQ(main_window->label(), "level editor");
  EXPECT_EQ(main_window->w(), 800);
  EXPECT_EQ(main_window->h(), 600);
  // With no resizable widget, FLTK leaves the children at their sizes when the window's size
  // changes.
  EXPECT_EQ(main_window->resizable(), nullptr);
  ASSERT_EQ(main_window->children(), 2);
  EXPECT_EQ(main_window->child(0), main_window->menu_bar);
  EXPECT_EQ(main_window->child(1), main_window->tabs);
  // typeid of the dereferenced widget gives its class at run time, so a subclass would fail here
  // where a dynamic_cast would pass.
  EXPECT_EQ(typeid(*main_window->menu_bar), typeid(Fl_Menu_Bar));
  EXPECT_EQ(typeid(*main_window->tabs), typeid(Fl_Tabs));
  expect_geometry(main_window->menu_bar, {0, 0, 800, 25}, "menu bar");
  expect_geometry(main_window->tabs, {0, 24, 640, 480}, "tabs");
  EXPECT_EQ(main_window->menu_bar->label(), nullptr);
  EXPECT_EQ(main_window->tabs->label(), nullptr);
}

TEST(window, tabs_and_their_groups) {
  Fl_Tabs *tabs = main_window->tabs;
  ASSERT_EQ(tabs->children(), 2);
  EXPECT_EQ(typeid(*editor_tab()), typeid(Fl_Group));
  EXPECT_EQ(typeid(*second_tab()), typeid(Fl_Group));
  expect_geometry(editor_tab(), {0, 48, 640, 480}, "editor tab");
  expect_geometry(second_tab(), {5, 48, 640, 480}, "second tab");
  EXPECT_EQ(label_of(editor_tab()), "palette editor");
  EXPECT_EQ(label_of(second_tab()), "Tab 2");
  EXPECT_EQ(second_tab()->children(), 0);
  EXPECT_TRUE(start_values.editor_tab_shown); // as constructed
}

TEST(window, sliders) {
  // The three colour sliders share color_slider_cb, so the user data 0, 1 and 2 is what tells them
  // apart. Their range of 0 to 14 in steps of 2 gives eight levels, each an even hex digit of the
  // word.
  struct {
    Fl_Hor_Value_Slider *slider;
    geometry g;
    const char *label;
    double min, max, step, value;
    void (*cb)(Fl_Widget *, long);
    long user_data;
  } cases[] = {
      {main_window->red_slider,
       {48, 192, 320, 24},
       "red",
       0,
       14,
       2,
       0,
       color_slider_cb,
       0},
      {main_window->green_slider,
       {48, 224, 320, 24},
       "green",
       0,
       14,
       2,
       0,
       color_slider_cb,
       1},
      {main_window->blue_slider,
       {48, 256, 320, 24},
       "blue",
       0,
       14,
       2,
       0,
       color_slider_cb,
       2},
      {main_window->box_size_slider,
       {128, 384, 320, 24},
       "palette box size",
       1,
       32,
       1,
       32,
       box_size_cb,
       0},
  };
  Fl_Group *tab = editor_tab();
  // Four sliders and, as child 4, the group of mode buttons, which has a test of its own; the loop
  // relies on the sliders coming first, in the table's order.
  ASSERT_EQ(tab->children(), 5);
  for (int i = 0; i < 4; i++) {
    const auto &c = cases[i];
    Fl_Hor_Value_Slider *s = c.slider;
    EXPECT_EQ(tab->child(i), s) << c.label;
    EXPECT_EQ(typeid(*s), typeid(Fl_Hor_Value_Slider)) << c.label;
    expect_geometry(s, c.g, c.label);
    EXPECT_EQ(label_of(s), c.label);
    EXPECT_EQ(s->type(), FL_HOR_SLIDER) << c.label;
    EXPECT_EQ(s->minimum(), c.min) << c.label;
    EXPECT_EQ(s->maximum(), c.max) << c.label;
    EXPECT_EQ(s->step(), c.step) << c.label;
    EXPECT_EQ(s->align(), FL_ALIGN_LEFT) << c.label;
    EXPECT_EQ(callback_of(s), as_callback(c.cb)) << c.label;
    EXPECT_EQ(s->argument(), c.user_data) << c.label;
    // when() is a set of flags; others may be set beside this one.
    EXPECT_TRUE(s->when() & FL_WHEN_CHANGED) << c.label;
  }
}

TEST(window, sliders_start_at_the_store_and_box_size_32) {
  // Read from the constructed window before start-up and before the first
  // test ran: the store is all zero at start.
  EXPECT_EQ(start_values.red, 0);
  EXPECT_EQ(start_values.green, 0);
  EXPECT_EQ(start_values.blue, 0);
  EXPECT_EQ(start_values.box_size, 32);
  // No mode button is on until start-up chooses a mode.
  EXPECT_EQ(start_values.buttons_on, 0);
}

TEST(window, start_up_sets_the_normal_shade_mode) {
  EXPECT_EQ(start_values.scale_before, 0);
  EXPECT_EQ(start_values.offset_before, 0);
  // Only the scale shows that the mode was set: it goes from 0 to 18, while the offset is 0 both
  // before and after.
  EXPECT_EQ(start_values.scale, 18);
  EXPECT_EQ(start_values.offset, 0);
}

TEST(window, mode_buttons) {
  Fl_Group *tab = editor_tab();
  // An FLTK radio button switches off the others in the same parent group, so the three must stay
  // together in this one.
  auto *group = static_cast<Fl_Group *>(tab->child(4));
  EXPECT_EQ(typeid(*group), typeid(Fl_Group));
  expect_geometry(group, {0, 0, 640, 480}, "mode group");
  EXPECT_EQ(group->label(), nullptr);
  ASSERT_EQ(group->children(), 3);
  const char *labels[] = {"normal", "shadow", "highlight"};
  for (shade_mode mode : {shade_normal, shade_shadow, shade_highlight}) {
    Fl_Round_Button *b = mode_button(mode);
    EXPECT_EQ(typeid(*b), typeid(Fl_Round_Button));
    // The mode's number sets the place: 0, 1 and 2 give x = 128, 192 and 256, each button 64 wide
    // and touching the next.
    expect_geometry(b, {128 + 64 * mode, 288, 64, 32}, labels[mode]);
    EXPECT_EQ(label_of(b), labels[mode]);
    EXPECT_EQ(b->type(), FL_RADIO_BUTTON);
    EXPECT_EQ(b->down_box(), FL_ROUND_DOWN_BOX);
    EXPECT_EQ(callback_of(b), as_callback(shade_mode_cb));
    EXPECT_EQ(b->argument(), mode);
  }
}

TEST(window, file_menu_items) {
  // User data separates the items that share a callback: both open items call load_palette_cb,
  // with 0 or 32. The paths keep the & marks, since find_item compares labels as they are written.
  struct {
    const char *path;
    const char *label;
    Fl_Callback *cb;
    long user_data;
  } items[] = {
      {"&File/&Open character palette", "&Open character palette",
       load_palette_cb, 0},
      {"&File/&Open level palette", "&Open level palette", load_palette_cb, 32},
      {"&File/&save character palette", "&save character palette",
       save_palette_cb, 0x0020},
      {"&File/&save level palette", "&save level palette", save_palette_cb,
       0x2080},
      {"&File/&save all palette", "&save all palette", save_palette_cb, 0x0080},
  };
  const Fl_Menu_Item *menu = main_window->menu_bar->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_STREQ(menu[0].label(), "&File");
  EXPECT_TRUE(menu[0].submenu());
  // menu() is one flat array, the title at 0 and then the items of File, so stepping the pointer
  // checks their order as well as their content.
  const Fl_Menu_Item *item = menu + 1;
  for (const auto &want : items) {
    ASSERT_NE(item->label(), nullptr) << want.path;
    EXPECT_STREQ(item->label(), want.label);
    EXPECT_EQ(item->callback(), want.cb) << want.path;
    EXPECT_EQ(item->argument(), want.user_data) << want.path;
    EXPECT_EQ(item->shortcut(), 0) << want.path;
    // The path must lead to this very element, so an earlier item with the same path would be
    // caught.
    EXPECT_EQ(main_window->menu_bar->find_item(want.path), item) << want.path;
    item++;
  }
  // The items for ROMs and save states come after the five, then
  // Import art....
  for (const char *label :
       {"Open palette in &ROM...", "Open save s&tate...",
        "Save &back into ROM or save state", "Sa&ve", "Open palette s&et...",
        "Save palette set &as...", "&Import art...", "Open &zone..."}) {
    ASSERT_NE(item->label(), nullptr) << label;
    EXPECT_STREQ(item->label(), label);
    item++;
  }
  // A null label closes a submenu, so an item added at the end of File fails here until it is
  // listed above.
  EXPECT_EQ(item->label(), nullptr); // end of the submenu
}

// The menus that follow File, in order, each with its items, shortcuts and
// whether they start greyed out.
TEST(window, menus_after_file) {
  struct item {
    const char *path;
    int shortcut;
    bool active;
  };
  // Only the four titles are checked for order. These items are looked up by path, so one can move
  // within its menu without failing this test.
  const item items[] = {
      {"&Edit/&Undo", FL_CTRL + 'z', false},
      {"&Edit/&Redo", FL_CTRL + FL_SHIFT + 'z', false},
      {"&Edit/&Copy entry", FL_CTRL + 'c', true},
      {"&Edit/Copy &line", FL_CTRL + FL_SHIFT + 'c', true},
      {"&Edit/Copy &palette", 0, true},
      {"&Edit/&Paste", FL_CTRL + 'v', true},
      {"&Palette/&Import colours...", 0, true},
      {"&Palette/Export &assembler (.asm)...", 0, true},
      {"&Palette/Export &C array (.c)...", 0, true},
      {"&Palette/Export &GIMP palette (.gpl)...", 0, true},
      {"&Palette/Export &JASC palette (.pal)...", 0, true},
      {"&Palette/Export A&dobe colour table (.act)...", 0, true},
      {"&Palette/Export P&NG swatch (.png)...", 0, true},
      {"&View/&Linear levels", 0, true},
      {"&View/&Measured levels", 0, true},
      // Beyond the first menus: many entries, the art, ROMs and states.
      {"&Edit/Select l&ine", FL_CTRL + 'l', true},
      {"&Edit/Set c&olour...", FL_CTRL + 'e', true},
      {"&Palette/&Find line in ROM...", 0, true},
      {"&Palette/&Gradient", FL_CTRL + 'g', true},
      {"&Palette/&Brighter", FL_CTRL + FL_SHIFT + FL_Up, true},
      {"&Palette/Dar&ker", FL_CTRL + FL_SHIFT + FL_Down, true},
      {"&Palette/&Reverse range", 0, true},
      {"&View/&Art...", FL_CTRL + 't', true},
      {"&View/Le&vel", 0, false},
      {"&File/Save &back into ROM or save state", 0, false},
  };
  const char *menus[] = {"&File", "&Edit", "&Palette", "&View"};
  const Fl_Menu_Item *menu = main_window->menu_bar->menu();
  const Fl_Menu_Item *m = menu;
  for (const char *name : menus) {
    ASSERT_NE(m->label(), nullptr) << name;
    EXPECT_STREQ(m->label(), name);
    EXPECT_TRUE(m->submenu()) << name;
    m = m->next(); // the next item at the top level
  }
  EXPECT_EQ(m->label(), nullptr); // end of the menu bar
  for (const item &want : items) {
    const Fl_Menu_Item *found = main_window->menu_bar->find_item(want.path);
    ASSERT_NE(found, nullptr) << want.path;
    EXPECT_EQ(found->shortcut(), want.shortcut) << want.path;
    // The state at start is asked for, not found->active(), which can have changed by the time
    // this test runs.
    EXPECT_EQ(start_menu_active(want.path), want.active) << want.path;
  }
  // The level tables are radio items, linear on at start.
  const Fl_Menu_Item *linear =
      main_window->menu_bar->find_item("&View/&Linear levels");
  const Fl_Menu_Item *measured =
      main_window->menu_bar->find_item("&View/&Measured levels");
  ASSERT_TRUE(linear && measured);
  EXPECT_TRUE(linear->radio() && measured->radio());
  EXPECT_TRUE(start_menu_value("&View/&Linear levels"));
  EXPECT_FALSE(start_menu_value("&View/&Measured levels"));
}

// The status line follows every selection and change: the entry's line,
// index, word and place.
TEST(window, status_line_shows_the_selected_entry_and_its_place) {
  reset_editor();
  EXPECT_EQ(main_window->status_text(),
            "entry 0: line 0, index 0, $0000, not from a file");
  temp_folder dir;
  std::string path = dir.file("Green Hill Zone.bin");
  std::vector<uint8_t> level(96, 0);
  level[2 * 21] = 0x0A; // entry 37: $0A44 at byte $2A
  level[2 * 21 + 1] = 0x44;
  write_bytes(path, level);
  stdout_of([&] { report(load_palette(path, level_offset)); });
  select_by_click(37);
  EXPECT_EQ(main_window->status_text(),
            "entry 37: line 2, index 5, $0A44, from Green Hill Zone.bin at "
            "$2A");
  click(60, 204); // the red slider's number box
  // One step is 2, so red goes from 4 to 6 and $0A44 becomes $0A46; the place stays, as an edit
  // does not change where the word came from.
  stdout_of([] { press_key(FL_Right); });
  EXPECT_EQ(main_window->status_text(),
            "entry 37: line 2, index 5, $0A46, from Green Hill Zone.bin at "
            "$2A")
      << "a level step changes the word";
  // Painted by the step's partial redraw as a whole redraw paints it, and
  // not at all on the other tab.
  flush_drawing();
  // Read before the whole redraw is asked for, so these pixels are what the step's own redraw
  // left.
  window_pixels stepped = read_window();
  main_window->redraw();
  flush_drawing();
  window_pixels whole = read_window();
  bool text = false;
  for (int y = 424; y < 448; y++)
    for (int x = 32; x < 608; x++) {
      ASSERT_EQ(describe(stepped.at(x, y)), describe(whole.at(x, y)))
          << x << "," << y;
      // Without at least one dark pixel the comparison would also pass on two empty strips.
      text = text || stepped.at(x, y).red < 100;
    }
  EXPECT_TRUE(text) << "dark text in the status line";
  click_tab(second_tab());
  flush_drawing();
  window_pixels other = read_window();
  for (int y = 424; y < 448; y++)
    for (int x = 32; x < 608; x++)
      ASSERT_GT(other.at(x, y).red, 100) << x << "," << y << ": on Tab 2";
  // The entries can be clicked only while the editor tab shows. Entry 3 lies before entry 16,
  // where the level file began, so it has no file yet.
  click_tab(editor_tab());
  select_by_click(3);
  EXPECT_EQ(main_window->status_text(),
            "entry 3: line 0, index 3, $0000, not from a file");
  // Saved through the dialog's item, the entry goes back to that file.
  std::string saved = dir.file("saved.bin");
  // The save starts at byte 0, so entry 3 is written at 2 * 3 = $6. That gives it a place, and the
  // status line must change without a new selection.
  stdout_of([&] { report(save_palette(saved, 0, palette_bytes)); });
  EXPECT_EQ(main_window->status_text(),
            "entry 3: line 0, index 3, $0000, from saved.bin at $6");
}
