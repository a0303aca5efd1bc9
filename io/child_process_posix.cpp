/*
 * Runs a program with its standard input and output joined to this process by two pipes, using
 * fork and execv, and makes and removes folders. start_child fills the child_process record that
 * the other child functions work on; a pid of -1 there means no child left to reap, a descriptor
 * of -1 a closed pipe. wait_for_child tells when output is ready, and read_from_child then drains
 * it, relying on the non-blocking mode set at the start.
 */
#include "child_process.h"
#include "file_io.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void close_fd(int &fd) {
  if (fd >= 0)
    close(fd);
  fd = -1;
}

int remove_entry(const char *path, const struct stat *, int, struct FTW *) {
  return remove(path);
}

} // namespace

std::string start_child(const std::string &program,
                        const std::vector<std::string> &arguments,
                        const std::string &home, const std::string &error_path,
                        child_process &child) {
  if (access(program.c_str(), X_OK) != 0)
    return program + " cannot be run: " + std::strerror(errno);
  int in[2], out[2], report[2];
  if (pipe(in) != 0)
    return std::string("no pipe: ") + std::strerror(errno);
  if (pipe(out) != 0) {
    close(in[0]), close(in[1]);
    return std::string("no pipe: ") + std::strerror(errno);
  }
  // This third pipe carries execv's errno back. Its write end closes by itself when execv
  // succeeds, so the parent reads end of file for success and a whole int for failure.
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(in[0]), close(in[1]), close(out[0]), close(out[1]);
    return std::string("no pipe: ") + std::strerror(errno);
  }
  std::vector<char *> argv{const_cast<char *>(program.c_str())};
  for (const std::string &a : arguments)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {in[0], in[1], out[0], out[1], report[0], report[1]})
      close(fd);
    return std::string("no process: ") + std::strerror(errno);
  }
  if (pid == 0) {
    int error = open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    if (error >= 0)
      dup2(error, STDERR_FILENO);
    // A copy of in[1] left open here would keep the child's own standard input from ever reaching
    // its end.
    for (int fd : {in[0], in[1], out[0], out[1], report[0], error})
      if (fd > STDERR_FILENO)
        close(fd);
    signal(SIGPIPE, SIG_DFL);
#ifdef __linux__
    // A program stopped on a pipe whose other end has gone would wait on
    // it for ever: it ends with this one.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    if (!home.empty())
      setenv("HOME", home.c_str(), 1);
    execv(program.c_str(), argv.data());
    int why = errno;
    (void)!write(report[1], &why, sizeof why);
    // _exit skips the exit handlers and unflushed stdio buffers that fork copied from the parent.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // Must come before the read below, which would otherwise never see end of file after a
  // successful execv.
  close(report[1]);
  int why = 0;
  ssize_t got;
  do
    got = read(report[0], &why, sizeof why);
  while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof why)) {
    waitpid(pid, nullptr, 0);
    close(in[1]);
    close(out[0]);
    return program + " cannot be run: " + std::strerror(why);
  }
  // Keeps our ends out of programs started later, which would hold these pipes open.
  fcntl(in[1], F_SETFD, FD_CLOEXEC);
  fcntl(out[0], F_SETFD, FD_CLOEXEC);
  fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
  child.pid = pid;
  child.to_child = in[1];
  child.from_child = out[0];
  return "";
}

bool child_ended(child_process &child) {
  if (child.pid < 0)
    return true;
  int status;
  // WNOHANG gives 0 while the child runs. Once it is reaped the system may reuse its number, so
  // the pid is forgotten.
  if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
    child.pid = -1;
    return true;
  }
  return false;
}

void end_child(child_process &child) {
  close_fd(child.to_child);
  close_fd(child.from_child);
  if (child.pid < 0)
    return;
  kill(child.pid, SIGTERM);
  // 40 turns of 50 ms make the 2 s; a child reaped meanwhile has pid -1 and gets no SIGKILL.
  for (int i = 0; i < 40 && !child_ended(child); i++)
    usleep(50000);
  if (child.pid >= 0) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    child.pid = -1;
  }
}

bool read_from_child(child_process &child, std::string &bytes) {
  if (child.from_child < 0)
    return false;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(child.from_child, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return true;
    // Bytes that came before the close have already been appended.
    return false; // closed, or broken
  }
}

int wait_for_child(child_process &child, bool standard_input, int ms) {
  // poll skips a negative descriptor, leaving its revents 0.
  pollfd waits[2] = {{child.from_child, POLLIN, 0},
                     {standard_input ? STDIN_FILENO : -1, POLLIN, 0}};
  if (poll(waits, 2, ms) <= 0)
    return 0;
  int ready = 0;
  if (waits[0].revents & (POLLIN | POLLHUP | POLLERR))
    ready |= 1;
  if (waits[1].revents & (POLLIN | POLLHUP | POLLERR))
    ready |= 2;
  return ready;
}

bool read_standard_input(std::string &bytes) {
  char buffer[4096];
  ssize_t n;
  do
    n = read(STDIN_FILENO, buffer, sizeof buffer);
  while (n < 0 && errno == EINTR);
  if (n <= 0)
    return false;
  bytes.append(buffer, static_cast<size_t>(n));
  return true;
}

bool write_to_child(child_process &child, const std::string &text) {
  return write_all(child.to_child, text.data(), text.size()) == 0;
}

std::string new_temporary_folder(const std::string &prefix) {
  const char *base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base && *base ? base : "/tmp") + "/" + prefix + ".XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

bool make_folder(const std::string &folder) {
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

void remove_folder(const std::string &folder) {
  // FTW_DEPTH visits contents before their folder, which must be empty to be removed; FTW_PHYS
  // removes symbolic links without following them.
  if (!folder.empty())
    nftw(folder.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}
