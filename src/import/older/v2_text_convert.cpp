// Text things of an older-version page as text objects, and the fonts their
// characters name.
#include <algorithm>
#include <cmath>

#include "document/zn_document.h"
#include "foundation/resources/doc_server.h"
#include "foundation/resources/global_server.h"
#include "import/older/v2_convert_parts.h"
#include "text/font_obj_ttf.h"
#include "text/local_font_server.h"
#include "text/object/text_box.h"
#include "text/stored_font.h"
#include "text/text_style.h"

namespace zn {
namespace {

// The stand-in font of characters whose font number the file lacks.
constexpr char kFallbackFace[] = "Arial";
constexpr uint8_t kFallbackFontNo = 255;
// Character sizes and letter spacing of the file are in 1/2048 of a unit.
constexpr float kSizeUnits = 2048;
// The share of the letter spacing that becomes character spacing.
constexpr float kLetterSpacingShare = 0.714f;
// Tab stops of a text box, as shares of its width.
constexpr size_t kBoxTabs = 7;

// The first record of that font number, or the stand-in record (the first)
// when there is none or it was not registered.
const TV2FontEntry& FontFor(const std::vector<TV2FontEntry>& fonts, int16_t fontNo) {
  const auto it = std::find_if(fonts.begin(), fonts.end(), [&](const TV2FontEntry& f) { return f.FontNo == fontNo; });
  return it != fonts.end() && it->Entry >= 0 ? *it : fonts.front();
}

bool UsableChar(const TV2TextChar& c) {
  return std::all_of(c.Values.begin(), c.Values.end(), [](float v) { return V2Usable(v); });
}

bool UsableText(const TV2TextData& t) {
  if (!V2Usable(t.LetterSpacing) || !V2Usable(t.LineDistance) || !V2Usable(t.BoxWidth)) return false;
  if (!std::all_of(t.Tabs.begin(), t.Tabs.end(), [](float v) { return V2Usable(v); })) return false;
  return std::all_of(t.Chars.begin(), t.Chars.end(), UsableChar);
}

// The vector that the placement makes of (0, Distance) of the local frame.
TPoint2D PlacedDown(const TV2Placement& placement, float distance) {
  return VecFromTo(placement.Place({0, 0}), placement.Place({0, distance}));
}

TAffineMatrix Moved(TAffineMatrix m, const TPoint2D& by) {
  m.DX += by.X;
  m.DY += by.Y;
  return m;
}

// A character of the stream in its font, size, width and colour; Code
// stands in for the file's code.
TRef<TTextChar> MakeChar(const TV2TextChar& source, char16_t code, const TV2FontEntry& font, int16_t mode) {
  TRef<TTextStyle> style = TTextStyle::Clone(nullptr);
  style->SetIntVar(kStyleFontEntry, std::max(font.Entry, 0));
  style->SetFloatVar(kStyleSize, source.Size() * kSizeUnits * font.CapFactor);
  style->SetScaleVar(kStyleWidthScale, source.Size() != 0 ? source.Width() / source.Size() : 1.0f);
  style->SetIntVar(kStyleParagraph, (mode + 1) & 7);
  auto c = MakeRef<TTextChar>();
  c->Code = code;
  c->SetTextStyle(std::move(style));
  c->SetFillStyle(V2FillOf(source.Color));
  return c;
}

}  // namespace

std::vector<TV2FontEntry> RegisterV2Fonts(const std::vector<TV2RFontObj>& fonts, TZnDocument& doc) {
  std::vector<TV2RFontObj> records{{kFallbackFace, 0, kFallbackFontNo}};
  records.insert(records.end(), fonts.begin(), fonts.end());
  std::vector<TV2FontEntry> entries;
  TLocalServer* server = doc.GetDocServer() ? doc.GetDocServer()->GetLocalServer(kFontServerID, true) : nullptr;
  for (const TV2RFontObj& record : records) {
    TV2FontEntry& entry = entries.emplace_back();
    entry.FontNo = record.FontNo;
    if (!server || !dynamic_cast<TLocalFontServer*>(server)) continue;
    TRef<TZNFontObjTTF> font = TZNFontObjTTF::Create(record.FaceName, record.Style);
    if (!font) continue;
    entry.CapFactor = font->GetCapScale();
    entry.LineFactor = font->GetLineHeight();
    const auto stored = MakeRef<TStoredFont>(TRef<TZNFontObj>(font.get()));
    entry.Entry = server->GetActiveList()->Activate(stored.get());
  }
  return entries;
}

TRef<TZnLink> V2TextObject(const TV2TextData& thing, const std::vector<TV2FontEntry>& fonts) {
  if (thing.Chars.size() < 2 || fonts.empty() || !UsableText(thing)) return nullptr;
  auto text = MakeRef<TznTextBox>();
  TTextParam& p = text->GetTextData().Params;
  const float firstOffset = thing.Chars.front().Offset();
  TAffineMatrix frame = thing.Placement.Matrix();
  if (thing.BoxMode) {
    p.SetInt(kTextKindSlot, tkFrame);
    p.SetFloat(kTextFrameWidthSlot, thing.BoxWidth);
    p.SetFloat(kTextFrameHeightSlot, thing.Placement.Height);
    p.SetInt(kTextColumnsSlot, 1);
  } else {
    p.SetInt(kTextKindSlot, tkArtistic);
    frame = Moved(frame, PlacedDown(thing.Placement, firstOffset));
  }
  p.SetFrame(frame);
  p.SetFloat(kTextLineSpacingSlot, 1.0f);
  p.SetFloat(kTextCharSpacingSlot, kLetterSpacingShare * thing.LetterSpacing / kSizeUnits);

  auto stream = MakeRef<TZNTextStream>();
  // Every stream starts with a paragraph mark; a file whose text does not
  // gets one in the style of its first character.
  const TV2TextChar& first = thing.Chars.front();
  if (first.Code != kParagraphCode)
    stream->AppendChar(MakeChar(first, kParagraphCode, FontFor(fonts, first.FontNo), thing.Mode));
  const TV2TextChar* earlierEnd = nullptr;
  float earlierHeight = 0;
  for (const TV2TextChar& source : thing.Chars) {
    auto code = static_cast<char16_t>(source.Code);
    if (thing.BoxMode && source.BoxSpace)
      code = kSpaceCode;
    else if (thing.BoxMode && source.BoxTab)
      code = kTabCode;
    const TV2FontEntry& font = FontFor(fonts, source.FontNo);
    TRef<TTextChar> c = MakeChar(source, code, font, thing.Mode);
    stream->CheckCharSpelling(*c);
    const float size = c->TextStyle()->GetFloatVar(kStyleSize);
    stream->AppendChar(std::move(c));
    if (code != kParagraphCode) continue;
    // A paragraph end carries the factor of the line distance to the next.
    if (earlierEnd && earlierHeight > 0)
      p.SetFloat(kTextLineSpacingSlot, (thing.LineDistance * earlierEnd->Offset() - earlierHeight) / earlierHeight + 1);
    earlierEnd = &source;
    earlierHeight = size * font.LineFactor;
  }
  stream->ClearTabStops();
  if (thing.BoxMode)
    for (size_t k = 0; k < kBoxTabs; ++k) stream->AddTabStop(thing.Tabs[k] * thing.BoxWidth);
  text->SetTextStream(std::move(stream));
  text->PackText(false);
  if (thing.BoxMode) {
    // The first baseline lies the first character's offset below the top.
    float ascent = 0, descent = 0, advance = 0;
    const TTextChar* mark = text->GetTextStream()->GetChar(0);
    if (mark && mark->GetCellMetrics(ascent, descent, advance))
      p.SetFrame(Moved(frame, PlacedDown(thing.Placement, firstOffset - ascent)));
    text->PackText(false);
  }
  return text;
}

}  // namespace zn
