/*
 * Evaluates PDF shading functions and turns shadings into gradient stops or one flat colour. A
 * position goes through TShadingColors, which maps it into the domain, then Evaluate, which picks
 * the function type and may call itself, then TShadingSpace, which makes a colour of the
 * components. PdfShadingGradient repeats this along the axis or radius and thins the stops; the
 * middle-colour functions do it once. What cannot be read travels up as an empty optional.
 * Pointers to atoms stay valid only while their owner, a TPDFAtomPtr or the caller's atom, lives.
 */
#include "import/pdf/pdf_shading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/checked_int.h"
#include "import/pdf/pdf_calculator.h"
#include "import/pdf/pdf_colors.h"

namespace zn {
namespace {

using TComponents = std::vector<double>;

// The largest sample table read for a sampled function.
constexpr int64_t kMaxSamples = 1 << 20;

// The value under Key of a dictionary or stream; null when absent.
const TPDFAtom* Item(const TPDFAtom& atom, const std::string& key) {
  const TPDFAtom* value = nullptr;
  return atom.GetItemOf(key, value) ? value : nullptr;
}

// A stream's dictionary or the dictionary itself; null for other kinds. It lets shadings, patterns
// and functions be read alike whether they are streams or not.
const TPDFDic* DictionaryOf(const TPDFAtom& atom) {
  if (const auto* stream = PdfAs<TPDFStream>(&atom)) return stream->Dic.get();
  return PdfAs<TPDFDic>(&atom);
}

// Atom, or the object a link leads to (kept in Owned).
const TPDFAtom* Resolve(const TPDF_File& file, const TPDFAtom* atom, TPDFAtomPtr& owned) {
  // Owned must outlive the returned pointer when atom is a link; otherwise it stays unchanged. The
  // result is null when the link gives no object.
  if (const auto* link = PdfAs<TPDFLink>(atom)) {
    owned = file.GetObject(link->ObjNum);
    return owned.get();
  }
  return atom;
}

// All or nothing: one entry that is not a direct number empties the result, so that later numbers
// never slip into a wrong position. A damaged array therefore looks the same as an absent one to
// the callers, which then use a default or give up.
std::vector<double> Numbers(const TPDFAtom* atom) {
  std::vector<double> values;
  if (const auto* array = PdfAs<TPDFArray>(atom))
    for (int32_t i = 0; i < array->Count(); ++i) {
      double v = 0;
      if (array->Get(i)->GetKind() != kPdfNumber || !array->GetDoubleAt(i, v)) return {};
      values.push_back(v);
    }
  return values;
}

std::optional<TComponents> Evaluate(const TPDF_File& file, const TPDFAtom* function, double t, int depth);

// Type 2: C0 + t^N (C1 - C0).
std::optional<TComponents> Exponential(const TPDFAtom& f, double t) {
  // Absent ends default to one component running from 0 to 1, and an absent N to a straight blend.
  // With C0 = 0, C1 = 1 and N = 2, t = 0.5 gives 0.25.
  std::vector<double> c0 = Numbers(Item(f, "C0")), c1 = Numbers(Item(f, "C1"));
  if (c0.empty()) c0 = {0};
  if (c1.empty()) c1 = {1};
  double n = 1;
  f.GetDoubleOf("N", n);
  if (c0.size() != c1.size()) return std::nullopt;
  const double k = std::pow(t, n);
  TComponents out;
  for (size_t i = 0; i < c0.size(); ++i) out.push_back(c0[i] + k * (c1[i] - c0[i]));
  return out;
}

// Type 3: the sub-function whose part of the domain holds T, with T mapped
// through its "Encode" pair.
std::optional<TComponents> Stitching(const TPDF_File& file, const TPDFAtom& f, double t, int depth) {
  // Holds a linked function array until the chosen sub-function has been evaluated.
  TPDFAtomPtr owned;
  const auto* functions = PdfAs<TPDFArray>(Resolve(file, Item(f, "Functions"), owned));
  const std::vector<double> domain = Numbers(Item(f, "Domain"));
  const std::vector<double> bounds = Numbers(Item(f, "Bounds"));
  const std::vector<double> encode = Numbers(Item(f, "Encode"));
  // One bound fewer than functions is required, so k, which can reach bounds.size(), is still a
  // valid function index.
  if (!functions || functions->Count() == 0 || domain.size() < 2 ||
      bounds.size() + 1 != static_cast<size_t>(functions->Count()))
    return std::nullopt;
  // A position equal to a bound belongs to the part after it. With domain 0 1, bound 0.5 and
  // encode 0 1 1 0, t = 0.6 gives k = 1, the part 0.5 to 1 and u = 0.2, which the second pair
  // turns into 1 + 0.2 * (0 - 1) = 0.8.
  size_t k = 0;
  while (k < bounds.size() && t >= bounds[k]) ++k;
  const double lo = k == 0 ? domain[0] : bounds[k - 1];
  const double hi = k == bounds.size() ? domain[1] : bounds[k];
  // A part without width would divide by zero, so it uses its start.
  double u = hi > lo ? (t - lo) / (hi - lo) : 0;
  // When encode has no pair for this part, u stays as the fraction of the part.
  if (encode.size() >= 2 * (k + 1)) u = encode[2 * k] + u * (encode[2 * k + 1] - encode[2 * k]);
  return Evaluate(file, functions->Get(static_cast<int32_t>(k)), u, depth + 1);
}

// Type 0 of one input: the sample nearest T, mapped through "Decode".
std::optional<TComponents> Sampled(const TPDF_File& file, const TPDFStream& f, double t) {
  const std::vector<double> size = Numbers(Item(f, "Size"));
  const std::vector<double> range = Numbers(Item(f, "Range"));
  std::vector<double> decode = Numbers(Item(f, "Decode"));
  // Without a Decode array the samples spread over Range itself.
  if (decode.empty()) decode = range;
  int32_t bits = 0;
  // The size test is written as a negated range so that a NaN fails it too. Range and decode must
  // hold matching pairs, as both are indexed by output below.
  if (!f.Dic || !f.Dic->GetIntValue("BitsPerSample", bits) || (bits != 8 && bits != 16) || size.size() != 1 ||
      !(size[0] >= 1 && size[0] <= kMaxSamples) || range.size() < 2 || range.size() % 2 != 0 || decode.size() != range.size())
    return std::nullopt;
  const size_t outputs = range.size() / 2, bytes = static_cast<size_t>(bits / 8);
  // A position that is not a number picks no sample.
  const std::optional<int64_t> nearest =
      CheckedToInt<int64_t>(std::clamp(t, 0.0, 1.0) * (size[0] - 1), TIntRounding::HalfAway);
  if (!nearest) return std::nullopt;
  const size_t index = static_cast<size_t>(*nearest);
  const std::optional<std::string> data = file.GetStreamData(f, true);
  // The outputs of one sample lie side by side. With 256 samples, three outputs of 8 bits and t =
  // 0.5, position 127.5 rounds to sample 128, which starts at byte 384.
  const size_t at = index * outputs * bytes;
  // The data need reach only to the end of the picked sample, so a table cut short still serves
  // the positions before the cut.
  if (!data || data->size() < at + outputs * bytes) return std::nullopt;
  const double max = bits == 8 ? 255.0 : 65535.0;
  TComponents out;
  for (size_t i = 0; i < outputs; ++i) {
    double sample = static_cast<uint8_t>((*data)[at + i * bytes]);
    // 16-bit samples have the high byte first; the casts to uint8_t keep bytes above 127 from
    // turning negative.
    if (bytes == 2) sample = sample * 256 + static_cast<uint8_t>((*data)[at + i * bytes + 1]);
    out.push_back(decode[2 * i] + sample / max * (decode[2 * i + 1] - decode[2 * i]));
  }
  return out;
}

// Type 4 of one input: the program run, its outputs held to "Range".
std::optional<TComponents> Calculator(const TPDF_File& file, const TPDFStream& f, double t) {
  const std::vector<double> range = Numbers(Item(f, "Range"));
  if (range.size() < 2 || range.size() % 2 != 0) return std::nullopt;
  const std::optional<std::string> program = file.GetStreamData(f, true);
  if (!program) return std::nullopt;
  // The program gets t as its single input, and the number of Range pairs says how many outputs
  // are asked of it.
  const double input[] = {t};
  std::optional<TComponents> out = RunPdfCalculator(*program, input, range.size() / 2);
  if (out)
    for (size_t i = 0; i < out->size(); ++i) (*out)[i] = std::clamp((*out)[i], range[2 * i], range[2 * i + 1]);
  return out;
}

// T is the position in the function's domain.
std::optional<TComponents> Evaluate(const TPDF_File& file, const TPDFAtom* function, double t, int depth) {
  // Arrays and stitching functions add one to depth with each step down, so a function that links
  // back to itself ends here instead of recursing without end.
  if (depth > kMaxPdfFunctionDepth || !function) return std::nullopt;
  TPDFAtomPtr owned;
  const TPDFAtom* f = Resolve(file, function, owned);
  if (!f) return std::nullopt;
  if (const auto* list = PdfAs<TPDFArray>(f)) {
    // One function of one output per colour component.
    TComponents out;
    for (int32_t i = 0; i < list->Count(); ++i) {
      const std::optional<TComponents> one = Evaluate(file, list->Get(i), t, depth + 1);
      // A later output of a listed function is ignored, but a function without one fails the whole
      // colour, since a component would be missing.
      if (!one || one->empty()) return std::nullopt;
      out.push_back(one->front());
    }
    return out;
  }
  int32_t type = -1;
  const TPDFDic* dic = DictionaryOf(*f);
  const auto* stream = PdfAs<TPDFStream>(f);
  if (!dic || !dic->GetIntValue("FunctionType", type)) return std::nullopt;
  switch (type) {
    // Types 0 and 4 keep their samples or program in the stream's bytes, so a bare dictionary of
    // these types gives nothing.
    case 0: return stream ? Sampled(file, *stream, t) : std::nullopt;
    case 2: return Exponential(*dic, t);
    case 3: return Stitching(file, *dic, t, depth);
    case 4: return stream ? Calculator(file, *stream, t) : std::nullopt;
    default: return std::nullopt;
  }
}

// The colour space of a shading: device-like spaces of 1, 3 or 4
// components, and separations (or DeviceN of one colorant), whose tint the
// tint transform turns into their alternate space.
class TShadingSpace {
 public:
  // Leaves inputs_ at 0 for a space it cannot read, which makes ColorOf give nothing. The tint
  // pointer leads into the space array, so either ownedSpace_ or the caller's shading must keep
  // that array alive as long as this object.
  TShadingSpace(const TPDF_File& file, const TPDFAtom* space) : file_(file) {
    space = Resolve(file, space, ownedSpace_);
    const auto* array = PdfAs<TPDFArray>(space);
    std::string family;
    if (array && array->Count() > 0) array->GetStringAt(0, family);
    if ((family == "Separation" || family == "DeviceN") && array->Count() >= 4) {
      TPDFAtomPtr ownedNames;
      const auto* names = PdfAs<TPDFArray>(Resolve(file, array->Get(1), ownedNames));
      // A DeviceN space with several colorants would need as many inputs, while the tint path
      // passes one.
      if (family == "DeviceN" && (!names || names->Count() != 1)) return;
      device_ = DeviceComponents(array->Get(2), ownedAlternate_);
      tint_ = array->Get(3);
      // A tint is one number whatever the alternate space has; an unread alternate makes the whole
      // space unread.
      inputs_ = device_ > 0 ? 1 : 0;
      return;
    }
    inputs_ = device_ = DeviceComponents(space, ownedAlternate_);
  }

