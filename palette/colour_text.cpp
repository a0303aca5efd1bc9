// Colour words in text: assembler data lines by their operands, C
// initialisers by what their braces hold, and anything else (a list of
// words, #RRGGBB colours, a hex dump) word by word.
#include "colour_text.h"

#include "io/file_io.h"
#include "numbers.h"
#include "text_scan.h"

#include <string_view>

using namespace text_scan;

namespace {

// How many skipped operands a warning names before "and N more".
constexpr size_t named_skips = 5;
// How much of one skipped operand it shows.
constexpr size_t shown_operand_bytes = 40;

// Skips the rest of a word-like token (a name, a number) from i.
size_t skip_token(const std::string &text, size_t i) {
  while (i < text.size() && (is_word_char(text[i]) || text[i] == '.'))
    i++;
  return i;
}

// The text as a hex dump, when it is nothing but groups of four hex digits
// between spaces, commas and line ends.
bool read_hex_dump(const std::string &text, word_list &words) {
  size_t i = 0;
  bool any = false;
  while (i < text.size()) {
    if (is_space(text[i]) || text[i] == ',') {
      i++;
      continue;
    }
    unsigned value;
    size_t n = digit_run(text, i, 16, value);
    if (n != 4)
      return false;
    if (i + n < text.size() && !is_space(text[i + n]) && text[i + n] != ',')
      return false;
    words.push_back(static_cast<uint16_t>(value));
    any = true;
    i += n;
  }
  return any;
}

// The colour words of text without structure: every form a paste takes.
word_list free_form_words(const std::string &text, level_table table) {
  word_list words;
  if (read_hex_dump(text, words))
    return words;
  words.clear();
  size_t i = 0;
  const size_t n = text.size();
  auto ends_token = [&](size_t at) {
    return at >= n || !is_word_char(text[at]);
  };
  while (i < n) {
    char c = text[i];
    char next = i + 1 < n ? text[i + 1] : '\0';
    unsigned value;
    if (c == ';' || (c == '/' && next == '/')) {
      size_t end = text.find('\n', i);
      i = end == std::string::npos ? n : end + 1;
    } else if (c == '/' && next == '*') {
      size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
    } else if (c == '$') {
      size_t count = digit_run(text, i + 1, 16, value);
      size_t end = i + 1 + count;
      if (count >= 1 && count <= 4 && ends_token(end))
        words.push_back(static_cast<uint16_t>(value));
      i = skip_token(text, end);
    } else if (c == '0' && (next == 'x' || next == 'X')) {
      size_t count = digit_run(text, i + 2, 16, value);
      size_t end = i + 2 + count;
      while (end < n && (text[end] == 'u' || text[end] == 'U' ||
                         text[end] == 'l' || text[end] == 'L'))
        end++; // C's integer suffixes
      if (count >= 1 && count <= 4 && ends_token(end))
        words.push_back(static_cast<uint16_t>(value));
      i = skip_token(text, end);
    } else if (c == '%') {
      size_t count = digit_run(text, i + 1, 2, value);
      size_t end = i + 1 + count;
      if (count == 16 && ends_token(end))
        words.push_back(static_cast<uint16_t>(value));
      i = skip_token(text, end);
    } else if (c == '#') {
      size_t count = digit_run(text, i + 1, 16, value);
      size_t end = i + 1 + count;
      if (count == 6 && ends_token(end))
        words.push_back(nearest_word({static_cast<uint8_t>(value >> 16),
                                      static_cast<uint8_t>(value >> 8),
                                      static_cast<uint8_t>(value)},
                                     table));
      i = skip_token(text, end);
    } else if (is_word_char(c) || c == '.') {
      i = skip_token(text, i + 1); // a name, a directive or a number
    } else {
      i++;
    }
  }
  return words;
}

bool same_letters(std::string_view a, const char *b) {
  size_t n = 0;
  for (; b[n]; n++) {
    if (n >= a.size())
      return false;
    char c = a[n];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != b[n])
      return false;
  }
  return n == a.size();
}

