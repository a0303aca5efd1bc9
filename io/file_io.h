// Reading and writing whole files without blocking on odd paths and without
// ever leaving a half-written file behind; the one loop that writes all of a
// buffer; and why a read failed, in the words of each program.
#ifndef IO_FILE_IO_H
#define IO_FILE_IO_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// How a read or a write of a file went: done; the file could not be
// opened; it is not a regular file (a read); it is larger than the read
// allows; reading or writing it failed after it opened (the old file
// stays as it was); a save refused as unsafe before anything was written
// (`reason` says why); or written in full, but the disk did not confirm
// the rename (`error` says why); or a save made in parts whose maker
// could not make its bytes (it knows why; the file stays as it was).
enum class file_status {
  done,
  not_opened,
  not_regular,
  too_large,
  failed,
  unsafe,
  unconfirmed,
  not_made
};

struct file_outcome {
  file_status status = file_status::done;
  int error = 0;                // errno of the failure, 0 when none is known
  long long length = 0;         // a read: the file's length, once it is open
  size_t limit = 0;             // a read: the most that was to be read
  const char *reason = nullptr; // unsafe: why ("it is larger than ...")
};

// True when the new bytes are in the file (confirmed by the disk or not).
inline bool is_written(const file_outcome &r) {
  return r.status == file_status::done || r.status == file_status::unconfirmed;
}

// Writes all of size bytes to fd, going on after signals: at the current
// position, or from byte `at` on when it is given (regular files). 0, or the
// errno of the failure; `written` counts the bytes that got through.
int write_all(int fd, const void *bytes, size_t size, size_t *written = nullptr,
              long long at = -1);

// Files of other tools larger than this are not read.
constexpr size_t max_import_bytes = 16u << 20;

// Reads the whole of the regular file at path into bytes, without blocking
// on odd paths; a file longer than limit is not read (its length is told).
file_outcome read_whole_file(const std::string &path, size_t limit,
                             std::string &bytes);
// Reads a stream (standard input) to its end, up to limit bytes.
file_outcome read_whole_stream(int fd, size_t limit, std::string &bytes);

// Why a read failed, as the editor's import words it ("cannot read the file
// (No such file or directory)") or as level-palette does ("No such file or
// directory").
enum class wording { editor, command_line };
std::string read_failure_reason(const file_outcome &r, wording w);
// Writes size bytes to path. A file the user may not write is refused. An
// existing regular file is replaced by a new one only once the new bytes are
// all on disk, keeping its permission bits, owner and group; where that
// cannot keep them (hard links, another owner, a folder that takes no new
// file) the file is overwritten in place and put back whole on failure; a
// file that must be written in place but cannot be read back, or is larger
// than 16 MiB, is refused (unsafe) before anything is written.
file_outcome write_file(const std::string &path, const uint8_t *bytes,
                        size_t size);
// Where the bytes of a save made a part at a time go: each call writes the
// next `size` bytes, and returns false once writing failed (the save then
// says why).
using part_sink = std::function<bool(const uint8_t *bytes, size_t size)>;
// What makes a save's bytes a part at a time, so that a large output is
// never held whole: it gives every part to `put` in order and returns
// true; or false when its bytes cannot be made (it keeps why) or `put`
// failed, and it stops there.
using part_maker = std::function<bool(const part_sink &put)>;
// Writes what `make` makes to path as write_file writes a buffer, calling
// it once. A maker that fails leaves the file as it was (not_made); only a
// stream (a device, a FIFO, a descriptor) keeps the parts it already got.
file_outcome write_file(const std::string &path, const part_maker &make);

// The open descriptor a path names (/dev/stdin, /dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N), or -1: such a path is read or written as a
// stream on that descriptor, never resolved to a file and replaced.
int descriptor_of_path(const std::string &path);

// The length of the UTF-8 sequence at text[i] (1 for ASCII), or 0 where
// the bytes there are not UTF-8.
size_t utf8_sequence(const std::string &text, size_t i);

// A path as a terminal or a log may show it: bytes that are not UTF-8 and
// control characters become \xNN; every other byte stays as it is.
std::string printable_name(const std::string &path);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of a save in
// progress before they end the program as they would have (a signal that
// is ignored stays ignored).
void remove_temporary_files_on_signals();

// Flushes a file or folder to disk: ::fsync, replaced by tests that watch
// the order of the steps or make the flush fail.
extern int (*sync_to_disk)(int fd);

#endif
