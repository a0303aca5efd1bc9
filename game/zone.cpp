// The project files' sections read into zones, and their files opened, by
// the rules of the scene's editors (SonLVL and SonPLN).
#include "zone.h"

#include "io/paths.h"
#include "palette/numbers.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr size_t palette_entries = 64;

std::string lower(std::string s) {
  // tolower is undefined for a negative char, so each one passes through unsigned char first.
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The pieces of text between `separator`s.
std::vector<std::string> split(const std::string &text, char separator) {
  // There is at least one piece, even for empty text, so callers may read element 0 without a
  // test. Empty pieces are kept: "a||b" gives "a", "" and "b".
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(separator, from);
    // At the last piece `at` is npos, and the huge count that results is cut by substr to the rest
    // of the text.
    parts.push_back(text.substr(from, at - from));
    if (at == std::string::npos)
      return parts;
    from = at + 1;
  }
}

// A number as the scene's files write offsets: 0x and hex digits, or
// decimal.
bool read_offset(const std::string &text, long most, long &value) {
  // The value is written only when the text parses within `most`, so a caller's own default
  // survives a refusal.
  number_form form{true, false, true, false, false, 12};
  form.most = static_cast<unsigned long long>(most);
  unsigned long long v;
  if (!parse_number(text, form, v))
    return false;
  value = static_cast<long>(v);
  return true;
}
// The games read, by the names project files give them: whether it is
// Sonic 1 (else Sonic 2).
bool game_of(const std::string &name, bool &sonic1) {
  // An unknown name leaves `sonic1` as it was. sonic1_format relies on this to return its fallback
  // after noting the problem.
  std::string n = lower(name);
  if (n != "s1" && n != "s2")
    return false;
  sonic1 = n == "s1";
  return true;
}

level_format format_of(bool sonic1) {
  return sonic1 ? sonic1_level_format() : sonic2_level_format();
}

bool compression_of(const std::string &name, zone_compression &c) {
  // Names match in any case. An unknown one leaves `c` alone, so the reader's compression() still
  // returns the default it was given.
  std::string n = lower(name);
  if (n == "uncompressed")
    c = zone_compression::uncompressed;
  else if (n == "nemesis")
    c = zone_compression::nemesis;
  else if (n == "kosinski")
    c = zone_compression::kosinski;
  else if (n == "enigma")
    c = zone_compression::enigma;
  else
    return false;
  return true;
}

// Reads one section's keys, with the file's own keys behind them.
class section_reader {
public:
  // The reader keeps references to the project's top keys, the section's keys and the zone being
  // filled, so it must not outlive them. read_section makes one as a local for a single section.
  section_reader(const zone_project &project, const project_section &keys,
                 zone_section &section)
      : folder_(folder_of(project.path)), top_(project.top), keys_(keys),
        s_(section) {}

