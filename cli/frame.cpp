// level-palette frame: the screen of a save state, drawn as the console's
// video chip draws it, into a PNG.
#include "command.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "game/any_state.h"
#include "game/screen_colours.h"
#include "game/sonic_ram.h"
#include "io/paths.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string help() {
  return "Draws the active display of a save state (GST, BlastEm's or\n"
         "Mednafen's; 320 or 256 by 224 or 240 pixels) from its video "
         "chip's\n"
         "registers, video memory, scroll memory and colour memory, as the\n"
         "console shows it: planes, window, sprites, priority, shadow and\n"
         "highlight.\n" +
         options_help(frame_command);
}

int run(const options &o) {
  const command &c = frame_command;
  if (o.operands.size() != 2)
    return usage_error("frame takes STATE and OUT.png", c);
  const std::string &path = o.operands[0], &out = o.operands[1];
  int status = exit_ok;
  // Checked before any reading, so a wrong output name fails at once.
  if (!binary_output_fits(out, "png", c, status))
    return status;
  // An empty palette path means none was given, and "-" is a stream with no file to compare. The
  // test comes before the save, since afterwards the input would already be gone.
  for (const std::string &in : {path, o.palette_path})
    if (!in.empty() && in != "-" && out != "-" && same_file(in, out))
      return failure(out, "is an input; level-palette never writes over it");
  std::string state;
  if (!read_game_file(path, state))
    return exit_failed;
  // Has to pass before the any_ functions below take the state's bytes apart.
  std::string why = any_state_problem(state);
  if (!why.empty())
    return failure(shown(path), why);
  video_state video = any_video_state_of(state);
  why = screen_problem(video);
  if (!why.empty())
    return failure(shown(path), why);
  // The colours come from up to three places, each over the one before: colour memory, the game's
  // own buffers, then a palette file.
  word_list entries = any_state_colours(state);
  // The game's own palettes, when it is named and the state holds them.
  ram_palettes game;
  if (o.game != sonic_game::none) {
    // When the state lacks the buffers, colour memory is kept, and the message is left out if that
    // is all zeros.
    game = palettes_in_ram(o.game, any_state_ram(state));
    if (game.held)
      entries.assign(game.dry, game.dry + max_entries);
    else if (std::any_of(entries.begin(), entries.end(),
                         [](uint16_t w) { return w != 0; }))
      std::fprintf(stderr,
                   "%s: %s: the game's palette buffers are not in this "
                   "state\n",
                   program, shown(path).c_str());
  }
  // Laid over the entries gathered so far, so a short palette file changes only the entries it
  // covers.
  if (!o.palette_path.empty() &&
      !load_palette_entries(o.palette_path, o, entries))
    return exit_failed;
  screen_image screen;
  draw_screen(video, screen);
  screen_colours colours = colours_of_words(entries.data(), o.table);
  std::vector<uint8_t> rgb;
  // With the game's buffers at hand, the picture uses two sets of colours, split at the first
  // water row. A palette file reaches only the first set; the second comes straight from
  // game.water.
  if (game.held)
    screen_rgb_split(screen, colours, colours_of_words(game.water, o.table),
                     first_water_row(game, screen.height), o.view.zoom, rgb);
  else
    screen_rgb(screen, colours, o.view.zoom, rgb);
  std::string png;
  // The size must use the same zoom that filled rgb, or rows and pixels would no longer line up.
  if (!write_rgb_png(rgb, screen.width * o.view.zoom,
                     screen.height * o.view.zoom, png, why))
    return failure(output_name(out), why);
  return save_bytes(out, png);
}

} // namespace

const command frame_command = {"frame", "[OPTIONS] STATE OUT.png", help, run};
