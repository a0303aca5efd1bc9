// The reducer's measure for the benchmark of bench/quantise.sh: reduces a
// picture and says its error and CPU time, or scores another tool's
// result the same way, its colours taken to the console's nearest levels.
//   bench-quantise reduce SOURCE.png LINES none|ordered|checker [OUT.png]
//   bench-quantise score SOURCE.png RESULT.png none|dithered
#include "art/quantise.h"
#include "art/perceptual.h"
#include "art/render.h"
#include "io/file_io.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The size check and the decoder share one condition: when the file can't be read, read_rgba_png
// is not called, so why stays empty and the message falls back to "cannot read it".
bool read_picture(const char *path, rgba_picture &p) {
  std::string bytes, why;
  if (read_whole_file(path, max_import_bytes, bytes).status !=
          file_status::done ||
      !read_rgba_png(bytes, p, why)) {
    std::fprintf(stderr, "bench-quantise: %s: %s\n", path,
                 why.empty() ? "cannot read it" : why.c_str());
    return false;
  }
  return true;
}

// The source's RGB and opaque pixels (alpha at least half).
void source_of(const rgba_picture &p, std::vector<uint8_t> &rgb,
               std::vector<uint8_t> &opaque) {
  const size_t n = static_cast<size_t>(p.width) * p.height;
  rgb.resize(3 * n);
  opaque.resize(n);
  // Four bytes a pixel become three and a flag: alpha 128 gives 1, 127 gives 0. The colour is
  // copied even where the pixel is not opaque, so both arrays keep one place per pixel.
  for (size_t i = 0; i < n; i++) {
    std::memcpy(&rgb[3 * i], &p.rgba[4 * i], 3);
    opaque[i] = p.rgba[4 * i + 3] >= 128;
  }
}

int reduce(int argc, char **argv) {
  rgba_picture p;
  if (!read_picture(argv[2], p))
    return 1;
  quantise_settings s;
  int n = std::atoi(argv[3]);
  for (int line = 0; line < 4; line++)
    s.roles[line] = line < n ? line_role::chosen : line_role::unused;
  std::string dither = argv[4];
  s.dither = dither == "ordered"   ? dither_kind::ordered
             : dither == "checker" ? dither_kind::checker
                                   : dither_kind::none;
  quantised_picture q;
  std::string why;
  // The clock starts after the PNG is decoded and is read before OUT.png is written, so the time
  // is the reduction's alone.
  std::clock_t start = std::clock();
  if (!quantise_picture(p, s, q, why)) {
    std::fprintf(stderr, "bench-quantise: %s\n", why.c_str());
    return 1;
  }
  double ms =
      1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  std::printf("%.3f %.1f\n", q.error, ms);
  if (argc > 5) {
    std::string png;
    if (!write_rgb_png(quantised_rgb(q, linear_levels), q.width, q.height, png,
                       why))
      return 1;
    write_file(argv[5], reinterpret_cast<const uint8_t *>(png.data()),
               png.size());
  }
  return 0;
}

int score(char **argv) {
  rgba_picture source, result;
  if (!read_picture(argv[2], source) || !read_picture(argv[3], result))
    return 1;
  // picture_error takes a single width and height for both pictures, so their buffers must be of
  // equal length.
  if (source.width != result.width || source.height != result.height) {
    std::fprintf(stderr, "bench-quantise: the pictures' sizes differ\n");
    return 1;
  }
  std::vector<uint8_t> rgb, opaque, shown;
  source_of(source, rgb, opaque);
  source_of(result, shown, opaque);
  // The call for the result overwrote opaque with its own mask; reading the source again puts back
  // the source's, which picture_error is given.
  source_of(source, rgb, opaque);
  // Each channel byte is snapped on its own: to its nearest level, then back to that level's byte
  // value.
  for (uint8_t &v : shown)
    v = level_value(nearest_level(v, linear_levels), shade_normal,
                    linear_levels);
  std::printf("%.3f\n",
              picture_error(rgb, shown, opaque, source.width, source.height,
                            std::strcmp(argv[4], "none") != 0));
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  // argc counts the program's name, so reduce has argv[4] for certain and argv[5] only when argc
  // is over 5.
  if (argc >= 5 && std::strcmp(argv[1], "reduce") == 0)
    return reduce(argc, argv);
  if (argc == 5 && std::strcmp(argv[1], "score") == 0)
    return score(argv);
  std::fprintf(stderr, "usage: bench-quantise reduce SOURCE.png LINES "
                       "none|ordered|checker [OUT.png]\n"
                       "       bench-quantise score SOURCE.png RESULT.png "
                       "none|dithered\n");
  return 2;
}
