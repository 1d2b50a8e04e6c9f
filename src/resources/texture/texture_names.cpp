/*
 * Builds and takes apart texture file names as plain text, without touching the disk; the folder
 * is cut off first so that a dot in a folder name is not taken for the start of an extension.
 */
#include "resources/texture/texture_names.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace zn {
namespace {

std::string BareFileName(const std::string& fileName) {
  const size_t slash = fileName.find_last_of("/\\");
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

}  // namespace

std::string TextureBaseName(const std::string& fileName) {
  std::string name = BareFileName(fileName);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

std::string UpperExtension(const std::string& fileName) {
  const std::string name = BareFileName(fileName);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = name.substr(dot);
  // toupper needs a value in the unsigned char range; a negative char would be undefined
  // behaviour.
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

std::string TextureFileNameFor(const std::string& folder, const std::string& fileName, int32_t id) {
  // Eight digits and the closing zero.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(id));
  return (std::filesystem::path(folder) / (TextureBaseName(fileName) + ".$" + hex + ".Texture")).string();
}

}  // namespace zn
