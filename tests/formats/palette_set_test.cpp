// Palette sets as text: each line's file, entry, offset and count, quoted
// names with their escapes, comments, and every line that cannot be read
// told by its number while the others are read.
#include "formats/palette_set.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the text to read, then what each field of the line must come out as. The
// name goes into the test's name and plays no part in the reading.
struct line_case {
  const char *name;
  const char *text;
  const char *file;
  int entry;
  // Tells an offset that was written from one left out. The offset is compared either way, so a
  // row without one still expects 0, and a row without a count expects a count of 0.
  bool has_offset;
  size_t offset;
  bool has_count;
  int count;
};

// Numbers are given here as the reader must understand them: $10 in the text is entry 16, and 0x2A
// is offset 42. Two names that differ just in spaces or punctuation would collide, because the
// suite turns those characters into underscores.
const line_case lines[] = {
    {"plain", "pal/level.bin at 16", "pal/level.bin", 16, false, 0, false, 0},
    {"every number form", "a.bin at $10 offset 0x2A count 4", "a.bin", 16, true,
     0x2A, true, 4},
    {"a comment after", "a.bin at 0 count 9 # water", "a.bin", 0, false, 0,
     true, 9},
    {"quoted, with escapes", "\"Green Hill \\\"Zone\\\" \\\\1.bin\" at 37",
     "Green Hill \"Zone\" \\1.bin", 37, false, 0, false, 0},
    {"tabs and a CR", "\ta.bin\tat 63\tcount 1\r", "a.bin", 63, false, 0, true,
     1},
    {"offset and count in either order", "a.bin at 1 count 2 offset $8000",
     "a.bin", 1, true, 0x8000, true, 2},
};

class line_read : public testing::TestWithParam<line_case> {};

TEST_P(line_read, gives_its_file_entry_offset_and_count) {
  const line_case &c = GetParam();
  palette_set set = read_palette_set(c.text);
  // The message is evaluated only when the assertion fails, so problems[0] is not touched while
  // the list is empty.
  ASSERT_TRUE(set.problems.empty()) << set.problems[0].reason;
  // This has to be an ASSERT, as the next statement takes a reference to lines[0].
  ASSERT_EQ(set.lines.size(), 1u);
  const palette_set_line &l = set.lines[0];
  EXPECT_EQ(l.file, c.file);
  EXPECT_EQ(l.entry, c.entry);
  EXPECT_EQ(l.has_offset, c.has_offset);
  EXPECT_EQ(l.offset, c.offset);
  EXPECT_EQ(l.has_count, c.has_count);
  EXPECT_EQ(l.count, c.count);
  // Written back and read again, it is the same line.
  palette_set again = read_palette_set(palette_set_line_text(l));
  // Fields are compared after the round trip, not text, because the writer has its own spelling:
  // entry $10 comes back as 16, and a trailing comment is gone.
  ASSERT_EQ(again.lines.size(), 1u) << palette_set_line_text(l);
  EXPECT_EQ(again.lines[0].file, l.file);
  EXPECT_EQ(again.lines[0].entry, l.entry);
  EXPECT_EQ(again.lines[0].offset, l.offset);
}

// Runs the test above once for each row, under a name built from the row's own, so a failure tells
// which row it was.
INSTANTIATE_TEST_SUITE_P(lines, line_read, testing::ValuesIn(lines),
                         [](const testing::TestParamInfo<line_case> &i) {
                           std::string n = i.param.name;
                           // googletest accepts letters, digits and underscores in these names, so
                           // "quoted, with escapes" becomes quoted__with_escapes. The cast below
                           // matters because isalnum is undefined for a negative char.
                           for (char &c : n)
                             if (!isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return n;
                         });

} // namespace

// Thirteen lines go in: a comment, a blank line, two good lines (3 and 13) and nine bad ones
// between them. A bad line must cost nothing but itself.
TEST(palette_set_text, bad_lines_are_told_by_number_and_the_rest_read) {
  palette_set set = read_palette_set("# a set\n"
                                     "\n"
                                     "a.bin at 16\n"
                                     "b.bin 16\n"
                                     "c.bin at 64\n"
                                     "d.bin at 60 count 5\n"
                                     "\"e.bin at 1\n"
                                     "f.bin at 1 size 3\n"
                                     "g.bin at 1 offset $zz\n"
                                     "h.bin at 2 count 0\n"
                                     "\"i \\n.bin\" at 2\n"
                                     "j.bin at 1 count 2 count 3\n"
                                     "k.bin at 48 count 16\n");
  ASSERT_EQ(set.lines.size(), 2u);
  // Comments and blank lines count towards the number, so the first line that holds a file is
  // number 3.
  EXPECT_EQ(set.lines[0].number, 3u);
  EXPECT_EQ(set.lines[1].file, "k.bin");
  EXPECT_EQ(set.lines[1].number, 13u);
  struct {
    size_t number;
    const char *reason;
  } want[] = {
      {4, "the file name is followed by \"at ENTRY\""},
      {5, "the entry is a number from 0 to 63, not 64"},
      {6, "entries 60 to 64 pass entry 63"},
      {7, "a quoted name has no closing quote"},
      {8, "\"size\" is not \"offset OFFSET\" or \"count N\", each once"},
      {9, "the offset is $1A2C0, 0x1A2C0 or a decimal number, not $zz"},
      {10, "the count is a number of entries from 1 to 64, not 0"},
      {11, "only \\\" and \\\\ may follow a \\ in a quoted name"},
      {12, "\"count\" is not \"offset OFFSET\" or \"count N\", each once"},
  };
  // Stops here when the sizes differ, since the loop indexes both lists with the same i.
  ASSERT_EQ(set.problems.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); i++) {
    EXPECT_EQ(set.problems[i].number, want[i].number);
    EXPECT_EQ(set.problems[i].reason, want[i].reason) << want[i].number;
  }
}

