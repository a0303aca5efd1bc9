// A libFuzzer target of the emulators' save states: any bytes as BlastEm's
// and Mednafen's (and so the GST state's) through the one face of the
// three, and any state that reads written back and read again.
#include "game/any_state.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(reinterpret_cast<const char *>(data), size);
  for (const char *name : {"game.mc0", "quicksave.state", "game.gs0", "-"})
    is_any_state_file(name, bytes);
  state_contents read;
  if (!read_any_state(bytes, read).empty()) {
    std::string untouched = bytes;
    if (patch_any_state_colours(untouched, word_list(64, 0x0222)).empty() ||
        untouched != bytes)
      std::abort(); // a refused state is never written
    return 0;
  }
  if (read.colours.size() != 64 || read.video.vram.size() != 0x10000 ||
      (!read.ram.empty() && read.ram.size() != 0x10000))
    std::abort();
  std::string patched = bytes;
  word_list words(64, 0x0222);
  words[7] = 0x0E4A;
  if (!patch_any_state_colours(patched, words).empty())
    std::abort(); // a state that reads takes its colours back
  state_contents again;
  if (!read_any_state(patched, again).empty() || again.colours != words ||
      again.video.vram != read.video.vram || again.ram != read.ram)
    std::abort();
  return 0;
}
