// What differs by platform, on a POSIX system: files through file
// descriptors, the safe save with rename and the folder's flush, flock,
// signals, the names of a path's file, and the form of paths.
#include "file_io.h"
#include "file_lock.h"
#include "file_steps.h"
#include "paths.h"
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int (*sync_to_disk)(int fd) = ::fsync;

long long write_some(int fd, const void *bytes, size_t size, long long at) {
  for (;;) {
    ssize_t n = at >= 0 ? ::pwrite(fd, bytes, size, static_cast<off_t>(at))
                        : ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR)
      continue;
    return n;
  }
}

int close_checked(int fd) {
  return ::close(fd) == 0 ? 0 : errno;
}

long long file_length(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool read_all_at(int fd, uint8_t *bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n =
        ::pread(fd, bytes + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

long long read_some(int fd, void *bytes, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, bytes, size);
    if (n < 0 && errno == EINTR)
      continue;
    return n;
  }
}

int cut_file(int fd, long long size) {
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

namespace {

constexpr mode_t new_file_mode = 0666;
constexpr mode_t permission_bits = 07777;
constexpr int open_flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr long default_name_max = 255;
const char temp_suffix[] = ".XXXXXX";

// The temporary file of the save in progress, for a signal that ends the
// program to remove: a fixed buffer, since a signal handler may not
// allocate.
char pending_temporary[4096];
volatile sig_atomic_t temporary_pending = 0;

// Notes the temporary file of a save (or that there is none any more).
void note_temporary(const std::string &path) {
  temporary_pending = 0;
  if (path.size() >= sizeof pending_temporary)
    return;
  std::memcpy(pending_temporary, path.c_str(), path.size() + 1);
  temporary_pending = 1;
}
void forget_temporary() {
  temporary_pending = 0;
}

// Removes the pending temporary file, then ends the program as the signal
// would have.
void on_ending_signal(int signal_number) {
  if (temporary_pending)
    ::unlink(pending_temporary);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// The file the path names, following symbolic links where they lead to one.
std::string resolve(const std::string &path) {
  char *real = ::realpath(path.c_str(), nullptr);
  if (!real)
    return path;
  std::string resolved = real;
  std::free(real);
  return resolved;
}

mode_t current_umask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A template for the temporary file beside path: ".NAME.XXXXXX", with NAME
// cut (at a character boundary) so that the whole name fits the folder's
// limit however long the target's own name is.
std::string temp_template(const std::string &path) {
  std::string folder = folder_of(path);
  long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (name_max <= 0)
    name_max = default_name_max;
  std::string name =
      name_cut_to(file_name_of(path),
                  static_cast<size_t>(name_max) - 1 - (sizeof temp_suffix - 1));
  std::string prefix = path.rfind('/') == std::string::npos ? "" : folder + "/";
  if (folder == "/")
    prefix = "/";
  return prefix + "." + name + temp_suffix;
}

// Flushes the folder that holds path, so that a rename in it is on disk.
int sync_folder(const std::string &path) {
  int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  int error = sync_checked(fd);
  int close_error = close_checked(fd);
  return error ? error : close_error;
}

// Clears O_NONBLOCK on a descriptor opened with it, so that writes wait.
void make_blocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Opens an existing file for writing in place, for reading too where the
// user may, so that its old bytes can be put back; `readable` says which.
int open_in_place(const std::string &path, bool &readable) {
  readable = true;
  int fd = ::open(path.c_str(), O_RDWR | open_flags);
  if (fd < 0 && (errno == EACCES || errno == EPERM)) {
    readable = false;
    fd = ::open(path.c_str(), O_WRONLY | open_flags);
  }
  return fd;
}

// Writes the parts to a new temporary file beside target, gives it the
// mode (and, for an old file, the owner and group) the target should have,
// and flushes it. Returns its descriptor, -1 when no such file can be made
// or the old owner cannot be kept (the maker not called yet), or -2 with error
// set when writing failed.
int write_temporary(const std::string &target, std::string &temp,
                    const struct stat *old, const part_maker &make,
                    int &error) {
  temp = temp_template(target);
  int fd = ::mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0)
    return -1;
  note_temporary(temp);
  if (old) {
    // Where the owner or group cannot be kept (someone else's file), the
    // file must be written in place, so that it stays theirs.
    (void)::fchown(fd, old->st_uid, old->st_gid);
    struct stat now;
    if (::fstat(fd, &now) != 0 || now.st_uid != old->st_uid ||
        now.st_gid != old->st_gid) {
      ::close(fd);
      ::unlink(temp.c_str());
      forget_temporary();
      return -1;
    }
    ::fchmod(fd, old->st_mode & permission_bits);
  } else {
    ::fchmod(fd, new_file_mode & ~current_umask());
  }
  long long size = 0;
  error = write_parts(fd, make, true, size);
  if (!error)
    error = sync_checked(fd);
  if (error) {
    ::close(fd);
    ::unlink(temp.c_str());
    forget_temporary();
    return -2;
  }
  return fd;
}

// Puts the flushed temporary file in the target's place and flushes the
// folder, so that a reported success survives a power loss. Once renamed,
// the file holds the new bytes whatever the folder's flush says: its
// failure is told as such.
file_outcome replace_with(int fd, const std::string &temp,
                          const std::string &target) {
  file_outcome r;
  int error = close_checked(fd);
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0)
    error = errno;
  if (error) {
    ::unlink(temp.c_str());
    forget_temporary();
    r.status = file_status::failed;
    r.error = error;
    return r;
  }
  forget_temporary();
  error = sync_folder(target);
  r.status = error ? file_status::unconfirmed : file_status::done;
  r.error = error;
  return r;
}

// A path that names no file yet: a new file, made beside it and renamed
// into place, or made in place where the folder takes no temporary file.
file_outcome write_new(const std::string &target, const part_maker &make) {
  std::string temp;
  int error = 0;
  int fd = write_temporary(target, temp, nullptr, make, error);
  if (fd == -2)
    return failed_with(error);
  if (fd >= 0)
    return replace_with(fd, temp, target);
  fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | open_flags,
              new_file_mode);
  if (fd < 0)
    return {file_status::not_opened, errno};
  make_blocking(fd);
  file_outcome result = overwrite_in_place(fd, false, make);
  if (result.status != file_status::done)
    ::unlink(target.c_str());
  return result;
}

// A dangling symbolic link: the file it names is made through the link.
file_outcome write_through_link(const std::string &link,
                                const part_maker &make) {
  int fd = ::open(link.c_str(), O_WRONLY | O_CREAT | open_flags, new_file_mode);
  if (fd < 0)
    return {file_status::not_opened, errno};
  make_blocking(fd);
  file_outcome result = overwrite_in_place(fd, false, make);
  if (result.status != file_status::done) {
    std::string made = resolve(link);
    if (made != link)
      ::unlink(made.c_str());
  }
  return result;
}

// Opens a regular file for reading without blocking; its descriptor, or -1
// (folders, FIFOs and devices are refused).
int open_regular_file(const std::string &path, long long &length) {
  int fd = ::open(path.c_str(), O_RDONLY | open_flags);
  if (fd < 0)
    return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  length = st.st_size;
  return fd;
}

// Reads exactly size bytes from fd; false on an error or an early end.
bool read_exactly(int fd, uint8_t *bytes, size_t size) {
  while (size > 0) {
    ssize_t n = ::read(fd, bytes, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

} // namespace

file_outcome read_whole_file(const std::string &path, size_t limit,
                             std::string &bytes) {
  bytes.clear();
  long long length = 0;
  errno = 0;
  int fd = open_regular_file(path, length);
  if (fd < 0) // open_regular_file leaves errno 0 when the file is not regular
    return {errno ? file_status::not_opened : file_status::not_regular, errno,
            0, limit};
  if (length > static_cast<long long>(limit)) {
    ::close(fd);
    return {file_status::too_large, 0, length, limit};
  }
  bytes.resize(static_cast<size_t>(length));
  bool read =
      read_exactly(fd, reinterpret_cast<uint8_t *>(&bytes[0]), bytes.size());
  ::close(fd);
  return {read ? file_status::done : file_status::failed, 0, length, limit};
}

int descriptor_of_path(const std::string &path) {
  int fd = -1;
  if (path == "/dev/stdin")
    fd = STDIN_FILENO;
  else if (path == "/dev/stdout")
    fd = STDOUT_FILENO;
  else if (path == "/dev/stderr")
    fd = STDERR_FILENO;
  else {
    for (const char *prefix : {"/dev/fd/", "/proc/self/fd/"}) {
      size_t n = std::strlen(prefix);
      if (path.compare(0, n, prefix) != 0 || path.size() == n ||
          path.size() > n + 9)
        continue;
      fd = 0;
      for (size_t i = n; i < path.size(); i++) {
        if (path[i] < '0' || path[i] > '9')
          return -1;
        fd = fd * 10 + (path[i] - '0');
      }
    }
  }
  if (fd < 0 || ::fcntl(fd, F_GETFD) == -1)
    return -1;
  return fd;
}

file_outcome write_file(const std::string &path, const part_maker &make) {
  int descriptor = descriptor_of_path(path);
  if (descriptor >= 0) {
    long long size = 0;
    int error = write_parts(descriptor, make, false, size);
    return error ? failed_with(error) : file_outcome{file_status::done, 0};
  }
  std::string target = resolve(path);
  struct stat old;
  if (::stat(target.c_str(), &old) != 0) {
    struct stat link;
    if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return write_through_link(target, make);
    return write_new(target, make);
  }

  // The user's own right to write the file decides, as for a file stream:
  // a write-protected file is refused, not replaced. Devices and FIFOs are
  // opened for writing only (a FIFO opened for reading too would be its own
  // reader), so that a FIFO without a reader is refused at once.
  bool readable = false;
  int fd = S_ISREG(old.st_mode) ? open_in_place(target, readable)
                                : ::open(target.c_str(), O_WRONLY | open_flags);
  if (fd < 0)
    return {file_status::not_opened, errno};
  make_blocking(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    return write_stream(fd, make);
  if (st.st_nlink > 1) // every name of the file must see the new bytes
    return overwrite_in_place(fd, readable, make);

  std::string temp;
  int error = 0;
  int temp_fd = write_temporary(target, temp, &st, make, error);
  if (temp_fd == -1)
    return overwrite_in_place(fd, readable, make);
  ::close(fd);
  if (temp_fd == -2)
    return failed_with(error);
  return replace_with(temp_fd, temp, target);
}

void remove_temporary_files_on_signals() {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction now;
    if (::sigaction(signal_number, nullptr, &now) != 0 ||
        now.sa_handler == SIG_IGN)
      continue;
    struct sigaction ending = {};
    ending.sa_handler = on_ending_signal;
    sigemptyset(&ending.sa_mask);
    ::sigaction(signal_number, &ending, nullptr);
  }
}

int open_for_lock(const std::string &path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

namespace {

int flock_at_once(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB);
}

} // namespace

int (*lock_at_once)(int fd) = flock_at_once;

bool path_names(const std::string &path, int fd) {
  struct stat open_file, named;
  return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

bool same_file(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string with_default_extension(const std::string &path,
                                   const std::string &extension) {
  struct stat st;
  if (file_name_of(path).find('.') != std::string::npos ||
      ::lstat(path.c_str(), &st) == 0)
    return path;
  return path + extension;
}

std::string host_name() {
  char name[256] = "";
  return ::gethostname(name, sizeof name - 1) == 0 ? name : "";
}

void *loaded_library_symbol(const char *library, const char *symbol) {
  void *handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle)
    return nullptr;
  void *found = ::dlsym(handle, symbol);
  ::dlclose(handle); // only the reference taken here: it was loaded before
  return found;
}

bool is_terminal(int fd) {
  return ::isatty(fd) == 1;
}

std::string link_target(const std::string &path) {
  char target[4096];
  ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

bool folder_missing(const std::string &folder) {
  struct stat st;
  return ::stat(folder.c_str(), &st) != 0 && errno == ENOENT;
}

const char *path_separators() {
  return "/";
}

size_t path_root_length(const std::string &path) {
  return !path.empty() && path[0] == '/' ? 1 : 0;
}

bool is_absolute_path(const std::string &path) {
  return path_root_length(path) > 0;
}

std::string path_of_file_uri(const std::string &uri_path) {
  return uri_path;
}

// The standard streams of a POSIX system already carry bytes as they are.
void begin_program() {}

void ignore_broken_pipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> program_arguments(int argc, char **argv) {
  return std::vector<std::string>(argv, argv + argc);
}
