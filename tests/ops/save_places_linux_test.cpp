// File/Save and palette sets where Linux alone can show the fault: another
// writer holding the ROM's lock at the same moment, and a set saved into a
// folder reached through a symbolic link, and the memory a set of many bad
// lines takes.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/game_fixture.h"
#include "game/rom.h"
#include "io/file_io.h"
#include "io/file_lock.h"
#include "ops/exchange.h"
#include "ops/game_files.h"
#include "ops/open_files.h"
#include "ops/palette_file.h"
#include "ops/palette_set.h"
#include "ops/reset.h"
#include "ops/save_places.h"
#include "palette/history.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Waits up to `most` for done() to hold; whether it did.
template <typename F> bool wait_for(F done, std::chrono::milliseconds most) {
  auto deadline = std::chrono::steady_clock::now() + most;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// How many descriptors of this process have path open.
int open_count(const std::string &path) {
  int n = 0;
  std::error_code error;
  for (const auto &fd :
       std::filesystem::directory_iterator("/proc/self/fd", error))
    n += std::filesystem::read_symlink(fd.path(), error) == path;
  return n;
}

} // namespace

TEST(save_to_places, waits_for_another_writer_of_the_rom_and_keeps_both) {
  reset_operations();
  temp_folder dir;
  std::string rom = make_rom(0x20000, 5);
  place_words(rom, 0x8000, make_line(3));
  std::string path = dir.file("game.bin");
  write_text(path, rom);
  stdout_of([&] { open_rom_palette(path, 0x8000, 1, 1); });
  stdout_of([] {
    transaction step("edit");
    write_entry(17, 0x0EEE);
  });
  // Another writer, as level-palette patch does it: it takes the lock,
  // reads the ROM, and writes its own change back a moment later.
  file_lock other;
  ASSERT_EQ(other.lock(path), lock_status::locked);
  std::string theirs = file_text(path);
  put_be(theirs, 0x9000, 0x0E00);
  uint16_t old_sum, new_sum;
  fix_checksum(theirs, old_sum, new_sum);

  std::atomic<bool> saved{false};
  start_capture();
  std::thread save([&] {
    log_failure(save_to_places().failed);
    saved = true;
  });
  // Once the save has the ROM open for its lock, it must not finish while
  // the other writer holds it.
  wait_for([&] { return saved || open_count(path) >= 2; },
           std::chrono::seconds(5));
  bool waited =
      !wait_for([&] { return saved.load(); }, std::chrono::milliseconds(300));
  file_outcome written = write_file(
      path, reinterpret_cast<const uint8_t *>(theirs.data()), theirs.size());
  other.release();
  save.join();
  std::string log = end_capture();
  EXPECT_TRUE(waited) << "File/Save wrote the ROM while another writer "
                         "held its lock:\n"
                      << log;
  EXPECT_TRUE(is_written(written));
  std::string after = file_text(path);
  EXPECT_EQ(after.substr(0x9000, 2), std::string("\x0E\x00", 2))
      << "the other writer's change is lost";
  EXPECT_EQ(after.substr(0x8002, 2), std::string("\x0E\xEE", 2))
      << "File/Save's change is lost";
  EXPECT_EQ(stored_checksum(after), computed_checksum(after));
  EXPECT_FALSE(unsaved_changes()) << log;
}

namespace {

// Whether two paths name one file: the same device and inode.
bool same_inode(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

TEST(palette_sets, saved_through_a_linked_folder_they_name_the_very_files) {
  // sets/ is a link to real/sets/: "../data/a.bin" from it is
  // real/data/a.bin, another palette than data/a.bin.
  reset_operations();
  temp_folder dir;
  namespace fs = std::filesystem;
  for (const char *folder : {"real/sets", "real/data", "data"})
    fs::create_directories(dir.file(folder));
  fs::create_directory_symlink("real/sets", dir.file("sets"));
  fs::create_directory_symlink("data", dir.file("linked data"));
  write_bytes(dir.file("data/a.bin"), pattern(32, 1));
  write_bytes(dir.file("real/data/a.bin"), pattern(32, 2));
  write_bytes(dir.file("real/sets/level.bin"), pattern(96, 3));
  write_bytes(dir.file("data/cycle.bin"), pattern(4, 4));
  const std::string sources[] = {dir.file("data/a.bin"),
                                 dir.file("sets/level.bin"),
                                 dir.file("linked data/cycle.bin")};
  stdout_of([&] {
    load_palette(sources[0], character_offset);
    load_palette(sources[1], level_offset);
    select_entry(40);
    import_palette(sources[2]);
  });
  entry_place before[palette_entries];
  std::copy(entry_places, entry_places + palette_entries, before);
  std::string set = dir.file("sets/s.palset");
  std::string log =
      stdout_of([&] { log_failure(save_palette_set(set).failed); });
  ASSERT_TRUE(log.find("saved palette set " + set) != std::string::npos) << log;
  std::string text = file_text(set);
  EXPECT_NE(text.find("\nlevel.bin at 16 offset $0 count 24\n"),
            std::string::npos)
      << "a name that holds keeps its form:\n"
      << text;

  reset_operations();
  log = stdout_of([&] { open_path(set); });
  EXPECT_TRUE(log.find("opened palette set " + set + " (4 files)") !=
              std::string::npos)
      << log << text;
  for (int e = 0; e < palette_entries; e++) {
    ASSERT_EQ(entry_places[e].kind, before[e].kind) << e << "\n" << text;
    EXPECT_TRUE(same_inode(place_path(entry_places[e]), place_path(before[e])))
        << "entry " << e << " goes to " << place_path(entry_places[e])
        << ", not " << place_path(before[e]) << ":\n"
        << text;
    EXPECT_EQ(entry_places[e].offset, before[e].offset) << e;
  }
}

namespace {

// Opens the set in a child whose address space may grow by at most `room`
// beyond what it holds at the start, its log into log_path: the child's
// exit status (0 when it opened, 3 when memory ran out).
int open_set_within(const std::string &set, size_t room,
                    const std::string &log_path) {
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    int log = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log < 0 || dup2(log, STDOUT_FILENO) < 0)
      _exit(1);
    long pages = 0;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm || std::fscanf(statm, "%ld", &pages) != 1)
      _exit(1);
    std::fclose(statm);
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max =
        static_cast<rlim_t>(pages) *
            static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
        room;
    if (setrlimit(RLIMIT_AS, &limit) != 0)
      _exit(1);
    try {
      open_palette_set(set);
    } catch (const std::bad_alloc &) {
      _exit(3);
    }
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST(palette_sets, a_set_of_bad_lines_takes_memory_as_its_size_not_its_lines) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
#endif
  // 16 MiB (the most a set may be) of lines that cannot be read, under the
  // rule of every input: 8 times its size and 64 MiB more.
  reset_operations();
  temp_folder dir;
  const size_t size = max_import_bytes;
  std::string set = dir.file("junk.palset");
  std::string text;
  text.reserve(size);
  while (text.size() < size)
    text += "x\n";
  write_text(set, text);
  text = std::string();
  std::string log_path = dir.file("log.txt");
  EXPECT_EQ(open_set_within(set, 8 * size + (64u << 20), log_path), 0);
  std::string log = file_text(log_path);
  EXPECT_EQ(count_lines(log), 202) << log.substr(0, 300);
  EXPECT_TRUE(log.find("palette set " + set + ": " +
                       std::to_string(size / 2 - 200) +
                       " more lines could not be read\n") != std::string::npos)
      << log.substr(log.size() > 300 ? log.size() - 300 : 0);
}