  // The value of a key in the section, else for the whole file; null.
  const std::string *value(const std::string &key) const {
    // The section's own key wins over the file-wide one. Versions, formats, compressions,
    // waterheight= and startpos= are looked up this way; file lists, palettes and plain numbers
    // come from the section alone, so those set at the top of the file have no effect.
    const std::string *v = keys_.value(key);
    return v ? v : top_.value(key);
  }
  // Notes the section's first problem.
  void refuse(const std::string &why) {
    // The first reason stays because later ones are often its result: a malformed tiles= returns
    // an empty list, and the check at the end of read_section would then say that there is no
    // tiles= key.
    if (s_.problem.empty())
      s_.problem = why;
  }
  zone_file file_named(const std::string &name) const {
    // The name stays as the project wrote it, for messages. The path is what gets opened, with its
    // backslashes made slashes and the project's folder put before it.
    zone_file f;
    f.name = name;
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    f.path = path_in(folder_, path);
    return f;
  }
  // A list of files with offsets (tiles=, blocks=, chunks=).
  std::vector<zone_file> file_list(const char *key, bool dummies) {
    // One bad item drops the whole list, since without it the files appended after it would land
    // at the wrong places.
    std::vector<zone_file> files;
    const std::string *v = keys_.value(key);
    if (!v || v->empty())
      return files; // none: the section's check says so
    for (const std::string &item : split(*v, '|')) {
      std::vector<std::string> parts = split(item, ':');
      if (parts[0].empty() || parts.size() > 2) {
        refuse(std::string(key) + "=: " + item + " is not FILE or FILE:OFFSET");
        return {};
      }
      zone_file f;
      // Plane maps may name a dummy in tiles=. It has no path and is not opened; open_art puts one
      // empty tile in its place.
      if (dummies && lower(parts[0]) == "dummy") {
        f.name = parts[0];
        f.dummy = true;
      } else {
        f = file_named(parts[0]);
      }
      if (parts.size() == 2 && !read_offset(parts[1], 1L << 30, f.offset)) {
        refuse(std::string(key) + "=: the offset of " + parts[0] +
               " is not a number (0x for hex)");
        return {};
      }
      files.push_back(f);
    }
    return files;
  }
  // One file (layout=, mappings=).
  zone_file one_file(const char *key) {
    const std::string *v = keys_.value(key);
    if (!v || v->empty())
      return {};
    return file_named(*v);
  }
  // A FILE:A:B:C item's file and numbers.
  bool numbered(const char *key, const std::string &item, zone_file &file,
                long numbers[3]) {
    // An item needs exactly four pieces, a file name that is not empty and numbers up to 0xFFFF.
    // `file` is set only on success, and the numbers may be partly filled on failure, so callers
    // stop at false.
    std::vector<std::string> parts = split(item, ':');
    bool ok = parts.size() == 4 && !parts[0].empty();
    for (size_t i = 1; ok && i < 4; i++) {
      unsigned long long v;
      ok = parse_number(parts[i], offset_number, v) && v <= 0xFFFF;
      numbers[i - 1] = static_cast<long>(v);
    }
    if (!ok) {
      refuse(std::string(key) + "=: " + item + " is not " +
             (std::string(key).compare(0, 7, "palette") == 0
                  ? "FILE:SOURCE:DESTINATION:COUNT"
                  : "FILE:SOURCE:DESTINATION:LENGTH"));
      return false;
    }
    file = file_named(parts[0]);
    return true;
  }
  void palette() {
    const std::string *v = keys_.value("palette");
    if (!v || v->empty())
      return;
    palette_files("palette", split(*v, '|'), s_.palette);
  }
  // The items of a palette key into `files`.
  void palette_files(const std::string &key,
                     const std::vector<std::string> &items,
                     std::vector<zone_palette_file> &files) {
    // Items before a bad one stay in `files`, but the noted problem marks the whole section.
    for (const std::string &item : items) {
      zone_palette_file p;
      long n[3];
      if (!numbered(key.c_str(), item, p.file, n))
        return;
      p.source = static_cast<int>(n[0]);
      p.destination = static_cast<int>(n[1]);
      p.count = static_cast<int>(n[2]);
      // Destination and count are checked apart, not their sum: 32 colours from entry 48 are
      // accepted, and open_palette wraps them round to entry 0. The source can be checked only
      // once the file's length is known.
      if (p.destination > 63 || p.count < 1 || p.count > 64) {
        refuse(key + "=: " + item +
               " puts 1 to 64 colours from an entry 0 to 63");
        return;
      }
      files.push_back(p);
    }
  }
  // waterpal=N: palette N (paletteN=NAME|FILE:...) is the water palette;
  // waterheight= its line, in hex.
  void water() {
    // Palettes of these keys count from 2, the plain palette= being the first, so a missing
    // waterpal= (0) or a 1 means no water palette. With waterpal=3 the colours come from
    // palette3=, whose first piece is a name and not a file.
    int n = number("waterpal", 99, 0);
    if (n >= 2) {
      std::string key = "palette" + std::to_string(n);
      const std::string *v = keys_.value(key);
      std::vector<std::string> items =
          v ? split(*v, '|') : std::vector<std::string>();
      if (items.size() < 2) {
        refuse("waterpal=" + std::to_string(n) + " names no " + key +
               "=NAME|FILE:SOURCE:DESTINATION:COUNT");
        return;
      }
      items.erase(items.begin()); // its name
      s_.water_palette.clear();
      palette_files(key, items, s_.water_palette);
      s_.has_water = true;
    }
    // The height is read whether or not waterpal= is there, and may be set for the whole file.
    if (const std::string *h = value("waterheight")) {
      unsigned long v = 0;
      // Up to four characters, each a hex digit, are let through to stoul, which would throw on
      // text without digits and would take a sign or a 0x prefix. The limit also keeps the value
      // within FFFF.
      bool ok = !h->empty() && h->size() <= 4;
      for (char c : *h)
        ok = ok && std::isxdigit(static_cast<unsigned char>(c));
      if (ok)
        v = std::stoul(*h, nullptr, 16);
      if (!ok)
        refuse("waterheight=" + *h + " is not a height in hex, 0 to FFFF");
      else
        s_.water_height = static_cast<int>(v);
    }
  }
  void animated() {
    // animtiles1=, animtiles2=, ..., to the first that is not there.
    for (int i = 1;; i++) {
      // A gap in the numbering ends the list: with animtiles1= and animtiles3= but no animtiles2=,
      // only the first is read.
      std::string key = "animtiles" + std::to_string(i);
      const std::string *v = keys_.value(key);
      if (!v)
        return;
      zone_animated_tiles a;
      long n[3];
      if (!numbered(key.c_str(), *v, a.file, n))
        return;
      a.source = static_cast<int>(n[0]);
      a.destination = static_cast<int>(n[1]);
      a.length = static_cast<int>(n[2]);
      // Both numbers are at most 0xFFFF, so their sum fits an int. open_art counts on this check
      // when it places the tiles without testing the result.
      if (a.length < 1 ||
          static_cast<size_t>(a.destination + a.length) > max_level_tiles) {
        refuse(key + "=: " + *v + " puts tiles past tile 2,047");
        return;
      }
      s_.animated.push_back(a);
    }
  }
  // A compression key, or the default given.
  zone_compression compression(const char *key, zone_compression fallback) {
    const std::string *v = value(key);
    if (!v)
      return fallback;
    zone_compression c = fallback;
    if (!compression_of(*v, c))
      refuse(std::string(key) + "=" + *v + ": " + *v + " is not read");
    return c;
  }
  // A format key (tilefmt=, ...): whether its part follows Sonic 1.
  bool sonic1_format(const char *key, bool fallback) {
    const std::string *v = value(key);
    bool sonic1 = fallback;
    if (v && !game_of(*v, sonic1))
      refuse(std::string(key) + "=" + *v + ": version " + *v + " is not read");
    return sonic1;
  }
  // A count of cells, pixels or a tile: decimal (or 0x for hex).
  int number(const char *key, long most, int fallback) {
    // A missing key gives the fallback in silence. A bad or too large number gives it as well, but
    // notes the problem.
    const std::string *v = keys_.value(key);
    if (!v)
      return fallback;
    long n;
    if (!read_offset(*v, most, n)) {
      refuse(std::string(key) + "=" + *v + " is not a number from 0 to " +
             std::to_string(most));
      return fallback;
    }
    return static_cast<int>(n);
  }

private:
  std::string folder_;
  const project_section &top_;
  const project_section &keys_;
  zone_section &s_;
};

