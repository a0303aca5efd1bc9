#include "file_lock.h"

#include "file_io.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto retry_every = std::chrono::milliseconds(10);

} // namespace

file_lock::~file_lock() {
  release();
}

void file_lock::release() {
  if (fd_ >= 0)
    ::close(fd_); // closing the last descriptor releases the lock
  fd_ = -1;
}

lock_status file_lock::lock(const std::string &path, double seconds) {
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(seconds));
  for (;;) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
      return lock_status::not_opened;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR)
        return lock_status::not_opened; // a file system without locks
      if (std::chrono::steady_clock::now() >= deadline)
        return lock_status::busy;
      std::this_thread::sleep_for(retry_every);
    }
    // The path must still name the locked file: a writer that held the
    // lock before may have put a new file in its place.
    struct stat locked, named;
    if (::fstat(fd_, &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
      return lock_status::locked;
  }
}

std::string busy_reason(const std::string &path) {
  return printable_name(path) + " is being written by another program";
}
