// Raw tiles: 32 bytes a tile, as video memory holds them.
#include "art.h"

namespace {

// Unpacks tile bytes to one byte a pixel, for raw files and for decoded Nemesis data alike. The
// checks come before art is replaced, so a failure leaves it unchanged.
constexpr size_t tile_pixels = tile_side * tile_side;

} // namespace

const char *const too_many_tiles = "more than 1 MiB of tiles (32,768)";

bool tiles_of_bytes(const std::string &bytes, tile_art &art,
                    std::string &error) {
  if (bytes.empty()) {
    error = "the file holds no tiles";
    return false;
  }
  if (bytes.size() % tile_bytes) {
    error = "raw tiles are 32 bytes each, the file has " +
            std::to_string(bytes.size()) + " bytes";
    return false;
  }
  if (bytes.size() > max_tile_bytes) {
    error = too_many_tiles;
    return false;
  }
  art = tile_art();
  art.tiles = bytes.size() / tile_bytes;
  art.pixels.resize(art.tiles * tile_pixels);
  // The high nibble is the left pixel: byte 5 holding 0x3A sets pixel 10 to 3 and pixel 11 to 10.
  for (size_t i = 0; i < bytes.size(); i++) {
    auto b = static_cast<uint8_t>(bytes[i]);
    art.pixels[2 * i] = b >> 4;
    art.pixels[2 * i + 1] = b & 0x0F;
  }
  return true;
}
