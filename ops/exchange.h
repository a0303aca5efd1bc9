// Colour words to and from other tools: importing and exporting their
// palette files, pasting text, and the text that copying puts on the
// clipboard.
#ifndef OPS_EXCHANGE_H
#define OPS_EXCHANGE_H

#include "formats/format.h"
#include "io/file_io.h"
#include "ops/result.h"

#include <string>

// Reads any palette file the formats know and writes its colours from the
// selected entry on as one undo step, as a paste does, after "importing
// PATH"; a file that cannot be read or holds no palette changes nothing.
// A raw file is those entries' place; another tool's format gives none,
// logged "imported from PATH: no place to save back".
outcome import_palette(const std::string &path);
// The same for a file whose bytes were read already.
outcome import_read_palette(const std::string &path, const file_outcome &read,
                            const std::string &bytes);
// A raw file of fewer words than a line (a colour cycle's few entries),
// whose bytes were read already: written from the selected entry on as an
// import is, and logged as one, with the file as those entries' place.
outcome import_short_raw(const std::string &path, const std::string &bytes);
// Writes all 64 entries to path in a format through the safe save, after
// "exporting the palette to PATH"; a new name without an extension gets
// the format's.
outcome export_palette(const std::string &path, palette_format format);

// Writes the colour words of pasted text from the selected entry on, as one
// undo step; text without any changes nothing.
outcome paste_colour_text(const std::string &text);

// The text of a copy, with its log line: the selected entry's word
// ("$0EEE"), its line of 16 as one "dc.w" line, or all four lines.
std::string copy_entry_text();
std::string copy_line_text();
std::string copy_palette_text();

#endif