  // The components the shading's function gives; 0 for a space not read.
  int Inputs() const { return inputs_; }

  // The component count must match exactly. For a separation over CMYK, one tint goes in, the
  // transform must return four numbers, and those make the colour. The tint transform starts again
  // at depth 0, apart from the depth the shading's function used.
  std::optional<uint32_t> ColorOf(const TComponents& c) const {
    if (static_cast<int>(c.size()) != inputs_ || inputs_ == 0) return std::nullopt;
    if (!tint_) return DeviceColor(c);
    const std::optional<TComponents> device = Evaluate(file_, tint_, c[0], 0);
    if (!device || static_cast<int>(device->size()) != device_) return std::nullopt;
    return DeviceColor(*device);
  }

 private:
  // 1, 3 or 4 for grey, RGB and CMYK spaces (also ICC profiles and
  // calibrated spaces); 0 for others.
  int DeviceComponents(const TPDFAtom* space, TPDFAtomPtr& owned) const {
    space = Resolve(file_, space, owned);
    std::string name;
    if (const auto* n = PdfAs<TPDFName>(space)) name = n->Text;
    const auto* array = PdfAs<TPDFArray>(space);
    // An array names its family in the first element, so a space such as CalRGB with its
    // parameters is found by the same comparisons as a bare name.
    if (array && array->Count() > 0) array->GetStringAt(0, name);
    if (name == "DeviceGray" || name == "CalGray" || name == "G") return 1;
    if (name == "DeviceRGB" || name == "CalRGB" || name == "RGB") return 3;
    if (name == "DeviceCMYK" || name == "CMYK") return 4;
    // The profile itself is not applied: its N picks grey, RGB or CMYK.
    if (name == "ICCBased" && array && array->Count() > 1) {
      TPDFAtomPtr ownedProfile;
      const auto* profile = PdfAs<TPDFStream>(Resolve(file_, array->Get(1), ownedProfile));
      int32_t n = 0;
      if (profile && profile->Dic && profile->Dic->GetIntValue("N", n) && (n == 1 || n == 3 || n == 4)) return n;
    }
    return 0;
  }