void read_section(const zone_project &project, const project_section &keys,
                  zone_section &s) {
  section_reader r(project, keys, s);
  s.name = keys.name;
  s.keys = keys;
  const std::string *display = keys.value("displayname");
  // Without displayname= the part after the last backslash is shown: a section named "Zone\Act 1"
  // appears as "Act 1", and a name with no backslash appears whole.
  size_t slash = keys.name.find_last_of('\\');
  s.display_name = display                      ? *display
                   : slash == std::string::npos ? keys.name
                                                : keys.name.substr(slash + 1);
  // The presence of mappings= alone decides the kind, even when it is empty; the check below then
  // refuses the missing file.
  s.kind = keys.value("mappings") ? zone_kind::plane_map : zone_kind::level;
  const std::string *version = r.value("version");
  s.version = version ? *version : "S2"; // the scene's default
  bool sonic1;
  // The game chooses the defaults for nearly everything below, so an unknown version ends the
  // reading here with the files not yet listed.
  if (!game_of(s.version, sonic1)) {
    s.problem = "version " + s.version + " is not read";
    return;
  }
  s.palette.clear();
  r.palette();
  r.water();
  if (s.kind == zone_kind::plane_map) {
    s.tiles = r.file_list("tiles", true);
    s.mappings = r.one_file("mappings");
    s.tile_compression = r.compression("tilecmp", zone_compression::nemesis);
    s.map_compression = r.compression("mapcmp", zone_compression::enigma);
    s.width = r.number("width", 4096, 0);
    s.height = r.number("height", 4096, 0);
    s.tile_offset = r.number("tileoff", 0x7FF, 0);
    // One reason is enough, so the checks run as a chain, and a problem noted while reading the
    // keys comes before them all. The cell count needs its own test because each side may be up to
    // 4096, which together would make 16,777,216 words for open_map to allocate.
    if (s.tiles.empty())
      r.refuse("it has no tiles= key");
    else if (s.mappings.name.empty())
      r.refuse("it has no mappings= file");
    else if (s.width < 1 || s.height < 1)
      r.refuse("its width= and height= are no map");
    else if (static_cast<size_t>(s.width) * s.height > max_map_words)
      r.refuse("its map is more than 65,536 cells");
    else if (s.palette.empty())
      r.refuse("it has no palette= key");
    return;
  }
  // Each part may follow the other game: version=S2 with chunkfmt=S1 reads Sonic 1 chunks beside
  // Sonic 2 tiles, blocks and layouts. A part without its own key follows the version.
  const bool s1_tiles = r.sonic1_format("tilefmt", sonic1);
  const bool s1_blocks = r.sonic1_format("blockfmt", sonic1);
  const bool s1_chunks = r.sonic1_format("chunkfmt", sonic1);
  const bool s1_layout = r.sonic1_format("layoutfmt", sonic1);
  // The chunks' size and words follow chunkfmt=, the layouts layoutfmt=.
  s.format = format_of(s1_chunks);
  // The chunks' format is taken whole first, then the two fields that concern layouts are
  // replaced. Taking them in the other order would undo the layouts' choice.
  const level_format layout = format_of(s1_layout);
  s.format.separate_layouts = layout.separate_layouts;
  s.format.chunk_mask = layout.chunk_mask;
  // SonLVL's chunk size keys: chunksize= both ways, or each way.
  int side = r.number("chunksize", 256, 0);
  // A chunksize= other than 0 hides the two single keys. Those work only as a pair: with just one
  // of them the other is 0, and the format keeps the size it had.
  int width = side ? side : r.number("chunkwidth", 256, 0);
  int height = side ? side : r.number("chunkheight", 256, 0);
  if (width && height) {
    if (width % 16 || height % 16 || width < 16 || height < 16)
      r.refuse("its chunks are " + std::to_string(width) + " by " +
               std::to_string(height) +
               " pixels: multiples of 16 from 16 to 256 are read");
    s.format.chunk_width = width;
    s.format.chunk_height = height;
  }
  s.tiles = r.file_list("tiles", false);
  s.blocks = r.file_list("blocks", false);
  s.chunks = r.file_list("chunks", false);
  s.tile_compression =
      r.compression("tilecmp", s1_tiles ? zone_compression::nemesis
                                        : zone_compression::kosinski);
  s.block_compression =
      r.compression("blockcmp", s1_blocks ? zone_compression::enigma
                                          : zone_compression::kosinski);
  s.chunk_compression = r.compression("chunkcmp", zone_compression::kosinski);
  // layoutcmp= is not stored itself but becomes the default of the foreground's and background's
  // keys. A combined layout is decoded with the foreground's, so fglayoutcmp= overrides layoutcmp=
  // for it too.
  zone_compression layouts =
      r.compression("layoutcmp", s1_layout ? zone_compression::uncompressed
                                           : zone_compression::kosinski);
  s.foreground_compression = r.compression("fglayoutcmp", layouts);
  s.background_compression = r.compression("bglayoutcmp", layouts);
  r.animated();
  // startpos=FILE:CHARACTER:NAME|...: the first one's file.
  if (const std::string *v = r.value("startpos"))
    if (!v->empty()) {
      // Both splits give at least one piece, so an empty first item ends as an empty name and
      // leaves the start unset.
      std::string first = split(split(*v, '|')[0], ':')[0];
      if (!first.empty())
        s.start = r.file_named(first);
    }
  // Only the keys that fit the layout format are read, and the checks below ask for the same ones:
  // a layout= in a section with separate layouts counts for nothing.
  if (s.format.separate_layouts) {
    s.foreground = r.one_file("fglayout");
    s.background = r.one_file("bglayout");
  } else {
    s.layout = r.one_file("layout");
  }
  if (s.tiles.empty())
    r.refuse("it has no tiles= key");
  else if (s.blocks.empty())
    r.refuse("it has no blocks= key");
  else if (s.chunks.empty())
    r.refuse("it has no chunks= key");
  else if (s.format.separate_layouts &&
           (s.foreground.name.empty() || s.background.name.empty()))
    r.refuse("it has no fglayout= and bglayout= files");
  else if (!s.format.separate_layouts && s.layout.name.empty())
    r.refuse("it has no layout= file");
  else if (s.palette.empty())
    r.refuse("it has no palette= key");
}

