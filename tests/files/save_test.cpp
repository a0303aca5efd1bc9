// Saving palette files: each range to a new file and over an old one,
// permission bits, round trips, and failures that must neither claim
// success nor damage the file that was there.
#include "app/editor.h"
#include "files/file_fixture.h"
#include "files/palette_files.h"
#include "gui_support.h"
#include "palette/palette.h"

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// save_palette_file takes its path from the global palette_file_name, and its outcome is judged
// here by the log alone.
std::string save(long range, const std::string &path) {
  palette_file_name = path;
  return stdout_of([&] { save_palette_file(range); });
}

// As 7 is odd, no two of the bytes are equal, so a save that starts at the wrong place cannot
// match by chance.
void fill_palette() {
  for (int i = 0; i < palette_bytes; i++)
    palette_data[i] = static_cast<uint8_t>(i * 7 + 1);
}

mode_t mode_of(const std::string &path) {
  // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky:
  // 0100644 becomes 0644.
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// start and end are byte offsets, end exclusive, while first_line counts entries of two bytes:
// bytes 32 to 128 are entries 16 to 64.
struct save_case {
  const char *name;
  long range;
  int start, end;
  const char *first_line;
};

// The range packs the start byte in its high byte and the end in its low one: 0x2080 is 0x20 = 32
// to 0x80 = 128. Later tests use save_cases[0] as the character case, so it must stay first.
const save_case save_cases[] = {
    {"character", 0x0020, 0, 32, "entry start: 0 entry end: 16"},
    {"level", 0x2080, 32, 128, "entry start: 16 entry end: 64"},
    {"all", 0x0080, 0, 128, "entry start: 0 entry end: 64"},
};

class save_ranges : public testing::TestWithParam<save_case> {};

std::string success_log(const save_case &c, const std::string &path) {
  return std::string(c.first_line) + "\nsaving the palette to " + path +
         "\nGreat Success! File saved!\n";
}

// Runs f in a forked child that first calls prepare, and returns what the
// child wrote to standard output; limits set in the child stay there.
template <typename P, typename F> std::string in_child(P prepare, F f) {
  int out[2];
  if (pipe(out) != 0)
    return "pipe failed";
  // Text still buffered at the fork would be copied into the child and come out in its log.
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    prepare();
    f();
    std::fflush(stdout);
    // _exit skips the exit handlers and static destructors inherited from the parent. It does not
    // flush stdio either, hence the fflush before it.
    _exit(0);
  }
  // While the parent holds a write end, read would never report the end of the data.
  close(out[1]);
  std::string log;
  char buffer[512];
  ssize_t n;
  // The pipe is emptied before waiting: a child blocked on a full pipe would never exit, and
  // waitpid would never return.
  while ((n = read(out[0], buffer, sizeof buffer)) > 0)
    log.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return log;
}

constexpr uid_t nobody = 65534;

// Compared letter for letter with the log, spelling included.
const char open_failure[] =
    "for some reasion myfile.is_open() returned false that means there was "
    "an error in creating the file\n";

} // namespace

