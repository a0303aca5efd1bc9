// What differs by platform, on Windows: files through the C runtime's
// descriptors in binary mode with UTF-16 names, the safe save with a
// flushed temporary file put in the target's place in one step, a lock
// with LockFileEx, the console's Ctrl+C and close, and paths with drive
// letters and both separators.
#include "file_io.h"
#include "file_lock.h"
#include "file_steps.h"
#include "paths.h"
#include "platform.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>
#include <vector>

namespace {

// A UTF-8 name as the system's calls take it, and back.
std::wstring wide_text(const std::string &text) {
  if (text.empty())
    return std::wstring();
  int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                        &out[0], n);
  return out;
}

std::string utf8_text(const std::wstring &text) {
  if (text.empty())
    return std::string();
  int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(),
                                static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                        &out[0], n, nullptr, nullptr);
  return out;
}

// The errno that stands for a system error, so that every failure is told
// in the C library's words on every system.
int errno_of(DWORD error) {
  switch (error) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_DRIVE:
  case ERROR_BAD_NETPATH:
  case ERROR_BAD_NET_NAME:
    return ENOENT;
  case ERROR_ACCESS_DENIED:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
  case ERROR_WRITE_PROTECT:
  case ERROR_NOT_SAME_DEVICE:
    return EACCES;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
    return ENOSPC;
  case ERROR_FILE_EXISTS:
  case ERROR_ALREADY_EXISTS:
    return EEXIST;
  case ERROR_INVALID_NAME:
  case ERROR_DIRECTORY:
    return EINVAL;
  case ERROR_FILENAME_EXCED_RANGE:
    return ENAMETOOLONG;
  case ERROR_NOT_ENOUGH_MEMORY:
  case ERROR_OUTOFMEMORY:
    return ENOMEM;
  default:
    return EIO;
  }
}

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Flushes the file open on fd to disk.
int flush_file(int fd) {
  HANDLE h = handle_of(fd);
  if (h == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (!::FlushFileBuffers(h)) {
    errno = errno_of(::GetLastError());
    return -1;
  }
  return 0;
}

} // namespace

int (*sync_to_disk)(int fd) = flush_file;

namespace {

// The most of size that one call of the C runtime's _read or _write takes.
unsigned one_call(size_t size) {
  return size < (1u << 30) ? static_cast<unsigned>(size) : (1u << 30);
}

} // namespace

long long write_some(int fd, const void *bytes, size_t size, long long at) {
  if (at >= 0 && ::_lseeki64(fd, at, SEEK_SET) < 0)
    return -1;
  return ::_write(fd, bytes, one_call(size));
}

int close_checked(int fd) {
  return ::_close(fd) == 0 ? 0 : errno;
}

long long file_length(int fd) {
  return ::_filelengthi64(fd);
}

