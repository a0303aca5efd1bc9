// level-palette as a build uses it: the real program run with arguments
// and standard input, its output, errors and exit codes read back.
#include "art/art_fixture.h"
#include "cli_fixture.h"
#include "files/file_fixture.h"
#include "formats/format.h"
#include "game/game_fixture.h"
#include "palette/levels.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each name serves as a file extension: the round trip passes neither --from nor --to, so a name
// added here must be one the program recognises from a file name. One more entry adds a row and a
// column to the grid: nine names make 9 * 9 * 2 = 162 cases, ten would make 200.
const char *const formats[] = {"bin", "asm", "gas", "c",  "h",
                               "gpl", "pal", "act", "png"};

// One cell of the grid of conversions. The members are plain pointers, not copies, so they must
// point at text that lives as long as the program; string literals and the entries of formats do.
struct pair_case {
  const char *from, *to;
  const char *levels;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// pair_case. Without it a failing case would be printed as the raw bytes of three pointers.
void PrintTo(const pair_case &c, std::ostream *os) {
  *os << c.from << "_to_" << c.to << "_" << c.levels;
}

// The class adds nothing to its base; it exists to carry the parameter type and to give the suite
// its name.
class conversions : public testing::TestWithParam<pair_case> {};

} // namespace

// Every pair of formats, both ways, under both level tables: the words come
// back exactly. Each file's format is found from its extension.
TEST_P(conversions, round_trip_the_words_exactly) {
  const pair_case &c = GetParam();
  temp_folder dir;
  std::string original = dir.file("original.bin");
  // The stems a and b keep the two files apart when from and to are the same format, as in a.png
  // and b.png.
  std::string a = dir.file(std::string("a.") + c.from);
  std::string b = dir.file(std::string("b.") + c.to);
  std::string back = dir.file("back.bin");
  write_bytes(original, well_formed_bin());
  std::string levels = std::string("--levels=") + c.levels;
  // The files form a chain: original to a, a to b, b to back. The step under test is the middle
  // one; the outer two bring the words in from raw bytes and out to them again. The first element
  // spells out std::pair because the bare braces after it give the compiler no type to deduce.
  for (auto step : {std::pair{original, a}, {a, b}, {b, back}}) {
    run_result r = run({"convert", levels, step.first, step.second});
    // An assertion rather than an expectation, since the next step reads the file that this one
    // should have written.
    ASSERT_EQ(r.status, 0) << step.first << " -> " << step.second << ": "
                           << r.err;
    // A conversion that loses nothing is silent on both streams, so a stray warning fails the case
    // even when the words survive.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
  // The input holds 64 different words made of even levels from 0 to 14; entry 9, for instance, is
  // $0226. Two levels that shared one 8-bit value in a table, or a swap of two channels, would
  // therefore show up here.
  EXPECT_EQ(read_bytes(back), well_formed_bin());
}

// The lambda is called on the spot, and ValuesIn copies the vector it returns. The pairs are
// ordered, so bin to gpl and gpl to bin are separate cases, and a format paired with itself is
// included.
INSTANTIATE_TEST_SUITE_P(format_pairs, conversions, testing::ValuesIn([] {
                           std::vector<pair_case> cases;
                           for (const char *from : formats)
                             for (const char *to : formats)
                               for (const char *levels : {"linear", "measured"})
                                 cases.push_back({from, to, levels});
                           return cases;
                         }()),
                         [](const testing::TestParamInfo<pair_case> &info) {
                           // GoogleTest wants names that are unique within the suite and made of
                           // letters, digits and underscores. All three parts are needed for that:
                           // gas_to_png_linear and gas_to_png_measured differ in the last one
                           // alone.
                           return std::string(info.param.from) + "_to_" +
                                  info.param.to + "_" + info.param.levels;
                         });

TEST(convert, formats_can_be_named_and_found_from_the_content) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), well_formed_bin());
  // The output's extension tells nothing, so --to has to name the format. The run is asserted
  // because the next conversion reads this file.
  ASSERT_EQ(run({"convert", "--to", "gpl", dir.file("pal.bin"),
                 dir.file("pal.noext")})
                .status,
            0);
  // No extension to go by on the way back: the content says GIMP.
  ASSERT_EQ(
      run({"convert", dir.file("pal.noext"), dir.file("back.bin")}).status, 0);
  EXPECT_EQ(read_bytes(dir.file("back.bin")), well_formed_bin());
  // --from overrides a misleading extension.
  write_bytes(dir.file("asm.txt"), as_bytes("\tdc.w $0EEE,$0222\n"));
  // Options are mixed with the file names on purpose, one before them and one after, and use the =
  // form where the run above used a separate word. Standard output has no extension, hence --to=c.
  run_result r =
      run({"convert", "--from=asm", dir.file("asm.txt"), "-", "--to=c"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The array size in the declaration comes from the number of words read: two operands give
  // palette[2].
  EXPECT_NE(r.out.find("const u16 palette[2] = {\n    0x0EEE, 0x0222,\n};\n"),
            std::string::npos)
      << r.out;
}

TEST(convert, reads_standard_input_and_writes_standard_output) {
  // Neither side names a format here. The input is recognised as C from its content, and standard
  // output gets assembler by default, so 0x0E00 comes back as $0E00.
  run_result r = run({"convert", "-", "-"}, "const u16 p[] = {0x0E00};");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\tdc.w $0E00\n"), std::string::npos) << r.out;
  // The explicit length 2 is needed because the first byte is zero; built from the bare literal,
  // the string would end before it and the input would be empty. The two bytes are the word $000E,
  // red level 14, which the linear table turns into 14 * 18 = 252.
  r = run({"convert", "--from", "bin", "-", "-", "--to", "pal"},
          std::string("\x00\x0E", 2));
  EXPECT_EQ(r.out, "JASC-PAL\r\n0100\r\n1\r\n252 0 0\r\n");
  // Binary bytes go to a pipe as they would to a file, never to a terminal.
  r = run({"convert", "-", "-", "--to", "png"}, "$0EEE");
  EXPECT_EQ(r.status, 0) << r.err;
  // Searching backwards from position 0 can match at the very start and nowhere else, so a result
  // of 0 means "begins with". The same idiom is used for output prefixes throughout these tests.
  EXPECT_EQ(r.out.rfind("\x89PNG\r\n", 0), 0u);
  // The PNG just produced goes back in as standard input, again without --from, so it has to be
  // recognised by its content.
  EXPECT_NE(run({"convert", "-", "-", "--to", "asm"}, r.out)
                .out.find("palette:\n\tdc.w $0EEE\n"),
            std::string::npos);
  // The terminal is reached through run_on_terminal because run gives the program a pipe, where
  // PNG bytes are allowed. The input is empty, yet the error expected is the one about the
  // terminal, so that refusal comes ahead of any complaint about the input.
  r = run_on_terminal(
      {"convert", "--from", "asm", "/dev/null", "-", "--to", "png"});
  EXPECT_EQ(r.status, 2);
  // Nothing may have reached the terminal. The message is looked for in err, which is a plain pipe
  // even here, so its line ends are a bare newline and not CR LF.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("level-palette: standard output is a terminal: it "
                        "takes text formats only, not png\nusage: "
                        "level-palette convert",
                        0),
            0u)
      << r.err;
}

