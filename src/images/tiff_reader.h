#pragma once
// TIFF pictures from bytes in memory, through libtiff (Qt's readers here
// have no TIFF plug-in). The first page is read as 32-bit ARGB.
#include <cstdint>
#include <string>
#include <vector>

class QImage;

namespace zn {

// The bytes start with a TIFF byte-order mark and magic number.
bool IsTiffData(const std::vector<uint8_t>& bytes);
// The first page; a null image with the reason in Error for a damaged or
// too large picture.
QImage ReadTiffImage(const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace zn
