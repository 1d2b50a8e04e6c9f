#pragma once
// Names of texture files as the pick lists and file names show them.
#include <cstdint>
#include <string>

namespace zn {

// The bare name of FileName: without folder (either separator, since stored
// names may carry the other system's "\") and without its last extension.
// "C:\Tex\Brick.$03000001.Texture" gives "Brick.$03000001".
std::string TextureBaseName(const std::string& fileName);

// Upper-cased last extension with its point (".JPG"); empty without one.
std::string UpperExtension(const std::string& fileName);

// The name a texture saved into a texture folder gets: Folder, the bare name
// of FileName, ".$", ID as 8 upper-case hexadecimal digits, ".Texture".
std::string TextureFileNameFor(const std::string& folder, const std::string& fileName, int32_t id);

}  // namespace zn
