// The Palette menu's import in the window: the colours written from the
// entry selected with the mouse, as one step that Ctrl+Z takes back.
#include "app/editor.h"
#include "files/file_fixture.h"
#include "gui_support.h"
#include "ops/exchange.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

TEST(export_import, an_import_writes_from_the_selected_entry_as_one_step) {
  reset_editor();
  temp_folder dir;
  std::string path = dir.file("three.gpl");
  write_bytes(path, [] {
    // Three colours in the forms a GIMP palette may hold: with a name, with a colour word as the
    // name, and pure blue, which finds no room.
    std::string t = "GIMP Palette\nName: x\n# c\n252 0 0 red\n0 252 0\t$00E0\n"
                    "0 0 252 blue\n";
    return std::vector<uint8_t>(t.begin(), t.end());
  }());
  // Entry 62 leaves room for two colours, 62 and 63, so the third must be reported as dropped.
  select_by_click(62);
  std::string log = stdout_of([&] { report(import_palette(path)); });
  EXPECT_EQ(log, "importing " + path +
                     "\nconverting palette number62\nRed: 252 Green: 0 "
                     "Blue: 0\nconverting palette number63\nRed: 0 Green: 252 "
                     "Blue: 0\npasted 2 entries from entry 62\n"
                     "dropped 1 colour word past entry 63\n"
                     "imported from " +
                     path + ": no place to save back\n");
  // Entry 62 starts at byte 2 * 62 = 124. Red 252 is level 14, the lowest digit of the word.
  EXPECT_EQ(word_of(palette_data + 124), 0x000E);
  EXPECT_EQ(word_of(palette_data + 126), 0x00E0);
  // Two entries were written, yet one Ctrl+Z must take both back.
  EXPECT_EQ(undo_depth(), 1u);
  log = stdout_of([] { press_key('z', FL_CTRL); });
  EXPECT_EQ(log.rfind("undo: importing " + path + "\n", 0), 0u) << log;
  EXPECT_EQ(word_of(palette_data + 124), 0);
}
