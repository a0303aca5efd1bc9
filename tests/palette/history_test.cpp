// The edit history and the record of what is on disk, without a display:
// steps that change bytes and steps that do not, undo and redo with their
// log lines, the bound on the history, and unsaved changes.
#include "capture.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/paste.h"
#include "palette/reset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytes() {
  return std::vector<uint8_t>(palette_data, palette_data + palette_bytes);
}

// One step that writes a word into entry e.
void word_step(const std::string &what, int e, uint8_t blue, uint8_t rg) {
  begin_step(what);
  palette_data[2 * e] = blue;
  palette_data[2 * e + 1] = rg;
  end_step();
}

} // namespace

TEST(history, undo_and_redo_restore_the_bytes_and_log_what_changed) {
  reset_palette_model();
  palette_data[2 * 9] = 0x02;
  std::vector<uint8_t> before = bytes();
  begin_step("loading file /tmp/x.bin");
  palette_data[2 * 7] = 0x0E;     // entry 7
  palette_data[2 * 9 + 1] = 0x40; // entry 9, second byte
  end_step();
  std::vector<uint8_t> after = bytes();
  ASSERT_TRUE(can_undo());
  EXPECT_FALSE(can_redo());

  std::string log = stdout_of([] { EXPECT_TRUE(undo_step()); });
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(log, "undo: loading file /tmp/x.bin\n"
                 "converting palette number7\nRed: 0 Green: 0 Blue: 0\n"
                 "converting palette number9\nRed: 0 Green: 0 Blue: 36\n");
  EXPECT_EQ(selected_entry, 7); // the first entry the step changed
  EXPECT_FALSE(can_undo());
  EXPECT_TRUE(can_redo());

  log = stdout_of([] { EXPECT_TRUE(redo_step()); });
  EXPECT_EQ(bytes(), after);
  EXPECT_EQ(log, "redo: loading file /tmp/x.bin\n"
                 "converting palette number7\nRed: 0 Green: 0 Blue: 252\n"
                 "converting palette number9\nRed: 0 Green: 72 Blue: 36\n");
  EXPECT_EQ(current_color[2], 14); // entry 7 selected, its levels taken
}

TEST(history, nothing_to_undo_or_redo_does_nothing) {
  reset_palette_model();
  palette_data[5] = 3;
  std::string log = stdout_of([] {
    EXPECT_FALSE(undo_step());
    EXPECT_FALSE(redo_step());
  });
  EXPECT_EQ(log, "");
  EXPECT_EQ(palette_data[5], 3);
}

TEST(history, a_step_that_changes_no_byte_is_no_step) {
  reset_palette_model();
  begin_step("red of entry 0");
  palette_data[1] = 0x06;
  palette_data[1] = 0x00; // a drag that returns to its start
  end_step();
  EXPECT_FALSE(can_undo());
  EXPECT_EQ(undo_depth(), 0u);
}

TEST(history, an_open_step_covers_every_change_until_it_ends) {
  reset_palette_model();
  begin_step("green of entry 3");
  for (uint8_t v = 0; v <= 14; v += 2)
    palette_data[7] = static_cast<uint8_t>(v << 4);
  EXPECT_TRUE(step_open());
  end_step();
  EXPECT_EQ(undo_depth(), 1u);
  stdout_of([] { undo_step(); });
  EXPECT_EQ(palette_data[7], 0);
}

TEST(history, undo_ends_an_open_step_first) {
  reset_palette_model();
  begin_step("blue of entry 1");
  palette_data[2] = 0x0A;
  std::string log = stdout_of([] { undo_step(); });
  EXPECT_FALSE(step_open());
  EXPECT_EQ(palette_data[2], 0);
  EXPECT_EQ(log.rfind("undo: blue of entry 1\n", 0), 0u);
}

TEST(history, a_new_step_after_undo_drops_the_redo) {
  reset_palette_model();
  word_step("one", 1, 2, 0);
  word_step("two", 2, 4, 0);
  stdout_of([] { undo_step(); });
  ASSERT_TRUE(can_redo());
  word_step("three", 3, 6, 0);
  EXPECT_FALSE(can_redo());
  std::string log = stdout_of([] { redo_step(); });
  EXPECT_EQ(log, "");
  EXPECT_EQ(palette_data[4], 0); // "two" is gone for good
  EXPECT_EQ(palette_data[6], 6);
}

