// Prints level-palette's options table for the manual page's check: a
// line "COMMAND OPTION" for each option each command takes, in the
// table's order.
#include "cli/command.h"
#include "cli/options.h"

#include <cstdio>
#include <sstream>
#include <string>

// The options parser's usage errors name the program's usage; none is
// printed here.
std::string program_usage() {
  return "";
}

int main() {
  for (const option_row &row : option_table())
    for (const option_help &h : row.help) {
      std::istringstream words(h.commands);
      for (std::string name; words >> name;)
        std::printf("%s %s\n", name.c_str(), row.name);
    }
  return 0;
}
