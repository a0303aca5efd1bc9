/*
 * Turns a palette set's text into file lines, colour cycles and problems, and turns a line or a
 * cycle back into text. The read_palette_set that takes on_cycle does the reading: it splits the
 * text, skips blank and comment lines, and lets is_cycle_line choose between read_line and
 * read_cycle_line. Both parsers move one index along the line through next_token and return a
 * reason, empty on success. In the other direction name_text quotes names that would not read back
 * bare, so next_token, needs_quotes and name_text have to change together.
 */
#include "palette_set.h"

#include "palette/numbers.h"

#include <string_view>

namespace {

// Valid entries are 0 to 63, so this is also the largest count and the longest list of entries.
constexpr int entries = 64;

// The text is split at LF alone, so a CRLF file leaves a CR at the end of each line; counting it
// as spacing drops it.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

void skip_spaces(std::string_view s, size_t &i) {
  while (i < s.size() && is_space(s[i]))
    i++;
}

// The next word, up to a space or a comment, or a quoted name with its
// escapes; false, with why, for a quote left open or a stray escape.
bool next_token(std::string_view s, size_t &i, std::string &token,
                std::string &why) {
  // At the end of a line or at a comment this succeeds with an empty token, the same result as for
  // "", so callers test for empty themselves.
  token.clear();
  skip_spaces(s, i);
  if (i < s.size() && s[i] == '"') {
    for (i++; i < s.size(); i++) {
      if (s[i] == '"') {
        i++;
        return true;
      }
      if (s[i] == '\\') {
        // Inside quotes a backslash must be followed by a quote or a backslash, and only that
        // second character is kept: "a\"b" gives a"b.
        if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\')) {
          why = "only \\\" and \\\\ may follow a \\ in a quoted name";
          return false;
        }
        i++;
      }
      token += s[i];
    }
    why = "a quoted name has no closing quote";
    return false;
  }
  // A # ends a bare word even without a space before it: a#b gives a and leaves the rest as a
  // comment. A quote that is not first is an ordinary character.
  while (i < s.size() && !is_space(s[i]) && s[i] != '#')
    token += s[i++];
  return true;
}

// The index is a copy, so looking ahead does not move the caller's place.
bool at_end(std::string_view s, size_t i) {
  skip_spaces(s, i);
  return i >= s.size() || s[i] == '#';
}

// A number of the set (decimal, $ or 0x) up to `most`.
bool set_number(const std::string &text, unsigned long long most,
                unsigned long long &value) {
  return parse_offset_at_most(text, most, value);
}

// Reads one line that holds something; "" or why not.
std::string read_line(std::string_view s, palette_set_line &line) {
  size_t i = 0;
  std::string token, why;
  if (!next_token(s, i, line.file, why))
    return why;
  if (line.file.empty())
    return "no file name";
  if (!next_token(s, i, token, why))
    return why;
  if (token != "at")
    return "the file name is followed by \"at ENTRY\"";
  if (!next_token(s, i, token, why))
    return why;
  unsigned long long value;
  if (token.empty() || !set_number(token, entries - 1, value))
    return "the entry is a number from 0 to 63" +
           (token.empty() ? std::string() : ", not " + token);
  line.entry = static_cast<int>(value);
  // Options come as pairs of key and value, in either order. A repeated key fails its has_ test
  // and falls through to the last branch, which refuses it; a key without a value gives an empty
  // token, refused by that key's own branch.
  while (!at_end(s, i)) {
    std::string key;
    if (!next_token(s, i, key, why) || !next_token(s, i, token, why))
      return why;
    if (key == "offset" && !line.has_offset) {
      if (token.empty() || !parse_offset(token, line.offset))
        return "the offset is $1A2C0, 0x1A2C0 or a decimal number" +
               (token.empty() ? std::string() : ", not " + token);
      line.has_offset = true;
    } else if (key == "count" && !line.has_count) {
      // Zero is refused because a count of 0 stands for "not given" when the line is written back.
      if (token.empty() || !set_number(token, entries, value) || value == 0)
        return "the count is a number of entries from 1 to 64" +
               (token.empty() ? std::string() : ", not " + token);
      line.count = static_cast<int>(value);
      line.has_count = true;
    } else {
      return "\"" + key + "\" is not \"offset OFFSET\" or \"count N\", each " +
             "once";
    }
  }
  // Entry 60 with count 4 ends at 63 and passes; count 5 gives 65, above 64, and is refused.
  // Without a count, nothing here checks how far the file reaches.
  if (line.has_count && line.entry + line.count > entries)
    return "entries " + std::to_string(line.entry) + " to " +
           std::to_string(line.entry + line.count - 1) + " pass entry 63";
  return "";
}