// A file's bytes decoded as its key's compression says.
bool decode(zone_compression c, const std::string &bytes, std::string &out,
            std::string &error) {
  switch (c) {
  case zone_compression::nemesis:
    return decode_nemesis(bytes, out, error);
  case zone_compression::kosinski:
    return decode_kosinski(bytes, out, error);
  // Enigma decodes to words, while the callers take bytes from every format. Each word is written
  // high byte first, as the console stores it: 0x1234 becomes 12 34.
  case zone_compression::enigma: {
    map_words words;
    if (!decode_enigma(bytes, 0, words, error))
      return false;
    out.clear();
    for (uint16_t w : words) {
      out += static_cast<char>(w >> 8);
      out += static_cast<char>(w & 0xFF);
    }
    return true;
  }
  default:
    out = bytes;
    return true;
  }
}

// A table of items of one size, filled from files at their places: the
// later file wins where two overlap, gaps are empty items.
struct item_table {
  size_t item_bytes;
  size_t most;      // items
  const char *what; // "tile", as a refusal names its items
  std::string bytes;
  // The division is exact because put pads its data and grows the table by whole items. item_bytes
  // must not be 0.
  size_t items() const { return bytes.size() / item_bytes; }
  // Puts data (padded to whole items) at item `at` (-1: after the rest);
  // false with a reason when it passes the table's last item.
  bool put(std::string data, long at, std::string &error) {
    // With items of 32 bytes, 70 bytes leave 6 over and grow to 70 + 32 - 6 = 96, three items.
    if (data.size() % item_bytes)
      data.resize(data.size() + item_bytes - data.size() % item_bytes, '\0');
    size_t first = at < 0 ? items() : static_cast<size_t>(at);
    size_t count = data.size() / item_bytes;
    // The limit is tested before anything is written, so a refused file leaves the table as it
    // was.
    if (first + count > most) {
      error = std::to_string(count) + " " + what + "s at " + what + " " +
              std::to_string(first) + " go past the " + std::to_string(most) +
              " " + what + "s a game can name";
      return false;
    }
    // The table grows first, since replace throws when its place is past the end. The zeros it
    // grows by are the gap's empty items: one item put at 4 in a table of two leaves items 2 and 3
    // empty. The replaced stretch is as long as the data, so items after it do not move.
    if ((first + count) * item_bytes > bytes.size())
      bytes.resize((first + count) * item_bytes, '\0');
    bytes.replace(first * item_bytes, data.size(), data);
    return true;
  }
};

