// level-palette's options: the table of them, the readers of their values,
// the lines each command's --help gives them, and the parser of a command
// line, all from the table.
#include "options.h"

#include "io/file_io.h"
#include "palette/numbers.h"
#include "palette/palette.h"

namespace {

// The column where the text of an option's help line starts, and the
// longest name and value that leave it a space before.
constexpr size_t help_column = 23;
// Names of up to 20 characters fit: two spaces of indent and 20 characters make 22, and the pad to
// column 23 still leaves one space before the text.
constexpr size_t longest_on_the_line = help_column - 3;

// Items one after another: "a, b or c" (between ", ", last " or "), or
// "a|b|c".
std::string listed(const std::vector<std::string> &items, const char *between,
                   const char *last) {
  std::string text;
  // The separator goes before an item, so the first gets none and the last gets `last` even when
  // there are just two. 8, 16 and 32 with ", " and " or " give "8, 16 or 32"; a single item stands
  // alone and an empty list gives an empty text.
  for (size_t i = 0; i < items.size(); i++)
    text += (i == 0 ? "" : i + 1 == items.size() ? last : between) + items[i];
  return text;
}

// The art's column counts: 8, 16 and 32.
std::vector<std::string> column_counts() {
  // Built from art_column_counts, so that the help and the message of a refused --columns both
  // follow that array when it changes.
  std::vector<std::string> counts;
  for (int n : art_column_counts)
    counts.push_back(std::to_string(n));
  return counts;
}

// The art formats' short names; with `compressed`, only those of the
// formats unpack decodes.
std::vector<std::string> art_format_names(bool compressed) {
  std::vector<std::string> names;
  // The help and the usage error take their names from this walk of art_formats(), so a format
  // added there shows up in both. A format without an unpack function is left out of the
  // compressed list.
  for (const art_format_info &f : art_formats())
    if (!compressed || f.unpack)
      names.push_back(f.short_name);
  return names;
}

// The map formats' short names; with `but_raw`, without the raw map's,
// which on --art-format names raw tiles.
std::vector<std::string> map_format_names(bool but_raw) {
  std::vector<std::string> names;
  for (const map_format_info &f : map_formats())
    if (!but_raw || f.format != map_format::raw)
      names.push_back(f.short_name);
  return names;
}

// Two lists as one.
std::vector<std::string> joined(std::vector<std::string> a,
                                const std::vector<std::string> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The names --art-format takes: the art formats', then the maps'.
std::vector<std::string> art_option_names() {
  return joined(art_format_names(false), map_format_names(true));
}

// A count on the command line: plain decimal digits.
bool parse_count(const std::string &text, size_t &value) {
  unsigned long long v;
  // `value` is written after the parse succeeds, so a refused text leaves the caller's number as
  // it was.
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
  // The limit is inclusive, and zero passes: a caller for which 0 makes no sense has to refuse it
  // itself, as read_map_width and read_region do.
  if (!parse_offset_at_most(text, most, v))
    return false;
  value = static_cast<size_t>(v);
  return true;
}

// The readers of the options' values, one for each kind of value. Each
// sets what the option says, or gives the message of a usage error.

// --from, --from2 and --to: a format's short name.
bool read_format(const option_row &row, const std::string &value, options &o,
                 std::string &error) {
  const std::string name = row.name;
  // One reader serves three rows, and the row's name picks the field. `f` is a reference, so
  // format_of_name stores straight into the chosen option.
  palette_format &f = name == "--from"    ? o.from
                      : name == "--from2" ? o.from2
                                          : o.to;
  if (!format_of_name(value, f)) {
    error = "unknown format '" + value + "'";
    return false;
  }
  (name == "--from"    ? o.from_set
   : name == "--from2" ? o.from2_set
                       : o.to_set) = true;
  // The flag is raised after the name was recognised. It is what separates a format the user chose
  // from the field's initial value.
  return true;
}

// The words of a text between spaces and tabs.
std::vector<std::string> words_of(const std::string &text) {
  std::vector<std::string> words;
  size_t i = 0;
  // Runs of blanks give no empty words. When no blank follows the last word, `i` becomes npos:
  // substr then takes the rest of the text, and the loop ends because npos is not below the size.
  while (i < text.size()) {
    size_t start = text.find_first_not_of(" \t", i);
    if (start == std::string::npos)
      break;
    i = text.find_first_of(" \t", start);
    words.push_back(text.substr(start, i == std::string::npos ? i : i - start));
  }
  return words;
}

// --entries: A:B, entries A to B-1 as a slice is written; or A-B or
// "A to B", entries A to B, as the editor's log names a range.
bool read_entries(const option_row &, const std::string &value, options &o,
                  std::string &error) {
  size_t a = 0, b = 0;
  // A colon decides the form before a dash does, and the "A to B" form is tried when the text has
  // neither. The notation matters because it decides whether B itself is included.
  const size_t colon = value.find(':'), dash = value.find('-');
  const std::vector<std::string> words = words_of(value);
  bool read = false;
  if (colon != std::string::npos) {
    // A must be below B here because B is excluded, and 16:16 would name no entry. The inclusive
    // forms below allow A equal to B, which is one entry.
    read = parse_count(value.substr(0, colon), a) &&
           parse_count(value.substr(colon + 1), b) && a < b;
    // The colon form fails with its own shorter message; the other forms, and text in no known
    // form, share the longer one below.
    if (!read) {
      error = "--entries takes A:B with A < B, as in 0:16";
      return false;
    }
  } else if (dash != std::string::npos) {
    read = parse_count(value.substr(0, dash), a) &&
           parse_count(value.substr(dash + 1), b) && a <= b;
  } else if (words.size() == 3 && words[1] == "to") {
    read = parse_count(words[0], a) && parse_count(words[2], b) && a <= b;
  }
  if (!read) {
    error = "--entries takes A:B with A < B (entries A to B-1), or A-B or "
            "\"A to B\" with A <= B (entries A to B), as in 16:64, 16-63 or "
            "\"16 to 63\"";
    return false;
  }
  o.entries_inclusive = colon == std::string::npos;
  // The range is written again from the parsed numbers in the notation the user chose, so that
  // messages can quote it in the same form. Extra blanks in "16  to  63" come out as single ones.
  o.entries_text = std::to_string(a) +
                   (!o.entries_inclusive        ? ":"
                    : dash != std::string::npos ? "-"
                                                : " to ") +
                   std::to_string(b);
  // Whatever the notation, the range is stored half open, `end` being one past the last entry:
  // 16:64, 16-63 and "16 to 63" all give first 16 and end 64. No upper limit is checked here.
  o.first = a;
  o.end = o.entries_inclusive ? b + 1 : b;
  o.entries_set = true;
  return true;
}

// --at, --at2 and --offset-of: an entry's number.
bool read_entry(const option_row &row, const std::string &value, options &o,
                std::string &error) {
  const std::string name = row.name;
  size_t n;
  // The number is parsed into a local first, so a refused value changes none of the three options.
  // The message spells out 63 while the check uses palette_entries, so the two must be changed
  // together.
  if (!parse_bounded_number(value, palette_entries - 1, n)) {
    error = name + " is an entry, 0 to 63";
    return false;
  }
  (name == "--at" ? o.at : name == "--at2" ? o.at2 : o.offset_of) = n;
  (name == "--at"    ? o.at_set
   : name == "--at2" ? o.at2_set
                     : o.offset_of_set) = true;
  // The flag that goes with the number tells an explicit entry 0 from an option that was not
  // given.
  return true;
}

// check's --lines: the question of whole lines.
bool read_whole_lines(const option_row &, const std::string &, options &o,
                      std::string &) {
  // The row takes no value, so the reader ignores the one it is passed, which parse_options leaves
  // empty.
  o.whole_lines = true;
  return true;
}

// extract's --lines: how many lines.
bool read_lines(const option_row &, const std::string &value, options &o,
                std::string &error) {
  // The count is stored before its range is checked, which does no harm as long as a failed reader
  // ends the parsing, as it does in parse_options.
  if (!parse_count(value, o.lines) || o.lines < 1 || o.lines > 4) {
    error = "--lines is 1 to 4";
    return false;
  }
  return true;
}

// --levels: which level table turns colour words into RGB levels and back. The two words must
// match exactly, and an unknown one leaves o.table as it was.
bool read_levels(const option_row &, const std::string &value, options &o,
                 std::string &error) {
  if (value == "linear")
    o.table = linear_levels;
  else if (value == "measured")
    o.table = measured_levels;
  else {
    error = "--levels is linear or measured";
    return false;
  }
  return true;
}

// --name: the label for source code output. It is checked while the command line is parsed, so a
// bad label is a usage error before the command reads or writes a file.
bool read_name(const option_row &, const std::string &value, options &o,
               std::string &error) {
  if (!is_label(value)) {
    error = "--name is a label: letters, digits and _, not starting with a "
            "digit";
    return false;
  }
  o.name = value;
  return true;
}

// --color: when to draw swatches. The table writes its value as "=never|always|auto", so the help
// shows the equals form, but parse_options also takes the value as the next argument.
bool read_color(const option_row &, const std::string &value, options &o,
                std::string &error) {
  if (value == "never")
    o.color = options::color_never;
  else if (value == "always")
    o.color = options::color_always;
  else if (value == "auto")
    o.color = options::color_auto;
  else {
    error = "--color is never, always or auto";
    return false;
  }
  return true;
}

// --offset: a place in a ROM. offset_set is kept beside the number because 0 is itself an offset,
// and a command must tell it from no --offset at all.
bool read_offset(const option_row &, const std::string &value, options &o,
                 std::string &error) {
  if (!parse_offset(value, o.offset)) {
    error = "--offset takes $1A2C0, 0x1A2C0 or a decimal number, not '" +
            printable_name(value) + "'";
    return false;
  }
  o.offset_set = true;
  return true;
}

// --art-format: an art format, or a map format to be treated as art. Art names are tried first,
// and the raw map is refused as a map here because raw on this option means tiles.
bool read_art_format(const option_row &, const std::string &value, options &o,
                     std::string &error) {
  // art_is_map is set in both branches, so that when the option is given twice the last one
  // decides. A map's format is stored in o.map, the same field --map-format sets.
  if (art_format_of_name(value, o.art))
    o.art_is_map = false;
  else if (map_format_of_name(value, o.map) && o.map != map_format::raw)
    o.art_is_map = true;
  else {
    error = "--art-format is " + listed(art_option_names(), ", ", " or ");
    return false;
  }
  o.art_format_set = true;
  return true;
}

// --line: one of the four palette lines. The count is unsigned, so the upper limit is the one
// range check needed; line_set tells an explicit 0 from the default.
bool read_line(const option_row &, const std::string &value, options &o,
               std::string &error) {
  size_t n;
  if (!parse_count(value, n) || n > 3) {
    error = "--line is 0, 1, 2 or 3";
    return false;
  }
  o.view.line = static_cast<int>(n);
  o.line_set = true;
  return true;
}

// --columns: tiles in a row, limited to the widths is_art_column_count accepts. The message lists
// them through column_counts rather than spelling them out.
bool read_columns(const option_row &, const std::string &value, options &o,
                  std::string &error) {
  size_t n;
  if (!parse_count(value, n) || !is_art_column_count(static_cast<int>(n))) {
    error = "--columns is " + listed(column_counts(), ", ", " or ");
    return false;
  }
  o.view.columns = static_cast<int>(n);
  o.columns_set = true;
  return true;
}

// --zoom: output pixels for one source pixel, each way. The check, the message and the help's "
// 1-N" are all built on max_art_zoom, so changing that constant is enough.
bool read_zoom(const option_row &, const std::string &value, options &o,
               std::string &error) {
  size_t n;
  if (!parse_count(value, n) || n < 1 ||
      n > static_cast<size_t>(max_art_zoom)) {
    error = "--zoom is 1 to " + std::to_string(max_art_zoom);
    return false;
  }
  o.view.zoom = static_cast<int>(n);
  return true;
}

// --mode: the shade mode the art is drawn in. The words are matched exactly, and o.mode keeps its
// earlier setting when none matches.
bool read_mode(const option_row &, const std::string &value, options &o,
               std::string &error) {
  if (value == "normal")
    o.mode = shade_normal;
  else if (value == "shadow")
    o.mode = shade_shadow;
  else if (value == "highlight")
    o.mode = shade_highlight;
  else {
    error = "--mode is normal, shadow or highlight";
    return false;
  }
  return true;
}

// --map: a path that render reads a map from and quantise writes one to. The reader just stores
// it; "--map=" is how an empty value usually arrives, and it is refused here rather than failing
// later as a file name.
bool read_map(const option_row &, const std::string &value, options &o,
              std::string &error) {
  if (value.empty()) {
    error = "--map needs a file";
    return false;
  }
  o.map_path = value;
  return true;
}

// --map-width: the map's cells in a row. Zero gets past the bounded parse and is refused
// separately, since rows of no cells give a map no shape. The 4096 in the message is typed out and
// has to follow max_map_columns.
bool read_map_width(const option_row &, const std::string &value, options &o,
                    std::string &error) {
  if (!parse_bounded_number(value, max_map_columns, o.map_width) ||
      o.map_width == 0) {
    error = "--map-width is a number of cells, 1 to 4096";
    return false;
  }
  return true;
}

// --map-format: a map format's short name, raw included, unlike on --art-format. map_format_set
// records that the user chose it, so that raw given outright can override what the map's extension
// suggests.
bool read_map_format(const option_row &, const std::string &value, options &o,
                     std::string &error) {
  if (!map_format_of_name(value, o.map)) {
    error = "--map-format is " + listed(map_format_names(false), ", ", " or ");
    return false;
  }
  o.map_format_set = true;
  return true;
}

// --tile-base: the starting tile word of an Enigma map. The limit of $FFFF is what makes the cast
// to 16 bits below lose nothing.
bool read_tile_base(const option_row &, const std::string &value, options &o,
                    std::string &error) {
  size_t n;
  if (!parse_bounded_number(value, 0xFFFF, n)) {
    error = "--tile-base is a word, 0 to $FFFF";
    return false;
  }
  o.tile_base = static_cast<uint16_t>(n);
  o.tile_base_set = true;
  return true;
}

// --art-at: the video memory tile where the art starts. It is taken from a map cell's tile number
// to find the tile within the art: with --art-at $100, a cell that names tile $105 draws the art's
// tile 5.
bool read_art_at(const option_row &, const std::string &value, options &o,
                 std::string &error) {
  if (!parse_bounded_number(value, last_video_tile, o.art_at)) {
    error = "--art-at is a tile, 0 to $7FF";
    return false;
  }
  return true;
}

// --palette: an input for frame and level, an output for quantise, all in the same field. Which of
// the two it is depends on the command, so nothing is opened or checked for existence here.
bool read_palette(const option_row &, const std::string &value, options &o,
                  std::string &error) {
  if (value.empty()) {
    error = "--palette needs a file";
    return false;
  }
  o.palette_path = value;
  return true;
}

// --fix: a switch. Its row has an empty value, so parse_options passes no text and refuses
// "--fix=1" before it gets here.
bool read_fix(const option_row &, const std::string &, options &o,
              std::string &) {
  o.fix = true;
  return true;
}

// quantise's --lines: a range of lines, A-B (or one line, N).
bool read_line_range(const option_row &, const std::string &value, options &o,
                     std::string &error) {
  size_t dash = value.find('-'), a, b;
  if (!parse_count(value.substr(0, dash), a) ||
      !parse_count(dash == std::string::npos ? value.substr(0, dash)
                                             : value.substr(dash + 1),
                   b) ||
      a > b || b > 3) {
    error = "--lines is A-B, palette lines 0 to 3 with A <= B, as in 1-3";
    return false;
  }
  o.first_line = static_cast<int>(a);
  o.last_line = static_cast<int>(b);
  o.line_range_set = true;
  return true;
}

// --keep and --tiles: a file.
bool read_quantise_file(const option_row &row, const std::string &value,
                        options &o, std::string &error) {
  const std::string name = row.name;
  if (value.empty()) {
    error = name + " needs a file";
    return false;
  }
  (name == "--keep" ? o.keep_path : o.tiles_path) = value;
  return true;
}

// --colours: how many colours a chosen line may hold. 16 is accepted here whatever --transparent
// says, because that option may come later on the command line and its value is not yet known.
bool read_colours(const option_row &, const std::string &value, options &o,
                  std::string &error) {
  size_t n;
  if (!parse_count(value, n) || n < 1 || n > 16) {
    error = "--colours is 1 to 15, or 16 with --transparent none";
    return false;
  }
  o.colours = static_cast<int>(n);
  return true;
}

// --transparent: which pixels count as transparent. "auto" goes by alpha, "none" by nothing, and
// #RRGGBB names a key colour.
bool read_transparent(const option_row &, const std::string &value, options &o,
                      std::string &error) {
  unsigned long long rgb;
  number_form hex{false, false, false, false, false, 6};
  hex.dollar_hex = true;
  if (value == "auto") {
    o.transparent = transparency::alpha;
  } else if (value == "none") {
    // The length must be exactly 7, so a short form such as #FFF is refused. The # is swapped for
    // the $ that parse_number reads as hexadecimal.
    o.transparent = transparency::none;
  } else if (value.size() == 7 && value[0] == '#' &&
             parse_number("$" + value.substr(1), hex, rgb)) {
    o.transparent = transparency::key;
    // The casts keep the low byte of each shift: #FF8000 parses to 0xFF8000, whose shifts by 16, 8
    // and 0 store $FF, $80 and $00 as red, green and blue.
    o.key[0] = static_cast<uint8_t>(rgb >> 16);
    o.key[1] = static_cast<uint8_t>(rgb >> 8);
    o.key[2] = static_cast<uint8_t>(rgb);
  } else {
    error = "--transparent is auto, none or #RRGGBB";
    return false;
  }
  return true;
}

// --dither: how pairs of a line's colours are mixed. The words are matched exactly, and no match
// leaves o.dither as it was.
bool read_dither(const option_row &, const std::string &value, options &o,
                 std::string &error) {
  if (value == "none")
    o.dither = dither_kind::none;
  else if (value == "ordered")
    o.dither = dither_kind::ordered;
  else if (value == "checker")
    o.dither = dither_kind::checker;
  else {
    error = "--dither is none, ordered or checker";
    return false;
  }
  return true;
}

// fade's --kind: one of the games' fades, by its name.
bool read_kind(const option_row &, const std::string &value, options &o,
               std::string &error) {
  // fade_kind_of_name does the matching, but the message spells the four names out, as does the
  // row in option_table, so a new fade must be added to both.
  if (!fade_kind_of_name(value, o.kind)) {
    error = "--kind is from-black, to-black, from-white or to-white";
    return false;
  }
  o.kind_set = true;
  return true;
}

// --game: Sonic 1 or Sonic 2, by its name (live's palette buffer,
// frame's RAM).
bool read_game(const option_row &, const std::string &value, options &o,
               std::string &error) {
  if (!sonic_game_of_name(value, o.game)) {
    error = "--game is s1 or s2";
    return false;
  }
  // The name is kept as text as well as parsed into o.game, because live looks its palette buffer
  // up by that text with live_game_named.
  o.live_game = value;
  return true;
}

// --zone and --section: a project file and one of its sections.
bool read_zone(const option_row &row, const std::string &value, options &o,
               std::string &error) {
  const std::string name = row.name;
  if (value.empty()) {
    error = name == "--zone" ? "--zone needs a project file"
                             : "--section needs a section's name";
    return false;
  }
  (name == "--zone" ? o.zone_path : o.section) = value;
  // Both are stored as given: the project file is not opened here, and whether it has such a
  // section is not asked.
  return true;
}

// level's --layer: fg or bg.
bool read_layer(const option_row &, const std::string &value, options &o,
                std::string &error) {
  // The two words become one flag, o.background, true for bg. layer_set tells an explicit fg from
  // the default.
  if (value != "fg" && value != "bg") {
    error = "--layer is fg or bg";
    return false;
  }
  o.background = value == "bg";
  o.layer_set = true;
  return true;
}

// level's --region: X,Y,W,H in the level's pixels.
bool read_region(const option_row &, const std::string &value, options &o,
                 std::string &error) {
  // The fields in the order their values are written, so that the loop can fill them by index.
  size_t *parts[] = {&o.region_x, &o.region_y, &o.region_w, &o.region_h};
  size_t from = 0;
  bool ok = true;
  for (size_t k = 0; k < 4 && ok; k++) {
    size_t comma = value.find(',', from);
    // The first three parts must end at a comma and the fourth must have none after it, so too few
    // parts and too many both fail. In "16,32,320,224" commas are found at 2, 5 and 9, and the
    // last part runs from 10 to the end.
    if ((comma == std::string::npos) != (k == 3))
      ok = false;
    else
      ok = parse_bounded_number(value.substr(from, comma - from), 1u << 20,
                                *parts[k]);
    // After the fourth part `comma` is npos and this wraps to 0, which does not matter because the
    // loop is over.
    from = comma + 1;
  }
  // A position of 0 is fine but a size of 0 would leave nothing to draw. The parts are stored as
  // they are read, so region_set, raised below, is what says that the four of them are good.
  if (!ok || o.region_w == 0 || o.region_h == 0) {
    error = "--region takes X,Y,W,H in the level's pixels, W and H at least 1";
    return false;
  }
  o.region_set = true;
  return true;
}

// live's --buffer: an address of RAM.
bool read_buffer(const option_row &, const std::string &value, options &o,
                 std::string &error) {
  // The limit is the 68000's 24-bit address range, and it also makes live's cast of the address to
  // 32 bits lossless.
  if (!parse_offset(value, o.live_buffer) || o.live_buffer > 0xFFFFFF) {
    error = "--buffer takes an address of RAM, $FFFB00 or 0xFFFB00, not '" +
            printable_name(value) + "'";
    return false;
  }
  // live asks this flag first: with --buffer given it uses this address and does not look up a
  // game.
  o.buffer_set = true;
  return true;
}

// True when a list of command names ("show check") holds this one.
bool names(const char *commands, const char *name) {
  // The spaces put around both texts make whole words match. Without them "check" would be found
  // inside "checksum", and check would seem to take --fix.
  return (" " + std::string(commands) + " ")
             .find(" " + std::string(name) + " ") != std::string::npos;
}

// What a command's help says of an option, or null when it does not take
// it.
const option_help *help_of(const option_row &row, const command &c) {
  // The first entry that names the command is the one used. The pointer leads into the row, so it
  // is good for as long as the row is; for rows of option_table that is until the program ends.
  for (const option_help &h : row.help)
    if (names(h.commands, c.name))
      return &h;
  return nullptr;
}

// Whether a row of this name takes a value (with_value), or one takes
// none.
bool some_row(const std::string &name, bool with_value) {
  // The rows of every command are searched, not those of one. That lets parse_options tell an
  // option meant for another command from one that does not exist.
  for (const option_row &row : option_table())
    if (name == row.name && row.value.empty() != with_value)
      return true;
  return false;
}

// An option as a command's help names it: "--from FORMAT".
std::string shown(const option_row &row, const option_help &h) {
  // A help entry may show a value of its own in place of the row's: extract's --to is shown with "
  // FORMAT", fade's with " raw|png". The value brings its own leading space or equals sign, so
  // none is added.
  return row.name + (h.value.empty() ? row.value : h.value);
}

// An option's line of a help: its names and values, then its text from
// help_column on, or from the next line when they leave no room.
std::string help_line(const std::string &names, const std::string &text) {
  std::string line = "  " + names;
  // "--offset OFF" is 12 characters, so its line is padded from 14 to 23 and the text follows on
  // it. Longer names, such as --kind with its four fades, push the text to a line of its own. The
  // resize cannot cut a name, as at most 22 columns are in use.
  if (names.size() > longest_on_the_line)
    line += "\n" + std::string(help_column, ' ');
  else
    line.resize(help_column, ' ');
  // A line break within the text is followed by the indent, so the table's texts hold plain "\n"
  // and no spaces of their own. A text must not end in "\n", or the help would gain a blank line.
  for (char ch : text) {
    line += ch;
    if (ch == '\n')
      line += std::string(help_column, ' ');
  }
  return line + "\n";
}

} // namespace

// The table is built once, on the first call, and then stays in place, so pointers to its rows and
// help entries remain good. A row holds a name, the value as shown (empty for a switch), a reader
// and the help for the commands that take it. Row order is the order of the help. A name may have
// several rows, as --lines has, as long as no command appears in two of them.
const std::vector<option_row> &option_table() {
  static const std::vector<option_row> rows = {
      {"--offset",
       " OFF",
       read_offset,
       {{"extract", "where in the ROM ($1A2C0, 0x1A2C0 or decimal);\n"
                    "needed for a ROM, refused for a save state"},
        {"patch", "where in the ROM the first entry written goes;\n"
                  "needed for a ROM, refused for a save state"}}},
      {"--offset-of",
       " ENTRY",
       read_entry,
       {{"patch", "the entry that lies at --offset instead (as a\n"
                  "palette set's \"at ENTRY offset OFF\"): each entry\n"
                  "goes where its number puts it from there"}}},
      {"--from",
       " FORMAT",
       read_format,
       {{"convert", "the input's format (default: from its extension,\n"
                    "else from its content)"},
        {"diff", "A's format"},
        {"show check patch find", as_for_convert}}},
      {"--from2", " FORMAT", read_format, {{"diff", "B's format"}}},
      {"--lines",
       "",
       read_whole_lines,
       {{"check", "asks for one of a palette file's shapes: 16, 48 or\n"
                  "64 entries (32, 96 or 128 bytes)"}}},
      {"--lines",
       " N",
       read_lines,
       {{"extract", "how many lines of 16 entries, 1 to 4 (default 1)"}}},
      {"--lines",
       " A-B",
       read_line_range,
       {{"quantise", "the palette lines the tiles use (default 0-3)"}}},
      {"--kind",
       " from-black|to-black|from-white|to-white",
       read_kind,
       {{"fade", "the fade (from black and from white start from\n"
                 "black or white and end at the palette)"}}},
      {"--to",
       " FORMAT",
       read_format,
       {{"convert", "the output's format (default: from its extension;\n"
                    "asm for '-')"},
        {"extract", as_for_convert},
        {"fade", "what OUT holds (default raw)", " raw|png"}}},
      {"--at",
       " ENTRY",
       read_entry,
       {{"show check", "the number of the first entry (default: 16 for a\n"
                       "96-byte raw file, the level palette, else 0)"},
        {"patch", "the number of PALETTE's first entry (default: 16\n"
                  "for a 96-byte raw file, the level palette, else\n"
                  "0), the entry of a state's colour memory it goes to"},
        {"diff", with_next}}},
      {"--at2",
       " ENTRY",
       read_entry,
       {{"diff", "the number of A's and B's first entry (default:\n"
                 "16 for a 96-byte raw file, the level palette,\n"
                 "else 0; B's, --at's when given); entries are\n"
                 "compared by number"}}},
      {"--entries",
       " A:B|A-B",
       read_entries,
       {{"convert", "keep entries A to B-1 (0:16 the character palette,\n"
                    "16:64 the level palette), or A to B with A-B or\n"
                    "\"A to B\" (16-63, \"16 to 63\")"},
        {"show", "entries A to B-1, or A to B with A-B or \"A to B\",\n"
                 "by those numbers"},
        {"check", "judge entries A to B-1 only (A-B or \"A to B\": A\n"
                  "to B), by those numbers (no rule of length)"},
        {"diff", "entries A to B-1 of both (A-B or \"A to B\": A to\n"
                 "B), by those numbers"},
        {"fade", "fade entries A to B-1 only (A-B or \"A to B\": A\n"
                 "to B; default 0:64; a level's fade-in in Sonic 1\n"
                 "is 16:64)"},
        {"patch", "write only PALETTE's entries A to B-1 (A-B or \"A\n"
                  "to B\": A to B), by those numbers"}}},
      {"--layer",
       " fg|bg",
       read_layer,
       {{"level", "the level's foreground or background (default fg)"}}},
      {"--region",
       " X,Y,W,H",
       read_region,
       {{"level", "only W by H pixels from (X, Y), in the level's\n"
                  "pixels (default: all of it)"}}},
      {"--palette",
       " FILE",
       read_palette,
       {{"frame", "draw with this palette instead of the state's\n"
                  "colour memory (read as render reads PALETTE)"},
        {"level", "lays a palette over the section's (read as render\n"
                  "reads PALETTE)"}}},
      {"--art-format",
       " " + listed(art_format_names(false), "|", "|"),
       read_art_format,
       {{"render", "ART's format (default: from its extension, else\n"
                   "raw tiles)"},
        {"unpack", "ART's format (default: from its extension)",
         " " + listed(joined(art_format_names(true), map_format_names(true)),
                      "|", "|")}}},
      {"--line",
       " N",
       read_line,
       {{"render", "the palette line of the tiles, 0 to 3 (default 0)"}}},
      {"--columns",
       " " + listed(column_counts(), "|", "|"),
       read_columns,
       {{"render",
         "tiles a row (default " + std::to_string(art_view().columns) + ")"}}},
      {"--zoom",
       " 1-" + std::to_string(max_art_zoom),
       read_zoom,
       {{"render frame level", "pixels a pixel, each way (default 1)"}}},
      {"--keep",
       " PALETTE",
       read_quantise_file,
       {{"quantise", "keep the lines PALETTE fills as they are (read as\n"
                     "the editor opens it: 32 bytes line 0, 96 lines 1\n"
                     "to 3, 128 all four); tiles may use them"}}},
      {"--colours",
       " N",
       read_colours,
       {{"quantise", "colours a chosen line, 1 to 15 (default 15; 16\n"
                     "with --transparent none)"}}},
      {"--transparent",
       " auto|none|#RRGGBB",
       read_transparent,
       {{"quantise", "transparent pixels: alpha below half (auto, the\n"
                     "default), none, or those of one colour"}}},
      {"--dither",
       " none|ordered|checker",
       read_dither,
       {{"quantise", "mix pairs of a line's colours: by Bayer's matrix\n"
                     "or half and half in a checkerboard (default none)"}}},
      {"--levels",
       " linear|measured",
       read_levels,
       {{"convert", "the level table for RGB formats (default linear)"},
        {"render frame level", "the level table (default linear)"},
        {"fade", "the PNG's level table (default linear)"},
        {"quantise", "the levels the colours are chosen and shown at\n"
                     "(default linear)"},
        {"show check diff extract patch find", as_for_convert}}},
      {"--mode",
       " normal|shadow|highlight",
       read_mode,
       {{"render", "the shade mode (default normal)"}}},
      {"--map",
       " MAP",
       read_map,
       {{"render", "the map, big-endian words or Enigma (.eni)", "",
         "With --map, draws a plane map instead: each cell the art's tile "
         "(its\n"
         "tile less --art-at) on its own palette line, with its flips.\n"}}},
      {"--map-width",
       " W",
       read_map_width,
       {{"render", "the map's cells a row"}}},
      {"--map-format",
       " " + listed(map_format_names(false), "|", "|"),
       read_map_format,
       {{"render", "MAP's format (default: from its extension)"}}},
      {"--tile-base",
       " N",
       read_tile_base,
       {{"render", "the starting tile word an Enigma map is decoded\n"
                   "with, as the game's own decoder (default 0)"},
        {"unpack", "the starting tile word an Enigma map is decoded\n"
                   "with ($, 0x or decimal; default 0)"}}},
      {"--art-at",
       " T",
       read_art_at,
       {{"render", "where the art's first tile sits in video memory\n"
                   "(default 0)"}}},
      {"--zone",
       " FILE.ini",
       read_zone,
       {{"render", "the project file", "",
         "With --zone and --section, OUT.png alone: a section of a project "
         "file\n"
         "(SonLVL.ini, SonPLN.ini) gives the art, at its places, and the "
         "palette;\n"
         "a plane map's section draws its map, its width= cells a row.\n"},
        {"show", with_next}}},
      {"--section",
       " NAME",
       read_zone,
       {{"render", "its section, by its name or display name"},
        {"show", "in place of FILE: the 64 entries a section of a\n"
                 "project file (SonLVL.ini, SonPLN.ini) opens with\n"
                 "its palette= files"}}},
      {"--name",
       " NAME",
       read_name,
       {{"convert", "the label or array name of source code, not a word\n"
                    "its language reserves (default: OUT's name, lower-\n"
                    "cased, other characters as _, _palette after a\n"
                    "reserved word)"},
        {"extract", as_for_convert}}},
      {"--color",
       "=never|always|auto",
       read_color,
       {{"show", "a 24-bit colour swatch at the start of each row\n"
                 "(auto: when standard output is a terminal)"}}},
      {"--fix",
       "",
       read_fix,
       {{"checksum", "writes the computed checksum, printing\n"
                     "\"checksum $OLD -> $NEW\" (nothing when they agree)"}}},
      {"--game",
       " s1|s2",
       read_game,
       {{"live", "the palette buffer of Sonic 1 or Sonic 2 ($FFFB00)"},
        {"frame", "the game in the state: its palettes from the\n"
                  "game's RAM, the dry one above the game's water\n"
                  "line and the water one below it, as its line\n"
                  "interrupt shows them"}}},
      {"--buffer",
       " ADDRESS",
       read_buffer,
       {{"live", "the palette buffer of another game ($FFFB00, 0xFFFB00)"}}},
      // quantise's outputs.
      {"--palette",
       " OUT.bin",
       read_palette,
       {{"quantise", "write the palette, 128 bytes"}}},
      {"--tiles",
       " OUT.bin",
       read_quantise_file,
       {{"quantise", "write the tiles, raw, each pattern once with its\n"
                     "flips"}}},
      {"--map",
       " OUT.map",
       read_map,
       {{"quantise", "write the plane map (line, flips, tile) a cell,\n"
                     "raw, big-endian, W / 8 cells a row"}}},
  };
  return rows;
}

// The name alone does not settle the row: --lines is a switch for check, a count for extract and a
// range for quantise, so the command must have help in the row too. Null means that this command
// does not take the option, though another may.
const option_row *option_of(const command &c, const std::string &name) {
  for (const option_row &row : option_table())
    if (name == row.name && help_of(row, c))
      return &row;
  return nullptr;
}

// Builds a command's option help in two passes over the table: the first gathers the options that
// share one line, the second writes the lines in table order.
std::string options_help(const command &c) {
  // The options that work as convert's, named on one line where the first
  // of them comes.
  std::vector<std::string> as_convert;
  // This has to come before any text is written, because the shared line stands where its first
  // option does and yet names the later ones. For check it gathers --from and --levels, and the
  // line appears at --from's place.
  for (const option_row &row : option_table())
    if (const option_help *h = help_of(row, c))
      if (h->text == as_for_convert)
        as_convert.push_back(shown(row, *h));
  std::string text, names_before; // the options of a with_next line so far
  bool as_convert_told = false;
  for (const option_row &row : option_table()) {
    const option_help *h = help_of(row, c);
    if (!h)
      continue;
    // `before` is a paragraph that introduces a group of options, such as the one on --zone and
    // --section in render's help, so it goes ahead of the option's own line.
    text += h->before;
    if (h->text == as_for_convert) {
      if (!as_convert_told)
        text += "  " + listed(as_convert, ", ", ", ") + "   " + as_for_convert +
                "\n";
      as_convert_told = true;
    } else if (h->text.empty()) {
      // The names wait here for the command's next option that has a text. For diff, "--at ENTRY,
      // " is held and comes out as "--at ENTRY, --at2 ENTRY" with --at2's text. An entry of this
      // kind needs such an option after it, or its name would not be printed.
      names_before += shown(row, *h) + ", ";
    } else {
      text += help_line(names_before + shown(row, *h), h->text);
      names_before.clear();
    }
  }
  return text;
}

// Reads the arguments from `start` on into `o`, finding each option's row for the command `c` and
// letting the row's reader store the value. False means that a usage error was reported and
// `status` is the exit code to return; `o` may then be partly filled. Options and operands may be
// mixed, and readers run in the order given, so of two equal options the later usually decides.
bool parse_options(int argc, char **argv, int start, const command &c,
                   options &o, int &status) {
  // Returns false itself, so that an error can be reported and the parsing left in a single return
  // statement.
  auto fail = [&](const std::string &message) {
    status = usage_error(message, c);
    return false;
  };
  bool only_operands = false;
  for (int i = start; i < argc; i++) {
    std::string arg = argv[i];
    // A lone "-" stands for a standard stream, so it counts as an operand, and so does an empty
    // argument. After "--" a file name that starts with a dash can be given too.
    if (only_operands || arg == "-" || arg.empty() || arg[0] != '-') {
      o.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_operands = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a wrong option later on the line is still a usage error.
      // The caller prints the help once the whole line has been read.
      o.help = true;
      continue;
    }
    // "--name=value", or "--name" with its value (if it takes one) next.
    size_t equals = arg.find('=');
    // `given` separates "--map=", whose value is there but empty, from "--map", whose value is the
    // next argument. The first equals sign is the one that splits, so a value may hold others.
    bool given = equals != std::string::npos;
    std::string name = arg.substr(0, equals), value, error;
    const option_row *row = option_of(c, name);
    // The command's own switch is tried before the question of whether some command's row takes a
    // value. In the other order "check --lines pal.bin" would take the file as a value, because
    // extract's --lines has one.
    if (row && row->value.empty()) {
      if (given)
        return fail(some_row(name, true)
                        ? std::string(c.name) + "'s " + name + " takes no value"
                        : "unknown option '" + printable_name(arg) + "'");
    } else if (some_row(name, true)) {
      // The next argument is taken as the value whatever it looks like, even with a leading dash,
      // so "--palette -" works. `i` moves past it, which keeps it from being read again as an
      // operand.
      if (given)
        value = arg.substr(equals + 1);
      else if (i + 1 < argc)
        value = argv[++i];
      else
        return fail(name + " needs a value");
      // Some other command takes this option, so the message can say more than that it is unknown:
      // "diff --zoom 2" is told that diff does not take --zoom.
      if (!row)
        return fail(std::string(c.name) + " does not take " + name);
    } else if (!given && some_row(name, false)) {
      // The same for another command's switch, as in "show --fix". With "=value" added it matches
      // no row's form, and the branch below calls it unknown.
      return fail(std::string(c.name) + " does not take " + name);
    } else {
      return fail("unknown option '" + printable_name(arg) + "'");
    }
    // `row` cannot be null here, since the branches above return when the command has no such row.
    // A switch's reader gets an empty value.
    if (!row->read(*row, value, o, error))
      return fail(error);
  }
  return true;
}
