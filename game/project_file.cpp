// The project files' text, read as the scene's editors read it.
#include "project_file.h"

#include <cctype>

namespace {

// The same name, whatever the case of its ASCII letters.
bool same_name(const std::string &a, const std::string &b) {
  // Sizes are compared first, so that b[i] in the loop below stays within b.
  if (a.size() != b.size())
    return false;
  // tolower needs a value that fits an unsigned char, and a plain char above 0x7F may be negative,
  // hence the casts.
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Without the spaces and tabs at either end.
std::string trimmed(const std::string &s) {
  size_t from = 0, to = s.size();
  while (from < to && is_blank(s[from]))
    from++;
  while (to > from && is_blank(s[to - 1]))
    to--;
  return s.substr(from, to - from);
}

// A line as its escapes and comment leave it: where its first plain `=`
// is, whether it opens with a plain `[` and where its last plain `]` is
// (npos for none).
struct read_line {
  std::string text;
  // An index into `text`, not into the raw line: `a\;b=c` becomes `a;b=c`, with equals at 3.
  size_t equals = std::string::npos;
  bool opens_section = false;
  size_t closes_section = std::string::npos;
};

bool is_escaped(char c) {
  return c == '\\' || c == ';' || c == '=' || c == '[' || c == ']';
}

read_line read_one_line(const std::string &line) {
  read_line r;
  size_t i = 0;
  while (i < line.size() && is_blank(line[i]))
    i++;
  const size_t first = i;
  for (; i < line.size(); i++) {
    char c = line[i];
    // An escaped character joins the text without reaching the tests below, so it starts no
    // comment and marks no place. A backslash before any other character, or at the line's end,
    // falls through and is kept.
    if (c == '\\' && i + 1 < line.size() && is_escaped(line[i + 1])) {
      r.text += line[++i];
      continue;
    }
    if (c == ';')
      break; // a comment to the end of the line
    if (c == '=' && r.equals == std::string::npos)
      r.equals = r.text.size();
    if (c == '[' && i == first)
      r.opens_section = true;
    // Overwritten at each plain `]`, so the last one counts: `[a]b]` names the section `a]b`.
    if (c == ']')
      r.closes_section = r.text.size();
    r.text += c;
  }
  return r;
}

} // namespace

const std::string *project_section::value(const std::string &key) const {
  for (const project_key &k : keys)
    if (same_name(k.name, key))
      return &k.value;
  return nullptr;
}

bool read_project_text(const std::string &bytes, project_text &text,
                       std::string &error) {
  text = project_text();
  size_t at = 0;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    at = 3;
  // Where new keys go. It may point into text.sections, whose elements can move in push_back, so
  // it must be set again after each push.
  project_section *current = &text.top;
  size_t number = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos)
      end = bytes.size();
    const std::string line = bytes.substr(at, end - at);
    at = end;
    if (at < bytes.size())
      at += bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n'
                ? 2
                : 1;
    number++;
    // This runs before the line is parsed, so a control character inside a comment is refused too.
    // Bytes from 0x80 up pass.
    for (char c : line) {
      unsigned char u = static_cast<unsigned char>(c);
      if ((u < 0x20 && c != '\t') || u == 0x7F) {
        error = "line " + std::to_string(number) + " is not text";
        text = project_text();
        return false;
      }
    }
    read_line r = read_one_line(line);
    // Leading blanks are gone, so the `[` is at 0: for `[ab]` the `]` is at 3 and two characters
    // are taken from 1. Text after the last `]` is ignored, and a `[` that is never closed leaves
    // the line to be read as a key.
    if (r.opens_section && r.closes_section != std::string::npos) {
      std::string name = r.text.substr(1, r.closes_section - 1);
      // Section names must match exactly, case included, unlike the names of keys.
      for (const project_section &s : text.sections)
        if (s.name == name) {
          error = "line " + std::to_string(number) + ": the section [" + name +
                  "] is there already";
          text = project_text();
          return false;
        }
      text.sections.push_back({name, number, {}});
      current = &text.sections.back();
      continue;
    }
    if (trimmed(r.text).empty())
      continue;
    project_key key;
    key.line = number;
    // Without a plain `=` the whole line is a key's name and its value stays empty.
    if (r.equals == std::string::npos) {
      key.name = trimmed(r.text);
    } else {
      key.name = trimmed(r.text.substr(0, r.equals));
      key.value = trimmed(r.text.substr(r.equals + 1));
    }
    // The pointer tells presence, not content: a key given before with an empty value still
    // counts.
    if (current->value(key.name)) {
      error = "line " + std::to_string(number) + ": " + key.name +
              " is there already in " +
              (current == &text.top ? std::string("the file's keys")
                                    : "[" + current->name + "]");
      text = project_text();
      return false;
    }
    current->keys.push_back(std::move(key));
  }
  return true;
}
