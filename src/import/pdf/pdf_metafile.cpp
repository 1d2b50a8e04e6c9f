/*
 * Collects the colours, stroke styles and gradients of a page in lists that painted objects refer
 * to by index, with lookup maps beside them to find a value already listed.
 */
#include "import/pdf/pdf_metafile.h"

namespace zn {

bool TPmfFontStyle::SameAs(const TPmfFontStyle& o) const {
  return FontIndex == o.FontIndex && HorizScaling == o.HorizScaling && CharSpacing == o.CharSpacing &&
         WordSpacing == o.WordSpacing && FontSize == o.FontSize && FillIndex == o.FillIndex &&
         StrokeIndex == o.StrokeIndex && Rise == o.Rise;
}

int32_t TPmfReslist::ColorIndex(uint32_t argb) {
  const auto [it, added] = colorIndex_.try_emplace(argb, static_cast<int32_t>(colors_.size()));
  if (added) colors_.push_back(argb);
  return it->second;
}

// Equal styles still get new entries here, but the map keeps the first index: after two equal
// strokes at 0 and 1, FindOrAddStroke answers 0.
int32_t TPmfReslist::AddStroke(float width, uint32_t argb) {
  const int32_t color = ColorIndex(argb);
  strokes_.push_back({width, color});
  const auto index = static_cast<int32_t>(strokes_.size() - 1);
  strokeIndex_.try_emplace({width, color}, index);
  return index;
}

int32_t TPmfReslist::FindOrAddStroke(float width, uint32_t argb) {
  const auto it = strokeIndex_.find({width, ColorIndex(argb)});
  return it != strokeIndex_.end() ? it->second : AddStroke(width, argb);
}

int32_t TPmfReslist::GradientIndex(std::shared_ptr<const TPdfGradient> gradient) {
  const auto [it, added] = gradientIndex_.try_emplace(gradient.get(), static_cast<int32_t>(gradients_.size()));
  // The list's shared ownership keeps the gradient alive, so its address stays a valid key.
  if (added) gradients_.push_back(std::move(gradient));
  return it->second;
}

}  // namespace zn
