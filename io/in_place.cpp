/*
 * Writes the parts a maker produces to an open descriptor, as a stream or over a regular file
 * whose old bytes are kept in memory. Parts pass through write_parts to write_all, which repeats
 * write_some until the part is out or fails. The first error comes back as an errno, or as
 * source_failed when the maker gave up, and failed_with turns it into an outcome.
 */
#include "file_steps.h"

#include <cerrno>
#include <vector>

namespace {

// A file written in place is read whole first, so that a failure can put
// it back exactly; a larger one is not written in place.
constexpr size_t max_kept_bytes = 16u << 20;

} // namespace

int write_all(int fd, const void *bytes, size_t size, size_t *written,
              long long at) {
  const auto *p = static_cast<const uint8_t *>(bytes);
  size_t done = 0;
  int error = 0;
  while (done < size) {
    long long n = write_some(fd, p + done, size - done,
                             at >= 0 ? at + static_cast<long long>(done) : -1);
    // A count of 0 becomes EIO; otherwise the loop could repeat the same write for ever.
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (written)
    *written = done;
  return error;
}

int sync_checked(int fd) {
  return sync_to_disk(fd) == 0 ? 0 : errno;
}

file_outcome unsafe(const char *why) {
  file_outcome r;
  r.status = file_status::unsafe;
  r.reason = why;
  return r;
}

int write_parts(int fd, const part_maker &make, bool from_start,
                long long &size) {
  size = 0;
  int error = 0;
  bool made = make([&](const uint8_t *bytes, size_t count) {
    // Refuses later parts after a failure, even if the maker ignores the false it got, so nothing
    // lands after a gap.
    if (error)
      return false;
    size_t written = 0;
    error = write_all(fd, bytes, count, &written, from_start ? size : -1);
    size += static_cast<long long>(written);
    return error == 0;
  });
  // Tested before made, since a maker stopped by a failed put returns false too and the errno
  // would be lost.
  if (error)
    return error;
  return made ? 0 : source_failed;
}

file_outcome failed_with(int error) {
  if (error == source_failed)
    return {file_status::not_made, 0};
  return {file_status::failed, error};
}

file_outcome write_stream(int fd, const part_maker &make) {
  long long size = 0;
  int error = write_parts(fd, make, false, size);
  int close_error = close_checked(fd);
  if (!error)
    error = close_error;
  return error ? failed_with(error) : file_outcome{file_status::done, 0};
}

file_outcome overwrite_in_place(int fd, bool readable, const part_maker &make) {
  long long length = file_length(fd);
  if (length < 0) {
    file_outcome r;
    r.status = file_status::failed;
    r.error = errno;
    close_checked(fd);
    return r;
  }
  const size_t old_length = static_cast<size_t>(length);
  std::vector<uint8_t> old;
  if (old_length > max_kept_bytes) {
    close_checked(fd);
    return unsafe("it is larger than 16 MiB and must be written in place");
  }
  // An empty file has nothing to put back, so it may be overwritten even when it is not readable.
  if (old_length > 0) {
    old.resize(old_length);
    if (!readable || !read_all_at(fd, old.data(), old_length)) {
      close_checked(fd);
      return unsafe("it cannot be read back and must be written in place");
    }
  }

  long long size = 0;
  int error = write_parts(fd, make, true, size);
  if (!error)
    error = sync_checked(fd);
  // With 100 old bytes and 60 new ones, the 60 are flushed before the old tail is cut off, then
  // the new length is flushed too.
  if (!error && static_cast<long long>(old_length) > size) {
    error = cut_file(fd, size);
    if (!error)
      error = sync_checked(fd);
  }
  if (error) {
    // The old file goes back whole, its length too.
    write_all(fd, old.data(), old_length, nullptr, 0);
    (void)cut_file(fd, static_cast<long long>(old_length));
    (void)sync_to_disk(fd);
  }
  int close_error = close_checked(fd);
  if (!error)
    error = close_error;
  return error ? failed_with(error) : file_outcome{file_status::done, 0};
}

std::string name_cut_to(std::string name, size_t room) {
  if (name.size() <= room)
    return name;
  // With room 2, "aé" (61 C3 A9) becomes 61 C3, and dropping the lead byte C3 leaves "a".
  name.resize(room);
  while (!name.empty() && (static_cast<uint8_t>(name.back()) & 0xC0) == 0x80)
    name.pop_back(); // a UTF-8 continuation byte
  if (!name.empty() && static_cast<uint8_t>(name.back()) >= 0xC0)
    name.pop_back(); // the lead byte of the cut character
  return name;
}

file_outcome read_whole_stream(int fd, size_t limit, std::string &bytes) {
  bytes.clear();
  char buffer[65536];
  for (;;) {
    long long n = read_some(fd, buffer, sizeof buffer);
    if (n < 0)
      return {file_status::not_opened, errno, 0, limit};
    if (n == 0)
      return {file_status::done, 0, static_cast<long long>(bytes.size()),
              limit};
    bytes.append(buffer, static_cast<size_t>(n));
    // Tested after the append, so bytes may pass limit by up to one buffer; the length told is
    // what was read so far.
    if (bytes.size() > limit)
      return {file_status::too_large, 0, static_cast<long long>(bytes.size()),
              limit};
  }
}
