// Opening a zone: a project file's sections listed, a section's palette as
// one undo step with each entry's place (so that File/Save writes it back
// into its files), its art in the art window, its plane map over the art or
// its level; what does not open is told and the rest opens; and the
// level's drawing, its presses and how it is drawn.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/zone_fixture.h"
#include "ops/art.h"
#include "ops/editing.h"
#include "ops/open_files.h"
#include "ops/reset.h"
#include "ops/save_places.h"
#include "ops/zone.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <gtest/gtest.h>

namespace {

// The newline added to the search pins the end of the line but not its start: a longer line that
// ends with the same words also matches, while one that goes on after them does not.
bool has(const std::string &log, const std::string &line) {
  return log.find(line + "\n") != std::string::npos;
}

// A test zone written into a folder, with the project file's path.
struct written_zone {
  temp_folder dir;
  // Kept after writing, so that a test can compare a saved file with the bytes it started from.
  zone_files files;
  std::string project;
  explicit written_zone(zone_files z) : files(std::move(z)) {
    // Reads the member, not z, which has been moved from by now.
    project = write_zone(files, dir.path);
  }
  // Joins text only: "levels/../palette/Zone.bin" stays spelled that way, which is how the
  // entries' places and the save log spell it.
  std::string file(const std::string &name) const {
    return dir.path + "/" + name;
  }
};

// Opens a section and hands back both its outcome and what it printed. The failure is logged
// inside the capture, so a refused zone's message ends up in the log too.
outcome opened(const std::string &project, const std::string &section,
               std::string &log) {
  outcome r;
  log = stdout_of([&] {
    r = open_zone(project, section);
    log_failure(r.failed);
  });
  return r;
}

// Reads a big-endian colour word: bytes 0A CE give 0x0ACE. Each byte goes through unsigned char
// first, since a signed char such as CE would widen to a negative number and set the word's high
// bits.
uint16_t word_at(const std::string &bytes, size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) << 8 |
                               static_cast<uint8_t>(bytes[offset + 1]));
}

} // namespace

TEST(open_zone, opens_a_levels_palette_art_and_level) {
  // The palette, history, art and level are shared by the whole program and these tests have no
  // fixture, so each test starts by clearing what the one before it left.
  reset_operations();
  written_zone z(sonic1_zone());
  std::string log;
  outcome r = opened(z.project, "Test Zone Act 1", log);
  EXPECT_EQ(r.failed.kind, failure_kind::none);
  EXPECT_TRUE(has(log, "art: " + z.project + ", 10 tiles (zone)")) << log;
  EXPECT_TRUE(has(log, "zone: " + z.project +
                           " [Test Zone Act 1]: 2 palette files, 3 art files, "
                           "3 x 2 chunks"))
      << log;
  EXPECT_TRUE(has(log, "warning: 1034 cells of the foreground and 0 of the "
                       "background name chunks, blocks or tiles past their "
                       "tables"))
      << log;
  // Only the order is checked here: the art is reported before the zone's summary.
  EXPECT_LT(log.find("art: "), log.find("zone: "));
  // The palette, each entry from its file.
  const std::string &sonic = z.files.files["palette/Sonic.bin"];
  const std::string &zone = z.files.files["palette/Zone.bin"];
  // Entries 0 to 15 come from the start of Sonic.bin; entries 16 to 63 come from the start of
  // Zone.bin, so entry e is that file's word e - 16.
  for (int e = 0; e < 64; e++)
    EXPECT_EQ(word_of(palette_data + 2 * e),
              e < 16 ? word_at(sonic, static_cast<size_t>(2 * e))
                     : word_at(zone, static_cast<size_t>(2 * (e - 16))))
        << e;
  // Compared from ", from" on, leaving out the words about the colour itself. Entry 37 is word 21
  // of Zone.bin, so byte 42, or $2A.
  EXPECT_EQ(entry_status_text(37).substr(entry_status_text(37).find(", from")),
            ", from Zone.bin at $2A");
  EXPECT_EQ(place_path(entry_places[3]), z.file("levels/../palette/Sonic.bin"));
  EXPECT_FALSE(unsaved_changes());
  EXPECT_TRUE(r.changed.history && r.changed.art && r.changed.level);
  EXPECT_EQ(r.changed.rendered.count(), 64u);
  // The art window shows the sheet of all its tiles; the level is open.
  EXPECT_TRUE(shown_art.open);
  EXPECT_FALSE(shown_art.map.open);
  EXPECT_EQ(shown_art.art.tiles, 10u);
  ASSERT_TRUE(level_open());
  EXPECT_EQ(shown_level.section, "Test Zone Act 1");
  int w, h;
  shown_level_size(w, h);
  // Three chunks of 256 pixels across and, below, two down.
  EXPECT_EQ(w, 768);
  EXPECT_EQ(h, 512);
  // Unlike the log, which counts both planes, this counts the cells of the layer being shown, here
  // the foreground.
  EXPECT_EQ(level_warning(), "1034 cells name chunks, blocks or tiles past "
                             "their tables");
}

