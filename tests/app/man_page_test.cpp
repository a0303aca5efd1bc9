// The editor's manual page names every item of its menus, as the menu
// table builds them.
#include "gui_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string man_page() {
  std::ifstream in(LEVEL_EDITOR_SOURCE_DIR "/docs/level-editor.1");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A menu label as the page writes it: without the mnemonic marks.
std::string shown_label(const char *label) {
  std::string text;
  for (const char *c = label; *c; c++)
    if (*c != '&')
      text += *c;
  return text;
}

} // namespace

TEST(man_page, names_every_menu_item) {
  std::string page = man_page();
  ASSERT_FALSE(page.empty()) << "no docs/level-editor.1";
  const Fl_Menu_Item *items = main_window->menu_bar->menu();
  int checked = 0;
  for (int i = 0; i < main_window->menu_bar->size(); i++) {
    const Fl_Menu_Item &item = items[i];
    if (!item.label() || item.submenu())
      continue; // the end of a submenu, or a menu's own title
    std::string label = shown_label(item.label());
    EXPECT_NE(page.find(label), std::string::npos)
        << "the manual page does not name " << label;
    checked++;
  }
  EXPECT_GT(checked, 20); // the whole table was read
}
