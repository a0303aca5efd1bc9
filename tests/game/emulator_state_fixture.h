// BlastEm's and Mednafen's save states of a scene, written by the tests as
// the emulators lay them out (sections they do not need for the screen
// are there as filler, so that the readers walk past them).
#ifndef TESTS_GAME_EMULATOR_STATE_FIXTURE_H
#define TESTS_GAME_EMULATOR_STATE_FIXTURE_H

#include "scene_fixture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <zlib.h>

namespace emulator_fixture {

inline void put_be16(std::string &s, uint16_t v) {
  s += static_cast<char>(v >> 8);
  s += static_cast<char>(v & 0xFF);
}
inline void put_be32(std::string &s, uint32_t v) {
  put_be16(s, static_cast<uint16_t>(v >> 16));
  put_be16(s, static_cast<uint16_t>(v & 0xFFFF));
}
inline void put_le16(std::string &s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
inline void put_le32(std::string &s, uint32_t v) {
  put_le16(s, static_cast<uint16_t>(v & 0xFFFF));
  put_le16(s, static_cast<uint16_t>(v >> 16));
}

// 64 KiB of RAM that shows its order: byte i is i's low byte, except the
// word at 0xFB00, 0x1234.
inline std::string test_ram() {
  std::string ram(0x10000, '\0');
  for (size_t i = 0; i < ram.size(); i++)
    ram[i] = static_cast<char>(i & 0xFF);
  ram[0xFB00] = 0x12;
  ram[0xFB01] = 0x34;
  return ram;
}

// BlastEm's section `id` with these bytes.
inline void blastem_section(std::string &s, uint16_t id,
                            const std::string &body) {
  put_be16(s, id);
  put_be32(s, static_cast<uint32_t>(body.size()));
  s += body;
}

// The video chip's section of BlastEm 0.6 (version 3).
inline std::string blastem_video(const scene &sc, int version = 3) {
  std::string v;
  v += static_cast<char>(version);
  v += static_cast<char>(64);
  v.append(sc.video.vram.begin(), sc.video.vram.end());
  for (int e = 0; e < 64; e++)
    put_be16(v, sc.cram[e]);
  for (int i = 0; i < 64; i++)
    put_be16(v, i < 40 ? sc.video.vsram[i] : 0);
  v.append(320, '\x55'); // the sprite cache
  for (int i = 0; i < 24; i++)
    v += static_cast<char>(sc.video.registers[i]);
  v.append(700, '\x66'); // the chip's other state
  return v;
}

// A BlastEm state of the scene: the 68000's and the Z80's sections, the
// video chip's, the sound chips', then the RAM's (unless left out).
inline std::string blastem_state(const scene &sc, bool with_ram = true,
                                 int version = 3) {
  std::string s("BLSTSZ\x01\x07", 8);
  blastem_section(s, 1, std::string(85, '\x11'));
  blastem_section(s, 2, std::string(61, '\x22'));
  blastem_section(s, 3, blastem_video(sc, version));
  blastem_section(s, 4, std::string(616, '\x44'));
  if (with_ram)
    blastem_section(s, 10, std::string(1, '\x40') + test_ram());
  blastem_section(s, 11, std::string(1, '\x08') + std::string(8192, '\x77'));
  return s;
}

// Mednafen's variable: its name's length, name, length and bytes.
inline void mednafen_variable(std::string &s, const std::string &name,
                              const std::string &bytes) {
  s += static_cast<char>(name.size());
  s += name;
  put_le32(s, static_cast<uint32_t>(bytes.size()));
  s += bytes;
}
inline void mednafen_section(std::string &s, const std::string &name,
                             const std::string &body) {
  std::string padded = name;
  padded.resize(32, '\0');
  s += padded;
  put_le32(s, static_cast<uint32_t>(body.size()));
  s += body;
}

// The packed colour Mednafen keeps.
inline uint16_t packed(uint16_t w) {
  return static_cast<uint16_t>((w & 0xE00) >> 9 | (w & 0x0E0) >> 2 |
                               (w & 0x00E) << 5);
}

// A Mednafen state of the scene, uncompressed: header, a preview of 4 by
// 2 pixels, its sections.
inline std::string mednafen_plain(const scene &sc) {
  std::string main, vdp;
  mednafen_variable(main, "work_ram", test_ram());
  mednafen_variable(main, "zram", std::string(8192, '\0'));
  mednafen_variable(main, "zbusreq", std::string(1, '\0'));
  mednafen_variable(vdp, "sat", std::string(0x400, '\0'));
  std::string vram(0x10000, '\0');
  for (size_t i = 0; i < vram.size(); i++)
    vram[i ^ 1] = static_cast<char>(sc.video.vram[i]);
  mednafen_variable(vdp, "vram", vram);
  std::string cram, vsram, reg(32, '\0');
  for (int e = 0; e < 64; e++)
    put_le16(cram, packed(sc.cram[e]));
  for (int i = 0; i < 64; i++)
    put_le16(vsram, i < 40 ? sc.video.vsram[i] : 0);
  for (int i = 0; i < 24; i++)
    reg[static_cast<size_t>(i)] = static_cast<char>(sc.video.registers[i]);
  mednafen_variable(vdp, "cram", cram);
  mednafen_variable(vdp, "vsram", vsram);
  mednafen_variable(vdp, "reg", reg);
  mednafen_variable(vdp, "addr", std::string(2, '\0'));
  std::string input, cpu;
  mednafen_variable(input, "data", std::string(100, '\0'));
  mednafen_variable(cpu, "DA", std::string(64, '\x01'));
  std::string body;
  mednafen_section(body, "MDFNRINP", input);
  mednafen_section(body, "MAIN", main);
  mednafen_section(body, "VDP", vdp);
  mednafen_section(body, "M68K", cpu);
  std::string s("MDFNSVST", 8);
  put_le32(s, 0x695F0000);
  put_le32(s, 0);
  put_le32(s, 0x00102900); // 1.29.0
  size_t total = 32 + 3 * 4 * 2 + body.size();
  put_le32(s, static_cast<uint32_t>(total));
  put_le32(s, 4);
  put_le32(s, 2);
  s.append(3 * 4 * 2, '\x7F');
  return s + body;
}

// Bytes as one gzip stream.
inline std::string gzip(const std::string &plain) {
  z_stream z;
  std::memset(&z, 0, sizeof z);
  deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, plain.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef *>(&out[0]);
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Inflates a gzip stream (for checking what a patch wrote).
inline std::string gunzip(const std::string &bytes) {
  z_stream z;
  std::memset(&z, 0, sizeof z);
  inflateInit2(&z, 16 + MAX_WBITS);
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char chunk[65536];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef *>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  return out;
}

inline std::string mednafen_state(const scene &sc) {
  return gzip(mednafen_plain(sc));
}

} // namespace emulator_fixture

#endif
