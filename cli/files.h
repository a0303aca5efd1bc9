// What the commands read and write: palette files in any format, art,
// ROMs and save states, and outputs that are files or streams.
#ifndef CLI_FILES_H
#define CLI_FILES_H

#include "command.h"

#include <string>

// The whole of a file, or of standard input for "-", up to the import
// limit; false with the reason.
bool read_input(const std::string &path, std::string &bytes, std::string &why);
// Reads a palette file in the format the options name, or its extension
// names, or its content shows; false after saying why. Its warnings are
// said on standard error.
bool load(const std::string &path, const options &o, palette_contents &r);
// Says on standard error what a reader warned of.
void warn_of(const std::string &path, const palette_contents &r);
// Says so when there are more colours than the console's palette holds.
void warn_of_count(const std::string &path, size_t colours);
// Keeps the entries the options ask for. Entries that are not there are a
// usage error (exit 2), which names how many the input has.
bool keep_entries(const options &o, word_list &words, const command &c,
                  int &status);

// The bytes of a ROM or save state, up to 16 MiB; false after saying why.
bool read_game_file(const std::string &path, std::string &bytes);

// Writes bytes to a file through the safe save, saying why not.
int save_bytes(const std::string &path, const std::string &bytes);

// Where a palette goes: a file, or a stream (standard output for '-', or a
// path that names an open descriptor, as /dev/stdout or /dev/fd/N: never
// resolved to the file behind it and replaced), in a format.
struct palette_output {
  std::string path, name;
  int descriptor = -1;
  bool stream = false;
  palette_format to = palette_format::assembler;
};
// Decides an output's format before anything is read; false after a usage
// error.
bool plan_output(const std::string &out, const options &o, const command &c,
                 palette_output &p, int &status);
// Writes words to a planned output.
int write_words(const palette_output &p, word_list words, const options &o);

#endif
