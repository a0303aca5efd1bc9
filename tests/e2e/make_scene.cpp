// Writes a scene's GST save state for the emulator and the editor, and
// prints the size of its screen ("320x224"), then, for each shade the
// screen shows (normal, shadow, highlight), a pixel of that shade whose
// entry's blue is at least 4, so that a step down shows: "SHADE X Y ENTRY";
// and "interlaced" when the chip is in an interlace mode, whose two fields
// the emulator's window weaves.
// Usage: make_scene NAME STATE PC
#include "game/scenes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char **argv) {
  scene s;
  if (argc != 4 || !scenes::scene_named(argv[1], s)) {
    std::fprintf(stderr, "usage: make_scene NAME STATE PC\n");
    return 2;
  }
  std::string state =
      scene_state(s, static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0)));
  std::ofstream out(argv[2], std::ios::binary);
  out.write(state.data(), static_cast<std::streamsize>(state.size()));
  screen_image screen;
  draw_screen(s.video, screen);
  std::printf("%dx%d\n", screen.width, screen.height);
  const char *names[] = {"normal", "shadow", "highlight"};
  for (int shade = 0; shade < 3; shade++) {
    bool found = false;
    for (int y = 8; y < screen.height - 8 && !found; y++)
      for (int x = 8; x < screen.width - 8 && !found; x++) {
        uint8_t p = screen.pixels[static_cast<size_t>(y) * screen.width + x];
        int e = screen_entry(p);
        if (screen_shade(p) == shade && (s.cram[e] >> 8 & 0xE) >= 4) {
          std::printf("%s %d %d %d\n", names[shade], x, y, e);
          found = true;
        }
      }
  }
  if (s.video.registers[12] & 0x02)
    std::printf("interlaced\n");
  return out ? 0 : 1;
}
