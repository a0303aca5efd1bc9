// The editor's operations without a window: what each says it changed
// (entries re-rendered, the selection, the history), the failures it hands
// back for its caller to log, and that none leaves an undo step open.
#include "capture.h"
#include "files/file_fixture.h"
#include "formats/format.h"
#include "ops/editing.h"
#include "ops/exchange.h"
#include "ops/open_files.h"
#include "ops/palette_file.h"
#include "ops/reset.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The entries a change re-rendered, as "first-last" runs.
std::string runs(const change &c) {
  // A run starts at a rendered entry whose predecessor is not rendered, so the outer loop passes
  // over the rest of a run already written. Bits 4 and 5 give "4-5", bit 9 alone gives "9-9", and
  // no bits give an empty string.
  std::string text;
  for (int e = 0; e < palette_entries; e++) {
    if (!c.rendered[static_cast<size_t>(e)] ||
        (e > 0 && c.rendered[static_cast<size_t>(e - 1)]))
      continue;
    int last = e;
    while (last + 1 < palette_entries &&
           c.rendered[static_cast<size_t>(last + 1)])
      last++;
    text += (text.empty() ? "" : ",") + std::to_string(e) + "-" +
            std::to_string(last);
  }
  return text;
}

// Runs an operation with its log kept out of the test's output.
template <typename F> auto quietly(F f) {
  // The result is held until the capture has ended, so a failed expectation on it later still
  // prints normally.
  start_capture();
  auto r = f();
  end_capture();
  return r;
}

} // namespace

// A load starts at a byte offset and an entry is two bytes: three bytes at offset 0 touch entries
// 0 and 1, the second only by half, and 96 bytes at offset 32 fill entries 16 to 63. The selection
// counts as changed only when the selected entry lies in that run, so each file is tried with an
// entry outside it and one inside.
TEST(load_operation, says_which_entries_it_rendered_and_when_the_sliders_move) {
  temp_folder dir;
  write_bytes(dir.file("three.bin"), pattern(3, 0x02));
  write_bytes(dir.file("level.bin"), pattern(96, 0x20));
  struct {
    const char *file;
    int offset, selected;
    const char *rendered;
    bool selection;
  } cases[] = {
      {"three.bin", character_offset, 5, "0-1", false},
      {"three.bin", character_offset, 1, "0-1", true},
      {"level.bin", level_offset, 0, "16-63", false},
      {"level.bin", level_offset, 63, "16-63", true},
  };
  for (const auto &c : cases) {
    // Without a fresh store the undo depth of 1 checked below would also count the loads of
    // earlier cases.
    reset_operations();
    select_entry(c.selected);
    outcome r =
        quietly([&] { return load_palette(dir.file(c.file), c.offset); });
    EXPECT_EQ(r.failed.kind, failure_kind::none) << c.file;
    EXPECT_EQ(runs(r.changed), c.rendered) << c.file;
    EXPECT_EQ(r.changed.selection, c.selection) << c.file << " " << c.selected;
    EXPECT_TRUE(r.changed.history);
    EXPECT_TRUE(r.changed.repaint);
    EXPECT_FALSE(step_open());
    EXPECT_EQ(undo_depth(), 1u);
  }
}

// Three ways to fail: no such file, a folder in place of a file, and one byte more than the 96
// that fit from level_offset.
TEST(load_operation, failures_are_values_that_change_nothing) {
  temp_folder dir;
  write_bytes(dir.file("long.bin"), pattern(97, 0x02));
  struct {
    std::string path;
    int offset;
    failure_kind kind;
    long number;
    const char *line;
  } cases[] = {
      {dir.file("missing.bin"), character_offset, failure_kind::unreadable, 0,
       "file.is_open() returned false meaning there was some trouble reading "
       "the file."},
      {dir.path, level_offset, failure_kind::unreadable, 0, nullptr},
      {dir.file("long.bin"), level_offset, failure_kind::too_large, 96,
       "error file size is bigger than 96 bytes not a valid palette?"},
  };
  for (const auto &c : cases) {
    reset_operations();
    // Byte 40 lies inside the range a level load writes (32 to 127), so a load that copied before
    // it checked the size would overwrite this marker.
    palette_data[40] = 0x0A;
    outcome r = quietly([&] { return load_palette(c.path, c.offset); });
    EXPECT_EQ(r.failed.kind, c.kind) << c.path;
    // For a file that is too large the number is the limit, 96, and not the file's 97 bytes.
    EXPECT_EQ(r.failed.number, c.number) << c.path;
    if (c.line) {
      EXPECT_EQ(failure_line(r.failed), c.line);
    }
    EXPECT_TRUE(r.changed.rendered.none());
    EXPECT_FALSE(r.changed.repaint || r.changed.history || r.changed.selection);
    EXPECT_EQ(palette_data[40], 0x0A);
    EXPECT_EQ(undo_depth(), 0u);
    EXPECT_FALSE(step_open());
  }
}

