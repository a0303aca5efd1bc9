// level-palette: converts, shows, checks and compares Sega Genesis palette
// files for build pipelines, with the editor's own formats and safe save.
#include "io/file_io.h"
#include "palette/art.h"
#include "palette/formats.h"
#include "palette/game_files.h"
#include "palette/levels.h"
#include "palette/palette.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef LEVEL_PALETTE_VERSION
#define LEVEL_PALETTE_VERSION "unknown"
#endif

namespace {

constexpr int exit_ok = 0;
constexpr int exit_failed =
    1; // also: the files differ, the check found problems
constexpr int exit_usage = 2;

const char program[] = "level-palette";
// The entries of the console's palette.
constexpr size_t max_entries = 64;

const char usage_text[] =
    "usage: level-palette convert [OPTIONS] IN OUT\n"
    "       level-palette show [OPTIONS] FILE\n"
    "       level-palette check [OPTIONS] FILE\n"
    "       level-palette diff [OPTIONS] A B\n"
    "       level-palette render [OPTIONS] ART PALETTE OUT.png\n"
    "       level-palette unpack [OPTIONS] ART OUT\n"
    "       level-palette extract [OPTIONS] SOURCE OUT\n"
    "       level-palette patch [OPTIONS] TARGET PALETTE\n"
    "       level-palette find [OPTIONS] ROM PALETTE\n"
    "       level-palette checksum [--fix] ROM\n"
    "       level-palette --help | --version\n"
    "Run 'level-palette COMMAND --help' for a command's options.\n";

const char convert_usage[] =
    "usage: level-palette convert [OPTIONS] IN OUT\n"
    "Run 'level-palette convert --help' for its options.\n";
// "Formats: bin (raw words), asm (dc.w, also .s), ...", from the format
// table, in lines of at most help_width characters.
std::string formats_help() {
  constexpr size_t help_width = 76;
  std::string text, line = "Formats:";
  const format_info *last = palette_formats().end() - 1;
  for (const format_info &f : palette_formats()) {
    std::string item =
        std::string(f.name) + " (" + f.summary +
        (f.other_name ? std::string(", also .") + f.other_name : "") +
        (&f == last ? ")." : "),");
    if (line.size() + 1 + item.size() > help_width) {
      text += line + "\n";
      line = item;
    } else {
      line += " " + item;
    }
  }
  return text + line + "\n";
}

const std::string convert_help =
    "usage: level-palette convert [OPTIONS] IN OUT\n"
    "Converts a palette file between formats. IN or OUT may be '-' for\n"
    "standard input or output (text formats only on output).\n" +
    formats_help() +
    "  --from FORMAT        the input's format (default: from its extension,\n"
    "                       else from its content)\n"
    "  --to FORMAT          the output's format (default: from its extension;\n"
    "                       asm for '-')\n"
    "  --entries A:B        keep entries A to B-1 (0:16 the character "
    "palette,\n"
    "                       16:64 the level palette)\n"
    "  --levels linear|measured\n"
    "                       the level table for RGB formats (default linear)\n"
    "The output is written through a temporary file and never over IN.\n";

const char show_usage[] = "usage: level-palette show [OPTIONS] FILE\n"
                          "Run 'level-palette show --help' for its options.\n";
const char show_help[] =
    "usage: level-palette show [OPTIONS] FILE\n"
    "Prints one row per entry: entry, line, word, red/green/blue levels, and\n"
    "the colour in normal, shadow and highlight mode.\n"
    "  --from FORMAT, --entries A:B, --levels linear|measured\n"
    "                       as for convert\n"
    "  --color=never|always|auto\n"
    "                       a 24-bit colour swatch at the start of each row\n"
    "                       (auto: when standard output is a terminal)\n";

const char check_usage[] =
    "usage: level-palette check [OPTIONS] FILE\n"
    "Run 'level-palette check --help' for its options.\n";
const char check_help[] =
    "usage: level-palette check [OPTIONS] FILE\n"
    "Exits 0 when FILE is a well-formed palette in any format: 16, 48 or 64\n"
    "colour words (a raw file of 32, 96 or 128 bytes), every word inside\n"
    "$0EEE. Otherwise prints one line per problem, and a hint when the words\n"
    "look byte-swapped, and exits 1.\n"
    "  --from FORMAT, --levels linear|measured   as for convert\n"
    "  --entries A:B        judge entries A to B-1 only (no length rule)\n";

const char diff_usage[] = "usage: level-palette diff [OPTIONS] A B\n"
                          "Run 'level-palette diff --help' for its options.\n";
const char diff_help[] =
    "usage: level-palette diff [OPTIONS] A B\n"
    "Prints the entries whose words differ, with both words and colours.\n"
    "Exits 0 when the palettes are equal, 1 when they differ.\n"
    "  --from FORMAT, --entries A:B, --levels linear|measured\n"
    "                       as for convert\n";

const char render_usage[] =
    "usage: level-palette render [OPTIONS] ART PALETTE OUT.png\n"
    "Run 'level-palette render --help' for its options.\n";
const char render_help[] =
    "usage: level-palette render [OPTIONS] ART PALETTE OUT.png\n"
    "Draws the console's tiles of ART with PALETTE's colours into a PNG, as\n"
    "the editor's art window shows them. PALETTE is read as the editor reads\n"
    "a file: a raw palette of 32 bytes fills line 0, of 96 bytes lines 1 to\n"
    "3, of 128 bytes all four; another format from entry 0.\n"
    "  --art-format raw|nem|kos|png\n"
    "                       ART's format (default: from its extension, else\n"
    "                       raw tiles)\n"
    "  --line N             the palette line of the tiles, 0 to 3 (default 0)\n"
    "  --columns 8|16|32    tiles a row (default 16)\n"
    "  --zoom 1-8           pixels a pixel, each way (default 1)\n"
    "  --levels linear|measured\n"
    "                       the level table (default linear)\n"
    "  --mode normal|shadow|highlight\n"
    "                       the shade mode (default normal)\n";
const char unpack_usage[] =
    "usage: level-palette unpack [OPTIONS] ART OUT\n"
    "Run 'level-palette unpack --help' for its options.\n";
const char unpack_help[] =
    "usage: level-palette unpack [OPTIONS] ART OUT\n"
    "Writes the raw tiles a Nemesis or Kosinski archive decodes to.\n"
    "  --art-format nem|kos ART's format (default: from its extension)\n";

const char extract_usage[] =
    "usage: level-palette extract [OPTIONS] SOURCE OUT\n"
    "Run 'level-palette extract --help' for its options.\n";
const char extract_help[] =
    "usage: level-palette extract [OPTIONS] SOURCE OUT\n"
    "Writes a palette kept in a ROM (N lines of 32 bytes at an offset) or in\n"
    "a GST save state (its colour memory, 64 entries) to OUT, in any format\n"
    "convert writes.\n"
    "  --offset OFF         where in the ROM ($1A2C0, 0x1A2C0 or decimal);\n"
    "                       needed for a ROM, refused for a save state\n"
    "  --lines N            how many lines of 16 entries, 1 to 4 (default 1)\n"
    "  --to FORMAT, --levels linear|measured   as for convert\n";
const char patch_usage[] =
    "usage: level-palette patch [OPTIONS] TARGET PALETTE\n"
    "Run 'level-palette patch --help' for its options.\n";
const char patch_help[] =
    "usage: level-palette patch [OPTIONS] TARGET PALETTE\n"
    "Writes PALETTE's words (any format convert reads) into a ROM at an\n"
    "offset, fixing its checksum (\"checksum $OLD -> $NEW\" on standard\n"
    "error), or into a GST save state's colour memory from entry 0. Every\n"
    "other byte stays; TARGET is replaced by the safe save.\n"
    "  --offset OFF         where in the ROM; needed for a ROM\n"
    "  --from FORMAT, --levels linear|measured   as for convert\n";
const char find_usage[] = "usage: level-palette find [OPTIONS] ROM PALETTE\n"
                          "Run 'level-palette find --help' for its options.\n";
const char find_help[] =
    "usage: level-palette find [OPTIONS] ROM PALETTE\n"
    "Prints \"line L at $OFFSET\" for every even offset of ROM where one of\n"
    "PALETTE's lines of 16 entries (numbered from 0, lines of zeros skipped)\n"
    "occurs. Exits 0 when any was found, 1 when none.\n"
    "  --from FORMAT, --levels linear|measured   as for convert\n";
const char checksum_usage[] =
    "usage: level-palette checksum [--fix] ROM\n"
    "Run 'level-palette checksum --help' for its options.\n";
const char checksum_help[] =
    "usage: level-palette checksum [--fix] ROM\n"
    "Prints \"stored $XXXX, computed $YYYY\" for a ROM with a console\n"
    "header; exits 0 when they agree, 1 when not (and for a ROM without a\n"
    "header).\n"
    "  --fix                writes the computed checksum, printing\n"
    "                       \"checksum $OLD -> $NEW\" (nothing when they "
    "agree)\n";

struct options {
  std::vector<std::string> operands;
  bool from_set = false, to_set = false;
  palette_format from = palette_format::raw, to = palette_format::raw;
  bool entries_set = false;
  size_t first = 0, end = 0;
  int table = linear_levels;
  enum { color_auto, color_never, color_always } color = color_auto;
  bool help = false;
  // render and unpack
  bool art_format_set = false;
  art_format art = art_format::raw;
  art_view view;
  int mode = 0; // normal, shadow, highlight
  // extract, patch, find, checksum
  bool offset_set = false;
  size_t offset = 0;
  size_t lines = 1;
  bool fix = false;
};

// Standard output, written in blocks as the lines are found so that memory
// does not grow with them; the first failure is kept and told at the end.
class output {
public:
  void put(const std::string &text) {
    buffer_ += text;
    if (buffer_.size() >= block_bytes)
      flush();
  }
  // Writes what is buffered; the errno of the first failure, or 0.
  int flush() {
    if (!error_ && !buffer_.empty())
      error_ = write_all(STDOUT_FILENO, buffer_.data(), buffer_.size());
    buffer_.clear();
    return error_;
  }

private:
  static constexpr size_t block_bytes = 1 << 16;
  std::string buffer_;
  int error_ = 0;
};

output out;

// The name of an input or output in messages.
std::string shown(const std::string &path) {
  return path == "-" ? "standard input" : printable_name(path);
}

// A usage error: one line on standard error, then the usage.
int usage_error(const std::string &message, const char *usage = usage_text) {
  std::fprintf(stderr, "%s: %s\n%s", program, message.c_str(), usage);
  return exit_usage;
}

// A failure: one line naming the file and the reason.
int failure(const std::string &file, const std::string &why) {
  std::fprintf(stderr, "%s: %s: %s\n", program, printable_name(file).c_str(),
               why.c_str());
  return exit_failed;
}

bool parse_size(const std::string &s, size_t &value) {
  if (s.empty() || s.size() > 18)
    return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return true;
}

// Reads the options every command shares; false after a usage error.
bool parse_options(int argc, char **argv, int start, const char *command,
                   const char *usage, const std::string &takes, options &o,
                   int &status) {
  // An option with a value, as "--name=value" or "--name value": 1 when arg
  // is it, with its value; -1 when its value is missing; 0 otherwise.
  auto value_of = [&](int &i, const std::string &arg, const char *name,
                      std::string &value) {
    std::string prefix = std::string(name) + "=";
    if (arg.compare(0, prefix.size(), prefix) == 0) {
      value = arg.substr(prefix.size());
      return 1;
    }
    if (arg != name)
      return 0;
    if (i + 1 >= argc)
      return -1;
    value = argv[++i];
    return 1;
  };
  auto fail = [&](const std::string &message) {
    status = usage_error(message, usage);
    return false;
  };
  bool only_operands = false;
  for (int i = start; i < argc; i++) {
    std::string arg = argv[i], value;
    if (only_operands || arg == "-" || arg.empty() || arg[0] != '-') {
      o.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_operands = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--fix") {
      if ((" " + takes + " ").find(" --fix ") == std::string::npos)
        return fail(std::string(command) + " does not take --fix");
      o.fix = true;
      continue;
    }
    const char *with_values[] = {
        "--from", "--to",   "--entries", "--levels", "--color",  "--art-format",
        "--line", "--zoom", "--columns", "--mode",   "--offset", "--lines"};
    const char *name = nullptr;
    for (const char *candidate : with_values) {
      int found = value_of(i, arg, candidate, value);
      if (found < 0)
        return fail(std::string(candidate) + " needs a value");
      if (found > 0) {
        name = candidate;
        break;
      }
    }
    if (!name)
      return fail("unknown option '" + printable_name(arg) + "'");
    std::string option = name;
    if ((" " + takes + " ").find(" " + option + " ") == std::string::npos)
      return fail(std::string(command) + " does not take " + option);
    if (option == "--from" || option == "--to") {
      palette_format &f = option == "--from" ? o.from : o.to;
      if (!format_of_name(value, f))
        return fail("unknown format '" + value + "'");
      (option == "--from" ? o.from_set : o.to_set) = true;
    } else if (option == "--entries") {
      size_t colon = value.find(':');
      if (colon == std::string::npos ||
          !parse_size(value.substr(0, colon), o.first) ||
          !parse_size(value.substr(colon + 1), o.end) || o.first >= o.end)
        return fail("--entries takes A:B with A < B, as in 0:16");
      o.entries_set = true;
    } else if (option == "--art-format") {
      if (!art_format_of_name(value, o.art))
        return fail("--art-format is raw, nem, kos or png");
      o.art_format_set = true;
    } else if (option == "--line") {
      size_t n;
      if (!parse_size(value, n) || n > 3)
        return fail("--line is 0, 1, 2 or 3");
      o.view.line = static_cast<int>(n);
    } else if (option == "--zoom") {
      size_t n;
      if (!parse_size(value, n) || n < 1 || n > 8)
        return fail("--zoom is 1 to 8");
      o.view.zoom = static_cast<int>(n);
    } else if (option == "--columns") {
      size_t n;
      if (!parse_size(value, n) || (n != 8 && n != 16 && n != 32))
        return fail("--columns is 8, 16 or 32");
      o.view.columns = static_cast<int>(n);
    } else if (option == "--offset") {
      if (!parse_offset(value, o.offset))
        return fail(
            "--offset takes $1A2C0, 0x1A2C0 or a decimal number, not '" +
            printable_name(value) + "'");
      o.offset_set = true;
    } else if (option == "--lines") {
      if (!parse_size(value, o.lines) || o.lines < 1 || o.lines > 4)
        return fail("--lines is 1 to 4");
    } else if (option == "--mode") {
      if (value == "normal")
        o.mode = 0;
      else if (value == "shadow")
        o.mode = 1;
      else if (value == "highlight")
        o.mode = 2;
      else
        return fail("--mode is normal, shadow or highlight");
    } else if (option == "--levels") {
      if (value == "linear")
        o.table = linear_levels;
      else if (value == "measured")
        o.table = measured_levels;
      else
        return fail("--levels is linear or measured");
    } else {
      if (value == "never")
        o.color = options::color_never;
      else if (value == "always")
        o.color = options::color_always;
      else if (value == "auto")
        o.color = options::color_auto;
      else
        return fail("--color is never, always or auto");
    }
  }
  return true;
}

// The whole of a file, or of standard input for "-", up to the import limit.
bool read_input(const std::string &path, std::string &bytes, std::string &why) {
  read_outcome r =
      path == "-" ? read_whole_stream(STDIN_FILENO, max_import_bytes, bytes)
                  : read_whole_file(path, max_import_bytes, bytes);
  if (r.status == read_status::done)
    return true;
  why = read_failure_reason(r, wording::command_line);
  return false;
}

// Says on standard error what a reader warned of.
void warn_of(const std::string &path, const read_result &r) {
  std::vector<std::string> warnings = r.warnings;
  std::string names = name_warning(r.names_differ, 0);
  if (!names.empty())
    warnings.push_back(names);
  for (const std::string &w : warnings)
    std::fprintf(stderr, "%s: %s: warning: %s\n", program, shown(path).c_str(),
                 w.c_str());
}

// Says so when there are more colours than the console's palette holds.
void warn_of_count(const std::string &path, size_t colours) {
  if (colours > max_entries)
    std::fprintf(stderr,
                 "%s: %s: %zu colours: more than the %zu entries of the "
                 "console's palette\n",
                 program, shown(path).c_str(), colours, max_entries);
}

// Reads a palette file in the format the options name, or its extension
// names, or its content shows.
bool load(const std::string &path, const options &o, read_result &r,
          std::string &raw_bytes) {
  std::string why;
  if (!read_input(path, raw_bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  palette_format f;
  if (o.from_set)
    r = read_palette(o.from, raw_bytes, o.table);
  else if (path != "-" && format_of_path(path, f))
    r = read_palette(f, raw_bytes, o.table);
  else
    r = read_any_palette(raw_bytes, o.table);
  if (!r.ok) {
    failure(shown(path), r.error);
    return false;
  }
  warn_of(path, r);
  return true;
}

// Keeps the entries the options ask for. Entries that are not there are a
// usage error (exit 2), which names how many the input has.
bool keep_entries(const options &o, word_list &words, const char *usage,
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
                    usage);
    return false;
  }
  words = word_list(words.begin() + static_cast<long>(o.first),
                    words.begin() + static_cast<long>(o.end));
  return true;
}

bool same_file(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Why an output could not be written: a missing folder by its name, as a
// newcomer's first "build/level.bin" meets it; else the system's reason.
std::string write_failure_reason(const std::string &path, int error) {
  std::string::size_type slash = path.rfind('/');
  if (error == ENOENT && slash != std::string::npos && slash > 0) {
    std::string folder = path.substr(0, slash);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 && errno == ENOENT)
      return "the folder " + printable_name(folder) + " does not exist";
  }
  return std::strerror(error);
}

// Writes bytes to a file through the safe save, saying why not.
int save_bytes(const std::string &path, const std::string &bytes) {
  file_result result = write_file(
      path, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
  if (result.status == file_status::done)
    return exit_ok;
  return failure(path, "cannot write it: " +
                           write_failure_reason(path, result.error));
}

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
bool plan_output(const std::string &out, const options &o, const char *usage,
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
                         usage);
    return false;
  }
  if (p.stream && !format_is_text(p.to)) {
    status = usage_error(
        std::string("standard output takes text formats only, not ") +
            format_name(p.to),
        usage);
    return false;
  }
  return true;
}

