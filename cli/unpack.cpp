// level-palette unpack: the raw tiles a Nemesis or Kosinski archive holds.
#include "command.h"
#include "files.h"

#include "io/paths.h"

namespace {

std::string help() {
  return "Writes the raw tiles a Nemesis or Kosinski archive decodes to.\n"
         "  --art-format nem|kos ART's format (default: from its extension)\n";
}

int run(const options &o) {
  const command &c = unpack_command;
  if (o.operands.size() != 2)
    return usage_error("unpack takes ART and OUT", c);
  const std::string &in = o.operands[0], &out = o.operands[1];
  art_format f = art_format::raw;
  if (o.art_format_set)
    f = o.art;
  else if (in != "-")
    art_format_of_path(in, f);
  const art_format_info &format = art_format_info_of(f);
  if (!format.unpack)
    return usage_error("unpack reads Nemesis or Kosinski art (.nem, .kos, or "
                       "--art-format nem|kos)",
                       c);
  if (in != "-" && same_file(in, out))
    return failure(out, "is the input; unpack never writes over it");
  std::string bytes, tiles, why;
  if (!read_input(in, bytes, why) || !format.unpack(bytes, tiles, why))
    return failure(shown(in), why);
  return save_bytes(out, tiles);
}

} // namespace

const command unpack_command = {"unpack", "[OPTIONS] ART OUT", "--art-format",
                                help, run};
