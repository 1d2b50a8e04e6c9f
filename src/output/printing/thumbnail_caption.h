#pragma once
// The caption under a print item's thumbnail: "(Master) " and the number
// for a master page, else the number; " --> (n)" when a master page is shown
// under it; "*" in front for the active page. Numbers count from 1.
#include <cstdint>
#include <string>

namespace zn {

inline constexpr int32_t kNoMasterShown = -1;

std::string ThumbnailCaption(bool isMaster, int32_t pageIndex, int32_t masterIndex, bool isActive);

}  // namespace zn