// The word that begins a cycle's line.
constexpr std::string_view cycle_word = "cycle";

// Whether a line is a cycle's: "cycle", unquoted, then a file name (a file
// named "cycle" is followed by "at" at once, and stays a file's line).
bool is_cycle_line(std::string_view s) {
  size_t i = 0;
  skip_spaces(s, i);
  if (s.substr(i, cycle_word.size()) != cycle_word)
    return false;
  i += cycle_word.size();
  // Without this space the word is only the start of a longer name, as in cycles.bin.
  if (i >= s.size() || !is_space(s[i]))
    return false;
  skip_spaces(s, i);
  // "cycle" alone goes to read_line as a file name, which then reports the missing "at".
  if (at_end(s, i))
    return false;
  // A quoted word is a file name whatever it holds, so a cycle's file may be called "at";
  // needs_quotes quotes that name for this reason.
  if (s[i] == '"')
    return true;
  std::string token, why;
  return next_token(s, i, token, why) && token != "at";
}

// Numbers with commas between ("43,45,46"), each up to `most`; false for
// anything else (an empty one, a comma at an end, more than `longest`).
bool number_list(const std::string &text, unsigned long long most,
                 size_t longest, std::vector<unsigned long long> &values) {
  values.clear();
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string one = text.substr(
        start, comma == std::string::npos ? std::string::npos : comma - start);
    unsigned long long value;
    // A comma at either end, or two together, leaves an empty piece, refused here. "43, 45" fails
    // too: the space ends the token at "43,". On failure values may hold the numbers read so far.
    if (one.empty() || values.size() >= longest ||
        !set_number(one, most, value))
      return false;
    values.push_back(value);
    if (comma == std::string::npos)
      return true;
    start = comma + 1;
  }
}

std::string not_token(const std::string &token) {
  return token.empty() ? std::string() : ", not " + token;
}

