#pragma once
// TPathTextPacker: text along the first contour of a curve. Each paragraph
// is centred on the contour's text anchor (for a closed contour where a
// vertical line through the middle of its bounds meets it, else its start),
// moved along by StartOffset; later paragraphs sit on the path, earlier ones
// stacked outwards. Text longer than the contour goes on from its start. On
// bends, the step to the next character follows the curvature so that
// letters neither crowd nor gape. Without a path, or one without contours,
// nothing is placed.
#include "text/layout/text_packer.h"

namespace zn {

class TGeoCurve;

class TPathTextPacker : public TTextPacker {
 public:
  // Borrowed.
  const TGeoCurve* Path = nullptr;
  // A fraction of the contour length; only its fractional part counts.
  float StartOffset = 0;

  void Pack() override;

  // Sets the paragraph along the contour, moved Offset away from it.
  void PlaceOnPath(TProxyLine& line, float offset) const;
};

}  // namespace zn
