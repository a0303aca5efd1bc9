// Palette sets as text: each line's file, entry, offset and count, quoted
// names with their escapes, comments, and every line that cannot be read
// told by its number while the others are read.
#include "formats/palette_set.h"

#include <gtest/gtest.h>

namespace {

// One line of a set and what it must parse to. The two flags tell a value that was written from
// one left out, where the rows expect 0.
struct line_case {
  const char *name;
  const char *text;
  const char *file;
  int entry;
  bool has_offset;
  size_t offset;
  bool has_count;
  int count;
};

// Numbers may be decimal, $ hex or 0x hex in the same line: $10 is entry 16 and 0x2A is offset 42.
// The quoted row holds each of the two escapes, and the CR at the end of a line is not part of the
// count.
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

// A line is parsed, compared field by field, then written and parsed again, which ties the writer
// to the reader's quoting rules.
TEST_P(line_read, gives_its_file_entry_offset_and_count) {
  const line_case &c = GetParam();
  palette_set set = read_palette_set(c.text);
  // The streamed reason is evaluated only when the assertion fails, so problems[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(set.problems.empty()) << set.problems[0].reason;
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
  // The second set has to hold a line before it is indexed; if the writer's text cannot be read,
  // that text is shown.
  ASSERT_EQ(again.lines.size(), 1u) << palette_set_line_text(l);
  EXPECT_EQ(again.lines[0].file, l.file);
  EXPECT_EQ(again.lines[0].entry, l.entry);
  EXPECT_EQ(again.lines[0].offset, l.offset);
}

INSTANTIATE_TEST_SUITE_P(lines, line_read, testing::ValuesIn(lines),
                         [](const testing::TestParamInfo<line_case> &i) {
                           // The names hold spaces and commas, which googletest does not accept in
                           // a test's name. They must still differ once those have become
                           // underscores. The cast keeps isalnum from getting a negative char,
                           // which is undefined.
                           std::string n = i.param.name;
                           for (char &c : n)
                             if (!isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return n;
                         });

} // namespace

// Good lines stand before, between and after the bad ones, so a problem may neither stop the
// reading nor spoil the line that follows it.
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
  // One problem for each bad line, in file order. The equal sizes are asserted because the loop
  // uses one index for both lists.
  ASSERT_EQ(set.problems.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); i++) {
    EXPECT_EQ(set.problems[i].number, want[i].number);
    EXPECT_EQ(set.problems[i].reason, want[i].reason) << want[i].number;
  }
}

TEST(palette_set_text, names_are_quoted_only_when_they_must_be) {
  // The test sets the values but neither has_offset nor has_count, and the text expected below
  // still holds both parts.
  palette_set_line l;
  l.file = "art/level.bin";
  l.entry = 16;
  l.offset = 0x20;
  l.count = 48;
  EXPECT_EQ(palette_set_line_text(l),
            "art/level.bin at 16 offset $20 count 48");
  l.file = "Green Hill Zone.bin";
  EXPECT_EQ(palette_set_line_text(l),
            "\"Green Hill Zone.bin\" at 16 offset $20 count 48");
  // Unquoted, this name could be mistaken for the keyword that comes before the entry.
  l.file = "at";
  EXPECT_EQ(palette_set_line_text(l), "\"at\" at 16 offset $20 count 48");
  // What would read as the set's own byte order mark on its first line.
  l.file = "\xEF\xBB\xBFx.bin";
  EXPECT_EQ(palette_set_line_text(l),
            "\"\xEF\xBB\xBFx.bin\" at 16 offset $20 count 48");
}
