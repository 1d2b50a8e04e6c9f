#include "import/pdf/pdf_shading.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/checked_int.h"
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

// Atom, or the object a link leads to (kept in Owned).
const TPDFAtom* Resolve(const TPDF_File& file, const TPDFAtom* atom, TPDFAtomPtr& owned) {
  if (const auto* link = PdfAs<TPDFLink>(atom)) {
    owned = file.GetObject(link->ObjNum);
    return owned.get();
  }
  return atom;
}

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
  TPDFAtomPtr owned;
  const auto* functions = PdfAs<TPDFArray>(Resolve(file, Item(f, "Functions"), owned));
  const std::vector<double> domain = Numbers(Item(f, "Domain"));
  const std::vector<double> bounds = Numbers(Item(f, "Bounds"));
  const std::vector<double> encode = Numbers(Item(f, "Encode"));
  if (!functions || functions->Count() == 0 || domain.size() < 2 ||
      bounds.size() + 1 != static_cast<size_t>(functions->Count()))
    return std::nullopt;
  size_t k = 0;
  while (k < bounds.size() && t >= bounds[k]) ++k;
  const double lo = k == 0 ? domain[0] : bounds[k - 1];
  const double hi = k == bounds.size() ? domain[1] : bounds[k];
  double u = hi > lo ? (t - lo) / (hi - lo) : 0;
  if (encode.size() >= 2 * (k + 1)) u = encode[2 * k] + u * (encode[2 * k + 1] - encode[2 * k]);
  return Evaluate(file, functions->Get(static_cast<int32_t>(k)), u, depth + 1);
}

// Type 0 of one input: the sample nearest T, mapped through "Decode".
std::optional<TComponents> Sampled(const TPDF_File& file, const TPDFStream& f, double t) {
  const std::vector<double> size = Numbers(Item(f, "Size"));
  const std::vector<double> range = Numbers(Item(f, "Range"));
  std::vector<double> decode = Numbers(Item(f, "Decode"));
  if (decode.empty()) decode = range;
  int32_t bits = 0;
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
  const size_t at = index * outputs * bytes;
  if (!data || data->size() < at + outputs * bytes) return std::nullopt;
  const double max = bits == 8 ? 255.0 : 65535.0;
  TComponents out;
  for (size_t i = 0; i < outputs; ++i) {
    double sample = static_cast<uint8_t>((*data)[at + i * bytes]);
    if (bytes == 2) sample = sample * 256 + static_cast<uint8_t>((*data)[at + i * bytes + 1]);
    out.push_back(decode[2 * i] + sample / max * (decode[2 * i + 1] - decode[2 * i]));
  }
  return out;
}

// T is the position in the function's domain (0..1 for the shadings here).
std::optional<TComponents> Evaluate(const TPDF_File& file, const TPDFAtom* function, double t, int depth) {
  if (depth > kMaxPdfFunctionDepth || !function) return std::nullopt;
  TPDFAtomPtr owned;
  const TPDFAtom* f = Resolve(file, function, owned);
  if (!f) return std::nullopt;
  if (const auto* list = PdfAs<TPDFArray>(f)) {
    // One function of one output per colour component.
    TComponents out;
    for (int32_t i = 0; i < list->Count(); ++i) {
      const std::optional<TComponents> one = Evaluate(file, list->Get(i), t, depth + 1);
      if (!one || one->empty()) return std::nullopt;
      out.push_back(one->front());
    }
    return out;
  }
  int32_t type = -1;
  const TPDFDic* dic = PdfAs<TPDFDic>(f);
  const auto* stream = PdfAs<TPDFStream>(f);
  if (stream && stream->Dic) dic = stream->Dic.get();
  if (!dic || !dic->GetIntValue("FunctionType", type)) return std::nullopt;
  switch (type) {
    case 0: return stream ? Sampled(file, *stream, t) : std::nullopt;
    case 2: return Exponential(*dic, t);
    case 3: return Stitching(file, *dic, t, depth);
    default: return std::nullopt;  // PostScript calculator functions are not run
  }
}

// The number of components of a device-like colour space: 1, 3 or 4; 0 for
// spaces not read here (separations, indexed, Lab, patterns).
int ComponentsOf(const TPDF_File& file, const TPDFAtom* space) {
  TPDFAtomPtr owned;
  space = Resolve(file, space, owned);
  std::string name;
  if (const auto* n = PdfAs<TPDFName>(space)) name = n->Text;
  const auto* array = PdfAs<TPDFArray>(space);
  if (array && array->Count() > 0) array->GetStringAt(0, name);
  if (name == "DeviceGray" || name == "CalGray" || name == "G") return 1;
  if (name == "DeviceRGB" || name == "CalRGB" || name == "RGB") return 3;
  if (name == "DeviceCMYK" || name == "CMYK") return 4;
  if (name == "ICCBased" && array && array->Count() > 1) {
    TPDFAtomPtr ownedProfile;
    const auto* profile = PdfAs<TPDFStream>(Resolve(file, array->Get(1), ownedProfile));
    int32_t n = 0;
    if (profile && profile->Dic && profile->Dic->GetIntValue("N", n) && (n == 1 || n == 3 || n == 4)) return n;
  }
  return 0;
}

}  // namespace

std::optional<uint32_t> PdfShadingMiddleColor(const TPDF_File& file, const TPDFAtom& shading) {
  const int components = ComponentsOf(file, Item(shading, "ColorSpace"));
  if (components == 0) return std::nullopt;
  // Functions run over "Domain" (0..1 unless given) for axial and radial
  // shadings; the others are sampled at their domain's middle too.
  std::vector<double> domain = Numbers(Item(shading, "Domain"));
  if (domain.size() < 2) domain = {0, 1};
  const std::optional<TComponents> c =
      Evaluate(file, Item(shading, "Function"), (domain[0] + domain[1]) / 2, 0);
  if (!c || static_cast<int>(c->size()) != components) return std::nullopt;
  // A power of a negative position, or a domain of infinities, gives no colour.
  if (!std::all_of(c->begin(), c->end(), [](double v) { return std::isfinite(v); })) return std::nullopt;
  switch (components) {
    case 1: return GrayToColor((*c)[0]);
    case 3: return RGBToColor((*c)[0], (*c)[1], (*c)[2]);
    default: return CMYKToColor((*c)[0], (*c)[1], (*c)[2], (*c)[3]);
  }
}

std::optional<uint32_t> PdfPatternMiddleColor(const TPDF_File& file, const TPDFAtom& pattern) {
  int32_t type = 0;
  const TPDFDic* dic = PdfAs<TPDFDic>(&pattern);
  if (const auto* stream = PdfAs<TPDFStream>(&pattern)) dic = stream->Dic.get();
  if (!dic || !dic->GetIntValue("PatternType", type) || type != 2) return std::nullopt;
  TPDFAtomPtr owned;
  const TPDFAtom* shading = file.GetLinkedObject(*dic, "Shading", owned);
  return shading ? PdfShadingMiddleColor(file, *shading) : std::nullopt;
}

}  // namespace zn