TEST_P(save_ranges, writes_the_range_to_a_new_file) {
  const save_case &c = GetParam();
  reset_editor();
  fill_palette();
  temp_folder dir;
  std::string path = dir.file("new.bin");
  // Fixes the mode of a new file at 0666 less 022, that is 0644, whatever mask the tests run
  // under. The mask belongs to the whole process, so it is put back.
  mode_t mask = umask(022);
  std::string log = save(c.range, path);
  umask(mask);
  EXPECT_EQ(log, success_log(c, path));
  std::vector<uint8_t> want(palette_data + c.start, palette_data + c.end);
  EXPECT_EQ(read_bytes(path), want);
  EXPECT_EQ(mode_of(path), 0644u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_P(save_ranges, replaces_an_old_file_keeping_its_permissions) {
  const save_case &c = GetParam();
  reset_editor();
  fill_palette();
  temp_folder dir;
  std::string path = dir.file("old.bin");
  // The largest save is 128 bytes, so a file that was not cut to length would keep old bytes at
  // its end.
  write_bytes(path, pattern(200, 0x55)); // longer than any save
  // Differs from the 0644 a new file gets under the usual mask, so losing the old mode shows.
  chmod(path.c_str(), 0640);
  std::string log = save(c.range, path);
  EXPECT_EQ(log, success_log(c, path));
  std::vector<uint8_t> want(palette_data + c.start, palette_data + c.end);
  EXPECT_EQ(read_bytes(path), want);
  EXPECT_EQ(mode_of(path), 0640u);
}

INSTANTIATE_TEST_SUITE_P(ranges, save_ranges, testing::ValuesIn(save_cases),
                         [](const testing::TestParamInfo<save_case> &info) {
                           // The name becomes part of the test's name, so each must be unique and
                           // free of spaces.
                           return std::string(info.param.name);
                         });

TEST(save, level_palette_round_trip_restores_the_entries) {
  reset_editor();
  fill_palette();
  temp_folder dir;
  std::string path = dir.file("level.bin");
  save(0x2080, path);
  uint8_t saved[palette_bytes];
  std::memcpy(saved, palette_data, sizeof saved);
  uint8_t rgb_saved[palette_entries][3];
  // fill_palette changes only the bytes, so palette_rgb is brought up to date before it is copied.
  stdout_of([] { convert_all(); });
  std::memcpy(rgb_saved, palette_rgb, sizeof rgb_saved);
  std::memset(palette_data, 0, sizeof palette_data);
  // Clears the colours as well, so that the match below can only come from the load.
  stdout_of([] { convert_all(); });
  palette_file_name = path;
  stdout_of([] { load_palette_file(32); });
  EXPECT_EQ(std::memcmp(saved + 32, palette_data + 32, 96), 0);
  // Byte 32 is entry 16, and the 48 entries after it have three components each.
  EXPECT_EQ(std::memcmp(rgb_saved[16], palette_rgb[16], 48 * 3), 0);
  for (int i = 0; i < 32; i++)
    EXPECT_EQ(palette_data[i], 0);
}

TEST(save, follows_a_symbolic_link_to_its_file) {
  reset_editor();
  fill_palette();
  temp_folder dir;
  std::string real = dir.file("real.bin");
  std::string link = dir.file("link.bin");
  write_bytes(real, pattern(32, 9));
  // A relative link target is resolved from the link's own folder, not from the working directory.
  ASSERT_EQ(symlink("real.bin", link.c_str()), 0);
  EXPECT_EQ(save(0x0020, link), success_log(save_cases[0], link));
  // Renaming a new file onto the path would replace the link itself and leave real.bin old.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_bytes(real),
            std::vector<uint8_t>(palette_data, palette_data + 32));
}

TEST(save, a_full_device_reports_the_failure_not_success) {
  reset_editor();
  // This device opens normally and fails each write for lack of space, so the error appears only
  // after a successful open.
  std::string log = save(0x0080, "/dev/full");
  EXPECT_EQ(log, "entry start: 0 entry end: 64\nsaving the palette to "
                 "/dev/full\nsaving failed: No space left on device\n");
}

TEST(save, a_missing_folder_is_an_open_failure) {
  reset_editor();
  temp_folder dir;
  std::string path = dir.file("no/such/folder/x.bin");
  std::string log = save(0x0020, path);
  EXPECT_EQ(log, "entry start: 0 entry end: 16\nsaving the palette to " + path +
                     "\n" + open_failure);
  // The save must not create the missing parent folders either.
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST(save, a_folder_is_an_open_failure) {
  reset_editor();
  temp_folder dir;
  std::string log = save(0x0020, dir.path);
  EXPECT_EQ(log, "entry start: 0 entry end: 16\nsaving the palette to " +
                     dir.path + "\n" + open_failure);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path));
}

TEST(save, a_read_only_folder_still_saves_over_a_writable_file) {
  reset_editor();
  fill_palette();
  temp_folder dir;
  std::string path = dir.file("old.bin");
  write_bytes(path, pattern(32, 1));
  bool root = geteuid() == 0;
  if (root) { // root writes into any folder: save as an ordinary user
    ASSERT_EQ(chown(dir.path.c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
  }
  // Without write permission on the folder no file can be made beside the old one, so the save has
  // to write into the file itself.
  chmod(dir.path.c_str(), 0555);
  palette_file_name = path;
  // setuid cannot be taken back once root is given up, so it happens in a child. If it fails, the
  // log stays empty and the comparison fails.
  std::string log = in_child(
      [&] {
        if (root && setuid(nobody) != 0)
          _exit(1);
      },
      [] { save_palette_file(0x0020); });
  // Write permission must return before temp_folder's destructor can remove the file.
  chmod(dir.path.c_str(), 0755);
  EXPECT_EQ(log, success_log(save_cases[0], path));
  EXPECT_EQ(read_bytes(path),
            std::vector<uint8_t>(palette_data, palette_data + 32));
}

// A write that fails part way, as on a full disk: the file size limit cuts
// the new file after a few bytes. Run in a child, so the limit stays there.
TEST(save, a_failure_in_the_middle_leaves_the_old_file_as_it_was) {
  reset_editor();
  fill_palette();
  temp_folder dir;
  std::string path = dir.file("old.bin");
  std::vector<uint8_t> old = pattern(96, 0x40);
  write_bytes(path, old);
  chmod(path.c_str(), 0604);
  palette_file_name = path;
  std::string log = in_child(
      [] {
        // By default this signal kills the process; ignored, it lets the write fail with "File too
        // large".
        signal(SIGXFSZ, SIG_IGN);
        // Ten bytes are fewer than the 96 to be saved. The limit covers files, not pipes, so the
        // log still gets through.
        rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
      },
      [] { save_palette_file(0x2080); });
  EXPECT_EQ(log, "entry start: 16 entry end: 64\nsaving the palette to " +
                     path + "\nsaving failed: File too large\n");
  EXPECT_EQ(read_bytes(path), old);
  EXPECT_EQ(mode_of(path), 0604u);
  // The partly written file must be gone too, leaving the old one alone in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                          std::filesystem::directory_iterator()),
            1);
}
