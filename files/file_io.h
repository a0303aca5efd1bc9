// Reading and writing whole palette files without blocking on odd paths and
// without ever leaving a half-written file behind.
#ifndef FILES_FILE_IO_H
#define FILES_FILE_IO_H

#include <cstddef>
#include <cstdint>
#include <string>

enum class file_status { done, not_opened, failed };

struct file_result {
  file_status status;
  int error; // errno of the failure, 0 when done
};

// Opens a regular file for reading without blocking; its descriptor, or -1
// (folders, FIFOs and devices are refused).
int open_regular_file(const std::string &path, long long &length);
// Reads exactly size bytes from fd; false on an error or an early end.
bool read_exactly(int fd, uint8_t *bytes, size_t size);

enum class read_status { done, not_opened, not_regular, too_large, failed };

struct read_outcome {
  read_status status;
  int error;        // errno of an open that failed, 0 otherwise
  long long length; // the file's length, once it is open
};

// Reads the whole of the regular file at path into bytes, without blocking
// on odd paths; a file longer than limit is not read (its length is told).
read_outcome read_whole_file(const std::string &path, size_t limit,
                             std::string &bytes);
// Writes size bytes to path. A file the user may not write is refused. An
// existing regular file is replaced by a new one only once the new bytes are
// all on disk, keeping its permission bits, owner and group; where that
// cannot keep them (hard links, another owner, a folder that takes no new
// file) the file is overwritten in place and put back on failure.
file_result write_file(const std::string &path, const uint8_t *bytes,
                       size_t size);

// Flushes a file or folder to disk: ::fsync, replaced by tests that watch
// the order of the steps or make the flush fail.
extern int (*sync_to_disk)(int fd);

#endif
