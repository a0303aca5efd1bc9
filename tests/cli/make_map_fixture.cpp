// Writes the plane map and the art of the memory test: a 3 KiB Enigma map
// of 65,536 words counting up through every tile, palette line, flip and
// priority (runs of incremental words, made by the tests' encoder), and
// 64 KiB of raw tiles of noise, so that a map drawn from them at zoom 8 is
// as large and as little compressible as a map can be.
// Usage: make_map_fixture MAP.eni ART.bin
#include "art/map_fixture.h"

#include <cstdio>
#include <fstream>

namespace {

// Writes bytes to path; false when that failed.
bool write(const char *path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_map_fixture MAP.eni ART.bin\n");
    return 2;
  }
  std::vector<uint16_t> words(65536);
  for (size_t i = 0; i < words.size(); i++)
    words[i] = static_cast<uint16_t>(i);
  enigma_kinds kinds;
  std::string map = enigma_encode(words, 11, 0x1F, 0, 0xFFFF, kinds);
  std::string art(65536, '\0');
  uint32_t seed = 1;
  for (char &c : art) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  return write(argv[1], map) && write(argv[2], art) ? 0 : 1;
}
