/*
 * Works out the values one dimension or guide draws with. Each comes from the fixed preview look,
 * the document's settings, or a built-in default when the settings are null.
 */
#include "effects/dimension/dim_style.h"

namespace zn {
namespace {

constexpr const char* kFontNames[] = {"Arial",         "Comic Sans MS",       "Courier New",       "Impact",
                                      "Lucida Sans Unicode", "Palatino Linotype", "Tahoma", "Times New Roman",
                                      "Trebuchet MS",  "Verdana"};

}  // namespace

std::string DimFontName(int32_t index) {
  constexpr int32_t count = static_cast<int32_t>(std::size(kFontNames));
  return index >= 0 && index < count ? kFontNames[index] : kFontNames[0];
}

TDimStyle MakeDimStyle(const TDimSettings* e, float docScale, bool previewMode, bool guide, bool showLabel) {
  TDimStyle s;
  s.DocScale = previewMode ? 1.0f : docScale;
  // Sizes outside the preview grow with the page scale: a text size of 12 at scale 2 gives 24.
  s.TextSize = previewMode ? 12.5f : (e ? e->TextSize : 10.0f) * s.DocScale;
  s.LineWidth = previewMode ? 2.0f : (e ? e->LineWidth : 2.0f) * s.DocScale;
  s.Gap = 10 * s.DocScale;
  s.FontName = previewMode || !e ? DimFontName(0) : DimFontName(e->FontIndex);
  s.LineColor = !previewMode && e ? Opaque(e->LineColor) : 0xFF000000u;
  s.TextColor = !previewMode && e ? Opaque(e->TextColor) : 0xFF000000u;
  // Unlike the line and text colours, this one follows the settings in the preview too.
  s.GuideColor = e ? Opaque(e->GuideColor) : 0xFF0080FFu;
  s.EndCap = e ? e->EndCap : 0;
  if (previewMode) {
    s.GuideAvailable = true;
    s.GuideMode = 0;
    s.GuideSettingColor = 0xFFFF0000u;
    s.GuideStyle = 0;
  } else if (e && e->ShowGuides) {
    s.GuideAvailable = true;
    s.GuideMode = e->GuideMode;
    s.GuideSettingColor = Opaque(e->GuideColor);
    s.GuideStyle = e->GuideStyle;
  }
  s.Shown = !e || (guide ? e->ShowGuides : e->ShowDimensions);
  // Outside the preview, a guide with settings shows its label only in guide mode 2, and only if
  // ShowLabel allows it.
  if (previewMode)
    s.LabelShown = true;
  else if (!showLabel)
    s.LabelShown = false;
  else
    s.LabelShown = !(guide && e) || e->GuideMode == 2;
  return s;
}

}  // namespace zn