// An operand or a braces' item that is a number: $hex, 0xhex (with C's
// suffixes), %binary or decimal, at most `most`.
bool number_value(std::string_view op, unsigned long long most,
                  unsigned long long &value) {
  number_form form{true, true, true, true, true};
  form.most = most;
  return parse_number(op, form, value);
}

// What a structured text gives: words and gaps, and what was skipped.
struct gatherer {
  colour_text out;
  std::vector<std::string> skipped; // the first few, to name them
  size_t skips = 0;

  void word(uint16_t w) {
    out.words.push_back(w);
    out.gaps.push_back(false);
  }
  // An operand that is not a colour word keeps its place.
  void gap(std::string_view what) {
    out.words.push_back(0);
    out.gaps.push_back(true);
    skip(what);
  }
  void skip(std::string_view what) {
    if (skips++ >= named_skips)
      return; // counted only: memory follows the input, not its faults
    std::string text(what.substr(0, shown_operand_bytes));
    if (what.size() > shown_operand_bytes)
      text += "...";
    skipped.push_back(printable_name(text));
  }
  colour_text done() {
    if (skips) {
      size_t n = skips;
      std::string line = "skipped " + std::to_string(n) +
                         (n == 1 ? " operand that is not a colour word: "
                                 : " operands that are not colour words: ");
      for (size_t i = 0; i < n && i < named_skips; i++)
        line += (i ? ", " : "") + skipped[i];
      if (n > named_skips)
        line += " and " + std::to_string(n - named_skips) + " more";
      out.warnings.push_back(line);
    }
    bool any_gap = false;
    for (bool g : out.gaps)
      any_gap = any_gap || g;
    if (!any_gap)
      out.gaps.clear();
    return std::move(out);
  }
};

// The data directives of the assemblers and their sizes in bytes: the
// disassemblies' dc.b, dc.w and dc.l, and the GNU assembler's for the
// 68000 (where .word is 2 bytes).
struct data_directive {
  const char *name;
  int size;
};
constexpr data_directive data_directives[] = {
    {"dc.b", 1},   {"dc.w", 2},  {"dc.l", 4},   {".byte", 1},
    {".short", 2}, {".word", 2}, {".hword", 2}, {".2byte", 2},
    {".long", 4},  {".int", 4},  {".4byte", 4},
};

// A data directive in a line (before any comment): its size in bytes and
// where its operands start; 0 when the line has none.
int dc_directive(std::string_view line, size_t &operands) {
  size_t comment = line.find(';');
  if (comment != std::string_view::npos)
    line = line.substr(0, comment);
  for (size_t i = 0; i < line.size(); i++) {
    if (i > 0 && !is_space(line[i - 1]) && line[i - 1] != ':')
      continue;
    for (const data_directive &d : data_directives) {
      const size_t n = std::char_traits<char>::length(d.name);
      if (i + n > line.size() || !same_letters(line.substr(i, n), d.name))
        continue;
      if (i + n == line.size() || is_space(line[i + n])) {
        operands = i + n;
        return d.size;
      }
    }
  }
  return 0;
}

