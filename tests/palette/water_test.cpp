// The water palette beside the dry one: switching which works moves words,
// places and records of the disk with their palettes; undo covers both
// and which one works; a change in either is a change not saved.
#include "capture.h"
#include "palette/colour_words.h"
#include "palette/history.h"
#include "palette/places.h"
#include "palette/reset.h"
#include "palette/water.h"

#include <gtest/gtest.h>

namespace {

uint16_t word(int e) {
  return word_of(palette_data + 2 * e);
}

// A dry palette of $0002s from dry.bin and, in one step, a water palette
// of $0200s from water.bin: as a zone with a second palette opens.
void open_both() {
  reset_palette_model();
  stdout_of([] {
    transaction step("opening a zone");
    for (int e = 0; e < 64; e++)
      write_entry(e, 0x0002);
    set_places(0, 64, {place_kind::raw, "dry.bin", 0});
    mark_on_disk(0, palette_bytes);
    open_water_palette();
    switch_working_palette();
    for (int e = 0; e < 64; e++)
      write_entry(e, 0x0200);
    set_places(0, 64, {place_kind::raw, "water.bin", 0});
    mark_on_disk(0, palette_bytes);
    switch_working_palette();
  });
}

void edit(int e, uint16_t w) {
  stdout_of([&] {
    transaction step("edit of " + std::to_string(e));
    write_entry(e, w);
  });
}

} // namespace

TEST(water_palette, switching_moves_words_places_and_records) {
  open_both();
  ASSERT_TRUE(water_palette_open());
  EXPECT_FALSE(water_palette_working());
  EXPECT_EQ(word(5), 0x0002);
  EXPECT_EQ(place_path(entry_places[5]), "dry.bin");
  EXPECT_FALSE(unsaved_changes());
  uint16_t dry[64], water[64];
  dry_palette_words(dry);
  water_palette_words(water);
  EXPECT_EQ(dry[9], 0x0002);
  EXPECT_EQ(water[9], 0x0200);
  std::string log = stdout_of([] { switch_working_palette(); });
  EXPECT_TRUE(water_palette_working());
  EXPECT_EQ(word(5), 0x0200);
  EXPECT_EQ(palette_rgb[5][2], 36); // re-rendered: one blue level
  EXPECT_EQ(place_path(entry_places[5]), "water.bin");
  EXPECT_NE(log.find("converting palette number5\n"), std::string::npos);
  EXPECT_FALSE(unsaved_changes());
  dry_palette_words(dry);
  EXPECT_EQ(dry[9], 0x0002); // the waiting one now
  // A change in the waiting palette is a change not saved.
  edit(7, 0x0EEE);
  stdout_of([] { switch_working_palette(); });
  EXPECT_TRUE(unsaved_changes());
  EXPECT_FALSE(entry_unsaved(7)); // the dry one's entry 7 is as saved
}

TEST(water_palette, undo_covers_both_and_which_one_works) {
  open_both();
  edit(3, 0x0004);                             // dry
  stdout_of([] { switch_working_palette(); }); // not a step
  edit(4, 0x0400);                             // water
  size_t depth = undo_depth();
  stdout_of([] { switch_working_palette(); }); // dry works
  EXPECT_EQ(undo_depth(), depth);
  // The water edit is taken back with the water palette working.
  std::string log = stdout_of([] { undo_step(); });
  EXPECT_NE(log.find("undo: edit of 4\n"), std::string::npos) << log;
  EXPECT_TRUE(water_palette_working());
  EXPECT_EQ(word(4), 0x0200);
  // Then the dry one's, with the dry palette working.
  stdout_of([] { undo_step(); });
  EXPECT_FALSE(water_palette_working());
  EXPECT_EQ(word(3), 0x0002);
  uint16_t water[64];
  water_palette_words(water);
  EXPECT_EQ(water[4], 0x0200);
  stdout_of([] {
    redo_step();
    redo_step();
  });
  EXPECT_TRUE(water_palette_working());
  EXPECT_EQ(word(4), 0x0400);
  uint16_t dry[64];
  dry_palette_words(dry);
  EXPECT_EQ(dry[3], 0x0004);
  // Undoing the opening closes the water palette.
  stdout_of([] {
    while (can_undo())
      undo_step();
  });
  EXPECT_FALSE(water_palette_open());
  EXPECT_EQ(word(5), 0x0000);
  stdout_of([] { redo_step(); });
  EXPECT_TRUE(water_palette_open());
  EXPECT_FALSE(water_palette_working());
  water_palette_words(water);
  EXPECT_EQ(water[5], 0x0200);
}

TEST(water_palette, a_step_abandoned_puts_both_back) {
  open_both();
  stdout_of([] {
    begin_step("half done");
    write_entry(1, 0x0EEE);
    switch_working_palette();
    write_entry(2, 0x0EEE);
    abandon_step();
  });
  EXPECT_FALSE(water_palette_working());
  EXPECT_EQ(word(1), 0x0002);
  uint16_t water[64];
  water_palette_words(water);
  EXPECT_EQ(water[2], 0x0200);
  reset_palette_model();
  EXPECT_FALSE(water_palette_open());
}
