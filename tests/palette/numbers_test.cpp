// The one parser of numbers: each form takes exactly its own spellings,
// and the hex writer pads as asked.
#include "palette/numbers.h"

#include <gtest/gtest.h>

namespace {

// An operand of source text: every prefix, C's suffixes, at most a word.
number_form operand_form() {
  // The five values are positional, so their order must match the members of number_form.
  number_form f{true, true, true, true, true};
  // The limit itself still passes: the table takes 65535 and refuses 65536 and $10000.
  f.most = 0xFFFF;
  return f;
}

} // namespace

TEST(numbers, each_form_takes_its_own_spellings_only) {
  struct {
    const char *form_name;
    number_form form;
    const char *text;
    bool ok;
    // Compared only when ok is true; the 0 in a refused row is a filler.
    unsigned long long value;
  } cases[] = {
      {"offset", offset_number, "$1A2C0", true, 0x1A2C0},
      {"offset", offset_number, "0x1a2c0", true, 0x1A2C0},
      {"offset", offset_number, "0X10", true, 0x10},
      {"offset", offset_number, "512", true, 512},
      {"offset", offset_number, "$FFFFFFFFFFFF", true, 0xFFFFFFFFFFFF},
      {"offset", offset_number, "$1000000000000", false, 0}, // 13 digits
      {"offset", offset_number, "$", false, 0},
      {"offset", offset_number, "0x", false, 0},
      {"offset", offset_number, "", false, 0},
      {"offset", offset_number, "12a", false, 0},
      {"offset", offset_number, "%101", false, 0},
      {"offset", offset_number, "-1", false, 0},
      {"offset", offset_number, " 12", false, 0},
      {"count", count_number, "16", true, 16},
      {"count", count_number, "000000000000000016", true, 16}, // 18 digits
      {"count", count_number, "0000000000000000016", false, 0},
      {"count", count_number, "$10", false, 0},
      {"count", count_number, "0x10", false, 0},
      {"count", count_number, "", false, 0},
      {"operand", operand_form(), "$0EEE", true, 0x0EEE},
      {"operand", operand_form(), "0x0EEEu", true, 0x0EEE},
      {"operand", operand_form(), "14UL", true, 14},
      {"operand", operand_form(), "%0000111011101110", true, 0x0EEE},
      {"operand", operand_form(), "%10u", false, 0},   // no suffix on binary
      {"operand", operand_form(), "$10000", false, 0}, // past a word
      {"operand", operand_form(), "65535", true, 65535},
      {"operand", operand_form(), "65536", false, 0},
      {"operand", operand_form(), "sym", false, 0},
  };
  for (const auto &c : cases) {
    // Set anew for each row, so a value left from the row before cannot pass for this one's.
    unsigned long long value = 0;
    EXPECT_EQ(parse_number(c.text, c.form, value), c.ok)
        << c.form_name << " \"" << c.text << "\"";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.form_name << " \"" << c.text << "\"";
    }
  }
}

TEST(numbers, a_number_at_the_start_of_a_text_stops_where_it_ends) {
  // Only the limit is set here; the other members keep the defaults of number_form.
  number_form channel;
  channel.most = 255;
  unsigned long long v = 0;
  EXPECT_EQ(number_at("255 0 0", channel, v), 3u);
  EXPECT_EQ(v, 255u);
  // A return of 0 means no number. The digits are taken as one run, so 256 is refused and not cut
  // down to a 25 that would fit.
  EXPECT_EQ(number_at("256 0 0", channel, v), 0u); // too large
  EXPECT_EQ(number_at("x 0 0", channel, v), 0u);
  // The four leading zeros add to the length returned but not to the value, so 0000255 stays
  // within the limit of 255. The tab ends the run.
  EXPECT_EQ(number_at("0000255\t$0EEE", channel, v), 7u); // zeros count
  EXPECT_EQ(v, 255u);
}

TEST(numbers, digit_runs_and_hex_text) {
  unsigned value = 0;
  // The second argument is where the run starts and the third is the base. The length leaves out
  // the skipped prefix: from index 1 the digits 0EEE give 4, and z ends them.
  EXPECT_EQ(digit_run("$0EEEz", 1, 16, value), 4u);
  EXPECT_EQ(value, 0x0EEEu);
  EXPECT_EQ(digit_run("%0101 ", 1, 2, value), 4u);
  EXPECT_EQ(value, 5u);
  // In base 10 the letter a ends the run before it starts, so the length is 0.
  EXPECT_EQ(digit_run("abc", 0, 10, value), 0u);
  EXPECT_EQ(hex_text(0x1A2C0, 1), "1A2C0");
  EXPECT_EQ(hex_text(0, 1), "0");
  // The second argument is a least width: A3F gets one zero to make four digits, while 1A2C0 with
  // a width of 1 above is not cut.
  EXPECT_EQ(hex_text(0xA3F, 4), "0A3F");
  EXPECT_EQ(hex_text(0xFFFFFFFFFFFFFFFFull, 1), "FFFFFFFFFFFFFFFF");
}
