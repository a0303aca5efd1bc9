// Writes a scene's GST save state for the emulator and the editor, and
// prints the size of its screen ("320x224"), then, for each shade the
// screen shows (normal, shadow, highlight), a pixel of that shade whose
// entry's blue is at least 4, so that a step down shows: "SHADE X Y ENTRY";
// and "interlaced" when the chip is in an interlace mode, whose two fields
// the emulator's window weaves. With a ROM (tests/e2e/blastem/scene.s,
// assembled) and a name for its copy, also writes that ROM with the scene
// at 0x1000, to be written into the chip through its ports by an emulator
// that cannot load a GST state.
// Usage: make_scene NAME STATE PC [ROM OUT-ROM]
#include "game/scenes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Puts the scene where the scene ROM reads it: registers at 0x1000, colour
// memory at 0x1020, vertical-scroll memory at 0x10A0 and video memory at
// 0x1100, each word with its high byte first as the 68000 reads it.
bool write_scene_rom(const scene &s, const char *loader, const char *out) {
  std::ifstream in(loader, std::ios::binary);
  std::string rom{std::istreambuf_iterator<char>(in),
                  std::istreambuf_iterator<char>()};
  if (rom.size() != 0x11100)
    return false;
  auto put_word = [&](size_t at, uint16_t w) {
    rom[at] = static_cast<char>(w >> 8);
    rom[at + 1] = static_cast<char>(w & 0xFF);
  };
  for (size_t i = 0; i < 24; i++)
    rom[0x1000 + i] = static_cast<char>(s.video.registers[i]);
  for (size_t e = 0; e < 64; e++)
    put_word(0x1020 + 2 * e, s.cram[e]);
  for (size_t i = 0; i < 40; i++)
    put_word(0x10A0 + 2 * i, s.video.vsram[i]);
  for (size_t i = 0; i < s.video.vram.size(); i++)
    rom[0x1100 + i] = static_cast<char>(s.video.vram[i]);
  std::ofstream o(out, std::ios::binary);
  o.write(rom.data(), static_cast<std::streamsize>(rom.size()));
  return static_cast<bool>(o);
}

} // namespace

int main(int argc, char **argv) {
  scene s;
  if ((argc != 4 && argc != 6) || !scenes::scene_named(argv[1], s)) {
    std::fprintf(stderr, "usage: make_scene NAME STATE PC [ROM OUT-ROM]\n");
    return 2;
  }
  std::string state =
      scene_state(s, static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0)));
  std::ofstream out(argv[2], std::ios::binary);
  out.write(state.data(), static_cast<std::streamsize>(state.size()));
  if (argc == 6 && !write_scene_rom(s, argv[4], argv[5])) {
    std::fprintf(stderr, "make_scene: cannot write %s from %s\n", argv[5],
                 argv[4]);
    return 1;
  }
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