// Writes words to a planned output.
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

int convert(const options &o) {
  if (o.operands.size() != 2)
    return usage_error("convert takes IN and OUT", convert_usage);
  const std::string &in = o.operands[0];
  palette_output out;
  int status = exit_ok;
  if (!plan_output(o.operands[1], o, convert_usage, out, status))
    return status;
  if (in != "-" && !out.stream && same_file(in, out.path))
    return failure(out.name, "is the input; convert never writes over it");

  read_result r;
  std::string raw;
  if (!load(in, o, r, raw))
    return exit_failed;
  std::string().swap(raw); // the words are all that is needed now
  word_list words = std::move(r.words);
  if (!keep_entries(o, words, convert_usage, status))
    return status;
  warn_of_count(in, words.size());
  return write_words(out, std::move(words), o);
}

std::string hex_rgb(rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red, c.green, c.blue);
  return text;
}

int show(const options &o) {
  if (o.operands.size() != 1)
    return usage_error("show takes one FILE", show_usage);
  read_result r;
  std::string raw;
  if (!load(o.operands[0], o, r, raw))
    return exit_failed;
  std::string().swap(raw);
  word_list words = std::move(r.words);
  int status = exit_ok;
  if (!keep_entries(o, words, show_usage, status))
    return status;
  warn_of_count(o.operands[0], words.size());
  bool colour = o.color == options::color_always ||
                (o.color == options::color_auto && ::isatty(STDOUT_FILENO));
  char header[96];
  std::snprintf(header, sizeof header,
                "%s%5s %4s %-5s %3s %5s %4s %-7s %-7s %s\n",
                colour ? "   " : "", "entry", "line", "word", "red", "green",
                "blue", "normal", "shadow", "highlight");
  out.put(header);
  size_t first = o.entries_set ? o.first : 0;
  for (size_t i = 0; i < words.size(); i++) {
    uint16_t w = words[i];
    size_t e = first + i;
    rgb normal = word_rgb(w, o.table, 0);
    if (colour) {
      char swatch[48];
      std::snprintf(swatch, sizeof swatch, "\x1b[48;2;%u;%u;%um  \x1b[0m ",
                    normal.red, normal.green, normal.blue);
      out.put(swatch);
    }
    char row[160];
    std::snprintf(row, sizeof row, "%5zu %4zu %s %3u %5u %4u %s %s %s\n", e,
                  e / 16, word_text(w).c_str(), unsigned{w & 0x0Fu},
                  unsigned{(w >> 4) & 0x0Fu}, static_cast<unsigned>(w >> 8),
                  hex_rgb(normal).c_str(),
                  hex_rgb(word_rgb(w, o.table, 1)).c_str(),
                  hex_rgb(word_rgb(w, o.table, 2)).c_str());
    out.put(row);
  }
  return exit_ok;
}

