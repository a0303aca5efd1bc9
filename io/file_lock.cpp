#include "file_lock.h"

#include "file_io.h"
#include "file_steps.h"

#include <chrono>
#include <thread>

namespace {

constexpr auto retry_every = std::chrono::milliseconds(10);

} // namespace

file_lock::~file_lock() {
  release();
}

void file_lock::release() {
  if (fd_ >= 0)
    close_checked(fd_); // closing it lets go of the lock
  fd_ = -1;
}

std::string busy_reason(const std::string &path) {
  return printable_name(path) + " is being written by another program";
}

lock_status file_lock::lock(const std::string &path, double seconds) {
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(seconds));
  for (;;) {
    release();
    fd_ = open_for_lock(path);
    if (fd_ < 0)
      return lock_status::not_opened;
    for (lock_try got; (got = try_lock(fd_)) != lock_try::taken;) {
      if (got == lock_try::failed)
        return lock_status::not_opened;
      if (std::chrono::steady_clock::now() >= deadline)
        return lock_status::busy;
      std::this_thread::sleep_for(retry_every);
    }
    // The path must still name the locked file: a writer that held the
    // lock before may have put a new file in its place.
    if (path_names(path, fd_))
      return lock_status::locked;
  }
}