  std::optional<uint32_t> DeviceColor(const TComponents& c) const {
    // A power of a negative position, or a domain of infinities, gives no colour.
    if (!std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); })) return std::nullopt;
    switch (c.size()) {
      case 1: return GrayToColor(c[0]);
      case 3: return RGBToColor(c[0], c[1], c[2]);
      case 4: return CMYKToColor(c[0], c[1], c[2], c[3]);
      default: return std::nullopt;
    }
  }

  const TPDF_File& file_;
  TPDFAtomPtr ownedSpace_, ownedAlternate_;
  // Null for spaces whose components are device values already.
  const TPDFAtom* tint_ = nullptr;
  int inputs_ = 0;
  // Components of the alternate space for separations, otherwise equal to inputs_.
  int device_ = 0;
};

// The colours of one shading dictionary by the position in its domain
// (0 its start, 1 its end).
class TShadingColors {
 public:
  // Keeps a pointer into shading and a reference to file, so both must outlive this object.
  TShadingColors(const TPDF_File& file, const TPDFAtom& shading)
      : file_(file), space_(file, Item(shading, "ColorSpace")), function_(Item(shading, "Function")) {
    domain_ = Numbers(Item(shading, "Domain"));
    // A missing or damaged domain counts as 0 to 1, which also lets At index both ends.
    if (domain_.size() < 2) domain_ = {0, 1};
  }