int check(const options &o) {
  if (o.operands.size() != 1)
    return usage_error("check takes one FILE", check_usage);
  const std::string &path = o.operands[0];
  const std::string name = shown(path);
  palette_format f = palette_format::raw;
  bool named = o.from_set || (path != "-" && format_of_path(path, f));
  if (o.from_set)
    f = o.from;
  std::string bytes, why;
  if (!read_input(path, bytes, why))
    return failure(name, why);
  if (!named)
    f = detect_format(bytes);
  word_list words;
  size_t problems = 0;
  // Each problem is written as it is found.
  auto problem = [&](const std::string &text) {
    out.put(name + ": " + text + "\n");
    problems++;
  };
  // The rule is one for every format: 32, 96 or 128 bytes' worth of
  // words (16, 48 or 64), all inside $0EEE. With --entries only those
  // entries are judged.
  if (f == palette_format::raw) {
    if (!o.entries_set && bytes.size() != 32 && bytes.size() != 96 &&
        bytes.size() != 128)
      problem("length: " + std::to_string(bytes.size()) +
              " bytes; a palette file is 32, 96 or 128 bytes");
    words.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      words.push_back(word_of(reinterpret_cast<const uint8_t *>(&bytes[i])));
  } else {
    read_result r = read_palette(f, bytes, o.table);
    if (!r.ok)
      return failure(name, r.error);
    warn_of(path, r);
    words = std::move(r.words);
    size_t n = words.size();
    if (!o.entries_set && n != 16 && n != 48 && n != 64)
      problem(std::to_string(n) + (n == 1 ? " colour" : " colours") +
              "; a palette file holds 16, 48 or 64 colour words (32, 96 "
              "or 128 bytes)");
  }
  std::string().swap(bytes);
  int status = exit_ok;
  if (!keep_entries(o, words, check_usage, status))
    return status;
  size_t first = o.entries_set ? o.first : 0;
  bool swapped_fine = true;
  size_t stray = 0;
  for (size_t i = 0; i < words.size(); i++) {
    size_t e = first + i;
    uint16_t w = words[i];
    auto swapped = static_cast<uint16_t>(w << 8 | w >> 8);
    if (swapped & ~word_bits)
      swapped_fine = false;
    if (w & ~word_bits) {
      stray++;
      problem("entry " + std::to_string(e) + ": " + word_text(w) +
              " has bits outside $0EEE: " +
              word_text(static_cast<uint16_t>(w & ~word_bits)));
    }
  }
  if (stray && swapped_fine)
    problem("hint: with their bytes swapped every word is "
            "well-formed; the file may be little-endian");
  if (problems == 0)
    out.put(name + ": a well-formed palette of " +
            std::to_string(words.size()) + " entries\n");
  return problems == 0 ? exit_ok : exit_failed;
}

