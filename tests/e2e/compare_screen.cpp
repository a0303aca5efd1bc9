// Compares the editor's drawing of a save state's screen with a picture
// of the same state: the emulator's window (each pixel shown SCALE times
// each way, or X times across and Y down for XxY; the active display from
// (left, top)), pixel by pixel, each as the
// colour the emulator gives the entry and shade the editor found; and,
// when given, level-palette frame's PNG, as the linear levels give them.
// Prints the first differences and their count; exit 0 when none. The
// state may be of any format the programs read; the emulator is BlastEm
// unless `--mednafen` comes first.
// Usage: compare_screen [--mednafen] STATE WINDOW.png SCALE|XxY LEFT TOP
//        [FRAME.png]
#include "game/any_state.h"
#include "game/screen.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <png.h>
#include <string>
#include <vector>

namespace {

// The emulator's colour levels (Debian's blastem 0.6.3), levels 0 to 14,
// normal, shadow, highlight: read off its window once.
constexpr uint8_t emulator_levels[3][8] = {
    {0, 49, 87, 119, 146, 174, 206, 255},
    {0, 27, 49, 71, 87, 103, 119, 130},
    {130, 146, 157, 174, 190, 206, 228, 255},
};

// Mednafen's (Debian's 1.29): a level times 34, times 17 in shadow, and
// plus 136 in highlight, from its colour tables.
constexpr uint8_t mednafen_levels[3][8] = {
    {0, 34, 68, 102, 136, 170, 204, 238},
    {0, 17, 34, 51, 68, 85, 102, 119},
    {136, 153, 170, 187, 204, 221, 238, 255},
};

struct picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t *at(int x, int y) const {
    return &rgb[3 * (static_cast<size_t>(y) * width + x)];
  }
};

bool read_png(const std::string &path, picture &p) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f)
    return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  p.width = static_cast<int>(png_get_image_width(png, info));
  p.height = static_cast<int>(png_get_image_height(png, info));
  p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
  std::vector<png_bytep> rows(static_cast<size_t>(p.height));
  for (int y = 0; y < p.height; y++)
    rows[static_cast<size_t>(y)] = &p.rgb[static_cast<size_t>(y) * p.width * 3];
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

// The colour a table of levels gives a word in a shade.
void colour(const uint8_t (&levels)[3][8], uint16_t word, int shade,
            uint8_t out[3]) {
  out[0] = levels[shade][(word >> 1) & 7];
  out[1] = levels[shade][(word >> 5) & 7];
  out[2] = levels[shade][(word >> 9) & 7];
}

constexpr uint8_t linear_levels_table[3][8] = {
    {0, 36, 72, 108, 144, 180, 216, 252},
    {0, 18, 36, 54, 72, 90, 108, 126},
    {126, 144, 162, 180, 198, 216, 234, 252},
};

// Counts the pixels whose colour in the picture is not the one expected;
// prints the first few.
long differences(const char *what, const screen_image &screen,
                 const word_list &words, const uint8_t (&levels)[3][8],
                 const picture &p, int scale_x, int scale_y, int left,
                 int top) {
  if (left + scale_x * screen.width > p.width ||
      top + scale_y * screen.height > p.height) {
    std::printf("%s: the picture (%d by %d) is smaller than the screen\n", what,
                p.width, p.height);
    return 1;
  }
  long count = 0;
  for (int y = 0; y < screen.height; y++)
    for (int x = 0; x < screen.width; x++) {
      uint8_t px = screen.pixels[static_cast<size_t>(y) * screen.width + x];
      uint8_t want[3];
      colour(levels, words[static_cast<size_t>(screen_entry(px))],
             screen_shade(px), want);
      const uint8_t *got = p.at(left + scale_x * x, top + scale_y * y);
      if (got[0] == want[0] && got[1] == want[1] && got[2] == want[2])
        continue;
      if (count++ < 10)
        std::printf("%s: pixel (%d, %d): entry %d shade %d: want %d,%d,%d, "
                    "got %d,%d,%d\n",
                    what, x, y, screen_entry(px), screen_shade(px), want[0],
                    want[1], want[2], got[0], got[1], got[2]);
    }
  if (count)
    std::printf("%s: %ld of %d pixels differ\n", what, count,
                screen.width * screen.height);
  return count;
}

} // namespace

int main(int argc, char **argv) {
  bool mednafen = argc > 1 && std::string(argv[1]) == "--mednafen";
  if (mednafen) {
    argv++;
    argc--;
  }
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: compare_screen [--mednafen] STATE WINDOW.png "
                         "SCALE|XxY LEFT TOP [FRAME.png]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string state{std::istreambuf_iterator<char>(in),
                    std::istreambuf_iterator<char>()};
  screen_image screen;
  std::string why = any_state_problem(state);
  if (!why.empty()) {
    std::printf("%s: %s\n", argv[1], why.c_str());
    return 1;
  }
  draw_screen(any_video_state_of(state), screen);
  word_list words = any_state_colours(state);
  picture window;
  if (!read_png(argv[2], window)) {
    std::printf("cannot read %s\n", argv[2]);
    return 1;
  }
  char *rest = nullptr;
  int scale_x = static_cast<int>(std::strtol(argv[3], &rest, 10));
  int scale_y = *rest == 'x' ? std::atoi(rest + 1) : scale_x;
  long count = differences("emulator", screen, words,
                           mednafen ? mednafen_levels : emulator_levels, window,
                           scale_x, scale_y, std::atoi(argv[4]),
                           std::atoi(argv[5]));
  if (argc == 7) {
    picture frame;
    if (!read_png(argv[6], frame)) {
      std::printf("cannot read %s\n", argv[6]);
      return 1;
    }
    count += differences("level-palette frame", screen, words,
                         linear_levels_table, frame, 1, 1, 0, 0);
  }
  return count ? 1 : 0;
}
