// level-palette unpack: the bytes a Nemesis or Kosinski archive holds, or
// the words of an Enigma map.
#include "command.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

#include "io/paths.h"

namespace {

// Decodes packed art or a packed map to raw bytes. run settles an art format and a map format, and
// the map format decides the path: unless it is raw, the words read go through bytes_of_words,
// otherwise the art format's unpack makes the bytes. Usage errors are found before the input is
// read, and the output is saved only once decoding has succeeded.
std::string help() {
  return "Writes the raw tiles a Nemesis or Kosinski archive decodes to, or "
         "the\n"
         "big-endian words an Enigma map decodes to.\n" +
         options_help(unpack_command);
}

// The words of an Enigma map as bytes, big-endian.
std::string bytes_of_words(const map_words &words) {
  std::string bytes;
  bytes.reserve(2 * words.size());
  for (uint16_t w : words) {
    bytes += static_cast<char>(w >> 8);
    bytes += static_cast<char>(w & 0xFF);
  }
  return bytes;
}

int run(const options &o) {
  const command &c = unpack_command;
  if (o.operands.size() != 2)
    return usage_error("unpack takes ART and OUT", c);
  const std::string &in = o.operands[0], &out = o.operands[1];
  art_format f = art_format::raw;
  map_format map = map_format::raw;
  // An explicit format wins. Otherwise the name is tried as art first and as a map only if that
  // fails; standard input has no name, so both stay raw.
  if (o.art_format_set) {
    f = o.art;
    map = o.art_is_map ? o.map : map_format::raw;
  } else if (in != "-" && !art_format_of_path(in, f)) {
    map_format_of_path(in, map);
  }
  const art_format_info &format = art_format_info_of(f);
  // A null unpack means the format has nothing to decode. This test also guards the call through
  // that pointer further down.
  if (map == map_format::raw && !format.unpack)
    return usage_error("unpack reads Nemesis or Kosinski art or an Enigma map "
                       "(.nem, .kos, .eni, or --art-format nem|kos|eni)",
                       c);
  if (o.tile_base_set && map == map_format::raw)
    return usage_error("--tile-base goes with an Enigma map", c);
  int status = exit_ok;
  if (!binary_output_fits(out, "bin", c, status))
    return status;
  if (in != "-" && out != "-" && same_file(in, out))
    return failure(out, "is the input; unpack never writes over it");
  std::string bytes, unpacked, why;
  if (!read_input(in, bytes, why))
    return failure(shown(in), why);
  // The same condition as in the check above, so the else branch is reached only with an unpack
  // that is not null.
  if (map != map_format::raw) {
    map_words words;
    if (!map_format_info_of(map).read(bytes, o.tile_base, words, why))
      return failure(shown(in), why);
    unpacked = bytes_of_words(words);
  } else if (!format.unpack(bytes, unpacked, why)) {
    return failure(shown(in), why);
  }
  return save_bytes(out, unpacked);
}

} // namespace

const command unpack_command = {"unpack", "[OPTIONS] ART OUT", help, run};