int diff(const options &o) {
  if (o.operands.size() != 2)
    return usage_error("diff takes two files, A and B", diff_usage);
  read_result a, b;
  std::string raw;
  if (!load(o.operands[0], o, a, raw) || !load(o.operands[1], o, b, raw))
    return exit_failed;
  std::string().swap(raw);
  // --entries keeps those entries of both; it must fit the shorter.
  int status = exit_ok;
  word_list &shorter = a.words.size() < b.words.size() ? a.words : b.words;
  word_list &longer = &shorter == &a.words ? b.words : a.words;
  if (!keep_entries(o, shorter, diff_usage, status))
    return status;
  if (o.entries_set)
    longer = word_list(longer.begin() + static_cast<long>(o.first),
                       longer.begin() + static_cast<long>(o.end));
  size_t first = o.entries_set ? o.first : 0;
  size_t n = a.words.size() > b.words.size() ? a.words.size() : b.words.size();
  auto side = [&](const word_list &w, size_t e) {
    if (e >= w.size())
      return std::string("(none)");
    return word_text(w[e]) + " " + hex_rgb(word_rgb(w[e], o.table, 0));
  };
  bool differ = false;
  for (size_t e = 0; e < n; e++) {
    bool in_a = e < a.words.size(), in_b = e < b.words.size();
    if (in_a && in_b && a.words[e] == b.words[e])
      continue;
    differ = true;
    out.put("entry " + std::to_string(first + e) + ": " + side(a.words, e) +
            " -> " + side(b.words, e) + "\n");
  }
  return differ ? exit_failed : exit_ok;
}

