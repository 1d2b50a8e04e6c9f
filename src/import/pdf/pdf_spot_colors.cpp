/*
 * Finds separation colours in a page's resources and stores them with their CMYK values.
 * ExtractPageSpots walks the ColorSpace dictionary, ExtractSpot checks an entry through
 * ReadSeparation and takes the full-tint colour from its function, and the table keeps the result
 * under the resource key. Spaces of another form are passed over. The table refuses a second entry
 * of the same name, so the walk asks IndexOf before it adds.
 */
#include "import/pdf/pdf_spot_colors.h"

#include <algorithm>
#include <charconv>

#include <cctype>
#include "import/pdf/pdf_colors.h"

namespace zn {
namespace {

constexpr int32_t kExponentialFunction = 2;
constexpr int32_t kCalculatorFunction = 4;

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  // The size test must come first, because std::equal reads as many characters from b as a has.
  // The casts keep tolower from getting a negative value.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement is never searched again. From
  // must not be empty, or it would match at every position.
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

bool ToFloat(const std::string& text, float& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: from_chars takes no leading space, and leftover characters
  // count as failure.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

void TPDFSpotColorTable::Add(const std::string& name, std::unique_ptr<TPDFSpotColor> spot) {
  if (IndexOf(name) >= 0) throw EPdfError("PDF_Colors: Spot already added");
  spots_.emplace_back(name, std::move(spot));
}

// Names are compared without regard to case, and an index is the order of adding.
int32_t TPDFSpotColorTable::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < spots_.size(); ++i)
    if (SameNameIgnoringCase(spots_[i].first, name)) return static_cast<int32_t>(i);
  return -1;
}

const TPDFSpotColor* TPDFSpotColorTable::Get(int32_t index) const {
  // The -1 of IndexOf may be passed straight in and gives null.
  return index >= 0 && index < Count() ? spots_[static_cast<size_t>(index)].second.get() : nullptr;
}

bool TPDFColorExtractor::ParseTintTransform(const std::string& source, float& c, float& m, float& y, float& k) {
  std::string text = source;
  // Rewrites a program that multiplies the tint by four factors into a quoted list. {dup 0.1 mul
  // exch dup 0.2 mul exch dup 0.3 mul exch 0.4 mul } becomes "0.1","0.2","0.3","0.4 ". The factors
  // are the colour at full tint.
  ReplaceAll(text, "{dup ", "\"");
  ReplaceAll(text, "mul }", "\"");
  // Must run before the shorter pattern below, which would otherwise match here too and leave a
  // dup in front of the number.
  ReplaceAll(text, " mul exch dup ", "\",\"");
  ReplaceAll(text, " mul exch ", "\",\"");
  // A comma-separated list of double-quoted items.
  std::vector<std::string> items;
  size_t pos = text.find('"');
  while (pos != std::string::npos) {
    const size_t end = text.find('"', pos + 1);
    if (end == std::string::npos) break;
    items.push_back(text.substr(pos + 1, end - pos - 1));
    pos = text.find('"', end + 1);
  }
  float v[4];
  if (items.size() <= 3) return false;
  for (int i = 0; i < 4; ++i) {
    std::string item = items[static_cast<size_t>(i)];
    while (!item.empty() && item.back() == ' ') item.pop_back();
    if (!ToFloat(item, v[i])) return false;
  }
  // The outputs are written once all four numbers have parsed, so a failure leaves them unchanged.
  c = v[0];
  m = v[1];
  y = v[2];
  k = v[3];
  return true;
}

bool TPDFColorExtractor::ReadSeparation(int32_t objNum, std::string& name, int32_t& functionObjNum) const {
  const std::unique_ptr<TPDFArray> space = file_.GetArray(objNum);
  if (!space || space->Count() != 4) return false;
  const auto* kind = PdfAs<TPDFName>(space->Get(0));
  const auto* colorant = PdfAs<TPDFName>(space->Get(1));
  const auto* alternate = PdfAs<TPDFName>(space->Get(2));
  const auto* function = PdfAs<TPDFLink>(space->Get(3));
  // The alternate space must be a direct name and the function a link; other forms are not taken
  // as spots.
  if (!kind || kind->Text != "Separation" || !colorant || !alternate || alternate->Text != "DeviceCMYK" || !function)
    return false;
  name = colorant->Text;
  // Turns the name escape for a space into a real one.
  ReplaceAll(name, "#20", " ");
  functionObjNum = function->ObjNum;
  return true;
}

std::unique_ptr<TPDFSpotColor> TPDFColorExtractor::ExtractSpot(int32_t objNum) const {
  std::string name;
  int32_t functionNum = 0;
  if (!ReadSeparation(objNum, name, functionNum)) return nullptr;
  auto spot = std::make_unique<TPDFSpotColor>();
  const TPDFAtomPtr function = file_.GetObject(functionNum);
  int32_t type = 0;
  if (const auto* dic = PdfAs<TPDFDic>(function.get())) {
    // C1 is what an exponential function gives at tint 1, thus the full colour.
    const auto* c1 = PdfAs<TPDFArray>(dic->Find("C1"));
    if (!dic->GetIntValue("FunctionType", type) || type != kExponentialFunction || !c1 || c1->Count() != 4 ||
        !c1->GetSingleAt(0, spot->C) || !c1->GetSingleAt(1, spot->M) || !c1->GetSingleAt(2, spot->Y) ||
        !c1->GetSingleAt(3, spot->K))
      return nullptr;
  } else if (const auto* stream = PdfAs<TPDFStream>(function.get())) {
    if (!stream->Dic || !stream->Dic->GetIntValue("FunctionType", type) || type != kCalculatorFunction)
      return nullptr;
    std::optional<std::string> text;
    try {
      text = file_.GetStreamData(*stream, true);
    } catch (const EPdfError&) {
      return nullptr;
    }
    // The size is checked before parsing, which copies the text and shifts its tail at each
    // replacement.
    if (!text || text->size() > kMaxTintTransformSize ||
        !ParseTintTransform(*text, spot->C, spot->M, spot->Y, spot->K))
      return nullptr;
  } else {
    return nullptr;
  }
  spot->Name = name;
  spot->Color = CMYKToColor(spot->C, spot->M, spot->Y, spot->K);
  return spot;
}

void TPDFColorExtractor::ExtractPageSpots(const TPDFAtom* resources, TPDFSpotColorTable& table) const {
  if (!resources) return;
  TPDFAtomPtr owned;
  const TPDFDic* spaces = file_.GetLinkedDictionary(*resources, "ColorSpace", owned);
  if (!spaces) return;
  for (int32_t i = 0; i < spaces->Count(); ++i) {
    const std::string& key = spaces->KeyAt(i);
    int32_t objNum = 0;
    // Spaces written inline have no object number and are skipped. A key already in the table
    // keeps its first spot, as Add would throw for it.
    if (!spaces->GetLinkNum(key, objNum) || table.IndexOf(key) >= 0) continue;
    try {
      // Null means an ordinary space that is not a spot, not an error.
      if (std::unique_ptr<TPDFSpotColor> spot = ExtractSpot(objNum)) {
        spot->ObjNum = objNum;
        table.Add(key, std::move(spot));
      }
    } catch (const EPdfError&) {
      // an unreadable colour space keeps the previous colour where used
    }
  }
}

}  // namespace zn
