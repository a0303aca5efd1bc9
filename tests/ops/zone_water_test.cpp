// A zone's water and cycles: waterpal= names its water palette (palette2=
// NAME|FILE:...), which opens into the water palette with the dry one in
// one undo step, each entry with its place; waterheight= is the line the
// level's rows switch palettes at; the games' table gives the zone its
// cycles, their files named from the project file's folder.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/zone_fixture.h"
#include "ops/cycles.h"
#include "ops/reset.h"
#include "ops/zone.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"
#include "palette/shown.h"
#include "palette/water.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The test zone with water: its section named as Sonic 1's Green Hill, a
// water palette of the zone's file from colour 4 into entries 0 to 63,
// the line at $B8, and Green Hill's cycle file.
zone_files water_zone(const char *waterpal = "waterpal=2\n") {
  zone_files z = sonic1_zone();
  std::string &ini = z.files[z.project];
  ini.replace(ini.find("[Test Zone Act 1]"), 17, "[Green Hill Zone Act 1]");
  ini.replace(ini.find("palette2=Water|../palette/Zone.bin:0:0:16"), 41,
              "palette2=Water|../palette/Zone.bin:4:0:44");
  ini += waterpal;
  z.files["palette/Cycle - GHZ.bin"] = palette_file(16, 90);
  return z;
}

uint16_t word(int e) {
  return word_of(palette_data + 2 * e);
}

class zone_water_test : public testing::Test {
protected:
  void SetUp() override { reset_operations(); }
  void TearDown() override { reset_operations(); }
};

} // namespace

TEST_F(zone_water_test, a_zones_water_palette_opens_beside_the_dry_one) {
  temp_folder dir;
  zone_files z = water_zone();
  std::string project = write_zone(z, dir.path);
  std::string log = stdout_of(
      [&] { log_failure(open_zone(project, "Green Hill Zone Act 1").failed); });
  ASSERT_TRUE(water_palette_open()) << log;
  EXPECT_FALSE(water_palette_working());
  EXPECT_EQ(undo_depth(), 1u);
  EXPECT_FALSE(unsaved_changes());
  EXPECT_EQ(shown_level.water_height, 0xB8);
  std::string zone = palette_file(48, 40);
  // The dry palette as palette= puts it; the water one from colour 4.
  EXPECT_EQ(word(20),
            word_of(reinterpret_cast<const uint8_t *>(zone.data()) + 8));
  uint16_t water[64];
  water_palette_words(water);
  for (int e = 0; e < 44; e++)
    EXPECT_EQ(water[e], word_of(reinterpret_cast<const uint8_t *>(zone.data()) +
                                2 * (4 + e)))
        << e;
  EXPECT_EQ(water[50], 0); // the water palette starts empty
  stdout_of([] { switch_working_palette(); });
  EXPECT_EQ(place_path(entry_places[3]),
            dir.path + "/levels/../palette/Zone.bin");
  EXPECT_EQ(entry_places[3].offset, 14u);
  EXPECT_EQ(entry_places[50].kind, place_kind::none);
  stdout_of([] { switch_working_palette(); });

  // The level's rows: the dry palette's above the line, the water one's
  // from it down.
  uint32_t above[64], below[64], dry[64], wet[64];
  level_row_colours(0xB7, above);
  level_row_colours(0xB8, below);
  uint16_t words[64];
  dry_palette_words(words);
  level_colours_of(words, dry);
  level_colours_of(water, wet);
  EXPECT_EQ(std::vector<uint32_t>(above, above + 64),
            std::vector<uint32_t>(dry, dry + 64));
  EXPECT_EQ(std::vector<uint32_t>(below, below + 64),
            std::vector<uint32_t>(wet, wet + 64));
  EXPECT_EQ(level_colours_end(0), 0xB8);
  // Moving the line.
  EXPECT_TRUE(set_level_water(0x100).level);
  EXPECT_EQ(level_colours_end(0), 0x100);
  // Undo closes it again.
  stdout_of([] { undo_step(); });
  EXPECT_FALSE(water_palette_open());
}

TEST_F(zone_water_test, a_zone_without_waterpal_has_no_water) {
  temp_folder dir;
  std::string project = write_zone(water_zone(""), dir.path);
  stdout_of([&] { open_zone(project, "Green Hill Zone Act 1"); });
  EXPECT_FALSE(water_palette_open());
  EXPECT_EQ(shown_level.water_height, -1);
  EXPECT_EQ(level_colours_end(0), std::numeric_limits<int>::max());
  // A waterpal= that names no palette, a height that is not hex: refused.
  for (const char *bad : {"waterpal=3\n", "waterpal=2\nwaterheight=XYZ\n"}) {
    std::string p = write_zone(water_zone(bad), dir.path);
    outcome r;
    stdout_of([&] { r = open_zone(p, "Green Hill Zone Act 1"); });
    EXPECT_EQ(r.failed.kind, failure_kind::zone_failed) << bad;
  }
}

TEST_F(zone_water_test, a_zone_gets_its_own_cycles_from_the_games_table) {
  temp_folder dir;
  zone_files z = water_zone();
  std::string project = write_zone(z, dir.path);
  std::string log =
      stdout_of([&] { open_zone(project, "Green Hill Zone Act 1"); });
  EXPECT_NE(log.find("cycles: 1 from " + project + "\n"), std::string::npos)
      << log;
  ASSERT_EQ(cycles_known().size(), 1u);
  log = stdout_of([] { log_failure(start_cycles().failed); });
  EXPECT_NE(log.find("playing 1 cycle\n"), std::string::npos) << log;
  std::string cycle = z.files["palette/Cycle - GHZ.bin"];
  EXPECT_EQ(shown_word(40),
            word_of(reinterpret_cast<const uint8_t *>(cycle.data())));
  stdout_of([] { stop_cycles(); });
  // A section of no cycles forgets them.
  std::string &ini = z.files[z.project];
  ini.replace(ini.find("[Green Hill Zone Act 1]"), 23, "[Marble Zone Act 1]");
  project = write_zone(z, dir.path);
  stdout_of([&] { open_zone(project, "Marble Zone Act 1"); });
  EXPECT_FALSE(have_cycles());
}