// The start of the log shows which route open_path chose: 96 bytes load at offset 32, colour text
// is imported at the selected entry, and a file of 200 bytes or one that is missing is tried at
// offset 0 and fails there.
TEST(open_path, reads_each_kind_of_file_as_its_menu_item_would) {
  temp_folder dir;
  write_bytes(dir.file("level"), pattern(96, 0x10));
  write_bytes(dir.file("huge.bin"), pattern(200, 0x10));
  write_text(dir.file("colours.txt"), "dc.w $0EEE,$000E\n");
  struct {
    std::string path;
    const char *log_start;
    failure_kind kind;
    const char *rendered;
  } cases[] = {
      {dir.file("level"), "offset=32\n", failure_kind::none, "16-63"},
      {dir.file("huge.bin"), "offset=0\n", failure_kind::too_large, ""},
      {dir.file("colours.txt"), "importing ", failure_kind::none, "4-5"},
      {dir.file("missing"), "offset=0\n", failure_kind::unreadable, ""},
  };
  for (const auto &c : cases) {
    reset_operations();
    select_entry(4);
    outcome r;
    std::string log = stdout_of([&] { r = open_path(c.path); });
    EXPECT_EQ(log.rfind(c.log_start, 0), 0u) << log;
    EXPECT_EQ(r.failed.kind, c.kind) << c.path;
    EXPECT_EQ(runs(r.changed), c.rendered) << c.path;
    EXPECT_FALSE(step_open());
  }
}

TEST(drop_contents, local_files_in_order_and_one_refusal_for_the_rest) {
  // A file URI and a plain absolute path are taken; the https and smb items share one failure,
  // which quotes the first and counts the other.
  drop_contents d = read_drop("file:///a.bin\r\nhttps://x/%n%s\r\n/b.gpl\r\n"
                              "smb://host/c\r\n");
  EXPECT_EQ(d.paths, (std::vector<std::string>{"/a.bin", "/b.gpl"}));
  // The item's own text is told as it is, "%n" and all.
  EXPECT_EQ(failure_line(d.ignored),
            "drop ignored: not local files: https://x/%n%s and 1 more");
  EXPECT_EQ(failure_line(read_drop("\r\n").ignored),
            "drop ignored: no files in it");
  EXPECT_EQ(read_drop("/only/this").ignored.kind, failure_kind::none);
}

TEST(drop_contents, a_name_that_decodes_to_a_control_character_is_refused) {
  // "%00" would cut the name to /palettes/a.bin, opened as a PNG.
  for (const char *uri : {"file:///palettes/a.bin%00.png",
                          "file:///palettes/a%0A.bin", "file:///a%7F.bin"}) {
    // The good second item must survive the bad first one. A refused name goes to d.refused with
    // its URI still encoded, so the message shows no raw control character, and d.ignored stays
    // empty.
    drop_contents d = read_drop(std::string(uri) + "\r\nfile:///b.bin\r\n");
    EXPECT_EQ(d.paths, std::vector<std::string>{"/b.bin"}) << uri;
    ASSERT_EQ(d.refused.size(), 1u) << uri;
    EXPECT_EQ(failure_line(d.refused[0]),
              std::string("drop ignored: a control character in the name: ") +
                  uri);
    EXPECT_EQ(d.ignored.kind, failure_kind::none);
  }
}

