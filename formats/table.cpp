// The table of palette formats: every format's row, each defined in its
// codec's file with its reader and writer, in the order content is
// detected and the Palette menu lists its export items.
#include "format.h"

#include <iterator>

extern const format_info raw_format, assembler_format, gas_format,
    c_array_format, c_header_format, gimp_format, jasc_format, act_format,
    png_format;

format_rows palette_formats() {
  // clang-format off
  static const format_info rows[] = {
      raw_format,
      assembler_format,
      gas_format,
      c_array_format,
      c_header_format,
      gimp_format,
      jasc_format,
      act_format,
      png_format,
  };
  // clang-format on
  return {std::begin(rows), std::end(rows)};
}
