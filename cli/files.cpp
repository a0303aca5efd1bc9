#include "files.h"

#include "game/rom.h"
#include "io/file_io.h"
#include "io/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool read_input(const std::string &path, std::string &bytes, std::string &why) {
  file_outcome r =
      path == "-" ? read_whole_stream(STDIN_FILENO, max_import_bytes, bytes)
                  : read_whole_file(path, max_import_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  why = read_failure_reason(r, wording::command_line);
  return false;
}

void warn_of(const std::string &path, const palette_contents &r) {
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

bool load(const std::string &path, const options &o, palette_contents &r) {
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  palette_format f;
  if (o.from_set)
    r = read_palette(o.from, bytes, o.table);
  else if (path != "-" && format_of_path(path, f))
    r = read_palette(f, bytes, o.table);
  else
    r = read_any_palette(bytes, o.table);
  if (!r.ok) {
    failure(shown(path), r.error);
    return false;
  }
  warn_of(path, r);
  return true;
}

bool keep_entries(const options &o, word_list &words, const command &c,
                  int &status) {
  if (!o.entries_set)
    return true;
  if (o.end > words.size()) {
    status =
        usage_error("--entries " + std::to_string(o.first) + ":" +
                        std::to_string(o.end) + ": " + std::to_string(o.end) +
                        " is past the input's last entry; it has " +
                        std::to_string(words.size()) +
                        (words.size() == 1 ? " entry" : " entries"),
                    c);
    return false;
  }
  words = word_list(words.begin() + static_cast<long>(o.first),
                    words.begin() + static_cast<long>(o.end));
  return true;
}

bool read_game_file(const std::string &path, std::string &bytes) {
  file_outcome r = read_whole_file(path, max_game_file_bytes, bytes);
  if (r.status == file_status::done)
    return true;
  failure(path, read_failure_reason(r, wording::command_line));
  return false;
}

namespace {

// Why an output could not be written: a missing folder by its name, as a
// newcomer's first "build/level.bin" meets it; else the system's reason.
std::string write_failure_reason(const std::string &path, int error) {
  std::string::size_type slash = path.rfind('/');
  if (error == ENOENT && slash != std::string::npos && slash > 0) {
    std::string folder = folder_of(path);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 && errno == ENOENT)
      return "the folder " + printable_name(folder) + " does not exist";
  }
  return std::strerror(error);
}

} // namespace

int save_bytes(const std::string &path, const std::string &bytes) {
  file_outcome result = write_file(
      path, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
  if (result.status == file_status::done)
    return exit_ok;
  return failure(path, "cannot write it: " +
                           write_failure_reason(path, result.error));
}

bool plan_output(const std::string &out, const options &o, const command &c,
                 palette_output &p, int &status) {
  p.path = out;
  p.descriptor = descriptor_of_path(out);
  p.stream = out == "-" || p.descriptor >= 0;
  p.name = out == "-" ? "standard output" : out;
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
  return true;
}

int write_words(const palette_output &p, word_list words, const options &o) {
  std::string bytes, why;
  if (!write_palette(p.to, words, o.table, bytes, why,
                     p.stream ? "" : palette_name_of(p.name)))
    return failure(p.name, why);
  word_list().swap(words);
  if (p.stream) {
    int error = write_all(p.descriptor >= 0 ? p.descriptor : STDOUT_FILENO,
                          bytes.data(), bytes.size());
    return error ? failure(p.name, std::strerror(error)) : exit_ok;
  }
  return save_bytes(p.name, bytes);
}
