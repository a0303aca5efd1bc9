// A libFuzzer target of the screen renderer: any register values, scroll
// memory and video memory (the input fills them, then repeats), drawn
// whole, in every interlace mode: nothing may be read outside the video
// memory.
#include "game/screen_colours.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  video_state v;
  size_t at = 0;
  auto next = [&]() { return data[at++ % size]; };
  for (uint8_t &r : v.registers)
    r = next();
  for (uint16_t &w : v.vsram)
    w = static_cast<uint16_t>(next() << 8 | next());
  for (uint8_t &b : v.vram)
    b = next();
  v.registers[1] |= 0x04; // the Mega Drive's own mode: any other is refused
  screen_image screen;
  draw_screen(v, screen);
  uint16_t words[64] = {};
  std::vector<uint8_t> rgb;
  screen_rgb(screen, colours_of_words(words, linear_levels), 1, rgb);
  return 0;
}
