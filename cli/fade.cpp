// level-palette fade: a palette after each step of one of the games' fades,
// one raw palette after the other or a PNG strip, to check against the
// game's frames.
#include "command.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "art/render.h"
#include "io/paths.h"
#include "palette/colour_words.h"
#include "palette/fade.h"
#include "palette/palette.h"

namespace {

// The strip's cells: an entry's colour, pixels each way.
constexpr int cell = 8;

std::string help() {
  return "Writes the palette after each of the 22 steps of a fade as the "
         "Sonic games\n"
         "do it (each step moves every colour one level in one channel): "
         "22 raw\n"
         "palettes of 128 bytes, one after the other, or with --to png a "
         "strip of\n"
         "22 rows of 64 colours. PALETTE is read as frame --palette reads "
         "one.\n" +
         options_help(fade_command);
}

int run(const options &o) {
  const command &c = fade_command;
  if (o.operands.size() != 2)
    return usage_error("fade takes PALETTE and OUT", c);
  if (!o.kind_set)
    return usage_error("fade needs --kind from-black, to-black, from-white or "
                       "to-white",
                       c);
  if (o.to_set && o.to != palette_format::raw && o.to != palette_format::png)
    return usage_error("fade writes raw or png", c);
  // The range is half-open: first is included and end is not, so the default 0 to 64 takes in the
  // whole palette.
  size_t first = o.entries_set ? o.first : 0;
  size_t end = o.entries_set ? o.end : max_entries;
  if (end > max_entries)
    return usage_error("--entries of a fade are within 0:64", c);
  const std::string &path = o.operands[0], &out = o.operands[1];
  int status = exit_ok;
  // Only --to chooses the format; without it the output is raw. OUT is checked before the palette
  // is loaded.
  if (!binary_output_fits(
          out, o.to_set && o.to == palette_format::png ? "png" : "bin", c,
          status))
    return status;
  if (path != "-" && out != "-" && same_file(path, out))
    return failure(out, "is an input; level-palette never writes over it");
  word_list entries;
  if (!load_palette_entries(path, o, entries))
    return exit_failed;
  uint16_t palette[palette_entries];
  std::copy(entries.begin(), entries.end(), palette);
  std::vector<uint16_t> steps;
  // Counting starts at 1, so the palette before the fade is not in the output. Each step is worked
  // out from the loaded palette, not from the step before.
  for (int step = 1; step <= fade_steps; step++) {
    uint16_t faded[palette_entries];
    fade_at_step(o.kind, palette, static_cast<int>(first),
                 static_cast<int>(end), step, faded);
    // All 64 entries are added even when --entries narrows the fade, so step s always starts at
    // word (s - 1) * 64.
    steps.insert(steps.end(), faded, faded + palette_entries);
  }
  std::string bytes;
  if (o.to_set && o.to == palette_format::png) {
    // 64 entries of 8 pixels make 512 across, and 22 steps make 176 down.
    const int width = palette_entries * cell, height = fade_steps * cell;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) {
        // Integer division finds the cell: pixel x 20, y 9 is column 2 of row 1, so word 66, which
        // is entry 2 after step 2.
        rgb colour = word_rgb(
            steps[static_cast<size_t>(y / cell * palette_entries + x / cell)],
            o.table);
        // Three bytes a pixel, row after row: x 20, y 9 starts at byte 3 * (9 * 512 + 20) = 13884.
        uint8_t *p = &pixels[3 * (static_cast<size_t>(y) * width + x)];
        p[0] = colour.red;
        p[1] = colour.green;
        p[2] = colour.blue;
      }
    std::string why;
    if (!write_rgb_png(pixels, width, height, bytes, why))
      return failure(out, why);
  } else {
    for (uint16_t w : steps) {
      // High byte first, as the console stores words: $0EEE becomes 0E EE.
      bytes += static_cast<char>(w >> 8);
      bytes += static_cast<char>(w & 0xFF);
    }
  }
  // Both formats are built whole in memory first, so a failed PNG encoding leaves OUT untouched.
  return save_bytes(out, bytes);
}

} // namespace

const command fade_command = {"fade", "[OPTIONS] PALETTE OUT", help, run};
