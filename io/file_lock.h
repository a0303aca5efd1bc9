// An advisory lock on a file for a read-modify-write (a ROM patched, a
// checksum fixed, a palette saved back), so that two writers of one file
// take turns instead of losing one's update.
#ifndef IO_FILE_LOCK_H
#define IO_FILE_LOCK_H

#include "file_io.h"

#include <string>

// How taking a lock went: locked; busy (another program held it for the
// whole wait); not_opened (the file cannot be opened: its read will say
// why); unsupported (the file system has no locks: the save goes on
// without); failed (any other failure of the lock: the save is refused,
// error() says why).
enum class lock_status { locked, busy, not_opened, unsupported, failed };

// Holds an exclusive flock on the file a path names while it lives: take it
// before the file is read, and keep it until the new file has replaced it.
class file_lock {
public:
  file_lock() = default;
  ~file_lock();
  file_lock(const file_lock &) = delete;
  file_lock &operator=(const file_lock &) = delete;

  // Locks the file at path, waiting up to `seconds` for another program's
  // lock. Once it holds the lock it checks that the path still names that
  // file; if a rename replaced it meanwhile, it locks the new one.
  lock_status lock(const std::string &path, double seconds = 10);
  // Lets go of the lock now.
  void release();
  // The errno of the last failed lock (0 when none failed).
  int error() const { return error_; }

private:
  int fd_ = -1;
  int error_ = 0;
};

// "PATH is being written by another program": what a busy lock is told.
std::string busy_reason(const std::string &path);
// Why a save was refused when its lock failed, in each program's words:
// "cannot lock PATH: Input/output error" for the editor, "cannot lock it:
// Input/output error" for level-palette (which names the file first).
std::string lock_failure_reason(const std::string &path, int error, wording w);

// Takes the exclusive lock of the file open on fd if no one else holds it
// (flock; LockFileEx on Windows), without waiting: 0, or -1 with errno set
// (EWOULDBLOCK while another holds it, ENOTSUP where the file system has
// no locks). Replaced by tests that make the lock fail.
extern int (*lock_at_once)(int fd);

#endif
