// A zone's costs, on a test-made Sonic 1 level the size of Green Hill Zone
// Act 1 (830 Nemesis tiles, 439 Enigma blocks, 82 Kosinski chunks, a
// foreground of 48 by 5 chunks, sky above ground): in process, opening its
// section against
// decoding its files alone, and drawing the whole foreground (12,288 by
// 1,280 pixels) into entries and into colours; then a colour-slider step
// with the level window open (its 640 by 448 view) against a bare FLTK
// window that uploads one 640 by 448 image a step, both timed until the X
// server has done the drawing. Results go to standard error as "NAME A B
// ..." lines (microseconds); the editor's log goes to standard output.
// With an argument, the zone's files stay in that folder, for the
// command-line row.
#include "game/zone.h"
#include "app/art_window.h"
#include "app/editor.h"
#include "app/level_window.h"
#include "game/zone_fixture.h"
#include "image_floor.h"
#include "ops/editing.h"
#include "ops/zone.h"
#include "palette/palette.h"
#include "timing.h"
#include "view/level_view.h"
#include "view/refresh.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int operations_per_batch = 100;
constexpr int batches = 9;
constexpr int tiles = 830, blocks = 439, chunks = 82;
constexpr int layout_width = 48, layout_height = 5;
constexpr int view_width = 640, view_height = 448;

struct seeded {
  uint32_t state;
  explicit seeded(uint32_t seed) : state(seed) {}
  int next(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
  }
};

// Tiles with runs of a colour, as art has them: each row one to three
// runs, a few tiles mostly transparent, tile 0 empty.
std::string level_tiles(seeded &n) {
  std::string t(32, '\0');
  for (int tile = 1; tile < tiles; tile++) {
    const bool sparse = n.next(4) == 0;
    for (int row = 0; row < 8; row++) {
      int pixels[8];
      int x = 0;
      while (x < 8) {
        int run = 1 + n.next(8), colour = sparse && n.next(3) ? 0 : n.next(16);
        for (; run > 0 && x < 8; run--)
          pixels[x++] = colour;
      }
      for (int k = 0; k < 8; k += 2)
        t += static_cast<char>(pixels[k] << 4 | pixels[k + 1]);
    }
  }
  return t;
}

// A Green-Hill-sized zone: its files and its project file.
zone_files green_hill_sized() {
  seeded n(37);
  zone_files z;
  z.project = "levels/SonLVL.ini";
  std::string art = level_tiles(n);
  z.files["art/one.nem"] = nemesis_encode(art.substr(0, 461 * 32), false, true);
  z.files["art/two.nem"] = nemesis_encode(art.substr(461 * 32), true, true);
  // Block 0 empty, as the empty chunk 0 draws it; chunks of runs of one
  // block along their rows, as ground and walls are.
  std::vector<uint16_t> block_words(4, 0);
  for (int b = 4; b < blocks * 4; b++)
    block_words.push_back(static_cast<uint16_t>(
        n.next(4) << 13 | n.next(4) << 11 | (1 + n.next(tiles - 1))));
  z.files["map16/blocks.eni"] = enigma_of(block_words);
  std::vector<uint16_t> chunk_words;
  while (chunk_words.size() < static_cast<size_t>(chunks) * 256) {
    uint16_t w = static_cast<uint16_t>(n.next(4) << 11 | n.next(blocks));
    for (int run = 1 + n.next(8); run > 0; run--)
      chunk_words.push_back(w);
  }
  chunk_words.resize(static_cast<size_t>(chunks) * 256);
  z.files["map256/chunks.kos"] = kosinski_of(word_bytes(chunk_words));
  // As Green Hill's: two rows of sky (chunk 0), a row with a third of its
  // cells of chunks, two rows of ground.
  std::string fg(1, static_cast<char>(layout_width - 1));
  fg += static_cast<char>(layout_height - 1);
  for (int y = 0; y < layout_height; y++)
    for (int x = 0; x < layout_width; x++)
      fg += static_cast<char>(
          y < 2 || (y == 2 && n.next(3)) ? 0 : 1 + n.next(chunks));
  z.files["levels/fg.bin"] = fg;
  z.files["levels/bg.bin"] = std::string("\x00\x00\x01", 3);
  z.files["palette/Sonic.bin"] = palette_file(16, 1);
  z.files["palette/Zone.bin"] = palette_file(48, 40);
  z.files[z.project] =
      "version=S1\n"
      "[Green Hill Sized]\n"
      "tiles=../art/one.nem|../art/two.nem\n"
      "blocks=../map16/blocks.eni\n"
      "chunks=../map256/chunks.kos\n"
      "fglayout=fg.bin\n"
      "bglayout=bg.bin\n"
      "palette=../palette/Sonic.bin:0:0:16|../palette/Zone.bin:0:16:48\n";
  return z;
}

} // namespace

