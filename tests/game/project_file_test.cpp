// The project files' text as the scene's editors read it: sections, keys,
// comments, escapes and line ends, and what is refused.
#include "game/project_file.h"

#include <gtest/gtest.h>

TEST(project_text, reads_sections_keys_comments_and_escapes) {
  project_text t;
  std::string error;
  // The input opens with a UTF-8 byte order mark and mixes three line ends: CR LF, a lone CR and
  // LF.
  ASSERT_TRUE(read_project_text("\xEF\xBB\xBFversion=S1\r\n"
                                "; a comment\r"
                                "[2 Player\\\\Emerald Hill]\n"
                                " tiles = a.nem|b\\;c.nem ; the art\n"
                                "path=..\\art\\x.bin\n"
                                "flag\n"
                                "[Next]\n",
                                t, error))
      << error;
  ASSERT_EQ(t.top.keys.size(), 1u);
  // Found only if the mark is dropped from the key and case is ignored.
  EXPECT_EQ(*t.top.value("VERSION"), "S1");
  ASSERT_EQ(t.sections.size(), 2u);
  const project_section &s = t.sections[0];
  EXPECT_EQ(s.name, "2 Player\\Emerald Hill");
  EXPECT_EQ(s.line, 3u);
  EXPECT_EQ(*s.value("tiles"), "a.nem|b;c.nem");
  // A backslash before an ordinary character stays, while the doubled one in the section's name
  // became one.
  EXPECT_EQ(*s.value("path"), "..\\art\\x.bin");
  // A key without "=" has an empty value; an absent key gives null.
  EXPECT_EQ(*s.value("flag"), "");
  EXPECT_EQ(s.value("palette"), nullptr);
  EXPECT_EQ(t.sections[1].name, "Next");
  EXPECT_TRUE(t.sections[1].keys.empty());
}

TEST(project_text, refuses_what_is_not_text_and_names_given_twice) {
  struct refusal {
    std::string text, why;
  };
  // The length 11 keeps the zero byte, where a plain literal would end.
  const refusal cases[] = {
      {std::string("a=1\n[X]\nb=\0\n", 11), "line 3 is not text"},
      {"a=1\x01\n", "line 1 is not text"},
      {"[X]\na=1\n[X]\n", "line 3: the section [X] is there already"},
      {"[X]\na=1\nA=2\n", "line 3: A is there already in [X]"},
      {"a=1\na=2\n", "line 2: a is there already in the file's keys"},
  };
  for (const refusal &c : cases) {
    project_text t;
    std::string error;
    EXPECT_FALSE(read_project_text(c.text, t, error)) << c.why;
    EXPECT_EQ(error, c.why);
    // Holds even where [X] was read before the bad line.
    EXPECT_TRUE(t.sections.empty());
  }
}
