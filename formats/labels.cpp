// The names a file gives its palette: a label made from the file's name,
// and the one list of the words each language reserves, which a label
// must not be; or, for a format without labels, the file's name.
#include "format.h"

#include "io/paths.h"

namespace {

// clang-format off
// The keywords of C, from C89 to C23, and GNU C's asm.
const char *const c_keywords[] = {
    "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool", "_Complex",
    "_Decimal128", "_Decimal32", "_Decimal64", "_Generic", "_Imaginary",
    "_Noreturn", "_Static_assert", "_Thread_local", "alignas", "alignof",
    "asm", "auto", "bool", "break", "case", "char", "const", "constexpr",
    "continue", "default", "do", "double", "else", "enum", "extern", "false",
    "float", "for", "goto", "if", "inline", "int", "long", "nullptr",
    "register", "restrict", "return", "short", "signed", "sizeof", "static",
    "static_assert", "struct", "switch", "thread_local", "true", "typedef",
    "typeof", "typeof_unqual", "union", "unsigned", "void", "volatile",
    "while"};

// The keywords of C++ (to C++23) that C does not have: a header is
// included by C++ code too.
const char *const cpp_keywords[] = {
    "and", "and_eq", "bitand", "bitor", "catch", "char16_t", "char32_t",
    "char8_t", "class", "co_await", "co_return", "co_yield", "compl",
    "concept", "const_cast", "consteval", "constinit", "decltype", "delete",
    "dynamic_cast", "explicit", "export", "friend", "mutable", "namespace",
    "new", "noexcept", "not", "not_eq", "operator", "or", "or_eq", "private",
    "protected", "public", "reinterpret_cast", "requires", "static_cast",
    "template", "this", "throw", "try", "typeid", "typename", "using",
    "virtual", "wchar_t", "xor", "xor_eq"};

// Every name the GNU assembler for the 68000 takes for a register where
// the % before a register is optional (--register-prefix-optional, as
// SGDK assembles), for every CPU of the family; it refuses a label of one
// ("can't make register symbol global"), lower-case or upper-case.
const char *const gas_registers[] = {
    "a0", "a0l", "a0u", "a1", "a1l", "a1u", "a2", "a2l", "a2u", "a3", "a3l",
    "a3u", "a4", "a4l", "a4u", "a5", "a5l", "a5u", "a6", "a6l", "a6u", "a7",
    "a7l", "a7u", "ac", "ac0", "ac1", "acc", "acc0", "acc1", "acc2", "acc3",
    "accext01", "accext23", "acr0", "acr1", "acr2", "acr3", "acr4", "acr5",
    "acr6", "acr7", "acusr", "asid", "bac0", "bac1", "bac2", "bac3", "bac4",
    "bac5", "bac6", "bac7", "bad0", "bad1", "bad2", "bad3", "bad4", "bad5",
    "bad6", "bad7", "bc", "buscr", "caar", "cac", "cacr", "cal", "cc", "ccr",
    "control", "cop0", "cop1", "cop2", "cop3", "cop4", "cop5", "cop6", "cop7",
    "cpucr", "crp", "d0", "d0l", "d0u", "d1", "d1l", "d1u", "d2", "d2l", "d2u",
    "d3", "d3l", "d3u", "d4", "d4l", "d4u", "d5", "d5l", "d5u", "d6", "d6l",
    "d6u", "d7", "d7l", "d7u", "dacr0", "dacr1", "dc", "dfc", "dfcr", "drp",
    "dtt0", "dtt1", "edrambar", "flashbar", "fp", "fp0", "fp1", "fp2", "fp3",
    "fp4", "fp5", "fp6", "fp7", "fpc", "fpcr", "fpi", "fpiar", "fps", "fpsr",
    "iacr0", "iacr1", "iaddr", "ic", "isp", "itt0", "itt1", "macsr", "mask",
    "mbar", "mbar0", "mbar1", "mbar2", "mbb", "mbo", "mmubar", "mmusr", "mpcr",
    "msp", "nc", "pc", "pcr", "pcr1l0", "pcr1l1", "pcr1u0", "pcr1u1", "pcr2l0",
    "pcr2l1", "pcr2u0", "pcr2u1", "pcr3l0", "pcr3l1", "pcr3u0", "pcr3u1",
    "pcsr", "psr", "rambar", "rambar0", "rambar1", "rgpiobar", "rombar",
    "rombar0", "rombar1", "scc", "secmbar", "sfc", "sfcr", "sp", "sr", "srp",
    "ssp", "status", "tc", "tcr", "tt0", "tt1", "urp", "usp", "val", "vbr",
    "za0", "za1", "za2", "za3", "za4", "za5", "za6", "za7", "zd0", "zd1",
    "zd2", "zd3", "zd4", "zd5", "zd6", "zd7", "zpc"};

// The registers the disassemblies' assemblers (AS, asm68k) read as such
// in an operand whatever their case, so that a label of one cannot be
// used: the 68000's, and the FPU's that AS knows in any operand.
const char *const motorola_registers[] = {
    "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "ccr", "d0", "d1", "d2",
    "d3", "d4", "d5", "d6", "d7", "fp0", "fp1", "fp2", "fp3", "fp4", "fp5",
    "fp6", "fp7", "fpcr", "fpiar", "fpsr", "pc", "sp", "sr", "usp"};
// clang-format on

// Whether text is one of the words.
template <size_t n>
bool is_one_of(const char *const (&words)[n], const std::string &text) {
  for (const char *word : words)
    if (text == word)
      return true;
  return false;
}

// text in lower case, and whether its letters were all of one case.
std::string lower_case(const std::string &text, bool &one_case) {
  std::string lower;
  bool upper = false, small = false;
  for (char c : text) {
    upper = upper || (c >= 'A' && c <= 'Z');
    small = small || (c >= 'a' && c <= 'z');
    lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  one_case = !(upper && small);
  return lower;
}

} // namespace

std::string palette_name_of(const std::string &path) {
  return base_name_of(path);
}

std::string label_of_path(const std::string &path) {
  std::string label;
  bool run = false; // in a run of other characters
  for (char c : path == "-" ? std::string() : base_name_of(path)) {
    unsigned char u = static_cast<unsigned char>(c);
    bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    bool digit = u >= '0' && u <= '9';
    if (letter || digit) {
      if (run)
        label += '_';
      run = false;
      label += static_cast<char>(letter && u <= 'Z' ? u - 'A' + 'a' : u);
    } else {
      run = true;
    }
  }
  if (run && !label.empty())
    label += '_';
  if (label.empty())
    return "palette";
  if (label[0] >= '0' && label[0] <= '9')
    label.insert(0, "_");
  return label;
}

bool is_label(const std::string &text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
    return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
          (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

const char *reserved_word_kind(palette_format f, const std::string &label) {
  bool one_case = true;
  const std::string lower = lower_case(label, one_case);
  switch (format_info_of(f).labels) {
  case label_language::c:
    if (is_one_of(c_keywords, label))
      return "a C keyword";
    if (is_one_of(cpp_keywords, label))
      return "a C++ keyword";
    // The compiler's own names (__x, _X), and the program's entry point.
    if (label == "main" || label.compare(0, 2, "__") == 0 ||
        (label.size() > 1 && label[0] == '_' && label[1] >= 'A' &&
         label[1] <= 'Z'))
      return "a name C reserves";
    return nullptr;
  case label_language::gas:
    return one_case && is_one_of(gas_registers, lower)
               ? "a register of the GNU assembler"
               : nullptr;
  case label_language::motorola:
    return is_one_of(motorola_registers, lower) ? "a 68000 register" : nullptr;
  case label_language::none:
    break;
  }
  return nullptr;
}

std::string palette_name_for(palette_format f, const std::string &path,
                             const std::string &given) {
  if (!given.empty())
    return given;
  if (format_info_of(f).labels == label_language::none)
    return palette_name_of(path);
  std::string label = label_of_path(path);
  return reserved_word_kind(f, label) ? label + "_palette" : label;
}