TEST(open_zone, is_one_undo_step_and_saves_back_into_its_files) {
  reset_operations();
  written_zone z(sonic1_zone());
  std::string log;
  opened(z.project, "Test Zone Act 1", log);
  ASSERT_TRUE(can_undo());
  stdout_of([] {
    // Groups the two writes into one step, so that a single undo takes both back and the second
    // undo below reaches the opening.
    transaction step("edit");
    write_entry(20, 0x0ACE);
    write_entry(2, 0x0002);
  });
  std::string saved = stdout_of([] { log_failure(save_to_places().failed); });
  const std::string zone = z.file("levels/../palette/Zone.bin");
  EXPECT_TRUE(has(saved, "saved " + zone + " (entries 20 to 20)")) << saved;
  // The expected file is the original with one word replaced, so a save that touched any other
  // byte would fail. Entry 20 is word 4 of Zone.bin, hence bytes 8 and 9; in Sonic.bin entry 2 is
  // bytes 4 and 5.
  std::string want = z.files.files["palette/Zone.bin"];
  want[8] = '\x0A';
  want[9] = '\xCE';
  EXPECT_EQ(file_text(z.file("palette/Zone.bin")), want);
  std::string sonic = z.files.files["palette/Sonic.bin"];
  sonic[4] = '\x00';
  sonic[5] = '\x02';
  EXPECT_EQ(file_text(z.file("palette/Sonic.bin")), sonic);
  // Undo the edit, then the opening: the palette before it, no places.
  stdout_of([] {
    undo();
    undo();
  });
  for (int e = 0; e < 64; e++)
    EXPECT_EQ(word_of(palette_data + 2 * e), 0) << e;
  EXPECT_EQ(entry_places[20].kind, place_kind::none);
}

TEST(open_zone, a_file_that_does_not_open_is_told_and_the_rest_opens) {
  reset_operations();
  zone_files files = sonic1_zone();
  // Removed before the zone is written, so the project file still names all four.
  files.files.erase("art/one.nem");
  files.files.erase("art/two.nem");
  files.files.erase("art/anim.bin");
  files.files.erase("palette/Sonic.bin");
  written_zone z(files);
  std::string log;
  outcome r = opened(z.project, "Test Zone Act 1", log);
  EXPECT_EQ(r.failed.kind, failure_kind::none);
  // The messages give each name as the project file spells it, relative to that file's folder and
  // with its backslashes kept.
  for (const char *file : {"../palette/Sonic.bin", "../art/one.nem",
                           "..\\art\\two.nem", "../art/anim.bin"})
    EXPECT_TRUE(has(log, std::string("zone Test Zone Act 1: ") + file +
                             ": cannot read the file (No such file or "
                             "directory)"))
        << file << "\n"
        << log;
  EXPECT_TRUE(has(log, "zone: " + z.project +
                           " [Test Zone Act 1]: 1 palette file, 0 art files, "
                           "3 x 2 chunks"))
      << log;
  // The palette that opened, without the art.
  EXPECT_EQ(word_of(palette_data + 2 * 16),
            word_at(z.files.files["palette/Zone.bin"], 0));
  // An entry whose file did not open gets no place, so there is no file for a save to write it to.
  EXPECT_EQ(entry_places[0].kind, place_kind::none);
  EXPECT_EQ(shown_art.art.tiles, 0u);
  EXPECT_TRUE(level_open());
}

