// What the commands write: outputs that are files or streams.
#ifndef CLI_OUTPUTS_H
#define CLI_OUTPUTS_H

#include "command.h"

#include "io/file_io.h"

#include <functional>
#include <string>

// The descriptor of an output that is a stream: standard output for '-',
// or the open descriptor a path names (/dev/stdout, /dev/fd/N: never
// resolved to the file behind it and replaced); -1 for a file.
int output_stream(const std::string &path);
// An output's name in messages: "standard output" for '-'.
std::string output_name(const std::string &path);
// The one rule of binary bytes (any format that is not text: bin, act,
// png) on a stream: they go to a pipe or a file, never to a terminal,
// which takes text only. Checked before anything is read; false after the
// usage error "standard output is a terminal: it takes text formats only,
// not png" (`kind` names the bytes: "png", "bin").
bool binary_output_fits(const std::string &path, const std::string &kind,
                        const command &c, int &status);

// Writes bytes to a file through the safe save, or to a stream, saying
// why not.
int save_bytes(const std::string &path, const std::string &bytes);
// What makes an output a part at a time: it gives its parts to `put` and
// returns true, or false (saying why in `why` when the bytes could not be
// made).
using output_maker =
    std::function<bool(const part_sink &put, std::string &why)>;
// Writes what `make` makes to a file through the safe save (or to a
// stream), a part at a time, saying why not; a maker that fails leaves
// the file as it was (a stream keeps the parts it got).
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
// Decides an output's format before anything is read (a binary format on
// a terminal is refused, as binary_output_fits says); false after a usage
// error.
bool plan_output(const std::string &out, const options &o, const command &c,
                 palette_output &p, int &status);
// Writes words to a planned output.
int write_words(const palette_output &p, word_list words, const options &o);

#endif
