#include "cycle_table.h"

#include "formats/palette_set.h"

namespace {

// The RAM words both games keep their first cycle's timer and frame in
// (Sonic 1's v_pcyc_time and v_pcyc_num, Sonic 2's PalCycle_Timer and
// PalCycle_Frame), and Sonic 2's others.
constexpr uint32_t timer_1 = 0xFFF634, frame_1 = 0xFFF632;
constexpr uint32_t s2_timer_2 = 0xFFF666, s2_frame_2 = 0xFFF652;
constexpr uint32_t s2_timer_3 = 0xFFF668, s2_frame_3 = 0xFFF654;
constexpr uint32_t s2_frame_cnz = 0xFFF650;

// One cycle of the table: the version, the sections it plays in ('|'
// between them), the cycle as a palette set's line writes it, and where
// the game keeps its timer and frame.
struct table_row {
  const char *version;
  const char *sections;
  const char *line;
  cycle_ram ram;
};

// Sonic 1: the routine of each zone (PalCycle_Index), its file, where it
// writes (v_pal_dry + the offset: entry offset / 2), its timer (every
// timer + 1 frames) and how it steps its frame.
const table_row rows[] = {
    // PalCycle_GHZ (and the ending's): 4 frames of 4 words into $50.
    {"S1",
     "Green Hill Zone Act 1|Green Hill Zone Act 2|Green Hill Zone Act 3|"
     "Ending",
     "cycle \"../palette/Cycle - GHZ.bin\" at 40 count 4 every 6",
     {timer_1, frame_1, 1, false}},
    // PalCycle_Title, the same routine with the title's water.
    {"S1",
     "Title Screen",
     "cycle \"palette/Cycle - Title Screen Water.bin\" at 40 count 4 every 6",
     {timer_1, frame_1, 1, false}},
    // PalCycle_LZ's waterfalls: 4 frames of 4 words into $56 of the dry
    // palette and of the water one (the conveyor belts follow a sequence
    // and are left out); Scrap Brain 3 is Labyrinth's fourth act, with its
    // own file.
    {"S1",
     "Labyrinth Zone Act 1|Labyrinth Zone Act 2|Labyrinth Zone Act 3",
     "cycle \"../palette/Cycle - LZ Waterfall.bin\" at 43 count 4 every 3 "
     "palette both",
     {timer_1, frame_1, 1, false}},
    {"S1",
     "Scrap Brain Zone Act 3",
     "cycle \"../palette/Cycle - SBZ3 Waterfall.bin\" at 43 count 4 every 3 "
     "palette both",
     {timer_1, frame_1, 1, false}},
    // PalCycle_SLZ: adds one before it writes, 6 frames of 3 words into
    // $56, $5A and $5C.
    {"S1",
     "Star Light Zone Act 1|Star Light Zone Act 2|Star Light Zone Act 3",
     "cycle \"../palette/Cycle - SLZ.bin\" at 43,45,46 count 3 every 8 start 1",
     {timer_1, frame_1, 1, true}},
    // PalCycle_SYZ: one timer, 4 frames of 4 words into $6E and of 2 words
    // into $76 and $7A.
    {"S1",
     "Spring Yard Zone Act 1|Spring Yard Zone Act 2|Spring Yard Zone Act 3",
     "cycle \"../palette/Cycle - SYZ1.bin\" at 55 count 4 every 6",
     {timer_1, frame_1, 1, false}},
    {"S1",
     "Spring Yard Zone Act 1|Spring Yard Zone Act 2|Spring Yard Zone Act 3",
     "cycle \"../palette/Cycle - SYZ2.bin\" at 59,61 count 2 every 6",
     {timer_1, frame_1, 1, false}},
    // PalCycle_SBZ's conveyor belts (its palette scripts are left out):
    // 3 words into $58 from word 2, 1, then 0 of the file, every 2 frames
    // in act 1, every frame in act 2 and the final zone.
    {"S1",
     "Scrap Brain Zone Act 1",
     "cycle \"../palette/Cycle - SBZ 4.bin\" at 44 count 3 every 2 order 2,1,0",
     {}},
    {"S1",
     "Scrap Brain Zone Act 2|Final Zone",
     "cycle \"../palette/Cycle - SBZ 10.bin\" at 44 count 3 every 1 order "
     "2,1,0",
     {}},

    // Sonic 2 (PalCycle, by zone; Normal_palette_line2 is $20 on, line 3
    // $40, line 4 $60).
    // PalCycle_EHZ: 4 frames of 4 words into line 2 + 6 and + $1C.
    {"S2",
     "Emerald Hill Zone Act 1|Emerald Hill Zone Act 2",
     "cycle \"../art/palettes/EHZ ARZ Water.bin\" at 19,20,30,31 count 4 every "
     "8",
     {timer_1, frame_1, 1, false}},
    // PalCycle_CPZ (and the Death Egg's): one timer, three frames.
    {"S2",
     "Chemical Plant Zone Act 1|Chemical Plant Zone Act 2|Death Egg Zone",
     "cycle \"../art/palettes/CPZ Cycle 1.bin\" at 60 count 3 every 8",
     {timer_1, frame_1, 6, false}},
    {"S2",
     "Chemical Plant Zone Act 1|Chemical Plant Zone Act 2|Death Egg Zone",
     "cycle \"../art/palettes/CPZ Cycle 2.bin\" at 63 count 1 every 8",
     {timer_1, s2_frame_2, 2, false}},
    {"S2",
     "Chemical Plant Zone Act 1|Chemical Plant Zone Act 2|Death Egg Zone",
     "cycle \"../art/palettes/CPZ Cycle 3.bin\" at 47 count 1 every 8",
     {timer_1, s2_frame_3, 2, false}},
    // PalCycle_ARZ: the same file into line 3 + 4.
    {"S2",
     "Aquatic Ruin Zone Act 1|Aquatic Ruin Zone Act 2",
     "cycle \"../art/palettes/EHZ ARZ Water.bin\" at 34 count 4 every 6",
     {timer_1, frame_1, 1, false}},
    // PalCycle_CNZ: 3 frames; frame f writes words f, f + 3, f + 6, ... of
    // cycle 1 into $4A, $4C, $4E, $56, $58, $5A and of cycle 3 into $64,
    // $66, $68: a cycle of one entry each. Cycle 4, 18 frames of 3 words
    // with their own frame, goes backwards into line 4 + $12. (The boss's
    // cycles are left out.)
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 1.bin\" at 37 count 1 every 8 order "
     "0,1,2",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 1.bin\" at 38 count 1 every 8 order "
     "3,4,5",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 1.bin\" at 39 count 1 every 8 order "
     "6,7,8",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 1.bin\" at 43 count 1 every 8 order "
     "9,10,11",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 1.bin\" at 44 count 1 every 8 order "
     "12,13,14",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 1.bin\" at 45 count 1 every 8 order "
     "15,16,17",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 3.bin\" at 50 count 1 every 8 order "
     "0,1,2",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 3.bin\" at 51 count 1 every 8 order "
     "3,4,5",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 3.bin\" at 52 count 1 every 8 order "
     "6,7,8",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Casino Night Zone Act 1|Casino Night Zone Act 2",
     "cycle \"../art/palettes/CNZ Cycle 4.bin\" at 59,58,57 count 3 every 8 "
     "order 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17",
     {timer_1, s2_frame_cnz, 2, false}},
    // PalCycle_MCZ: the lanterns into line 2 + $16 (while no boss fights).
    {"S2",
     "Mystic Cave Zone Act 1|Mystic Cave Zone Act 2",
     "cycle \"../art/palettes/MCZ Lantern.bin\" at 27 count 1 every 2",
     {timer_1, frame_1, 2, false}},
    // PalCycle_OOZ: 4 frames of 4 words a word apart into line 3 + $14.
    {"S2",
     "Oil Ocean Zone Act 1|Oil Ocean Zone Act 2",
     "cycle \"../art/palettes/OOZ Oil.bin\" at 42 count 4 every 8 order "
     "0,1,2,3",
     {timer_1, frame_1, 2, false}},
    // PalCycle_MTZ: three timers.
    {"S2",
     "Metropolis Zone Act 1|Metropolis Zone Act 2|Metropolis Zone Act 3",
     "cycle \"../art/palettes/MTZ Cycle 1.bin\" at 37 count 1 every 18",
     {timer_1, frame_1, 2, false}},
    {"S2",
     "Metropolis Zone Act 1|Metropolis Zone Act 2|Metropolis Zone Act 3",
     "cycle \"../art/palettes/MTZ Cycle 2.bin\" at 33 count 3 every 3 order "
     "0,1,2",
     {s2_timer_2, s2_frame_2, 2, false}},
    {"S2",
     "Metropolis Zone Act 1|Metropolis Zone Act 2|Metropolis Zone Act 3",
     "cycle \"../art/palettes/MTZ Cycle 3.bin\" at 47 count 1 every 10",
     {s2_timer_3, s2_frame_3, 2, false}},
    // PalCycle_WFZ (and Sky Chase's): the fire into line 3 + $E (the
    // conveyor belt, which an object switches to, is left out) and two
    // lights.
    {"S2",
     "Wing Fortress Zone|Sky Chase Zone",
     "cycle \"../art/palettes/WFZ Fire Cycle.bin\" at 39 count 4 every 2",
     {timer_1, frame_1, 8, false}},
    {"S2",
     "Wing Fortress Zone|Sky Chase Zone",
     "cycle \"../art/palettes/WFZ Cycle 1.bin\" at 46 count 1 every 4",
     {s2_timer_2, s2_frame_2, 2, false}},
    {"S2",
     "Wing Fortress Zone|Sky Chase Zone",
     "cycle \"../art/palettes/WFZ Cycle 2.bin\" at 47 count 1 every 6",
     {s2_timer_3, s2_frame_3, 2, false}},
};

