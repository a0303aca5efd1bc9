// Loading a palette file into a place of the palette and saving a range of
// it, as the File menu's items do.
#ifndef OPS_PALETTE_FILE_H
#define OPS_PALETTE_FILE_H

#include "io/file_io.h"
#include "ops/result.h"

#include <cstdint>
#include <string>

// The length of the file read last.
extern uint32_t palette_file_length;

// Reads the file at path into palette_data from byte offset on (0 or 32) as
// one undo step, logging each step; a file longer than its place, or one
// that cannot be read, changes nothing.
outcome load_palette(const std::string &path, int offset);
// The same for a file whose bytes were read already (all of it, up to the
// import limit), so that a dropped file is read once.
outcome load_read_palette(const std::string &path, int offset,
                          const file_outcome &read, const std::string &bytes);
// Writes bytes start to end - 1 of palette_data to path through the safe
// save, logging the range, the path and the success.
outcome save_palette(const std::string &path, int start, int end);
// Ends a save of path: logs `success` (or, when the disk did not confirm
// the new file, "written, but the disk did not confirm it: REASON" in its
// place: the file counts as saved), or returns its failure.
outcome finish_save(const std::string &path, const file_outcome &result,
                    const std::string &success = "Great Success! File saved!");

// A save range as a save item carries it in its user data: start byte in
// bits 8 to 15, end byte (exclusive) in bits 0 to 7.
constexpr long save_range(int start, int end) {
  return static_cast<long>(start) << 8 | end;
}
constexpr int save_range_start(long range) {
  return static_cast<int>(range >> 8 & 0xFF);
}
constexpr int save_range_end(long range) {
  return static_cast<int>(range & 0xFF);
}

#endif
