// The steps of reading and writing a file that each system takes its own
// way (platform_posix.cpp, platform_windows.cpp), and the rules built on
// them that every system shares (in_place.cpp, and the lock's wait in
// file_lock.cpp): the loop that writes all of a buffer, a file overwritten in
// place and put back whole on failure, a device written as a stream, a stream
// read to its end, a temporary file's name that fits its folder. For the io/
// layer's own files only.
#ifndef IO_FILE_STEPS_H
#define IO_FILE_STEPS_H

#include "file_io.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Each system's steps.
// The length of the open file, or -1 with errno set.
long long file_length(int fd);
// Reads exactly size bytes of fd from byte 0 on; false on an error or an
// early end.
bool read_all_at(int fd, uint8_t *bytes, size_t size);
// Writes what it can of size bytes, at the current position or, given
// `at`, from that byte on, going on after signals: the count, or -1 with
// errno set.
long long write_some(int fd, const void *bytes, size_t size, long long at);
// Reads what is there, up to size bytes, going on after signals: the count
// (0 at the end), or -1 with errno set.
long long read_some(int fd, void *bytes, size_t size);
// Cuts the open file to size bytes; 0, or the errno of the failure.
int cut_file(int fd, long long size);
// Closes fd; 0, or the errno of the failure.
int close_checked(int fd);
// Opens the file at path for its lock (file_lock.cpp): a descriptor, or -1.
// Its lock is taken with lock_at_once (file_lock.h).
int open_for_lock(const std::string &path);
// True when path names the file open on fd.
bool path_names(const std::string &path, int fd);

// The shared rules.
// Flushes fd through sync_to_disk; 0, or the errno of the failure.
int sync_checked(int fd);
// A refusal to save in place: nothing was written.
file_outcome unsafe(const char *why);
// What write_parts gives when the maker could not make its bytes.
constexpr int source_failed = -1;
// Writes every part `make` makes to fd, at the current position or, with
// `from_start`, from byte 0 on; `size` counts the bytes written. 0, the
// errno of the failure, or source_failed.
int write_parts(int fd, const part_maker &make, bool from_start,
                long long &size);
// How a save that failed with `error` (an errno, or source_failed) went.
file_outcome failed_with(int error);
// Writes a device or FIFO that is open for writing (and blocking): the
// bytes go out as a stream; there is nothing to cut and nothing to put
// back.
file_outcome write_stream(int fd, const part_maker &make);
// Overwrites the regular file open (and blocking) on fd from its start,
// flushes the new bytes, and only then cuts the file to their length. The
// whole old file is read first and, on any failure, put back with its old
// length. A file that cannot be read back (`readable` false), or one too
// large to keep, is refused before anything is written. Closes fd.
file_outcome overwrite_in_place(int fd, bool readable, const part_maker &make);
// A file's name cut, at a character boundary, to at most `room` bytes, so
// that a temporary name made of it fits the folder's limit.
std::string name_cut_to(std::string name, size_t room);

#endif
