// level-palette's manual page lists every format of the table in its
// FORMATS section, so that a new format is documented the day it is added.
#include "formats/format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names the FORMATS section of the page gives its entries: the word
// after ".B " or ".BR " on the line after each ".TP".
std::set<std::string> formats_of_the_page() {
  std::ifstream in(LEVEL_EDITOR_SOURCE_DIR "/docs/level-palette.1");
  std::set<std::string> names;
  std::string line;
  bool in_section = false, after_tp = false;
  while (std::getline(in, line)) {
    if (line.rfind(".SH ", 0) == 0) {
      in_section = line == ".SH FORMATS";
      continue;
    }
    if (!in_section)
      continue;
    if (after_tp) {
      std::istringstream words(line);
      std::string macro, name;
      if (words >> macro >> name && (macro == ".B" || macro == ".BR"))
        names.insert(name);
    }
    after_tp = line == ".TP";
  }
  return names;
}

} // namespace

TEST(man_page, lists_every_format_of_the_table) {
  std::set<std::string> page = formats_of_the_page();
  ASSERT_FALSE(page.empty()) << "no FORMATS section in docs/level-palette.1";
  for (const format_info &f : palette_formats())
    EXPECT_EQ(page.count(f.name), 1u)
        << "docs/level-palette.1 does not list the format " << f.name
        << " in its FORMATS section";
}