// Reads and decodes one file; false with its problem noted.
bool open_file(const zone_file &f, zone_compression c, const zone_reader &read,
               std::string &out, zone_contents &contents) {
  std::string bytes, reason;
  // Decoding runs only on a file that was read, and either step leaves its reason in the same
  // string. After false the callers drop `out`, which a decoder may have partly filled.
  if (!read(f.path, bytes, reason) || !decode(c, bytes, out, reason)) {
    contents.problems.push_back({f.name, reason});
    return false;
  }
  return true;
}

void open_palette(const std::vector<zone_palette_file> &files,
                  const zone_reader &read, zone_colour (&palette)[64],
                  zone_contents &contents) {
  // Files apply in the project's order, so a later one overwrites entries an earlier one set. A
  // file that fails is noted and skipped, and its entries keep what they had.
  for (const zone_palette_file &p : files) {
    std::string bytes, reason;
    if (!read(p.file.path, bytes, reason)) {
      contents.problems.push_back({p.file.name, reason});
      continue;
    }
    size_t colours = bytes.size() / 2;
    // This also catches a file of less than one colour: with 0 colours even source 0 is refused,
    // so the remainder below does not divide by zero.
    if (static_cast<size_t>(p.source) >= colours) {
      contents.problems.push_back(
          {p.file.name, "colour " + std::to_string(p.source) +
                            " is past its end (" + std::to_string(colours) +
                            (colours == 1 ? " colour)" : " colours)")});
      continue;
    }
    for (int i = 0; i < p.count; i++) {
      // Reading past the file's end goes on from its first colour: 16 colours from source 10 of a
      // 16-colour file are 10 to 15, then 0 to 9. Entries wrap in the same way at 64.
      size_t from = (static_cast<size_t>(p.source) + i) % colours;
      zone_colour &c =
          palette[(static_cast<size_t>(p.destination) + i) % palette_entries];
      c.set = true;
      // The bytes are made unsigned before they are joined, or one of 0x80 or more would spread
      // its sign over the high byte.
      c.word =
          static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * from]) << 8 |
                                static_cast<uint8_t>(bytes[2 * from + 1]));
      // Each entry remembers the file and the byte offset its word came from, since neighbouring
      // entries may come from different files.
      c.path = p.file.path;
      c.offset = static_cast<uint32_t>(2 * from);
    }
    contents.palette_files++;
  }
}