bool read_all_at(int fd, uint8_t *bytes, size_t size) {
  if (::_lseeki64(fd, 0, SEEK_SET) < 0)
    return false;
  size_t done = 0;
  while (done < size) {
    long long n = read_some(fd, bytes + done, size - done);
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

long long read_some(int fd, void *bytes, size_t size) {
  return ::_read(fd, bytes, one_call(size));
}

int cut_file(int fd, long long size) {
  return ::_chsize_s(fd, size);
}

namespace {

constexpr int binary = _O_BINARY | _O_NOINHERIT;
constexpr int new_file_mode = _S_IREAD | _S_IWRITE;
constexpr size_t name_max = 255;
// The attributes a new file takes over from the one it replaces.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The temporary file of the save in progress, for the console's Ctrl+C or
// close to remove: a fixed buffer, since the handler runs on a thread of
// its own while the save goes on.
wchar_t pending_temporary[32768];
volatile LONG temporary_pending = 0;

void note_temporary(const std::wstring &path) {
  temporary_pending = 0;
  if (path.size() >= sizeof pending_temporary / sizeof pending_temporary[0])
    return;
  std::memcpy(pending_temporary, path.c_str(),
              (path.size() + 1) * sizeof(wchar_t));
  temporary_pending = 1;
}
void forget_temporary() {
  temporary_pending = 0;
}

// Removes the pending temporary file; the program then ends as the event
// would have ended it.
BOOL WINAPI on_console_event(DWORD) {
  if (temporary_pending)
    ::DeleteFileW(pending_temporary);
  return FALSE;
}

int open_file(const std::string &path, int flags) {
  return ::_wopen(wide_text(path).c_str(), flags | binary, new_file_mode);
}

// The name of a new temporary file beside path: ".NAME.XXXXXX" with six
// random letters, NAME cut at a character boundary so that the whole name
// fits the folder's limit however long the target's own name is.
std::string temp_name(const std::string &path) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned seed = static_cast<unsigned>(::GetTickCount()) ^
                         static_cast<unsigned>(::GetCurrentProcessId() << 16);
  std::string name = name_cut_to(file_name_of(path), name_max - 1 - 7);
  std::string suffix = ".";
  for (int i = 0; i < 6; i++) {
    seed = seed * 1103515245u + 12345u;
    suffix += letters[(seed >> 16) % (sizeof letters - 1)];
  }
  std::string name_part = "." + name + suffix;
  std::string::size_type cut = path.size() - file_name_of(path).size();
  return path.substr(0, cut) + name_part;
}

// Writes the parts to a new temporary file beside target and flushes it.
// Returns its descriptor, -1 when no such file can be made (the maker not
// called yet), or -2 with error set when writing failed.
int write_temporary(const std::string &target, std::string &temp,
                    const part_maker &make, int &error) {
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
    temp = temp_name(target);
    fd = open_file(temp, _O_CREAT | _O_EXCL | _O_RDWR);
    if (fd < 0 && errno != EEXIST)
      return -1;
  }
  if (fd < 0)
    return -1;
  note_temporary(wide_text(temp));
  long long size = 0;
  error = write_parts(fd, make, true, size);
  if (!error)
    error = sync_checked(fd);
  if (error) {
    close_checked(fd);
    ::DeleteFileW(wide_text(temp).c_str());
    forget_temporary();
    return -2;
  }
  return fd;
}

// The whole path of a name, which ReplaceFileW needs.
std::wstring full_path(const std::string &path) {
  std::wstring name = wide_text(path);
  DWORD n = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (n == 0)
    return name;
  std::wstring full(n, L'\0');
  n = ::GetFullPathNameW(name.c_str(), n, &full[0], nullptr);
  full.resize(n);
  return full;
}

// Puts the flushed temporary file in the target's place in one step, with
// the target's attributes. A new file's move is on disk before it returns
// (write-through); ReplaceFileW has no such flag, so a replace rests on
// the file system's own journal once the new bytes are flushed.
file_outcome replace_with(int fd, const std::string &temp,
                          const std::string &target, bool replacing,
                          DWORD attributes) {
  std::wstring from = full_path(temp), to = full_path(target);
  int error = close_checked(fd);
  if (!error && attributes & kept_attributes)
    ::SetFileAttributesW(from.c_str(), attributes & kept_attributes);
  // An existing file is replaced by ReplaceFileW, which also keeps its
  // security settings and works while the lock of a read-modify-write
  // holds it open; a new one is moved into place.
  if (!error && replacing &&
      !::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
    error = errno_of(::GetLastError());
  if (!error && !replacing &&
      !::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
    error = errno_of(::GetLastError());
  forget_temporary();
  if (error) {
    ::DeleteFileW(from.c_str());
    return {file_status::failed, error};
  }
  return {file_status::done, 0};
}

// A path that names no file yet: a new file, made beside it and moved into
// place, or made in place where the folder takes no temporary file.
file_outcome write_new(const std::string &target, const part_maker &make) {
  std::string temp;
  int error = 0;
  int fd = write_temporary(target, temp, make, error);
  if (fd == -2)
    return failed_with(error);
  if (fd >= 0)
    return replace_with(fd, temp, target, false, 0);
  fd = open_file(target, _O_WRONLY | _O_CREAT | _O_EXCL);
  if (fd < 0)
    return {file_status::not_opened, errno};
  file_outcome result = overwrite_in_place(fd, false, make);
  if (result.status != file_status::done)
    ::DeleteFileW(wide_text(target).c_str());
  return result;
}

// What identifies a file whatever name it is opened by: its volume's
// serial number and its index there.
struct file_identity {
  DWORD volume = 0, high = 0, low = 0;
  bool operator==(const file_identity &o) const {
    return volume == o.volume && high == o.high && low == o.low;
  }
};

bool identity_of(HANDLE h, file_identity &id) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(h, &info))
    return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

bool identity_of(const std::string &path, file_identity &id) {
  HANDLE h = ::CreateFileW(
      wide_text(path).c_str(), 0,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  bool known = identity_of(h, id);
  ::CloseHandle(h);
  return known;
}

bool is_folder(const std::string &path) {
  DWORD attributes = ::GetFileAttributesW(wide_text(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         attributes & FILE_ATTRIBUTE_DIRECTORY;
}

} // namespace

file_outcome read_whole_file(const std::string &path, size_t limit,
                             std::string &bytes) {
  bytes.clear();
  if (is_folder(path))
    return {file_status::not_regular, 0, 0, limit};
  int fd = open_file(path, _O_RDONLY);
  if (fd < 0)
    return {file_status::not_opened, errno, 0, limit};
  if (::GetFileType(handle_of(fd)) != FILE_TYPE_DISK) {
    close_checked(fd);
    return {file_status::not_regular, 0, 0, limit};
  }
  long long length = file_length(fd);
  if (length > static_cast<long long>(limit)) {
    close_checked(fd);
    return {file_status::too_large, 0, length, limit};
  }
  bool read = length >= 0;
  if (read) {
    bytes.resize(static_cast<size_t>(length));
    read =
        read_all_at(fd, reinterpret_cast<uint8_t *>(&bytes[0]), bytes.size());
  }
  close_checked(fd);
  return {read ? file_status::done : file_status::failed, 0, length, limit};
}

// Windows has no paths that name open descriptors: the console is written
// through its own name, CONOUT$, as a device.
int descriptor_of_path(const std::string &) {
  return -1;
}

file_outcome write_file(const std::string &path, const part_maker &make) {
  // The user's own right to write the file decides: a read-only file is
  // refused, not replaced.
  DWORD attributes = ::GetFileAttributesW(wide_text(path).c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && attributes & FILE_ATTRIBUTE_READONLY)
    return {file_status::not_opened, EACCES};
  bool readable = true;
  int fd = open_file(path, _O_RDWR);
  if (fd < 0 && errno == EACCES &&
      !(exists && attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    readable = false;
    fd = open_file(path, _O_WRONLY);
  }
  if (fd < 0) {
    if (errno == ENOENT)
      return write_new(path, make);
    return {file_status::not_opened, errno};
  }
  HANDLE h = handle_of(fd);
  if (::GetFileType(h) != FILE_TYPE_DISK)
    return write_stream(fd, make);
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(h, &info)) {
    close_checked(fd);
    return {file_status::failed, errno_of(::GetLastError())};
  }
  if (info.nNumberOfLinks > 1) // every name of the file must see the new bytes
    return overwrite_in_place(fd, readable, make);

  std::string temp;
  int error = 0;
  int temp_fd = write_temporary(path, temp, make, error);
  if (temp_fd == -1)
    return overwrite_in_place(fd, readable, make);
  close_checked(fd);
  if (temp_fd == -2)
    return failed_with(error);
  return replace_with(temp_fd, temp, path, true, info.dwFileAttributes);
}

void remove_temporary_files_on_signals() {
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

namespace {

// The byte the lock holds: far past the end of any file, so that it keeps
// no other program from reading or writing the file itself (a Windows lock
// on a file's bytes is mandatory), only from taking the same lock.
constexpr DWORD lock_offset_high = 0x7FFFFFFF;

} // namespace

int open_for_lock(const std::string &path) {
  // The handle lets others read, write, and move a new file into the
  // path's place, as the safe save does.
  HANDLE h =
      ::CreateFileW(wide_text(path).c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return -1;
  int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY);
  if (fd < 0)
    ::CloseHandle(h);
  return fd;
}

namespace {

// LockFileEx of the lock's byte, its failure in errno's words: another
// holder is EWOULDBLOCK, a file system without locks (which answers "not
// supported", "not implemented", or "incorrect function" as WSL's does)
// ENOTSUP.
int lock_file_at_once(int fd) {
  OVERLAPPED at = {};
  at.OffsetHigh = lock_offset_high;
  if (::LockFileEx(handle_of(fd),
                   LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at))
    return 0;
  DWORD error = ::GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
    errno = EWOULDBLOCK;
  else if (error == ERROR_NOT_SUPPORTED ||
           error == ERROR_CALL_NOT_IMPLEMENTED ||
           error == ERROR_INVALID_FUNCTION)
    errno = ENOTSUP;
  else
    errno = errno_of(error);
  return -1;
}

} // namespace

int (*lock_at_once)(int fd) = lock_file_at_once;

bool path_names(const std::string &path, int fd) {
  file_identity open_file, named;
  return identity_of(handle_of(fd), open_file) && identity_of(path, named) &&
         open_file == named;
}

bool same_file(const std::string &a, const std::string &b) {
  file_identity ia, ib;
  return identity_of(a, ia) && identity_of(b, ib) && ia == ib;
}

std::string with_default_extension(const std::string &path,
                                   const std::string &extension) {
  if (file_name_of(path).find('.') != std::string::npos ||
      ::GetFileAttributesW(wide_text(path).c_str()) != INVALID_FILE_ATTRIBUTES)
    return path;
  return path + extension;
}

std::string host_name() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return ::GetComputerNameW(name, &size) ? utf8_text(std::wstring(name, size))
                                         : std::string();
}

void *loaded_library_symbol(const char *library, const char *symbol) {
  HMODULE module = ::GetModuleHandleW(wide_text(library).c_str());
  if (!module)
    return nullptr;
  return reinterpret_cast<void *>(::GetProcAddress(module, symbol));
}

bool is_terminal(int fd) {
  return ::_isatty(fd) != 0;
}

// Windows' links are not followed by name here: a path is its own file.
std::string link_target(const std::string &) {
  return std::string();
}

bool folder_missing(const std::string &folder) {
  if (::GetFileAttributesW(wide_text(folder).c_str()) !=
      INVALID_FILE_ATTRIBUTES)
    return false;
  DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

const char *path_separators() {
  return "\\/";
}

size_t path_root_length(const std::string &path) {
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  size_t n = path.size();
  // \\server\share\ and \\?\C:\ .
  if (n >= 2 && separator(path[0]) && separator(path[1])) {
    size_t i = 2, parts = 0;
    while (i < n && parts < 2) {
      while (i < n && !separator(path[i]))
        i++;
      parts++;
      if (i < n)
        i++;
    }
    return i;
  }
  bool drive = n >= 2 && path[1] == ':' &&
               ((path[0] >= 'A' && path[0] <= 'Z') ||
                (path[0] >= 'a' && path[0] <= 'z'));
  if (drive)
    return n >= 3 && separator(path[2]) ? 3 : 2;
  return n >= 1 && separator(path[0]) ? 1 : 0;
}

bool is_absolute_path(const std::string &path) {
  size_t root = path_root_length(path);
  return root > 0 && !(root == 2 && path[1] == ':');
}

std::string path_of_file_uri(const std::string &uri_path) {
  // file:///C:/dir/a.bin names C:/dir/a.bin.
  std::string path = uri_path;
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':')
    path.erase(0, 1);
  return path;
}

void begin_program() {
  // Bytes in and out exactly as they are; text in the console as UTF-8,
  // and the colours of `show` as the terminal codes they are written in.
  ::_setmode(0, _O_BINARY);
  ::_setmode(1, _O_BINARY);
  ::_setmode(2, _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
  HANDLE console = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(console, &mode))
    ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

// Windows has no signal for a closed pipe: the write fails.
void ignore_broken_pipes() {}

std::vector<std::string> program_arguments(int argc, char **argv) {
  int count = 0;
  wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (!wide) {
    for (int i = 0; i < argc; i++)
      arguments.push_back(argv[i]);
    return arguments;
  }
  for (int i = 0; i < count; i++)
    arguments.push_back(utf8_text(wide[i]));
  ::LocalFree(wide);
  return arguments;
}
