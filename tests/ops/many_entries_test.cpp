// Operations on many entries without a window: the range in entry order,
// gradients and their rounding, brighter and darker at the limits, reverse,
// swap and copy, the keys' moves at the grid's edges and a typed word; each
// with its exact bytes and log lines, one undo step, undone and redone, and
// nothing at all when it would change nothing.
#include "capture.h"
#include "formats/format.h"
#include "ops/editing.h"
#include "ops/exchange.h"
#include "ops/many_entries.h"
#include "ops/reset.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The operations at their start, and these words written quietly.
void start_with(const std::map<int, uint16_t> &words) {
  reset_operations();
  stdout_of([&] {
    for (const auto &w : words)
      write_entry(w.first, w.second);
  });
  clear_history();
}

word_list words(int first, int last) {
  word_list w;
  for (int e = first; e <= last; e++)
    w.push_back(word_of(palette_data + 2 * e));
  return w;
}

std::vector<uint8_t> bytes() {
  return std::vector<uint8_t>(palette_data, palette_data + palette_bytes);
}

// The conversion lines of entries re-rendered with these words.
std::string conversions(const std::vector<std::pair<int, uint16_t>> &entries) {
  std::string log;
  for (const auto &e : entries) {
    rgb c = word_rgb(e.second, linear_levels);
    log += "converting palette number" + std::to_string(e.first) +
           "\nRed: " + std::to_string(c.red) +
           " Green: " + std::to_string(c.green) +
           " Blue: " + std::to_string(c.blue) + "\n";
  }
  return log;
}

// Selects entry `from` and then, as a Shift+press would, the range to `to`.
std::string select_range(int from, int to) {
  return stdout_of([&] {
    select_entry(from);
    select_range_to(to);
  });
}

} // namespace

TEST(ranges, run_in_entry_order_either_way_and_across_lines) {
  start_with({});
  EXPECT_EQ(select_range(14, 18), "selected entries 14 to 18\n");
  EXPECT_EQ(selected_range.first, 14);
  EXPECT_EQ(selected_range.last, 18);
  EXPECT_EQ(selected_entry, 14); // the entry pressed first stays selected
  EXPECT_EQ(select_range(18, 14), "selected entries 14 to 18\n");
  EXPECT_EQ(selected_entry, 18);
  EXPECT_TRUE(selected_range.holds(16));
  EXPECT_FALSE(selected_range.holds(19));
  // A plain press ends the range; so does Shift+press on the selected entry.
  stdout_of([] { pick_entry(30); });
  EXPECT_FALSE(selected_range.active());
  select_range(3, 5);
  EXPECT_EQ(stdout_of([] { select_range_to(3); }), "");
  EXPECT_FALSE(selected_range.active());
  // Select line: the selected entry's line of 16.
  stdout_of([] { select_entry(37); });
  EXPECT_EQ(stdout_of([] { select_line(); }), "selected entries 32 to 47\n");
  EXPECT_EQ(selected_range.first, 32);
  EXPECT_EQ(selected_range.last, 47);
}

