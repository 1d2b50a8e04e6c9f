/*
 * Converts between lines of Key=Value text and a tree of palette, curve, contour and point nodes.
 * Parsing goes through the lines once with a single reader handed down by reference, so a nested
 * block picks up where its parent stopped and the parent resumes after the block's end line.
 * Writing recurses through WriteTo, with each list putting its begin and end lines around its
 * children. Separate helpers turn a curve node into a geometric curve, look up a palette colour
 * and build a contour from segments.
 */
#include "images/trace/curve_palette_text.h"

#include <charconv>
#include <cstdio>

#include "foundation/text/property_text.h"

namespace zn {

namespace {

// Precision counts significant digits, not decimals: 1234.5678 with 6 gives 1234.57. std::to_chars
// ignores the locale, so the decimal point cannot become a comma, which separates fields here. It
// writes no terminating zero, hence the end pointer.
std::string Real(float v, int precision) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
  return std::string(buf, r.ptr);
}

struct TKeyValue {
  std::string Key, Value;
};

// Key: the text before the first "="; value: the rest with every further
// "=" dropped.
TKeyValue SplitLine(const std::string& line) {
  const std::size_t eq = line.find('=');
  // End markers such as EndPal carry no "=" and become the key whole.
  if (eq == std::string::npos) return {line, {}};
  TKeyValue kv{line.substr(0, eq), {}};
  for (std::size_t i = eq + 1; i < line.size(); ++i)
    if (line[i] != '=') kv.Value += line[i];
  return kv;
}

// Fields at ",", untrimmed; an empty last field is dropped.
std::vector<std::string> Fields(const std::string& value) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = value.find(',', start);
    if (comma == std::string::npos) break;
    out.push_back(value.substr(start, comma - start));
    start = comma + 1;
  }
  // An empty field between commas is kept, so later ones hold their position: "1,,3" gives three
  // fields, "1,2," gives two.
  if (start < value.size()) out.push_back(value.substr(start));
  return out;
}

float RealOf(const std::string& s) { return TryStrToFloat(s).value_or(0); }

// Cursor over the lines, shared by the nested parsers. It refers to the vector without copying it,
// so the vector must outlive the reader.
class TLineReader {
 public:
  explicit TLineReader(const std::vector<std::string>& lines) : lines_(lines) {}
  bool AtEnd() const { return index_ >= lines_.size(); }
  // The next line with a key; false at the end.
  bool Next(TKeyValue& kv) {
    while (index_ < lines_.size()) {
      kv = SplitLine(lines_[index_++]);
      if (!kv.Key.empty()) return true;
    }
    return false;
  }

 private:
  const std::vector<std::string>& lines_;
  std::size_t index_ = 0;
};

std::unique_ptr<TZNFPalette> ParsePalette(TLineReader& r) {
  // A begin line that is the very last line yields no node, unlike a block that merely lacks its
  // end line.
  if (r.AtEnd()) return nullptr;
  auto pal = std::make_unique<TZNFPalette>();
  TKeyValue kv;
  while (r.Next(kv) && kv.Key != "EndPal") {
    if (kv.Key != "RGB") continue;
    auto rgb = std::make_unique<TZNFRGB>();
    const std::vector<std::string> f = Fields(kv.Value);
    // An RGB line with fewer than three fields still adds an entry, of colour 0, because curves
    // refer to colours by position. Larger components wrap to their low byte: 300 becomes 44.
    if (f.size() >= 3)
      rgb->Color = 0xFF000000u | (uint32_t(StrToIntDefZero(f[0]) & 0xFF) << 16) |
                   (uint32_t(StrToIntDefZero(f[1]) & 0xFF) << 8) | uint32_t(StrToIntDefZero(f[2]) & 0xFF);
    pal->Add(std::move(rgb));
  }
  return pal;
}