// Whether a row plays in a section ("a|b|c" holds b).
bool plays_in(const char *sections, const std::string &section) {
  std::string all = std::string("|") + sections + "|";
  return all.find("|" + section + "|") != std::string::npos;
}

// A word of the RAM (64 KiB from $FF0000, the 68000's own byte order).
int ram_word(const std::string &ram, uint32_t address) {
  size_t at = address & 0xFFFF;
  if (at + 1 >= ram.size())
    return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(ram[at]) << 8 |
                              static_cast<uint8_t>(ram[at + 1]));
}

} // namespace

std::vector<zone_cycle> zone_cycles(const std::string &version,
                                    const std::string &section) {
  std::string name = section;
  size_t slash = name.rfind('\\');
  if (slash != std::string::npos)
    name = name.substr(slash + 1);
  std::vector<zone_cycle> cycles;
  for (const table_row &row : rows) {
    if (version != row.version || !plays_in(row.sections, name))
      continue;
    palette_set set = read_palette_set(row.line);
    for (const palette_set_cycle &c : set.cycles)
      cycles.push_back({c.cycle, row.ram});
  }
  return cycles;
}

std::vector<colour_cycle> cycles_of_zone(const std::string &version,
                                         const std::string &section) {
  std::vector<colour_cycle> cycles;
  for (const zone_cycle &z : zone_cycles(version, section))
    cycles.push_back(z.cycle);
  return cycles;
}

bool timing_from_ram(const zone_cycle &z, const std::string &ram, int frames,
                     cycle_timing &timing) {
  const cycle_ram &r = z.ram;
  if (r.timer == 0 || r.frame == 0 || frames <= 0 || r.frame_step <= 0 ||
      ram.size() < 0x10000)
    return false;
  int timer = ram_word(ram, r.timer);
  int value = static_cast<uint16_t>(ram_word(ram, r.frame));
  if (timer < 0 || timer >= z.cycle.period || value % r.frame_step)
    return false;
  // The frame shown now: the one before the next, or the one the counter
  // holds when the routine adds first.
  int counter = value / r.frame_step;
  int now = r.counts_first ? counter : counter - 1;
  timing.frame = ((now % frames) + frames) % frames;
  // The routine writes the next frame when the timer passes 0: timer + 1
  // frames from now, that is period - 1 - timer frames of this one gone.
  timing.elapsed = z.cycle.period - 1 - timer;
  return true;
}
