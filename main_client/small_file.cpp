// Small files: the kind and the size are looked at before the file is opened,
// and the read stops one byte past the size seen, so a file that grew
// meanwhile is refused.
#include "main_client/small_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

SmallFileRead ReadSmallFile(const std::string& path, size_t maxBytes, std::string* contents,
                            std::string* error) {
  std::error_code code;
  const fs::file_status status = fs::status(path, code);
  if (status.type() == fs::file_type::not_found) return SmallFileRead::Missing;
  if (code) {
    *error = path + ": " + code.message();
    return SmallFileRead::Refused;
  }
  if (status.type() != fs::file_type::regular) {
    *error = path + " is not a regular file";
    return SmallFileRead::Refused;
  }
  const uintmax_t size = fs::file_size(path, code);
  if (code || size > maxBytes) {
    *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return SmallFileRead::Refused;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return SmallFileRead::Refused;
  }
  std::string text(static_cast<size_t>(size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    *error = "cannot read " + path;
    return SmallFileRead::Refused;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > size) {
    *error = path + " grew while it was read";
    return SmallFileRead::Refused;
  }
  *contents = std::move(text);
  return SmallFileRead::Read;
}
