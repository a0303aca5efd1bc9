// Saving palette files: each range to a new file and over an old one,
// permission bits, round trips, and failures that must neither claim
// success nor damage the file that was there.
#include "capture.h"
#include "files/file_fixture.h"
#include "io/file_io.h"
#include "ops/editing.h"
#include "ops/palette_file.h"
#include "ops/reset.h"
#include "palette/log.h"
#include "palette/palette.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The path the file dialog would have chosen.
std::string chosen_path;

// Saves a save range to chosen_path, logging as the File menu does.
void save_chosen(long range) {
  log_failure(
      save_palette(chosen_path, save_range_start(range), save_range_end(range))
          .failed);
}

// Loads chosen_path at a byte offset, logging as the File menu does.
void load_chosen(int offset) {
  log_failure(load_palette(chosen_path, offset).failed);
}

std::string save(long range, const std::string &path) {
  chosen_path = path;
  return stdout_of([&] { save_chosen(range); });
}

void fill_palette() {
  for (int i = 0; i < palette_bytes; i++)
    palette_data[i] = static_cast<uint8_t>(i * 7 + 1);
}

mode_t mode_of(const std::string &path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

struct save_case {
  const char *name;
  long range;
  int start, end;
  const char *first_line;
};

const save_case save_cases[] = {
    {"character", 0x0020, 0, 32, "entry start: 0 entry end: 16"},
    {"level", 0x2080, 32, 128, "entry start: 16 entry end: 64"},
    {"all", 0x0080, 0, 128, "entry start: 0 entry end: 64"},
};

// Each test starts from the reset store with a palette of distinct bytes
// and a temporary folder of its own.
template <typename base> class with_palette : public base {
protected:
  void SetUp() override {
    reset_operations();
    fill_palette();
  }
  temp_folder dir;
};

class save_ranges : public with_palette<testing::TestWithParam<save_case>> {};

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
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    prepare();
    f();
    std::fflush(stdout);
    _exit(0);
  }
  close(out[1]);
  std::string log;
  char buffer[512];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0)
    log.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return log;
}

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// In a forked child: become an ordinary user when the tests run as root.
void become_ordinary_user() {
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 ||
                         setuid(nobody) != 0))
    _exit(1);
}

// Hands a file or folder to that ordinary user (when running as root).
void give_to_ordinary_user(const std::string &path) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), nobody, nogroup), 0) << path;
  }
}

size_t files_in(const std::string &folder) {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator(folder),
                    std::filesystem::directory_iterator()));
}

struct stat stat_of(const std::string &path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st;
}

std::vector<uint8_t> palette_range(int start, int end) {
  return std::vector<uint8_t>(palette_data + start, palette_data + end);
}

const char open_failure[] =
    "for some reasion myfile.is_open() returned false that means there was "
    "an error in creating the file\n";

} // namespace

class saving : public with_palette<testing::Test> {};

TEST_P(save_ranges, writes_the_range_to_a_new_file) {
  const save_case &c = GetParam();
  std::string path = dir.file("new.bin");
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
  std::string path = dir.file("old.bin");
  write_bytes(path, pattern(200, 0x55)); // longer than any save
  chmod(path.c_str(), 0640);
  std::string log = save(c.range, path);
  EXPECT_EQ(log, success_log(c, path));
  std::vector<uint8_t> want(palette_data + c.start, palette_data + c.end);
  EXPECT_EQ(read_bytes(path), want);
  EXPECT_EQ(mode_of(path), 0640u);
}

INSTANTIATE_TEST_SUITE_P(ranges, save_ranges, testing::ValuesIn(save_cases),
                         [](const testing::TestParamInfo<save_case> &info) {
                           return std::string(info.param.name);
                         });

TEST_F(saving, level_palette_round_trip_restores_the_entries) {
  std::string path = dir.file("level.bin");
  save(0x2080, path);
  uint8_t saved[palette_bytes];
  std::memcpy(saved, palette_data, sizeof saved);
  uint8_t rgb_saved[palette_entries][3];
  stdout_of([] { convert_all(); });
  std::memcpy(rgb_saved, palette_rgb, sizeof rgb_saved);
  std::memset(palette_data, 0, sizeof palette_data);
  stdout_of([] { convert_all(); });
  chosen_path = path;
  stdout_of([] { load_chosen(32); });
  EXPECT_EQ(std::memcmp(saved + 32, palette_data + 32, 96), 0);
  EXPECT_EQ(std::memcmp(rgb_saved[16], palette_rgb[16], 48 * 3), 0);
  for (int i = 0; i < 32; i++)
    EXPECT_EQ(palette_data[i], 0);
}

