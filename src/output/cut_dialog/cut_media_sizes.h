#pragma once
// The media widths the cut file manager offers for the tile width: the
// common roll widths, an empty item, then every whole inch from 6 to 100
// inches, each written as its millimetres and inches.
#include <optional>
#include <string>
#include <vector>

namespace zn {

std::vector<std::string> MediaSizeItems();
// The millimetres before "mm" of a media size item; none without a
// positive number there.
std::optional<float> MediaSizeOfItem(const std::string& item);

}  // namespace zn
