// What the commands read: palette files in any format, art, ROMs and save
// states.
#ifndef CLI_INPUTS_H
#define CLI_INPUTS_H

#include "command.h"

#include "io/file_lock.h"

#include <string>

// The whole of a file, or of a stream (standard input for "-", or a path
// that names an open descriptor, as /dev/fd/63 from a shell's <(...)), up
// to the import limit; false with the reason.
bool read_input(const std::string &path, std::string &bytes, std::string &why);
// Reads a palette file in the format `from` names (when given), or its
// extension names, or its content shows; a save state gives its 64 colour
// memory entries. False after saying why (UTF-16 text is told to be saved
// as UTF-8). Its warnings are said on standard error.
bool load(const std::string &path, const options &o, palette_contents &r);
// The same, with the number of its first entry: 16 for a raw file of 96
// bytes (the level palette, where the editor opens it), else 0.
bool load(const std::string &path, const options &o, bool from_set,
          palette_format from, palette_contents &r, size_t &first);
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
// The same, saying which entries the file filled: `count` from `first`.
bool load_palette_entries(const std::string &path, const options &o,
                          word_list &entries, size_t &first, size_t &count);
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
