// Reading a command's options.
#ifndef CLI_OPTIONS_H
#define CLI_OPTIONS_H

#include "command.h"

// Reads the options of a command line from argv[start] on, taking only
// those the command takes; false after a usage error, with status set.
bool parse_options(int argc, char **argv, int start, const command &c,
                   options &o, int &status);

// "8, 16 or 32", or with `bar` "8|16|32": the art's column counts as the
// messages and the help give them.
std::string column_counts_text(bool bar);

#endif