TEST(convert, keeps_a_range_of_entries) {
  temp_folder dir;
  write_bytes(dir.file("all.bin"), well_formed_bin());
  std::vector<uint8_t> all = well_formed_bin();
  struct {
    const char *range;
    // Entry numbers, half open: first is kept and end is not. An entry is two bytes, so 5:6 keeps
    // bytes 10 and 11 of the file.
    size_t first, end;
  } cases[] = {{"0:16", 0, 16}, {"16:64", 16, 64}, {"5:6", 5, 6}};
  for (const auto &c : cases) {
    std::string out = dir.file(std::string("part") + c.range + ".bin");
    run_result r =
        run({"convert", "--entries", c.range, dir.file("all.bin"), out});
    EXPECT_EQ(r.status, 0) << r.err;
    // Doubling the entry numbers gives the byte positions, so 16:64 has to yield bytes 32 to 127
    // unchanged.
    EXPECT_EQ(read_bytes(out),
              std::vector<uint8_t>(all.begin() + static_cast<long>(2 * c.first),
                                   all.begin() + static_cast<long>(2 * c.end)))
        << c.range;
  }
  // Entries past the input's end are a usage error that says so, however
  // large the number.
  for (std::string range : {"16:80", "0:1000000000"}) {
    run_result r = run({"convert", "--entries", range, dir.file("all.bin"),
                        dir.file("x.bin")});
    EXPECT_EQ(r.status, 2);
    // The message repeats the end as it was typed, so the expected text takes it from behind the
    // colon: 80 for 16:80.
    std::string end = range.substr(range.find(':') + 1);
    // The usage text follows a usage error, so just the part up to the first newline is compared.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "level-palette: --entries " + range + ": " + end +
                  " is past the input's last entry; it has 64 entries");
    // The range has to be refused before the output is opened; otherwise an empty x.bin would be
    // left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.bin")));
  }
}

TEST(convert, never_writes_over_its_input) {
  temp_folder dir;
  std::string in = dir.file("pal.bin");
  write_bytes(in, well_formed_bin());
  // The link's target is relative and is resolved in the link's own folder, so link.bin is the
  // input under a second name. Comparing the two paths as text would not notice that.
  ASSERT_EQ(symlink("pal.bin", dir.file("link.bin").c_str()), 0);
  for (const std::string &out : {in, dir.file("link.bin")}) {
    run_result r = run({"convert", in, out});
    // This is exit code 1, a failure about the files, and not the 2 of a wrong command line;
    // accordingly the message below is the whole of the error output, with no usage after it.
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(r.err, "level-palette: " + out +
                         ": is the input; convert never writes over it\n");
    // Checked after each attempt, so that damage through the plain name is not put down to the
    // link.
    EXPECT_EQ(read_bytes(in), well_formed_bin());
  }
}

TEST(convert, a_full_device_or_a_missing_folder_fails_and_says_why) {
  temp_folder dir;
  write_bytes(dir.file("pal.bin"), well_formed_bin());
  // On Linux every write to /dev/full fails with ENOSPC, which lets the test meet a full disk
  // without filling one. The device has no extension, so --to has to name the format.
  run_result r =
      run({"convert", "--to", "asm", dir.file("pal.bin"), "/dev/full"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: /dev/full: cannot write it: No space left "
                   "on device\n");
  // Several levels are missing, and the message is expected to name the whole parent folder, not
  // the first part of it that does not exist.
  std::string missing = dir.file("no/such/dir/out.asm");
  r = run({"convert", dir.file("pal.bin"), missing});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + missing +
                       ": cannot write it: the folder " +
                       dir.file("no/such/dir") + " does not exist\n");
}

TEST(convert, bad_input_fails_with_the_file_and_the_reason) {
  temp_folder dir;
  write_bytes(dir.file("notes.txt"), as_bytes("no colours here\n"));
  // Three bytes are one and a half words, the smallest raw file that has a word and still cannot
  // be split evenly.
  write_bytes(dir.file("odd.bin"), {0, 1, 2});
  struct {
    std::vector<std::string> args;
    // The message without the program's name in front and the newline behind, both of which the
    // loop adds.
    std::string err;
  } cases[] = {
      {{"convert", dir.file("missing.bin"), dir.file("o.asm")},
       dir.file("missing.bin") + ": No such file or directory"},
      {{"convert", dir.path, dir.file("o.asm")},
       dir.path + ": not a regular file"},
      {{"convert", dir.file("notes.txt"), dir.file("o.asm")},
       dir.file("notes.txt") + ": not a palette file"},
      {{"convert", dir.file("odd.bin"), dir.file("o.asm")},
       dir.file("odd.bin") +
           ": a raw palette holds whole 2-byte words, this file has 3 bytes"},
  };
  for (const auto &c : cases) {
    run_result r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.err;
    // The comparison covers the whole error output: bad input gets one line and no usage text,
    // unlike the errors that exit with 2.
    EXPECT_EQ(r.err, "level-palette: " + c.err + "\n");
  }
  // The cases share one output name, so a single look after the loop catches any of them that
  // created it.
  EXPECT_FALSE(std::filesystem::exists(dir.file("o.asm")));
}

TEST(usage, errors_exit_2_with_one_line_and_the_usage) {
  struct {
    std::vector<std::string> args;
    // The usage shown belongs to the command that was typed; with no command, or an unknown one,
    // it is the usage of convert.
    std::string first_line, usage_start;
  } cases[] = {
      {{}, "level-palette: no command given", "usage: level-palette convert"},
      {{"frobnicate"},
       "level-palette: unknown command 'frobnicate'",
       "usage: level-palette convert"},
      {{"convert", "a.bin"},
       "level-palette: convert takes IN and OUT",
       "usage: level-palette convert"},
      {{"convert", "--to", "tiff", "a", "b"},
       "level-palette: unknown format 'tiff'",
       "usage: level-palette convert"},
      {{"convert", "a.bin", "b.unknown"},
       "level-palette: cannot tell the format of 'b.unknown' from its name; "
       "use --to",
       "usage: level-palette convert"},
      {{"convert", "--entries", "9:3", "a", "b.bin"},
       "level-palette: --entries takes A:B with A < B, as in 0:16",
       "usage: level-palette convert"},
      {{"show", "--color=sometimes", "a"},
       "level-palette: --color is never, always or auto",
       "usage: level-palette show"},
      {{"show", "--levels"},
       "level-palette: --levels needs a value",
       "usage: level-palette show"},
      {{"check"},
       "level-palette: check takes one FILE",
       "usage: level-palette check"},
      {{"diff", "a", "--quiet", "b"},
       "level-palette: unknown option '--quiet'",
       "usage: level-palette diff"},
  };
  for (const auto &c : cases) {
    // The files named in these cases are not created here, so the command line has to be judged
    // before any of them is opened.
    run_result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.first_line;
    EXPECT_EQ(r.out, "");
    // If there were no newline at all, end would be npos and end + 1 would wrap round to 0. The
    // compare below then looks at the start of the text and fails as an expectation instead of
    // throwing.
    std::string::size_type end = r.err.find('\n');
    EXPECT_EQ(r.err.substr(0, end), c.first_line);
    EXPECT_EQ(r.err.compare(end + 1, c.usage_start.size(), c.usage_start), 0)
        << r.err;
  }
}

