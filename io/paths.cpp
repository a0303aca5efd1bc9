#include "paths.h"

#include "platform.h"

#include <filesystem>

std::string folder_of(const std::string &path) {
  size_t root = path_root_length(path);
  std::string::size_type slash = path.find_last_of(path_separators());
  if (slash == std::string::npos || slash < root)
    return root > 0 ? path.substr(0, root) : ".";
  return path.substr(0, slash);
}

std::string file_name_of(const std::string &path) {
  size_t root = path_root_length(path);
  std::string::size_type slash = path.find_last_of(path_separators());
  if (slash == std::string::npos || slash < root)
    return path.substr(root);
  return path.substr(slash + 1);
}

std::string extension_of(const std::string &path) {
  std::string name = file_name_of(path);
  std::string::size_type dot = name.rfind('.');
  if (dot == std::string::npos)
    return "";
  // ".gpl" gives "gpl" here, while base_name_of keeps it whole.
  std::string extension = name.substr(dot + 1);
  for (char &c : extension)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

std::string base_name_of(const std::string &path) {
  std::string name = file_name_of(path);
  std::string::size_type dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name;
}

std::string path_in(const std::string &folder, const std::string &name) {
  if (is_absolute_path(name))
    return name;
  if (folder.empty() || folder == ".")
    return name;
  bool ends_in_separator =
      std::string(path_separators()).find(folder.back()) != std::string::npos;
  return folder + (ends_in_separator ? "" : "/") + name;
}

namespace {

// path as a name relative to base, both absolute, by their text alone (""
// when there is none, as between two drives).
std::string relative_text(const std::filesystem::path &path,
                          const std::filesystem::path &base) {
  return path.lexically_normal()
      .lexically_relative(base.lexically_normal())
      .generic_u8string();
}

} // namespace

std::string name_from(const std::string &folder, const std::string &path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Names are UTF-8 whatever the system's own code page, and written with
  // "/", which every system reads.
  fs::path whole = fs::absolute(fs::u8path(path), error);
  if (error)
    return path;
  fs::path base = fs::absolute(fs::u8path(folder), error);
  if (error)
    return whole.lexically_normal().generic_u8string();
  std::string name = relative_text(whole, base);
  if (!fs::exists(whole, error))
    return name.empty() ? whole.lexically_normal().generic_u8string() : name;
  // The system reads ".." from the folder a link leads to, not from the
  // link's own: the name must reach this very file from there.
  auto reaches = [&](const std::string &n) {
    return !n.empty() && same_file(path_in(folder, n), path);
  };
  if (reaches(name))
    return name;
  // From the real folder to the file's real folder (the file keeps its
  // own name, a link or not).
  std::error_code base_error;
  fs::path real_base = fs::canonical(base, base_error);
  fs::path real_file = fs::canonical(whole.parent_path(), error);
  if (base_error || error)
    return whole.lexically_normal().generic_u8string();
  real_file /= whole.filename();
  name = relative_text(real_file, real_base);
  if (reaches(name))
    return name;
  return real_file.generic_u8string();
}

utf8_arguments::utf8_arguments(int argc, char **argv)
    : text(program_arguments(argc, argv)) {
  for (std::string &argument : text)
    pointers.push_back(&argument[0]);
  pointers.push_back(nullptr);
}
