// What the format readers and writers share, and their declarations for
// the table. Internal to formats/.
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

// Each format's reader and writer, one file each (raw.cpp, ...). A writer
// names the palette `name` where its format has a name.
palette_contents read_raw(const std::string &bytes, level_table table);
bool write_raw(const word_list &words, level_table table,
               const std::string &name, std::string &out, std::string &error);
palette_contents read_assembler(const std::string &bytes, level_table table);
bool write_assembler(const word_list &words, level_table table,
                     const std::string &name, std::string &out,
                     std::string &error);
palette_contents read_gas(const std::string &bytes, level_table table);
bool write_gas(const word_list &words, level_table table,
               const std::string &name, std::string &out, std::string &error);
palette_contents read_c_array(const std::string &bytes, level_table table);
bool write_c_array(const word_list &words, level_table table,
                   const std::string &name, std::string &out,
                   std::string &error);
palette_contents read_c_header(const std::string &bytes, level_table table);
bool write_c_header(const word_list &words, level_table table,
                    const std::string &name, std::string &out,
                    std::string &error);
palette_contents read_gimp(const std::string &bytes, level_table table);
bool write_gimp(const word_list &words, level_table table,
                const std::string &name, std::string &out, std::string &error);
palette_contents read_jasc(const std::string &bytes, level_table table);
bool write_jasc(const word_list &words, level_table table,
                const std::string &name, std::string &out, std::string &error);
palette_contents read_act(const std::string &bytes, level_table table);
bool write_act(const word_list &words, level_table table,
               const std::string &name, std::string &out, std::string &error);
palette_contents read_png(const std::string &bytes, level_table table);
bool write_png(const word_list &words, level_table table,
               const std::string &name, std::string &out, std::string &error);

// The lengths of an Adobe colour table, without and with its count.
constexpr size_t act_colours = 256;
constexpr size_t act_bytes = 3 * act_colours;
constexpr size_t act_bytes_with_count = act_bytes + 4;
// What a PNG file starts with.
constexpr const char png_signature[] = "\x89PNG\r\n\x1a\n";

#endif
