// The console log: one line on standard output, written at once.
#ifndef PALETTE_LOG_H
#define PALETTE_LOG_H

#include "io/platform.h"

// Writes one printf-formatted log line; the line end is added. A log that
// cannot be written (its reader gone, a failed terminal) loses the line at
// once; the program goes on.
void log_line(const char *format, ...) printf_format(1, 2);

#endif
