// A libFuzzer target of the palette readers: content detection and every
// format's reader, and colour words in pasted text.
#include "formats/format.h"
#include "palette/colour_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string bytes(reinterpret_cast<const char *>(data), size);
  read_any_palette(bytes, linear_levels);
  for (const format_info &f : palette_formats())
    read_palette(f.format, bytes, measured_levels);
  read_colour_text(bytes, linear_levels);
  return 0;
}
