// The screen window's cost: a colour-slider step with the screen of a save
// state open (320 by 224, 80 sprites, the art window closed), against a
// bare FLTK window that uploads one 320 by 224 image a step, both timed
// until the X server has done the drawing, with the step's two parts (the
// main window's, the screen window's) timed alone; and, in process, drawing
// that frame from the state and decoding a 64 by 32 Enigma map that uses every
// kind of run. Results go to standard error as "NAME A B BATCHES
// OPERATIONS" lines (microseconds); the editor's log goes to standard
// output. With an argument, writes the scene's state there too, for the
// command-line rows.
#include "app/art_window.h"
#include "app/editor.h"
#include "app/screen_window.h"
#include "art/map.h"
#include "art/map_fixture.h"
#include "game/scenes.h"
#include "image_floor.h"
#include "ops/editing.h"
#include "ops/open_files.h"
#include "palette/palette.h"
#include "timing.h"
#include "view/controls.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int operations_per_batch = 100;
constexpr int batches = 9;
constexpr int screen_width = 320, screen_height = 224;

// The median of 101 runs of f, in microseconds.
template <typename F> double time_in_process(F f) {
  return median_microseconds(101, f);
}

// A 64 by 32 map with runs of every kind among cells of their own: the
// incremental word counting up, the literal word, one value repeated,
// counting up, counting down, and values each their own.
std::vector<uint16_t> map_of_every_run() {
  std::vector<uint16_t> words;
  scenes::seeded n(5);
  uint16_t incremental = 0x0001;
  while (words.size() < 64 * 32) {
    uint16_t w = static_cast<uint16_t>(n.next(4) << 13 | n.next(2) << 11 |
                                       (16 + n.next(48)));
    int kind = n.next(6), count = 1 + n.next(8);
    for (int k = 0; k < count && words.size() < 64 * 32; k++)
      words.push_back(kind == 0   ? incremental++
                      : kind == 1 ? 0x0000
                      : kind == 2 ? w
                      : kind == 3 ? static_cast<uint16_t>(w + k)
                      : kind == 4 ? static_cast<uint16_t>(w + 8 - k)
                                  : static_cast<uint16_t>(w + 2 * k % 7));
  }
  return words;
}

} // namespace

int main(int argc, char **argv) {
  set_shade(shade_normal);
  scene s = scenes::sprite_layer(true); // 80 sprites over both planes
  std::string state = scene_state(s, 0x200);
  std::string path = argc > 1 ? argv[1] : "/tmp/level-editor-bench.gs0";
  if (FILE *f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(state.data(), 1, state.size(), f);
    std::fclose(f);
  }

  // In process: the frame, in its own mode and under shadow/highlight,
  // and the Enigma decoder.
  screen_image image;
  double frame_us = time_in_process([&] { draw_screen(s.video, image); });
  scene shaded = s;
  shaded.video.registers[12] |= 0x08;
  double shaded_us = time_in_process([&] { draw_screen(shaded.video, image); });
  enigma_kinds kinds;
  std::string enigma =
      enigma_encode(map_of_every_run(), 6, 0x1F, 0x0001, 0x0000, kinds);
  map_words words;
  std::string error;
  double enigma_us =
      time_in_process([&] { decode_enigma(enigma, 0, words, error); });
  for (int t : {0, 1, 4, 5, 6, 7})
    if (!kinds.runs[t])
      std::fprintf(stderr, "note: the map uses no run of type %d\n", t);

  // The editor with the state's screen open and the art window closed.
  wait_shown(main_window);
  open_path(path);
  if (argc < 2)
    std::remove(path.c_str());
  if (art_window_shown())
    the_art_window()->hide();
  screen_window *screen = the_screen_window();

  image_floor bare(screen_width, screen_height);

  // Every step changes an entry the screen shows.
  int entry = screen_entry(image.pixels[100 * screen_width + 100]);
  show_change(pick_entry(entry));
  std::vector<double> editor_times, bare_times, main_times, redraw_times;
  // The step with both windows; then, to show where its time goes, the
  // same step with the screen window closed and the screen window's
  // redraw of every colour alone.
  auto measure_editor = [&](bool keep) {
    wait_shown(main_window);
    wait_shown(screen);
    double t = time_batch(operations_per_batch, editor_slider_step);
    screen->hide();
    double main_alone = time_batch(operations_per_batch, editor_slider_step);
    main_window->hide();
    wait_shown(screen);
    double redraw = time_batch(operations_per_batch, [&](int) {
      screen->canvas->colours_changed(~uint64_t{0});
    });
    screen->hide();
    if (keep) {
      editor_times.push_back(t);
      main_times.push_back(main_alone);
      redraw_times.push_back(redraw);
    }
  };
  auto measure_bare = [&](bool keep) {
    double t = bare.time_steps(operations_per_batch);
    if (keep)
      bare_times.push_back(t);
  };
  take_turns(batches, measure_editor, measure_bare);
  std::fflush(stdout);
  std::fprintf(stderr, "screen_slider_step %.2f %.2f %d %d\n",
               median(editor_times), median(bare_times), batches,
               operations_per_batch);
  std::fprintf(stderr, "main_window_step %.2f\n", median(main_times));
  std::fprintf(stderr, "screen_redraw %.2f\n", median(redraw_times));
  std::fprintf(stderr, "frame_80_sprites %.2f %.2f\n", frame_us, shaded_us);
  std::fprintf(stderr, "enigma_64_by_32 %.2f %zu\n", enigma_us, enigma.size());
  return 0;
}
