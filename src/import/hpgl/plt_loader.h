#pragma once
// TPltLoader reads a plotter file (HPGL/PLT) into an intermediate vector
// model: every pen-down run becomes one black hairline outline, its
// straight moves rebuilt into smooth conic pieces between the corners.
// One plotter unit is 0.025 mm. Only PU (U), PD (D), PA, PR and SP are
// understood; pen numbers are not mapped to colours.
//
// Loading answers false, and keeps no contours, for a missing or unreadable
// file or one without a drawing move; it never throws for bad input.
#include <memory>
#include <string>
#include <string_view>

#include "import/hpgl/plt_contours.h"
#include "import/model/mfp_logo.h"

namespace zn {

inline constexpr float kPltCornerAngle = 0.5235988f;  // 30 degrees
inline constexpr float kPltSmoothing = 5.0f;
inline constexpr float kPltReduceTolerance = 2.0f;
inline constexpr float kPltUnitMM = 0.025f;

class TPltLoader final : public TRefObj {
 public:
  bool LoadFromFile(const std::string& fileName);
  bool LoadFromText(std::string_view text);
  // The logo of the loaded contours; false without contours or when no
  // outline could be made.
  bool BuildLogo();
  // Null for no pieces or pieces without length.
  static TRef<TmfpGeoPath> MakeGeoPath(const TQRSplineList& pieces, bool closed);

  const TPltList* Contours() const { return contours_.get(); }
  TmfpLogo* Logo() const { return logo_.get(); }

 private:
  std::unique_ptr<TPltList> contours_;
  TRef<TmfpLogo> logo_;
};

}  // namespace zn
