// A libFuzzer target of the Enigma map decoder, and of drawing what it
// decodes with a few tiles.
#include "art/map.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(reinterpret_cast<const char *>(data), size);
  map_words words;
  std::string error;
  uint16_t base = size ? static_cast<uint16_t>(data[0] * 0x111) : 0;
  if (!decode_enigma(bytes, base, words, error) || words.size() > 4096)
    return 0;
  tile_art art;
  tiles_of_bytes(std::string(32 * 4, '\x12'), art, error);
  uint8_t colours[64][3] = {};
  map_view view;
  view.columns = 1 + static_cast<int>(words.size() % 40);
  view.art_at = size > 1 ? data[1] : 0;
  int w, h;
  map_size(words, view, w, h);
  std::vector<uint8_t> rgb;
  render_map_region(art, words, view, colours, 0, 0, w, h, rgb);
  map_entry_at(art, words, view, w / 2, h / 2);
  return 0;
}
