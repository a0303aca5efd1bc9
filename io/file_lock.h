// An advisory lock on a file for a read-modify-write (a ROM patched, a
// checksum fixed, a palette saved back), so that two writers of one file
// take turns instead of losing one's update.
#ifndef IO_FILE_LOCK_H
#define IO_FILE_LOCK_H

#include <string>

enum class lock_status { locked, busy, not_opened };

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
  // file; if a rename replaced it meanwhile, it locks the new one. busy
  // when the wait ran out; not_opened when the file cannot be opened (its
  // read will say why).
  lock_status lock(const std::string &path, double seconds = 10);
  // Lets go of the lock now.
  void release();

private:
  int fd_ = -1;
};

// "PATH is being written by another program": what a busy lock is told.
std::string busy_reason(const std::string &path);

#endif