TEST_F(saving, follows_a_symbolic_link_to_its_file) {
  std::string real = dir.file("real.bin");
  std::string link = dir.file("link.bin");
  write_bytes(real, pattern(32, 9));
  ASSERT_EQ(symlink("real.bin", link.c_str()), 0);
  EXPECT_EQ(save(0x0020, link), success_log(save_cases[0], link));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_bytes(real),
            std::vector<uint8_t>(palette_data, palette_data + 32));
}

TEST_F(saving, a_full_device_reports_the_failure_not_success) {
  std::string log = save(0x0080, "/dev/full");
  EXPECT_EQ(log, "entry start: 0 entry end: 64\nsaving the palette to "
                 "/dev/full\nsaving failed: No space left on device\n");
  // Also through a path that names a descriptor open on it.
  int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string path = "/dev/fd/" + std::to_string(fd);
  log = save(0x0080, path);
  ::close(fd);
  EXPECT_EQ(log, "entry start: 0 entry end: 64\nsaving the palette to " + path +
                     "\nsaving failed: No space left on device\n");
  EXPECT_TRUE(has_unsaved_changes());
}

TEST_F(saving, a_named_descriptor_gets_the_bytes_after_what_it_holds) {
  // "/dev/fd/N" of a file the shell opened for appending: the file's
  // earlier bytes stay, the save adds the palette's, as a stream would.
  std::string all = dir.file("all.bin");
  write_bytes(all, pattern(4, 3));
  int fd = ::open(all.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string path = "/dev/fd/" + std::to_string(fd);
  EXPECT_EQ(save(0x0020, path), success_log(save_cases[0], path));
  ::close(fd);
  std::vector<uint8_t> expected = pattern(4, 3);
  expected.insert(expected.end(), palette_data, palette_data + 32);
  EXPECT_EQ(read_bytes(all), expected);
}

TEST_F(saving, a_name_that_is_not_text_is_logged_in_hex) {
  std::string path = dir.file("level\x1B[1m\xFF.bin");
  std::string log = save(0x0080, path);
  EXPECT_NE(log.find("saving the palette to " +
                     dir.file("level\\x1B[1m\\xFF.bin") + "\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(read_bytes(path),
            std::vector<uint8_t>(palette_data, palette_data + palette_bytes));
}

TEST_F(saving, only_a_save_that_succeeded_counts_as_saved) {
  // Quitting asks first while any change is not on disk: a failed save
  // must leave it so, or the edits are lost without a question.
  ASSERT_TRUE(has_unsaved_changes());
  for (const std::string &path :
       {std::string("/dev/full"), dir.file("no/such/folder/x.bin"), dir.path}) {
    save(0x0080, path);
    EXPECT_TRUE(has_unsaved_changes()) << path;
  }
  save(0x0080, dir.file("all.bin"));
  EXPECT_FALSE(has_unsaved_changes());
}

TEST_F(saving, a_missing_folder_is_an_open_failure) {
  std::string path = dir.file("no/such/folder/x.bin");
  std::string log = save(0x0020, path);
  EXPECT_EQ(log, "entry start: 0 entry end: 16\nsaving the palette to " + path +
                     "\n" + open_failure);
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST_F(saving, a_folder_is_an_open_failure) {
  std::string log = save(0x0020, dir.path);
  EXPECT_EQ(log, "entry start: 0 entry end: 16\nsaving the palette to " +
                     dir.path + "\n" + open_failure);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path));
}

TEST_F(saving, a_read_only_folder_still_saves_over_a_writable_file) {
  std::string path = dir.file("old.bin");
  write_bytes(path, pattern(200, 1)); // longer than the save: cut afterwards
  give_to_ordinary_user(dir.path);
  give_to_ordinary_user(path);
  chmod(dir.path.c_str(), 0555);
  chosen_path = path;
  std::string log = in_child(become_ordinary_user, [] { save_chosen(0x0020); });
  chmod(dir.path.c_str(), 0755);
  EXPECT_EQ(log, success_log(save_cases[0], path));
  EXPECT_EQ(read_bytes(path), palette_range(0, 32));
}

// A write that fails part way, as on a full disk: the file size limit cuts
// the new file after a few bytes. Run in a child, so the limit stays there.
TEST_F(saving, a_failure_in_the_middle_leaves_the_old_file_as_it_was) {
  std::string path = dir.file("old.bin");
  std::vector<uint8_t> old = pattern(96, 0x40);
  write_bytes(path, old);
  chmod(path.c_str(), 0604);
  chosen_path = path;
  std::string log = in_child(
      [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
      },
      [] { save_chosen(0x2080); });
  EXPECT_EQ(log, "entry start: 16 entry end: 64\nsaving the palette to " +
                     path + "\nsaving failed: File too large\n");
  EXPECT_EQ(read_bytes(path), old);
  EXPECT_EQ(mode_of(path), 0604u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                          std::filesystem::directory_iterator()),
            1);
}

