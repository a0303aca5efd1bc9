// The safe save under signals and other writers: a save that Ctrl+C,
// SIGTERM or SIGHUP ends leaves no temporary file and the old file as it
// was, and two writers of one file take turns through its lock.
#include "files/file_fixture.h"
#include "io/file_io.h"
#include "io/file_lock.h"
#include "io/lock_fault.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int ending_signal = 0;

// A flush during which the signal arrives, as a Ctrl+C while the disk is
// busy would.
int flush_then_signal(int fd) {
  ::raise(ending_signal);
  return ::fsync(fd);
}

size_t files_in(const std::string &folder) {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator(folder),
                    std::filesystem::directory_iterator()));
}

} // namespace

TEST(save_under_signals, the_temporary_file_goes_and_the_old_file_stays) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    temp_folder dir;
    std::string path = dir.file("rom.bin");
    std::vector<uint8_t> old = pattern(4096, 3);
    write_bytes(path, old);
    std::vector<uint8_t> bytes = pattern(4096, 9);
    pid_t child = fork();
    if (child == 0) {
      remove_temporary_files_on_signals();
      ending_signal = signal_number;
      sync_to_disk = flush_then_signal;
      write_file(path, bytes.data(), bytes.size());
      _exit(0); // not reached: the signal ends the save
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal_number;
    EXPECT_EQ(WTERMSIG(status), signal_number); // ended as it always was
    EXPECT_EQ(files_in(dir.path), 1u) << "a temporary file was left";
    EXPECT_EQ(read_bytes(path), old);
  }
}

