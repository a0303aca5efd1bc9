// The state of the console's video chip, from which its screen is drawn
// (screen.h): what a save state holds of it (save_state.h).
#ifndef GAME_VIDEO_STATE_H
#define GAME_VIDEO_STATE_H

#include <cstdint>
#include <vector>

// The chip's registers, video memory and vertical-scroll memory.
struct video_state {
  uint8_t registers[24] = {};
  std::vector<uint8_t> vram = std::vector<uint8_t>(0x10000); // 64 KiB
  uint16_t vsram[40] = {};                                   // 40 words
};

#endif