  std::optional<uint32_t> At(double t) const {
    if (space_.Inputs() == 0) return std::nullopt;
    // With the domain 2 4, t = 0.25 evaluates the function at 2.5.
    const std::optional<TComponents> c = Evaluate(file_, function_, domain_[0] + t * (domain_[1] - domain_[0]), 0);
    return c ? space_.ColorOf(*c) : std::nullopt;
  }

 private:
  const TPDF_File& file_;
  TShadingSpace space_;
  const TPDFAtom* function_;
  std::vector<double> domain_;
};

// Compares all four bytes, alpha included; with a tolerance of 1, the channel values 128 and 129
// are near and 128 and 130 are not.
bool ChannelsNear(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > kPdfGradientTolerance)
      return false;
  return true;
}

// t must lie in 0 to 1, so that a rounded channel stays within its byte; halfway from 0 to 255
// gives 128.
uint32_t Blend(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// Drops every stop that the straight blend of the stops kept around it
// reproduces within the tolerance.
std::vector<TPdfGradientStop> DropBlendedStops(const std::vector<TPdfGradientStop>& samples) {
  // Greedy pass: the stretch from the last kept stop grows until its blend misses a sample, then
  // the sample before the failing end is kept and starts the next stretch. At even spacing,
  // channel values 0, 50, 100, 100 keep 0, 100 and the last 100, because a blend over the full
  // stretch would give 33 in place of 50. Samples must not be empty; both ends are kept.
  std::vector<TPdfGradientStop> kept{samples.front()};
  size_t anchor = 0;
  const auto blends = [&](size_t from, size_t to) {
    for (size_t k = from + 1; k < to; ++k) {
      const double span = samples[to].Position - samples[from].Position;
      // Two positions may coincide once stored as float, hence the guard against a zero span.
      const double t = span > 0 ? (samples[k].Position - samples[from].Position) / span : 0;
      if (!ChannelsNear(samples[k].Color, Blend(samples[from].Color, samples[to].Color, t))) return false;
    }
    return true;
  };
  for (size_t next = 2; next < samples.size(); ++next)
    if (!blends(anchor, next)) {
      anchor = next - 1;
      kept.push_back(samples[anchor]);
    }
  kept.push_back(samples.back());
  return kept;
}

// A zero or non-finite area means the frame's three points span no plane, so page points could not
// be mapped back to gradient positions.
bool FrameIsFlat(const TTriPoints& f) {
  const double cross = (double(f.P1.X) - f.P0.X) * (double(f.P2.Y) - f.P0.Y) -
                       (double(f.P1.Y) - f.P0.Y) * (double(f.P2.X) - f.P0.X);
  return !std::isfinite(cross) || std::fabs(cross) < 1e-12;
}

}  // namespace