TEST(palette_set_text, names_are_quoted_only_when_they_must_be) {
  // has_offset and has_count are not set here, yet the text is expected to give both the offset
  // and the count.
  palette_set_line l;
  l.file = "art/level.bin";
  l.entry = 16;
  l.offset = 0x20;
  l.count = 48;
  EXPECT_EQ(palette_set_line_text(l),
            "art/level.bin at 16 offset $20 count 48");
  // A space would end a bare name, so this one needs its quotes.
  l.file = "Green Hill Zone.bin";
  EXPECT_EQ(palette_set_line_text(l),
            "\"Green Hill Zone.bin\" at 16 offset $20 count 48");
  // A bare at could be taken for the keyword that comes before the entry.
  l.file = "at";
  EXPECT_EQ(palette_set_line_text(l), "\"at\" at 16 offset $20 count 48");
  // What would read as the set's own byte order mark on its first line.
  l.file = "\xEF\xBB\xBFx.bin";
  // The x ends the \xBF escape in the literal. A name starting with a hex digit, such as b, would
  // be swallowed into the escape.
  EXPECT_EQ(palette_set_line_text(l),
            "\"\xEF\xBB\xBFx.bin\" at 16 offset $20 count 48");
}

// Cycle lines and file lines share one text and one numbering but land in separate lists. The last
// line starts with the word cycle and is still a file line, because at follows directly.
TEST(palette_set_text, cycle_lines_read_and_write_back) {
  palette_set set = read_palette_set(
      "palette/Sonic.bin at 0\n"
      "cycle \"palette/Cycle - GHZ.bin\" at 40 count 4 every 6\n"
      "cycle slz.bin at 43,45,46 count 3 every 8 start 1 # Star Light\n"
      "cycle wz.bin at $33 every 3 order 0,3,2,1 count 4 palette both\n"
      "cycle at 8\n"); // a file named cycle
  ASSERT_TRUE(set.problems.empty()) << set.problems[0].reason;
  ASSERT_EQ(set.lines.size(), 2u);
  EXPECT_EQ(set.lines[1].file, "cycle");
  EXPECT_EQ(set.lines[1].entry, 8);
  ASSERT_EQ(set.cycles.size(), 3u);
  const colour_cycle &ghz = set.cycles[0].cycle;
  EXPECT_EQ(set.cycles[0].number, 2u);
  EXPECT_EQ(ghz.file, "palette/Cycle - GHZ.bin");
  // A single entry with a count stands for a run: 40 count 4 is 40 to 43. The listed flag stays
  // false, which lets the writer give the run back in its short form.
  EXPECT_EQ(ghz.entries, (std::vector<int>{40, 41, 42, 43}));
  EXPECT_FALSE(ghz.listed);
  EXPECT_EQ(ghz.period, 6);
  EXPECT_TRUE(ghz.order.empty());
  EXPECT_EQ(ghz.start, 0);
  const colour_cycle &slz = set.cycles[1].cycle;
  // Entries with commas need not be adjacent, here skipping 44, so they are kept one by one, and
  // the count must agree with how many there are.
  EXPECT_EQ(slz.entries, (std::vector<int>{43, 45, 46}));
  EXPECT_TRUE(slz.listed);
  EXPECT_EQ(slz.start, 1);
  const colour_cycle &wz = set.cycles[2].cycle;
  // $33 is 51, so the run is 51 to 54. The count comes after the period and the order in this
  // text, which shows that the options may come in another sequence.
  EXPECT_EQ(wz.entries, (std::vector<int>{51, 52, 53, 54}));
  EXPECT_EQ(wz.order, (std::vector<size_t>{0, 3, 2, 1}));
  // What was left out of the text stays out: no order, no start of 0 and no dry palette are
  // written.
  EXPECT_EQ(palette_set_cycle_text(ghz),
            "cycle \"palette/Cycle - GHZ.bin\" at 40 count 4 every 6");
  EXPECT_EQ(palette_set_cycle_text(slz),
            "cycle slz.bin at 43,45,46 count 3 every 8 start 1");
  EXPECT_EQ(wz.palette, cycle_palette::both);
  EXPECT_EQ(ghz.palette, cycle_palette::dry);
  // The writer uses decimal entries and a fixed sequence of options, so $33 becomes 51 and the
  // count moves ahead of the period.
  EXPECT_EQ(palette_set_cycle_text(wz),
            "cycle wz.bin at 51 count 4 every 3 order 0,3,2,1 palette both");
  // Each written line reads back as the same cycle.
  for (const palette_set_cycle &c : set.cycles) {
    palette_set again = read_palette_set(palette_set_cycle_text(c.cycle));
    ASSERT_EQ(again.cycles.size(), 1u);
    EXPECT_EQ(again.cycles[0].cycle.file, c.cycle.file);
    EXPECT_EQ(again.cycles[0].cycle.entries, c.cycle.entries);
    EXPECT_EQ(again.cycles[0].cycle.order, c.cycle.order);
    EXPECT_EQ(again.cycles[0].cycle.start, c.cycle.start);
    EXPECT_EQ(again.cycles[0].cycle.period, c.cycle.period);
    EXPECT_EQ(again.cycles[0].cycle.palette, c.cycle.palette);
  }
  // A copy, since ghz refers into the set and renaming it there would change the cycle already
  // read.
  colour_cycle named_at = ghz;
  named_at.file = "at";
  EXPECT_EQ(palette_set_cycle_text(named_at),
            "cycle \"at\" at 40 count 4 every 6");
  // Without the quotes the text would begin "cycle at", which is how a file named cycle begins.
  EXPECT_EQ(read_palette_set(palette_set_cycle_text(named_at)).cycles.size(),
            1u);
}