void open_art(const zone_section &s, const zone_reader &read,
              zone_contents &contents) {
  item_table art{tile_bytes, max_level_tiles, "tile", {}};
  for (size_t i = 0; i < s.tiles.size(); i++) {
    const zone_file &f = s.tiles[i];
    // The data starts as one empty tile, which is what a dummy puts in the table. A real file's
    // bytes replace it.
    std::string data(tile_bytes, '\0'), error;
    // Offsets are in bytes of video memory and the table counts tiles, so a part of a tile is
    // dropped. A negative offset means after the art so far; for a plane map's first file with
    // tileoff= set, that is tile 1, behind the empty tile.
    long at = f.offset < 0 ? -1 : f.offset / static_cast<long>(tile_bytes);
    if (!f.dummy) {
      if (!open_file(f, s.tile_compression, read, data, contents))
        continue;
      // A plane map's art after an empty tile 0, as SonPLN places it.
      if (s.kind == zone_kind::plane_map && i == 0 &&
          (f.offset > 0 || s.tile_offset > 0))
        art.put(std::string(tile_bytes, '\0'), -1, error);
    }
    if (!art.put(data, at, error)) {
      contents.problems.push_back({f.name, error});
      continue;
    }
    contents.art_files += !f.dummy;
  }
  // Animated tiles come after the fixed art and so replace whatever lies at their destination.
  // Their files are taken as they are, with no decompression.
  for (const zone_animated_tiles &a : s.animated) {
    std::string bytes, reason;
    if (!read(a.file.path, bytes, reason)) {
      contents.problems.push_back({a.file.name, reason});
      continue;
    }
    size_t tiles = bytes.size() / tile_bytes;
    // Only whole tiles count. Passing this test also means that the stretch cut out below lies
    // within the file.
    if (tiles < static_cast<size_t>(a.source + a.length)) {
      contents.problems.push_back(
          {a.file.name, "it holds " + std::to_string(tiles) +
                            " tiles, fewer than " +
                            std::to_string(a.source + a.length)});
      continue;
    }
    art.put(bytes.substr(static_cast<size_t>(a.source) * tile_bytes,
                         static_cast<size_t>(a.length) * tile_bytes),
            a.destination, reason);
    contents.art_files++;
  }
  std::string error;
  tiles_of_bytes(art.bytes, contents.level.art, error);
}

