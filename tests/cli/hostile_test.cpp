// level-palette against hostile and odd inputs and outputs: game files too
// short for a header, streams where a file must be replaced, the one rule
// that tells a save state, data that is not whole tiles, inputs that are
// descriptors, and messages that say what happened.
#include "art/art_fixture.h"
#include "cli_fixture.h"
#include "files/file_fixture.h"
#include "game/game_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs level-palette on inputs that are short, mislabelled or streams, and on outputs that can't
// be written, and checks the exit status and the message. The tests build their files in a
// temporary folder of their own; after a refusal, several read the input back or look for an
// output that must not exist. Status 1 stands for a file that was refused or failed, 2 for a wrong
// command line. open_descriptor gives a command a /dev/fd path, and text_of turns file bytes into
// a string to compare with string data.
std::string text_of(const std::vector<uint8_t> &v) {
  return std::string(v.begin(), v.end());
}

// A descriptor of the test, inherited by level-palette: its /dev/fd path.
struct open_descriptor {
  // Negative when the open failed; path() then names no descriptor, so a test that relies on the
  // open checks this first.
  int fd;
  // The flags passed here must not include O_CLOEXEC: it would close the descriptor when
  // level-palette starts, and the /dev/fd path would lead nowhere.
  open_descriptor(const std::string &path, int flags)
      : fd(::open(path.c_str(), flags)) {}
  // The object owns the descriptor and must outlive each run that uses path(). A copy would close
  // the same number twice.
  ~open_descriptor() {
    if (fd >= 0)
      ::close(fd);
  }
  // A started program inherits a descriptor under the same number, so the path means the same file
  // there.
  std::string path() const { return "/dev/fd/" + std::to_string(fd); }
};

} // namespace

TEST(hostile, game_files_too_short_for_a_header_are_refused_or_headerless) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), well_formed_bin(16));
  // Both sizes end before $100, where a Mega Drive header begins. The two files are used again
  // after the loop.
  for (size_t size : {size_t{1}, size_t{200}}) {
    std::string path = dir.file("tiny" + std::to_string(size) + ".bin");
    std::vector<uint8_t> bytes(size, 0x11);
    write_bytes(path, bytes);
    std::string line = "level-palette: " + path +
                       ": not a ROM with a console header: it has " +
                       std::to_string(size) + " bytes\n";
    // Checking and fixing must refuse in the same words. args[1] tells the two apart in a failure:
    // it is the path in one and --fix in the other.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"checksum", path},
          std::vector<std::string>{"checksum", "--fix", path}}) {
      run_result r = run(args);
      EXPECT_EQ(r.status, 1) << args[1];
      EXPECT_EQ(r.err, line);
    }
    // Matters for --fix, which would otherwise write to the file.
    EXPECT_EQ(read_bytes(path), bytes);
  }
  // A ROM without a header: patched with the usual warning, extracted.
  std::string path = dir.file("tiny200.bin");
  // The 16 colours take 32 bytes, $10 to $2F, well within the 200. Having no header costs only the
  // checksum update, so the status is still 0.
  run_result r = run({"patch", path, dir.file("pal.bin"), "--offset", "0x10"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "level-palette: " + path +
                       ": warning: no console header: checksum left as it "
                       "is\n");
  // With no count given, extract takes one palette line, so it returns just the 32 bytes patched
  // in.
  r = run({"extract", path, dir.file("out.bin"), "--offset", "0x10"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_bytes(dir.file("out.bin")), well_formed_bin(16));
  // 32 bytes can't go into a file of one byte, even at offset 0: an error this time, not a
  // warning.
  r = run(
      {"patch", dir.file("tiny1.bin"), dir.file("pal.bin"), "--offset", "0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("do not fit"), std::string::npos) << r.err;
}

TEST(hostile, a_file_to_read_and_replace_may_not_be_a_stream) {
  temp_folder dir;
  std::string rom = make_rom(0x4000, 3);
  write_bytes(dir.file("rom.bin"), as_bytes(rom));
  write_bytes(dir.file("pal.bin"), well_formed_bin(16));
  // Write-only, so the ROM can't be read through it, and appending, so any byte written would
  // lengthen the file. The comparison at the end of the test would show that.
  open_descriptor appended(dir.file("rom.bin"), O_WRONLY | O_APPEND);
  ASSERT_GE(appended.fd, 0);
  struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"patch", "--offset", "0x1000", appended.path(), dir.file("pal.bin")},
       "level-palette: patch needs a file it can read and replace; " +
           appended.path() + " is a stream\n"},
      {{"checksum", "--fix", appended.path()},
       "level-palette: checksum --fix needs a file it can read and replace; " +
           appended.path() + " is a stream\n"},
  };
  for (const auto &c : cases) {
    run_result r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.line);
  }
  EXPECT_EQ(text_of(read_bytes(dir.file("rom.bin"))), rom); // nothing added
}

