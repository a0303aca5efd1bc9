// Running the real level-palette from a test: its arguments and standard
// input in, its output, errors and exit code back.
#ifndef TESTS_CLI_CLI_FIXTURE_H
#define TESTS_CLI_CLI_FIXTURE_H

#include "files/file_fixture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct run_result {
  int status = -1;
  std::string out, err;
};

// Reads all of fd into text.
inline void drain(int fd, std::string &text) {
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  close(fd);
}

// Runs level-palette with these arguments and this standard input.
inline run_result run(const std::vector<std::string> &args,
                      const std::string &input = "") {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err))
    return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      close(fd);
    std::vector<char *> argv{const_cast<char *>(LEVEL_PALETTE)};
    for (const std::string &a : args)
      argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(LEVEL_PALETTE, argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // A program that refuses its command line ends without reading its
  // input: the write then fails with EPIPE, which is no fault of the test,
  // instead of ending the test with SIGPIPE.
  void (*before)(int) = std::signal(SIGPIPE, SIG_IGN);
  if (!input.empty() &&
      write(in[1], input.data(), input.size()) !=
          static_cast<ssize_t>(input.size()) &&
      errno != EPIPE)
    ADD_FAILURE() << "could not write the standard input";
  std::signal(SIGPIPE, before);
  close(in[1]);
  run_result r;
  drain(out[0], r.out); // small outputs: the pipes do not fill up
  drain(err[0], r.err);
  int status = 0;
  waitpid(child, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// Runs level-palette with its standard output on a pseudo-terminal, as a
// user at a terminal meets it; what the terminal showed comes back in out
// (its line ends as the terminal turns them, CR LF).
inline run_result run_on_terminal(const std::vector<std::string> &args) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  int err[2];
  if (master < 0 || grantpt(master) || unlockpt(master) || pipe(err))
    return {};
  std::string terminal = ptsname(master);
  pid_t child = fork();
  if (child == 0) {
    setsid();
    int slave = open(terminal.c_str(), O_RDWR);
    int nothing = open("/dev/null", O_RDONLY);
    if (slave < 0 || nothing < 0)
      _exit(127);
    dup2(nothing, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {slave, nothing, master, err[0], err[1]})
      close(fd);
    std::vector<char *> argv{const_cast<char *>(LEVEL_PALETTE)};
    for (const std::string &a : args)
      argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(LEVEL_PALETTE, argv.data());
    _exit(127);
  }
  close(err[1]);
  run_result r;
  // Both read as they come, so that neither fills up; the terminal's side
  // ends (EIO) once the program and its descriptors are gone.
  pollfd ends[2] = {{master, POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string *into[2] = {&r.out, &r.err};
  for (int open_ends = 2; open_ends > 0;) {
    if (poll(ends, 2, -1) < 0 && errno != EINTR)
      break;
    for (int i = 0; i < 2; i++) {
      if (ends[i].fd < 0 || !ends[i].revents)
        continue;
      char buffer[4096];
      ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(ends[i].fd);
        ends[i].fd = -1;
        open_ends--;
      }
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

inline std::vector<uint8_t> as_bytes(const std::string &text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// 64 well-formed, different words as a raw file's bytes.
inline std::vector<uint8_t> well_formed_bin(size_t entries = 64) {
  std::vector<uint8_t> bytes;
  for (size_t e = 0; e < entries; e++) {
    bytes.push_back(static_cast<uint8_t>(2 * (e % 8)));
    bytes.push_back(
        static_cast<uint8_t>((2 * (e / 8 % 8)) << 4 | (2 * ((e * 3) % 8))));
  }
  return bytes;
}

// A PNG's pixels as RGB, read back with libpng; empty when it is not one.
inline std::vector<uint8_t> png_pixels(const std::string &path, unsigned &width,
                                       unsigned &height) {
  std::vector<uint8_t> bytes = read_bytes(path);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
    return {};
  width = image.width;
  height = image.height;
  return rgb;
}

#endif
