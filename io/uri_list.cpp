/*
 * Splits the text of a drop into lines and turns each one that is neither empty nor a comment into
 * an item. A file URI is local when a path follows its host and the host passes local_host; only
 * then is the path decoded. Lines that fit no local form are still kept, marked as not local.
 */
#include "uri_list.h"

#include "platform.h"

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// "%20" and the like back into their bytes; a stray "%" stays as it is.
std::string percent_decoded(const std::string &s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    // Both digits must lie inside the string, so a "%" with fewer than two characters after it is
    // copied as it is.
    int high = i + 2 < s.size() ? hex_digit(s[i + 1]) : -1;
    int low = i + 2 < s.size() ? hex_digit(s[i + 2]) : -1;
    if (s[i] == '%' && high >= 0 && low >= 0) {
      // For "%2F" this is 2 << 4 | 15 = 47, the byte of "/".
      out += static_cast<char>(high << 4 | low);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The host part of a file URI names this machine: none, "localhost", or
// this machine's own name.
bool local_host(const std::string &host) {
  if (host.empty() || host == "localhost")
    return true;
  return host == host_name();
}

} // namespace

std::vector<dropped_item> parse_uri_list(const std::string &uri_list) {
  std::vector<dropped_item> items;
  size_t start = 0;
  while (start < uri_list.size()) {
    size_t end = uri_list.find('\n', start);
    if (end == std::string::npos)
      end = uri_list.size();
    std::string line = uri_list.substr(start, end - start);
    start = end + 1;
    // Lines may end in CR LF, and the text may carry closing zero bytes; neither belongs to a
    // path.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\0'))
      line.pop_back();
    if (line.empty() || line[0] == '#')
      continue;
    if (line.compare(0, 7, "file://") == 0) {
      size_t slash = line.find('/', 7);
      std::string host = line.substr(
          7, slash == std::string::npos ? std::string::npos : slash - 7);
      if (slash != std::string::npos && local_host(host)) {
        items.push_back({true,
                         path_of_file_uri(percent_decoded(line.substr(slash))),
                         line});
        continue;
      }
    } else if (is_absolute_path(line)) {
      items.push_back({true, line, line}); // a plain path, as some send
      continue;
    }
    items.push_back({false, line, line});
  }
  return items;
}
