// Palette sets written on Windows: names with backslashes, drive letters
// and the other separator open, and a set saved there reads on any system.
#include "capture.h"
#include "files/file_fixture.h"
#include "ops/open_files.h"
#include "ops/palette_set.h"
#include "ops/reset.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(windows_palette_sets, backslashes_and_drives_open_and_save_as_slashes) {
  // Starts from a reset state, so the palette bytes checked below come from this set.
  reset_operations();
  temp_folder dir;
  std::filesystem::create_directories(std::filesystem::u8path(dir.file("art")));
  write_bytes(dir.file("art/level.bin"), pattern(96, 1));
  write_bytes(dir.file("chars.bin"), pattern(32, 7));
  std::string absolute = dir.path + "\\chars.bin";
  // The folder's own path may hold forward slashes, so these are turned too and the second name is
  // absolute with backslashes only.
  for (char &c : absolute)
    if (c == '/')
      c = '\\';
  std::string set = dir.file("zone.palset");
  write_text(set, "art\\level.bin at 16\n" + absolute + " at 0\n");
  std::string log = stdout_of([&] { open_path(set); });
  EXPECT_NE(log.find("opened palette set " + set + " (2 files)\n"),
            std::string::npos)
      << log;
  // An entry takes two bytes, so level.bin at 16 starts at byte 32, right after the 32 bytes of
  // chars.bin in entries 0 to 15.
  EXPECT_EQ(palette_data[2 * 16], pattern(96, 1)[0]);
  EXPECT_EQ(palette_data[1], pattern(32, 7)[1]);

  std::string again = dir.file("again.palset");
  // Saves what the open above left in place, so it must follow it.
  log = stdout_of([&] { save_palette_set(again); });
  std::string text = file_text(again);
  EXPECT_NE(text.find("art/level.bin at 16 offset $0"), std::string::npos)
      << text;
  EXPECT_NE(text.find("chars.bin at 0 offset $0"), std::string::npos) << text;
  EXPECT_EQ(text.find('\\'), std::string::npos) << text;
}

} // namespace
