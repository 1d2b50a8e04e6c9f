#pragma once
// The selected objects as a clip-art file: every curve of every object one
// path, coloured as the object shows it, the whole moved to the origin and
// scaled so that its larger side fills the format's 200-unit range.
#include <optional>
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "import/clipart/clip_art_file.h"

namespace zn {

class IznLinkObj;

// Conics become Beziers within this distance.
inline constexpr float kClipArtFlatness = 0.2f;
// The side the larger extent of the paths is scaled to.
inline constexpr float kClipArtSide = 200;

// One path per curve of Links: the curve's fill colour, or the object's
// style's fill when it has a style, and the style's line colour and width
// when it draws a line. A colour that is no plain colour (a gradient, a
// texture) fills or strokes nothing.
TClipArtPaths ClipArtPathsOf(const std::vector<TRef<IznLinkObj>>& links);
// Moves the paths' joint bounds to the origin and scales them, pen widths
// alike, so that the larger side becomes Side. Nothing for no paths or
// joint bounds without extent.
void FitClipArtPaths(TClipArtPaths& paths, float side = kClipArtSide);
// The file of Links' curves; none when they have no curves or compressing
// fails.
std::optional<std::string> SelectionClipArt(const std::vector<TRef<IznLinkObj>>& links);

}  // namespace zn