std::unique_ptr<TZNFContour> ParseContour(TLineReader& r, bool open) {
  if (r.AtEnd()) return nullptr;
  auto contour = std::make_unique<TZNFContour>();
  contour->Open = open;
  TKeyValue kv;
  // Any key but EndCnt keeps the loop going, so a contour without that line runs on into the
  // following blocks up to the next EndCnt.
  while (r.Next(kv) && kv.Key != "EndCnt") {
    const std::vector<std::string> f = Fields(kv.Value);
    if (kv.Key == "Pt") {
      auto pt = std::make_unique<TZNFPt>();
      if (f.size() >= 2) {
        pt->X = RealOf(f[0]);
        pt->Y = RealOf(f[1]);
      }
      contour->Add(std::move(pt));
    } else if (kv.Key == "PtW") {
      auto pt = std::make_unique<TZNFPtW>();
      if (f.size() >= 3) {
        pt->X = RealOf(f[0]);
        pt->Y = RealOf(f[1]);
        pt->W = RealOf(f[2]);
      }
      contour->Add(std::move(pt));
    }
  }
  return contour;
}

std::unique_ptr<TZNFCurve> ParseCurve(TLineReader& r, int32_t colorIndex, int32_t group) {
  if (r.AtEnd()) return nullptr;
  auto curve = std::make_unique<TZNFCurve>();
  curve->ColorIndex = colorIndex;
  curve->Group = group;
  TKeyValue kv;
  while (r.Next(kv) && kv.Key != "EndCrv")
    if (kv.Key == "BegCnt")
      if (auto c = ParseContour(r, StrToIntDefZero(kv.Value) == 1)) curve->Add(std::move(c));
  return curve;
}

}  // namespace

void TZNFData::WriteTo(std::vector<std::string>&) const {}

// The returned pointer stays valid while the list lives, since growth moves the owning pointers
// and not the items. Item must not be null: WriteTo and FindByKind dereference the entries
// unchecked.
TZNFData* TZNFList::Add(std::unique_ptr<TZNFData> item) {
  items_.push_back(std::move(item));
  return items_.back().get();
}

TZNFData* TZNFList::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? items_[std::size_t(index)].get() : nullptr;
}

TZNFData* TZNFList::FindByKind(int32_t kind) const {
  for (const auto& item : items_)
    if (item->Kind == kind) return item.get();
  return nullptr;
}

void TZNFList::WriteTo(std::vector<std::string>& lines) const {
  // The root keeps the empty begin and end hooks, so only its children appear in the text.
  WriteBegin(lines);
  for (const auto& item : items_) item->WriteTo(lines);
  WriteEnd(lines);
}

void TZNFPalette::WriteBegin(std::vector<std::string>& lines) const {
  lines.push_back("BegPal=" + std::to_string(GetCount()));
}
void TZNFPalette::WriteEnd(std::vector<std::string>& lines) const { lines.push_back("EndPal"); }

void TZNFCurve::WriteBegin(std::vector<std::string>& lines) const {
  // Group is left out, so it does not survive writing and reading back.
  lines.push_back("BegCrv=" + std::to_string(ColorIndex));
}
void TZNFCurve::WriteEnd(std::vector<std::string>& lines) const { lines.push_back("EndCrv"); }

void TZNFContour::WriteBegin(std::vector<std::string>& lines) const {
  lines.push_back(Open ? "BegCnt=1" : "BegCnt=0");
}
void TZNFContour::WriteEnd(std::vector<std::string>& lines) const { lines.push_back("EndCnt"); }

void TZNFRGB::WriteTo(std::vector<std::string>& lines) const {
  char buf[48];
  // Alpha is dropped; ParsePalette puts 255 back.
  std::snprintf(buf, sizeof buf, "%s=%d,%d,%d", "RGB", int((Color >> 16) & 0xFF), int((Color >> 8) & 0xFF),
                int(Color & 0xFF));
  lines.emplace_back(buf);
}

void TZNFPt::WriteTo(std::vector<std::string>& lines) const {
  lines.push_back("Pt=" + Real(X, 6) + "," + Real(Y, 6));
}