int main(int argc, char **argv) {
  set_shade(shade_normal);
  zone_files z = green_hill_sized();
  zone_project project = project_of(z);
  const zone_section &section = project.sections[0];
  zone_reader read = memory_reader(z);

  // In process: the section opened, against its files decoded alone.
  zone_contents contents;
  double open_us = median_microseconds(
      31, [&] { open_zone_section(section, read, contents); });
  double decode_us = median_microseconds(31, [&] {
    std::string out, error;
    map_words words;
    decode_nemesis(z.files["art/one.nem"], out, error);
    decode_nemesis(z.files["art/two.nem"], out, error);
    decode_enigma(z.files["map16/blocks.eni"], 0, words, error);
    decode_kosinski(z.files["map256/chunks.kos"], out, error);
  });
  if (!contents.problems.empty())
    std::fprintf(stderr, "note: %s: %s\n", contents.problems[0].file.c_str(),
                 contents.problems[0].reason.c_str());

  // In process: the whole foreground, into entries, then into colours.
  const level_data &level = contents.level;
  int width, height;
  level_size(level, level_layer::foreground, width, height);
  std::vector<uint8_t> entries(static_cast<size_t>(width) * height);
  std::vector<uint64_t> rows(static_cast<size_t>(height));
  std::vector<uint32_t> xrgb(entries.size());
  std::vector<uint8_t> rgb(entries.size() * 3);
  uint32_t colours[64];
  for (int e = 0; e < 64; e++)
    colours[e] = 0x010203u * static_cast<uint32_t>(e);
  double entries_us = median_microseconds(11, [&] {
    draw_level_entries(level, level_layer::foreground, 32, 0, 0, width, height,
                       entries.data(), rows.data());
  });
  double xrgb_us = median_microseconds(11, [&] {
    entries_to_xrgb(entries.data(), width, height, 1, colours, 0xFF00FF,
                    xrgb.data());
  });
  double rgb_us = median_microseconds(11, [&] {
    entries_to_rgb(entries.data(), width, height, 1, colours, 0xFF00FF,
                   rgb.data());
  });

  // The editor with the level window open, the art window closed.
  std::string folder = argc > 1 ? argv[1] : "/tmp/level-editor-bench-zone";
  std::string path = write_zone(z, folder);
  wait_shown(main_window);
  show_change(open_zone(path, "Green Hill Sized").changed);
  if (argc < 2)
    std::filesystem::remove_all(folder);
  if (art_window_shown())
    the_art_window()->hide();
  level_window *window = the_level_window();
  window->resize(window->x(), window->y(), view_width + 16,
                 window->h() - window->canvas->h() + view_height);
  image_floor bare(view_width, view_height);
  // Every step changes the entry the view shows most.
  wait_shown(window);
  Fl::flush();
  std::vector<size_t> counts(256, 0);
  for (uint8_t e : window->canvas->entries)
    counts[e]++;
  int entry = 0;
  for (int e = 0; e < 64; e++)
    if (counts[static_cast<size_t>(e)] > counts[static_cast<size_t>(entry)])
      entry = e;
  show_change(pick_entry(entry));
  std::vector<double> editor_times, bare_times, rows_put;
  auto measure_editor = [&](bool keep) {
    wait_shown(main_window);
    wait_shown(window);
    double t = time_batch(operations_per_batch, editor_slider_step);
    if (keep) {
      editor_times.push_back(t);
      rows_put.push_back(window->canvas->rows_drawn);
    }
    window->hide();
    main_window->hide();
  };
  auto measure_bare = [&](bool keep) {
    double t = bare.time_steps(operations_per_batch);
    if (keep)
      bare_times.push_back(t);
  };
  take_turns(batches, measure_editor, measure_bare);
  std::fflush(stdout);
  std::fprintf(stderr, "zone_open %.2f %.2f\n", open_us, decode_us);
  std::fprintf(stderr, "level_draw %d %d %.2f %.2f %.2f\n", width, height,
               entries_us, xrgb_us, rgb_us);
  std::fprintf(stderr, "level_slider_step %.2f %.2f %d %d %.0f\n",
               median(editor_times), median(bare_times), batches,
               operations_per_batch, median(rows_put));
  return 0;
}
