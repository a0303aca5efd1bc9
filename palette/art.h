// The console's art: 8 by 8 tiles of 4-bit colour indexes, 32 bytes a
// tile, row by row, the high nibble of each byte the left pixel; raw, or
// compressed as the era's games store it (Nemesis, Kosinski), or as an
// indexed PNG. Decoding, and drawing tiles with a palette into one RGB
// buffer. No toolkit and no global state: the editor and level-palette
// both use these.
#ifndef PALETTE_ART_H
#define PALETTE_ART_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class art_format { raw, nemesis, kosinski, png };

// What an art format is called: in the log ("Nemesis"), on level-palette's
// command line ("nem"), and the extension that tells it (".nem"; raw tiles
// take any other name).
struct art_format_info {
  art_format format;
  const char *name;
  const char *short_name;
  const char *extension;
  const char *filter; // the file dialog's filter: "Nemesis\t*.nem"
};
const std::vector<art_format_info> &art_formats();
const art_format_info &art_format_info_of(art_format f);
// The format a name tells (.nem, .kos, .png), or false (raw tiles, or a
// Kosinski file under another name: the caller chooses).
bool art_format_of_path(const std::string &path, art_format &f);
bool art_format_of_name(const std::string &short_name, art_format &f);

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

// The raw tile bytes an archive decodes to; false with a reason for
// input that is not a whole archive ("a Nemesis code the table does not
// have", "the stream ends before its tiles", "a Kosinski copy from before
// the start", "no end marker", "more than 1 MiB of tiles").
bool decode_nemesis(const std::string &bytes, std::string &tiles,
                    std::string &error);
bool decode_kosinski(const std::string &bytes, std::string &tiles,
                     std::string &error);

// A file's art in a format; false with a reason, nothing half-decoded.
bool read_art(art_format f, const std::string &bytes, tile_art &art,
              std::string &error);
// Raw tile bytes as tiles: their length must be a multiple of 32.
bool tiles_of_bytes(const std::string &bytes, tile_art &art,
                    std::string &error);

// How tiles are drawn.
struct art_view {
  int line = 0;             // the palette line of a line's indexes, 0 to 3
  int zoom = 1;             // screen pixels a pixel, each way, 1 to 8
  int columns = 16;         // tiles a row: 8, 16 or 32
  bool transparent = false; // index 0 as a checkerboard
};
// The size of the drawing, in screen pixels.
void art_size(const tile_art &art, const art_view &view, int &width,
              int &height);
// Draws the tiles into one RGB buffer (3 bytes a pixel, width by height)
// with the palette's 64 display colours.
void render_art(const tile_art &art, const art_view &view,
                const uint8_t colours[64][3], std::vector<uint8_t> &rgb,
                int &width, int &height);
// Draws only the part of the drawing at (left, top), width by height
// screen pixels, into rgb: what a view that scrolls shows.
void render_art_region(const tile_art &art, const art_view &view,
                       const uint8_t colours[64][3], int left, int top,
                       int width, int height, std::vector<uint8_t> &rgb);
// A drawing as an RGB PNG.
bool write_rgb_png(const std::vector<uint8_t> &rgb, int width, int height,
                   std::string &out, std::string &error);
// The palette entry the pixel at (x, y) of the drawing shows, or -1.
int art_entry_at(const tile_art &art, const art_view &view, int x, int y);

#endif
