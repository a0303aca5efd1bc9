#include "options.h"

#include "io/file_io.h"
#include "palette/numbers.h"
#include "palette/palette.h"

#include <iterator>

namespace {

// The options that take a value.
const char *const with_values[] = {
    "--from",       "--from2",      "--to",     "--entries", "--levels",
    "--color",      "--art-format", "--line",   "--zoom",    "--columns",
    "--mode",       "--offset",     "--lines",  "--map",     "--map-width",
    "--map-format", "--tile-base",  "--art-at", "--palette", "--name",
    "--at",         "--at2",        "--keep",   "--colours", "--transparent",
    "--dither",     "--tiles",      "--game",   "--buffer"};

// A count on the command line: plain decimal digits.
bool parse_count(const std::string &text, size_t &value) {
  unsigned long long v;
  if (!parse_number(text, count_number, v))
    return false;
  value = static_cast<size_t>(v);
  return true;
}

// A number as the map options and --at take one: decimal, $ or 0x, at
// most `most`.
bool parse_bounded_number(const std::string &text, unsigned long long most,
                          size_t &value) {
  unsigned long long v;
  if (!parse_offset_at_most(text, most, v))
    return false;
  value = static_cast<size_t>(v);
  return true;
}

// True when the command takes this option.
bool takes(const command &c, const std::string &option) {
  return (" " + std::string(c.takes) + " ").find(" " + option + " ") !=
         std::string::npos;
}

} // namespace

std::string column_counts_text(bool bar) {
  std::string text;
  const size_t n = std::size(art_column_counts);
  for (size_t i = 0; i < n; i++)
    text += (i == 0       ? ""
             : bar        ? "|"
             : i + 1 == n ? " or "
                          : ", ") +
            std::to_string(art_column_counts[i]);
  return text;
}