TEST(ranges, each_operation_is_one_step_with_its_bytes_and_lines) {
  struct {
    const char *name;
    std::map<int, uint16_t> start;
    int from, to;          // the range pressed (from == to: no range)
    change (*operation)(); // what the menu or key does
    std::vector<std::pair<int, uint16_t>> written; // in entry order
    const char *line;
  } cases[] = {
      // Levels as steps 0 to 7: red 0 -> 7 over four entries: 0, 2, 4, 5, 7
      // (halves rounded up); blue 7 -> 0: 7, 5, 4, 2, 0 (halves toward the
      // brighter step on a falling channel too); green stays 3.
      {"gradient",
       {{2, 0x0E60}, {6, 0x006E}},
       2,
       6,
       gradient,
       {{3, 0x0A64}, {4, 0x0868}, {5, 0x046A}},
       "gradient from entry 2 to entry 6"},
      {"gradient backward across a line",
       {{14, 0x0000}, {17, 0x0EEE}},
       17,
       14,
       gradient,
       {{15, 0x0444}, {16, 0x0AAA}},
       "gradient from entry 14 to entry 17"},
      {"gradient of stray bits reads the levels",
       {{0, 0x0001}, {2, 0x000F}},
       0,
       2,
       gradient,
       {{1, 0x0008}},
       "gradient from entry 0 to entry 2"},
      {"brighter over a range, stopping at 14",
       {{8, 0x0E0C}, {9, 0x0246}, {10, 0x0EEE}},
       8,
       10,
       brighter,
       {{8, 0x0E2E}, {9, 0x0468}},
       "brighter: entries 8 to 10"},
      {"brighter of the selected entry alone",
       {{5, 0x0222}},
       5,
       5,
       brighter,
       {{5, 0x0444}},
       "brighter: entry 5"},
      {"darker, stopping at 0",
       {{40, 0x0200}, {41, 0x0E0E}},
       40,
       41,
       darker,
       {{40, 0x0000}, {41, 0x0C0C}},
       "darker: entries 40 to 41"},
      {"reverse",
       {{20, 0x0002}, {21, 0x0004}, {22, 0x0006}, {23, 0x0008}},
       20,
       23,
       reverse_range,
       {{20, 0x0008}, {21, 0x0006}, {22, 0x0004}, {23, 0x0002}},
       "reversed entries 20 to 23"},
  };
  for (const auto &c : cases) {
    start_with(c.start);
    select_range(c.from, c.to);
    if (c.from == c.to)
      selected_range = {};
    std::vector<uint8_t> before = bytes();
    change result;
    std::string log = stdout_of([&] { result = c.operation(); });
    EXPECT_EQ(log, std::string(c.line) + "\n" + conversions(c.written))
        << c.name;
    for (const auto &w : c.written) {
      EXPECT_EQ(word_of(palette_data + 2 * w.first), w.second) << c.name;
      EXPECT_TRUE(result.rendered.test(static_cast<size_t>(w.first))) << c.name;
    }
    EXPECT_EQ(result.rendered.count(), c.written.size()) << c.name;
    EXPECT_TRUE(result.history) << c.name;
    EXPECT_EQ(undo_depth(), 1u) << c.name;
    EXPECT_TRUE(unsaved_changes()) << c.name;
    std::vector<uint8_t> after = bytes();

    log = stdout_of([] { undo(); });
    EXPECT_EQ(log.rfind(std::string("undo: ") + c.line + "\n", 0), 0u) << log;
    EXPECT_EQ(bytes(), before) << c.name;
    log = stdout_of([] { redo(); });
    EXPECT_EQ(log.rfind(std::string("redo: ") + c.line + "\n", 0), 0u) << log;
    EXPECT_EQ(bytes(), after) << c.name;
  }
}

TEST(ranges, gradient_rounding_over_longer_runs) {
  // Red from step 0 to step 1 over four entries: 0, 0, 1 (a half, up), 1, 1.
  start_with({{0, 0x0000}, {4, 0x0002}});
  select_range(0, 4);
  stdout_of([] { gradient(); });
  EXPECT_EQ(words(0, 4), (word_list{0x0000, 0x0000, 0x0002, 0x0002, 0x0002}));
  // Falling from step 1 to 0: 1, 1, 1 (a half, toward the brighter), 0, 0.
  start_with({{0, 0x0002}, {4, 0x0000}});
  select_range(0, 4);
  stdout_of([] { gradient(); });
  EXPECT_EQ(words(0, 4), (word_list{0x0002, 0x0002, 0x0002, 0x0000, 0x0000}));
}

TEST(ranges, what_would_change_nothing_logs_nothing_and_makes_no_step) {
  struct {
    const char *name;
    std::map<int, uint16_t> start;
    int from, to;
    change (*operation)();
  } cases[] = {
      {"gradient of two entries", {{0, 0x0000}, {1, 0x0EEE}}, 0, 1, gradient},
      {"gradient without a range", {{0, 0x0EEE}}, 0, 0, gradient},
      {"gradient already in place",
       {{0, 0x0000}, {1, 0x0222}, {2, 0x0444}},
       0,
       2,
       gradient},
      {"brighter at the top", {{3, 0x0EEE}}, 3, 3, brighter},
      {"darker at the bottom", {}, 3, 6, darker},
      {"reverse of equal words", {}, 0, 15, reverse_range},
      {"reverse without a range", {{0, 0x0EEE}}, 0, 0, reverse_range},
  };
  for (const auto &c : cases) {
    start_with(c.start);
    select_range(c.from, c.to);
    if (c.from == c.to)
      selected_range = {};
    std::vector<uint8_t> before = bytes();
    change result;
    EXPECT_EQ(stdout_of([&] { result = c.operation(); }), "") << c.name;
    EXPECT_EQ(bytes(), before) << c.name;
    EXPECT_EQ(undo_depth(), 0u) << c.name;
    EXPECT_FALSE(result.history) << c.name;
  }
}

