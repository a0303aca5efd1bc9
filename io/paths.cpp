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
  fs::path relative =
      whole.lexically_normal().lexically_relative(base.lexically_normal());
  if (relative.empty())
    return whole.lexically_normal().generic_u8string();
  return relative.generic_u8string();
}

utf8_arguments::utf8_arguments(int argc, char **argv)
    : text(program_arguments(argc, argv)) {
  for (std::string &argument : text)
    pointers.push_back(&argument[0]);
  pointers.push_back(nullptr);
}
