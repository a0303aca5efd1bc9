// Reading whole files and streams, and why a read failed, in the words of
// the editor's import and of level-palette.
#include "files/file_fixture.h"
#include "io/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

TEST(read_failure, each_reason_in_each_programs_words) {
  temp_folder dir;
  write_bytes(dir.file("big"), pattern(40, 1));
  std::string bytes;
  // The first three outcomes come from real reads: a missing file, a folder, and 40 bytes against
  // a limit of 39. The last two are built by hand, which spares the test a file of more than 16
  // MiB.
  struct {
    file_outcome read;
    const char *editor, *command_line;
  } cases[] = {
      {read_whole_file(dir.file("missing"), 100, bytes),
       "cannot read the file (No such file or directory)",
       "No such file or directory"},
      {read_whole_file(dir.path, 100, bytes), "not a regular file",
       "not a regular file"},
      {read_whole_file(dir.file("big"), 39, bytes),
       "the file is larger than 39 bytes", "larger than 39 bytes"},
      {{file_status::too_large, 0, 0, max_import_bytes},
       "the file is larger than 16 MiB",
       "larger than 16 MiB"},
      {{file_status::failed, 0, 10, 100},
       "cannot read the file",
       "cannot read it"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(read_failure_reason(c.read, wording::editor), c.editor);
    EXPECT_EQ(read_failure_reason(c.read, wording::command_line),
              c.command_line);
  }
}

TEST(read_whole, a_file_and_a_stream_up_to_the_limit) {
  temp_folder dir;
  std::vector<uint8_t> data = pattern(40, 7);
  write_bytes(dir.file("f"), data);
  std::string bytes;
  file_outcome r = read_whole_file(dir.file("f"), 40, bytes);
  EXPECT_EQ(r.status, file_status::done);
  EXPECT_EQ(r.length, 40);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), data);

  // A limit equal to the length is still enough: 40 bytes pass at 40 and are too large at 39.
  for (size_t limit : {size_t{40}, size_t{39}}) {
    int pipe_ends[2];
    ASSERT_EQ(make_pipe(pipe_ends), 0);
    ASSERT_EQ(write(pipe_ends[1], data.data(), data.size()), 40);
    // The reader meets the end of the stream only once the write end is closed; left open, a read
    // for more could wait forever.
    close(pipe_ends[1]);
    r = read_whole_stream(pipe_ends[0], limit, bytes);
    close(pipe_ends[0]);
    EXPECT_EQ(r.status,
              limit == 40 ? file_status::done : file_status::too_large)
        << limit;
    // Only a successful read has its bytes checked; after a refusal the test expects nothing of
    // them.
    if (limit == 40) {
      EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), data);
    }
  }
}

TEST(write_all, writes_everything_at_an_offset_or_reports_the_errno) {
  temp_folder dir;
  write_bytes(dir.file("f"), std::vector<uint8_t>(8, 'x'));
  int fd = open(dir.file("f").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  size_t written = 0;
  // The offset is the last argument: two bytes at 3 replace bytes 3 and 4 of the eight, and the
  // rest, including the length, stays.
  EXPECT_EQ(write_all(fd, "ab", 2, &written, 3), 0);
  EXPECT_EQ(written, 2u);
  close(fd);
  EXPECT_EQ(read_bytes(dir.file("f")),
            (std::vector<uint8_t>{'x', 'x', 'x', 'a', 'b', 'x', 'x', 'x'}));
  // The error number is the return value itself, and the count and offset may be left out.
  EXPECT_EQ(write_all(-1, "ab", 2), EBADF);
}

TEST(printable_name, control_bytes_and_bytes_that_are_not_utf8_become_hex) {
  // Only the offending bytes are rewritten, each as \x and two capital hex digits: of an escape
  // sequence the \x1B changes and the "[2J" stays. A backslash already in the name passes
  // unchanged, as the last row shows.
  struct {
    std::string path, shown;
  } cases[] = {
      {"/palettes/level.bin", "/palettes/level.bin"},
      {"/p/caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA8.bin",
       "/p/caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA8.bin"}, // UTF-8 stays
      {std::string("/p/a\x1B[2Jb\n\t.bin"), "/p/a\\x1B[2Jb\\x0A\\x09.bin"},
      {"/p/\xFF\xFE.bin", "/p/\\xFF\\xFE.bin"},
      {"/p/\xC3.bin", "/p/\\xC3.bin"},                   // a cut sequence
      {"/p/\xC0\xAF.bin", "/p/\\xC0\\xAF.bin"},          // an overlong slash
      {"/p/\xED\xA0\x80.bin", "/p/\\xED\\xA0\\x80.bin"}, // a surrogate
      {"/p/\x7F\\x41", "/p/\\x7F\\x41"},
  };
  // A failure is labelled with the expected text, not the raw path, which would send control bytes
  // to the terminal.
  for (const auto &c : cases)
    EXPECT_EQ(printable_name(c.path), c.shown) << c.shown;
}