// Reads a cycle's line; "" or why not.
std::string read_cycle_line(std::string_view s, colour_cycle &cycle) {
  // Relies on is_cycle_line having accepted the line: the word is stepped over without being
  // compared again.
  size_t i = 0;
  skip_spaces(s, i);
  i += cycle_word.size();
  std::string token, why;
  if (!next_token(s, i, cycle.file, why))
    return why;
  if (cycle.file.empty())
    return "no file name";
  if (!next_token(s, i, token, why))
    return why;
  if (token != "at")
    return "a cycle is \"cycle FILE at ENTRY count K every P\"";
  if (!next_token(s, i, token, why))
    return why;
  std::vector<unsigned long long> values;
  if (!number_list(token, entries - 1, entries, values))
    return "the entry is a number from 0 to 63, or entries with commas "
           "between" +
           not_token(token);
  // Values are compared, not their spelling, so $10,16 counts as a repeat. At most 64 entries keep
  // the pairwise test cheap.
  for (size_t a = 0; a < values.size(); a++)
    for (size_t b = a + 1; b < values.size(); b++)
      if (values[a] == values[b])
        return "entry " + std::to_string(values[a]) + " is listed twice";
  // A single entry is the start of a run, not a list: "at 40 count 4" means 40 to 43, while "at
  // 43,45,46 count 3" means just those three.
  cycle.listed = values.size() > 1;
  bool has_count = false, has_every = false, has_order = false,
       has_start = false, has_palette = false;
  // Kept aside until every option is read, because the entries are built from it after the loop.
  size_t count = 0;
  unsigned long long value;
  while (!at_end(s, i)) {
    std::string key;
    if (!next_token(s, i, key, why) || !next_token(s, i, token, why))
      return why;
    if (key == "count" && !has_count) {
      if (token.empty() || !set_number(token, entries, value) || value == 0)
        return "the count is a number of entries from 1 to 64" +
               not_token(token);
      count = static_cast<size_t>(value);
      has_count = true;
    } else if (key == "every" && !has_every) {
      if (token.empty() || !set_number(token, max_cycle_period, value) ||
          value == 0)
        return "the period is a number of frames from 1 to " +
               std::to_string(max_cycle_period) + not_token(token);
      cycle.period = static_cast<int>(value);
      has_every = true;
    } else if (key == "order" && !has_order) {
      std::vector<unsigned long long> offsets;
      // Unlike entries, offsets may repeat; only their size and number are limited.
      if (!number_list(token, 0xFFFFFFFF, max_cycle_frames, offsets))
        return "the order is word offsets with commas between, as in "
               "0,3,2,1" +
               not_token(token);
      cycle.order.assign(offsets.begin(), offsets.end());
      has_order = true;
    } else if (key == "start" && !has_start) {
      // Only the general limit can be tested here, as the order may still follow on the line; its
      // length is checked after the loop.
      if (token.empty() || !set_number(token, max_cycle_frames - 1, value))
        return "the start is a frame number from 0 to " +
               std::to_string(max_cycle_frames - 1) + not_token(token);
      cycle.start = static_cast<int>(value);
      has_start = true;
    } else if (key == "palette" && !has_palette) {
      if (token == "dry")
        cycle.palette = cycle_palette::dry;
      else if (token == "water")
        cycle.palette = cycle_palette::water;
      else if (token == "both")
        cycle.palette = cycle_palette::both;
      else
        return "the palette is dry, water or both" + not_token(token);
      has_palette = true;
    } else {
      return "\"" + key +
             "\" is not \"count K\", \"every P\", \"order O,O,...\", "
             "\"start F\" or \"palette dry|water|both\", each once";
    }
  }
  if (!has_count || !has_every)
    return std::string("a cycle says ") + (has_count ? "" : "\"count K\"") +
           (!has_count && !has_every ? " and " : "") +
           (has_every ? "" : "\"every P\"");
  // A list already fixes how many entries there are, so the count must agree with it.
  if (cycle.listed) {
    if (count != values.size())
      return "the count is " + std::to_string(count) + " but " +
             std::to_string(values.size()) + " entries are listed";
    cycle.entries.assign(values.begin(), values.end());
  } else {
    int first = static_cast<int>(values[0]);
    if (first + static_cast<int>(count) > entries)
      return "entries " + std::to_string(first) + " to " +
             std::to_string(first + static_cast<int>(count) - 1) +
             " pass entry 63";
    // Appends, so entries must start empty; the caller passes a new cycle for each line.
    for (size_t k = 0; k < count; k++)
      cycle.entries.push_back(first + static_cast<int>(k));
  }
  // With order 0,3,2,1 a start of 3 is the last accepted. Without an order the line does not say
  // how many frames there are, so nothing is checked.
  if (has_order && static_cast<size_t>(cycle.start) >= cycle.order.size())
    return "the start is frame " + std::to_string(cycle.start) +
           ", past the last of " + std::to_string(cycle.order.size()) +
           " frames";
  return "";
}

// Whether a name must be quoted to be read back as it is.
bool needs_quotes(const std::string &name) {
  // A byte order mark first would be taken for the file's own.
  if (name.empty() || name == "at" || name[0] == '"' ||
      name.compare(0, 3, "\xEF\xBB\xBF") == 0)
    return true;
  // Spacing or a # would end the bare word early in next_token, cutting the name short.
  for (char c : name)
    if (is_space(c) || c == '#' || c == '"' || c == '\\' || c == '\n')
      return true;
  return false;
}

} // namespace

