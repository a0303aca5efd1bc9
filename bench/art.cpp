// The art window's cost: a colour-slider step with the art window open on
// 2,048 tiles (all of video memory) at 2x in a 512 by 512 view, against a
// bare FLTK window that uploads one 512 by 512 image a step (the least any
// art view can do), both timed until the X server has done the drawing;
// and, in process, decoding 2,048 Nemesis tiles and 64 KiB of Kosinski.
// Results go to standard error as "NAME A B BATCHES OPERATIONS" lines
// (microseconds); the editor's log goes to standard output.
#include "ops/art.h"
#include "app/art_window.h"
#include "app/editor.h"
#include "art/art.h"
#include "art/art_fixture.h"
#include "image_floor.h"
#include "palette/palette.h"
#include "timing.h"
#include "view/art_view.h"
#include "view/controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int operations_per_batch = 100;
constexpr int batches = 9;
constexpr int view_side = 512;
constexpr size_t video_tiles = 2048;

// Tiles with runs and repeats, as art has them.
std::string video_memory() {
  std::string t;
  for (size_t i = 0; i < video_tiles * 32; i++) {
    size_t tile = i / 32, row = i % 32 / 4;
    t += static_cast<char>(((tile + row) % 5 == 0 ? 0 : (tile * 3 + row) % 16)
                               << 4 |
                           (i % 7 == 0 ? (i * 5) % 16 : (tile + row) % 16));
  }
  return t;
}

// The median of 31 decodings, in microseconds.
template <typename F> double decode_time(F decode) {
  return median_microseconds(31, decode);
}

} // namespace

int main() {
  set_shade(shade_normal);
  std::string tiles = video_memory();

  // In process: the decoders.
  std::string nemesis = nemesis_encode(tiles, false, true), out, error;
  kosinski_kinds kinds;
  std::string kosinski = kosinski_encode(tiles.substr(0, 65536), kinds);
  double nemesis_us = decode_time([&] { decode_nemesis(nemesis, out, error); });
  double kosinski_us =
      decode_time([&] { decode_kosinski(kosinski, out, error); });

  // The editor with its art window: all of video memory, 2x, 32 a row.
  std::string path = "/tmp/level-editor-bench-vram.bin";
  if (FILE *f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(tiles.data(), 1, tiles.size(), f);
    std::fclose(f);
  }
  wait_shown(main_window);
  show_art_window_cb(nullptr, nullptr);
  art_window *art = the_art_window();
  art->resize(art->x(), art->y(), view_side, view_side + 40);
  open_art(path, art_format::raw);
  set_art_zoom(2);
  set_art_columns(32);
  refresh_art();
  std::remove(path.c_str());

  image_floor bare(view_side, view_side);
  std::vector<double> editor_times, bare_times;
  auto measure_editor = [&](bool keep) {
    wait_shown(main_window);
    wait_shown(art);
    double t = time_batch(operations_per_batch, editor_slider_step);
    if (keep)
      editor_times.push_back(t);
  };
  auto measure_bare = [&](bool keep) {
    art->hide();
    main_window->hide();
    double t = bare.time_steps(operations_per_batch);
    if (keep)
      bare_times.push_back(t);
  };
  take_turns(batches, measure_editor, measure_bare);
  std::fflush(stdout);
  std::fprintf(stderr, "art_slider_step %.2f %.2f %d %d\n",
               median(editor_times), median(bare_times), batches,
               operations_per_batch);
  std::fprintf(stderr, "nemesis_2048_tiles %.2f %zu\n", nemesis_us,
               nemesis.size());
  std::fprintf(stderr, "kosinski_64_kib %.2f %zu\n", kosinski_us,
               kosinski.size());
  return 0;
}