TEST(hostile, one_rule_tells_a_save_state_from_a_rom) {
  temp_folder dir;
  // Entry 0 differs from the rest, so colours read from the wrong place or in the wrong order
  // don't match.
  word_list colours(64, 0x0246);
  colours[0] = 0x0EEE;
  std::string state = make_state(colours, "");
  write_bytes(dir.file("pal.bin"), well_formed_bin(16));
  // A .gs0 one byte short is a short save state, with or without --offset.
  std::string short_state = dir.file("short.gs0");
  // 140408 - 1 = 140407 bytes. A palette at $1000 would fit in that, so the --offset case shows
  // that room for the patch does not turn a short state into a ROM.
  write_bytes(short_state, as_bytes(state.substr(0, state.size() - 1)));
  std::string refusal = "level-palette: " + short_state +
                        ": not a save state: 140407 bytes, fewer than the "
                        "140408 of a GST state\n";
  for (std::vector<std::string> args :
       {std::vector<std::string>{"patch", short_state, dir.file("pal.bin")},
        std::vector<std::string>{"patch", short_state, dir.file("pal.bin"),
                                 "--offset", "$1000"},
        std::vector<std::string>{"extract", short_state, dir.file("o.bin")},
        std::vector<std::string>{"show", short_state}}) {
    run_result r = run(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, refusal) << args[0];
  }
  // A ROM with a console header is a ROM, whatever its first bytes.
  std::string rom = make_rom(0x4000, 9);
  // Replaces three bytes with three, so the header stays in place. The console's checksum covers
  // the data from $200 on, so it stays right too.
  rom.replace(0, 3, "GST");
  std::string rom_path = dir.file("gst.bin");
  write_bytes(rom_path, as_bytes(rom));
  // A save state is patched without --offset, so being asked for one shows that the file was taken
  // for a ROM.
  run_result r = run({"patch", rom_path, dir.file("pal.bin")});
  EXPECT_EQ(r.status, 2);
  // Only the first line is compared, which leaves the test independent of any help text after a
  // usage error.
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: a ROM needs --offset");
  r = run({"patch", rom_path, dir.file("pal.bin"), "--offset", "$1000"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string patched = text_of(read_bytes(rom_path));
  EXPECT_EQ(patched.substr(0, 3), "GST");
  EXPECT_EQ(patched.substr(0x1000, 32), text_of(well_formed_bin(16)));
  // The new palette lies in the summed part of the ROM, so the stored checksum is right only if
  // patch updated it.
  EXPECT_EQ(run({"checksum", rom_path}).status, 0); // still right
  // diff, show, convert and check read a state as its 64 entries.
  std::string state_path = dir.file("game.gs3");
  write_bytes(state_path, as_bytes(state));
  // 64 entries at 16 a line make the 4 lines reported.
  r = run({"check", state_path});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out,
            state_path + ": a well-formed palette of 64 entries: 4 lines\n");
  r = run({"convert", state_path, dir.file("state.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(read_bytes(dir.file("state.bin"))), be_bytes(colours));
  r = run({"diff", state_path, dir.file("state.bin")});
  EXPECT_EQ(r.status, 0) << r.out;
  r = run({"show", state_path});
  // One line for each of the 64 entries, and one more.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 65) << r.out;
}

TEST(hostile, kosinski_data_that_is_not_whole_tiles_unpacks_but_is_not_art) {
  temp_folder dir;
  std::string data;
  // A tile is 32 bytes, so 1968 bytes are 61 tiles and 16 bytes over. The values repeat every 23
  // bytes (0, 7, 14, 21, 5 and so on), which gives the encoder earlier data to copy.
  for (int i = 0; i < 1968; i++)
    data += static_cast<char>(i * 7 % 23);
  kosinski_kinds kinds;
  write_bytes(dir.file("map.kos"), as_bytes(kosinski_encode(data, kinds)));
  write_bytes(dir.file("pal.bin"), well_formed_bin());
  // Unpacking first proves the packed data sound, so the refusal by render below can only come
  // from its length.
  run_result r = run({"unpack", dir.file("map.kos"), dir.file("map.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text_of(read_bytes(dir.file("map.bin"))), data);
  r = run({"render", dir.file("map.kos"), dir.file("pal.bin"),
           dir.file("map.png")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + dir.file("map.kos") +
                       ": the Kosinski data is not whole tiles (1968 bytes)\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("map.png")));
}

TEST(hostile, inputs_may_be_descriptors_and_each_has_its_own_format) {
  temp_folder dir;
  write_bytes(dir.file("a.bin"), well_formed_bin(16));
  // A /dev/fd path has no extension to tell a format by, so the raw palette must be recognised
  // without one.
  open_descriptor input(dir.file("a.bin"), O_RDONLY);
  run_result r = run({"diff", input.path(), dir.file("a.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  // --from names the first input's format, --from2 the second's.
  ASSERT_EQ(run({"convert", dir.file("a.bin"), dir.file("a.asm")}).status, 0);
  // The second file is raw: if --from applied to both, it would be read as assembly and the
  // comparison would fail.
  r = run({"diff", "--from", "asm", dir.file("a.asm"), dir.file("a.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  // The same text under a name that does not end in .asm, so that --from2 has to supply the
  // format.
  write_bytes(dir.file("a.txt"), read_bytes(dir.file("a.asm")));
  r = run({"diff", "--from2", "asm", dir.file("a.bin"), dir.file("a.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  // The names of the standard streams are the streams, as "-" is: a pipe
  // read through /dev/stdin, written through /dev/stdout.
  const std::string raw = text_of(well_formed_bin(16));
  // The last argument of run is what the command reads on standard input. --to is given because
  // /dev/stdout has no extension.
  r = run({"convert", "/dev/stdin", "/dev/stdout", "--to", "asm"}, raw);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, run({"convert", "-", "-", "--to", "asm"}, raw).out);
  // Guards the comparison above, which two empty outputs would also pass.
  EXPECT_NE(r.out.find("\tdc.w $0"), std::string::npos) << r.out;
  r = run({"diff", "/dev/stdin", dir.file("a.bin")}, raw);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(hostile, messages_say_what_happened) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), well_formed_bin());
  // A FIFO that no program reads.
  std::string fifo = dir.file("out.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing normally waits until a reader comes. The command must end with an
  // error instead, or this test would hang.
  run_result r = run({"convert", dir.file("pal.bin"), fifo, "--to", "asm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: no program is reading " + fifo + "\n");
  // A symbolic link into a folder that does not exist.
  std::string link = dir.file("link.bin");
  // A relative target is looked up from the link's own folder, so the missing folder in the
  // message is the one inside the temporary folder.
  ASSERT_EQ(symlink("missing/x.bin", link.c_str()), 0);
  r = run({"convert", dir.file("pal.bin"), link});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + link + ": cannot write it: the folder " +
                       dir.file("missing") + " does not exist\n");
  // UTF-16 text, either byte order.
  for (const char *mark : {"\xFF\xFE", "\xFE\xFF"}) {
    std::string text = std::string(mark) + "d\0c\0.\0w\0 \0$\0"
                                           "0\0E\0E\0E\0\n\0";
    write_bytes(dir.file("pal.asm"), as_bytes(text));
    r = run({"show", dir.file("pal.asm")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "level-palette: " + dir.file("pal.asm") +
                         " is UTF-16 text; save it as UTF-8\n");
  }
}

TEST(hostile, empty_ranges_and_numbers_are_usage_errors) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), well_formed_bin());
  // The message follows the form used: a range with a colon gets the short text in the cases
  // below, anything else this longer one. The colon form leaves B out, so 5:5 is empty, while 5-5
  // would be one entry; 5-4 is refused because it runs backwards.
  const std::string inclusive =
      "level-palette: --entries takes A:B with A < B (entries A to B-1), or "
      "A-B or \"A to B\" with A <= B (entries A to B), as in 16:64, 16-63 "
      "or \"16 to 63\"";
  struct {
    // The operands a and b are never created: a bad option must be reported before a missing file
    // is. An option ending in "=" has an empty value, which must not count as 0 or as the default.
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"convert", "--entries", "5:5", dir.file("pal.bin"), dir.file("o.bin")},
       "level-palette: --entries takes A:B with A < B, as in 0:16"},
      {{"check", "--entries", "5:5", dir.file("pal.bin")},
       "level-palette: --entries takes A:B with A < B, as in 0:16"},
      {{"check", "--entries", ":16", dir.file("pal.bin")},
       "level-palette: --entries takes A:B with A < B, as in 0:16"},
      {{"check", "--entries", "0:", dir.file("pal.bin")},
       "level-palette: --entries takes A:B with A < B, as in 0:16"},
      // Inclusive ranges: A-B and "A to B", A <= B.
      {{"check", "--entries", "5-4", dir.file("pal.bin")}, inclusive},
      {{"check", "--entries", "5-", dir.file("pal.bin")}, inclusive},
      {{"check", "--entries", "-5", dir.file("pal.bin")}, inclusive},
      {{"check", "--entries", "5 to", dir.file("pal.bin")}, inclusive},
      {{"check", "--entries", "5 till 6", dir.file("pal.bin")}, inclusive},
      {{"check", "--entries", "5 6", dir.file("pal.bin")}, inclusive},
      {{"show", "--entries", "5", dir.file("pal.bin")}, inclusive},
      {{"render", "--line=", "a", "b", "c.png"},
       "level-palette: --line is 0, 1, 2 or 3"},
      {{"render", "--zoom=", "a", "b", "c.png"},
       "level-palette: --zoom is 1 to 8"},
      {{"extract", "--lines=", "a", "b.bin"},
       "level-palette: --lines is 1 to 4"},
  };
  for (const auto &c : cases) {
    run_result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line);
    EXPECT_EQ(r.out, "");
  }
  // Only the convert case names this output; the wrong range must stop it before the file is made.
  EXPECT_FALSE(std::filesystem::exists(dir.file("o.bin")));
}

TEST(hostile, a_failed_write_to_a_descriptor_is_a_failure) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), well_formed_bin());
  // 64 bytes are two whole tiles, so the art itself gives render no reason to refuse. The Nemesis
  // file below packs the same bytes for unpack.
  write_bytes(dir.file("tiles.bin"), std::vector<uint8_t>(64, 0x12));
  write_bytes(dir.file("tiles.nem"),
              as_bytes(nemesis_encode(std::string(64, '\x12'), false, false)));
  // On Linux /dev/full opens normally, then fails each write for lack of space. The error
  // therefore comes after the output was accepted, where a program that doesn't check its writes
  // would report success.
  open_descriptor full("/dev/full", O_WRONLY);
  ASSERT_GE(full.fd, 0);
  // The three commands write a PNG, unpacked bytes and text, so each kind of output has to notice
  // the failure.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"render", dir.file("tiles.bin"),
                                 dir.file("pal.bin"), full.path()},
        std::vector<std::string>{"unpack", dir.file("tiles.nem"), full.path()},
        std::vector<std::string>{"convert", dir.file("pal.bin"), full.path(),
                                 "--to", "asm"}}) {
    run_result r = run(args);
    EXPECT_EQ(r.status, 1) << args[0];
    // Looks for the system's own text for a full device, so the reason must reach the user, not
    // just the fact that writing failed.
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos)
        << args[0] << ": " << r.err;
  }
}
