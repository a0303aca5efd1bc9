// Exports and imports where Linux alone can show the fault: a full device,
// and the peak memory of an import, measured in a child of its own.
#include "capture.h"
#include "files/file_fixture.h"
#include "formats/png_fixture.h"
#include "ops/exchange.h"
#include "ops/reset.h"
#include "palette/palette.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(export_import, a_failed_export_says_why_as_a_save_does) {
  reset_operations();
  EXPECT_EQ(stdout_of([] {
              log_failure(
                  export_palette("/dev/full", palette_format::act).failed);
            }),
            "exporting the palette to /dev/full\n"
            "saving failed: No space left on device\n");
}

namespace {

// The peak resident memory, in bytes, of a child that imports path.
long peak_of_import(const std::string &path) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0)
    return -1;
  pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO); // the log
    import_palette(path);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    long peak = usage.ru_maxrss * 1024L;
    ssize_t n = write(pipe_fds[1], &peak, sizeof peak);
    _exit(n == sizeof peak ? 0 : 1);
  }
  close(pipe_fds[1]);
  long peak = -1;
  if (read(pipe_fds[0], &peak, sizeof peak) != sizeof peak)
    peak = -1;
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return peak;
}

} // namespace

TEST(export_import, memory_follows_the_input_not_its_lines) {
  // A GIMP or JASC palette of 16 MiB of line ends, and one of 16 MiB of
  // colours, against a small one: at most 8 times the input more.
  temp_folder dir;
  const size_t size = max_import_bytes;
  write_text(dir.file("small.gpl"), "GIMP Palette\n0 0 0\n");
  std::string lines = "GIMP Palette\n" + std::string(size - 13, '\n');
  write_text(dir.file("lines.gpl"), lines);
  std::string jasc = "JASC-PAL\r\n0100\r\n1\r\n0 0 0\r\n";
  jasc += std::string(size - jasc.size(), '\n');
  write_text(dir.file("lines.pal"), jasc);
  std::string colours = "GIMP Palette\n";
  while (colours.size() + 18 <= size)
    colours += "255 255 255\t$0EEE\n";
  write_text(dir.file("many.gpl"), colours);
  long small = peak_of_import(dir.file("small.gpl"));
  ASSERT_GT(small, 0);
  for (const char *name : {"lines.gpl", "lines.pal", "many.gpl"}) {
    long peak = peak_of_import(dir.file(name));
    ASSERT_GT(peak, 0) << name;
    EXPECT_LT(peak - small, static_cast<long>(8 * size)) << name;
  }
}

TEST(export_import, memory_follows_a_pngs_rows_not_its_pixels) {
  // Small files of many pixels: a 4096 by 4096 RGB image (its distinct
  // colours) and an 8192 by 2048 swatch (its cells) are read a row at a
  // time, not as 64 MiB of RGBA.
  temp_folder dir;
  {
    test_png photo;
    photo.width = photo.height = 4096;
    photo.type = PNG_COLOR_TYPE_RGB;
    std::vector<uint8_t> samples(4096u * 4096u * 3u);
    for (size_t i = 0; i < samples.size(); i++)
      samples[i] = static_cast<uint8_t>(i / 3 / 4096 / 16);
    write_text(dir.file("photo.png"), write_test_png(photo, samples));
    test_png swatch;
    swatch.width = 8192;
    swatch.height = 2048;
    swatch.type = PNG_COLOR_TYPE_RGB;
    samples.assign(8192u * 2048u * 3u, 0);
    for (size_t i = 0; i < samples.size(); i += 3)
      samples[i + 2] = static_cast<uint8_t>(i / 3 % 8192 / 512 * 16);
    write_text(dir.file("swatch.png"), write_test_png(swatch, samples));
  } // the pixels are gone before the children start
  write_text(dir.file("small.gpl"), "GIMP Palette\n0 0 0\n");
  long small = peak_of_import(dir.file("small.gpl"));
  ASSERT_GT(small, 0);
  for (const char *name : {"photo.png", "swatch.png"}) {
    long input = static_cast<long>(read_bytes(dir.file(name)).size());
    long peak = peak_of_import(dir.file(name));
    ASSERT_GT(peak, 0) << name;
    EXPECT_LT(peak - small, 8 * input + (16l << 20)) << name;
  }
  // And they were read: the swatch's 64 cells, 16 of each blue.
  reset_operations();
  stdout_of([&] { import_palette(dir.file("swatch.png")); });
  EXPECT_EQ(palette_data[2 * 15], 14);
  EXPECT_EQ(palette_data[2 * 16], 0);
}