void TZNFPtW::WriteTo(std::vector<std::string>& lines) const {
  lines.push_back("PtW=" + Real(X, 6) + "," + Real(Y, 6) + "," + Real(W, 4));
}

std::unique_ptr<TZNFList> TZNFLoader::Parse(const std::vector<std::string>& lines) {
  auto root = std::make_unique<TZNFList>();
  TLineReader r(lines);
  // Groups make no nodes. The depth in force at BegCrv is stored in the curve instead, so a curve
  // inside two open groups gets 2.
  int32_t depth = 0;
  TKeyValue kv;
  while (r.Next(kv)) {
    if (kv.Key == "BegPal") {
      if (auto pal = ParsePalette(r)) root->Add(std::move(pal));
    } else if (kv.Key == "BegGrp") {
      ++depth;
    } else if (kv.Key == "EndGrp") {
      --depth;
    } else if (kv.Key == "BegCrv") {
      if (auto curve = ParseCurve(r, StrToIntDefZero(kv.Value), depth)) root->Add(std::move(curve));
    }
  }
  return root;
}

std::unique_ptr<TGeoCurve> TZNFLoader::BuildGeoCurve(const TZNFCurve& curve) {
  auto geo = std::make_unique<TGeoCurve>();
  geo->Color = uint32_t(curve.ColorIndex);
  geo->BeginUpdate(0.0001f);
  for (int32_t i = 0; i < curve.GetCount(); ++i) {
    const auto* contour = dynamic_cast<const TZNFContour*>(curve.GetItem(i));
    if (!contour) continue;
    // A contour starts at a point on the curve: control points before it
    // (in a damaged file) have no piece to shape.
    bool started = false;
    for (int32_t j = 0; j < contour->GetCount(); ++j) {
      const TZNFData* item = contour->GetItem(j);
      if (const auto* pt = dynamic_cast<const TZNFPt*>(item)) {
        geo->AddPoint({pt->X, pt->Y});
        started = true;
      } else if (const auto* ptw = dynamic_cast<const TZNFPtW*>(item); ptw && started) {
        geo->AddControlPoint({ptw->X, ptw->Y}, ptw->W);
      }
    }
    geo->EndContour(!contour->Open);
  }
  geo->EndUpdate();
  return geo;
}

uint32_t PaletteColor(const TZNFList* palette, int32_t index) {
  // GetItem's null for an index out of range passes through the cast, so one test covers that and
  // an item of another kind.
  const auto* rgb = palette ? dynamic_cast<const TZNFRGB*>(palette->GetItem(index)) : nullptr;
  return rgb ? rgb->Color : 0;
}

std::unique_ptr<TZNFContour> ContourFromSegments(const TQRSegmentList& segments) {
  auto contour = std::make_unique<TZNFContour>();
  if (segments.empty()) return contour;
  auto point = [&contour](const TPoint2D& p) {
    auto pt = std::make_unique<TZNFPt>();
    pt->X = p.X;
    pt->Y = p.Y;
    contour->Add(std::move(pt));
  };
  const TPoint2D start = segments.front()->StartPt;
  point(start);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const TQRSegment& s = *segments[i];
    if (!s.IsLine) {
      auto ctrl = std::make_unique<TZNFPtW>();
      ctrl->X = s.CtrlPt.X;
      ctrl->Y = s.CtrlPt.Y;
      ctrl->W = s.Weight;
      contour->Add(std::move(ctrl));
    }
    // Exact comparison, on the last segment only. Lines (0,0)-(4,0)-(4,3)-(0,0) give three points,
    // as the contour closes itself; a closing conic still leaves its control point as the last
    // item.
    const bool closing = i + 1 == segments.size() && s.EndPt.X == start.X && s.EndPt.Y == start.Y;
    if (!closing) point(s.EndPt);
  }
  return contour;
}

}  // namespace zn