void read_palette_set(
    const std::string &text,
    const std::function<void(const palette_set_line &)> &on_line,
    const std::function<void(const palette_set_problem &)> &on_problem) {
  // Well-formed cycles are dropped by the empty callback, but a malformed cycle line still reaches
  // on_problem.
  read_palette_set(text, on_line, on_problem, [](const palette_set_cycle &) {});
}

void read_palette_set(
    const std::string &text,
    const std::function<void(const palette_set_line &)> &on_line,
    const std::function<void(const palette_set_problem &)> &on_problem,
    const std::function<void(const palette_set_cycle &)> &on_cycle) {
  size_t start = 0, number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string_view s(text.data() + start, end - start);
    // Counted before blank lines and comments are skipped, so the numbers match those of a text
    // editor.
    number++;
    // May go one past the size when the last line has no LF; the loop's test then ends it. A final
    // LF adds no empty line.
    start = end + 1;
    size_t i = 0;
    if (number == 1 && s.substr(0, 3) == "\xEF\xBB\xBF")
      s.remove_prefix(3); // a byte order mark
    // Runs after the byte order mark is removed, so a first line holding only the mark is blank.
    if (at_end(s, i))
      continue;
    if (is_cycle_line(s)) {
      palette_set_cycle cycle;
      cycle.number = number;
      std::string why = read_cycle_line(s, cycle.cycle);
      if (why.empty())
        on_cycle(cycle);
      else
        on_problem({number, why});
      continue;
    }
    palette_set_line line;
    line.number = number;
    std::string why = read_line(s, line);
    if (why.empty())
      on_line(line);
    else
      on_problem({number, why});
  }
}

// Lines and cycles go to separate lists; their numbers still tell how they were interleaved in the
// text.
palette_set read_palette_set(const std::string &text) {
  palette_set set;
  read_palette_set(
      text, [&](const palette_set_line &line) { set.lines.push_back(line); },
      [&](const palette_set_problem &problem) {
        set.problems.push_back(problem);
      },
      [&](const palette_set_cycle &cycle) { set.cycles.push_back(cycle); });
  return set;
}

namespace {

// A file's name as a line writes it: in quotes, with its escapes, when it
// must be.
std::string name_text(const std::string &name) {
  if (!needs_quotes(name))
    return name;
  std::string quoted = "\"";
  for (char c : name) {
    // These are the two characters next_token accepts after a backslash, so a b"c is written "a
    // b\"c" and reads back the same.
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

} // namespace

std::string palette_set_line_text(const palette_set_line &line) {
  std::string name = name_text(line.file);
  // The offset is written even when has_offset is false, so reading the text back sets has_offset.
  std::string text = name + " at " + std::to_string(line.entry) + " offset $" +
                     hex_text(line.offset, 1);
  if (line.count > 0)
    text += " count " + std::to_string(line.count);
  return text;
}

std::string palette_set_cycle_text(const colour_cycle &cycle) {
  std::string text =
      std::string(cycle_word) + " " + name_text(cycle.file) + " at ";
  // An unlisted cycle writes only its first entry, so its entries must be consecutive, as
  // read_cycle_line builds them: 40, 41, 42, 43 become "at 40 count 4".
  if (cycle.listed) {
    for (size_t k = 0; k < cycle.entries.size(); k++)
      text += (k ? "," : "") + std::to_string(cycle.entries[k]);
  } else {
    text += std::to_string(cycle.entries.empty() ? 0 : cycle.entries[0]);
  }
  // The count is taken from the entries themselves, so it cannot disagree with a written list.
  text += " count " + std::to_string(cycle.entries.size()) + " every " +
          std::to_string(cycle.period);
  if (!cycle.order.empty()) {
    text += " order ";
    for (size_t f = 0; f < cycle.order.size(); f++)
      text += (f ? "," : "") + std::to_string(cycle.order[f]);
  }
  if (cycle.start != 0)
    text += " start " + std::to_string(cycle.start);
  if (cycle.palette != cycle_palette::dry)
    text += cycle.palette == cycle_palette::water ? " palette water"
                                                  : " palette both";
  return text;
}