TEST(paste_operation, writes_from_the_selected_entry_or_refuses) {
  reset_operations();
  select_entry(62);
  // Three words from entry 62 meet the end of the 64 entries: 62 and 63 take the first two and
  // $0E00 is dropped.
  outcome r = quietly([] { return paste_colour_text("$0EEE $000E $0E00"); });
  EXPECT_EQ(r.failed.kind, failure_kind::none);
  EXPECT_EQ(runs(r.changed), "62-63");
  EXPECT_TRUE(r.changed.selection && r.changed.history && r.changed.repaint);
  EXPECT_EQ(word_of(palette_data + 2 * 63), 0x000E);
  EXPECT_EQ(undo_depth(), 1u);

  r = quietly([] { return paste_colour_text("no words here"); });
  EXPECT_EQ(failure_line(r.failed),
            "nothing to paste: no colour words in the clipboard");
  EXPECT_TRUE(r.changed.rendered.none());
  EXPECT_EQ(undo_depth(), 1u);
  EXPECT_FALSE(step_open());
}

TEST(import_operation, a_file_that_holds_no_palette_leaves_no_step_open) {
  temp_folder dir;
  write_text(dir.file("notes.txt"), "nothing here\n");
  reset_operations();
  outcome r = quietly([&] { return import_palette(dir.file("notes.txt")); });
  EXPECT_EQ(failure_line(r.failed), "import failed: not a palette file");
  EXPECT_FALSE(step_open());
  EXPECT_EQ(undo_depth(), 0u);
}

TEST(editing_operations, slider_steps_undo_and_redo_say_what_they_changed) {
  reset_operations();
  select_entry(9);
  // With true as the last argument the step stays open, so the history has not changed yet and the
  // second call joins the same step.
  change c = step_level(channel_green, 6, true); // a drag goes on
  EXPECT_EQ(runs(c), "9-9");
  EXPECT_FALSE(c.history);
  EXPECT_TRUE(step_open());
  step_level(channel_green, 8, true);
  c = end_drag();
  EXPECT_TRUE(c.history);
  EXPECT_FALSE(c.repaint);
  EXPECT_FALSE(step_open());
  EXPECT_EQ(undo_depth(), 1u);      // the whole drag is one step
  EXPECT_FALSE(end_drag().history); // nothing open any more

  select_entry(20);
  c = step_level(channel_red, 4, false); // a key step closes itself
  EXPECT_TRUE(c.history);
  EXPECT_FALSE(step_open());

  // The selection is moved away first so that undo has to bring it back to entry 20, the one it
  // restores.
  select_entry(0);
  c = quietly([] { return undo(); });
  EXPECT_EQ(runs(c), "20-20");
  EXPECT_TRUE(c.selection);
  EXPECT_EQ(selected_entry, 20);
  c = quietly([] { return undo(); });
  EXPECT_EQ(runs(c), "9-9");
  c = quietly([] { return undo(); });
  EXPECT_FALSE(c.selection); // nothing left to undo
  EXPECT_TRUE(c.rendered.none());
  EXPECT_EQ(step_level(3, 8, false).repaint, false); // no such channel
}

TEST(editing_operations, picking_an_entry_logs_it_and_moves_the_selection) {
  reset_operations();
  // Byte 66 is the high byte of entry 33, where the blue level is kept, so picking the entry must
  // load 10 into current_color. No entry is rendered, because no colour changes.
  palette_data[2 * 33] = 0x0A;
  change c;
  EXPECT_EQ(stdout_of([&] { c = pick_entry(33); }), "editing entry # 33\n");
  EXPECT_TRUE(c.selection);
  EXPECT_TRUE(c.rendered.none());
  EXPECT_EQ(current_color[channel_blue], 10);
}

TEST(save_range, a_menu_items_user_data_round_trips) {
  for (auto [start, end] : {std::pair{0, 32}, {32, 128}, {0, 128}}) {
    // The range is packed into one number, the start above the low eight bits and the end in them:
    // 32 * 256 + 128 is 0x2080. An end of 128 still fits in a byte.
    long range = save_range(start, end);
    EXPECT_EQ(save_range_start(range), start);
    EXPECT_EQ(save_range_end(range), end);
  }
  EXPECT_EQ(save_range(32, 128), 0x2080);
}
