// What differs by platform, in one place. The reading and writing of files
// (file_io.h), the lock (file_lock.h) and whether two paths name one file
// (paths.h) are declared with the rest of their kind and, with what is
// declared here, defined in platform_posix.cpp; every other file of the
// program is the same on every system.
#ifndef IO_PLATFORM_H
#define IO_PLATFORM_H

#include <string>

// This machine's name ("" when it has none), which a file URI's host may
// give.
std::string host_name();
// True when the descriptor is a terminal.
bool is_terminal(int fd);
// What a symbolic link at path points to, as written in it ("" when path
// is no link).
std::string link_target(const std::string &path);
// True when the folder does not exist (and not only cannot be looked at).
bool folder_missing(const std::string &folder);

#endif
