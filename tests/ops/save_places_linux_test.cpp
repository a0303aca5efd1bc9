// File/Save where Linux alone can show the fault: another writer holding
// the ROM's lock at the same moment.
#include "capture.h"
#include "files/file_fixture.h"
#include "game/game_fixture.h"
#include "game/rom.h"
#include "io/file_io.h"
#include "io/file_lock.h"
#include "ops/game_files.h"
#include "ops/reset.h"
#include "ops/save_places.h"
#include "palette/history.h"
#include "palette/palette.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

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
