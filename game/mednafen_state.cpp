/*
 * Reads a Mednafen save state into colours, video memory, registers and RAM, and writes changed
 * colours back into it. Reading inflates the bytes if they are gzip, checks the header, then walks
 * the sections and notes where each variable lies before copying the ones needed. The place of the
 * colours is kept with the plain bytes, so patching overwrites them without parsing again and
 * compresses the result only if the input was. Failures come back as a reason in words, and an
 * empty string means success.
 */
#include "mednafen_state.h"

#include "io/paths.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <zlib.h>

namespace {

// The header's length, and after the preview picture the sections, are counted from the start of
// the header.
constexpr size_t header_bytes = 32, name_bytes = 32;
// No state is near this; a stream that inflates past it is refused.
constexpr size_t max_plain_bytes = 16 * 1024 * 1024;

// Each byte goes through uint8_t first, or a signed char of 0x80 and up would fill the higher bits
// with ones. The caller makes sure that four bytes are there.
uint32_t long_le(const std::string &s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}
uint16_t word_le(const std::string &s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) |
                               static_cast<uint8_t>(s[at + 1]) << 8);
}

bool is_gzip(const std::string &bytes) {
  return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0x1F &&
         static_cast<uint8_t>(bytes[1]) == 0x8B;
}

// Inflates a gzip stream of one member, its check and length verified.
std::string inflate_gzip(const std::string &bytes, std::string &plain) {
  z_stream z;
  std::memset(&z, 0, sizeof z);
  // Adding 16 to the window bits makes zlib expect a gzip wrapper and check its CRC and length at
  // the end.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
    return "its compressed data cannot be read: out of memory";
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  plain.clear();
  char chunk[65536];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef *>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    plain.append(chunk, sizeof chunk - z.avail_out);
    // Tested after each piece, so a small stream that inflates hugely is stopped at most 64 KiB
    // past the limit.
    if (plain.size() > max_plain_bytes) {
      inflateEnd(&z);
      return "damaged: its compressed data inflates past 16 MiB";
    }
    if (status == Z_BUF_ERROR && z.avail_in == 0)
      break; // the input ended before the stream did
  }
  std::string why;
  if (status == Z_STREAM_END) {
    // Bytes left over are refused, so a second gzip member after the first is an error and is not
    // joined on.
    if (z.avail_in != 0)
      why = "damaged: it has bytes after its compressed data";
  } else if (status == Z_BUF_ERROR || status == Z_OK) {
    // Z_BUF_ERROR means that inflate could not go on: with room for output each time, the input
    // has run out.
    why = "cut: its compressed data ends before its end";
  } else {
    why = std::string("damaged: its compressed data is bad (") +
          (z.msg ? z.msg : "no reason given") + ")";
  }
  inflateEnd(&z);
  return why;
}

