// The text of the scene's project files (SonLVL.ini, SonPLN.ini): keys
// `name=value`, a line each, first those for the whole file, then those of
// each `[section]`. As the scene's editors read them: `;` starts a comment,
// the first `=` ends a key's name, and a backslash before `\`, `;`, `=`,
// `[` or `]` makes that character plain (`[2 Player\\Emerald Hill Zone Act
// 1]` is the section `2 Player\Emerald Hill Zone Act 1`); any other
// backslash is kept, a Windows path's separator. Lines end with LF, CRLF
// or CR; a UTF-8 byte-order mark is skipped.
#ifndef GAME_PROJECT_FILE_H
#define GAME_PROJECT_FILE_H

#include <cstddef>
#include <string>
#include <vector>

// One key and its value, with the line it is on (from 1).
struct project_key {
  std::string name, value;
  size_t line = 0;
};

// The keys of a section (or of the whole file, before the first section).
struct project_section {
  std::string name;
  size_t line = 0; // of its [name] line
  std::vector<project_key> keys;
  // The value of a key, its name compared without case; null when absent.
  const std::string *value(const std::string &key) const;
};

struct project_text {
  project_section top; // the keys for the whole file
  std::vector<project_section> sections;
};

// Reads a project file's text. False with a reason for what is not text
// (a NUL or another control character: "line N is not text"), a section
// named twice or a key given twice in one section, as the scene's editors
// refuse them ("line N: the section [NAME] is there already", "line N: KEY
// is there already in [NAME]").
bool read_project_text(const std::string &bytes, project_text &text,
                       std::string &error);

#endif