TEST(open_zone, a_plane_map_shows_over_its_art_in_the_art_window) {
  reset_operations();
  written_zone z(plane_zone());
  std::string log;
  opened(z.project, "Title", log);
  EXPECT_TRUE(has(log, "zone: " + z.project +
                           " [Title]: 1 palette file, 1 art file, 3 x 2 cells"))
      << log;
  EXPECT_TRUE(has(log, "warning: 1 cell names a tile outside the art")) << log;
  ASSERT_TRUE(shown_art.map.open);
  EXPECT_EQ(shown_art.map.columns, 3);
  EXPECT_EQ(shown_art.map.art_at, 0);
  EXPECT_EQ(shown_art.map.words,
            (map_words{0x0002, 0x2003, 0x4802, 0x0000, 0x7003, 0x0009}));
  EXPECT_EQ(shown_art.art.tiles, 5u);
  EXPECT_FALSE(level_open());
  // A press on the map's cell of tile 3 on line 1, at its pixel (1, 0).
  stdout_of([] { pick_art_pixel(8 + 1, 0); });
  // A selected entry is 16 times the cell's palette line plus the pixel's index in the tile.
  EXPECT_EQ(selected_entry, 16 + tile_index(1, 1, 0));
}

TEST(open_zone, what_cannot_be_opened_changes_nothing) {
  reset_operations();
  written_zone z(sonic2_zone());
  // The control character sits on the second line, the one the refusal names.
  write_text(z.file("bad.ini"), "[A]\ntiles=\x01\n");
  struct refusal {
    std::string path, section, line;
  };
  const refusal cases[] = {
      {z.project, "Nowhere",
       "zone failed: " + z.project + " has no section Nowhere"},
      {z.project, "Later Zone",
       "zone failed: " + z.project + " [Later Zone]: version S3K is not read"},
      {z.file("bad.ini"), "A",
       "zone failed: " + z.file("bad.ini") + ": line 2 is not text"},
      {z.file("none.ini"), "A",
       "zone failed: " + z.file("none.ini") +
           ": cannot read the file (No such file or directory)"},
  };
  // There is no reset between cases, so anything a refused zone left behind would also show in the
  // checks after it.
  for (const refusal &c : cases) {
    std::string log;
    outcome r = opened(c.path, c.section, log);
    EXPECT_EQ(r.failed.kind, failure_kind::zone_failed);
    // The whole log is compared, so a refusal prints its one line and nothing about parts that
    // opened.
    EXPECT_EQ(log, c.line + "\n");
    EXPECT_FALSE(can_undo());
    EXPECT_FALSE(shown_art.open);
    EXPECT_FALSE(level_open());
  }
}

TEST(open_zone, a_section_opens_by_its_display_name) {
  reset_operations();
  written_zone z(sonic2_zone());
  std::string log;
  // Asked for by display name, but the summary below gives the section's full name in the project
  // file.
  opened(z.project, "Test Zone Act 1 (2 Player)", log);
  EXPECT_TRUE(has(log, "zone: " + z.project +
                           " [2 Player\\Test Zone Act 1]: 1 palette file, 1 "
                           "art file, 128 x 16 chunks"))
      << log;
}

