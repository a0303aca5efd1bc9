// What the format readers and writers share. Internal to formats/.
//
// Each format's file holds its reader, its writer and its row of the
// table, which table.cpp lists:
//
//   extern const format_info raw_format;
//   constexpr format_info raw_format = [] {
//     format_info row;
//     row.format = palette_format::raw;
//     ...
//     return row;
//   }();
//
// The declaration gives the row its name outside the file; constexpr makes
// it whole before any code runs, the table's users at start-up included.
#ifndef FORMATS_CODEC_H
#define FORMATS_CODEC_H

#include "format.h"

#include <string>

// A refusal, with its reason.
palette_contents refused(const std::string &why);
// What a reader read.
palette_contents read_words(palette_format f, word_list words);
// What a file over the import limit is told, as the import tells it.
std::string too_large_reason();
// The colour words of source text (colour_text.h) as a format's contents.
palette_contents read_source_text(palette_format f, const std::string &bytes,
                                  level_table table);
// The display colours of words under a table, in normal mode.
std::vector<rgb> colours_of(const word_list &words, level_table table);

#endif