// A file the user may write but not read (mode 0200) is written, as a file
// stream would write it.
TEST_F(saving, a_write_only_file_is_written_for_an_ordinary_user) {
  std::string path = dir.file("write-only.bin");
  write_bytes(path, pattern(32, 0x21));
  give_to_ordinary_user(dir.path);
  give_to_ordinary_user(path);
  chmod(path.c_str(), 0200);
  chosen_path = path;
  std::string log = in_child(become_ordinary_user, [] { save_chosen(0x0020); });
  EXPECT_EQ(log, success_log(save_cases[0], path));
  EXPECT_EQ(mode_of(path), 0200u);
  chmod(path.c_str(), 0600);
  EXPECT_EQ(read_bytes(path), palette_range(0, 32));
}

// Saving over a file the user may not write is refused, not replaced: the
// folder would let a new file be renamed over it, but a file stream could
// not open it, and neither may the editor.
TEST_F(saving, a_write_protected_file_is_refused_for_an_ordinary_user) {
  std::string path = dir.file("protected.bin");
  std::vector<uint8_t> old = pattern(32, 0x21);
  write_bytes(path, old);
  give_to_ordinary_user(dir.path);
  give_to_ordinary_user(path);
  chmod(path.c_str(), 0444);
  chosen_path = path;
  std::string log = in_child(become_ordinary_user, [] { save_chosen(0x0020); });
  EXPECT_EQ(log, "entry start: 0 entry end: 16\nsaving the palette to " + path +
                     "\n" + open_failure);
  EXPECT_EQ(read_bytes(path), old);
  EXPECT_EQ(mode_of(path), 0444u);
  EXPECT_EQ(files_in(dir.path), 1u);
}

TEST_F(saving, root_may_write_a_write_protected_file_as_a_stream_would) {
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root";
  std::string path = dir.file("protected.bin");
  write_bytes(path, pattern(32, 0x21));
  chmod(path.c_str(), 0444);
  EXPECT_EQ(save(0x0020, path), success_log(save_cases[0], path));
  EXPECT_EQ(read_bytes(path), palette_range(0, 32));
  EXPECT_EQ(mode_of(path), 0444u);
}

// The in-place route (here a folder that takes no new file) never cuts the
// file before the new bytes are safe: when a write fails part way, the old
// bytes come back, byte for byte, at their old length.
struct in_place_failure {
  const char *name;
  size_t old_length;
  long range;
  rlim_t limit; // the file size limit that stops the write
};

void PrintTo(const in_place_failure &c, std::ostream *os) {
  *os << c.name;
}

class in_place_failures
    : public with_palette<testing::TestWithParam<in_place_failure>> {};

