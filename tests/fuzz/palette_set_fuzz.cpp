// A libFuzzer target of the palette-set reader: any text reads without a
// fault, and every line read, a file's or a cycle's, written back, reads
// again as itself.
#include "formats/palette_set.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  palette_set set = read_palette_set(text);
  for (const palette_set_line &line : set.lines) {
    if (line.entry < 0 || line.entry > 63 ||
        (line.has_count && (line.count < 1 || line.entry + line.count > 64)))
      std::abort();
    if (line.file.find('\n') != std::string::npos)
      continue; // a name a set's line cannot hold
    palette_set again = read_palette_set(palette_set_line_text(line));
    if (again.lines.size() != 1 || again.lines[0].file != line.file ||
        again.lines[0].entry != line.entry ||
        again.lines[0].offset != line.offset)
      std::abort();
  }
  for (const palette_set_cycle &c : set.cycles) {
    const colour_cycle &cycle = c.cycle;
    if (cycle.entries.empty() || cycle.entries.size() > 64 ||
        cycle.period < 1 || cycle.period > max_cycle_period ||
        cycle.order.size() > max_cycle_frames)
      std::abort();
    for (int e : cycle.entries)
      if (e < 0 || e > 63)
        std::abort();
    if (cycle.file.find('\n') != std::string::npos)
      continue;
    palette_set again = read_palette_set(palette_set_cycle_text(cycle));
    if (again.cycles.size() != 1 || again.cycles[0].cycle.file != cycle.file ||
        again.cycles[0].cycle.entries != cycle.entries ||
        again.cycles[0].cycle.order != cycle.order ||
        again.cycles[0].cycle.period != cycle.period ||
        again.cycles[0].cycle.start != cycle.start ||
        again.cycles[0].cycle.palette != cycle.palette)
      std::abort();
  }
  return 0;
}
