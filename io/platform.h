// What differs by platform, in one place. The reading and writing of files
// (file_io.h), the lock (file_lock.h) and whether two paths name one file
// (paths.h) are declared with the rest of their kind and, with what is
// declared here, defined in platform_posix.cpp and platform_windows.cpp;
// every other file of the program is the same on every system.
#ifndef IO_PLATFORM_H
#define IO_PLATFORM_H

#include <cstddef>
#include <string>
#include <vector>

// Marks a function that takes a printf format as argument n and its values
// from argument v on, for the compiler to check. On Windows the C99 printf
// (with %zu) is the one the program uses.
#if defined(__MINGW32__)
#define printf_format(n, v) __attribute__((format(gnu_printf, n, v)))
#else
#define printf_format(n, v) __attribute__((format(printf, n, v)))
#endif

// Sets up the standard streams before a program uses them: on Windows
// they carry bytes exactly as they are, and the console shows UTF-8.
void begin_program();
// Makes a write to a pipe whose reader has gone fail instead of ending the
// program.
void ignore_broken_pipes();
// The program's arguments as UTF-8 (on Windows, read from the wide command
// line, so that any name the system allows arrives whole).
std::vector<std::string> program_arguments(int argc, char **argv);
// The same as an argc and argv, for the code that takes them.
struct utf8_arguments {
  utf8_arguments(int argc, char **argv);
  int count() const { return static_cast<int>(text.size()); }
  char **values() { return pointers.data(); }

private:
  std::vector<std::string> text;
  std::vector<char *> pointers;
};

// This machine's name ("" when it has none), which a file URI's host may
// give.
std::string host_name();
// The address of a function of a shared library that the program has
// loaded already (through the toolkit, say), or null when the library is
// not loaded or lacks it; it never loads the library itself.
void *loaded_library_symbol(const char *library, const char *symbol);
// True when the descriptor is a terminal.
bool is_terminal(int fd);
// What a symbolic link at path points to, as written in it ("" when path
// is no link).
std::string link_target(const std::string &path);
// True when the folder does not exist (and not only cannot be looked at).
bool folder_missing(const std::string &folder);

// The characters that separate a path's folders: "/", and on Windows the
// backslash too.
const char *path_separators();
// How much of the path is its root: the leading "/", and on Windows a
// drive ("C:", "C:/") or a network share's "//server/share/" with either
// separator; 0 for a relative path.
size_t path_root_length(const std::string &path);
// True when the path does not depend on the current folder.
bool is_absolute_path(const std::string &path);
// The local path a file URI's path ("/dir/a.bin", "/C:/dir/a.bin") names.
std::string path_of_file_uri(const std::string &uri_path);

#endif