// The art file of render and unpack, decoded.
bool load_art(const std::string &path, const options &o, tile_art &art,
              std::string *tiles = nullptr) {
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  art_format f = art_format::raw;
  if (o.art_format_set)
    f = o.art;
  else if (path != "-")
    art_format_of_path(path, f);
  if (tiles) { // unpack: the decoded bytes themselves
    bool ok = f == art_format::nemesis ? decode_nemesis(bytes, *tiles, why)
                                       : decode_kosinski(bytes, *tiles, why);
    if (!ok)
      failure(shown(path), why);
    return ok;
  }
  if (!read_art(f, bytes, art, why)) {
    failure(shown(path), why);
    return false;
  }
  return true;
}

// The palette of render, as the editor reads a file: a raw palette of 32
// bytes fills line 0, of 96 lines 1 to 3, of 128 all four (any other
// length from entry 0, up to 128 bytes); another format from entry 0.
bool load_render_palette(const std::string &path, const options &o,
                         word_list &entries) {
  entries.assign(64, 0);
  std::string bytes, why;
  if (!read_input(path, bytes, why)) {
    failure(shown(path), why);
    return false;
  }
  palette_format f = palette_format::raw;
  bool named = path != "-" && format_of_path(path, f);
  if (!named)
    f = detect_format(bytes);
  if (f == palette_format::raw) {
    if (bytes.size() > 128) {
      failure(shown(path),
              "a palette file is at most 128 bytes, this one has " +
                  std::to_string(bytes.size()));
      return false;
    }
    auto at = static_cast<size_t>(
        raw_palette_offset(static_cast<long long>(bytes.size())));
    for (size_t i = 0; i < bytes.size(); i++) {
      size_t byte = at + i;
      uint16_t &w = entries[byte / 2];
      auto b = static_cast<uint8_t>(bytes[i]);
      w = static_cast<uint16_t>(byte % 2 ? (w & 0xFF00) | b
                                         : (w & 0x00FF) | b << 8);
    }
    return true;
  }
  read_result r = read_palette(f, bytes, o.table);
  if (!r.ok) {
    failure(shown(path), r.error);
    return false;
  }
  warn_of(path, r);
  for (size_t i = 0; i < r.words.size() && i < entries.size(); i++)
    entries[i] = r.words[i];
  return true;
}

