// Finding a format's row: by its format, its short name or a path's
// extension; and reading and writing a palette through its row.
#include "codec.h"

#include "io/file_io.h"
#include "io/paths.h"

// A format without a row gets the first row instead of an error, so the list must hold at least
// one.
const format_info &format_info_of(palette_format f) {
  for (const format_info &info : palette_formats())
    if (info.format == f)
      return info;
  return *palette_formats().begin();
}

const char *format_name(palette_format f) {
  return format_info_of(f).name;
}

const char *format_extension(palette_format f) {
  return format_info_of(f).extension;
}

bool format_is_text(palette_format f) {
  return format_info_of(f).text;
}

bool format_of_name(const std::string &name, palette_format &f) {
  // Matching is exact, case included. other_name may be null and is tested first, since comparing
  // a string with a null pointer is undefined. f is written only on a match.
  for (const format_info &info : palette_formats())
    if (name == info.name || (info.other_name && name == info.other_name)) {
      f = info.format;
      return true;
    }
  return false;
}

bool format_of_path(const std::string &path, palette_format &f) {
  std::string extension = extension_of(path);
  return !extension.empty() && format_of_name(extension, f);
}

palette_format export_format_for(palette_format f, const std::string &path) {
  palette_format named;
  // The order matters: named has no value unless format_of_path succeeds. Exporting GIMP to a path
  // that resolves to JASC stays GIMP, as their families differ.
  if (format_of_path(path, named) &&
      format_info_of(named).family == format_info_of(f).family)
    return named;
  return f;
}

bool write_palette(palette_format f, const word_list &words, level_table table,
                   std::string &out, std::string &error,
                   const std::string &name) {
  // The GIMP and JASC writers append to out, so text from an earlier call must go first.
  out.clear();
  return format_info_of(f).write(words, table, name, out, error);
}

palette_contents read_palette(palette_format f, const std::string &bytes,
                              level_table table) {
  if (bytes.size() > max_import_bytes)
    return refused(too_large_reason());
  return format_info_of(f).read(bytes, table);
}
