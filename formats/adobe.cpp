// Adobe colour tables (.act): 256 RGB triples, optionally followed by a
// 2-byte count and a 2-byte transparent index.
#include "codec.h"

namespace {

// The lengths of an Adobe colour table, without and with its count.
constexpr size_t act_colours = 256;
constexpr size_t act_bytes = 3 * act_colours;
// 768 bytes of colours, then 2 for the count and 2 for the transparent index: 772.
constexpr size_t act_bytes_with_count = act_bytes + 4;
constexpr uint16_t no_transparent_index = 0xFFFF;

palette_contents read_act(const std::string &bytes, level_table table) {
  size_t count = act_colours;
  if (bytes.size() == act_bytes_with_count) {
    // The count is stored high byte first: 00 10 is 16 colours, 01 00 is 256. The casts keep bytes
    // of 0x80 and up from turning negative where char is signed.
    count = static_cast<uint8_t>(bytes[act_bytes]) << 8 |
            static_cast<uint8_t>(bytes[act_bytes + 1]);
    // The upper bound also keeps the loop below inside the 768 bytes of triples.
    if (count == 0 || count > act_colours)
      return refused("the colour table has a bad colour count");
  } else if (bytes.size() != act_bytes) {
    return refused("a colour table is 768 or 772 bytes long");
  }
  word_list words;
  for (size_t i = 0; i < count; i++) {
    const char *p = bytes.data() + 3 * i;
    words.push_back(
        nearest_word({static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]),
                      static_cast<uint8_t>(p[2])},
                     table));
  }
  return read_words(palette_format::act, words);
}

// Writes the 772-byte form whatever the number of words, so that read_act gets back as many
// colours as were written and not the padding.
bool write_act(const word_list &words, level_table table, const std::string &,
               std::string &out, std::string &error) {
  if (words.size() > act_colours) {
    error = "an Adobe colour table holds at most 256 colours";
    return false;
  }
  // Zero-filled first, so the triples past the last word stay black.
  out.assign(act_bytes_with_count, '\0');
  for (size_t i = 0; i < words.size(); i++) {
    rgb c = word_rgb(words[i], table);
    out[3 * i] = static_cast<char>(c.red);
    out[3 * i + 1] = static_cast<char>(c.green);
    out[3 * i + 2] = static_cast<char>(c.blue);
  }
  out[act_bytes] = static_cast<char>(words.size() >> 8);
  out[act_bytes + 1] = static_cast<char>(words.size() & 0xFF);
  out[act_bytes + 2] = static_cast<char>(no_transparent_index >> 8);
  out[act_bytes + 3] = static_cast<char>(no_transparent_index & 0xFF);
  return true;
}

} // namespace

// Known by its lengths alone.
extern const format_info act_format;
// Without a signature, this row is matched by detect_format only in its last pass, by size: a
// 768-byte text that holds colour words is taken as source text before that.
constexpr format_info act_format = [] {
  format_info row;
  row.format = palette_format::act;
  row.family = palette_format::act;
  row.name = "act";
  row.extension = ".act";
  row.sizes[0] = act_bytes;
  row.sizes[1] = act_bytes_with_count;
  row.summary = "Adobe colour table";
  row.menu_title = "A&dobe colour table";
  row.read = read_act;
  row.write = write_act;
  return row;
}();
