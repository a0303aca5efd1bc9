// The cost of a played cycle frame: with a save state's screen open (320 by
// 224, 80 sprites) beside the main window, a frame of a cycle of one entry
// the screen shows, against a colour-slider step of that same entry; and a
// frame of a cycle of four entries, against the same step. Each operation is
// timed until the X server has done the drawing; the two take turns at
// going first. Results go to standard error as "NAME FRAME_US STEP_US
// BATCHES OPERATIONS" lines; the editor's log goes to standard output.
#include "app/art_window.h"
#include "app/editor.h"
#include "app/screen_window.h"
#include "game/scenes.h"
#include "image_floor.h"
#include "ops/cycles.h"
#include "ops/editing.h"
#include "ops/open_files.h"
#include "palette/palette.h"
#include "timing.h"
#include "view/refresh.h"

#include <FL/Fl.H>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int operations_per_batch = 100;
constexpr int batches = 9;

// A cycle file of 8 frames of k words, each frame's words their own.
void write_cycle_file(const std::string &path, int k) {
  if (FILE *f = std::fopen(path.c_str(), "wb")) {
    for (int i = 0; i < 8 * k; i++) {
      uint8_t word[2] = {static_cast<uint8_t>(i % 8 * 2),
                         static_cast<uint8_t>((i / 8 % 8 * 2) << 4 | 0x0E)};
      std::fwrite(word, 1, 2, f);
    }
    std::fclose(f);
  }
}

// Plays a cycle of the entries given, one frame a step, every frame new.
void play_cycle_of(const std::string &folder, const std::vector<int> &entries) {
  colour_cycle c;
  c.file = "bench-cycle-" + std::to_string(entries.size()) + ".bin";
  write_cycle_file(folder + "/" + c.file, static_cast<int>(entries.size()));
  c.entries = entries;
  c.listed = true;
  c.period = 1;
  stop_cycles();
  use_cycles({c}, folder, "the benchmark");
  start_cycles();
}

void played_frame(int) {
  show_change(next_video_frame());
}

} // namespace

int main(int argc, char **argv) {
  set_shade(shade_normal);
  scene s = scenes::sprite_layer(true); // 80 sprites over both planes
  std::string folder = argc > 1 ? argv[1] : "/tmp";
  std::string path = folder + "/level-editor-time.gs0";
  std::string state = scene_state(s, 0x200);
  if (FILE *f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(state.data(), 1, state.size(), f);
    std::fclose(f);
  }
  screen_image image;
  draw_screen(s.video, image);

  wait_shown(main_window);
  open_path(path);
  if (art_window_shown())
    the_art_window()->hide();
  screen_window *screen = the_screen_window();
  // An entry the screen shows, and three beside it.
  int entry = screen_entry(image.pixels[100 * 320 + 100]);
  std::vector<int> four = {entry, (entry + 1) % 64, (entry + 2) % 64,
                           (entry + 3) % 64};
  show_change(pick_entry(entry));

  std::vector<double> one_times, four_times, step_times;
  auto measure_frames = [&](bool keep) {
    wait_shown(main_window);
    wait_shown(screen);
    play_cycle_of(folder, {entry});
    double one = time_batch(operations_per_batch, played_frame);
    play_cycle_of(folder, four);
    double many = time_batch(operations_per_batch, played_frame);
    show_change(stop_cycles());
    if (keep) {
      one_times.push_back(one);
      four_times.push_back(many);
    }
  };
  auto measure_step = [&](bool keep) {
    wait_shown(main_window);
    wait_shown(screen);
    double t = time_batch(operations_per_batch, editor_slider_step);
    if (keep)
      step_times.push_back(t);
  };
  take_turns(batches, measure_frames, measure_step);
  std::remove(path.c_str());
  std::remove((folder + "/bench-cycle-1.bin").c_str());
  std::remove((folder + "/bench-cycle-4.bin").c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "played_frame %.2f %.2f %d %d\n", median(one_times),
               median(step_times), batches, operations_per_batch);
  std::fprintf(stderr, "played_frame_4 %.2f %.2f %d %d\n", median(four_times),
               median(step_times), batches, operations_per_batch);
  return 0;
}
