// The art formats: their names, the extension and dialog filter that tell
// them, and their decoders.
#include "art.h"

#include "io/paths.h"

namespace {

// clang-format off
const std::vector<art_format_info> format_rows = {
    // format, name, short name, extension, dialog filter, reader, unpacker
    {art_format::raw, "raw", "raw", ".bin", "Raw tiles\t*.{bin,unc}",
     tiles_of_bytes, nullptr},
    {art_format::nemesis, "Nemesis", "nem", ".nem", "Nemesis\t*.nem",
     read_nemesis_art, decode_nemesis},
    {art_format::kosinski, "Kosinski", "kos", ".kos", "Kosinski\t*.{kos,bin}",
     read_kosinski_art, decode_kosinski},
    {art_format::png, "PNG", "png", ".png", "Indexed PNG\t*.png",
     read_png_art, nullptr},
};
// clang-format on

} // namespace

// The reference is to the static table, so it stays good for the whole run.
const std::vector<art_format_info> &art_formats() {
  return format_rows;
}

// Looks the row up by its format value, not by position, so rows after the first may be reordered
// freely.
const art_format_info &art_format_info_of(art_format f) {
  for (const art_format_info &info : format_rows)
    if (info.format == f)
      return info;
  // A value with no row gets the first one, so raw has to stay at the top of the table.
  return format_rows[0];
}

// Raw is passed over: "x.nem" sets f to nemesis, but "x.bin" returns false and leaves f as it was,
// so the caller's default stands.
bool art_format_of_path(const std::string &path, art_format &f) {
  std::string extension = "." + extension_of(path);
  for (const art_format_info &info : format_rows)
    if (info.format != art_format::raw && extension == info.extension) {
      f = info.format;
      return true;
    }
  return false;
}

bool art_format_of_name(const std::string &short_name, art_format &f) {
  for (const art_format_info &info : format_rows)
    if (short_name == info.short_name) {
      f = info.format;
      return true;
    }
  return false;
}

bool read_art(art_format f, const std::string &bytes, tile_art &art,
              std::string &error) {
  // Each row's reader has this same signature, so a new format needs a row and no change here.
  return art_format_info_of(f).read(bytes, art, error);
}