bool parse_options(int argc, char **argv, int start, const command &c,
                   options &o, int &status) {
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
    status = usage_error(message, c);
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
      if (!takes(c, "--fix"))
        return fail(std::string(c.name) + " does not take --fix");
      o.fix = true;
      continue;
    }
    // check's --lines is a question with no value; elsewhere it counts.
    if (std::string(c.name) == "check" &&
        (arg == "--lines" || arg.rfind("--lines=", 0) == 0)) {
      if (arg != "--lines")
        return fail("check's --lines takes no value");
      o.whole_lines = true;
      continue;
    }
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
    if (!takes(c, option))
      return fail(std::string(c.name) + " does not take " + option);
    if (option == "--from" || option == "--from2" || option == "--to") {
      palette_format &f = option == "--from"    ? o.from
                          : option == "--from2" ? o.from2
                                                : o.to;
      if (!format_of_name(value, f))
        return fail("unknown format '" + value + "'");
      (option == "--from"    ? o.from_set
       : option == "--from2" ? o.from2_set
                             : o.to_set) = true;
    } else if (option == "--entries") {
      size_t colon = value.find(':');
      if (colon == std::string::npos ||
          !parse_count(value.substr(0, colon), o.first) ||
          !parse_count(value.substr(colon + 1), o.end) || o.first >= o.end)
        return fail("--entries takes A:B with A < B, as in 0:16");
      o.entries_set = true;
    } else if (option == "--art-format") {
      if (art_format_of_name(value, o.art))
        o.art_is_map = false;
      else if (map_format_of_name(value, o.map) && o.map != map_format::raw)
        o.art_is_map = true;
      else
        return fail("--art-format is raw, nem, kos, png or eni");
      o.art_format_set = true;
    } else if (option == "--line") {
      size_t n;
      if (!parse_count(value, n) || n > 3)
        return fail("--line is 0, 1, 2 or 3");
      o.view.line = static_cast<int>(n);
      o.line_set = true;
    } else if (option == "--map") {
      if (value.empty())
        return fail("--map needs a file");
      o.map_path = value;
    } else if (option == "--map-width") {
      if (!parse_bounded_number(value, max_map_columns, o.map_width) ||
          o.map_width == 0)
        return fail("--map-width is a number of cells, 1 to 4096");
    } else if (option == "--map-format") {
      if (!map_format_of_name(value, o.map))
        return fail("--map-format is eni or raw");
      o.map_format_set = true;
    } else if (option == "--tile-base") {
      size_t n;
      if (!parse_bounded_number(value, 0xFFFF, n))
        return fail("--tile-base is a word, 0 to $FFFF");
      o.tile_base = static_cast<uint16_t>(n);
      o.tile_base_set = true;
    } else if (option == "--art-at") {
      if (!parse_bounded_number(value, last_video_tile, o.art_at))
        return fail("--art-at is a tile, 0 to $7FF");
    } else if (option == "--at" || option == "--at2") {
      size_t n;
      if (!parse_bounded_number(value, palette_entries - 1, n))
        return fail(option + " is an entry, 0 to 63");
      (option == "--at" ? o.at : o.at2) = n;
      (option == "--at" ? o.at_set : o.at2_set) = true;
    } else if (option == "--name") {
      if (!is_label(value))
        return fail("--name is a label: letters, digits and _, not starting "
                    "with a digit");
      o.name = value;
    } else if (option == "--game") {
      o.live_game = value;
    } else if (option == "--buffer") {
      if (!parse_offset(value, o.live_buffer) || o.live_buffer > 0xFFFFFF)
        return fail("--buffer takes an address of RAM, $FFFB00 or 0xFFFB00, "
                    "not '" +
                    printable_name(value) + "'");
      o.buffer_set = true;
    } else if (option == "--palette") {
      if (value.empty())
        return fail("--palette needs a file");
      o.palette_path = value;
    } else if (option == "--zoom") {
      size_t n;
      if (!parse_count(value, n) || n < 1 ||
          n > static_cast<size_t>(max_art_zoom))
        return fail("--zoom is 1 to " + std::to_string(max_art_zoom));
      o.view.zoom = static_cast<int>(n);
    } else if (option == "--columns") {
      size_t n;
      if (!parse_count(value, n) || !is_art_column_count(static_cast<int>(n)))
        return fail("--columns is " + column_counts_text(false));
      o.view.columns = static_cast<int>(n);
      o.columns_set = true;
    } else if (option == "--offset") {
      if (!parse_offset(value, o.offset))
        return fail(
            "--offset takes $1A2C0, 0x1A2C0 or a decimal number, not '" +
            printable_name(value) + "'");
      o.offset_set = true;
    } else if (option == "--lines" && std::string(c.name) == "quantise") {
      // quantise's --lines is a range of lines, A-B (or one line, N).
      size_t dash = value.find('-'), a, b;
      if (!parse_count(value.substr(0, dash), a) ||
          !parse_count(dash == std::string::npos ? value.substr(0, dash)
                                                 : value.substr(dash + 1),
                       b) ||
          a > b || b > 3)
        return fail("--lines is A-B, palette lines 0 to 3 with A <= B, as in "
                    "1-3");
      o.first_line = static_cast<int>(a);
      o.last_line = static_cast<int>(b);
      o.line_range_set = true;
    } else if (option == "--lines") {
      if (!parse_count(value, o.lines) || o.lines < 1 || o.lines > 4)
        return fail("--lines is 1 to 4");
    } else if (option == "--keep" || option == "--tiles") {
      if (value.empty())
        return fail(option + " needs a file");
      (option == "--keep" ? o.keep_path : o.tiles_path) = value;
    } else if (option == "--colours") {
      size_t n;
      if (!parse_count(value, n) || n < 1 || n > 16)
        return fail("--colours is 1 to 15, or 16 with --transparent none");
      o.colours = static_cast<int>(n);
    } else if (option == "--transparent") {
      unsigned long long rgb;
      number_form hex{false, false, false, false, false, 6};
      hex.dollar_hex = true;
      if (value == "auto") {
        o.transparent = transparency::alpha;
      } else if (value == "none") {
        o.transparent = transparency::none;
      } else if (value.size() == 7 && value[0] == '#' &&
                 parse_number("$" + value.substr(1), hex, rgb)) {
        o.transparent = transparency::key;
        o.key[0] = static_cast<uint8_t>(rgb >> 16);
        o.key[1] = static_cast<uint8_t>(rgb >> 8);
        o.key[2] = static_cast<uint8_t>(rgb);
      } else {
        return fail("--transparent is auto, none or #RRGGBB");
      }
    } else if (option == "--dither") {
      if (value == "none")
        o.dither = dither_kind::none;
      else if (value == "ordered")
        o.dither = dither_kind::ordered;
      else if (value == "checker")
        o.dither = dither_kind::checker;
      else
        return fail("--dither is none, ordered or checker");
    } else if (option == "--mode") {
      if (value == "normal")
        o.mode = shade_normal;
      else if (value == "shadow")
        o.mode = shade_shadow;
      else if (value == "highlight")
        o.mode = shade_highlight;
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