// The first line is good and the other thirteen each break one rule, so each must give exactly one
// problem.
TEST(palette_set_text, bad_cycle_lines_are_told_and_the_rest_read) {
  palette_set set =
      read_palette_set("cycle a.bin at 40 count 4 every 6\n"
                       "cycle a.bin 40 count 4 every 6\n"
                       "cycle a.bin at 64 count 1 every 1\n"
                       "cycle a.bin at 62 count 4 every 1\n"
                       "cycle a.bin at 1,2 count 3 every 1\n"
                       "cycle a.bin at 1,1 count 2 every 1\n"
                       "cycle a.bin at 1 count 1\n"
                       "cycle a.bin at 1 every 1\n"
                       "cycle a.bin at 1 count 1 every 0\n"
                       "cycle a.bin at 1 count 1 every 1 order 0,,1\n"
                       "cycle a.bin at 1 count 1 every 1 order 0,1 start 2\n"
                       "cycle a.bin at 1 count 1 every 1 speed 2\n"
                       "cycle a.bin at 1, count 1 every 1\n"
                       "cycle a.bin at 1 count 1 every 1 palette lava\n");
  // A refused cycle leaves nothing behind in the list, not even the parts that could be read.
  ASSERT_EQ(set.cycles.size(), 1u);
  // Some worked numbers: 62 count 4 would end at 65. An order of 0,1 has two frames, numbered 0
  // and 1, so a start of 2 is past the last. A trailing comma spoils the whole entry word, which
  // is quoted back as "1,".
  struct {
    size_t number;
    const char *reason;
  } want[] = {
      {2, "a cycle is \"cycle FILE at ENTRY count K every P\""},
      {3, "the entry is a number from 0 to 63, or entries with commas "
          "between, not 64"},
      {4, "entries 62 to 65 pass entry 63"},
      {5, "the count is 3 but 2 entries are listed"},
      {6, "entry 1 is listed twice"},
      {7, "a cycle says \"every P\""},
      {8, "a cycle says \"count K\""},
      {9, "the period is a number of frames from 1 to 65536, not 0"},
      {10, "the order is word offsets with commas between, as in 0,3,2,1, "
           "not 0,,1"},
      {11, "the start is frame 2, past the last of 2 frames"},
      {12, "\"speed\" is not \"count K\", \"every P\", \"order O,O,...\", "
           "\"start F\" or \"palette dry|water|both\", each once"},
      {13, "the entry is a number from 0 to 63, or entries with commas "
           "between, not 1,"},
      {14, "the palette is dry, water or both, not lava"},
  };
  ASSERT_EQ(set.problems.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); i++) {
    EXPECT_EQ(set.problems[i].number, want[i].number);
    // The line number is added to the message because the reasons alone would not tell which pass
    // of the loop failed.
    EXPECT_EQ(set.problems[i].reason, want[i].reason) << want[i].number;
  }
}
