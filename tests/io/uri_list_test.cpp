// Reading the text/uri-list of a drop as file managers write it.
#include "io/uri_list.h"

#include <gtest/gtest.h>

TEST(uri_list, uri_lists_are_read_as_file_managers_write_them) {
  // The comment line and the empty line yield no item, so five of the seven lines remain. Both
  // \r\n and \n end a line, and the host localhost is dropped from the path.
  std::vector<dropped_item> items = parse_uri_list(
      "#comment\r\nfile:///a%20b/c%25d.bin\r\n\r\nfile://localhost/x\n"
      "/plain/path\nsmb://host/share\nfile://\n");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_TRUE(items[0].local);
  EXPECT_EQ(items[0].path, "/a b/c%d.bin");
  EXPECT_EQ(items[1].path, "/x");
  EXPECT_EQ(items[2].path, "/plain/path");
  EXPECT_FALSE(items[3].local);
  EXPECT_FALSE(items[4].local);
}

TEST(uri_list, a_name_that_ends_in_an_escape_is_decoded_to_its_end) {
  struct {
    const char *uri, *path;
  } cases[] = {
      {"file:///tmp/caf%C3%A9", "/tmp/caf\xC3\xA9"},
      {"file:///tmp/a%20", "/tmp/a "},
      {"file:///tmp/%41", "/tmp/A"},
      {"file:///tmp/a%2", "/tmp/a%2"}, // a stray % stays as it is
      {"file:///tmp/a%", "/tmp/a%"},
  };
  // No URI here ends in a newline, so the last escape touches the end of the input.
  for (const auto &c : cases) {
    std::vector<dropped_item> items = parse_uri_list(c.uri);
    ASSERT_EQ(items.size(), 1u) << c.uri;
    EXPECT_TRUE(items[0].local) << c.uri;
    EXPECT_EQ(items[0].path, c.path) << c.uri;
  }
}
