// Enigma, the era's coder for plane maps: runs of an incrementing word, of
// a literal word, and of inline values that carry only the flag bits the
// header's mask names and an N-bit tile, in one bit stream read from the
// most significant bit.
#include "map.h"

#include "bit_reader.h"

namespace {

// The flag bits an inline value may carry, in the order it carries them,
// with the mask bit that says it does and where it goes in the word.
struct flag_bit {
  uint8_t mask;
  uint16_t word_bit;
};
constexpr flag_bit flag_order[] = {
    {0x10, 0x8000}, // priority
    {0x08, 0x4000}, // palette line, high bit
    {0x04, 0x2000}, // palette line, low bit
    {0x02, 0x1000}, // vertical flip
    {0x01, 0x0800}, // horizontal flip
};
constexpr uint16_t line_bits = 0x6000;

} // namespace

bool decode_enigma(const std::string &bytes, uint16_t tile_base,
                   map_words &words, std::string &error) {
  words.clear();
  const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
  if (bytes.size() < 6) {
    error = "the Enigma map has no header";
    return false;
  }
  const int tile_bits = data[0];
  if (tile_bits == 0 || tile_bits > 16) {
    error = "the Enigma map's inline tiles are " + std::to_string(tile_bits) +
            " bits: 1 to 16 expected";
    return false;
  }
  const uint8_t mask = data[1];
  uint16_t incremental =
      static_cast<uint16_t>((data[2] << 8 | data[3]) + tile_base);
  const uint16_t literal =
      static_cast<uint16_t>((data[4] << 8 | data[5]) + tile_base);
  bit_reader bits(data + 6, bytes.size() - 6);

  // An inline value: its flags ORed into the starting tile word, its line
  // bits and tile added.
  auto inline_value = [&]() -> uint16_t {
    uint16_t flags = 0, added = 0;
    for (const flag_bit &f : flag_order)
      if ((mask & f.mask) && bits.take(1)) {
        if (f.word_bit & line_bits)
          added = static_cast<uint16_t>(added | f.word_bit);
        else
          flags = static_cast<uint16_t>(flags | f.word_bit);
      }
    added = static_cast<uint16_t>(added + bits.take(tile_bits));
    return static_cast<uint16_t>((tile_base | flags) + added);
  };
  auto put = [&](uint16_t w) {
    if (words.size() >= max_map_words)
      return false;
    words.push_back(w);
    return true;
  };

  for (;;) {
    int type = static_cast<int>(bits.take(1));
    type = type ? 4 | static_cast<int>(bits.take(2))
                : static_cast<int>(bits.take(1));
    int count = static_cast<int>(bits.take(4)) + 1;
    if (bits.ran_out()) {
      error = "the Enigma map ends before its end code";
      words.clear();
      return false;
    }
    bool fits = true;
    switch (type) {
    case 0: // the incremental word, one more each time
      for (int i = 0; i < count && fits; i++)
        fits = put(incremental++);
      break;
    case 1: // the literal word
      for (int i = 0; i < count && fits; i++)
        fits = put(literal);
      break;
    case 4:   // one inline value, repeated
    case 5:   // ... one more each time
    case 6: { // ... one less each time
      uint16_t w = inline_value();
      int step = type == 5 ? 1 : type == 6 ? -1 : 0;
      for (int i = 0; i < count && fits; i++) {
        fits = put(w);
        w = static_cast<uint16_t>(w + step);
      }
      break;
    }
    default: // 7: inline values, each its own; or the end
      if (count == 16)
        return true;
      for (int i = 0; i < count && fits; i++)
        fits = put(inline_value());
      break;
    }
    if (bits.ran_out()) {
      error = "the Enigma map ends before its end code";
      words.clear();
      return false;
    }
    if (!fits) {
      error = "the Enigma map holds more than 65,536 words";
      words.clear();
      return false;
    }
  }
}
