/*
 * Carries palette lines between the palette and game files, remembering in save_back_place the
 * file and lines last opened or matched once. The openers read a file whole, check it, put its
 * words into the palette and only then set that place. save_back does nothing without it; with it,
 * it locks and reads the file again, patches the palette's present words into those bytes and
 * writes them all back. A file whose contents are refused comes back as a failure before the
 * palette or the file is changed.
 */
#include "game_files.h"

#include "formats/format.h"
#include "game/any_state.h"
#include "game/rom.h"
#include "io/file_lock.h"
#include "ops/art.h"
#include "ops/palette_file.h"
#include "ops/screen.h"
#include "ops/water.h"
#include "palette/history.h"
#include "palette/log.h"
#include "palette/palette.h"
#include "palette/places.h"

#include <cerrno>
#include <cstring>

game_place save_back_place;

namespace {

constexpr size_t shown_places = 16;

// Reads a ROM or save state whole; a failure worded as an import's.
bool read_game(const std::string &path, std::string &bytes, failure &why) {
  file_outcome r = read_whole_file(path, max_game_file_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  why = {failure_kind::game_file_failed, 0,
         read_failure_reason(r, wording::editor)};
  return false;
}

// Writes words into entries from `first` on as one undo step named `what`,
// records them as what the file holds, and says what the window shows.
change write_entries(const std::string &what, int first, const word_list &words,
                     const place_source &from) {
  change c;
  {
    // The inner block destroys the transaction before the entries are marked and selected below,
    // so the undo step holds just the places and words set here.
    transaction step(what);
    set_places(first, static_cast<int>(words.size()), from);
    for (size_t i = 0; i < words.size(); i++) {
      int e = first + static_cast<int>(i);
      // Words that would run past the palette's end are dropped; the end passed to mark_on_disk is
      // held to the same limit.
      if (e >= palette_entries)
        break;
      write_entry(e, words[i]);
      c.rendered.set(static_cast<size_t>(e));
    }
  }
  int end = first + static_cast<int>(words.size());
  // mark_on_disk takes byte positions, two to an entry: 16 words written from entry 16 on are
  // bytes 32 to 63, passed as 32 and 64.
  mark_on_disk(2 * first, 2 * (end < palette_entries ? end : palette_entries));
  select_entry(selected_entry); // its levels may have changed
  c.selection = true;
  c.history = true;
  c.repaint = true;
  return c;
}

std::string line_bytes_of(int line) {
  return std::string(reinterpret_cast<const char *>(palette_data) +
                         line * static_cast<int>(line_bytes),
                     line_bytes);
}

} // namespace

outcome open_rom_palette(const std::string &path, size_t offset, int first_line,
                         int lines) {
  const std::string name = printable_name(path);
  if (first_line < 0 || lines < 1 || first_line + lines > palette_lines)
    return fail_with(failure_kind::game_file_failed, 0,
                     "lines " + std::to_string(first_line) + " to " +
                         std::to_string(first_line + lines - 1) +
                         " are not lines of the palette");
  std::string rom;
  outcome r;
  if (!read_game(path, rom, r.failed))
    return r;
  // Has to pass before rom_words reads at the offset: it is given the full length wanted, so two
  // lines are checked as 64 bytes.
  std::string why =
      rom_palette_problem(rom, offset, static_cast<size_t>(lines) * line_bytes);
  if (!why.empty())
    return fail_with(failure_kind::game_file_failed, 0, why);
  std::string what = "opened " + name + " at " + offset_text(offset) +
                     ": lines " + std::to_string(first_line) + " to " +
                     std::to_string(first_line + lines - 1);
  log_line("%s", what.c_str());
  r.changed =
      write_entries(what, first_line * entries_per_line,
                    rom_words(rom, offset, static_cast<size_t>(lines)),
                    {place_kind::rom, path, static_cast<uint32_t>(offset)});
  // Set last, so that an open that fails leaves the earlier place for save_back.
  save_back_place = {true, false, path, offset, first_line, lines};
  return r;
}

// Opens a state whose bytes the caller has already read, with the outcome of that read passed
// along; the outcome is tested first, since after a failed read the bytes mean nothing. Palette,
// art and screen are then taken in turn, and only the checks ahead of the palette can make the
// whole call fail.
outcome open_read_save_state(const std::string &path, const file_outcome &read,
                             const std::string &bytes) {
  if (read.status != file_status::done)
    return fail_with(failure_kind::game_file_failed, 0,
                     read_failure_reason(read, wording::editor));
  const std::string name = printable_name(path);
  std::string why = any_state_refusal(name, bytes);
  if (!why.empty())
    return fail_with(failure_kind::game_file_failed, 0, why);
  std::string what = "opened save state " + name;
  log_line("%s", what.c_str());
  outcome r;
  // The game's own palettes when the screen window names the game.
  if (!open_game_palettes(path, bytes, what, r.changed))
    r.changed = write_entries(what, 0, any_state_colours(bytes),
                              {place_kind::state, path, 0});
  // Set whichever way the palette was filled above. The offset of 0 is only a filler: save_back
  // reads the offset for ROMs alone.
  save_back_place = {true, true, path, 0, 0, palette_lines};
  tile_art video;
  std::string error;
  // Video memory that gives no tiles is passed over, and the palette opened above stays.
  if (tiles_of_bytes(any_state_video(bytes), video, error))
    r.changed.art =
        show_tiles(path, std::move(video), art_format::raw, "save state").art;
  // Its screen too: one that cannot be drawn says so, the rest stays open.
  outcome screen = show_screen_of(path, bytes);
  // The screen's failure is logged here and not copied into r.failed, so the caller still sees the
  // state as opened.
  log_failure(screen.failed);
  r.changed.screen = screen.changed.screen;
  return r;
}

outcome open_save_state(const std::string &path) {
  std::string bytes;
  file_outcome read = read_whole_file(path, max_game_file_bytes, bytes);
  return open_read_save_state(path, read, bytes);
}

outcome find_line_in_rom(const std::string &path) {
  int line = selected_entry / entries_per_line;
  const std::string name = printable_name(path);
  std::string bytes = line_bytes_of(line);
  if (bytes == std::string(line_bytes, '\0'))
    return fail_with(failure_kind::game_file_failed, 0,
                     "line " + std::to_string(line) +
                         " is all zeros: it would be found everywhere");
  std::string rom;
  outcome r;
  if (!read_game(path, rom, r.failed))
    return r;
  std::string why = rom_problem(rom);
  if (!why.empty())
    return fail_with(failure_kind::game_file_failed, 0, why);
  std::vector<size_t> found = find_line(rom, bytes);
  // Finding nothing is logged but is no failure, and save_back_place stays as it was.
  if (found.empty()) {
    log_line("line %d not found in %s", line, name.c_str());
    return r;
  }
  // At most 16 places are listed: with 20 found, 16 are logged and then "and 4 more".
  for (size_t i = 0; i < found.size() && i < shown_places; i++)
    log_line("line %d found at %s in %s", line, offset_text(found[i]).c_str(),
             name.c_str());
  if (found.size() > shown_places)
    log_line("and %zu more", found.size() - shown_places);
  // The palette's words already equal the ROM's here, so only the places change and nothing is
  // rendered again.
  if (found.size() == 1) {
    save_back_place = {true, false, path, found[0], line, 1};
    // The line's entries are the words at that place now.
    set_places(line * entries_per_line, entries_per_line,
               {place_kind::rom, path, static_cast<uint32_t>(found[0])});
    r.changed.history = true;   // the File menu's Save back follows
    r.changed.selection = true; // and the status line
  }
  return r;
}

outcome save_back() {
  const game_place &place = save_back_place;
  if (!place.set)
    return {};
  const std::string name = printable_name(place.path);
  // The file is read, changed and replaced under a lock, so that another
  // program's write of it in the meantime is not lost.
  file_lock lock;
  // Taken before the read, and the lock object lives until the function returns, so reading,
  // patching and writing all happen under it. A busy file and a lock that failed are reported as
  // different kinds of failure.
  lock_status locked = lock.lock(place.path);
  if (locked == lock_status::busy)
    return fail_with(failure_kind::game_file_failed, 0,
                     busy_reason(place.path));
  if (locked == lock_status::failed)
    return fail_with(
        failure_kind::save_failed, 0,
        lock_failure_reason(place.path, lock.error(), wording::editor));
  std::string bytes;
  outcome r;
  if (!read_game(place.path, bytes, r.failed))
    return r;
  int first = place.first_line * entries_per_line;
  int end = (place.first_line + place.lines) * entries_per_line;
  word_list words;
  for (int e = first; e < end; e++)
    words.push_back(word_of(palette_data + 2 * e));
  std::string line;
  if (place.state) {
    // Checked again although the file passed when it was opened: these are freshly read bytes, and
    // the file may have changed since. The patch runs only when nothing is refused, and its own
    // refusal also ends the save before anything is written.
    std::string why = any_state_refusal(name, bytes);
    if (why.empty())
      why = patch_any_state_colours(bytes, words);
    if (!why.empty())
      return fail_with(failure_kind::game_file_failed, 0, why);
    line = "saved palette into save state " + name;
  } else {
    // The same check as on opening, for the file as it is now: a ROM that has become shorter may
    // no longer hold the place.
    std::string why =
        rom_palette_problem(bytes, place.offset, 2 * words.size());
    if (!why.empty())
      return fail_with(failure_kind::game_file_failed, 0, why);
    uint16_t old_sum, new_sum;
    patch_rom(bytes, place.offset, words, old_sum, new_sum);
    line = "saved lines " + std::to_string(place.first_line) + " to " +
           std::to_string(place.first_line + place.lines - 1) + " into " +
           name + " at " + offset_text(place.offset);
    if (rom_has_checksum(bytes))
      line += "; checksum " + checksum_text(old_sum) + " -> " +
              checksum_text(new_sum);
  }
  file_outcome written =
      write_file(place.path, reinterpret_cast<const uint8_t *>(bytes.data()),
                 bytes.size());
  if (!is_written(written)) {
    // A save refused as unsafe is worded as every save's.
    if (written.status == file_status::unsafe)
      return finish_save(place.path, written);
    // A failed write that carries no error number is worded as an input/output error, since error
    // 0 would read as success.
    return fail_with(failure_kind::save_failed, 0,
                     std::strerror(written.error ? written.error : EIO));
  }
  r = finish_save(place.path, written, line);
  if (!place.state && !rom_has_checksum(bytes))
    log_line("warning: no console header: checksum left as it is");
  // Reached only once the file is written, so a failed save does not mark the entries as being on
  // disk.
  mark_on_disk(2 * first, 2 * end);
  return r;
}

bool can_save_back() {
  return save_back_place.set;
}
