#include "file_lock.h"

#include "file_io.h"
#include "file_steps.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr auto retry_every = std::chrono::milliseconds(10);

// How one try of the lock went: taken, held by another (or cut short by a
// signal: try again), a file system without locks, or a failure.
enum class lock_try { taken, held, unsupported, failed };

lock_try try_lock(int fd, int &error) {
  if (lock_at_once(fd) == 0)
    return lock_try::taken;
  error = errno;
  if (error == EWOULDBLOCK || error == EAGAIN || error == EINTR)
    return lock_try::held;
  // Only a file system that has no locks lets the save go on without one.
  if (error == ENOTSUP || error == EOPNOTSUPP)
    return lock_try::unsupported;
  return lock_try::failed;
}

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

std::string lock_failure_reason(const std::string &path, int error, wording w) {
  return std::string("cannot lock ") +
         (w == wording::editor ? printable_name(path) : "it") + ": " +
         std::strerror(error ? error : EIO);
}

lock_status file_lock::lock(const std::string &path, double seconds) {
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(seconds));
  error_ = 0;
  for (;;) {
    release();
    fd_ = open_for_lock(path);
    if (fd_ < 0)
      return lock_status::not_opened;
    int error = 0;
    for (lock_try got; (got = try_lock(fd_, error)) != lock_try::taken;) {
      if (got == lock_try::unsupported)
        return lock_status::unsupported;
      if (got == lock_try::failed) {
        error_ = error;
        return lock_status::failed;
      }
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
