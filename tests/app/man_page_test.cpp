// The editor's manual page names every item of its menus, as the menu
// table builds them, and every option of its command line, as the options'
// table has them.
#include "app/start_up.h"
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

namespace {

// A name as the page writes it: each dash escaped.
std::string escaped(const char *name) {
  std::string text;
  for (const char *c = name; *c; c++)
    text += *c == '-' ? std::string("\\-") : std::string(1, *c);
  return text;
}

} // namespace

TEST(man_page, names_every_option) {
  std::string page = man_page();
  ASSERT_FALSE(page.empty()) << "no docs/level-editor.1";
  ASSERT_FALSE(editor_options().empty());
  for (const editor_option &o : editor_options()) {
    EXPECT_NE(page.find(escaped(o.name)), std::string::npos)
        << "the manual page does not name " << o.name;
    if (o.alias) {
      EXPECT_NE(page.find(escaped(o.alias)), std::string::npos)
          << "the manual page does not name " << o.alias;
    }
  }
}
