// Loading palette files: every length that matters at both offsets, with
// the exact log, the bytes that change and stay, and the entries re-rendered.
#include "capture.h"
#include "files/file_fixture.h"
#include "ops/palette_file.h"
#include "ops/reset.h"
#include "palette/palette.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Fills the palette with a known pattern and a display cache that no
// conversion would produce, so that re-rendered entries stand out.
void prime_store() {
  for (int i = 0; i < palette_bytes; i++)
    palette_data[i] = static_cast<uint8_t>(0xC0 | (i & 0x3F));
  // Every channel a conversion stores is a multiple of 18 cut to a byte, and so even; the odd 7
  // can only be a value that was never re-rendered.
  std::memset(palette_rgb, 7, sizeof palette_rgb);
}

// The failure is logged inside the capture, so a refusal's line lands in the returned text after
// the lines the load itself printed.
std::string load(int offset, const std::string &path) {
  return stdout_of([&] { log_failure(load_palette(path, offset).failed); });
}

struct load_case {
  int offset;
  int length;
};

class load_lengths : public testing::TestWithParam<load_case> {};

// Builds the lines for entries first to end - 1 from the display cache as it stands, so it has to
// run after the load. It only shows that log and cache agree; the channel values are checked
// against the palette bytes separately.
std::string conversions_log(int first, int end) {
  std::string log;
  for (int e = first; e < end; e++) {
    char line[96];
    std::snprintf(line, sizeof line,
                  "converting palette number%d\nRed: %d "
                  "Green: %d Blue: %d\n",
                  e, palette_rgb[e][0], palette_rgb[e][1], palette_rgb[e][2]);
    log += line;
  }
  return log;
}

} // namespace

TEST_P(load_lengths, logs_reads_and_renders_exactly_what_the_file_holds) {
  const load_case c = GetParam();
  reset_operations();
  prime_store();
  temp_folder dir;
  std::string path = dir.file("palette.bin");
  std::vector<uint8_t> bytes = pattern(static_cast<size_t>(c.length), 0x11);
  write_bytes(path, bytes);
  uint8_t before[palette_bytes];
  std::memcpy(before, palette_data, sizeof before);

  std::string log = load(c.offset, path);

  // Bytes left from the offset to the palette's end: 128 at offset 0, 96 at offset 32. A file of
  // exactly that length still loads; one byte more is refused whole, not cut short.
  int room = 128 - c.offset;
  std::string want =
      "offset=" + std::to_string(c.offset) + "\nloading file" + path + "\n";
  // Checked ahead of the branch because the length is recorded for refused files too.
  EXPECT_EQ(palette_file_length, static_cast<uint32_t>(c.length));
  if (c.length > room) {
    want += "error file size is bigger than " + std::to_string(room) +
            " bytes not a valid palette?\n";
    EXPECT_EQ(log, want);
    EXPECT_EQ(std::memcmp(before, palette_data, sizeof before), 0);
    for (int e = 0; e < palette_entries; e++)
      EXPECT_EQ(palette_rgb[e][0], 7) << "entry " << e << " re-rendered";
    return;
  }
  // Only a load at offset 0 warns about the length, and an empty file gets the warning as well.
  if (c.offset == 0 && c.length != 32)
    want += "warning file size not 32 bytes file size is: " +
            std::to_string(c.length) +
            "\nthis should be normal if all your colors are stored in one "
            "file\n";
  want += "reading to buffer\n";
  int first = c.offset / 2;
  // Rounded up, so an odd length counts the entry it half fills: 3 bytes at offset 0 give end 2,
  // entries 0 and 1. An empty file at offset 32 gives first 16 and end 16, so nothing is rendered.
  int end = (c.offset + c.length + 1) / 2;
  want += conversions_log(first, end);
  EXPECT_EQ(log, want);

  for (int i = 0; i < palette_bytes; i++) {
    bool read = i >= c.offset && i < c.offset + c.length;
    EXPECT_EQ(palette_data[i], read ? bytes[i - c.offset] : before[i])
        << "byte " << i;
  }
  for (int e = 0; e < palette_entries; e++) {
    bool rendered = e >= first && e < end;
    // Taken from the palette after the load: for a half-filled last entry this is the old byte,
    // which the rendering must combine with the new first byte. Red is the low four bits, green
    // the high four.
    uint8_t rg = palette_data[2 * e + 1];
    if (rendered) {
      EXPECT_EQ(palette_rgb[e][0], static_cast<uint8_t>((rg & 15) * 18));
      EXPECT_EQ(palette_rgb[e][1], static_cast<uint8_t>((rg >> 4) * 18));
      EXPECT_EQ(palette_rgb[e][2],
                static_cast<uint8_t>(palette_data[2 * e] * 18));
    } else {
      EXPECT_EQ(palette_rgb[e][0], 7) << "entry " << e << " re-rendered";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    lengths, load_lengths, testing::ValuesIn([] {
      std::vector<load_case> cases;
      // The lengths sit on either side of each limit: one entry, one line of 32 bytes, and the
      // room of 96 or 128 bytes.
      for (int offset : {0, 32})
        for (int length : {0, 1, 2, 3, 31, 32, 33, 96, 97, 127, 128, 129})
          cases.push_back({offset, length});
      return cases;
    }()),
    [](const testing::TestParamInfo<load_case> &info) {
      // GoogleTest accepts only letters, digits and underscores here, and each name must be
      // unique.
      return "offset_" + std::to_string(info.param.offset) + "_length_" +
             std::to_string(info.param.length);
    });

TEST(load, three_bytes_keep_the_second_byte_of_entry_one) {
  reset_operations();
  // The file ends after entry 1's first byte, so this one must survive and still be rendered: 0x4A
  // gives red 10 * 18 = 180, while the new 0x06 gives blue 6 * 18 = 108.
  palette_data[3] = 0x4A;
  temp_folder dir;
  write_bytes(dir.file("three.bin"), {0x02, 0x24, 0x06});
  load(0, dir.file("three.bin"));
  EXPECT_EQ(palette_data[2], 0x06);
  EXPECT_EQ(palette_data[3], 0x4A);
  EXPECT_EQ(palette_rgb[1][2], 108);
  EXPECT_EQ(palette_rgb[1][0], 180);
}

TEST(load, failures_change_nothing) {
  temp_folder dir;
  std::vector<std::string> paths = device_paths(dir);
  ASSERT_FALSE(paths.empty());
  paths.push_back(dir.file("missing.bin"));
  paths.push_back(dir.path);
  for (const std::string &path : paths) {
    // Primed afresh for each path, so a change made by one failure cannot hide in the next one's
    // starting state.
    reset_operations();
    prime_store();
    uint8_t before[palette_bytes];
    std::memcpy(before, palette_data, sizeof before);
    std::string log = load(32, path); // must return, not block
    EXPECT_EQ(log, "offset=32\nloading file" + path +
                       "\nfile.is_open() returned false meaning there was "
                       "some trouble reading the file.\n");
    EXPECT_EQ(std::memcmp(before, palette_data, sizeof before), 0) << path;
    // Entry 20 lies at bytes 40 and 41, inside the area a load at offset 32 would fill.
    EXPECT_EQ(palette_rgb[20][0], 7) << path;
  }
}
