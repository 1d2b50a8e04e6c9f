#pragma once
// One cell of a document window's page thumbnail list: the page's
// thumbnail (rendered and cached on the page at first need) with a soft
// shadow, the thumbnail of its master page behind it, a label with the page
// number, and a frame around the thumbnail of the page the window shows.
// GUI thread only (it renders and caches thumbnails).
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

class TznPagelist;
class TznPageObj;

inline constexpr int32_t kThumbPanelWidth = 174;
inline constexpr int32_t kThumbNodeHeight = 164;
inline constexpr int32_t kThumbSize = 120;
inline constexpr TColor32 kThumbBackground = 0x80FFFFFF;
inline constexpr TColor32 kThumbCellColour = 0xFFF5F5F5;
// A master page's thumbnail sits this far right of and above the page's.
inline constexpr int32_t kThumbMasterOffset = 8;
// Room below the thumbnail for the label, and the label's distance from
// the cell's bottom.
inline constexpr int32_t kThumbLabelRoom = 20;
inline constexpr int32_t kThumbLabelFromBottom = 24;
inline constexpr TColor32 kThumbLabelColour = 0xFF000000;
inline constexpr TColor32 kThumbMasterLabelColour = 0xFF0064C8;  // RGB(0, 100, 200)
// The frame of the shown page, from the inside out.
inline constexpr TColor32 kThumbShownFrame[] = {0xFF0000FF, 0xFF887777, 0xFF99C1DA,
                                                0xFF99C1DA, 0xFF99C1DA, 0xFF99C1DA};

// The page's cached thumbnail, rendered and cached first when it has none;
// null for a page without size.
const TBitmap32* PageThumbnail(TznPageObj& page);

// Index of the master page shown under page Index of Pages: -1 when the
// page shows none, names itself or a place outside the list.
int32_t ShownMasterIndex(const TznPagelist& pages, int32_t index);

// "3", "(Master) 3", "3 \"Front\" --> (1)" ...
std::string PageNodeLabel(const TznPagelist& pages, int32_t index);

// The cell of page Index, W x H pixels; Shown frames the thumbnail. A cell
// whose index holds no page stays empty (only the cell colour).
std::unique_ptr<TBitmap32> PaintPageNode(TznPagelist& pages, int32_t index, bool shown, int32_t w, int32_t h);

// "Page 3|\"Front\"\r210 x 297 mm": the hint over a page's node.
std::string PageNodeHint(const TznPagelist& pages, int32_t index);

}  // namespace zn
