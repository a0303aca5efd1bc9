// A lock that fails while a test needs it to: the system's lock call
// replaced by one that fails with a given errno, as a file system whose
// locks break (or that has none) makes it fail.
#ifndef TESTS_IO_LOCK_FAULT_H
#define TESTS_IO_LOCK_FAULT_H

#include "io/file_lock.h"

#include <cerrno>

// Every lock fails with `error` while it lives; then the real one is back.
struct lock_failing_with {
  explicit lock_failing_with(int error) {
    code() = error;
    lock_at_once = [](int) {
      errno = code();
      return -1;
    };
  }
  ~lock_failing_with() { lock_at_once = real; }
  lock_failing_with(const lock_failing_with &) = delete;
  lock_failing_with &operator=(const lock_failing_with &) = delete;

private:
  static int &code() {
    static int error = 0;
    return error;
  }
  int (*real)(int) = lock_at_once;
};

#endif