int render(const options &o) {
  if (o.operands.size() != 3)
    return usage_error("render takes ART, PALETTE and OUT.png", render_usage);
  const std::string &art_path = o.operands[0], &palette_path = o.operands[1],
                    &out = o.operands[2];
  for (const std::string &in : {art_path, palette_path})
    if (in != "-" && same_file(in, out))
      return failure(out, "is an input; level-palette never writes over it");
  tile_art art;
  word_list entries;
  if (!load_art(art_path, o, art) ||
      !load_render_palette(palette_path, o, entries))
    return exit_failed;
  uint8_t colours[64][3];
  for (size_t e = 0; e < 64; e++) {
    rgb c = word_rgb(entries[e], o.table, o.mode);
    colours[e][0] = c.red;
    colours[e][1] = c.green;
    colours[e][2] = c.blue;
  }
  std::vector<uint8_t> pixels;
  int width, height;
  render_art(art, o.view, colours, pixels, width, height);
  std::string png, why;
  if (!write_rgb_png(pixels, width, height, png, why))
    return failure(out, why);
  return save_bytes(out, png);
}

int unpack(const options &o) {
  if (o.operands.size() != 2)
    return usage_error("unpack takes ART and OUT", unpack_usage);
  const std::string &in = o.operands[0], &out = o.operands[1];
  art_format f = art_format::raw;
  if (o.art_format_set)
    f = o.art;
  else if (in != "-")
    art_format_of_path(in, f);
  if (f != art_format::nemesis && f != art_format::kosinski)
    return usage_error("unpack reads Nemesis or Kosinski art (.nem, .kos, or "
                       "--art-format nem|kos)",
                       unpack_usage);
  if (in != "-" && same_file(in, out))
    return failure(out, "is the input; unpack never writes over it");
  options with_format = o;
  with_format.art = f;
  with_format.art_format_set = true;
  tile_art unused;
  std::string tiles;
  if (!load_art(in, with_format, unused, &tiles))
    return exit_failed;
  return save_bytes(out, tiles);
}

