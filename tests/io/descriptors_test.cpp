// Paths that name an open descriptor (/dev/stdout, /dev/fd/N): known as
// such, and written as a stream, never resolved and replaced. Linux only:
// Windows has no such names.
#include "files/file_fixture.h"
#include "io/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEST(descriptor_of_path, names_of_open_descriptors_only) {
  int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string n = std::to_string(fd);
  EXPECT_EQ(descriptor_of_path("/dev/stdin"), STDIN_FILENO);
  EXPECT_EQ(descriptor_of_path("/dev/stdout"), STDOUT_FILENO);
  EXPECT_EQ(descriptor_of_path("/dev/stderr"), STDERR_FILENO);
  EXPECT_EQ(descriptor_of_path("/dev/fd/" + n), fd);
  EXPECT_EQ(descriptor_of_path("/proc/self/fd/" + n), fd);
  ::close(fd);
  for (const std::string &other : std::vector<std::string>{
           "/dev/fd/" + n, "/dev/fd/", "/dev/fd/1x", "/dev/fd/-1",
           "/dev/fd/99999999999", "/dev/null", "/tmp/stdout", "stdout"})
    EXPECT_EQ(descriptor_of_path(other), -1) << other;
}

TEST(write_file, a_named_descriptor_is_written_as_a_stream_never_replaced) {
  // What a shell's ">> all.txt" gives the program: the earlier lines stay.
  temp_folder dir;
  std::string all = dir.file("all.txt");
  write_bytes(all, {'f', 'i', 'r', 's', 't', '\n'});
  int fd = ::open(all.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct stat before;
  ASSERT_EQ(::stat(all.c_str(), &before), 0);
  const uint8_t bytes[] = {'n', 'e', 'w', '\n'};
  file_outcome r =
      write_file("/dev/fd/" + std::to_string(fd), bytes, sizeof bytes);
  ::close(fd);
  EXPECT_EQ(r.status, file_status::done);
  EXPECT_EQ(read_bytes(all), (std::vector<uint8_t>{'f', 'i', 'r', 's', 't',
                                                   '\n', 'n', 'e', 'w', '\n'}));
  struct stat after;
  ASSERT_EQ(::stat(all.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino); // the same file, not a new one
}
