// What the editor does before its event loop runs.
#ifndef APP_START_UP_H
#define APP_START_UP_H

#include <string>
#include <vector>

// What the command line says, apart from the toolkit's switches.
struct command_line {
  std::vector<std::string> files; // opened as a drop would open them
  std::string art;                // --art FILE, the last one
  std::string zone;               // --zone SECTION, the last one
  bool help = false;              // --help or -h
  bool version = false;           // --version
};

// The editor's own options, a row each: their names, the value they take,
// what they do (one line of the usage text) and where they put it.
struct editor_option {
  const char *name;  // "--art"
  const char *alias; // "-h", or null
  const char *value; // "FILE", or null for a switch
  const char *help;
  void (*take)(command_line &line, const char *value);
};
const std::vector<editor_option> &editor_options();
// The text --help prints: the usage, the options, the toolkit's switches.
std::string usage_text();
// The line --version prints: "level-editor VERSION".
std::string version_text();

// Puts the palette store into its start state (normal shade mode), makes the
// log safe to write whoever reads it, and shows the window with the command
// line, whose switches go to the toolkit; the remaining arguments are
// files, opened as a drop would open them. True when the editor goes on to
// its event loop; false when the command line asked for the usage or the
// version, which went to standard output, and the program ends with
// `status` (0, or 1 when standard output could not take it).
bool start_up(int argc, char **argv, int &status);

#endif
