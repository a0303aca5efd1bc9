// The filters of the art, map and save-state dialogs, as the formats'
// tables make them, matched as FLTK's choosers (its own and GTK's) match
// them.
#include "files/art_files.h"
#include "files/game_files.h"
#include "files/palette_files.h"
#include "game/save_state.h"

#include <FL/filename.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog's filters, a line each.
std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (;;) {
    size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end - from));
    if (end == std::string::npos)
      return lines;
    from = end + 1;
  }
}

// Whether a filter line takes a file name, as the choosers match it.
bool takes(const std::string &filter, const std::string &name) {
  size_t tab = filter.find('\t');
  return tab != std::string::npos &&
         fl_filename_match(name.c_str(), filter.c_str() + tab + 1) != 0;
}

// Names of every kind the dialogs meet.
const char *const names[] = {"a.bin", "a.unc", "a.nem",  "a.kos",
                             "a.png", "a.eni", "a.map",  "a.txt",
                             "a.gs0", "a",     "a.nemx", "a.bin.bak"};

// The first filter of a dialog takes exactly the names its others take.
template <typename rows>
void first_takes_what_the_rows_take(const std::string &text, const rows &table,
                                    const char *first) {
  std::vector<std::string> lines = lines_of(text);
  ASSERT_EQ(lines.size(), table.size() + 1) << text;
  EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), first);
  for (size_t i = 0; i < table.size(); i++)
    EXPECT_EQ(lines[i + 1], table[i].filter) << "filter " << i + 1;
  for (const char *name : names) {
    bool some_row = false;
    for (const auto &row : table)
      some_row = some_row || takes(row.filter, name);
    EXPECT_EQ(takes(lines[0], name), some_row) << name << " under " << lines[0];
  }
}

} // namespace

TEST(dialog_filters, all_art_comes_first_and_takes_every_art_name) {
  first_takes_what_the_rows_take(art_dialog_filters(), art_formats(),
                                 "All art");
  // .nem and .kos too, which the raw tiles' filter hides.
  std::string all = lines_of(art_dialog_filters())[0];
  for (const char *name : {"a.bin", "a.unc", "a.nem", "a.kos", "a.png"})
    EXPECT_TRUE(takes(all, name)) << name;
  EXPECT_FALSE(takes(all, "a.txt"));
}

TEST(dialog_filters, the_filter_chosen_decides_a_name_that_does_not_tell) {
  EXPECT_EQ(art_format_of_filter(0), art_format::raw); // All art: by name
  for (size_t i = 0; i < art_formats().size(); i++)
    EXPECT_EQ(art_format_of_filter(static_cast<int>(i) + 1),
              art_formats()[i].format)
        << art_formats()[i].filter;
  // The toolkit's "All files" after them, and nonsense.
  EXPECT_EQ(art_format_of_filter(static_cast<int>(art_formats().size()) + 1),
            art_format::raw);
  EXPECT_EQ(art_format_of_filter(-1), art_format::raw);
  EXPECT_EQ(map_format_of_filter(0), map_format::raw); // Plane map: by name
  for (size_t i = 0; i < map_formats().size(); i++)
    EXPECT_EQ(map_format_of_filter(static_cast<int>(i) + 1),
              map_formats()[i].format);
  EXPECT_EQ(map_format_of_filter(static_cast<int>(map_formats().size()) + 1),
            map_format::raw);
}

TEST(dialog_filters, the_map_dialog_first_takes_any_map_by_its_name) {
  first_takes_what_the_rows_take(map_dialog_filters(), map_formats(),
                                 "Plane map");
  EXPECT_EQ(lines_of(map_dialog_filters())[0], "Plane map\t*.{eni,bin,map}");
}

TEST(dialog_filters, the_save_state_filter_takes_the_names_that_tell_a_state) {
  std::vector<std::string> lines = lines_of(save_state_dialog_filters());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), "Save states");
  for (char digit = '0'; digit <= '9'; digit++) {
    std::string name = std::string("game.gs") + digit;
    EXPECT_TRUE(takes(lines[0], name)) << name;
    EXPECT_TRUE(is_state_file(name, "")) << name;
  }
  for (const char *name : {"game.gs", "game.gsa", "game.gs10", "game.bin"}) {
    EXPECT_FALSE(takes(lines[0], name)) << name;
    EXPECT_FALSE(is_state_file(name, "")) << name;
  }
  // A list, not a range, which Windows' dialog would read as three names.
  EXPECT_EQ(lines[0].find('['), std::string::npos);
}

TEST(dialog_filters, a_filter_of_all_names_each_extension_once_in_order) {
  EXPECT_EQ(
      filter_of_all("All", {"A\t*.{bin,unc}", "B\t*.nem", "C\t*.{kos,bin}"}),
      "All\t*.{bin,unc,nem,kos}");
  EXPECT_EQ(filter_of_all("One", {"A\t*.png", "B\t*.png"}), "One\t*.png");
}