// Compresses bytes as one gzip stream, at the level Mednafen uses (6).
bool deflate_gzip(const std::string &plain, std::string &out) {
  z_stream z;
  std::memset(&z, 0, sizeof z);
  if (deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return false;
  // Room for the worst case lets a single deflate call finish the stream; the resize below trims
  // it to what was written.
  out.assign(deflateBound(&z, static_cast<uLong>(plain.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef *>(&out[0]);
  z.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return status == Z_STREAM_END;
}

// A variable of a section: where its bytes start and how many.
struct variable {
  // Offsets into the plain bytes rather than pointers, so they still hold after the string is
  // moved or copied.
  size_t at, size;
};
using section = std::map<std::string, variable>;

// Parses the sections between `at` and `end`, each variable in its
// section's bounds.
std::string parse_sections(const std::string &s, size_t at, size_t end,
                           std::map<std::string, section> &sections) {
  while (at < end) {
    // A section is a 32-byte name, a 4-byte size and its body. The tests compare with the bytes
    // left and do not add to `at`, so a huge size cannot wrap round.
    if (end - at < name_bytes + 4)
      return "cut: a section's head at byte " + std::to_string(at) +
             " is not whole";
    std::string name(s.data() + at, name_bytes);
    // Cuts the name at its first zero byte; a name that fills all 32 bytes is kept whole.
    name.resize(std::strlen(name.c_str()));
    size_t size = long_le(s, at + name_bytes);
    size_t body = at + name_bytes + 4;
    if (size > end - body)
      return "cut: section \"" + name + "\" runs past the state's end";
    if (sections.count(name))
      return "it has two sections \"" + name + "\"";
    section &vars = sections[name];
    size_t v = body, v_end = body + size;
    while (v < v_end) {
      size_t length = static_cast<uint8_t>(s[v]);
      // A variable is a length byte, its name, a 4-byte size and its data: \"cram\" with 128 bytes
      // takes 1 + 4 + 4 + 128 = 137. This test must come before the name and size are read.
      if (v_end - v < 1 + length + 4)
        return "section \"" + name + "\" does not parse: a variable at byte " +
               std::to_string(v) + " runs past it";
      std::string var = s.substr(v + 1, length);
      size_t var_size = long_le(s, v + 1 + length);
      size_t data = v + 1 + length + 4;
      if (var_size > v_end - data)
        return "section \"" + name + "\" does not parse: variable \"" + var +
               "\" runs past it";
      // A name that comes twice in a section keeps its last place, whereas a repeated section is
      // refused.
      vars[var] = {data, var_size};
      v = data + var_size;
    }
    at = v_end;
  }
  return "";
}

// The variable of a section with exactly `size` bytes, or why not.
std::string find_variable(std::map<std::string, section> &sections,
                          const std::string &name, const std::string &var,
                          size_t size, variable &found) {
  auto s = sections.find(name);
  if (s == sections.end())
    return "it has no section \"" + name + "\"";
  auto v = s->second.find(var);
  if (v == s->second.end())
    return "its section \"" + name + "\" has no \"" + var + "\"";
  // The size must match exactly, since read_mednafen_state then copies fixed amounts without
  // testing bounds again.
  if (v->second.size != size)
    return "its \"" + var + "\" has " + std::to_string(v->second.size) +
           " bytes, not " + std::to_string(size);
  found = v->second;
  return "";
}

} // namespace

// Turns the order of the three colour fields round and closes the gaps between them: 0x0246
// becomes 0x00D1. mednafen_word undoes it.
uint16_t mednafen_packed(uint16_t word) {
  word &= word_bits;
  return static_cast<uint16_t>((word & 0xE00) >> 9 | (word & 0x0E0) >> 2 |
                               (word & 0x00E) << 5);
}

uint16_t mednafen_word(uint16_t packed) {
  return static_cast<uint16_t>((packed & 0x1C0) >> 5 | (packed & 0x038) << 2 |
                               (packed & 0x007) << 9);
}

bool looks_like_mednafen_state(const std::string &bytes) {
  if (bytes.compare(0, 8, "MDFNSVST") == 0)
    return true;
  if (!is_gzip(bytes))
    return false;
  // The first bytes of what the stream holds.
  z_stream z;
  std::memset(&z, 0, sizeof z);
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
    return false;
  char head[8];
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  // Room for eight bytes only, so a large state is not inflated whole just to be recognised.
  z.next_out = reinterpret_cast<Bytef *>(head);
  z.avail_out = sizeof head;
  while (z.avail_out > 0 && inflate(&z, Z_NO_FLUSH) == Z_OK) {
  }
  // Tests the room left and not the status, so a stream that ends right after these eight bytes
  // still counts.
  bool found = z.avail_out == 0 && std::memcmp(head, "MDFNSVST", 8) == 0;
  inflateEnd(&z);
  return found;
}

// Takes gzip bytes whose extension is mc and one digit, such as mc0; what the stream holds is not
// looked at.
bool is_mednafen_state_name(const std::string &path, const std::string &bytes) {
  std::string extension = extension_of(path);
  return is_gzip(bytes) && extension.size() == 3 &&
         extension.compare(0, 2, "mc") == 0 && extension[2] >= '0' &&
         extension[2] <= '9';
}

std::string read_mednafen_state(const std::string &bytes,
                                mednafen_contents &out) {
  if (!is_gzip(bytes) && bytes.compare(0, 8, "MDFNSVST") != 0)
    return "not a Mednafen state: neither a gzip stream nor MDFNSVST";
  // Filled apart and moved to `out` at the very end, so a failed read leaves the caller's contents
  // as they were.
  mednafen_contents read;
  read.compressed = is_gzip(bytes);
  if (read.compressed) {
    std::string why = inflate_gzip(bytes, read.plain);
    if (!why.empty())
      return why;
  } else {
    read.plain = bytes;
  }
  const std::string &s = read.plain;
  if (s.size() < header_bytes || s.compare(0, 8, "MDFNSVST") != 0)
    return "not a Mednafen state: its header is not MDFNSVST";
  uint32_t length_word = long_le(s, 20);
  // The top bit of the length word is the byte order flag, so it must be ruled out before the word
  // is used as a length.
  if (length_word & 0x80000000u)
    return "its variables are big-endian, which this program does not read";
  size_t total = length_word, width = long_le(s, 24), height = long_le(s, 28);
  if (total < header_bytes || total > s.size())
    return "cut: its header says " + std::to_string(total) +
           " bytes, and it has " + std::to_string(s.size());
  // The limit on each side keeps the product small. A picture of 320 by 240 takes 230,400 bytes,
  // which puts the first section at byte 230,432.
  if (width > 1024 || height > 1024 ||
      header_bytes + 3 * width * height > total)
    return "its preview picture (" + std::to_string(width) + " by " +
           std::to_string(height) + ") does not fit in it";
  std::map<std::string, section> sections;
  std::string why =
      parse_sections(s, header_bytes + 3 * width * height, total, sections);
  if (!why.empty())
    return why;
  variable vram, cram, vsram, reg, ram;
  // All five lookups run before the loop starts, and the first failure in this order is the one
  // reported.
  for (std::string found :
       {find_variable(sections, "VDP", "vram", 0x10000, vram),
        find_variable(sections, "VDP", "cram", 128, cram),
        find_variable(sections, "VDP", "vsram", 128, vsram),
        find_variable(sections, "VDP", "reg", 32, reg),
        find_variable(sections, "MAIN", "work_ram", 0x10000, ram)})
    if (!found.empty())
      return found;
  read.colours_at = cram.at;
  for (size_t e = 0; e < 64; e++)
    read.colours.push_back(mednafen_word(word_le(s, cram.at + 2 * e)));
  // The state keeps video memory as little-endian words, so the bytes of each pair are swapped:
  // byte 0 comes from 1, and byte 1 from 0.
  for (size_t i = 0; i < 0x10000; i++)
    read.video.vram[i] = static_cast<uint8_t>(s[vram.at + (i ^ 1)]);
  // The variable has room for 64 words, but only the first 40 are taken; likewise 24 of the 32
  // register bytes below.
  for (size_t i = 0; i < 40; i++)
    read.video.vsram[i] = word_le(s, vsram.at + 2 * i);
  for (size_t i = 0; i < 24; i++)
    read.video.registers[i] = static_cast<uint8_t>(s[reg.at + i]);
  read.ram = s.substr(ram.at, 0x10000);
  out = std::move(read);
  return "";
}

std::string patch_mednafen_colours(const mednafen_contents &read,
                                   const word_list &words, std::string &bytes,
                                   size_t first) {
  std::string plain = read.plain;
  // Words that would go past entry 63 are dropped: eight words from entry 60 write four.
  for (size_t i = 0; i < words.size() && first + i < 64; i++) {
    const uint16_t packed = mednafen_packed(words[i]);
    const size_t at = read.colours_at + 2 * (first + i);
    // Low byte first, as word_le reads it. The bytes are replaced in place, so the header's length
    // and the section sizes still hold.
    plain[at] = static_cast<char>(packed & 0xFF);
    plain[at + 1] = static_cast<char>(packed >> 8);
  }
  if (!read.compressed) {
    bytes = std::move(plain);
    return "";
  }
  std::string packed;
  // `bytes` is not touched until compression has succeeded, so the caller keeps the old state on
  // failure.
  if (!deflate_gzip(plain, packed))
    return "its colours could not be compressed again";
  bytes = std::move(packed);
  return "";
}
