#include "palette_set.h"

#include "palette/numbers.h"

#include <string_view>

namespace {

constexpr int entries = 64;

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
  token.clear();
  skip_spaces(s, i);
  if (i < s.size() && s[i] == '"') {
    for (i++; i < s.size(); i++) {
      if (s[i] == '"') {
        i++;
        return true;
      }
      if (s[i] == '\\') {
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
  while (i < s.size() && !is_space(s[i]) && s[i] != '#')
    token += s[i++];
  return true;
}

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
  if (line.has_count && line.entry + line.count > entries)
    return "entries " + std::to_string(line.entry) + " to " +
           std::to_string(line.entry + line.count - 1) + " pass entry 63";
  return "";
}

// Whether a name must be quoted to be read back as it is.
bool needs_quotes(const std::string &name) {
  // A byte order mark first would be taken for the file's own.
  if (name.empty() || name == "at" || name[0] == '"' ||
      name.compare(0, 3, "\xEF\xBB\xBF") == 0)
    return true;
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
  size_t start = 0, number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string_view s(text.data() + start, end - start);
    number++;
    start = end + 1;
    size_t i = 0;
    if (number == 1 && s.substr(0, 3) == "\xEF\xBB\xBF")
      s.remove_prefix(3); // a byte order mark
    if (at_end(s, i))
      continue;
    palette_set_line line;
    line.number = number;
    std::string why = read_line(s, line);
    if (why.empty())
      on_line(line);
    else
      on_problem({number, why});
  }
}

palette_set read_palette_set(const std::string &text) {
  palette_set set;
  read_palette_set(
      text, [&](const palette_set_line &line) { set.lines.push_back(line); },
      [&](const palette_set_problem &problem) {
        set.problems.push_back(problem);
      });
  return set;
}

std::string palette_set_line_text(const palette_set_line &line) {
  std::string name = line.file;
  if (needs_quotes(name)) {
    std::string quoted = "\"";
    for (char c : name) {
      if (c == '"' || c == '\\')
        quoted += '\\';
      quoted += c;
    }
    name = quoted + "\"";
  }
  std::string text = name + " at " + std::to_string(line.entry) + " offset $" +
                     hex_text(line.offset, 1);
  if (line.count > 0)
    text += " count " + std::to_string(line.count);
  return text;
}
