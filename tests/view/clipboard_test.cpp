// Copy and paste through the real clipboard: what each copy item puts on
// it, and a table of pasted texts with the exact bytes and log lines.
#include "app/editor.h"
#include "gui_support.h"
#include "palette/history.h"
#include "palette/levels.h"
#include "palette/palette.h"
#include "view/controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Takes what the clipboard holds, as any program pasting it would.
struct clipboard_reader : Fl_Widget {
  std::string text;
  // The widget only has to exist as a receiver for the paste event; its size and place do not
  // matter.
  clipboard_reader() : Fl_Widget(0, 0, 1, 1) {}
  // Fl_Widget leaves draw pure virtual, so it must be defined before a reader can be created.
  void draw() override {}
  int handle(int event) override {
    if (event != FL_PASTE)
      return 0;
    // Passing the length keeps text after a null byte, which a plain C string copy would drop.
    text.assign(Fl::event_text(), Fl::event_length());
    return 1;
  }
};

// The reader is gone when this returns, so the text must arrive during Fl::paste. FLTK does that
// when this process put the text on the clipboard itself, as the copy tests do. The 1 picks the
// clipboard and not the mouse selection.
std::string clipboard_text() {
  clipboard_reader reader;
  Fl::paste(reader, 1);
  return reader.text;
}

// Puts text on the clipboard as another program would, then pastes it with
// Ctrl+V.
std::string paste_with_keys(const std::string &text) {
  Fl::copy(text.c_str(), static_cast<int>(text.size()), 1);
  return stdout_of([] { press_key('v', FL_CTRL); });
}

// Builds the two lines that converting an entry logs; it must match that text to the letter,
// including the missing space before the number.
std::string converting(int e, int red, int green, int blue) {
  return "converting palette number" + std::to_string(e) +
         "\nRed: " + std::to_string(red) + " Green: " + std::to_string(green) +
         " Blue: " + std::to_string(blue) + "\n";
}

struct paste_case {
  const char *name;
  int at;            // the selected entry
  level_table table; // the level table on screen
  std::string text;
  // The high byte of the word is blue and goes first in palette_data; the low byte holds green and
  // red. The order matters too, as the expected log is built by walking this list.
  std::vector<std::pair<int, uint16_t>> written; // entry, word
  std::string log_tail; // the lines after the conversions
};

// GoogleTest finds this through the namespace of paste_case, so the two must stay together.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const paste_case &c, std::ostream *os) {
  *os << c.name;
}

class pastes : public testing::TestWithParam<paste_case> {};

} // namespace

TEST(copy, each_item_puts_its_text_on_the_clipboard_and_logs_it) {
  reset_editor();
  for (int e = 16; e < 32; e++) {
    palette_data[2 * e] = static_cast<uint8_t>(e % 8 * 2);
    palette_data[2 * e + 1] = 0xE2;
  }
  select_by_click(21); // line 1
  std::string log = stdout_of([] { press_key('c', FL_CTRL); });
  EXPECT_EQ(log, "copied entry 21\n");
  EXPECT_EQ(clipboard_text(), "$0AE2");

  log = stdout_of([] { press_key('c', FL_CTRL | FL_SHIFT); });
  EXPECT_EQ(log, "copied line 1\n");
  EXPECT_EQ(clipboard_text(),
            "dc.w $00E2,$02E2,$04E2,$06E2,$08E2,$0AE2,$0CE2,$0EE2,"
            "$00E2,$02E2,$04E2,$06E2,$08E2,$0AE2,$0CE2,$0EE2");

  log = stdout_of([] {
    main_window->menu_bar->find_item("&Edit/Copy &palette")
        ->do_callback(main_window->menu_bar);
  });
  EXPECT_EQ(log, "copied the palette\n");
  // The first word carries no comma, so the loop adds 15 more to make a line of 16.
  std::string zeros = "dc.w $0000";
  for (int i = 1; i < 16; i++)
    zeros += ",$0000";
  std::string want = zeros + "\n" +
                     "dc.w $00E2,$02E2,$04E2,$06E2,$08E2,$0AE2,$0CE2,$0EE2,"
                     "$00E2,$02E2,$04E2,$06E2,$08E2,$0AE2,$0CE2,$0EE2\n" +
                     zeros + "\n" + zeros + "\n";
  EXPECT_EQ(clipboard_text(), want);
  EXPECT_EQ(undo_depth(), 0u); // copying changes nothing
}