// The operands of a data line: split at commas outside parentheses, up to
// a comment (after ";", or after spacing that ends the list).
std::vector<std::string_view> operands_of(std::string_view rest) {
  size_t comment = rest.find(';');
  if (comment != std::string_view::npos)
    rest = rest.substr(0, comment);
  rest = trim(rest);
  std::vector<std::string_view> ops;
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i <= rest.size(); i++) {
    char c = i < rest.size() ? rest[i] : ',';
    if (c == '(')
      depth++;
    else if (c == ')' && depth > 0)
      depth--;
    if (depth == 0 && c == ',') {
      ops.push_back(trim(rest.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (!ops.empty()) { // "dc.w $0EEE,$000E  white and blue": a comment
    std::string_view &last = ops.back();
    depth = 0;
    for (size_t i = 0; i < last.size(); i++) {
      if (last[i] == '(')
        depth++;
      else if (last[i] == ')' && depth > 0)
        depth--;
      else if (depth == 0 && is_space(last[i])) {
        last = last.substr(0, i);
        break;
      }
    }
    if (ops.size() == 1 && ops[0].empty())
      ops.clear();
  }
  return ops;
}

// Assembler data lines: only the operands of data directives (dc.b, dc.w
// and dc.l, and the GNU assembler's .byte, .short, .long and the like) are
// colour words. dc.b bytes pair up, high byte first, across the lines of
// a run; dc.l makes two words.
bool read_data_lines(const std::string &text, colour_text &result) {
  gatherer g;
  bool any = false;
  // A dc.b byte waiting for its pair: its value, or a gap.
  bool byte_waiting = false, byte_gap = false;
  unsigned long long byte_value = 0;
  std::string byte_text;
  auto flush_byte = [&] {
    if (byte_waiting)
      g.out.warnings.push_back("skipped the odd last byte of a dc.b run: " +
                               printable_name(byte_text));
    byte_waiting = false;
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos)
      end = text.size();
    std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    size_t at;
    int size = dc_directive(line, at);
    if (!size)
      continue;
    any = true;
    if (size != 1)
      flush_byte();
    for (std::string_view op : operands_of(line.substr(at))) {
      unsigned long long value;
      bool number = number_value(op,
                                 size == 1   ? 0xFFull
                                 : size == 2 ? 0xFFFFull
                                             : 0xFFFFFFFFull,
                                 value);
      if (size == 2) {
        if (number)
          g.word(static_cast<uint16_t>(value));
        else
          g.gap(op);
      } else if (size == 4) {
        if (number) {
          g.word(static_cast<uint16_t>(value >> 16));
          g.word(static_cast<uint16_t>(value & 0xFFFF));
        } else {
          g.gap(op);
          g.out.words.push_back(0);
          g.out.gaps.push_back(true);
        }
      } else if (!byte_waiting) {
        byte_waiting = true;
        byte_gap = !number;
        byte_value = value;
        byte_text = std::string(op);
        if (!number)
          g.skip(op);
      } else {
        byte_waiting = false;
        if (byte_gap || !number) {
          g.out.words.push_back(0);
          g.out.gaps.push_back(true);
          if (!number)
            g.skip(op);
        } else {
          g.word(static_cast<uint16_t>(byte_value << 8 | value));
        }
      }
    }
  }
  if (!any)
    return false;
  flush_byte();
  result = g.done();
  return true;
}

// A C initialiser: only what its braces hold is read, item by item.
bool read_initialiser(const std::string &text, colour_text &result) {
  gatherer g;
  int braces = 0, parens = 0;
  bool any = false;
  size_t item = std::string::npos; // where the item being read starts
  auto end_item = [&](size_t at) {
    if (item == std::string::npos)
      return;
    std::string_view op = trim(std::string_view(text).substr(item, at - item));
    item = std::string::npos;
    if (op.empty())
      return;
    unsigned long long value;
    if (number_value(op, 0xFFFF, value))
      g.word(static_cast<uint16_t>(value));
    else
      g.gap(op);
  };
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '/' && next == '/') { // comments count as spacing
      size_t end = text.find('\n', i);
      i = end == std::string::npos ? text.size() : end;
      continue;
    }
    if (c == '/' && next == '*') {
      size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
      continue;
    }
    if (parens == 0 && (c == '{' || c == '}' || c == ',')) {
      if (braces > 0)
        end_item(i);
      if (c == '{') {
        braces++;
        any = true;
      } else if (c == '}' && braces > 0) {
        braces--;
      }
      continue;
    }
    if (braces == 0)
      continue;
    if (c == '(')
      parens++;
    else if (c == ')' && parens > 0)
      parens--;
    if (item == std::string::npos && !is_space(c))
      item = i;
  }
  if (!any)
    return false;
  result = g.done();
  return true;
}

} // namespace

colour_text read_colour_text(const std::string &text, level_table table) {
  colour_text result;
  if (read_data_lines(text, result) || read_initialiser(text, result))
    return result;
  result.words = free_form_words(text, table);
  return result;
}

word_list parse_colour_text(const std::string &text, level_table table) {
  colour_text read = read_colour_text(text, table);
  if (read.gaps.empty())
    return read.words;
  word_list words;
  for (size_t i = 0; i < read.words.size(); i++)
    if (!read.gaps[i])
      words.push_back(read.words[i]);
  return words;
}