TEST(usage, help_and_version) {
  run_result r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: level-palette convert", 0), 0u);
  for (const char *command : {"convert", "show", "check", "diff"}) {
    r = run({command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_EQ(r.out.rfind(std::string("usage: level-palette ") + command, 0),
              0u)
        << command;
    // The prefix check above would pass on a bare usage line; the length makes sure that an
    // explanation of the options follows it.
    EXPECT_GT(r.out.size(), 150u) << command << ": more than the usage line";
  }
  r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  // Only the program's name and the final newline are fixed, so the test does not have to change
  // when the version does.
  EXPECT_EQ(r.out.rfind("level-palette ", 0), 0u);
  EXPECT_EQ(r.out.back(), '\n');
}

TEST(show, one_row_per_entry_with_levels_and_three_modes) {
  temp_folder dir;
  // Three words: $000E, $0EEE and $1E2F. The last has bits that a well-formed word lacks, and show
  // does not mask them: red reads as 15, green as 2, and blue, the whole high byte, as 30.
  write_bytes(dir.file("p.bin"), {0x00, 0x0E, 0x0E, 0xEE, 0x1E, 0x2F});
  run_result r = run({"show", dir.file("p.bin")}); // a pipe: no colour
  EXPECT_EQ(r.status, 0) << r.err;
  // A linear value is 18 times the level, shadow is half of it, and highlight is that half plus
  // 126. Stray levels run past a byte and the low 8 bits are shown: red 15 gives 270, hence $0E,
  // with shadow 135 = $87 and highlight 261, hence $05.
  EXPECT_EQ(r.out, "entry line word  red green blue normal  shadow  highlight\n"
                   "    0    0 $000E  14     0    0 #FC0000 #7E0000 #FC7E7E\n"
                   "    1    0 $0EEE  14    14   14 #FCFCFC #7E7E7E #FCFCFC\n"
                   "    2    0 $1E2F  15     2   30 #0E241C #87120E #05908C\n");
  // Colour has to be forced because standard output is a pipe. The entry keeps its number 1
  // although it is the sole row shown.
  r = run({"show", "--color=always", "--levels=measured", "--entries=1:2",
           dir.file("p.bin")});
  // The swatch is two spaces on a 24-bit background, followed by a reset and a separating space;
  // the heading starts three columns further right to stay aligned. The measured table gives white
  // as 255, with shadow 130 = $82.
  EXPECT_EQ(r.out,
            "   entry line word  red green blue normal  shadow  highlight\n"
            "\x1b[48;2;255;255;255m  \x1b[0m     1    0 $0EEE  14    14   14 "
            "#FFFFFF #828282 #FFFFFF\n");
}

TEST(check, well_formed_and_broken_files) {
  // The bytes of each word change places. Entries 0 to 7 have no green, so they still look well
  // formed when swapped: $0206 turns into $0602. The first complaint therefore comes at entry 8,
  // where $0020 becomes $2000.
  std::vector<uint8_t> swapped = well_formed_bin(16);
  for (size_t i = 0; i < swapped.size(); i += 2)
    std::swap(swapped[i], swapped[i + 1]);
  // Entry 3 turns from $0602 into $1E02, whose extra bit is $1000. Entry 7 becomes $0E3F, and $3F
  // without the bits of $EE leaves $11.
  std::vector<uint8_t> stray = well_formed_bin(16);
  stray[2 * 3] = 0x1E;     // entry 3: a blue byte with a high nibble
  stray[2 * 7 + 1] = 0x3F; // entry 7: odd green and red
  // 48 words are 96 bytes, the size that is numbered as a level palette. The sixth word is number
  // 5 in the file, and 16 + 5 = 21.
  std::vector<uint8_t> level_stray = well_formed_bin(48);
  level_stray[2 * 5] = 0x1E; // the file's sixth word: entry 21
  struct {
    const char *name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> options;
    int status;
    // Lines that must occur somewhere in the output, written without the file name that precedes
    // each. Other lines may occur too; the hint and the numbering line are checked separately for
    // every case.
    std::vector<std::string> lines;
  } cases[] = {
      {"32.bin",
       well_formed_bin(16),
       {},
       0,
       {"a well-formed palette of 16 entries: one line"}},
      {"96.bin",
       well_formed_bin(48),
       {"--lines"},
       0,
       {"entries 16 to 63 (level palette)",
        "a well-formed palette of 48 entries: 3 lines"}},
      {"128.bin",
       well_formed_bin(64),
       {"--lines"},
       0,
       {"a well-formed palette of 64 entries: 4 lines"}},
      // A colour cycle: any number of whole words, told by its shape.
      {"cycle4.bin",
       well_formed_bin(4),
       {},
       0,
       {"a well-formed palette of 4 entries: not whole lines"}},
      {"cycle9.bin",
       well_formed_bin(9),
       {},
       0,
       {"a well-formed palette of 9 entries: not whole lines"}},
      {"cycle9.bin",
       well_formed_bin(9),
       {"--lines"},
       1,
       {"length: 18 bytes; a palette file is 32, 96 or 128 bytes"}},
      {"two.bin",
       well_formed_bin(32),
       {},
       0,
       {"a well-formed palette of 32 entries: 2 lines"}},
      {"0.bin", {}, {}, 1, {"no colour words"}},
      {"31.bin",
       std::vector<uint8_t>(31, 0),
       {},
       1,
       {"length: 31 bytes: not whole 2-byte words"}},
      {"129.bin",
       std::vector<uint8_t>(129, 0),
       {"--lines"},
       1,
       {"length: 129 bytes: not whole 2-byte words"}},
      {"stray.bin",
       stray,
       {},
       1,
       {"entry 3: $1E02 has bits outside $0EEE: $1000",
        "entry 7: $0E3F has bits outside $0EEE: $0011"}},
      // Numbered as the editor opens it: the level palette, 16 to 63.
      {"level.bin",
       level_stray,
       {},
       1,
       {"entries 16 to 63 (level palette)",
        "entry 21: $1E0E has bits outside $0EEE: $1000"}},
      {"level.bin",
       level_stray,
       {"--at", "0"},
       1,
       {"entry 5: $1E0E has bits outside $0EEE: $1000"}},
      {"swapped.bin",
       swapped,
       {},
       1,
       {"entry 8: $2000 has bits outside $0EEE: $2000",
        "entry 9: $2602 has bits outside $0EEE: $2000"}},
  };
  temp_folder dir;
  for (const auto &c : cases) {
    std::string path = dir.file(c.name);
    // Some names occur twice with different options, so the file is written again for each case.
    write_bytes(path, c.bytes);
    std::vector<std::string> args = {"check"};
    // The options go between the command and the file.
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(path);
    run_result r = run(args);
    EXPECT_EQ(r.status, c.status) << c.name;
    for (const std::string &line : c.lines)
      EXPECT_NE(r.out.find(path + ": " + line + "\n"), std::string::npos)
          << c.name << ": " << r.out;
    // The hint is wanted for the swapped file and must be absent from the others. In particular, a
    // file with a few stray bits must not be mistaken for one in the wrong byte order.
    bool hinted =
        r.out.find("hint: with their bytes swapped") != std::string::npos;
    EXPECT_EQ(hinted, std::string(c.name) == "swapped.bin") << c.name;
    bool numbered = r.out.find("(level palette)") != std::string::npos;
    // The numbering line is due for 96-byte files unless --at overrides it. An option list of
    // length 2 stands for --at here, because it is the sole list with two words; a new 96-byte
    // case with two other options would need a different condition.
    EXPECT_EQ(numbered, c.bytes.size() == 96 && c.options.size() != 2)
        << c.name;
  }
}

TEST(numbering, check_diff_and_show_number_entries_alike) {
  temp_folder dir;
  // Two level palettes (96 bytes): entry 21 differs, as the editor says.
  std::vector<uint8_t> a = well_formed_bin(48), b = a;
  // This changes the high byte of the sixth word, so $0A0E becomes $0C0E: blue goes from 10 * 18 =
  // 180 = $B4 to 12 * 18 = 216 = $D8.
  b[2 * 5] = 0x0C;
  write_bytes(dir.file("a.bin"), a);
  write_bytes(dir.file("b.bin"), b);
  const std::string na = dir.file("a.bin"), nb = dir.file("b.bin");
  // The line a command prints when it numbers a 96-byte file from 16. With --at 0 it is not
  // printed, which is why the outputs expected below sometimes start with the entry itself.
  const std::string said_a = na + ": entries 16 to 63 (level palette)\n",
                    said_b = nb + ": entries 16 to 63 (level palette)\n";
  run_result r = run({"diff", na, nb});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            said_a + said_b + "entry 21: $0A0E #FC00B4 -> $0C0E #FC00D8\n");
  // --entries by those numbers; --at and --at2 set them.
  r = run({"diff", "--entries", "16:21", na, nb});
  EXPECT_EQ(r.status, 0);
  r = run({"diff", "--at", "0", "--at2", "0", na, nb});
  EXPECT_EQ(r.out, "entry 5: $0A0E #FC00B4 -> $0C0E #FC00D8\n");
  // --at numbers both, unless --at2 numbers B.
  r = run({"diff", "--at", "0", na, nb});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "entry 5: $0A0E #FC00B4 -> $0C0E #FC00D8\n");
  // A now covers entries 0 to 47 and B covers 16 to 63. Entries are paired by number and not by
  // position, so the first sixteen of A have no partner and are reported against (none).
  r = run({"diff", "--at", "0", "--at2", "16", na, nb});
  EXPECT_EQ(r.out.substr(0, 40), "entry 0: $0000 #000000 -> (none)\nentry 1");
  std::vector<uint8_t> four = well_formed_bin(4), four_b = four;
  // Byte 3 is the low byte of the second word, so $0206 becomes $0202. Numbered from 40, that word
  // is entry 41.
  four_b[3] = 0x02;
  write_bytes(dir.file("four.bin"), four);
  write_bytes(dir.file("four_b.bin"), four_b);
  r = run({"diff", "--at", "40", dir.file("four.bin"), dir.file("four_b.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "entry 41: $0206 #6C0024 -> $0202 #240024\n");
  // A level palette against a whole palette: compared entry by entry.
  std::vector<uint8_t> whole(32, 0);
  whole.insert(whole.end(), a.begin(), a.end());
  write_bytes(dir.file("whole.bin"), whole);
  r = run({"diff", "--entries", "16:64", na, dir.file("whole.bin")});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, said_a);
  // The whole palette does have entries 0 to 15, but the range is held against the first file,
  // whose numbers begin at 16.
  r = run({"diff", "--entries", "0:16", na, dir.file("whole.bin")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: --entries 0:16: 0 is before the input's first "
            "entry; its entries are 16 to 63");
  r = run({"show", "--entries", "21:22", nb});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1, 16),
            "   21    1 $0C0E");
  EXPECT_EQ(r.out.rfind(said_b, 0), 0u) << r.out;
  // Any other input from 0, and nothing said.
  write_bytes(dir.file("line.bin"), well_formed_bin(16));
  // 32 bytes are numbered from 0, so the column heading is the first thing printed.
  r = run({"show", dir.file("line.bin")});
  EXPECT_EQ(r.out.rfind("entry line", 0), 0u) << r.out;
  r = run({"check", "--at", "64", dir.file("line.bin")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: --at is an entry, 0 to 63");
  r = run({"check", "--lines=16", dir.file("line.bin")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: check's --lines takes no value");
}

// A range as the editor's log names one, "entries 10 to 12", is inclusive:
// A-B and "A to B" keep what A:B+1 keeps, in every command that takes one.
TEST(numbering, inclusive_ranges_keep_what_half_open_ones_keep) {
  temp_folder dir;
  std::vector<uint8_t> other = well_formed_bin(48);
  // Entry 30 lies within all three ranges below. Without that, diff would find nothing to report
  // and the assertion that there is output to compare would fail.
  other[2 * 14 + 1] ^= 0x02; // entry 30 of a level palette differs
  write_bytes(dir.file("level.bin"), well_formed_bin(48));
  write_bytes(dir.file("other.bin"), other);
  const std::string level = dir.file("level.bin"), out = dir.file("out.bin");
  // Ranges inside both the level palette's numbers (16 to 63, for show,
  // check and diff) and the file's own (0 to 47, for convert).
  const std::vector<std::vector<std::string>> ranges = {
      {"16:48", "16-47", "16 to 47"},
      {"30:31", "30-30", "30 to 30"},
      {"20:40", "20-39", "  20\tto  39 "}};
  // The command has to come first in each list, because the option is inserted right behind it.
  const std::vector<std::vector<std::string>> commands = {
      {"show", level},
      {"check", level},
      {"diff", level, dir.file("other.bin")},
      {"convert", level, "-", "--to", "asm"}};
  for (const auto &range : ranges)
    for (const auto &args : commands) {
      std::vector<std::string> with = args;
      // Element 0 stays the command, element 1 becomes --entries and element 2 the range. The loop
      // below relies on that when it replaces with[2].
      with.insert(with.begin() + 1, {"--entries", range[0]});
      // The half-open form is the reference, and the other spellings have to match its exit code
      // and both output streams. The exit code is not the same for all commands: diff ends with 1
      // because of entry 30.
      run_result want = run(with);
      ASSERT_NE(want.out, "") << args[0];
      for (size_t form = 1; form < range.size(); form++) {
        with[2] = range[form];
        run_result r = run(with);
        EXPECT_EQ(r.status, want.status) << args[0] << " " << range[form];
        EXPECT_EQ(r.out, want.out) << args[0] << " " << range[form];
        EXPECT_EQ(r.err, want.err) << args[0] << " " << range[form];
      }
    }
  // Past the end: the message names the last entry as it was given.
  run_result r = run({"show", "--entries", "16-64", level});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: --entries 16-64: 64 is past the input's last "
            "entry; its entries are 16 to 63");
  // convert counts the file's own entries from 0 even for 96 bytes, so the last one is 47 and the
  // message gives a count instead of the numbers 16 to 63.
  r = run({"convert", "--entries", "0 to 48", level, out});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "level-palette: --entries 0 to 48: 48 is past the input's last "
            "entry; it has 48 entries");
  EXPECT_FALSE(std::filesystem::exists(out));
  // Every form is in the help of every command that takes it.
  for (const char *c : {"convert", "show", "check", "diff"}) {
    std::string help = run({c, "--help"}).out;
    EXPECT_NE(help.find("--entries A:B|A-B "), std::string::npos) << c;
    EXPECT_NE(help.find("\"A to B\""), std::string::npos) << c;
  }
}

TEST(diff, equal_and_different_palettes) {
  temp_folder dir;
  write_bytes(dir.file("a.bin"), well_formed_bin(16));
  std::vector<uint8_t> changed = well_formed_bin(16);
  // The high byte of entry 4 holds blue, so $0808 becomes $0E08 and its red stays as it was.
  changed[2 * 4] = 0x0E;
  write_bytes(dir.file("b.bin"), changed);
  // The same words as assembler: equal, whatever the format.
  std::string text;
  std::string error;
  word_list words;
  // The index runs over bytes, two for each word. The vector is a temporary, but it lives until
  // the end of the whole statement, so the pointer holds while word_of reads through it.
  for (size_t i = 0; i < 32; i += 2)
    words.push_back(word_of(well_formed_bin(16).data() + i));
  // The text is made by calling the library directly, so this comparison does not depend on the
  // program's own convert command.
  write_palette(palette_format::assembler, words, linear_levels, text, error);
  write_bytes(dir.file("a.asm"), as_bytes(text));

  run_result r = run({"diff", dir.file("a.bin"), dir.file("a.asm")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  r = run({"diff", dir.file("a.bin"), dir.file("b.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "entry 4: $0808 #900090 -> $0E08 #9000FC\n");
  // One entry shorter: a missing entry counts as a difference and is shown against (none).
  write_bytes(dir.file("short.bin"), well_formed_bin(15));
  r = run({"diff", dir.file("a.bin"), dir.file("short.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "entry 15: $0E2A #B424FC -> (none)\n");
}

TEST(fidelity, a_gimp_colour_changed_under_its_name_is_told_and_taken) {
  temp_folder dir;
  // Exported, then entry 1 made pure green in GIMP under its old name.
  write_bytes(dir.file("orig.bin"), {0x00, 0x00, 0x0E, 0xEE});
  // The second row contradicts itself: its numbers say green, its name still says $0EEE. Green 252
  // is level 252 / 18 = 14, so the word taken is $00E0.
  std::string gpl = "GIMP Palette\nName: orig\nColumns: 16\n#\n"
                    "  0   0   0\t$0000\n  0 252   0\t$0EEE\n";
  write_bytes(dir.file("edited.gpl"), as_bytes(gpl));
  run_result r = run({"convert", dir.file("edited.gpl"), dir.file("new.bin")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "level-palette: " + dir.file("edited.gpl") +
                       ": warning: colour and name differ in entry 1; the "
                       "colour was taken\n");
  EXPECT_EQ(read_bytes(dir.file("new.bin")),
            (std::vector<uint8_t>{0x00, 0x00, 0x00, 0xE0}));
  // diff reads the edited file by the same rule. Had it trusted the name, it would have found the
  // files equal.
  r = run({"diff", dir.file("orig.bin"), dir.file("edited.gpl")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "entry 1: $0EEE #FCFCFC -> $00E0 #00FC00\n");
  // An export is named after its file; on standard output "level editor".
  r = run({"convert", dir.file("orig.bin"), dir.file("level.gpl")});
  std::vector<uint8_t> out = read_bytes(dir.file("level.gpl"));
  // 25 characters are the two header lines including their newlines, 13 + 12. The name is the
  // output's file name without folder or extension.
  EXPECT_EQ(std::string(out.begin(), out.end()).substr(0, 25),
            "GIMP Palette\nName: level\n");
  r = run({"convert", dir.file("orig.bin"), "-", "--to", "gpl"});
  EXPECT_EQ(r.out.substr(0, 32), "GIMP Palette\nName: level editor\n");
}

TEST(fidelity, source_text_is_read_by_its_structure) {
  temp_folder dir;
  struct {
    const char *name, *text;
    // An operand that is not a number becomes a zero word and does not vanish, so the colours
    // behind it keep their entry numbers. In the first case WATER gives 00 00, the dc.b run gives
    // $0E00 with its third byte left out, and the dc.l splits into $0222 and $0444.
    std::vector<uint8_t> bytes;
    const char *warning; // "" for none
  } cases[] = {
      {"pal.asm",
       "PAL_LEN\tequ\t$20\n\tmove.w #$8F02,($C00004).l\nPal:\n"
       "\tdc.w $0EEE,WATER,$000E\n\tdc.b $0E,$00,$02\n\tdc.l $02220444\n",
       {0x0E, 0xEE, 0x00, 0x00, 0x00, 0x0E, 0x0E, 0x00, 0x02, 0x22, 0x04, 0x44},
       "skipped 1 operand that is not a colour word: WATER"},
      {"pal.c",
       "#define PAL_LEN 0x4\nconst u16 pal[0x4] = {0, 0x0EEE, RGB(0xFF0000), "
       "14};\n",
       {0x00, 0x00, 0x0E, 0xEE, 0x00, 0x00, 0x00, 0x0E},
       "skipped 1 operand that is not a colour word: RGB(0xFF0000)"},
  };
  for (const auto &c : cases) {
    write_bytes(dir.file(c.name), as_bytes(c.text));
    run_result r = run({"convert", dir.file(c.name), dir.file("out.bin")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_bytes(dir.file("out.bin")), c.bytes) << c.name;
    // The words must not come from the equ, the move.w, the #define or the array size; the
    // comparison above settles that, and this one makes sure the operand that was replaced is
    // named.
    EXPECT_NE(r.err.find(std::string("warning: ") + c.warning),
              std::string::npos)
        << r.err;
  }
  // The odd dc.b byte of the assembler is told too.
  run_result r = run({"show", dir.file("pal.asm")});
  EXPECT_NE(r.err.find("warning: skipped the odd last byte of a dc.b run: "
                       "$02"),
            std::string::npos)
      << r.err;
}

TEST(fidelity, raw_bytes_that_look_like_text_are_raw_from_standard_input) {
  std::string raw;
  // Four times 8 bytes are 32, one line of 16 entries. The high bytes $0C and $0A are also form
  // feed and newline, and $64 and $42 are letters, which is what makes the data resemble text.
  // Standard input has no file name to settle the matter.
  for (int i = 0; i < 4; i++)
    raw += std::string("\x0C\x64\x0C\x86\x0A\x42\x0A\x64", 8);
  run_result r = run({"check", "-"}, raw);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out,
            "standard input: a well-formed palette of 16 entries: one line\n");
  r = run({"convert", "-", "-", "--to", "asm"}, raw);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("dc.w $0C64,$0C86,$0A42,$0A64,"), std::string::npos)
      << r.out;
}

TEST(fidelity, counts_past_the_console_are_told_and_kept) {
  temp_folder dir;
  std::string gpl = "GIMP Palette\n";
  // The red values are 0, 36, 72 up to 252, the linear values of the even levels, so the words
  // convert exactly and the count is the one thing left to report.
  for (int i = 0; i < 448; i++)
    gpl += std::to_string(36 * (i % 8)) + " 0 0\n";
  write_bytes(dir.file("many.gpl"), as_bytes(gpl));
  const std::string told = "level-palette: " + dir.file("many.gpl") +
                           ": 448 colours: more than the 64 entries of the "
                           "console's palette\n";
  run_result r = run({"convert", dir.file("many.gpl"), dir.file("many.bin")});
  EXPECT_EQ(r.status, 0);
  // Too many colours is a remark and not an error: the exit code stays 0 and all 448 words are
  // written, 896 bytes.
  EXPECT_EQ(r.err, told);
  EXPECT_EQ(read_bytes(dir.file("many.bin")).size(), 896u);
  r = run({"show", dir.file("many.gpl")});
  EXPECT_EQ(r.err, told);
  EXPECT_NE(r.out.find("\n  447   27 $000E"), std::string::npos);
  r = run({"check", dir.file("many.gpl")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, dir.file("many.gpl") +
                       ": a well-formed palette of 448 entries: 28 lines, "
                       "more than the console's 64\n");
  // The same file passes without --lines, since its words are well formed. The option adds the
  // demand for a palette file's exact size, and that turns the count into a failure.
  r = run({"check", "--lines", dir.file("many.gpl")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, dir.file("many.gpl") +
                       ": 448 colours; a palette file holds 16, 48 or 64 "
                       "colour words (32, 96 or 128 bytes)\n");
  // JASC files say what differs from their count.
  write_bytes(dir.file("three.pal"),
              as_bytes("JASC-PAL\r0100\r2\r252 0 0\r0 252 0\r0 0 252\r"));
  // The file's lines end in a bare CR, and its header promises two colours where three follow. All
  // three are kept and the mismatch is a warning.
  r = run({"convert", dir.file("three.pal"), "-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "level-palette: " + dir.file("three.pal") +
                       ": warning: JASC count 2, but 3 colours were read\n");
  EXPECT_NE(r.out.find("dc.w $000E,$00E0,$0E00\n"), std::string::npos);
}

TEST(fidelity, options_apply_or_are_refused) {
  temp_folder dir;
  std::vector<uint8_t> a = well_formed_bin(), b = a;
  // Flipping this bit changes entry 40 from red 0 to red 2, still a valid word. The change to
  // entry 3 turns $0602 into $0603, which is not valid, so diff sees two differences and check
  // sees one fault.
  b[2 * 40 + 1] ^= 0x02; // entry 40 differs
  b[2 * 3 + 1] |= 0x01;  // entry 3 has a stray bit
  write_bytes(dir.file("a.bin"), a);
  write_bytes(dir.file("b.bin"), b);
  run_result r =
      run({"diff", "--entries", "16:64", dir.file("a.bin"), dir.file("b.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("entry 40: ", 0), 0u) << r.out;
  // The first newline is also the last character, so entry 3, outside the range, has not been
  // reported.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out; // one line
  r = run({"diff", "--entries", "0:16", dir.file("a.bin"), dir.file("b.bin")});
  EXPECT_EQ(r.out.rfind("entry 3: ", 0), 0u) << r.out;
  // The stray bit in entry 3 lies outside this range, so the rest of the file passes. The count in
  // the message is that of the entries kept, not of the file.
  r = run({"check", "--entries", "16:64", dir.file("b.bin")});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, dir.file("b.bin") +
                       ": a well-formed palette of 48 entries: 3 lines\n");
  r = run({"check", "--entries", "0:16", dir.file("b.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind(dir.file("b.bin") + ": entry 3: ", 0), 0u) << r.out;
  struct {
    std::vector<std::string> args;
    const char *line;
  } refused[] = {
      {{"convert", "--color=never", "a.bin", "b.bin"},
       "level-palette: convert does not take --color"},
      {{"check", "--to", "asm", "a.bin"},
       "level-palette: check does not take --to"},
      {{"diff", "--to=asm", "a.bin", "b.bin"},
       "level-palette: diff does not take --to"},
      {{"show", "--to", "c", "a.bin"},
       "level-palette: show does not take --to"},
  };
  for (const auto &c : refused) {
    r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.line;
    // An option that another command knows is refused by name and not quietly ignored. The check
    // comes before the files are opened, as a.bin and b.bin are not written to the working folder
    // here.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line);
  }
}

TEST(render, draws_the_tiles_with_the_palette_as_the_art_window_does) {
  temp_folder dir;
  // Two tiles: the first shows index 1 on its first row, index 2 below;
  // the second index 15 everywhere.
  std::string tiles(32, '\x22');
  tiles.replace(0, 4, std::string(4, '\x11'));
  tiles += std::string(32, '\xFF');
  write_bytes(dir.file("tiles.nem"),
              as_bytes(nemesis_encode(tiles, true, true)));
  // A level palette (96 bytes): lines 1 to 3.
  std::vector<uint8_t> level(96, 0);
  // The index is spelled as entry minus 16, the first entry of a level palette, times two bytes.
  // Red and green lie in the low byte, hence the + 1; blue lies in the high byte.
  level[2 * (16 - 16 + 1) + 1] = 0x0E;  // entry 17 red 14
  level[2 * (16 - 16 + 2)] = 0x0E;      // entry 18 blue 14
  level[2 * (16 - 16 + 15) + 1] = 0xE0; // entry 31 green 14
  write_bytes(dir.file("level.bin"), level);
  std::string out = dir.file("art.png");
  run_result r = run({"render", dir.file("tiles.nem"), dir.file("level.bin"),
                      out, "--line", "1", "--zoom", "2", "--columns", "8"});
  ASSERT_EQ(r.status, 0) << r.err;
  unsigned w = 0, h = 0;
  std::vector<uint8_t> rgb = png_pixels(out, w, h);
  // Eight columns of 8 pixels at zoom 2 are 128 pixels wide, although there are just two tiles;
  // both fit in one row, so the height is 16.
  ASSERT_EQ(w, 8u * 8 * 2);
  ASSERT_EQ(h, 8u * 2);
  // This captures rgb and w by reference, so it also reads the second picture once both have been
  // filled again.
  auto at = [&](unsigned x, unsigned y) {
    return std::vector<uint8_t>(&rgb[3 * (y * w + x)],
                                &rgb[3 * (y * w + x)] + 3);
  };
  EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{252, 0, 0})); // entry 17
  // At zoom 2 this is still the top row of the first tile: 15 / 2 = 7 and 1 / 2 = 0. The next
  // check, at y = 2, is the first pixel row with index 2.
  EXPECT_EQ(at(15, 1), (std::vector<uint8_t>{252, 0, 0}));
  EXPECT_EQ(at(3, 2), (std::vector<uint8_t>{0, 0, 252}));   // entry 18
  EXPECT_EQ(at(16, 0), (std::vector<uint8_t>{0, 252, 0}));  // entry 31
  // Pixel 40 falls into column 40 / 16 = 2, past the two tiles; empty cells get a fixed grey that
  // comes from no palette entry.
  EXPECT_EQ(at(40, 5), (std::vector<uint8_t>{48, 48, 48})); // no tile
  // Shadow mode under the measured levels.
  r = run({"render", dir.file("tiles.nem"), dir.file("level.bin"), out,
           "--line=1", "--mode", "shadow", "--levels", "measured"});
  ASSERT_EQ(r.status, 0) << r.err;
  rgb = png_pixels(out, w, h);
  EXPECT_EQ(w, 128u);
  // Red 14 in shadow is 130 under the measured levels, the $82 that show prints for the same
  // level.
  EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{130, 0, 0}));

  // unpack writes the decoded tiles.
  r = run({"unpack", dir.file("tiles.nem"), dir.file("tiles.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_bytes(dir.file("tiles.bin")), as_bytes(tiles));
  kosinski_kinds kinds;
  write_bytes(dir.file("tiles.bin.kos"),
              as_bytes(kosinski_encode(tiles, kinds)));
  write_bytes(dir.file("art.bin"), as_bytes(kosinski_encode(tiles, kinds)));
  // The .bin extension does not say how the art is packed, so --art-format has to.
  r = run({"unpack", "--art-format", "kos", dir.file("art.bin"),
           dir.file("k.unc")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_bytes(dir.file("k.unc")), as_bytes(tiles));
}

TEST(render, bad_art_and_bad_calls_are_refused) {
  temp_folder dir;
  write_bytes(dir.file("odd.bin"), std::vector<uint8_t>(33, 0));
  write_bytes(dir.file("pal.bin"), well_formed_bin());
  // The stream is valid up to the cut: 64 bytes of tiles are encoded and the first 8 bytes of the
  // result kept, so decoding has to run out of input part of the way.
  write_bytes(
      dir.file("cut.nem"),
      as_bytes(
          nemesis_encode(std::string(64, '\x12'), false, false).substr(0, 8)));
  struct {
    std::vector<std::string> args;
    int status;
    // Just the first line of the errors, because the cases that exit with 2 may print their usage
    // after it.
    std::string line;
  } cases[] = {
      {{"render", dir.file("odd.bin"), dir.file("pal.bin"), dir.file("o.png")},
       1,
       "level-palette: " + dir.file("odd.bin") +
           ": raw tiles are 32 bytes each, the file has 33 bytes"},
      {{"unpack", dir.file("cut.nem"), dir.file("o.bin")},
       1,
       "level-palette: " + dir.file("cut.nem") +
           ": the stream ends before its tiles"},
      {{"render", dir.file("odd.bin"), dir.file("pal.bin"),
        dir.file("pal.bin")},
       1,
       "level-palette: " + dir.file("pal.bin") +
           ": is an input; level-palette never writes over it"},
      {{"unpack", dir.file("odd.bin"), dir.file("o.bin")},
       2,
       "level-palette: unpack reads Nemesis or Kosinski art or an Enigma map "
       "(.nem, .kos, .eni, or --art-format nem|kos|eni)"},
      {{"render", "--zoom", "9", "a", "b", "c.png"},
       2,
       "level-palette: --zoom is 1 to 8"},
      {{"render", "a", "b"},
       2,
       "level-palette: render takes ART, PALETTE and OUT.png"},
      {{"render", "--to", "asm", "a", "b", "c"},
       2,
       "level-palette: render does not take --to"},
  };
  for (const auto &c : cases) {
    // One case names the palette as the output while its art is odd.bin, which is bad as well. The
    // message expected is the one about overwriting, so that check has to come before the art is
    // examined.
    run_result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("o.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("o.bin")));
  // The palette was also given as an output, so its bytes are checked along with the absence of
  // new files.
  EXPECT_EQ(read_bytes(dir.file("pal.bin")), well_formed_bin());
}

namespace {

// The reverse of as_bytes: file contents become a string so that they can be compared with the ROM
// images, which are built as strings.
std::string bytes_of(const std::vector<uint8_t> &v) {
  return std::string(v.begin(), v.end());
}

} // namespace

TEST(game_files, extract_patch_find_and_checksum_on_a_rom) {
  temp_folder dir;
  std::string rom = make_rom(300 * 1024, 11);
  word_list a = make_line(1), b = make_line(2), c = make_line(5);
  place_words(rom, 0x1A2C0, a);
  place_words(rom, 0x20000, a); // the same line twice
  place_words(rom, 0x30000, b);
  // A line is 16 words or 32 bytes, so in this copy a lies at $40000, b at $40020 and c at $40040.
  // find has to report these along with the single copies placed above.
  word_list level = a; // a level palette, whole: lines a, b and c
  level.insert(level.end(), b.begin(), b.end());
  level.insert(level.end(), c.begin(), c.end());
  place_words(rom, 0x40000, level);
  std::string path = dir.file("game.bin");
  write_bytes(path, as_bytes(rom));

  // No length is given: the result is one line of 16 entries.
  run_result r =
      run({"extract", path, dir.file("line.bin"), "--offset", "$1A2C0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(bytes_of(read_bytes(dir.file("line.bin"))), be_bytes(a));
  r = run({"extract", path, "-", "--offset", "0x30000", "--lines", "1", "--to",
           "asm"});
  EXPECT_NE(r.out.find(dc_w_line(b)), std::string::npos) << r.out;

  // find: every place of each line, numbered as show numbers them (a
  // level palette from 16); the whole palette where all its lines follow
  // one another; nothing for a line that is not there.
  write_bytes(dir.file("ab.bin"),
              as_bytes(be_bytes(a) + be_bytes(b) + std::string(32, '\0')));
  // The 96 bytes are numbered from 16, so a is entries 16 to 31 and b is 32 to 47. The results go
  // by line first and by offset second. The third line is all zeros and yields no result, and
  // there is no row for the whole palette.
  r = run({"find", path, dir.file("ab.bin")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "entries 16 to 31 at $1A2C0\nentries 16 to 31 at $20000\n"
                   "entries 16 to 31 at $40000\nentries 32 to 47 at $30000\n"
                   "entries 32 to 47 at $40020\n");
  write_bytes(dir.file("level.bin"), as_bytes(be_bytes(level)));
  // A match of the whole palette comes first, and its lines are then listed again one by one,
  // including those inside the whole match.
  r = run({"find", path, dir.file("level.bin")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "whole palette (entries 16 to 63) at $40000\n"
                   "entries 16 to 31 at $1A2C0\nentries 16 to 31 at $20000\n"
                   "entries 16 to 31 at $40000\nentries 32 to 47 at $30000\n"
                   "entries 32 to 47 at $40020\nentries 48 to 63 at $40040\n");
  // Any other file from entry 0: two lines, whole; one line, its own.
  write_bytes(dir.file("ab_only.bin"), as_bytes(be_bytes(a) + be_bytes(b)));
  r = run({"find", path, dir.file("ab_only.bin")});
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "whole palette (entries 0 to 31) at $40000");
  // One full line and five more words. The incomplete second line yields no result, and b is found
  // both alone and within the level palette.
  write_bytes(dir.file("b_and_more.bin"),
              as_bytes(be_bytes(b) + be_bytes(c).substr(0, 10)));
  r = run({"find", path, dir.file("b_and_more.bin")});
  EXPECT_EQ(r.out, "entries 0 to 15 at $30000\nentries 0 to 15 at $40020\n");
  write_bytes(dir.file("none.bin"), as_bytes(be_bytes(make_line(3))));
  r = run({"find", path, dir.file("none.bin")});
  // Finding nothing is exit code 1 with no output, so a script can tell it from a match.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");

  // patch: exactly the palette's bytes and the checksum change.
  r = run({"patch", path, dir.file("none.bin"), "--offset", "$1A2C0"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string patched = bytes_of(read_bytes(path));
  uint16_t old_sum = static_cast<uint16_t>(
      static_cast<uint8_t>(rom[0x18E]) << 8 | static_cast<uint8_t>(rom[0x18F]));
  // The expected image is built independently from the untouched rom. The palette has to go in
  // before the sum is taken, since its bytes count towards it, and the sum is stored last.
  std::string want = rom;
  want.replace(0x1A2C0, 32, be_bytes(make_line(3)));
  uint16_t new_sum = sum_words(want, want.size() - 1);
  put_be(want, 0x18E, new_sum);
  // Comparing inside the argument keeps a failure message short; given the two strings, GoogleTest
  // would print images of 300 KB.
  EXPECT_EQ(patched == want, true);
  char line[64];
  std::snprintf(line, sizeof line, "checksum $%04X -> $%04X\n", old_sum,
                new_sum);
  // patch reports the checksum on the error stream, while checksum --fix further down reports it
  // on standard output.
  EXPECT_EQ(r.err, line);
  r = run({"checksum", path});
  EXPECT_EQ(r.status, 0);
  std::snprintf(line, sizeof line, "stored $%04X, computed $%04X\n", new_sum,
                new_sum);
  EXPECT_EQ(r.out, line);

  // A stored checksum that is wrong, then fixed.
  put_be(patched, 0x18E, static_cast<uint16_t>(new_sum ^ 0x1234));
  write_bytes(path, as_bytes(patched));
  r = run({"checksum", path});
  EXPECT_EQ(r.status, 1);
  r = run({"checksum", "--fix", path});
  EXPECT_EQ(r.status, 0);
  std::snprintf(line, sizeof line, "checksum $%04X -> $%04X\n",
                new_sum ^ 0x1234, new_sum);
  EXPECT_EQ(r.out, line);
  // The repair has to restore the image byte for byte, which also shows that nothing but the
  // checksum was touched.
  EXPECT_EQ(bytes_of(read_bytes(path)), want);
}

// The words at a ROM's offset, big-endian.
word_list words_at(const std::string &rom, size_t at, size_t count) {
  word_list words;
  // The caller has to make sure that at + 2 * count does not pass the end of the string, as the
  // index is not checked. The casts to uint8_t come first because char may be signed, and a byte
  // such as $EE would otherwise fill the upper bits with ones.
  for (size_t i = 0; i < count; i++)
    words.push_back(
        static_cast<uint16_t>(static_cast<uint8_t>(rom[at + 2 * i]) << 8 |
                              static_cast<uint8_t>(rom[at + 2 * i + 1])));
  return words;
}

// Where the place is an entry, a ROM and a state agree: the same palette
// goes to the same entries of a state's colour memory and of a ROM's
// palette whose entry 0 is at --offset (--offset-of 0), a level palette to
// 16 to 63; without --offset-of, a ROM's --offset is where the first entry
// written goes, as it always was.
TEST(game_files, patch_puts_entries_at_their_numbers_in_a_rom_and_a_state) {
  temp_folder dir;
  word_list colours(64);
  // The remainder is taken first, then the shift, then the or: entry 10 gives 2 << 9 | $20 =
  // $0420. Every word here has green level 2.
  for (size_t e = 0; e < colours.size(); e++)
    colours[e] = static_cast<uint16_t>(e % 8 << 9 | 0x0020);
  const std::string state = make_state(colours, std::string(0x10000, '\0'));
  std::string rom = make_rom(0x10000, 7);
  const size_t at = 0x8000;
  place_words(rom, at, colours);
  word_list level(48);
  // These words have no green, so none of them equals a word of colours, and any entry that was
  // written can be told from one that was not.
  for (size_t i = 0; i < level.size(); i++)
    level[i] = static_cast<uint16_t>(0x0E00 | (i % 8) << 1);
  write_bytes(dir.file("level.bin"), as_bytes(be_bytes(level)));
  const std::string palette = dir.file("level.bin"),
                    state_path = dir.file("game.gs0"),
                    rom_path = dir.file("game.bin");
  // The four cases write entries 16 to 63, 0 to 47, 20 to 23, and 40 to 55. In the last, --at 8
  // numbers the palette 8 to 55 and --entries cuts it by those numbers.
  for (std::vector<std::string> options :
       {std::vector<std::string>{},
        {"--at", "0"},
        {"--entries", "20-23"},
        {"--at", "8", "--entries", "40:56"}}) {
    // patch changes its file in place, so both start afresh for each set of options.
    write_bytes(state_path, as_bytes(state));
    write_bytes(rom_path, as_bytes(rom));
    std::vector<std::string> to_state = {"patch", state_path, palette},
                             to_rom = {"patch",    rom_path, palette,
                                       "--offset", "$8000",  "--offset-of",
                                       "0"};
    to_state.insert(to_state.end(), options.begin(), options.end());
    to_rom.insert(to_rom.end(), options.begin(), options.end());
    run_result a = run(to_state), b = run(to_rom);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    const std::string patched = bytes_of(read_bytes(rom_path));
    word_list in_state(64);
    // A state stores each colour with its low byte first, starting at $112, so the high byte of
    // entry e is at $113 + 2 * e. The ROM holds the same words high byte first.
    for (size_t e = 0; e < 64; e++)
      in_state[e] = static_cast<uint16_t>(
          static_cast<uint8_t>(read_bytes(state_path)[0x113 + 2 * e]) << 8 |
          static_cast<uint8_t>(read_bytes(state_path)[0x112 + 2 * e]));
    EXPECT_EQ(words_at(patched, at, 64), in_state);
    // Without this, two patches that wrote nothing would agree as well and the case would pass.
    EXPECT_NE(in_state, colours);
    // With no options the destination is known exactly: the level palette's 48 words go to 16 to
    // 63 and the first line stays as it was.
    if (options.empty()) {
      EXPECT_EQ(word_list(in_state.begin(), in_state.begin() + 16),
                word_list(colours.begin(), colours.begin() + 16));
      EXPECT_EQ(word_list(in_state.begin() + 16, in_state.end()), level);
    }
  }
  // Without --offset-of the first entry written goes at --offset.
  write_bytes(rom_path, as_bytes(rom));
  // Entry 16 is the first one written, so it lands at $8000 itself and not 32 bytes further on,
  // where --offset-of 0 would put it.
  run_result r = run({"patch", rom_path, palette, "--offset", "$8000",
                      "--entries", "16 to 31"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, palette + ": entries 16 to 63 (level palette)\n");
  const std::string patched = bytes_of(read_bytes(rom_path));
  EXPECT_EQ(words_at(patched, at, 16),
            word_list(level.begin(), level.begin() + 16));
  // Sixteen words fill 32 bytes, and what follows them must be unchanged.
  EXPECT_EQ(words_at(patched, at + 32, 32),
            word_list(colours.begin() + 16, colours.begin() + 48));
  // Refusals, with nothing written.
  write_bytes(rom_path, as_bytes(rom));
  write_bytes(state_path, as_bytes(state));
  struct {
    std::vector<std::string> args;
    std::string line;
  } refused[] = {
      {{"patch", rom_path, palette, "--offset", "$8000", "--offset-of", "20"},
       "level-palette: --offset-of 20: the palette's entries start at 16, "
       "before the entry at --offset"},
      {{"patch", rom_path, palette, "--offset-of", "0"},
       "level-palette: --offset-of goes with --offset: the entry that lies "
       "there"},
      {{"patch", state_path, palette, "--offset", "$20"},
       "level-palette: a save state takes no --offset: the palette's entries "
       "go to their numbers in its colour memory (--at moves them)"},
      {{"patch", state_path, palette, "--entries", "0:16"},
       "level-palette: --entries 0:16: 0 is before the input's first entry; "
       "its entries are 16 to 63"},
  };
  // The first case would need entry 16 to lie four words before the offset given, and the second
  // has no offset to count from; all four are usage errors with exit code 2.
  for (const auto &c : refused) {
    r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line);
  }
  // The files are written once before the refusals and compared once after them, so a write by any
  // of the four would show.
  EXPECT_EQ(bytes_of(read_bytes(rom_path)), rom);
  EXPECT_EQ(bytes_of(read_bytes(state_path)), state);
}

TEST(game_files, save_states_and_refusals) {
  temp_folder dir;
  word_list colours = make_line(4);
  // The words after those of make_line are filled with $0222 up to 64, the full colour memory that
  // extract takes from a state.
  colours.resize(64, 0x0222);
  std::string state = make_state(colours, std::string(0x10000, '\x34'));
  std::string path = dir.file("game.gs0");
  write_bytes(path, as_bytes(state));
  run_result r = run({"extract", path, dir.file("pal.bin")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(bytes_of(read_bytes(dir.file("pal.bin"))), be_bytes(colours));
  write_bytes(dir.file("new.asm"), as_bytes("\tdc.w $0EEE,$000E\n"));
  r = run({"patch", path, dir.file("new.asm")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Two words are given, so four bytes change, low byte first: $0EEE becomes EE 0E and $000E
  // becomes 0E 00.
  std::string want = state;
  want[0x112] = '\xEE';
  want[0x113] = '\x0E';
  want[0x114] = '\x0E';
  want[0x115] = '\x00';
  EXPECT_TRUE(bytes_of(read_bytes(path)) == want);

  std::string rom = make_rom(0x8000, 5);
  write_bytes(dir.file("rom.bin"), as_bytes(rom));
  write_bytes(dir.file("plain.bin"), as_bytes(make_rom(0x8000, 5, false)));
  // A 512-byte header and one block of 16 KB, with the marker bytes $AA $BB at 8 and 9: the layout
  // of an interleaved SMD image.
  std::string smd(512 + 16384, '\0');
  smd[8] = '\xAA';
  smd[9] = '\xBB';
  write_bytes(dir.file("game.smd"), as_bytes(smd));
  // Cut to $20000 = 131072 bytes, which is below the 140408 that the message gives as the size of
  // a state.
  write_bytes(dir.file("short.gs1"), as_bytes(state.substr(0, 0x20000)));
  struct {
    std::vector<std::string> args;
    int status;
    // In the case of $7FF0, 32 bytes would end at $8010, past the $8000 of the file. The offset
    // given as 256 is decimal and comes back as $100, because messages show offsets in
    // hexadecimal.
    std::string line;
  } cases[] = {
      {{"extract", dir.file("rom.bin"), dir.file("o.bin")},
       2,
       "level-palette: a ROM needs --offset"},
      {{"extract", dir.file("rom.bin"), dir.file("o.bin"), "--offset", "$801"},
       1,
       "level-palette: " + dir.file("rom.bin") +
           ": offset $801 in a file of $8000 bytes: the offset must be even"},
      {{"extract", dir.file("rom.bin"), dir.file("o.bin"), "--offset", "$7FF0"},
       1,
       "level-palette: " + dir.file("rom.bin") +
           ": offset $7FF0 in a file of $8000 bytes: the palette's 32 bytes "
           "do not fit"},
      {{"extract", dir.file("rom.bin"), dir.file("o.bin"), "--offset", "256"},
       1,
       "level-palette: " + dir.file("rom.bin") +
           ": offset $100 in a file of $8000 bytes: below $200 lie the "
           "vectors and the header, not a palette"},
      {{"extract", dir.file("game.smd"), dir.file("o.bin"), "--offset", "$200"},
       1,
       "level-palette: " + dir.file("game.smd") +
           ": interleaved ROM: convert it to a plain binary first"},
      {{"patch", dir.file("game.smd"), dir.file("new.asm"), "--offset", "$200"},
       1,
       "level-palette: " + dir.file("game.smd") +
           ": interleaved ROM: convert it to a plain binary first"},
      {{"extract", path, dir.file("o.bin"), "--offset", "$200"},
       2,
       "level-palette: a save state takes no --offset: its colour memory is "
       "all four lines"},
      {{"checksum", dir.file("plain.bin")},
       1,
       "level-palette: " + dir.file("plain.bin") + ": no console header"},
      {{"extract", dir.file("rom.bin"), dir.file("o.bin"), "--offset", "x1"},
       2,
       "level-palette: --offset takes $1A2C0, 0x1A2C0 or a decimal number, "
       "not 'x1'"},
      {{"checksum", "--to", "asm", dir.file("rom.bin")},
       2,
       "level-palette: checksum does not take --to"},
  };
  for (const auto &c : cases) {
    r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line);
  }
  // The extract cases share this output name, so one check after the loop covers them all.
  EXPECT_FALSE(std::filesystem::exists(dir.file("o.bin")));
  // A state by its name that is too short is refused as one.
  r = run({"extract", dir.file("short.gs1"), dir.file("o.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "level-palette: " + dir.file("short.gs1") +
                       ": not a save state: 131072 bytes, fewer than the "
                       "140408 of a GST state\n");
  // Without a header: written, the checksum left, with a warning.
  r = run({"patch", dir.file("plain.bin"), dir.file("new.asm"), "--offset",
           "$400"});
  // A ROM without a header has no place for a checksum; the palette is written all the same, and
  // the warning does not change the exit code.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "level-palette: " + dir.file("plain.bin") +
                       ": warning: no console header: checksum left as it "
                       "is\n");
}
