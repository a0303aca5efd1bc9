// What the commands read: palette files in any format, laid over the
// palette as the editor lays them, the entries kept, art and maps, and
// ROMs and save states (locked when they are written back).
// The operations' failure, before the commands' function of that name.
#include "ops/palette_set.h"

#include "inputs.h"

#include "game/any_state.h"
#include "game/rom.h"
#include "io/file_io.h"
#include "io/paths.h"
#include "palette/palette.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// The whole of a file or a stream ('-', or a path that names an open
// descriptor), up to limit bytes.
file_outcome read_whole(const std::string &path, size_t limit,
                        std::string &bytes) {
  // "-" means descriptor 0, and a negative result means an ordinary path that has to be opened.
  int stream = path == "-" ? STDIN_FILENO : descriptor_of_path(path);
  return stream >= 0 ? read_whole_stream(stream, limit, bytes)
                     : read_whole_file(path, limit, bytes);
}

} // namespace

bool read_input(const std::string &path, std::string &bytes, std::string &why) {
  file_outcome r = read_whole(path, max_import_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  // The reason is handed back and not printed, so the caller can put the path in front of it.
  why = read_failure_reason(r, wording::command_line);
  return false;
}

void warn_of(const std::string &path, const palette_contents &r) {
  // Copied so that the warning about names joins the reader's own and all are printed in one form.
  std::vector<std::string> warnings = r.warnings;
  std::string names = name_warning(r.names_differ, 0);
  if (!names.empty())
    warnings.push_back(names);
  for (const std::string &w : warnings)
    std::fprintf(stderr, "%s: %s: warning: %s\n", program, shown(path).c_str(),
                 w.c_str());
}

void warn_of_count(const std::string &path, size_t colours) {
  if (colours > max_entries)
    std::fprintf(stderr,
                 "%s: %s: %zu colours: more than the %zu entries of the "
                 "console's palette\n",
                 program, shown(path).c_str(), colours, max_entries);
}

namespace {

// UTF-16 text: a byte order mark of either order.
bool is_utf16(const std::string &bytes) {
  // Both sides are plain char, so the comparison holds whether char is signed or not.
  return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                               (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

} // namespace

bool load(const std::string &path, const options &o, bool from_set,
          palette_format from, palette_contents &r, size_t &first) {
  // Gives save states and formats without a place of their own the number 0, and keeps the value
  // defined after a failure.
  first = 0;
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  palette_format f = palette_format::raw;
  // format_of_path is not asked when the caller gave a format or the input is "-". When named
  // stays false, f is not used and the content decides.
  bool named = from_set || (path != "-" && format_of_path(path, f));
  if (from_set)
    f = from;
  // Looked at before the extension's format is put to use, so a save state is opened as one
  // whatever palette format its name suggests.
  if (!from_set && is_any_state_file(path, bytes)) {
    // A save state is its colour memory, as the editor opens it.
    why = any_state_problem(bytes);
    if (!why.empty()) {
      failure(shown(path), why);
      return false;
    }
    r = palette_contents();
    r.ok = true;
    r.words = any_state_colours(bytes);
    return true;
  }
  // The mark is two bytes that raw colours may hold too, so input known to be raw skips this
  // refusal.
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
  // Depends on what the reader found, since raw may have been recognised from the content alone.
  // The place follows from the size: 96 bytes start at entry 16.
  if (r.format == palette_format::raw)
    first = first_entry_of_raw(bytes.size());
  warn_of(path, r);
  return true;
}

size_t first_entry_of_raw(size_t bytes) {
  return static_cast<size_t>(raw_palette_offset(static_cast<long long>(bytes)) /
                             2);
}

size_t numbered_from(size_t first, bool at_set, size_t at,
                     const std::string &path, size_t count) {
  // Nothing is announced here, as the user chose the numbers.
  if (at_set)
    return at;
  if (first != 0) // said first: the numbers are not the file's own
    out.put(shown(path) + ": entries " + std::to_string(first) + " to " +
            std::to_string(first + count - 1) + " (level palette)\n");
  return first;
}

// Goes by the name alone, without opening the file. Streams are ruled out first, as a path that
// names a descriptor says nothing about what it carries.
bool is_palette_set_input(const std::string &path) {
  return path != "-" && descriptor_of_path(path) < 0 &&
         is_palette_set_name(path);
}

// Lines that cannot be read go to problem and do not fail the call; it fails when the input cannot
// be read or not one line was. set is filled over what it already holds, so pass a fresh one.
bool read_set_entries(const std::string &path, set_entries &set,
                      const std::function<void(const std::string &)> &problem) {
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  // Each line over the ones before it, as the editor opens them.
  bool any = false;
  // The first callback takes the lines that could be read, the second those that could not. The
  // return value counts the bad lines not told one by one.
  size_t untold = read_palette_set_entries(
      path, bytes,
      [&](const palette_set_entries &line) {
        for (size_t i = 0; i < line.words.size(); i++) {
          // Used as an index without a check, so the reader has to pass only lines that fit the
          // set. A later line replaces both the word and its place.
          const size_t e = static_cast<size_t>(line.entry) + i;
          set.words[e] = line.words[i];
          set.filled[e] = true;
          set.places[e] = line.place;
          // The place given is that of the line's first colour, and each colour takes two bytes:
          // the third, with i at 2, lies 4 bytes further on.
          set.places[e].offset += static_cast<uint32_t>(2 * i);
        }
        any = true;
      },
      [&](size_t number, const std::string &reason) {
        problem("line " + std::to_string(number) + ": " + reason);
      });
  if (untold > 0)
    problem(std::to_string(untold) + " more " +
            (untold == 1 ? "line" : "lines") + " could not be read");
  if (!any)
    failure(shown(path), "the palette set fills no entries");
  return any;
}

bool read_set_entries(const std::string &path, set_entries &set) {
  // Here the problems become warnings on standard error; a caller that wants to gather them passes
  // its own function to the full form.
  return read_set_entries(path, set, [&](const std::string &text) {
    std::fprintf(stderr, "%s: %s: warning: %s\n", program,
                 printable_name(path).c_str(), text.c_str());
  });
}

// An ordinary palette leaves p.filled empty, while a set gives one flag per word. number,
// keep_entries and words_without_gaps tell the two apart by that.
bool load(const std::string &path, const options &o, bool from_set,
          palette_format from, numbered_palette &p) {
  p = numbered_palette();
  // A format given by the caller means a palette file, even when the name is that of a set.
  if (from_set || !is_palette_set_input(path)) {
    palette_contents r;
    if (!load(path, o, from_set, from, r, p.first))
      return false;
    p.words = std::move(r.words);
    return true;
  }
  set_entries set;
  if (!read_set_entries(path, set))
    return false;
  p = numbered_of(set);
  return true;
}

// Cuts away the unfilled entries at both ends and keeps the gaps between. With entries 4, 5 and 7
// filled, first is 4, there are four words, and filled reads true, true, false, true.
numbered_palette numbered_of(const set_entries &set) {
  numbered_palette p;
  const auto first = std::find(set.filled.begin(), set.filled.end(), true);
  // Searching from the back and taking base() gives the position one past the last filled entry: 8
  // when the last is 7.
  const auto end =
      std::find(set.filled.rbegin(), set.filled.rend(), true).base();
  // With nothing filled, first stands at the end and end at the beginning, so this returns an
  // empty palette.
  if (first >= end)
    return p;
  p.first = static_cast<size_t>(first - set.filled.begin());
  // The positions are in filled, another container, so they are turned into distances before they
  // are used on words.
  p.words.assign(set.words.begin() + (first - set.filled.begin()),
                 set.words.begin() + (end - set.filled.begin()));
  p.filled.assign(first, end);
  return p;
}

void number(numbered_palette &p, const options &, bool at_set, size_t at,
            const std::string &path) {
  // A set can start past 0 without a notice, because its entry numbers are written in it and not
  // worked out from a size.
  if (!p.filled.empty()) // a set's numbers are its own
    p.first = at_set ? at : p.first;
  else
    p.first = numbered_from(p.first, at_set, at, path, p.words.size());
}

bool keep_entries(const options &o, numbered_palette &p, const command &c,
                  int &status) {
  // Saved now because the call below moves p.first to o.first, and the cut of filled needs the old
  // number.
  const size_t first = p.first;
  if (!keep_entries(o, p.words, p.first, c, status))
    return false;
  // Cuts the flags by the same range as the words so the two stay in step. The call above has
  // already refused a range outside the input.
  if (o.entries_set && !p.filled.empty())
    p.filled =
        std::vector<bool>(p.filled.begin() + static_cast<long>(o.first - first),
                          p.filled.begin() + static_cast<long>(o.end - first));
  return true;
}

bool words_without_gaps(const std::string &path, const numbered_palette &p) {
  // Indexed by the palette's entry numbers, so the message names the entries as the user knows
  // them. Those before p.first stay false: they lie outside the run and are not gaps. An ordinary
  // palette has no flags, so it always passes.
  std::vector<bool> missing(p.first + p.filled.size(), false);
  for (size_t i = 0; i < p.filled.size(); i++)
    missing[p.first + i] = !p.filled[i];
  const std::string gaps = entry_runs_text(missing);
  if (gaps.empty())
    return true;
  failure(shown(path), gaps + " are not in the set, and a palette file has no "
                              "gaps: convert --entries A-B keeps a run the set "
                              "fills");
  return false;
}

bool load_palette_entries(const std::string &path, const options &o,
                          word_list &entries) {
  std::vector<bool> filled;
  return load_palette_entries(path, o, entries, filled);
}

// Lays the input over entries and marks in filled which ones it gave. After a failure filled may
// still be all true, so read it only when the result is true.
bool load_palette_entries(const std::string &path, const options &o,
                          word_list &entries, std::vector<bool> &filled) {
  // Values already there are kept and new places get 0, so a caller can pass a palette to lay the
  // input over, or an empty list.
  entries.resize(palette_entries, 0);
  // Right as it stands for a save state, which covers everything; the other branches narrow it.
  filled.assign(palette_entries, true);
  // Marks entries first to first + count - 1 as the ones filled.
  auto filled_from = [&](size_t first, size_t count) {
    // Every flag is written, the false ones too, because they all start as true.
    for (size_t e = 0; e < filled.size(); e++)
      filled[e] = e >= first && e < first + count;
  };
  if (is_palette_set_input(path)) {
    set_entries set;
    if (!read_set_entries(path, set))
      return false;
    // Entries the set leaves out keep the caller's colour, and filled tells which they are.
    for (size_t e = 0; e < entries.size(); e++)
      if (set.filled[e])
        entries[e] = set.words[e];
    filled = set.filled;
    return true;
  }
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
    entries = any_state_colours(bytes);
    return true;
  }
  palette_format f = palette_format::raw;
  bool named = path != "-" && format_of_path(path, f);
  if (!named)
    f = detect_format(bytes);
  if (f == palette_format::raw) {
    // Guards the fixed array below: a longer file would be copied past its end.
    if (bytes.size() > static_cast<size_t>(palette_bytes)) {
      failure(shown(path),
              "a palette file is at most 128 bytes, this one has " +
                  std::to_string(bytes.size()));
      return false;
    }
    // Holds the present entries as bytes, high byte first, so that a short file can be laid over
    // part of them. This needs two bytes of room for each entry.
    uint8_t placed[palette_bytes];
    for (size_t e = 0; e < entries.size(); e++) {
      placed[2 * e] = static_cast<uint8_t>(entries[e] >> 8);
      placed[2 * e + 1] = static_cast<uint8_t>(entries[e] & 0xFF);
    }
    const int offset = raw_palette_offset(static_cast<long long>(bytes.size()));
    place_bytes(placed, offset, reinterpret_cast<const uint8_t *>(bytes.data()),
                static_cast<int>(bytes.size()));
    // For a 96-byte file the offset is 32, so entries 16 to 63 are marked and 0 to 15 are not.
    filled_from(static_cast<size_t>(offset / 2), bytes.size() / 2);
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
  for (size_t i = 0; i < r.words.size() && i < entries.size(); i++)
    entries[i] = r.words[i];
  // Cut to the palette's size, as the copy above is: 16 colours mark entries 0 to 15, and 80 would
  // mark no more than there are.
  filled_from(0, std::min(r.words.size(), entries.size()));
  return true;
}

map_format map_format_of(const options &o) {
  map_format f = map_format::raw;
  if (o.map_format_set)
    return o.map;
  // Asked only when no map format was set; f starts as raw for a name that decides nothing.
  map_format_of_path(o.map_path, f);
  return f;
}

// Works in the input's own numbers, with o.end one past the last entry kept. For an input of
// entries 16 to 63, A-B given as 20-23 has o.end 24, keeps four words and leaves first at 20.
bool keep_entries(const options &o, word_list &words, size_t &first,
                  const command &c, int &status) {
  if (!o.entries_set)
    return true;
  const std::string range = "--entries " + o.entries_text;
  // The last entry as given: B of A:B is the one past it.
  const size_t named_end = o.entries_inclusive ? o.end - 1 : o.end;
  // An input numbered from 0 tells its count; another its numbers.
  const std::string its =
      first == 0 ? "it has " + std::to_string(words.size()) +
                       (words.size() == 1 ? " entry" : " entries")
                 : "its entries are " + std::to_string(first) + " to " +
                       std::to_string(first + words.size() - 1);
  // Comes first so that the unsigned subtraction in the cut below cannot go under 0.
  if (o.first < first) {
    status = usage_error(range + ": " + std::to_string(o.first) +
                             " is before the input's first entry; " + its,
                         c);
    return false;
  }
  // The test uses o.end but the message uses the number as typed: 60-70 has o.end 71 and the text
  // says 70.
  if (o.end > first + words.size()) {
    status = usage_error(range + ": " + std::to_string(named_end) +
                             " is past the input's last entry; " + its,
                         c);
    return false;
  }
  // Copies the range into a new list before words is replaced, as the iterators point into the old
  // one.
  words = word_list(words.begin() + static_cast<long>(o.first - first),
                    words.begin() + static_cast<long>(o.end - first));
  first = o.first;
  return true;
}

bool read_game_file(const std::string &path, std::string &bytes) {
  // Goes through read_whole, so a ROM or save state can also come from a stream, under its own
  // size limit.
  file_outcome r = read_whole(path, max_game_file_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  failure(shown(path), read_failure_reason(r, wording::command_line));
  return false;
}

bool lock_for_rewrite(const std::string &command, const std::string &path,
                      file_lock &lock, int &status) {
  // A stream cannot be replaced by a new file, so it is refused before any lock is tried.
  if (path == "-" || descriptor_of_path(path) >= 0) {
    std::fprintf(stderr,
                 "%s: %s needs a file it can read and replace; %s is a "
                 "stream\n",
                 program, command.c_str(), printable_name(path).c_str());
    status = exit_failed;
    return false;
  }
  // A busy lock is told apart from one that could not be made, since only the second has a system
  // error to report.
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