TEST(save_under_signals, an_ignored_signal_stays_ignored) {
  temp_folder dir;
  std::string path = dir.file("rom.bin");
  write_bytes(path, pattern(64, 3));
  std::vector<uint8_t> bytes = pattern(64, 9);
  pid_t child = fork();
  if (child == 0) {
    ::signal(SIGHUP, SIG_IGN); // as under nohup
    remove_temporary_files_on_signals();
    ending_signal = SIGHUP;
    sync_to_disk = flush_then_signal;
    file_outcome r = write_file(path, bytes.data(), bytes.size());
    _exit(r.status == file_status::done ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_bytes(path), bytes);
}

TEST(file_lock, a_second_writer_waits_and_then_locks_the_new_file) {
  temp_folder dir;
  std::string path = dir.file("rom.bin");
  write_bytes(path, pattern(64, 3));
  std::vector<uint8_t> bytes = pattern(64, 9);
  // The first writer, in a process of its own: it locks, says so, waits
  // for the word, replaces the file and ends (which lets go of the lock).
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  pid_t first = fork();
  if (first == 0) {
    file_lock lock;
    if (lock.lock(path) != lock_status::locked)
      _exit(1);
    char c = 1;
    if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)
      _exit(1);
    _exit(is_written(write_file(path, bytes.data(), bytes.size())) ? 0 : 1);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  // Held: another lock gives up after its wait, saying why.
  file_lock busy;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(busy.lock(path, 0.2), lock_status::busy);
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(200));
  EXPECT_EQ(busy_reason(path), path + " is being written by another program");
  busy.release();
  // A second writer that waits on the old file must end up holding the new
  // one, and read what the first wrote; it says so and holds on.
  int locked[2], done[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t second = fork();
  if (second == 0) {
    file_lock lock;
    if (lock.lock(path, 5) != lock_status::locked)
      _exit(1);
    if (read_bytes(path) != bytes)
      _exit(2);
    char d = 1;
    if (write(locked[1], &d, 1) != 1 || read(done[0], &d, 1) != 1)
      _exit(1);
    _exit(0);
  }
  // Once it has the old file open, it is waiting on its lock.
  bool waiting = false;
  for (int i = 0; i < 500 && !waiting; i++) {
    std::error_code error;
    for (const auto &fd : std::filesystem::directory_iterator(
             "/proc/" + std::to_string(second) + "/fd", error))
      if (std::filesystem::read_symlink(fd.path(), error) == path)
        waiting = true;
    if (!waiting)
      usleep(10000);
  }
  EXPECT_TRUE(waiting) << "the second writer never opened the file";
  ASSERT_EQ(write(go[1], &c, 1), 1);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Had it kept the lock of the old file, a third writer would lock the
  // new one at once and the two would race.
  close(locked[1]);
  if (read(locked[0], &c, 1) == 1) {
    file_lock third;
    EXPECT_EQ(third.lock(path, 0.1), lock_status::busy)
        << "the second writer holds the lock of a file no longer at " << path;
  }
  ASSERT_EQ(write(done[1], &c, 1), 1);
  for (int fd : {ready[0], ready[1], go[0], go[1], locked[0], done[0], done[1]})
    close(fd);
  waitpid(second, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the second writer's lock: " << WEXITSTATUS(status);
  EXPECT_EQ(file_lock().lock(dir.file("missing")), lock_status::not_opened);
}

TEST(file_lock, only_a_file_system_without_locks_lets_the_save_go_on) {
  temp_folder dir;
  std::string path = dir.file("rom.bin");
  write_bytes(path, pattern(64, 3));
  struct lock_case {
    int error;
    lock_status status;
  };
  const lock_case cases[] = {
      {EOPNOTSUPP, lock_status::unsupported},
      {ENOTSUP, lock_status::unsupported},
      {EIO, lock_status::failed},
      {ENOLCK, lock_status::failed},
      {EBADF, lock_status::failed},
      {EWOULDBLOCK, lock_status::busy},
  };
  for (const lock_case &c : cases) {
    lock_failing_with failing(c.error);
    file_lock lock;
    EXPECT_EQ(lock.lock(path, 0.05), c.status) << std::strerror(c.error);
    EXPECT_EQ(lock.error(), c.status == lock_status::failed ? c.error : 0)
        << std::strerror(c.error);
  }
  file_lock lock;
  EXPECT_EQ(lock.lock(path), lock_status::locked) << "the real lock is back";
  EXPECT_EQ(lock.error(), 0);
  EXPECT_EQ(lock_failure_reason(path, EIO, wording::editor),
            "cannot lock " + path + ": Input/output error");
  EXPECT_EQ(lock_failure_reason(path, EIO, wording::command_line),
            "cannot lock it: Input/output error");
}

// A save made in parts: every part arrives in order, whichever way the
// file is written; a maker that fails after some parts leaves the file as
// it was (a new one not made, an old one whole, in place too) and no
// temporary file.
TEST(save_in_parts, all_parts_arrive_or_the_file_stays_as_it_was) {
  struct route {
    const char *name;
    bool old_file, hard_link;
  };
  for (const route &r :
       {route{"new file", false, false}, route{"replaced file", true, false},
        route{"in place (hard link)", true, true}}) {
    for (bool fails : {false, true}) {
      SCOPED_TRACE(std::string(r.name) + (fails ? ", failing" : ""));
      temp_folder dir;
      std::string path = dir.file("out.png");
      std::vector<uint8_t> old = pattern(3000, 3);
      size_t names = 0;
      if (r.old_file) {
        write_bytes(path, old);
        names++;
      }
      if (r.hard_link) {
        ASSERT_EQ(link(path.c_str(), dir.file("other.png").c_str()), 0);
        names++;
      }
      std::vector<uint8_t> whole;
      file_outcome result = write_file(path, [&](const part_sink &put) {
        for (uint8_t seed = 1; seed <= 3; seed++) {
          std::vector<uint8_t> part = pattern(1000 + seed, seed);
          whole.insert(whole.end(), part.begin(), part.end());
          if (!put(part.data(), part.size()))
            return false;
        }
        return !fails;
      });
      EXPECT_EQ(result.status,
                fails ? file_status::not_made : file_status::done);
      EXPECT_EQ(files_in(dir.path), names + (r.old_file ? 0 : !fails));
      if (fails && r.old_file)
        EXPECT_EQ(read_bytes(path), old);
      else if (!fails)
        EXPECT_EQ(read_bytes(path), whole);
      else
        EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
}

// A stream gets the parts as they are made.
TEST(save_in_parts, a_named_descriptor_gets_each_part) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  file_outcome result = write_file(
      "/dev/fd/" + std::to_string(ends[1]), [&](const part_sink &put) {
        return put(reinterpret_cast<const uint8_t *>("ab"), 2) &&
               put(reinterpret_cast<const uint8_t *>("cde"), 3);
      });
  close(ends[1]);
  char got[8] = {};
  EXPECT_EQ(result.status, file_status::done);
  EXPECT_EQ(read(ends[0], got, sizeof got), 5);
  close(ends[0]);
  EXPECT_STREQ(got, "abcde");
}
