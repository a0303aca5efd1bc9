// What the commands write: files through the safe save, whole or a part
// at a time, and palettes to a file or a stream in the format planned
// before anything is read.
#include "outputs.h"

#include "io/file_io.h"
#include "io/paths.h"
#include "io/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Why an output could not be written: a missing folder by its name, as a
// newcomer's first "build/level.bin" meets it (or the folder a dangling
// symbolic link points into); else the system's reason.
std::string write_failure_reason(const std::string &path, int error) {
  if (error == ENOENT) {
    std::string named = path;
    std::string target = link_target(path);
    if (!target.empty()) {
      named = target;
      if (named[0] != '/' && path.find('/') != std::string::npos)
        named = folder_of(path) + "/" + named; // relative to the link
    }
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

// Writes what `make` makes to a stream, a part at a time (on standard
// output after the lines the command put there already); why not, told
// with the stream's name.
int write_to_stream(int fd, const std::string &name, const output_maker &make) {
  if (fd == STDOUT_FILENO)
    if (int error = out.flush())
      return failure(name, std::strerror(error));
  int error = 0;
  std::string why;
  bool made = make(
      [&](const uint8_t *bytes, size_t size) {
        error = write_all(fd, bytes, size);
        return error == 0;
      },
      why);
  if (error)
    return failure(name, std::strerror(error));
  return made ? exit_ok : failure(name, why);
}

} // namespace

int output_stream(const std::string &path) {
  return path == "-" ? STDOUT_FILENO : descriptor_of_path(path);
}

std::string output_name(const std::string &path) {
  return path == "-" ? "standard output" : path;
}

bool binary_output_fits(const std::string &path, const std::string &kind,
                        const command &c, int &status) {
  int stream = output_stream(path);
  if (stream < 0 || !is_terminal(stream))
    return true;
  status = usage_error(printable_name(output_name(path)) +
                           " is a terminal: it takes text formats only, "
                           "not " +
                           kind,
                       c);
  return false;
}

int save_bytes(const std::string &path, const std::string &bytes) {
  if (path == "-")
    return write_to_stream(
        STDOUT_FILENO, output_name(path),
        [&](const part_sink &put, std::string &) {
          return put(reinterpret_cast<const uint8_t *>(bytes.data()),
                     bytes.size());
        });
  return told_save(
      path, write_file(path, reinterpret_cast<const uint8_t *>(bytes.data()),
                       bytes.size()));
}

int save_made(const std::string &path, const output_maker &make) {
  if (path == "-")
    return write_to_stream(STDOUT_FILENO, output_name(path), make);
  std::string why;
  file_outcome result =
      write_file(path, [&](const part_sink &put) { return make(put, why); });
  if (result.status == file_status::not_made)
    return failure(path, why);
  return told_save(path, result);
}

bool plan_output(const std::string &out, const options &o, const command &c,
                 palette_output &p, int &status) {
  p.path = out;
  p.descriptor = output_stream(out);
  p.stream = p.descriptor >= 0;
  p.name = output_name(out);
  if (o.to_set)
    p.to = o.to;
  else if (!p.stream && !format_of_path(out, p.to)) {
    status = usage_error("cannot tell the format of '" + printable_name(out) +
                             "' from its name; use --to",
                         c);
    return false;
  }
  if (!format_is_text(p.to) &&
      !binary_output_fits(out, format_name(p.to), c, status))
    return false;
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
  word_list().swap(words);
  if (p.stream)
    return write_to_stream(
        p.descriptor, p.name, [&](const part_sink &put, std::string &) {
          return put(reinterpret_cast<const uint8_t *>(bytes.data()),
                     bytes.size());
        });
  return save_bytes(p.name, bytes);
}
