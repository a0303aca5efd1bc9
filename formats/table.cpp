// The palette formats: their names, how their content is recognised, what
// level-palette's help and the Palette menu call them, and their codecs.
#include "codec.h"

#include "io/file_io.h"
#include "io/paths.h"

#include <iterator>

namespace {

// clang-format off
const format_info format_table[] = {
    // format, family, name, extension, other name, labels, text,
    // signature, any colour text, sizes, summary, menu title, reader, writer
    {palette_format::raw, palette_format::raw, "bin", ".bin", nullptr,
     label_language::none, false, nullptr, false, {0, 0}, "raw words",
     nullptr, read_raw, write_raw},
    {palette_format::assembler, palette_format::assembler, "asm", ".asm",
     nullptr, label_language::motorola, true, nullptr, true, {0, 0}, "dc.w",
     "&assembler", read_assembler, write_assembler},
    {palette_format::gas, palette_format::assembler, "gas", ".s", "s",
     label_language::gas, true, nullptr, false, {0, 0}, ".short", nullptr,
     read_gas, write_gas},
    {palette_format::c_array, palette_format::c_array, "c", ".c", nullptr,
     label_language::c, true, nullptr, false, {0, 0}, "const u16", "&C array",
     read_c_array, write_c_array},
    {palette_format::c_header, palette_format::c_array, "h", ".h", nullptr,
     label_language::c, true, nullptr, false, {0, 0}, "static const u16",
     nullptr, read_c_header, write_c_header},
    {palette_format::gimp, palette_format::gimp, "gpl", ".gpl", nullptr,
     label_language::none, true, "GIMP Palette", false, {0, 0}, "GIMP",
     "&GIMP palette", read_gimp, write_gimp},
    {palette_format::jasc, palette_format::jasc, "pal", ".pal", nullptr,
     label_language::none, true, "JASC-PAL", false, {0, 0}, "JASC",
     "&JASC palette", read_jasc, write_jasc},
    {palette_format::act, palette_format::act, "act", ".act", nullptr,
     label_language::none, false, nullptr, false,
     {act_bytes, act_bytes_with_count}, "Adobe colour table",
     "A&dobe colour table", read_act, write_act},
    {palette_format::png, palette_format::png, "png", ".png", nullptr,
     label_language::none, false, png_signature, false, {0, 0}, "swatch",
     "P&NG swatch", read_png, write_png},
};
// clang-format on

} // namespace

format_rows palette_formats() {
  return {std::begin(format_table), std::end(format_table)};
}

const format_info &format_info_of(palette_format f) {
  for (const format_info &info : format_table)
    if (info.format == f)
      return info;
  return format_table[0];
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
  for (const format_info &info : format_table)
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

std::string palette_name_of(const std::string &path) {
  return base_name_of(path);
}

palette_format export_format_for(palette_format f, const std::string &path) {
  palette_format named;
  if (format_of_path(path, named) &&
      format_info_of(named).family == format_info_of(f).family)
    return named;
  return f;
}

bool write_palette(palette_format f, const word_list &words, level_table table,
                   std::string &out, std::string &error,
                   const std::string &name) {
  out.clear();
  return format_info_of(f).write(words, table, name, out, error);
}

palette_contents read_palette(palette_format f, const std::string &bytes,
                              level_table table) {
  if (bytes.size() > max_import_bytes)
    return refused(too_large_reason());
  return format_info_of(f).read(bytes, table);
}
