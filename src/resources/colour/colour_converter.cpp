/*
 * Converts colour records between models through a table indexed by source and target model. The
 * constructor fills the table with small procedures; GetConversion looks one up, and ConvertColor
 * and ColorToRGB run it with the data pointer stored beside it. Pairs without a direct formula are
 * chained by Via, mostly through RGB. The Make functions build the result records, and
 * SameColorKind and ColorDistance compare two records without converting them.
 */
#include "resources/colour/colour_converter.h"

#include <algorithm>

#include "foundation/general_utils.h"
#include "resources/colour/real_colors.h"
#include "resources/colour/spot_colour_list.h"

namespace zn {
namespace {

using TC = TStandardColorConverter;

// The data pointer of a table entry is the converter itself, so its ink table is read afresh at
// each conversion.
const TExtraInkTable& InksOf(const void* data) { return static_cast<const TC*>(data)->Inks; }

void CopyColor(const void*, const TUniColorRec& s, TUniColorRec& r) { r = s; }

// Source then the second step on its result.
template <TColorConvertProc First, TColorConvertProc Second>
void Via(const void* data, const TUniColorRec& s, TUniColorRec& r) {
  TUniColorRec middle;
  First(data, s, middle);
  Second(data, middle, r);
}

// Takes the first three channels whatever the model: for a Lab colour R, G and B carry L, a* and
// b*.
TRGBFloat RGBOf(const TUniColorRec& c) { return {c.Channels[0], c.Channels[1], c.Channels[2]}; }

void GrayToRGB(const void*, const TUniColorRec& s, TUniColorRec& r) {
  const float g = s.Channels[0];
  TC::MakeRGBColor(r, g, g, g);
}
// A grey has the lightness of its luminance and no a* or b*; grey 0 is L 0.
void GrayToLab(const void*, const TUniColorRec& s, TUniColorRec& r) {
  // Grey 1 is linear 1 and compands to 1, giving 116 - 16 = 100.
  const float l = 116 * LabCompand(SRGBToLinear(s.Channels[0])) - 16;
  TC::MakeLabColor(r, ClampSingle(l, 0, 100), 0, 0);
}
void GrayToCMY(const void*, const TUniColorRec& s, TUniColorRec& r) {
  const float v = 1 - s.Channels[0];
  TC::MakeCMYColor(r, v, v, v);
}
// The grey goes wholly into black: 0.25 becomes black 0.75 with no coloured ink.
void GrayToCMYK(const void*, const TUniColorRec& s, TUniColorRec& r) { TC::MakeCMYKColor(r, 0, 0, 0, 1 - s.Channels[0]); }

void RGBToGray(const void*, const TUniColorRec& s, TUniColorRec& r) {
  // The weights add up to 1, so a neutral RGB colour keeps its value as grey.
  TC::MakeGrayColor(r, 0.3f * s.Channels[0] + 0.59f * s.Channels[1] + 0.11f * s.Channels[2]);
}
void RGBToLab(const void*, const TUniColorRec& s, TUniColorRec& r) {
  TRGBFloat xyz, lab;
  RGBToXYZ(RGBOf(s), xyz);
  XYZToLab(xyz, lab);
  TC::MakeLabColor(r, lab.R, lab.G, lab.B);
}
void RGBToCMY(const void*, const TUniColorRec& s, TUniColorRec& r) {
  TC::MakeCMYColor(r, 1 - s.Channels[0], 1 - s.Channels[1], 1 - s.Channels[2]);
}
void RGBToCMYK(const void*, const TUniColorRec& s, TUniColorRec& r) {
  const float c = 1 - s.Channels[0], m = 1 - s.Channels[1], y = 1 - s.Channels[2];
  // The share common to all three inks moves into black. RGB 0.2, 0.5, 0.8 is CMY 0.8, 0.5, 0.2,
  // so k is 0.2 and the result 0.6, 0.3, 0, 0.2; CMYKToRGB adds k back and returns the same RGB.
  const float k = std::min({c, m, y});
  TC::MakeCMYKColor(r, ClampSingle(c - k, 0, 1), ClampSingle(m - k, 0, 1), ClampSingle(y - k, 0, 1),
                    ClampSingle(k, 0, 1));
}

void LabToRGB(const void*, const TUniColorRec& s, TUniColorRec& r) {
  TRGBFloat xyz, rgb;
  LabToXYZ(RGBOf(s), xyz);
  XYZToRGB(xyz, rgb);
  TC::MakeRGBColor(r, rgb.R, rgb.G, rgb.B);
}
void LabToGray(const void* data, const TUniColorRec& s, TUniColorRec& r) {
  Via<LabToRGB, RGBToGray>(data, s, r);
  // Keeps the grey in range even where the RGB step in between leaves 0 to 1.
  r.Channels[0] = ClampSingle(r.Channels[0], 0, 1);
}

void CMYToGray(const void*, const TUniColorRec& s, TUniColorRec& r) {
  TC::MakeGrayColor(r, 0.3f * (1 - s.Channels[0]) + 0.59f * (1 - s.Channels[1]) + 0.11f * (1 - s.Channels[2]));
}
void CMYToRGB(const void*, const TUniColorRec& s, TUniColorRec& r) {
  TC::MakeRGBColor(r, 1 - s.Channels[0], 1 - s.Channels[1], 1 - s.Channels[2]);
}
void CMYToCMYK(const void*, const TUniColorRec& s, TUniColorRec& r) {
  // Black stays 0 and the inks are kept as they are, unlike the route through RGB, which would
  // turn CMY 1, 1, 1 into pure black.
  TC::MakeCMYKColor(r, s.Channels[0], s.Channels[1], s.Channels[2], 0);
}

void CMYKToGray(const void*, const TUniColorRec& s, TUniColorRec& r) {
  const auto& ch = s.Channels;
  TC::MakeGrayColor(r, 1 - SingleMin(0.3f * ch[0] + 0.59f * ch[1] + 0.11f * ch[2] + ch[3], 1));
}
TRGBFloat CMYKRuleToRGB(const TUniColorRec& s) {
  const auto& ch = s.Channels;
  // Black adds to each ink and the sum stops at 1: cyan 0.7 with black 0.5 counts as 1, so red is
  // 0 rather than negative.
  return {1 - SingleMin(ch[0] + ch[3], 1), 1 - SingleMin(ch[1] + ch[3], 1), 1 - SingleMin(ch[2] + ch[3], 1)};
}
void CMYKToRGB(const void*, const TUniColorRec& s, TUniColorRec& r) {
  const TRGBFloat c = CMYKRuleToRGB(s);
  TC::MakeRGBColor(r, c.R, c.G, c.B);
}
void CMYKToCMY(const void*, const TUniColorRec& s, TUniColorRec& r) {
  const auto& ch = s.Channels;
  TC::MakeCMYColor(r, SingleMin(ch[0] + ch[3], 1), SingleMin(ch[1] + ch[3], 1), SingleMin(ch[2] + ch[3], 1));
}
void CMYKToExtraInk(const void*, const TUniColorRec& s, TUniColorRec& r) {
  r = s;
  r.Model = cmExtraInk;
  // Index 0 names ink 0 twice, but with both coverages 0 neither ink darkens the colour.
  r.Index = 0;
  r.Channels[4] = 0;
  r.Channels[5] = 0;
}

// The CMYK part as by the table's rule, darkened by the two extra inks at
// their coverages.
void ExtraInkToRGB(const void* data, const TUniColorRec& s, TUniColorRec& r) {
  const TExtraInkTable& inks = InksOf(data);
  const TRGBFloat base = CMYKRuleToRGB(s);
  // Index holds two ink numbers, the first in the high four bits: 0x25 names inks 2 and 5. A table
  // entry is the share of each channel the ink removes at full coverage, so base 0.8 under an ink
  // of 0.5 at coverage 0.5 becomes 0.8 x 0.75 = 0.6.
  const TRGBFloat& ink1 = inks[s.Index >> 4];
  const TRGBFloat& ink2 = inks[s.Index & 15];
  const float c1 = s.Channels[4], c2 = s.Channels[5];
  TC::MakeRGBColor(r, base.R * (1 - ink1.R * c1) * (1 - ink2.R * c2), base.G * (1 - ink1.G * c1) * (1 - ink2.G * c2),
                   base.B * (1 - ink1.B * c1) * (1 - ink2.B * c2));
}

}  // namespace

TStandardColorConverter::TStandardColorConverter() : Inks(kExtraInks) { BuildConversionTable(); }

TStandardColorConverter::~TStandardColorConverter() = default;

// Clears the table, lets each model copy to itself, then enters the listed pairs. cmSystem and
// cmSpotColor are not in the list, so no formula leads from or to them. Entries store this, so
// they hold only while the converter stays alive at its address.
void TStandardColorConverter::BuildConversionTable() {
  struct TEntry {
    TColorModel Source;
    TColorModel Target;
    TColorConvertProc Proc;
  };
  static constexpr TEntry kEntries[] = {
      {cmGrayScale, cmRGB, GrayToRGB},
      {cmGrayScale, cmCieLab, GrayToLab},
      {cmGrayScale, cmCMY, GrayToCMY},
      {cmGrayScale, cmCMYK, GrayToCMYK},
      {cmGrayScale, cmExtraInk, Via<GrayToCMYK, CMYKToExtraInk>},
      {cmRGB, cmGrayScale, RGBToGray},
      {cmRGB, cmCieLab, RGBToLab},
      {cmRGB, cmCMY, RGBToCMY},
      {cmRGB, cmCMYK, RGBToCMYK},
      {cmRGB, cmExtraInk, Via<RGBToCMYK, CMYKToExtraInk>},
      {cmCieLab, cmGrayScale, LabToGray},
      {cmCieLab, cmRGB, LabToRGB},
      {cmCieLab, cmCMY, Via<LabToRGB, RGBToCMY>},
      {cmCieLab, cmCMYK, Via<LabToRGB, RGBToCMYK>},
      {cmCieLab, cmExtraInk, Via<Via<LabToRGB, RGBToCMYK>, CMYKToExtraInk>},
      {cmCMY, cmGrayScale, CMYToGray},
      {cmCMY, cmRGB, CMYToRGB},
      {cmCMY, cmCieLab, Via<CMYToRGB, RGBToLab>},
      {cmCMY, cmCMYK, CMYToCMYK},
      {cmCMY, cmExtraInk, Via<CMYToCMYK, CMYKToExtraInk>},
      {cmCMYK, cmGrayScale, CMYKToGray},
      {cmCMYK, cmRGB, CMYKToRGB},
      {cmCMYK, cmCieLab, Via<CMYKToRGB, RGBToLab>},
      {cmCMYK, cmCMY, CMYKToCMY},
      {cmCMYK, cmExtraInk, CMYKToExtraInk},
      {cmExtraInk, cmRGB, ExtraInkToRGB},
      {cmExtraInk, cmGrayScale, Via<ExtraInkToRGB, RGBToGray>},
      {cmExtraInk, cmCieLab, Via<ExtraInkToRGB, RGBToLab>},
      {cmExtraInk, cmCMY, Via<ExtraInkToRGB, RGBToCMY>},
      {cmExtraInk, cmCMYK, Via<ExtraInkToRGB, RGBToCMYK>},
  };
  for (auto& row : Conversions)
    for (auto& entry : row) entry = {};
  for (int32_t model = 0; model < kColorModelCount; ++model) Conversions[model][model] = {CopyColor, this};
  for (const TEntry& e : kEntries) Conversions[e.Source][e.Target] = {e.Proc, this};
}

TColorConversion TStandardColorConverter::GetConversion(uint8_t sourceModel, uint8_t targetModel) const {
  // Only the source loses its top bit: 0x82 is looked up as model 2. An out-of-range model gives
  // an entry with a null Proc, which callers must test.
  sourceModel &= 0x7F;
  if (sourceModel >= kColorModelCount || targetModel >= kColorModelCount) return {};
  return Conversions[sourceModel][targetModel];
}

// Without a conversion the result is the source unchanged, still in its own model, so a caller
// that needs the target model must check result.Model.
void TStandardColorConverter::ConvertColor(const TUniColorRec& color, uint8_t target, TUniColorRec& result) const {
  const TColorConversion entry = GetConversion(color.Model, target);
  if (entry.Proc)
    entry.Proc(entry.Data, color, result);
  else
    result = color;
}

void TStandardColorConverter::ColorToRGB(const TUniColorRec& color, TRGBFloat& c) const {
  // CMYK goes through InkCMYKToRGB here, not the table's simple rule, so the result can differ
  // from ConvertColor to cmRGB.
  if (color.Model == cmCMYK) {
    const auto& ch = color.Channels;
    InkCMYKToRGB({ch[0], ch[1], ch[2], ch[3]}, c);
    return;
  }
  const TColorConversion entry = GetConversion(color.Model, cmRGB);
  if (!entry.Proc) {
    c = {};
    return;
  }
  TUniColorRec rgb;
  entry.Proc(entry.Data, color, rgb);
  c = RGBOf(rgb);
}

// Like the other Make functions, this clears the whole record first, so no index or channel of an
// earlier colour remains. The values arrive by copy, which lets a conversion write over its own
// source.
void TStandardColorConverter::MakeGrayColor(TUniColorRec& c, float value) {
  c = {};
  c.Model = cmGrayScale;
  c.Channels[0] = value;
}

void TStandardColorConverter::MakeRGBColor(TUniColorRec& c, float r, float g, float b) {
  c = {};
  c.Model = cmRGB;
  c.Channels = {r, g, b};
}

void TStandardColorConverter::MakeLabColor(TUniColorRec& c, float l, float a, float b) {
  c = {};
  c.Model = cmCieLab;
  c.Channels = {l, a, b};
}

void TStandardColorConverter::MakeCMYColor(TUniColorRec& c, float cyan, float magenta, float yellow) {
  c = {};
  c.Model = cmCMY;
  c.Channels = {cyan, magenta, yellow};
}

void TStandardColorConverter::MakeCMYKColor(TUniColorRec& c, float cyan, float magenta, float yellow, float black) {
  c = {};
  c.Model = cmCMYK;
  c.Channels = {cyan, magenta, yellow, black};
}

void TStandardColorConverter::SetSpotColors(TSpotColorList* list) {
  // Setting the list already held changes nothing; after a null list FindSpotColor answers null
  // for every id.
  if (SpotColors.get() == list) return;
  SpotColors = TRef<TSpotColorList>(list);
}

const TSpotColorRec* TStandardColorConverter::FindSpotColor(int32_t id) const {
  return SpotColors ? SpotColors->FindByID(id) : nullptr;
}

bool SameColorKind(const TUniColorRec& a, const TUniColorRec& b) {
  if (a.Model != b.Model) return false;
  switch (a.Model) {
    case cmSystem:
    case cmSpotColor:
      return a.Index == b.Index;
    case cmExtraInk:
      // Extra-ink colours match only when neither uses an extra ink, even if their indices are
      // equal; what is left to compare is then the CMYK part.
      return !(a.Channels[4] > 0 || a.Channels[5] > 0 || b.Channels[4] > 0 || b.Channels[5] > 0);
    default:
      return true;
  }
}

float ColorDistance(const TUniColorRec& a, const TUniColorRec& b) {
  if (!SameColorKind(a, b)) return kSafeDivideFailure;
  float sum = 0;
  const int32_t count = TStandardColorConverter::GetChannelCount(a.Model);
  for (int32_t i = 0; i < count; ++i) {
    const float d = a.Channels[i] - b.Channels[i];
    sum += d * d;
  }
  return sum;
}

}  // namespace zn
