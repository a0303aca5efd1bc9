// The console log: one line on standard output, flushed at once.
#ifndef PALETTE_LOG_H
#define PALETTE_LOG_H

// Writes one printf-formatted log line; the line end is added.
void log_line(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
