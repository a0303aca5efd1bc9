// libFuzzer targets of the art decoders: FUZZ_DECODER picks one (1
// Nemesis, 2 Kosinski, 3 indexed PNG), whose tiles are then drawn.
#include "art/art.h"
#include "art/render.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(reinterpret_cast<const char *>(data), size);
  tile_art art;
  std::string error;
  bool ok = false;
#if FUZZ_DECODER == 1
  ok = read_art(art_format::nemesis, bytes, art, error);
#elif FUZZ_DECODER == 2
  ok = read_art(art_format::kosinski, bytes, art, error);
#else
  ok = read_art(art_format::png, bytes, art, error);
#endif
  if (ok && art.tiles <= 64) {
    uint8_t colours[64][3] = {};
    art_view view;
    view.zoom = 2;
    view.transparent = true;
    std::vector<uint8_t> rgb;
    int w, h;
    render_art(art, view, colours, rgb, w, h);
    art_entry_at(art, view, w / 2, h / 2);
  }
  return 0;
}