// A level's blocks or chunks from their files.
void open_table(const std::vector<zone_file> &files, zone_compression c,
                item_table &table, bool empty_first, const zone_reader &read,
                zone_contents &contents) {
  // This stays true until a file opens, not merely until one is tried: when the first file fails,
  // the empty chunk goes before the second and the numbering still starts after chunk 0.
  bool first = true;
  for (const zone_file &f : files) {
    std::string data, error;
    if (!open_file(f, c, read, data, contents))
      continue;
    if (empty_first && first) // Sonic 1's chunk 0, before the file's
      data.insert(0, table.item_bytes, '\0');
    first = false;
    long at =
        f.offset < 0 ? -1 : f.offset / static_cast<long>(table.item_bytes);
    if (!table.put(data, at, error))
      contents.problems.push_back({f.name, error});
  }
  // When no file opened, the table still gets its empty chunk 0.
  if (empty_first && table.bytes.empty())
    table.bytes.assign(table.item_bytes, '\0');
}

void open_level(const zone_section &s, const zone_reader &read,
                zone_contents &contents) {
  level_data &level = contents.level;
  level.format = s.format;
  item_table blocks{block_bytes, max_level_blocks, "block", {}};
  open_table(s.blocks, s.block_compression, blocks, false, read, contents);
  // The chunks' item size and limit come from the section's format, with the project's own chunk
  // size already in it.
  item_table chunks{s.format.chunk_bytes(), s.format.max_chunks(), "chunk", {}};
  open_table(s.chunks, s.chunk_compression, chunks, s.format.empty_chunk_0,
             read, contents);
  level.blocks = words_of_items(blocks.bytes, block_bytes);
  level.chunks = words_of_items(chunks.bytes, chunks.item_bytes);
  auto layout = [&](const zone_file &f, zone_compression c, bool combined) {
    std::string data, error;
    if (!open_file(f, c, read, data, contents))
      return;
    // The plane is chosen by the address of `f`, so the section's own fields must be passed: a
    // copy of the foreground's file would be read into the background.
    bool ok = combined
                  ? read_combined_layout(data, level.foreground,
                                         level.background, error)
                  : read_separate_layout(data,
                                         &f == &s.foreground ? level.foreground
                                                             : level.background,
                                         error);
    if (!ok)
      contents.problems.push_back({f.name, error});
  };
  if (s.format.separate_layouts) {
    layout(s.foreground, s.foreground_compression, false);
    layout(s.background, s.background_compression, false);
  } else {
    layout(s.layout, s.foreground_compression, true);
  }
  // The level is compiled last, from the blocks, chunks and layouts set above. Files that failed
  // do not prevent it: their problems are noted and their parts stay empty.
  compile_level(level);
}