// The bytes of a ROM or save state, up to 16 MiB.
bool read_game_file(const std::string &path, std::string &bytes) {
  read_outcome r = read_whole_file(path, max_game_file_bytes, bytes);
  if (r.status == read_status::done)
    return true;
  failure(path, read_failure_reason(r, wording::command_line));
  return false;
}

// A ROM's place for n bytes: false (after saying why) when there is none.
bool rom_place(const std::string &path, const std::string &rom,
               const options &o, size_t bytes, const char *usage, int &status) {
  std::string why = rom_problem(rom);
  if (!why.empty()) {
    status = failure(path, why);
    return false;
  }
  if (!o.offset_set) {
    status = usage_error("a ROM needs --offset", usage);
    return false;
  }
  why = rom_place_problem(rom, o.offset, bytes);
  if (!why.empty()) {
    status = failure(path, why);
    return false;
  }
  return true;
}

int extract(const options &o) {
  if (o.operands.size() != 2)
    return usage_error("extract takes SOURCE and OUT", extract_usage);
  const std::string &in = o.operands[0];
  palette_output out;
  int status = exit_ok;
  if (!plan_output(o.operands[1], o, extract_usage, out, status))
    return status;
  if (!out.stream && same_file(in, out.path))
    return failure(out.name, "is the input; extract never writes over it");
  std::string bytes;
  if (!read_game_file(in, bytes))
    return exit_failed;
  if (is_save_state(bytes)) {
    if (o.offset_set)
      return usage_error("a save state takes no --offset: its colour memory "
                         "is all four lines",
                         extract_usage);
    return write_words(out, state_colours(bytes), o);
  }
  if (!rom_place(in, bytes, o, o.lines * line_bytes, extract_usage, status))
    return status;
  return write_words(out, rom_words(bytes, o.offset, o.lines), o);
}

int patch(const options &o) {
  if (o.operands.size() != 2)
    return usage_error("patch takes TARGET and PALETTE", patch_usage);
  const std::string &target = o.operands[0], &palette_path = o.operands[1];
  if (palette_path != "-" && same_file(target, palette_path))
    return failure(target, "is the palette; patch never writes over it");
  read_result r;
  std::string raw;
  if (!load(palette_path, o, r, raw))
    return exit_failed;
  std::string bytes;
  if (!read_game_file(target, bytes))
    return exit_failed;
  if (is_save_state(bytes)) {
    if (o.offset_set)
      return usage_error("a save state takes no --offset: its colour memory "
                         "is written from entry 0",
                         patch_usage);
    if (r.words.size() > 64)
      return failure(palette_path, std::to_string(r.words.size()) +
                                       " colours; a save state's colour "
                                       "memory holds 64");
    patch_state_colours(bytes, r.words);
    return save_bytes(target, bytes);
  }
  int status = exit_ok;
  if (!rom_place(target, bytes, o, 2 * r.words.size(), patch_usage, status))
    return status;
  uint16_t old_sum, new_sum;
  patch_rom(bytes, o.offset, r.words, old_sum, new_sum);
  status = save_bytes(target, bytes);
  if (status != exit_ok)
    return status;
  if (rom_has_checksum(bytes))
    std::fprintf(stderr, "checksum %s -> %s\n", checksum_text(old_sum).c_str(),
                 checksum_text(new_sum).c_str());
  else
    std::fprintf(stderr,
                 "%s: %s: warning: no console header: checksum left as it "
                 "is\n",
                 program, printable_name(target).c_str());
  return exit_ok;
}