TEST(history, keeps_the_newest_steps_up_to_its_limit) {
  reset_palette_model();
  const size_t extra = 5;
  for (size_t i = 0; i < history_limit + extra; i++)
    word_step("step " + std::to_string(i), static_cast<int>(i % 64),
              static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8));
  EXPECT_EQ(undo_depth(), history_limit);
  // Undoing everything that is kept reaches the state after the first
  // steps that were dropped, not the start.
  std::vector<uint8_t> want(palette_bytes, 0);
  for (size_t i = 0; i < extra; i++) {
    want[2 * i] = static_cast<uint8_t>(i);
    want[2 * i + 1] = static_cast<uint8_t>(i >> 8);
  }
  start_capture();
  size_t undone = 0;
  while (undo_step())
    undone++;
  end_capture();
  EXPECT_EQ(undone, history_limit);
  EXPECT_EQ(bytes(), want);
}

TEST(unsaved_changes, follow_loads_edits_saves_and_undo) {
  reset_palette_model();
  EXPECT_FALSE(unsaved_changes()); // all zero, as the record is

  // A load: the bytes read are as on disk.
  begin_step("loading file a.bin");
  for (int i = 0; i < 32; i++)
    palette_data[i] = static_cast<uint8_t>(i | 2);
  mark_on_disk(0, 32);
  end_step();
  EXPECT_FALSE(unsaved_changes());

  word_step("red of entry 20", 20, 0, 0x08); // in the level palette
  EXPECT_TRUE(unsaved_changes());
  word_step("red of entry 2", 2, 0, 0x08); // in the character palette
  EXPECT_TRUE(unsaved_changes());

  mark_on_disk(0, 32);            // the character palette saved
  EXPECT_TRUE(unsaved_changes()); // entry 20 is not
  mark_on_disk(32, 128);          // the level palette saved
  EXPECT_FALSE(unsaved_changes());

  stdout_of([] { undo_step(); });
  EXPECT_TRUE(unsaved_changes()); // entry 2 differs from what was saved
  stdout_of([] { redo_step(); });
  EXPECT_FALSE(unsaved_changes()); // back to what is on disk
}

TEST(unsaved_changes, undoing_to_the_start_leaves_nothing_unsaved) {
  reset_palette_model();
  word_step("green of entry 5", 5, 0, 0xA0);
  EXPECT_TRUE(unsaved_changes());
  stdout_of([] { undo_step(); });
  EXPECT_FALSE(unsaved_changes());
}

TEST(transaction, is_one_step_that_ends_with_its_scope) {
  reset_palette_model();
  {
    transaction step("pasting 2 colour words at entry 0");
    EXPECT_TRUE(step_open());
    palette_data[0] = 0x0E;
    palette_data[2] = 0x02;
  }
  EXPECT_FALSE(step_open());
  EXPECT_EQ(undo_depth(), 1u);
  { transaction nothing("loading file /tmp/same.bin"); } // no byte changed
  EXPECT_FALSE(step_open());
  EXPECT_EQ(undo_depth(), 1u);
  std::string log = stdout_of([] { undo_step(); });
  EXPECT_EQ(log.rfind("undo: pasting 2 colour words at entry 0\n", 0), 0u);
  EXPECT_EQ(palette_data[0], 0);
}

TEST(paste_words, warns_of_every_bit_outside_the_colour_bits) {
  // A bit in any nibble outside $0EEE counts: the lowest bit of a level
  // ($000F, $01FF) as much as the unused top nibble ($1000).
  reset_palette_model();
  select_entry(0);
  std::string log = stdout_of([] {
    paste_words({0x0EEE, 0x000F, 0x01FF, 0x1000, 0x0222, 0x0010}, "paste");
  });
  EXPECT_NE(log.find("warning: bits outside 0x0EEE in entries 1, 2, 3, 5\n"),
            std::string::npos)
      << log;
  reset_palette_model();
  log = stdout_of([] { paste_words({0x0EEE, 0x0246}, "paste"); });
  EXPECT_EQ(log.find("warning"), std::string::npos) << log;
}
