#pragma once
// TranslateWmf turns a Windows metafile (with or without the placeable
// header) into the records of an enhanced metafile, so that one decoder
// (emf_decoder.h) reads both kinds.
//
// The logical coordinates of the drawing map onto its frame: the placeable
// header's bounding box at its units per inch, or else the first window
// the file sets (or the extent of its points) at 96 units per inch. The
// file's own window records then scale the drawing into that frame; its
// viewport and map-mode records are left out, since the frame is the
// device. The records translated are the pen, brush and font objects
// (other objects keep their slot in the object table and draw nothing), the
// saved states, lines, polylines, polygons, poly-polygons, rectangles,
// rounded rectangles, ellipses, arcs, chords, pies, device-independent
// bitmaps and text (its 8-bit characters read in the Windows code page).
//
// Every record's size is checked against the bytes left and every count
// against the record; the translation stops at a record that does not fit.
// Nullopt when the bytes do not start with a Windows-metafile header.
#include <cstdint>
#include <optional>
#include <vector>

#include "import/emf/emf_bytes.h"

namespace zn {

inline constexpr uint32_t kPlaceableWmfKey = 0x9AC6CDD7;

std::optional<std::vector<uint8_t>> TranslateWmf(TEmfBytes wmf);

}  // namespace zn