TEST_P(in_place_failures, put_the_old_file_back) {
  const in_place_failure &c = GetParam();
  std::string path = dir.file("old.bin");
  std::vector<uint8_t> old = pattern(c.old_length, 0x40);
  write_bytes(path, old);
  give_to_ordinary_user(dir.path);
  give_to_ordinary_user(path);
  chmod(path.c_str(), 0604);
  chmod(dir.path.c_str(), 0555);
  chosen_path = path;
  rlim_t limit = c.limit;
  long range = c.range;
  std::string log = in_child(
      [&] {
        become_ordinary_user();
        signal(SIGXFSZ, SIG_IGN);
        rlimit fsize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fsize);
      },
      [&] { save_chosen(range); });
  chmod(dir.path.c_str(), 0755);
  EXPECT_NE(log.find("\nsaving failed: File too large\n"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("Great Success"), std::string::npos);
  EXPECT_EQ(read_bytes(path), old);
  EXPECT_EQ(mode_of(path), 0604u);
  EXPECT_EQ(files_in(dir.path), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    cases, in_place_failures,
    testing::Values(
        // the new bytes would make the file longer than it was
        in_place_failure{"growing", 32, 0x0080, 40},
        // the old file is longer than the limit and than the new bytes
        in_place_failure{"shrinking", 200, 0x2080, 10}),
    [](const testing::TestParamInfo<in_place_failure> &info) {
      return std::string(info.param.name);
    });

// Every name of a file with hard links sees the saved bytes: the file is
// written in place, not replaced by a new one under one name.
TEST_F(saving, a_file_with_hard_links_is_written_in_place) {
  std::string path = dir.file("palette.bin");
  std::string other = dir.file("other-name.bin");
  write_bytes(path, pattern(128, 0x30));
  ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
  ino_t inode = stat_of(path).st_ino;
  EXPECT_EQ(save(0x0020, path), success_log(save_cases[0], path));
  EXPECT_EQ(read_bytes(path), palette_range(0, 32));
  EXPECT_EQ(read_bytes(other), palette_range(0, 32));
  EXPECT_EQ(stat_of(path).st_ino, inode);
  EXPECT_EQ(stat_of(path).st_nlink, 2u);
  EXPECT_EQ(files_in(dir.path), 2u);
}

// An ordinary user saving over someone else's writable file, in a folder of
// their own: the new file could not be given the old owner or group, so the
// file is written in place and stays theirs.
TEST_F(saving, someone_elses_writable_file_keeps_its_owner_and_group) {
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to make a file of another owner";
  struct {
    uid_t owner;
    gid_t group;
  } owners[] = {{0, 0}, {nobody, 0}};
  for (auto o : owners) {
    reset_operations();
    fill_palette();
    temp_folder dir;
    std::string path = dir.file("shared.bin");
    write_bytes(path, pattern(96, 0x12));
    give_to_ordinary_user(dir.path);
    ASSERT_EQ(chown(path.c_str(), o.owner, o.group), 0);
    chmod(path.c_str(), 0666);
    ino_t inode = stat_of(path).st_ino;
    chosen_path = path;
    std::string log =
        in_child(become_ordinary_user, [] { save_chosen(0x2080); });
    EXPECT_EQ(log, success_log(save_cases[1], path));
    EXPECT_EQ(read_bytes(path), palette_range(32, 128));
    struct stat st = stat_of(path);
    EXPECT_EQ(st.st_uid, o.owner);
    EXPECT_EQ(st.st_gid, o.group);
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(files_in(dir.path), 1u);
  }
}

// Names up to the system's limit go through the temporary file and rename
// like short ones: the temporary name is cut to fit beside them.
TEST_F(saving, long_names_are_replaced_through_a_new_file) {
  for (size_t length : {250u, 255u}) {
    for (bool exists : {false, true}) {
      reset_operations();
      fill_palette();
      temp_folder dir;
      std::string name(length - 4, 'n');
      name += ".bin";
      std::string path = dir.file(name);
      ino_t inode = 0;
      if (exists) {
        write_bytes(path, pattern(128, 0x70));
        inode = stat_of(path).st_ino;
      }
      EXPECT_EQ(save(0x0080, path), success_log(save_cases[2], path)) << length;
      EXPECT_EQ(read_bytes(path), palette_range(0, 128)) << length;
      EXPECT_EQ(files_in(dir.path), 1u) << length; // no temporary file left
      if (exists) {
        EXPECT_NE(stat_of(path).st_ino, inode) << "written in place";
      }
    }
  }
}

namespace {

// What the flush seam saw: for each flush, whether it was of a folder, and
// what the target file held then.
struct flush_seen {
  bool folder;
  std::vector<uint8_t> target_bytes;
  long long target_length;
};

std::string watched_target;
std::vector<flush_seen> flushes;
size_t failing_flush = 0; // which flush fails, counted from 1; 0 none

int watching_flush(int fd) {
  struct stat st {};
  fstat(fd, &st);
  bool folder = S_ISDIR(st.st_mode);
  flushes.push_back({folder, read_bytes(watched_target),
                     static_cast<long long>(stat_of(watched_target).st_size)});
  if (flushes.size() == failing_flush) {
    errno = EIO;
    return -1;
  }
  return fsync(fd);
}

// Puts the seam in place for one test and takes it away after.
struct flush_watch {
  explicit flush_watch(const std::string &target, size_t fail = 0) {
    watched_target = target;
    flushes.clear();
    failing_flush = fail;
    sync_to_disk = watching_flush;
  }
  ~flush_watch() { sync_to_disk = ::fsync; }
};

} // namespace

// The new file is flushed before it is renamed over the old one, and the
// folder after the rename; only then is success reported.
TEST_F(saving, flushes_the_file_then_renames_then_flushes_the_folder) {
  std::string path = dir.file("palette.bin");
  std::vector<uint8_t> old = pattern(32, 0x05);
  write_bytes(path, old);
  std::string log;
  {
    flush_watch watch(path);
    log = save(0x0020, path);
  }
  EXPECT_EQ(log, success_log(save_cases[0], path));
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_FALSE(flushes[0].folder);
  EXPECT_EQ(flushes[0].target_bytes, old); // not yet renamed
  EXPECT_TRUE(flushes[1].folder);
  EXPECT_EQ(flushes[1].target_bytes, palette_range(0, 32)); // renamed
}

// In place, the new bytes are written over the old ones and flushed while
// the file still has its old length; it is cut only after that.
TEST_F(saving, in_place_the_file_is_cut_only_after_the_new_bytes_are_flushed) {
  std::string path = dir.file("palette.bin");
  std::string other = dir.file("link.bin");
  std::vector<uint8_t> old = pattern(128, 0x05);
  write_bytes(path, old);
  ASSERT_EQ(link(path.c_str(), other.c_str()), 0); // the in-place route
  std::string log;
  {
    flush_watch watch(path);
    log = save(0x0020, path);
  }
  EXPECT_EQ(log, success_log(save_cases[0], path));
  ASSERT_GE(flushes.size(), 1u);
  std::vector<uint8_t> first = palette_range(0, 32);
  first.insert(first.end(), old.begin() + 32, old.end());
  EXPECT_EQ(flushes[0].target_bytes, first); // new bytes, old length
  EXPECT_EQ(read_bytes(path), palette_range(0, 32));
}

// A flush that fails is reported, never taken for success, and what can
// still be kept of the old file is kept.
struct flush_failure {
  const char *name;
  bool in_place; // the file has a second name, so it is written in place
  long range;    // what is saved over the old 96 bytes
  size_t fails;  // which flush fails, counted from 1
  bool old_kept; // the old bytes are still there afterwards
};

void PrintTo(const flush_failure &c, std::ostream *os) {
  *os << c.name;
}

class flush_failures
    : public with_palette<testing::TestWithParam<flush_failure>> {};

TEST_P(flush_failures, are_reported_as_failures) {
  const flush_failure &c = GetParam();
  std::string path = dir.file("palette.bin");
  std::vector<uint8_t> old = pattern(96, 0x05);
  write_bytes(path, old);
  if (c.in_place) {
    ASSERT_EQ(link(path.c_str(), dir.file("link.bin").c_str()), 0);
  }
  std::string log;
  {
    flush_watch watch(path, c.fails);
    log = save(c.range, path);
  }
  EXPECT_GE(flushes.size(), c.fails);
  EXPECT_NE(log.find("\nsaving failed: Input/output error\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Great Success"), std::string::npos);
  if (c.old_kept) {
    EXPECT_EQ(read_bytes(path), old);
  }
  EXPECT_EQ(files_in(dir.path), c.in_place ? 2u : 1u); // no temporary left
}

INSTANTIATE_TEST_SUITE_P(
    cases, flush_failures,
    testing::Values(
        flush_failure{"new_file", false, 0x0080, 1, true},
        flush_failure{"in_place", true, 0x0080, 1, true},
        // the new bytes flushed, the file cut, then the flush of the cut
        // fails: the whole old file, its tail too, comes back
        flush_failure{"in_place_after_the_cut", true, 0x0020, 2, true}),
    [](const testing::TestParamInfo<flush_failure> &info) {
      return std::string(info.param.name);
    });

// Once the new file has been renamed into place it holds the new bytes in
// full: a failed flush of the folder after that is said as it is, and the
// palette counts as saved.
TEST_F(saving, a_failed_folder_flush_after_the_rename_is_told_as_unconfirmed) {
  std::string path = dir.file("palette.bin");
  write_bytes(path, pattern(96, 0x05));
  std::string log;
  {
    flush_watch watch(path, 2);
    log = save(0x0080, path);
  }
  EXPECT_EQ(log, "entry start: 0 entry end: 64\nsaving the palette to " + path +
                     "\nwritten, but the disk did not confirm it: "
                     "Input/output error\n");
  EXPECT_EQ(read_bytes(path), palette_range(0, 128));
  EXPECT_FALSE(has_unsaved_changes());
  EXPECT_EQ(files_in(dir.path), 1u);
}

// A file that must be written in place (a second name) is kept whole,
// however large, so that a failed flush puts back all of it: a 2 MiB file
// saved over with 128 bytes, the flush after the cut failing, is its old 2
// MiB again.
TEST_F(saving, a_large_file_written_in_place_comes_back_whole) {
  std::string path = dir.file("big.bin");
  std::vector<uint8_t> old = pattern(2 << 20, 0x11);
  write_bytes(path, old);
  ASSERT_EQ(link(path.c_str(), dir.file("link.bin").c_str()), 0);
  std::string log;
  {
    flush_watch watch(path, 2);
    log = save(0x0080, path);
  }
  EXPECT_NE(log.find("\nsaving failed: Input/output error\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(read_bytes(path), old);
  EXPECT_EQ(read_bytes(dir.file("link.bin")), old);
}

// What cannot be put back is not written in place: a file larger than 16
// MiB, or one the user may write but not read.
TEST_F(saving, a_file_that_could_not_be_put_back_is_refused_before_writing) {
  std::string big = dir.file("big.bin");
  std::vector<uint8_t> old = pattern((16 << 20) + 2, 0x11);
  write_bytes(big, old);
  ASSERT_EQ(link(big.c_str(), dir.file("big-link.bin").c_str()), 0);
  EXPECT_EQ(save(0x0080, big),
            "entry start: 0 entry end: 64\nsaving the palette to " + big +
                "\ncannot save " + big +
                " safely: it is larger than 16 MiB and must be written in "
                "place\n");
  EXPECT_EQ(read_bytes(big), old);
  EXPECT_TRUE(has_unsaved_changes());

  std::string path = dir.file("write-only.bin");
  std::vector<uint8_t> kept = pattern(96, 0x21);
  write_bytes(path, kept);
  ASSERT_EQ(link(path.c_str(), dir.file("write-only-link.bin").c_str()), 0);
  give_to_ordinary_user(dir.path);
  give_to_ordinary_user(path);
  chmod(path.c_str(), 0200);
  chosen_path = path;
  std::string log = in_child(become_ordinary_user, [] { save_chosen(0x0020); });
  EXPECT_EQ(log, "entry start: 0 entry end: 16\nsaving the palette to " + path +
                     "\ncannot save " + path +
                     " safely: it cannot be read back and must be written in "
                     "place\n");
  chmod(path.c_str(), 0600);
  EXPECT_EQ(read_bytes(path), kept);
}

// A FIFO with no reader is refused at once; a regression that blocks in
// open is ended by the alarm and fails, rather than hanging the suite.
TEST_F(saving, a_fifo_without_a_reader_is_refused_at_once) {
  std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  chosen_path = fifo;
  std::string log = in_child([] { alarm(5); }, [] { save_chosen(0x0020); });
  EXPECT_EQ(log, "entry start: 0 entry end: 16\nsaving the palette to " + fifo +
                     "\n" + open_failure);
}

// Choosing a terminal device must not make it the program's controlling
// terminal: a child in a session of its own, with none, opens a terminal
// to load from and to save to, and still has none afterwards.
TEST_F(saving, opening_a_terminal_does_not_make_it_the_controlling_one) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::string terminal = ptsname(master);
  chosen_path = terminal;
  std::string log = in_child(
      [] {
        if (setsid() < 0)
          _exit(1);
      },
      [] {
        load_chosen(0);
        save_chosen(0x0020);
        int tty = open("/dev/tty", O_RDWR | O_NOCTTY);
        log_line(tty < 0 ? "no controlling terminal" : "controlling terminal");
      });
  close(master);
  EXPECT_NE(log.find("no controlling terminal"), std::string::npos) << log;
  EXPECT_NE(log.find("trouble reading the file."), std::string::npos) << log;
}
