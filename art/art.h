// The console's art: 8 by 8 tiles of 4-bit colour indexes, 32 bytes a
// tile, row by row, the high nibble of each byte the left pixel; raw, or
// compressed as the era's games store it (Nemesis, Kosinski), or as an
// indexed PNG. One table (table.cpp) names each format with its decoders;
// one file per format holds them. No toolkit and no global state.
#ifndef ART_ART_H
#define ART_ART_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class art_format { raw, nemesis, kosinski, png };

// Bytes of tiles bigger than this (32,768 tiles) are refused.
constexpr size_t max_tile_bytes = 1u << 20;
constexpr size_t tile_bytes = 32;
constexpr int tile_side = 8;

// Tiles to draw: one byte a pixel, tile after tile, each tile row by row.
// A pixel is a colour index 0 to 15 of the palette line the art is drawn
// with; or, for a PNG whose table is larger than a line, an entry 0 to 63
// of the palette (entries true), or no_entry past entry 63.
struct tile_art {
  std::vector<uint8_t> pixels;
  size_t tiles = 0;
  bool entries = false;
  size_t past_63 = 0; // pixels of a PNG whose index is past entry 63
};
constexpr uint8_t no_entry = 0xFF;

// What an art format is called: in the log ("Nemesis"), on level-palette's
// command line ("nem"), the extension that tells it (".nem"; raw tiles
// take any other name) and the file dialog's filter; and its decoders.
struct art_format_info {
  art_format format;
  const char *name;
  const char *short_name;
  const char *extension;
  const char *filter; // "Nemesis\t*.nem"
  // A file's art; false with a reason, nothing half-decoded.
  bool (*read)(const std::string &bytes, tile_art &art, std::string &error);
  // The raw bytes an archive decodes to, for a compressed format (else
  // null).
  bool (*unpack)(const std::string &bytes, std::string &out,
                 std::string &error);
};
const std::vector<art_format_info> &art_formats();
const art_format_info &art_format_info_of(art_format f);
// The format a name tells (.nem, .kos, .png), or false (raw tiles, or a
// Kosinski file under another name: the caller chooses).
bool art_format_of_path(const std::string &path, art_format &f);
bool art_format_of_name(const std::string &short_name, art_format &f);

// The raw bytes an archive decodes to; false with a reason for input that
// is not a whole archive ("a Nemesis code the table does not have", "the
// stream ends before its tiles", "a Kosinski copy from before the start",
// "no end marker", "more than 1 MiB of tiles"). Nemesis always holds whole
// tiles; Kosinski any number of bytes.
bool decode_nemesis(const std::string &bytes, std::string &tiles,
                    std::string &error);
bool decode_kosinski(const std::string &bytes, std::string &tiles,
                     std::string &error);

// A file's art in a format (the row's reader).
bool read_art(art_format f, const std::string &bytes, tile_art &art,
              std::string &error);
// Raw tile bytes as tiles: their length must be a multiple of 32.
bool tiles_of_bytes(const std::string &bytes, tile_art &art,
                    std::string &error);
// A Nemesis archive as tiles.
bool read_nemesis_art(const std::string &bytes, tile_art &art,
                      std::string &error);
// A Kosinski archive of whole tiles as tiles.
bool read_kosinski_art(const std::string &bytes, tile_art &art,
                       std::string &error);
// An indexed PNG of whole tiles as tiles.
bool read_png_art(const std::string &bytes, tile_art &art, std::string &error);
// The refusal of more tiles than max_tile_bytes holds.
extern const char *const too_many_tiles;

#endif