void open_map(const zone_section &s, const zone_reader &read,
              zone_contents &contents) {
  std::string data;
  map_words words;
  if (open_file(s.mappings, s.map_compression, read, data, contents)) {
    // With tileoff= at 0x100, tile 0x100 becomes 1, the place open_art gives the first tile behind
    // its empty one. The word 0x8105 becomes 0x8006: 0x105 - 0xFF is 6, and the five bits above
    // the tile number are kept. Tile 0 stays empty.
    words = words_of_items(data, 2);
    // tileoff= shifts the tiles above 0 down, as SonPLN reads them.
    if (s.tile_offset > 0)
      for (uint16_t &w : words)
        if (w & 0x07FF)
          w = static_cast<uint16_t>((w & 0xF800) |
                                    ((w - (s.tile_offset - 1)) & 0x07FF));
  }
  // The map gets its declared size whatever the file held: a short one is filled with zeros, a
  // long one is cut, and one that failed leaves a blank map.
  words.resize(static_cast<size_t>(s.width) * s.height, 0);
  contents.map = std::move(words);
}

} // namespace

const char *compression_name(zone_compression c) {
  switch (c) {
  case zone_compression::nemesis:
    return "Nemesis";
  case zone_compression::kosinski:
    return "Kosinski";
  case zone_compression::enigma:
    return "Enigma";
  default:
    return "Uncompressed";
  }
}

std::vector<zone_file> zone_section::files() const {
  std::vector<zone_file> all;
  // Files are compared by path and listed once, at their first use. Dummies and unset files have
  // nothing to open and are left out. The start position's file is not added below.
  auto add = [&](const zone_file &f) {
    if (f.dummy || f.name.empty())
      return;
    for (const zone_file &g : all)
      if (g.path == f.path)
        return;
    all.push_back(f);
  };
  for (const zone_file &f : tiles)
    add(f);
  for (const zone_animated_tiles &a : animated)
    add(a.file);
  for (const zone_file &f : blocks)
    add(f);
  for (const zone_file &f : chunks)
    add(f);
  add(layout);
  add(foreground);
  add(background);
  add(mappings);
  for (const zone_palette_file &p : palette)
    add(p.file);
  for (const zone_palette_file &p : water_palette)
    add(p.file);
  return all;
}

const zone_section *zone_project::find(const std::string &name) const {
  // Full names are tried over all sections before display names, which may repeat: a section's own
  // name wins even when an earlier section displays the same text. The pointer is into `sections`
  // and lasts until that vector changes.
  for (const zone_section &s : sections)
    if (s.name == name)
      return &s;
  for (const zone_section &s : sections)
    if (s.display_name == name)
      return &s;
  return nullptr;
}

bool read_zone_project(const std::string &path, const std::string &bytes,
                       zone_project &project, std::string &error) {
  // The project is emptied first, so a failure does not leave the old sections behind. Only text
  // that cannot be parsed fails the whole file; a bad section keeps its problem to itself and the
  // others still read.
  project = zone_project();
  project.path = path;
  project_text text;
  if (!read_project_text(bytes, text, error))
    return false;
  // The path and the top keys must be set before the loop, since each section's reader takes its
  // folder and its file-wide values from them.
  project.top = text.top;
  for (const project_section &keys : text.sections) {
    project.sections.emplace_back();
    // The section is filled in place. The reference to it is good for this call only, as the next
    // emplace_back may move the vector.
    read_section(project, keys, project.sections.back());
  }
  return true;
}

void open_zone_section(const zone_section &section, const zone_reader &read,
                       zone_contents &contents) {
  contents = zone_contents();
  // The two palettes go to separate arrays but share one list of problems and one count of files.
  open_palette(section.palette, read, contents.palette, contents);
  open_palette(section.water_palette, read, contents.water, contents);
  open_art(section, read, contents);
  if (section.kind == zone_kind::plane_map) {
    open_map(section, read, contents);
    return;
  }
  open_level(section, read, contents);
  // Where the player starts: only a place to show first, so a file that
  // does not read is no problem of the section's.
  std::string bytes, reason;
  if (!section.start.name.empty() && read(section.start.path, bytes, reason) &&
      bytes.size() >= 4) {
    // The file holds x and then y as big-endian words: 00 50 03 B0 starts at 80, 944. They are
    // read as unsigned bytes so that a value above 7F does not turn negative.
    const auto *b = reinterpret_cast<const uint8_t *>(bytes.data());
    contents.start_x = b[0] << 8 | b[1];
    contents.start_y = b[2] << 8 | b[3];
  }
}