TAffineMatrix PdfMatrixEntry(const TPDFDic& dic) {
  const auto* array = PdfAs<TPDFArray>(dic.Find("Matrix"));
  float v[6];
  if (!array || array->Count() != 6) return {};
  for (int32_t i = 0; i < 6; ++i)
    if (array->Get(i)->GetKind() != kPdfNumber || !array->GetSingleAt(i, v[i])) return {};
  // TAffineMatrix takes the translation first, whereas the PDF array has it last.
  return {v[4], v[5], v[0], v[1], v[2], v[3]};
}

std::optional<uint32_t> PdfShadingMiddleColor(const TPDF_File& file, const TPDFAtom& shading) {
  return TShadingColors(file, shading).At(0.5);
}

std::optional<TPdfGradient> PdfShadingGradient(const TPDF_File& file, const TPDFAtom& shading,
                                               const TAffineMatrix& matrix) {
  const TPDFDic* dic = DictionaryOf(shading);
  int32_t type = 0;
  if (!dic || !dic->GetIntValue("ShadingType", type)) return std::nullopt;
  const std::vector<double> c = Numbers(Item(shading, "Coords"));
  const auto place = [&](double x, double y) {
    return AffineTransformPt(matrix, {static_cast<float>(x), static_cast<float>(y)});
  };
  TPdfGradient gradient;
  double low = 0;  // the first position the shading's own colours reach
  double r0 = 0, rSpan = 1, outer = 1;
  // Axial: the third frame point is the axis turned a quarter about its start, so an axis from (0,
  // 0) to (10, 0) gives (0, 10). Equal ends give a flat frame, which is refused below.
  if (type == 2 && c.size() == 4) {
    const double dx = c[2] - c[0], dy = c[3] - c[1];
    gradient.Frame = {place(c[0], c[1]), place(c[2], c[3]), place(c[0] - dy, c[1] + dx)};
  } else if (type == 3 && c.size() == 6 && c[0] == c[3] && c[1] == c[4] && c[2] >= 0 && c[5] >= 0 && c[2] != c[5]) {
    // Concentric circles: position P of the program's radius R holds the
    // shading's T = (P R - r0) / (r1 - r0).
    gradient.Radial = true;
    // The larger circle sets the frame whichever end it is. With r0 = 10 and r1 = 20, outer is 20
    // and low 0.5, and p = 0.75 is radius 15, so t = 0.5. With the radii exchanged rSpan is -10,
    // and the same p still gives 0.5 while p = 1 gives 0.
    outer = std::max(c[2], c[5]);
    r0 = c[2];
    rSpan = c[5] - c[2];
    low = std::min(c[2], c[5]) / outer;
    gradient.Frame = {place(c[0], c[1]), place(c[0] + outer, c[1]), place(c[0], c[1] + outer)};
  } else {
    return std::nullopt;
  }
  if (FrameIsFlat(gradient.Frame)) return std::nullopt;

  const TShadingColors colors(file, shading);
  std::vector<TPdfGradientStop> samples;
  // Takes kPdfGradientSamples + 1 samples, so that both ends are hit exactly.
  for (int i = 0; i <= kPdfGradientSamples; ++i) {
    const double p = low + (1 - low) * i / kPdfGradientSamples;
    const double t = gradient.Radial ? (p * outer - r0) / rSpan : p;
    // Rounding in the radial formula can push t slightly past an end, so it is clamped before it
    // reaches the domain.
    const std::optional<uint32_t> color = colors.At(std::clamp(t, 0.0, 1.0));
    // One unreadable colour gives up the gradient rather than leave a gap in the stops.
    if (!color) return std::nullopt;
    samples.push_back({*color, static_cast<float>(p)});
  }
  // Inside the inner circle the colour at its edge continues.
  if (low > 0) samples.insert(samples.begin(), {samples.front().Color, 0});
  gradient.Stops = DropBlendedStops(samples);
  return gradient;
}

