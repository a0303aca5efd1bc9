// level-palette's options: one table of them, which the parser, each
// command's --help and the manual page's check read.
#ifndef CLI_OPTIONS_H
#define CLI_OPTIONS_H

#include "command.h"

#include <string>
#include <vector>

// What one command's --help says of an option: a line of text (lines after
// the first are indented under it) beside the option's name and value.
struct option_help {
  // The commands that take the option and say this of it: "show check".
  const char *commands;
  // The text; as_for_convert puts the option on the command's one line of
  // options that work as convert's ("--from FORMAT, --levels
  // linear|measured   as for convert"); with_next names it on the next
  // option's line, which says what both are.
  std::string text;
  // The value shown, when this command's differs from the row's.
  std::string value = "";
  // A paragraph of the help before the option's line, or "".
  std::string before = "";
};
constexpr const char as_for_convert[] = "as for convert";
constexpr const char with_next[] = "";

// One option: its name, its value as the help shows it, how its value is
// read, and the commands that take it with their help lines.
struct option_row {
  const char *name; // "--from"
  // What follows the name in the help: " FORMAT", "=never|always|auto";
  // empty when the option takes no value.
  std::string value;
  // Reads the option (with its value, if it takes one) into o; false with
  // the message of a usage error.
  bool (*read)(const option_row &row, const std::string &value, options &o,
               std::string &error);
  std::vector<option_help> help;
};
// The options, in the order each command's --help lists them. Rows may
// share a name when no command takes two of them (check's --lines asks a
// question, extract's counts lines, quantise's names a range of them;
// frame's --palette is an input, quantise's an output).
const std::vector<option_row> &option_table();
// The row of an option a command takes, or null.
const option_row *option_of(const command &c, const std::string &name);
// What a command's --help says of each option it takes, in the table's
// order.
std::string options_help(const command &c);

// Reads the options of a command line from argv[start] on, taking only
// those the command takes; false after a usage error, with status set.
bool parse_options(int argc, char **argv, int start, const command &c,
                   options &o, int &status);

#endif