TEST(ranges, a_drag_swaps_or_copies_one_word_onto_another) {
  start_with({{3, 0x000E}, {40, 0x0E00}});
  std::string log = stdout_of([] { drag_entry(3, 40, false); });
  EXPECT_EQ(log, "swapped entries 3 and 40\n" +
                     conversions({{3, 0x0E00}, {40, 0x000E}}));
  EXPECT_EQ(word_of(palette_data + 6), 0x0E00);
  EXPECT_EQ(word_of(palette_data + 80), 0x000E);
  log = stdout_of([] { undo(); });
  EXPECT_EQ(log.rfind("undo: swapped entries 3 and 40\n", 0), 0u) << log;
  EXPECT_EQ(word_of(palette_data + 6), 0x000E);

  log = stdout_of([] { drag_entry(3, 41, true); });
  EXPECT_EQ(log, "copied entry 3 to entry 41\n" + conversions({{41, 0x000E}}));
  EXPECT_EQ(word_of(palette_data + 6), 0x000E);
  EXPECT_EQ(word_of(palette_data + 82), 0x000E);
  EXPECT_EQ(undo_depth(), 1u);

  // The same box, or two equal words: nothing.
  EXPECT_EQ(stdout_of([] { drag_entry(3, 3, false); }), "");
  EXPECT_EQ(stdout_of([] { drag_entry(3, 41, false); }), "");
  EXPECT_EQ(stdout_of([] { drag_entry(3, 41, true); }), "");
  EXPECT_EQ(undo_depth(), 1u);
}

TEST(ranges, keys_move_the_selection_and_stop_at_the_edges) {
  struct {
    int from, columns, lines, to; // -1: no move
  } cases[] = {
      {0, -1, 0, -1}, {0, 0, -1, -1}, {15, 1, 0, -1},  {16, 0, 1, 32},
      {48, 0, 1, -1}, {63, 1, 0, -1}, {17, -1, 0, 16}, {17, 1, 0, 18},
      {17, 0, -1, 1}, {31, 1, 0, -1}, {32, -1, 0, -1}, {47, 0, 1, 63},
  };
  for (const auto &c : cases) {
    start_with({{c.to >= 0 ? c.to : 0, 0x0246}});
    stdout_of([&] { select_entry(c.from); });
    change result;
    std::string log =
        stdout_of([&] { result = move_selection(c.columns, c.lines); });
    if (c.to < 0) {
      EXPECT_EQ(log, "") << c.from;
      EXPECT_EQ(selected_entry, c.from);
      continue;
    }
    EXPECT_EQ(log, "editing entry # " + std::to_string(c.to) + "\n");
    EXPECT_EQ(selected_entry, c.to);
    EXPECT_TRUE(result.selection);
    EXPECT_EQ(current_color[0], 6); // the new entry's levels
  }
}

TEST(ranges, copy_and_paste_take_the_range) {
  start_with({{16, 0x000E}, {17, 0x00E0}, {18, 0x0E00}});
  select_range(18, 16);
  std::string text;
  std::string log = stdout_of([&] { text = copy_entry_text(); });
  EXPECT_EQ(log, "copied entries 16 to 18\n");
  EXPECT_EQ(text, "dc.w $000E,$00E0,$0E00");
  // From the range's first entry, as many words as the text holds.
  select_range(33, 32);
  log = stdout_of([&] { paste_colour_text("$0222 $0444 $0666 $0888"); });
  EXPECT_NE(log.find("pasted 4 entries from entry 32\n"), std::string::npos)
      << log;
  EXPECT_EQ(words(32, 35), (word_list{0x0222, 0x0444, 0x0666, 0x0888}));
  EXPECT_EQ(selected_entry, 33);
  EXPECT_EQ(current_color[0], 4); // its new levels
  log = stdout_of([] { undo(); });
  EXPECT_EQ(log.rfind("undo: pasting 4 colour words at entry 32\n", 0), 0u)
      << log;
}

TEST(ranges, a_typed_word_sets_the_selected_entry) {
  struct {
    const char *text;
    uint16_t word;
  } cases[] = {
      {"$0EEE", 0x0EEE},
      {"0x0E00", 0x0E00},
      {"#FF0000", 0x000E},
      {"  $0246, $0EEE", 0x0246}, // the first word of the text
  };
  for (const auto &c : cases) {
    start_with({});
    stdout_of([] { select_entry(9); });
    outcome r;
    std::string log = stdout_of([&] { r = set_entry_text(c.text); });
    EXPECT_EQ(log, "set entry 9 to " + word_text(c.word) + "\n" +
                       conversions({{9, c.word}}))
        << c.text;
    EXPECT_EQ(word_of(palette_data + 18), c.word);
    EXPECT_TRUE(r.changed.selection);
    EXPECT_EQ(undo_depth(), 1u);
    log = stdout_of([] { undo(); });
    EXPECT_EQ(log.rfind("undo: set entry 9 to " + word_text(c.word), 0), 0u);
  }
  // No colour word: refused; the same word: nothing.
  start_with({{9, 0x0246}});
  stdout_of([] { select_entry(9); });
  outcome r = set_entry_text("grey\nish");
  EXPECT_EQ(failure_line(r.failed), "no colour word in: grey\\x0Aish");
  EXPECT_EQ(stdout_of([] { set_entry_text("$0246"); }), "");
  EXPECT_EQ(undo_depth(), 0u);
}