TEST_P(pastes, write_the_words_from_the_selected_entry) {
  const paste_case &c = GetParam();
  reset_editor();
  // Every word becomes 0x0202, which no row of the table writes.
  for (int i = 0; i < palette_bytes; i++)
    palette_data[i] = 0x02; // so that what is written stands out
  stdout_of([&] {
    if (c.table == measured_levels)
      set_level_table(measured_levels);
    // Renders the filled bytes under the row's level table before the click and the paste.
    convert_all();
  });
  select_by_click(c.at);
  // Starts as a copy of the whole palette and changes only at the listed entries, so the
  // comparison also catches a write anywhere else.
  std::vector<uint8_t> want(palette_data, palette_data + palette_bytes);
  std::string want_log;
  for (auto [e, word] : c.written) {
    want[2 * e] = static_cast<uint8_t>(word >> 8);
    want[2 * e + 1] = static_cast<uint8_t>(word & 0xFF);
  }
  for (auto [e, word] : c.written) {
    auto level = [&](int v) {
      // Uses the palette's own level lookup with the row's table, so the expected colours follow
      // whichever level table is on screen.
      return level_value(static_cast<uint8_t>(v), shade_normal, c.table);
    };
    // Red and green are cut to a nibble but blue is the whole high byte: the stray word 0xFFFF
    // gives levels 15, 15 and 255.
    want_log += converting(e, level(word & 0xF), level(word >> 4 & 0xF),
                           level(word >> 8));
  }
  // The summary and any warning come after the conversion lines of all the pasted entries.
  want_log += c.log_tail;

  std::string log = paste_with_keys(c.text);
  EXPECT_EQ(log, want_log);
  EXPECT_EQ(std::vector<uint8_t>(palette_data, palette_data + palette_bytes),
            want);
  // A paste that writes nothing must not leave an undo step. The return is also needed because the
  // last check reads the first written entry, which an empty list does not have.
  if (c.written.empty()) {
    EXPECT_EQ(undo_depth(), 0u);
    return;
  }
  // The selected entry's levels follow; the paste is one undo step.
  EXPECT_EQ(main_window->red_slider->value(), want[2 * c.at + 1] & 15);
  // Blue is compared without a mask, since the slider takes the whole byte; red above is the low
  // nibble alone.
  EXPECT_EQ(main_window->blue_slider->value(), want[2 * c.at]);
  EXPECT_EQ(undo_depth(), 1u);
  stdout_of([] { press_key('z', FL_CTRL); });
  // The first word of each row has 0x0E, 0x00 or 0xFF as its high byte, so reading 0x02 again
  // shows that the undo put the old byte back.
  EXPECT_EQ(palette_data[2 * c.written[0].first], 0x02);
}

INSTANTIATE_TEST_SUITE_P(
    clipboard_texts, pastes,
    testing::Values(
        paste_case{"one_word",
                   5,
                   linear_levels,
                   "$0EEE",
                   {{5, 0x0EEE}},
                   "pasted 1 entry from entry 5\n"},
        paste_case{"dc_w_line",
                   16,
                   linear_levels,
                   "\tdc.w $0000,$0EEE,$0246 ; three\n",
                   {{16, 0x0000}, {17, 0x0EEE}, {18, 0x0246}},
                   "pasted 3 entries from entry 16\n"},
        paste_case{"sgdk_array",
                   0,
                   linear_levels,
                   "const u16 pal[2] = { 0x0E00, /* blue */ 0x00E0 };",
                   {{0, 0x0E00}, {1, 0x00E0}},
                   "pasted 2 entries from entry 0\n"},
        paste_case{"hex_dump",
                   40,
                   linear_levels,
                   "0EEE 0000\n0246",
                   {{40, 0x0EEE}, {41, 0x0000}, {42, 0x0246}},
                   "pasted 3 entries from entry 40\n"},
        paste_case{"more_than_fit",
                   62,
                   linear_levels,
                   "dc.w $0002,$0004,$0006,$0008,$000A",
                   {{62, 0x0002}, {63, 0x0004}},
                   "pasted 2 entries from entry 62\n"
                   "dropped 3 colour words past entry 63\n"},
        paste_case{"stray_bits",
                   10,
                   linear_levels,
                   "$FFFF $0EEE $1000",
                   {{10, 0xFFFF}, {11, 0x0EEE}, {12, 0x1000}},
                   "pasted 3 entries from entry 10\n"
                   "warning: bits outside 0x0EEE in entries 10, 12\n"},
        paste_case{"rgb_under_linear_levels",
                   3,
                   linear_levels,
                   "#FFFFFF #181818",
                   {{3, 0x0EEE}, {4, 0x0222}},
                   "pasted 2 entries from entry 3\n"},
        paste_case{"rgb_under_measured_levels",
                   3,
                   measured_levels,
                   "#FFFFFF #181818",
                   {{3, 0x0EEE}, {4, 0x0000}},
                   "pasted 2 entries from entry 3\n"},
        paste_case{"nothing_usable",
                   7,
                   linear_levels,
                   "hello 1234",
                   {},
                   "nothing to paste: no colour words in the clipboard\n"}),
    [](const testing::TestParamInfo<paste_case> &info) {
      // GoogleTest builds the test name from this, so each row's name must be unique and hold only
      // letters, digits and underscores.
      return std::string(info.param.name);
    });

TEST(paste, the_pasted_entries_show_on_screen) {
  reset_editor();
  select_by_click(2);
  // Two words from the selected entry on: $000E makes entry 2 red and $00E0 makes entry 3 green.
  paste_with_keys("$000E $00E0");
  flush_drawing();
  window_pixels p = read_window();
  // Boxes are 32 pixels wide and the grid starts at (32, 64), so entry 2 has its centre at (112,
  // 80). The preview checked below follows the selected entry, hence red.
  EXPECT_EQ(p.at(32 + 2 * 32 + 16, 64 + 16), (color{252, 0, 0}));
  EXPECT_EQ(p.at(32 + 3 * 32 + 16, 64 + 16), (color{0, 252, 0}));
  EXPECT_EQ(p.at(384 + 10, 208 + 10), (color{252, 0, 0})); // the preview
}
