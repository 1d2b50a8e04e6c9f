#pragma once
// TIFF pictures from bytes in memory, through libtiff (Qt's readers here
// have no TIFF plug-in). The first page is read as 32-bit ARGB, or, for 8-bit
// CMYK and CIE L*a*b* pictures, in their own colour model.
#include <cstdint>
#include <string>
#include <vector>

#include "images/native_image_data.h"

class QImage;

namespace zn {

// The bytes start with a TIFF byte-order mark and magic number.
bool IsTiffData(const std::vector<uint8_t>& bytes);
// The first page; a null image with the reason in Error for a damaged or
// too large picture.
QImage ReadTiffImage(const std::vector<uint8_t>& bytes, std::string& error);
// The first page of an 8-bit CMYK picture (ink set CMYK, samples side by
// side) as format 7 (each byte 255 minus the ink), of an 8-bit CIE L*a*b*
// picture as format 5 (L, b, a); null for any other TIFF, which
// ReadTiffImage reads, and for a damaged one.
TRef<TNativeImageData> ReadTiffInkImage(const std::vector<uint8_t>& bytes);

}  // namespace zn
