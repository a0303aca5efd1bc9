/*
 * Reads and writes files through POSIX descriptors, reporting failures as errno values. Reading
 * opens a regular file, hands back its length and descriptor, and then fills a buffer of a known
 * size. Writing picks one of two paths: a regular or new file is written to a temporary file
 * beside the target and renamed over it, while a device, a dangling link or a folder that takes no
 * temporary file is written in place.
 */
#include "file_io.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t new_file_mode = 0666;
constexpr mode_t permission_bits = 07777;

// Writes all of bytes to fd; 0, or the errno of the failure.
int write_all(int fd, const uint8_t *bytes, size_t size) {
  while (size > 0) {
    // A write may take only part of the bytes, so the pointer and the size move on by what was
    // taken until nothing is left.
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

// Closes fd; 0, or the errno of the failure.
int close_checked(int fd) {
  return ::close(fd) == 0 ? 0 : errno;
}

// The file the path names, following symbolic links where they lead to one.
std::string resolve(const std::string &path) {
  char *real = ::realpath(path.c_str(), nullptr);
  // A path that does not exist yet cannot be resolved and is used as given.
  if (!real)
    return path;
  std::string resolved = real;
  std::free(real);
  return resolved;
}

mode_t current_umask() {
  // The mask can only be read by setting it, so it is set to 0 and put straight back.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Writes the path itself, cutting it first: for devices, and where no new
// file can be made beside the target.
file_result write_in_place(const std::string &path, const uint8_t *bytes,
                           size_t size) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no reader; it fails instead.
  int fd = ::open(path.c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC,
                  new_file_mode);
  if (fd < 0)
    return {file_status::not_opened, errno};
  // Once open, the descriptor goes back to blocking, so that a slow device makes write wait rather
  // than fail with EAGAIN.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int error = write_all(fd, bytes, size);
  struct stat st;
  // Only regular files are flushed, since fsync fails on descriptors such as pipes and terminals.
  if (!error && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      ::fsync(fd) != 0)
    error = errno;
  int close_error = close_checked(fd);
  // The first error is the one reported; a failure of close counts only if nothing failed before
  // it.
  if (!error)
    error = close_error;
  return {error ? file_status::failed : file_status::done, error};
}

} // namespace

int open_regular_file(const std::string &path, long long &length) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return -1;
  struct stat st;
  // The check is made on the open descriptor, so it holds for the very file that will be read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  length = st.st_size;
  return fd;
}

bool read_exactly(int fd, uint8_t *bytes, size_t size) {
  while (size > 0) {
    ssize_t n = ::read(fd, bytes, size);
    if (n < 0 && errno == EINTR)
      continue;
    // A read of 0 bytes is the end of the file, here reached before size bytes arrived.
    if (n <= 0)
      return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

file_result write_file(const std::string &path, const uint8_t *bytes,
                       size_t size) {
  std::string target = resolve(path);
  struct stat old;
  bool exists = ::stat(target.c_str(), &old) == 0;
  struct stat link;
  // A rename would replace the link itself; writing in place creates the file it points to.
  bool dangling_link =
      !exists && ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  if ((exists && !S_ISREG(old.st_mode)) || dangling_link)
    return write_in_place(target, bytes, size);

  std::string::size_type slash = target.rfind('/');
  std::string::size_type name_at = slash == std::string::npos ? 0 : slash + 1;
  // For maps/a.bin the template is maps/.a.bin.XXXXXX: the same folder, because rename cannot
  // cross file systems.
  std::string temp =
      target.substr(0, name_at) + "." + target.substr(name_at) + ".XXXXXX";
  int fd = ::mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0)
    return write_in_place(target, bytes, size);

  int error = write_all(fd, bytes, size);
  if (!error) {
    // mkostemp creates the file with mode 0600, so the mode is set in both cases: a new file under
    // umask 022 gets 0644. The owner is changed before the mode, as a change of owner can clear
    // the set-user-ID bits.
    if (exists) {
      // Best effort: a file system without owners or modes still saves.
      bool kept_owner = ::fchown(fd, old.st_uid, old.st_gid) == 0;
      (void)kept_owner;
      ::fchmod(fd, old.st_mode & permission_bits);
    } else {
      ::fchmod(fd, new_file_mode & ~current_umask());
    }
    if (::fsync(fd) != 0)
      error = errno;
  }
  int close_error = close_checked(fd);
  if (!error)
    error = close_error;
  // The target keeps its old contents until this rename, so any earlier failure only costs the
  // temporary file.
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0)
    error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return {file_status::failed, error};
  }
  return {file_status::done, 0};
}