std::optional<uint32_t> PdfPatternMiddleColor(const TPDF_File& file, const TPDFAtom& pattern) {
  int32_t type = 0;
  const TPDFDic* dic = DictionaryOf(pattern);
  if (!dic || !dic->GetIntValue("PatternType", type) || type != 2) return std::nullopt;
  // Must live until the shading has been evaluated, as the shading may be owned by it.
  TPDFAtomPtr owned;
  const TPDFAtom* shading = file.GetLinkedObject(*dic, "Shading", owned);
  return shading ? PdfShadingMiddleColor(file, *shading) : std::nullopt;
}

std::optional<TPdfGradient> PdfPatternGradient(const TPDF_File& file, const TPDFAtom& pattern,
                                               const TAffineMatrix& base) {
  int32_t type = 0;
  const TPDFDic* dic = DictionaryOf(pattern);
  if (!dic || !dic->GetIntValue("PatternType", type) || type != 2) return std::nullopt;
  TPDFAtomPtr owned;
  const TPDFAtom* shading = file.GetLinkedObject(*dic, "Shading", owned);
  // The pattern's matrix comes first in the product, then base, so points go from shading space
  // through the pattern to the page.
  return shading ? PdfShadingGradient(file, *shading, AffineConcat(PdfMatrixEntry(*dic), base)) : std::nullopt;
}

}  // namespace zn
