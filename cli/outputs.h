// What the commands write: outputs that are files or streams.
#ifndef CLI_OUTPUTS_H
#define CLI_OUTPUTS_H

#include "command.h"

#include "io/file_io.h"

#include <functional>
#include <string>

// Writes bytes to a file through the safe save, saying why not.
int save_bytes(const std::string &path, const std::string &bytes);
// What makes an output a part at a time: it gives its parts to `put` and
// returns true, or false (saying why in `why` when the bytes could not be
// made).
using output_maker =
    std::function<bool(const part_sink &put, std::string &why)>;
// Writes what `make` makes to a file through the safe save, a part at a
// time, saying why not; a maker that fails leaves the file as it was.
int save_made(const std::string &path, const output_maker &make);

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
