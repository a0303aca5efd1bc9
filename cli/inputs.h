// What the commands read: palette files in any format, art, ROMs and save
// states.
#ifndef CLI_INPUTS_H
#define CLI_INPUTS_H

#include "command.h"

#include "io/file_lock.h"
#include "palette/places.h"

#include <functional>
#include <string>
#include <vector>

// The whole of a file, or of a stream (standard input for "-", or a path
// that names an open descriptor, as /dev/fd/63 from a shell's <(...)), up
// to the import limit; false with the reason.
bool read_input(const std::string &path, std::string &bytes, std::string &why);
// Reads a palette file in the format `from` names (when given), or its
// extension names, or its content shows; a save state gives its 64 colour
// memory entries. False after saying why (UTF-16 text is told to be saved
// as UTF-8). Its warnings are said on standard error. `first` is the
// number of its first entry: 16 for a raw file of 96 bytes (the level
// palette, where the editor opens it), else 0.
bool load(const std::string &path, const options &o, bool from_set,
          palette_format from, palette_contents &r, size_t &first);

// Whether a path names a palette set (.palset; never a stream), which the
// commands read as the editor opens one.
bool is_palette_set_input(const std::string &path);
// A palette set's 64 entries as the editor opens the set: the words of
// those its lines fill, which they are, and the place each came from.
struct set_entries {
  word_list words = word_list(max_entries, 0);
  std::vector<bool> filled = std::vector<bool>(max_entries, false);
  std::vector<place_source> places = std::vector<place_source>(max_entries);
};
// Reads a palette set through the editor's own reader. A line that cannot
// be read is told to `problem` ("line 3: a.bin: No such file or
// directory"; past the first 200, one "N more lines could not be read")
// and the others are still read. False after saying why when the set
// cannot be read or fills no entry.
bool read_set_entries(const std::string &path, set_entries &set,
                      const std::function<void(const std::string &)> &problem);
// The same, each problem said on standard error as a warning
// ("level-palette: SET: warning: line 3: ...").
bool read_set_entries(const std::string &path, set_entries &set);

// A palette as the commands that number entries read it: its words, the
// number of the first (as the editor numbers it), and, for a palette set,
// which of them its lines fill (the others are no part of the input);
// `filled` is empty for any other file, all of whose words are there.
struct numbered_palette {
  word_list words;
  size_t first = 0;
  std::vector<bool> filled;
  // Whether the word at index i is part of the input.
  bool has(size_t i) const { return filled.empty() || filled[i]; }
};
// Reads a palette file as load does, or a palette set (by its name, unless
// --from names a format) from its first filled entry to its last.
bool load(const std::string &path, const options &o, bool from_set,
          palette_format from, numbered_palette &p);
// A set's entries as such an input: from its first filled entry to its
// last.
numbered_palette numbered_of(const set_entries &set);
// Numbers it from --at when given; a file numbered from other than 0 by
// the editor's rule says so first, as numbered_from does (a set's numbers
// are its own lines', and are not said).
void number(numbered_palette &p, const options &o, bool at_set, size_t at,
            const std::string &path);
// Keeps the entries --entries asks for, as keep_entries does.
bool keep_entries(const options &o, numbered_palette &p, const command &c,
                  int &status);
// Whether the input fills every entry from its first to its last, as a
// palette file's words do; false after saying which a palette set leaves
// out ("entries 16 to 31 are not in the set, and a palette file has no
// gaps: convert --entries A-B keeps a run the set fills").
bool words_without_gaps(const std::string &path, const numbered_palette &p);
// The number of a raw file's first entry, by its length, as the editor
// places it.
size_t first_entry_of_raw(size_t bytes);
// The number an input of `count` entries is numbered from: --at (`at`)
// when given, else `first`, which when it is not 0 is said first on
// standard output ("PATH: entries 16 to 63 (level palette)").
size_t numbered_from(size_t first, bool at_set, size_t at,
                     const std::string &path, size_t count);
// A palette file laid over 64 entries as the editor reads one: a raw
// palette goes where a raw palette of its length goes (32 bytes line 0, 96
// lines 1 to 3, 128 all four; any other length from byte 0, up to 128
// bytes); a save state gives its whole colour memory; another format fills
// from entry 0. The entries it does not reach keep what `entries` held.
// False after saying why, `entries` as they were.
bool load_palette_entries(const std::string &path, const options &o,
                          word_list &entries);
// The same, saying which entries the file filled. A palette set (by its
// name) fills the entries its lines fill, as the editor opens it.
bool load_palette_entries(const std::string &path, const options &o,
                          word_list &entries, std::vector<bool> &filled);
// The map format the options name, or the map's name tells (.eni), else
// raw.
map_format map_format_of(const options &o);
// Says on standard error what a reader warned of.
void warn_of(const std::string &path, const palette_contents &r);
// Says so when there are more colours than the console's palette holds.
void warn_of_count(const std::string &path, size_t colours);
// Keeps the entries the options ask for of words numbered from `first`,
// which becomes the first kept. Entries that are not there are a usage
// error (exit 2), which names how many the input has, or its numbers.
bool keep_entries(const options &o, word_list &words, size_t &first,
                  const command &c, int &status);

// The bytes of a ROM or save state (or of a stream, as read_input reads
// one), up to 16 MiB; false after saying why.
bool read_game_file(const std::string &path, std::string &bytes);
// Before a command ("patch", "checksum --fix") reads a file to write it
// back: refuses a stream (it cannot be read and replaced) and takes the
// file's lock, waiting up to 10 s for another writer; false after saying
// why.
bool lock_for_rewrite(const std::string &command, const std::string &path,
                      file_lock &lock, int &status);

#endif