int find(const options &o) {
  if (o.operands.size() != 2)
    return usage_error("find takes ROM and PALETTE", find_usage);
  read_result r;
  std::string raw;
  if (!load(o.operands[1], o, r, raw))
    return exit_failed;
  std::string rom;
  if (!read_game_file(o.operands[0], rom))
    return exit_failed;
  std::string why = rom_problem(rom);
  if (!why.empty())
    return failure(o.operands[0], why);
  bool any = false;
  for (size_t line = 0; (line + 1) * 16 <= r.words.size(); line++) {
    std::string bytes;
    bool zero = true;
    for (size_t i = 0; i < 16; i++) {
      uint16_t w = r.words[line * 16 + i];
      zero = zero && w == 0;
      bytes += static_cast<char>(w >> 8);
      bytes += static_cast<char>(w & 0xFF);
    }
    if (zero)
      continue; // a line of zeros would match everywhere
    for (size_t at : find_line(rom, bytes)) {
      out.put("line " + std::to_string(line) + " at " + offset_text(at) + "\n");
      any = true;
    }
  }
  return any ? exit_ok : exit_failed;
}

int checksum(const options &o) {
  if (o.operands.size() != 1)
    return usage_error("checksum takes one ROM", checksum_usage);
  const std::string &path = o.operands[0];
  std::string rom;
  if (!read_game_file(path, rom))
    return exit_failed;
  std::string why = rom_problem(rom);
  if (!why.empty())
    return failure(path, why);
  if (!rom_has_checksum(rom))
    return failure(path, "no console header");
  uint16_t stored = stored_checksum(rom), computed = computed_checksum(rom);
  if (!o.fix || stored == computed) {
    out.put("stored " + checksum_text(stored) + ", computed " +
            checksum_text(computed) + "\n");
    return stored == computed ? exit_ok : exit_failed;
  }
  fix_checksum(rom, stored, computed);
  int status = save_bytes(path, rom);
  if (status == exit_ok)
    out.put("checksum " + checksum_text(stored) + " -> " +
            checksum_text(computed) + "\n");
  return status;
}

// Runs a command line; what it writes to standard output is buffered.
int run(int argc, char **argv) {
  if (argc < 2)
    return usage_error("no command given");
  std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    out.put(usage_text);
    return exit_ok;
  }
  if (command == "--version") {
    out.put(std::string(program) + " " + LEVEL_PALETTE_VERSION + "\n");
    return exit_ok;
  }
  struct {
    const char *name;
    int (*run)(const options &);
    const char *usage;
    std::string help;
    const char *takes; // the options it takes
  } commands[] = {
      {"convert", convert, convert_usage, convert_help,
       "--from --to --entries --levels"},
      {"show", show, show_usage, show_help,
       "--from --entries --levels --color"},
      {"check", check, check_usage, check_help, "--from --entries --levels"},
      {"diff", diff, diff_usage, diff_help, "--from --entries --levels"},
      {"render", render, render_usage, render_help,
       "--art-format --line --columns --zoom --levels --mode"},
      {"unpack", unpack, unpack_usage, unpack_help, "--art-format"},
      {"extract", extract, extract_usage, extract_help,
       "--offset --lines --to --levels"},
      {"patch", patch, patch_usage, patch_help, "--offset --from --levels"},
      {"find", find, find_usage, find_help, "--from --levels"},
      {"checksum", checksum, checksum_usage, checksum_help, "--fix"}};
  for (const auto &c : commands) {
    if (command != c.name)
      continue;
    options o;
    int status = exit_ok;
    if (!parse_options(argc, argv, 2, c.name, c.usage, c.takes, o, status))
      return status;
    if (o.help) {
      out.put(c.help);
      return exit_ok;
    }
    return c.run(o);
  }
  return usage_error("unknown command '" + printable_name(command) + "'");
}

} // namespace

// Every command ends by writing out what it buffered: a byte that did not
// get through is a failure, told and exit 1, whatever the command found.
int main(int argc, char **argv) {
  int status = run(argc, argv);
  if (int error = out.flush()) {
    std::fprintf(stderr, "%s: standard output: %s\n", program,
                 std::strerror(error));
    return exit_failed;
  }
  return status;
}
