// libFuzzer target of the true-colour PNG reader: any PNG as RGBA, then,
// for a small picture, its reduction to the palette lines (the first byte
// after the PNG's signature choosing the dither, the lines and the
// transparency), its indexed PNG and its tiles.
#include "art/quantise.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(reinterpret_cast<const char *>(data), size);
  rgba_picture picture;
  std::string error;
  if (!read_rgba_png(bytes, picture, error) ||
      static_cast<size_t>(picture.width) * picture.height > 4096)
    return 0;
  const uint8_t choice = size > 8 ? data[8] : 0;
  quantise_settings s;
  s.dither = static_cast<dither_kind>(choice % 3);
  s.transparent = static_cast<transparency>(choice / 3 % 3);
  s.roles[3] = choice & 0x10 ? line_role::kept : line_role::chosen;
  s.roles[2] = choice & 0x20 ? line_role::unused : line_role::chosen;
  s.table = choice & 0x40 ? measured_levels : linear_levels;
  s.words[50] = 0x0FFF; // a stray word on a kept line
  quantised_picture q;
  if (!quantise_picture(picture, s, q, error))
    return 0;
  std::string png;
  write_indexed_png(q, s.table, false, png, error);
  console_tiles(q);
  return 0;
}
