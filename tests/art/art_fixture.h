// Test-only writers of the console's art formats, to make small archives
// whose decoded bytes are known: a Nemesis encoder (the escape code alone,
// or a table of 2-, 3- and 8-bit codes, plainly or in XOR mode), a
// Kosinski encoder that uses every kind of copy, and indexed PNGs.
#ifndef TESTS_PALETTE_ART_FIXTURE_H
#define TESTS_PALETTE_ART_FIXTURE_H

#include "formats/png_fixture.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

// Bits written from the most significant bit of each byte.
struct bit_writer {
  std::string bytes;
  int used = 8; // bits used of the last byte
  void put(uint32_t value, int n) {
    for (int i = n - 1; i >= 0; i--) {
      if (used == 8) {
        bytes += '\0';
        used = 0;
      }
      if ((value >> i) & 1)
        bytes.back() = static_cast<char>(bytes.back() | (0x80 >> used));
      used++;
    }
  }
};

// Raw tiles as a Nemesis archive. With `table`, the codes 00 (index 0),
// 010 (index 1), 011 (eight of index 0) and 10000000 (index 2) are used
// where they fit, the escape code for anything else; without, the escape
// code alone (runs of up to 8).
inline std::string nemesis_encode(const std::string &tiles, bool xor_mode,
                                  bool table) {
  size_t count = tiles.size() / 32;
  std::string out;
  out += static_cast<char>((xor_mode ? 0x80 : 0) | (count >> 8));
  out += static_cast<char>(count & 0xFF);
  if (table) {
    // index 0: one pixel, 2 bits "00"; eight pixels, 3 bits "011"
    out += "\x80";
    out += static_cast<char>(0x02);
    out += static_cast<char>(0x00);
    out += static_cast<char>(0x73);
    out += static_cast<char>(0x03);
    out += "\x81"; // index 1: one pixel, 3 bits "010"
    out += static_cast<char>(0x03);
    out += static_cast<char>(0x02);
    out += "\x82"; // index 2: one pixel, 8 bits "10000000"
    out += static_cast<char>(0x08);
    out += static_cast<char>(0x80);
  }
  out += "\xFF";
  // The pixels as stored: in XOR mode each row XORed with the previous one.
  std::vector<uint8_t> pixels;
  uint32_t previous = 0;
  for (size_t r = 0; r + 4 <= tiles.size(); r += 4) {
    uint32_t row =
        static_cast<uint32_t>(static_cast<uint8_t>(tiles[r])) << 24 |
        static_cast<uint32_t>(static_cast<uint8_t>(tiles[r + 1])) << 16 |
        static_cast<uint32_t>(static_cast<uint8_t>(tiles[r + 2])) << 8 |
        static_cast<uint8_t>(tiles[r + 3]);
    uint32_t stored = xor_mode ? row ^ previous : row;
    previous = row;
    for (int shift = 28; shift >= 0; shift -= 4)
      pixels.push_back(static_cast<uint8_t>((stored >> shift) & 0xF));
  }
  bit_writer bits;
  for (size_t i = 0; i < pixels.size();) {
    uint8_t v = pixels[i];
    size_t run = 1;
    while (run < 8 && i + run < pixels.size() && pixels[i + run] == v)
      run++;
    if (table && v == 0 && run == 8) {
      bits.put(0x3, 3);
    } else if (table && v == 0) {
      bits.put(0x0, 2);
      run = 1;
    } else if (table && v == 1) {
      bits.put(0x2, 3);
      run = 1;
    } else if (table && v == 2) {
      bits.put(0x80, 8);
      run = 1;
    } else {
      bits.put(0x3F, 6);
      bits.put(static_cast<uint32_t>((run - 1) << 4 | v), 7);
    }
    i += run;
  }
  return out + bits.bytes;
}

// A Kosinski stream being written: description bits in 16-bit fields,
// little-endian, a new field placed as soon as the last one is full.
struct kosinski_writer {
  std::string out;
  size_t field_at = 0;
  int bits = 0;
  kosinski_writer() { out.assign(2, '\0'); }
  void bit(int b) {
    if (b)
      out[field_at + bits / 8] =
          static_cast<char>(out[field_at + bits / 8] | (1 << (bits % 8)));
    if (++bits == 16) {
      field_at = out.size();
      out.append(2, '\0');
      bits = 0;
    }
  }
  void byte(int b) { out += static_cast<char>(b); }
  void literal(uint8_t b) {
    bit(1);
    byte(b);
  }
  // 2 to 5 bytes from 1 to 256 back.
  void short_copy(int count, int distance) {
    bit(0);
    bit(0);
    bit((count - 2) >> 1);
    bit((count - 2) & 1);
    byte(256 - distance);
  }
  // 3 to 9 bytes (count in the second byte), or 3 to 256 (a third byte),
  // from 1 to 8192 back.
  void long_copy(int count, int distance, bool third) {
    bit(0);
    bit(1);
    int offset = 0x2000 - distance; // low 13 bits of -distance
    byte(offset & 0xFF);
    int hi = (offset >> 5) & 0xF8;
    if (third) {
      byte(hi);
      byte(count - 1);
    } else {
      byte(hi | (count - 2));
    }
  }
  void go_on() {
    bit(0);
    bit(1);
    byte(0x00);
    byte(0xF0);
    byte(0x01);
  }
  std::string end() {
    bit(0);
    bit(1);
    byte(0x00);
    byte(0xF0);
    byte(0x00);
    return out;
  }
};

// What kinds of operation an encoding used.
struct kosinski_kinds {
  int literals = 0, short_copies = 0, long_copies = 0, long_third = 0;
};

// Bytes as a Kosinski stream, greedily: the longest match at each place,
// written as the shortest kind of copy that holds it, and one "go on"
// marker after the first copy.
inline std::string kosinski_encode(const std::string &data,
                                   kosinski_kinds &kinds) {
  kosinski_writer w;
  bool marked = false;
  for (size_t i = 0; i < data.size();) {
    size_t best = 0, distance = 0;
    for (size_t d = 1; d <= i && d <= 8192; d++) {
      size_t n = 0;
      while (n < 256 && i + n < data.size() && data[i + n - d] == data[i + n])
        n++;
      if (n > best) {
        best = n;
        distance = d;
      }
    }
    if (best >= 2 && best <= 5 && distance <= 256) {
      w.short_copy(static_cast<int>(best), static_cast<int>(distance));
      kinds.short_copies++;
    } else if (best >= 3 && best <= 9) {
      w.long_copy(static_cast<int>(best), static_cast<int>(distance), false);
      kinds.long_copies++;
    } else if (best >= 10) {
      w.long_copy(static_cast<int>(best), static_cast<int>(distance), true);
      kinds.long_third++;
    } else {
      w.literal(static_cast<uint8_t>(data[i]));
      kinds.literals++;
      i++;
      continue;
    }
    i += best;
    if (!marked) {
      w.go_on();
      marked = true;
    }
  }
  return w.end();
}

// An indexed PNG of a bit depth (4 or 8): its table and a pixel's index
// each.
inline std::string indexed_art_png(int width, int height, int depth,
                                   const std::vector<png_color> &table,
                                   const std::vector<uint8_t> &indexes) {
  test_png image;
  image.width = width;
  image.height = height;
  image.depth = depth;
  image.table = table;
  return write_test_png(image, indexes);
}

#endif