TEST(list_zone, lists_the_sections_of_a_dropped_project_file) {
  reset_operations();
  written_zone z(sonic2_zone());
  outcome r;
  std::string log = stdout_of([&] { r = open_path(z.project); });
  EXPECT_EQ(log, "");
  EXPECT_TRUE(r.changed.zone_list);
  ASSERT_TRUE(listed_zone.open);
  EXPECT_EQ(listed_zone.path, z.project);
  ASSERT_EQ(listed_zone.project.sections.size(), 3u);
  EXPECT_EQ(listed_zone.project.sections[1].display_name,
            "Test Zone Act 1 (2 Player)");
  EXPECT_FALSE(can_undo()) << "listing opens nothing";
  // A failed listing is returned, not printed, so its line is built from the outcome here.
  r = list_zone(z.file("nothing.ini"));
  EXPECT_EQ(failure_line(r.failed),
            "zone failed: " + z.file("nothing.ini") +
                ": cannot read the file (No such file or directory)");
  EXPECT_EQ(listed_zone.path, z.project) << "the list before stays";
}

TEST(shown_level, a_press_selects_the_entry_its_pixel_shows) {
  reset_operations();
  written_zone z(sonic1_zone());
  std::string log;
  opened(z.project, "Test Zone Act 1", log);
  // (0, 0): tile 1's index 5 on line 1; (40, 8): tile 100, past the art.
  stdout_of([] { pick_level_pixel(0, 0); });
  EXPECT_EQ(selected_entry, 21);
  stdout_of([] { pick_level_pixel(512, 0); }); // the backdrop
  EXPECT_EQ(selected_entry, 32);
  // A cell with no tile to show selects nothing, and the entry picked before it stays selected.
  change none = pick_level_pixel(40, 8);
  EXPECT_FALSE(none.selection);
  EXPECT_EQ(selected_entry, 32);
  // At 2x each pixel is 2 by 2: (17, 1) is the level's (8, 0).
  EXPECT_TRUE(set_level_zoom(2).level);
  stdout_of([] { pick_level_pixel(17, 1); });
  EXPECT_EQ(selected_entry, 33);
  int w, h;
  shown_level_size(w, h);
  EXPECT_EQ(w, 1536);
  // A zoom of 3 is not taken and reports no change; the level stays at 2x, as the presses below
  // rely on.
  EXPECT_FALSE(set_level_zoom(3).level);
  EXPECT_TRUE(set_level_backdrop(7).level);
  // Entries run from 0 to 63, so 64 is turned down and 7 stays the backdrop.
  EXPECT_FALSE(set_level_backdrop(64).level);
  // At 2x this is the level's (512, 0), the backdrop pixel pressed earlier, which now gives the
  // new entry.
  stdout_of([] { pick_level_pixel(1024, 0); });
  EXPECT_EQ(selected_entry, 7);
  EXPECT_TRUE(set_level_layer(level_layer::background).level);
  EXPECT_EQ(level_warning(), "");
  shown_level_size(w, h);
  // Still at 2x: the background is 256 pixels wide, a single chunk.
  EXPECT_EQ(w, 512);
  // Reset puts all of it back.
  reset_operations();
  EXPECT_FALSE(level_open());
  EXPECT_FALSE(listed_zone.open);
  EXPECT_EQ(shown_level.backdrop, 32);
  EXPECT_EQ(shown_level.zoom, 1);
  EXPECT_EQ(shown_level.layer, level_layer::foreground);
}

TEST(shown_level, colours_follow_any_palettes_words_and_the_level_table) {
  reset_operations();
  uint16_t words[64] = {};
  words[3] = 0x0E02;
  uint32_t colours[64];
  level_colours_of(words, colours);
  // Packed as red, green, blue, a byte each. This table gives 18 for each unit of a level: 2
  // becomes 36 (0x24) and 14 becomes 252 (0xFC).
  EXPECT_EQ(colours[3], 0x2400FCu); // red 2, blue 14
  EXPECT_EQ(colours[0], 0u);
  stdout_of([] { show_level_table(measured_levels); });
  level_colours_of(words, colours);
  // The same word through the measured table: the conversion follows the table chosen at the time
  // of the call.
  EXPECT_EQ(colours[3], 0x3400FFu);
  EXPECT_EQ(level_marker_colour(), 0xFF00FFu);
}
