/*
 * Keeps one decoded screen in shown_screen and turns it into RGB on demand. Opening a save state
 * fills the image, the entries of its rows and the first water row, and the zoom and press
 * functions then work on that stored image. Colours are looked up from the palettes shown at the
 * time of the call, so a palette edit needs no new decoding. What altered goes back to the caller
 * as a change, empty when nothing did.
 */
#include "screen.h"

#include "game/any_state.h"
#include "io/file_io.h"
#include "ops/editing.h"
#include "palette/colour_words.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/shown.h"

shown_screen_state shown_screen;

namespace {

unsigned screens_drawn = 0; // kept across resets: a serial is never reused

change screen_changed() {
  change c;
  c.screen = true;
  return c;
}

} // namespace

outcome show_screen_of(const std::string &path, const std::string &state) {
  video_state video = any_video_state_of(state);
  std::string why = screen_problem(video);
  // Asked before shown_screen is touched, which is how a failure leaves the earlier screen whole.
  if (!why.empty())
    return fail_with(failure_kind::screen_failed, 0, why);
  draw_screen(video, shown_screen.image);
  shown_screen.row_entries = entries_by_row(shown_screen.image);
  shown_screen.first_water_row = shown_screen.image.height;
  ram_palettes game = palettes_in_ram(shown_screen.game, any_state_ram(state));
  if (game.held)
    shown_screen.first_water_row =
        first_water_row(game, shown_screen.image.height);
  shown_screen.serial = ++screens_drawn;
  shown_screen.path = path;
  shown_screen.open = true;
  log_line("screen: %s, %d x %d", printable_name(path).c_str(),
           shown_screen.image.width, shown_screen.image.height);
  outcome r;
  r.changed = screen_changed();
  return r;
}

change set_screen_zoom(int zoom) {
  if (zoom < 1 || zoom > max_screen_zoom || zoom == shown_screen.zoom)
    return {};
  shown_screen.zoom = zoom;
  return screen_changed();
}

change pick_screen_pixel(int x, int y) {
  const screen_image &s = shown_screen.image;
  int zoom = shown_screen.zoom;
  if (!shown_screen.open || x < 0 || y < 0 || x >= s.width * zoom ||
      y >= s.height * zoom)
    return {};
  // The press is in zoomed pixels, so it is divided down first: at zoom 3 in an image 320 wide,
  // (10, 7) is image pixel (3, 2), index 2 * 320 + 3 = 643.
  int e = screen_entry(
      s.pixels[static_cast<size_t>(y / zoom) * s.width + x / zoom]);
  if (e == selected_entry)
    return {}; // a press on the selected entry's box does nothing
  return pick_entry(e);
}

bool screen_open() {
  return shown_screen.open;
}

screen_colours shown_screen_colours() {
  uint16_t words[palette_entries];
  shown_dry_words(words); // the store's, or what is shown over it
  return colours_of_words(words, level_table_in_use);
}

screen_colours shown_screen_water_colours() {
  uint16_t words[palette_entries];
  shown_water_words(words);
  return colours_of_words(words, level_table_in_use);
}

void shown_screen_rgb(std::vector<uint8_t> &rgb) {
  screen_rgb_split(shown_screen.image, shown_screen_colours(),
                   shown_screen_water_colours(), shown_screen.first_water_row,
                   shown_screen.zoom, rgb);
}
