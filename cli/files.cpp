/*
 * Carries bytes between the commands and the outside world: palettes, ROMs and save states come in
 * through size-limited reads, and results go out to a file or a stream. On the way in, load and
 * load_palette_entries both start from read_input, then settle whether the bytes are a save state,
 * a raw palette or another format before parsing. On the way out, plan_output has to run first,
 * because it fills the palette_output that write_words follows. Writes to files end in told_save,
 * which turns the outcome of the save into a message and an exit status.
 */
#include "files.h"

#include "game/any_state.h"
#include "game/rom.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "io/platform.h"
#include "palette/palette.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// The same limit holds for a stream as for a file, so endless input cannot fill memory. why is set
// only when the result is false.
bool read_input(const std::string &path, std::string &bytes, std::string &why) {
  // A negative number here means the path names no open descriptor and is opened as a file.
  int stream = path == "-" ? STDIN_FILENO : descriptor_of_path(path);
  file_outcome r = stream >= 0
                       ? read_whole_stream(stream, max_import_bytes, bytes)
                       : read_whole_file(path, max_import_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  why = read_failure_reason(r, wording::command_line);
  return false;
}

void warn_of(const std::string &path, const palette_contents &r) {
  // A copy, because the warning about names is added to the list while r stays as the caller gave
  // it.
  std::vector<std::string> warnings = r.warnings;
  std::string names = name_warning(r.names_differ, 0);
  if (!names.empty())
    warnings.push_back(names);
  for (const std::string &w : warnings)
    std::fprintf(stderr, "%s: %s: warning: %s\n", program, shown(path).c_str(),
                 w.c_str());
}

void warn_of_count(const std::string &path, size_t colours) {
  // Exactly max_entries colours pass quietly. This only warns: nothing is cut and the caller
  // carries on.
  if (colours > max_entries)
    std::fprintf(stderr,
                 "%s: %s: %zu colours: more than the %zu entries of the "
                 "console's palette\n",
                 program, shown(path).c_str(), colours, max_entries);
}

namespace {

// UTF-16 text: a byte order mark of either order.
bool is_utf16(const std::string &bytes) {
  return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                               (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

} // namespace

bool load(const std::string &path, const options &o, palette_contents &r) {
  // Asked for by the full form and dropped here, so a caller that prints entry numbers needs the
  // other overload.
  size_t first;
  return load(path, o, o.from_set, o.from, r, first);
}

// A format given by the caller wins, then the one the path's extension names, then what the
// content shows. After a failed parse r holds that parse with its error, so use r only when the
// result is true.
bool load(const std::string &path, const options &o, bool from_set,
          palette_format from, palette_contents &r, size_t &first) {
  // Set before the first return so that it is defined on every path; only a raw palette moves it
  // from 0 further down.
  first = 0;
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  palette_format f = palette_format::raw;
  // The "-" of standard input has no extension to go by. f means something only when named is
  // true, which is why the later tests look at named first.
  bool named = from_set || (path != "-" && format_of_path(path, f));
  if (from_set)
    f = from;
  // A format given by the caller skips this test, so the bytes are then parsed as that format even
  // if they look like a save state.
  if (!from_set && is_any_state_file(path, bytes)) {
    // A save state is its colour memory, as the editor opens it.
    why = any_state_problem(bytes);
    if (!why.empty()) {
      failure(shown(path), why);
      return false;
    }
    // Starting from an empty value drops whatever the caller's r held, old warnings included. ok
    // is set by hand because no parser ran.
    r = palette_contents();
    r.ok = true;
    r.words = any_state_colours(bytes);
    return true;
  }
  // In a raw palette the bytes FF FE can be plain data, so a file known to be raw by name or
  // option is let through.
  if (is_utf16(bytes) && !(named && f == palette_format::raw)) {
    std::fprintf(stderr, "%s: %s is UTF-16 text; save it as UTF-8\n", program,
                 shown(path).c_str());
    return false;
  }
  r = named ? read_palette(f, bytes, o.table)
            : read_any_palette(bytes, o.table);
  if (!r.ok) {
    failure(shown(path), r.error);
    return false;
  }
  // Tests r.format and not f: when the content decided, f still holds its starting value and says
  // nothing about the file.
  if (r.format == palette_format::raw)
    first = first_entry_of_raw(bytes.size());
  warn_of(path, r);
  return true;
}

// The offset counts bytes and a colour takes two, so half of it is the entry. A 96-byte file,
// which covers entries 16 to 63, has offset 32 and gives 16.
size_t first_entry_of_raw(size_t bytes) {
  return static_cast<size_t>(raw_palette_offset(static_cast<long long>(bytes)) /
                             2);
}

// A number the user set is returned without a word. Otherwise a first entry other than 0 is
// announced before the listing: first 16 with count 48 prints "entries 16 to 63".
size_t numbered_from(size_t first, bool at_set, size_t at,
                     const std::string &path, size_t count) {
  if (at_set)
    return at;
  if (first != 0) // said first: the numbers are not the file's own
    out.put(shown(path) + ": entries " + std::to_string(first) + " to " +
            std::to_string(first + count - 1) + " (level palette)\n");
  return first;
}

bool load_palette_entries(const std::string &path, const options &o,
                          word_list &entries) {
  size_t first, count;
  return load_palette_entries(path, o, entries, first, count);
}

// Lays the input over what entries already holds: entries it does not cover keep their values.
// first and count tell the caller which run was covered, and mean something only when the result
// is true.
bool load_palette_entries(const std::string &path, const options &o,
                          word_list &entries, size_t &first, size_t &count) {
  // Growing keeps the caller's values and fills the rest with 0; the code below counts on this
  // exact size.
  entries.resize(palette_entries, 0);
  // These two starting values describe a full palette, which is what the save state branch returns
  // with.
  first = 0;
  count = palette_entries;
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  if (is_any_state_file(path, bytes)) { // its colour memory, all four lines
    why = any_state_problem(bytes);
    if (!why.empty()) {
      failure(shown(path), why);
      return false;
    }
    // Replaces the whole list, so nothing of the caller's entries is left under a save state.
    entries = any_state_colours(bytes);
    return true;
  }
  palette_format f = palette_format::raw;
  bool named = path != "-" && format_of_path(path, f);
  if (!named)
    f = detect_format(bytes);
  if (f == palette_format::raw) {
    // Has to come before the copy below, since placed has room for palette_bytes and no more.
    if (bytes.size() > static_cast<size_t>(palette_bytes)) {
      failure(shown(path),
              "a palette file is at most 128 bytes, this one has " +
                  std::to_string(bytes.size()));
      return false;
    }
    // The present entries are written out as bytes, the file is laid over them, and all are read
    // back. Bytes the file does not reach make the round trip unchanged: 0x0EEE goes out as 0E EE
    // and returns as 0x0EEE.
    uint8_t placed[palette_bytes];
    for (size_t e = 0; e < entries.size(); e++) {
      placed[2 * e] = static_cast<uint8_t>(entries[e] >> 8);
      placed[2 * e + 1] = static_cast<uint8_t>(entries[e] & 0xFF);
    }
    const int offset = raw_palette_offset(static_cast<long long>(bytes.size()));
    place_bytes(placed, offset, reinterpret_cast<const uint8_t *>(bytes.data()),
                static_cast<int>(bytes.size()));
    // Both turn bytes into entries: a 96-byte file at offset 32 gives first 16 and count 48.
    first = static_cast<size_t>(offset / 2);
    count = bytes.size() / 2;
    for (size_t e = 0; e < entries.size(); e++)
      entries[e] = word_of(placed + 2 * e);
    return true;
  }
  palette_contents r = read_palette(f, bytes, o.table);
  if (!r.ok) {
    failure(shown(path), r.error);
    return false;
  }
  warn_of(path, r);
  // Stops at the shorter of the two: 16 colours change entries 0 to 15 and leave the rest, while
  // colours past the end of the palette are dropped.
  for (size_t i = 0; i < r.words.size() && i < entries.size(); i++)
    entries[i] = r.words[i];
  count = std::min(r.words.size(), entries.size());
  return true;
}

map_format map_format_of(const options &o) {
  map_format f = map_format::raw;
  if (o.map_format_set)
    return o.map;
  // The result is not looked at: raw is the starting value for a path whose name settles nothing.
  map_format_of_path(o.map_path, f);
  return f;
}

// The range runs from o.first up to but not including o.end, in the input's own numbers. With
// first 16 and 48 words, 20:24 keeps the words at positions 4 to 7 and sets first to 20. Without
// the option nothing changes.
bool keep_entries(const options &o, word_list &words, size_t &first,
                  const command &c, int &status) {
  if (!o.entries_set)
    return true;
  const std::string range =
      "--entries " + std::to_string(o.first) + ":" + std::to_string(o.end);
  // An input numbered from 0 tells its count; another its numbers.
  const std::string its =
      first == 0 ? "it has " + std::to_string(words.size()) +
                       (words.size() == 1 ? " entry" : " entries")
                 : "its entries are " + std::to_string(first) + " to " +
                       std::to_string(first + words.size() - 1);
  // Must be tested before the cut below, where o.first - first is unsigned and would wrap round to
  // a huge number.
  if (o.first < first) {
    status = usage_error(range + ": " + std::to_string(o.first) +
                             " is before the input's first entry; " + its,
                         c);
    return false;
  }
  // The sum is one past the last entry, so an end equal to it is allowed: 64 for an input of
  // entries 16 to 63.
  if (o.end > first + words.size()) {
    status = usage_error(range + ": " + std::to_string(o.end) +
                             " is past the input's last entry; " + its,
                         c);
    return false;
  }
  // The new list is built in full before it replaces words, so the iterators into the old one stay
  // valid while they are read.
  words = word_list(words.begin() + static_cast<long>(o.first - first),
                    words.begin() + static_cast<long>(o.end - first));
  first = o.first;
  return true;
}

bool read_game_file(const std::string &path, std::string &bytes) {
  file_outcome r = read_whole_file(path, max_game_file_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  failure(path, read_failure_reason(r, wording::command_line));
  return false;
}

// Take the lock before reading the file, so that the read and the write that follows are both
// covered. status is set only when the result is false.
bool lock_for_rewrite(const std::string &command, const std::string &path,
                      file_lock &lock, int &status) {
  if (path == "-" || descriptor_of_path(path) >= 0) {
    std::fprintf(stderr,
                 "%s: %s needs a file it can read and replace; %s is a "
                 "stream\n",
                 program, command.c_str(), printable_name(path).c_str());
    status = exit_failed;
    return false;
  }
  lock_status locked = lock.lock(path);
  if (locked == lock_status::busy) {
    std::fprintf(stderr, "%s: %s\n", program, busy_reason(path).c_str());
    status = exit_failed;
    return false;
  }
  if (locked == lock_status::failed) {
    status = failure(
        path, lock_failure_reason(path, lock.error(), wording::command_line));
    return false;
  }
  return true;
}

namespace {

// Why an output could not be written: a missing folder by its name, as a
// newcomer's first "build/level.bin" meets it (or the folder a dangling
// symbolic link points into); else the system's reason.
std::string write_failure_reason(const std::string &path, int error) {
  // A save creates a file that is not there, so this error points at the folder and not at the
  // file itself.
  if (error == ENOENT) {
    std::string named = path;
    std::string target = link_target(path);
    if (!target.empty()) {
      named = target;
      // A relative target counts from the link's folder: a link out/a that points to b/c.bin means
      // out/b/c.bin. A link named without a slash lies in the current folder, so its target can
      // stand as it is.
      if (named[0] != '/' && path.find('/') != std::string::npos)
        named = folder_of(path) + "/" + named; // relative to the link
    }
    // Without a slash the file goes to the current folder, and a slash at 0 means the root;
    // neither is worth naming as missing.
    std::string::size_type slash = named.rfind('/');
    if (slash != std::string::npos && slash > 0) {
      std::string folder = folder_of(named);
      if (folder_missing(folder))
        return "the folder " + printable_name(folder) + " does not exist";
    }
  }
  return std::strerror(error);
}

// What a save of path that went as `result` says: nothing when done, else
// why not.
int told_save(const std::string &path, const file_outcome &result) {
  switch (result.status) {
  case file_status::done:
    return exit_ok;
  // The bytes were written, yet the status is that of a failure, so a script does not take the
  // save as certain.
  case file_status::unconfirmed:
    return failure(path, std::string("written, but the disk did not "
                                     "confirm it: ") +
                             std::strerror(result.error));
  case file_status::unsafe:
    std::fprintf(stderr, "%s: cannot save %s safely: %s\n", program,
                 printable_name(path).c_str(), result.reason);
    return exit_failed;
  default:
    break;
  }
  if (result.error == ENXIO) { // a FIFO opened without a reader
    std::fprintf(stderr, "%s: no program is reading %s\n", program,
                 printable_name(path).c_str());
    return exit_failed;
  }
  return failure(path, "cannot write it: " +
                           write_failure_reason(path, result.error));
}

} // namespace

int save_bytes(const std::string &path, const std::string &bytes) {
  return told_save(
      path, write_file(path, reinterpret_cast<const uint8_t *>(bytes.data()),
                       bytes.size()));
}

int save_made(const std::string &path, const output_maker &make) {
  std::string why;
  // The maker hands over its output in parts through put, so the whole need not be built first.
  // why is captured by reference, which lets the maker's reason outlive the call.
  file_outcome result =
      write_file(path, [&](const part_sink &put) { return make(put, why); });
  // Handled before told_save, which would look for a system error, while the reason here is the
  // maker's own.
  if (result.status == file_status::not_made)
    return failure(path, why);
  return told_save(path, result);
}

bool plan_output(const std::string &out, const options &o, const command &c,
                 palette_output &p, int &status) {
  p.path = out;
  p.descriptor = descriptor_of_path(out);
  // Decides the rest of the plan: a stream is written to directly, while a file is saved by name.
  p.stream = out == "-" || p.descriptor >= 0;
  p.name = out == "-" ? "standard output" : out;
  // An explicit --to wins over the name. A stream without it keeps the format already in p,
  // assembler unless the caller changed it.
  if (o.to_set)
    p.to = o.to;
  else if (!p.stream && !format_of_path(out, p.to)) {
    status = usage_error("cannot tell the format of '" + printable_name(out) +
                             "' from its name; use --to",
                         c);
    return false;
  }
  if (p.stream && !format_is_text(p.to)) {
    status = usage_error(
        std::string("standard output takes text formats only, not ") +
            format_name(p.to),
        c);
    return false;
  }
  // Comes after the format is settled, because the words a label may not use are looked up for
  // that format.
  if (const char *kind = reserved_word_kind(p.to, o.name)) {
    status = usage_error(
        "--name is a label, not " + std::string(kind) + ": " + o.name, c);
    return false;
  }
  return true;
}

int write_words(const palette_output &p, word_list words, const options &o) {
  std::string bytes, why;
  // A stream's palette is named only by --name (or its format's default).
  std::string name =
      p.stream && o.name.empty() ? "" : palette_name_for(p.to, p.path, o.name);
  if (!write_palette(p.to, words, o.table, bytes, why, name))
    return failure(p.name, why);
  // Swapping with an empty list gives the memory back, which clear() need not do. words is this
  // function's own copy, so the caller's list is untouched.
  word_list().swap(words);
  if (p.stream) {
    // Only "-" gets here without a descriptor of its own, and it goes to standard output.
    // write_all returns 0 when done, else the system's error number.
    int error = write_all(p.descriptor >= 0 ? p.descriptor : STDOUT_FILENO,
                          bytes.data(), bytes.size());
    return error ? failure(p.name, std::strerror(error)) : exit_ok;
  }
  return save_bytes(p.name, bytes);
}
