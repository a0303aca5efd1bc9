// The Windows platform layer: paths with drive letters and both
// separators, files in binary mode with UTF-8 names, the safe save and its
// failures through the flush's injection point, read-only and hidden files,
// hard links, the lock, and which paths name one file.
#include "files/file_fixture.h"
#include "io/file_io.h"
#include "io/file_lock.h"
#include "io/lock_fault.h"
#include "io/paths.h"
#include "io/platform.h"
#include "io/uri_list.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::wstring wide(const std::string &text) {
  return fs::u8path(text).wstring();
}

// The names a folder holds, to see that no temporary file is left.
std::vector<std::string> names_in(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(fs::u8path(folder)))
    names.push_back(entry.path().filename().u8string());
  return names;
}

std::vector<uint8_t> bytes_of(const std::string &path) {
  std::string bytes;
  EXPECT_EQ(read_whole_file(path, 1u << 20, bytes).status, file_status::done);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

file_outcome save(const std::string &path, const std::vector<uint8_t> &b) {
  return write_file(path, b.data(), b.size());
}

// Every test gets the real flush back, whatever a test did.
struct platform : testing::Test {
  void TearDown() override { sync_to_disk = real_sync; }
  int (*real_sync)(int) = sync_to_disk;
};

int failing_flush(int) {
  errno = ENOSPC;
  return -1;
}

TEST_F(platform, paths_split_at_both_separators_and_keep_their_root) {
  struct {
    const char *path, *folder, *name;
  } cases[] = {
      {"C:\\art\\level.bin", "C:\\art", "level.bin"},
      {"C:/art/level.bin", "C:/art", "level.bin"},
      {"C:\\art/sub\\level.bin", "C:\\art/sub", "level.bin"},
      {"C:\\level.bin", "C:\\", "level.bin"},
      {"C:level.bin", "C:", "level.bin"},
      {"\\\\server\\share\\level.bin", "\\\\server\\share\\", "level.bin"},
      {"level.bin", ".", "level.bin"},
      {"art\\level.bin", "art", "level.bin"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(folder_of(c.path), c.folder) << c.path;
    EXPECT_EQ(file_name_of(c.path), c.name) << c.path;
  }
  EXPECT_EQ(extension_of("C:\\art.d\\Level.BIN"), "bin");
  EXPECT_EQ(base_name_of("C:\\art.d\\level"), "level");
  EXPECT_EQ(path_in("C:\\sets", "art\\a.bin"), "C:\\sets/art\\a.bin");
  EXPECT_EQ(path_in("C:\\sets\\", "a.bin"), "C:\\sets\\a.bin");
  EXPECT_EQ(path_in("C:\\sets", "D:\\a.bin"), "D:\\a.bin");
  EXPECT_EQ(path_in("C:\\sets", "\\\\host\\s\\a.bin"), "\\\\host\\s\\a.bin");
  EXPECT_TRUE(is_absolute_path("C:\\a"));
  EXPECT_TRUE(is_absolute_path("\\a"));
  EXPECT_FALSE(is_absolute_path("C:a"));
  EXPECT_FALSE(is_absolute_path("a\\b"));
}

TEST_F(platform, a_palette_set_names_files_relative_to_it_with_slashes) {
  temp_folder dir;
  fs::create_directory(fs::u8path(dir.file("art")));
  std::string file = dir.path + "\\art\\a.bin";
  EXPECT_EQ(name_from(dir.path, file), "art/a.bin");
}

TEST_F(platform, dropped_files_are_plain_windows_paths) {
  std::vector<dropped_item> items = parse_uri_list(
      "C:\\art\\pal.bin\r\nfile:///D:/my%20art/b.bin\r\nrelative.bin\n");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0].local);
  EXPECT_EQ(items[0].path, "C:\\art\\pal.bin");
  EXPECT_TRUE(items[1].local);
  EXPECT_EQ(items[1].path, "D:/my art/b.bin");
  EXPECT_FALSE(items[2].local);
}

TEST_F(platform, binary_bytes_and_utf8_names_go_through_a_save_and_back) {
  temp_folder dir;
  const std::vector<uint8_t> bytes = {0x0a, 0x0a, 0x0d, 0x1a, 0x00, 0x0d, 0x0a};
  for (std::string name : {"pal.bin", "\xD0\x9F\xD0\xB0\xD0\xBB.bin"}) {
    std::string path = dir.file(name);
    ASSERT_EQ(save(path, bytes).status, file_status::done) << name;
    EXPECT_EQ(bytes_of(path), bytes) << name;
    // The system sees the same name and the same length.
    EXPECT_EQ(fs::file_size(fs::path(wide(path))), bytes.size()) << name;
  }
  // An existing, longer file is replaced whole, not cut short or added to.
  std::string path = dir.file("pal.bin");
  ASSERT_EQ(save(path, {1, 2, 3}).status, file_status::done);
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(names_in(dir.path).size(), 2u);
}

