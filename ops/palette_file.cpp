/*
 * Copies raw bytes between files and a range of the palette, and keeps the record of what is on
 * disk and where each entry belongs in step with that. Loading passes the bytes and the read's
 * status through checks before one undo step writes them, so a refused file leaves the palette
 * alone. Saving writes the range first and updates the records only if the file was written;
 * finish_save turns the result into a log line or a failure. Positions are byte offsets, halved
 * where entries are meant.
 */
#include "palette_file.h"

#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <cerrno>
#include <cstring>

uint32_t palette_file_length;

namespace {

constexpr int character_palette_bytes = level_offset;

} // namespace

outcome load_read_palette(const std::string &path, int offset,
                          const file_outcome &read, const std::string &bytes) {
  log_line("offset=%d", offset);
  const std::string name = printable_name(path);
  log_line("loading file%s", name.c_str());
  if (read.status == file_status::not_opened ||
      read.status == file_status::not_regular)
    return fail_with(failure_kind::unreadable);
  // Set before the size check, so a file refused as too large also leaves its length here.
  palette_file_length = static_cast<uint32_t>(read.length);
  int room = palette_bytes - offset;
  // A file that fills the room exactly passes: from offset 32, up to 96 of the 128 bytes.
  if (read.length > room)
    return fail_with(failure_kind::too_large, room);
  int n = static_cast<int>(read.length);
  // Only a warning: a file of another length that fits is still loaded.
  if (offset == character_offset && n != character_palette_bytes)
    log_line("warning file size not %d bytes file size is: %d\nthis should "
             "be normal if all your colors are stored in one file",
             character_palette_bytes, n);
  log_line("reading to buffer");
  // A read that broke off, or gave fewer bytes than its length, is refused here, before the
  // palette is touched.
  if (read.status != file_status::done ||
      bytes.size() != static_cast<size_t>(n))
    return fail_with(failure_kind::unreadable);

  outcome r;
  int first = offset / 2;
  // Rounds up to take in a last half word: 5 bytes at offset 32 touch entries 16 to 18, of which
  // 16 and 17 get a place and 18 gets none. An empty file gives end equal to first.
  int end = (offset + n + 1) / 2;
  {
    transaction step("loading file " + name);
    write_range(offset, reinterpret_cast<const uint8_t *>(bytes.data()), n);
    mark_on_disk(offset, offset + n);
    // Each whole word read has its place in the file; a last byte alone
    // leaves its entry's word half from elsewhere, so it has none.
    set_places(first, n / 2, {place_kind::raw, path, 0});
    if (n % 2)
      set_places(end - 1, 1, {});
    if (selected_entry >= first && selected_entry < end) {
      select_entry(selected_entry); // its levels may have changed
      r.changed.selection = true;
    }
  }
  for (int e = first; e < end; e++)
    r.changed.rendered.set(static_cast<size_t>(e));
  r.changed.history = true;
  r.changed.repaint = true;
  return r;
}

outcome load_palette(const std::string &path, int offset) {
  int room = palette_bytes - offset;
  std::string bytes;
  // The limit is held at 0, as a negative room cast to size_t would become a huge one.
  file_outcome read =
      read_whole_file(path, room > 0 ? static_cast<size_t>(room) : 0, bytes);
  return load_read_palette(path, offset, read, bytes);
}

outcome finish_save(const std::string &path, const file_outcome &result,
                    const std::string &success) {
  switch (result.status) {
  case file_status::done:
    log_line("%s", success.c_str());
    return {};
  // The file was replaced, so this counts as saved and returns no failure; the log line takes the
  // place of the success text.
  case file_status::unconfirmed:
    log_line("written, but the disk did not confirm it: %s",
             std::strerror(result.error));
    return {};
  case file_status::not_opened:
    return fail_with(failure_kind::not_created);
  case file_status::unsafe:
    return fail_with(failure_kind::unsafe_save, 0,
                     "cannot save " + printable_name(path) +
                         " safely: " + result.reason);
  default:
    break;
  }
  return fail_with(failure_kind::save_failed, 0,
                   std::strerror(result.error ? result.error : EIO));
}

outcome save_palette(const std::string &path, int start, int end) {
  // start and end are bytes with end exclusive, so 32 and 128 are logged as 16 and 64.
  log_line("entry start: %d entry end: %d", start / 2, end / 2);
  log_line("saving the palette to %s", printable_name(path).c_str());
  // An end at or before start gives an empty file rather than a wrapped, huge size.
  size_t size = end > start ? static_cast<size_t>(end - start) : 0;
  file_outcome result = write_file(path, palette_data + start, size);
  if (is_written(result)) {
    mark_on_disk(start, end);
    // The entries saved are now what that file holds, and go back there
    // (a stream keeps no words to go back to).
    if (descriptor_of_path(path) < 0)
      set_places(start / 2, static_cast<int>(size / 2),
                 {place_kind::raw, path, 0});
  }
  outcome r = finish_save(path, result);
  r.changed.selection = true; // the status line names the new place
  return r;
}