TEST_F(platform, a_failed_flush_leaves_the_old_file_and_no_temporary_one) {
  temp_folder dir;
  std::string path = dir.file("level.bin");
  write_bytes(path, {9, 8, 7, 6});
  sync_to_disk = failing_flush;
  file_outcome r = save(path, {1, 2});
  EXPECT_EQ(r.status, file_status::failed);
  EXPECT_EQ(r.error, ENOSPC);
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{9, 8, 7, 6}));
  EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"level.bin"});
  // A new file that could not be flushed is not left behind either.
  EXPECT_EQ(save(dir.file("new.bin"), {1}).status, file_status::failed);
  EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"level.bin"});
}

TEST_F(platform, a_read_only_file_is_refused_and_kept) {
  temp_folder dir;
  std::string path = dir.file("level.bin");
  write_bytes(path, {5, 5});
  ASSERT_TRUE(
      ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  file_outcome r = save(path, {1, 2, 3});
  EXPECT_EQ(r.status, file_status::not_opened);
  EXPECT_EQ(r.error, EACCES);
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{5, 5}));
  ::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(platform, a_replaced_file_keeps_its_attributes) {
  temp_folder dir;
  std::string path = dir.file("level.bin");
  write_bytes(path, {5, 5});
  ASSERT_TRUE(::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_EQ(save(path, {1, 2, 3}).status, file_status::done);
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(::GetFileAttributesW(wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(platform, a_file_with_two_names_is_written_in_place_and_put_back) {
  temp_folder dir;
  std::string path = dir.file("level.bin"), other = dir.file("other.bin");
  write_bytes(path, {9, 8, 7, 6});
  if (!::CreateHardLinkW(wide(other).c_str(), wide(path).c_str(), nullptr))
    GTEST_SKIP() << "no hard links on this file system";
  ASSERT_EQ(save(path, {1, 2}).status, file_status::done);
  EXPECT_EQ(bytes_of(other), (std::vector<uint8_t>{1, 2}));
  sync_to_disk = failing_flush;
  EXPECT_EQ(save(path, {3, 3, 3, 3, 3}).status, file_status::failed);
  EXPECT_EQ(bytes_of(other), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{1, 2}));
}

TEST_F(platform, a_long_name_is_replaced_through_a_temporary_file_that_fits) {
  temp_folder dir;
  // 250 bytes of name: with the temporary file's dot and suffix it would
  // pass the 255 a folder takes, so the temporary name is cut.
  std::string path = dir.file(std::string(246, 'n') + ".bin");
  write_bytes(path, {1, 2, 3});
  ASSERT_EQ(save(path, {4, 5}).status, file_status::done);
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(names_in(dir.path).size(), 1u);
}

TEST_F(platform, a_file_too_large_to_keep_is_refused_before_writing_in_place) {
  temp_folder dir;
  std::string path = dir.file("big.bin"), other = dir.file("other.bin");
  std::vector<uint8_t> big((16u << 20) + 2, 0x5A);
  write_bytes(path, big);
  if (!::CreateHardLinkW(wide(other).c_str(), wide(path).c_str(), nullptr))
    GTEST_SKIP() << "no hard links on this file system";
  file_outcome r = save(path, {1});
  EXPECT_EQ(r.status, file_status::unsafe);
  EXPECT_STREQ(r.reason,
               "it is larger than 16 MiB and must be written in place");
  EXPECT_EQ(fs::file_size(fs::path(wide(other))), big.size());
}

TEST_F(platform, same_file_knows_a_file_by_any_of_its_names) {
  temp_folder dir;
  std::string path = dir.file("level.bin");
  write_bytes(path, {1});
  write_bytes(dir.file("other.bin"), {1});
  std::string backslashes = path;
  for (char &c : backslashes)
    if (c == '/')
      c = '\\';
  EXPECT_TRUE(same_file(path, backslashes));
  EXPECT_TRUE(same_file(path, dir.path + "\\.\\LEVEL.BIN"));
  EXPECT_FALSE(same_file(path, dir.file("other.bin")));
  EXPECT_FALSE(same_file(path, dir.file("missing.bin")));
}

TEST_F(platform, the_lock_lets_the_save_replace_the_file_and_keeps_others_out) {
  temp_folder dir;
  std::string path = dir.file("rom.bin");
  write_bytes(path, {1, 2, 3, 4});
  file_lock held;
  ASSERT_EQ(held.lock(path), lock_status::locked);
  // The lock keeps no one from reading the file, and the save replaces it.
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{1, 2, 3, 4}));
  ASSERT_EQ(save(path, {5, 6}).status, file_status::done);
  EXPECT_EQ(bytes_of(path), (std::vector<uint8_t>{5, 6}));
  held.release();
  // A second writer of the file waits its turn, then gives up.
  file_lock first, second;
  ASSERT_EQ(first.lock(path), lock_status::locked);
  EXPECT_EQ(second.lock(path, 0.1), lock_status::busy);
  first.release();
  EXPECT_EQ(second.lock(path, 0.1), lock_status::locked);
}

TEST_F(platform, only_a_file_system_without_locks_lets_the_save_go_on) {
  temp_folder dir;
  std::string path = dir.file("rom.bin");
  write_bytes(path, {1, 2});
  {
    lock_failing_with failing(ENOTSUP);
    EXPECT_EQ(file_lock().lock(path), lock_status::unsupported);
  }
  {
    lock_failing_with failing(EIO);
    file_lock lock;
    EXPECT_EQ(lock.lock(path), lock_status::failed);
    EXPECT_EQ(lock.error(), EIO);
    EXPECT_EQ(lock_failure_reason(path, lock.error(), wording::editor),
              "cannot lock " + path + ": " + std::strerror(EIO));
  }
  EXPECT_EQ(file_lock().lock(path), lock_status::locked);
}

TEST_F(platform, a_second_writer_waits_and_then_locks_the_new_file) {
  // Windows' locks belong to handles, so two threads stand for two
  // programs: the second waits on the old file while the first replaces it,
  // and must end up holding the new one.
  temp_folder dir;
  std::string path = dir.file("rom.bin");
  write_bytes(path, pattern(64, 3));
  std::vector<uint8_t> bytes = pattern(64, 9);
  file_lock first;
  ASSERT_EQ(first.lock(path), lock_status::locked);
  lock_status second_status = lock_status::not_opened;
  std::vector<uint8_t> second_read;
  std::promise<void> locked, done;
  std::thread second([&] {
    file_lock lock;
    second_status = lock.lock(path, 5);
    if (second_status == lock_status::locked)
      second_read = bytes_of(path);
    locked.set_value();
    done.get_future().wait(); // holding the lock
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(save(path, bytes).status, file_status::done);
  first.release();
  locked.get_future().wait();
  // Had it kept the lock of the old file, a third writer would lock the
  // new one at once and the two would race.
  EXPECT_EQ(file_lock().lock(path, 0.1), lock_status::busy);
  done.set_value();
  second.join();
  EXPECT_EQ(second_status, lock_status::locked);
  EXPECT_EQ(second_read, bytes);
  EXPECT_EQ(file_lock().lock(dir.file("missing")), lock_status::not_opened);
}

TEST_F(platform, odd_paths_are_refused_or_written_as_devices) {
  temp_folder dir;
  std::string bytes;
  EXPECT_EQ(read_whole_file(dir.path, 100, bytes).status,
            file_status::not_regular);
  EXPECT_EQ(read_whole_file("NUL", 100, bytes).status,
            file_status::not_regular);
  EXPECT_EQ(read_whole_file(dir.file("missing.bin"), 100, bytes).error, ENOENT);
  EXPECT_EQ(save("NUL", {1, 2}).status, file_status::done);
  EXPECT_EQ(save(dir.file("no folder\\a.bin"), {1}).status,
            file_status::not_opened);
  EXPECT_EQ(save(dir.path, {1}).status, file_status::not_opened);
  EXPECT_EQ(names_in(dir.path).size(), 0u);
  for (const char *name : {"/dev/stdin", "/dev/stdout", "/dev/stderr"})
    EXPECT_EQ(descriptor_of_path(name), -1) << name; // ordinary names
  EXPECT_EQ(with_default_extension(dir.file("new"), ".gpl"),
            dir.file("new") + ".gpl");
}

} // namespace

TEST_F(platform, a_loaded_library_gives_its_functions_and_none_is_loaded) {
  EXPECT_NE(loaded_library_symbol("kernel32.dll", "GetTickCount"), nullptr);
  EXPECT_EQ(loaded_library_symbol("kernel32.dll", "no_such_function_here"),
            nullptr);
  // A library the program never loaded stays unloaded.
  EXPECT_EQ(loaded_library_symbol("winmm.dll", "timeGetTime"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"winmm.dll"), nullptr);
  EXPECT_EQ(loaded_library_symbol("libglib-2.0.so.0", "g_log_set_writer_func"),
            nullptr);
}
