/*
 * Turns an effect group into text lines and builds a group from such lines. Saving writes each
 * part into a memory stream of its own and puts the bytes as hexadecimal behind a key; loading
 * picks the part by its key, turns the digits back into a stream and gives it to that part's
 * reader. Data lines count once the begin line has been met and until the end line. A part that
 * cannot be read is dropped by itself, and the rest of the group still loads.
 */
#include "effects/objects/effect_group_text.h"

#include "document/fill_data.h"
#include "document/undo/paste_helpers.h"
#include "effects/engine/effect_record.h"
#include "effects/objects/effect_obj.h"
#include "foundation/assertion.h"
#include "foundation/read_error.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

constexpr char kBeginLine[] = "~BeginEffectGroupData";
constexpr char kEndLine[] = "~EndEffectGroupData";
constexpr char kFillPosKey[] = "~FillPosInfo";
constexpr char kFillKey[] = "~ExFillData";
constexpr char kEffectKey[] = "~FxData";
constexpr char kFillPosBegin[] = "~BeginFillPosInfo";
constexpr char kFillPosEnd[] = "~EndFillPosInfo";
// The struct is stored as its raw bytes, so a change of its size would break the reading of text
// saved earlier; the assertion stops the build instead.
constexpr size_t kAttrsSize = sizeof(TGroupAttrs);
static_assert(kAttrsSize == 92);

std::unique_ptr<TDataStream> NewWriter() { return std::make_unique<TDataStream>(std::make_unique<TMemoryStream>()); }

// The cast is unchecked and holds for streams made by NewWriter. The reference is good while the
// stream lives.
const std::vector<uint8_t>& BytesOf(const TDataStream& stream) {
  return static_cast<const TMemoryStream*>(stream.Stream())->Bytes();
}

bool Contains(const std::string& line, const char* key) { return line.find(key) != std::string::npos; }

// The stream of the hexadecimal part of Line; null when there is none.
std::unique_ptr<TDataStream> HexStream(const std::string& line) {
  std::unique_ptr<TMemoryStream> memory = HexTextToStream(line);
  return memory ? std::make_unique<TDataStream>(std::move(memory)) : nullptr;
}

// Runs Read on the stream of Line's bytes; false for no bytes, a failed
// read or a stream cut short.
template <class F>
bool ReadHexLine(const std::string& line, F&& read) {
  const std::unique_ptr<TDataStream> stream = HexStream(line);
  if (!stream) return false;
  // Short or bad data raises these two exceptions, which cost the caller one line; other
  // exceptions pass through.
  try {
    return read(*stream);
  } catch (const EReadError&) {
    return false;
  } catch (const EAssertionFailed&) {
    return false;
  }
}

}  // namespace

std::string BytesToHexText(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "<$";
  text.reserve(bytes.size() * 2 + 4);
  for (const uint8_t b : bytes) {
    // High half first: 0x3A gives 3 and 10, written as "3A". No bytes at all give "<$$>".
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text + "$>";
}

std::vector<std::string> SaveEffectGroupToText(TznEffectGroup& group) {
  std::vector<std::string> lines = {kBeginLine};
  TGroupAttrs attrs;
  if (group.GetGroupAttrs(false, attrs)) {
    auto writer = NewWriter();
    // The two marker strings enclose the raw struct so that loading can tell a whole block from a
    // damaged one.
    writer->WriteAnsiString(kFillPosBegin);
    writer->WriteBuffer(&attrs, kAttrsSize);
    writer->WriteAnsiString(kFillPosEnd);
    lines.push_back(std::string(kFillPosKey) + "=" + BytesToHexText(BytesOf(*writer)));
  }
  if (auto writer = NewWriter(); WriteFillData(group.GetFillRef(false), *writer))
    lines.push_back(std::string(kFillKey) + "=" + BytesToHexText(BytesOf(*writer)));
  for (int32_t i = 0; i < group.GetChildCount(); ++i) {
    TznEffectObj* effect = AsEffectObj(group.GetChildObj(i));
    if (!effect || !effect->GetEngine()) continue;
    auto writer = NewWriter();
    // Textures of the document are written as the library items they came
    // from, which any document can take in.
    const std::unique_ptr<TParamObj> params = effect->GetEngine()->MakeSaveParams();
    // Tested before the name line is added, so a skipped effect leaves no stray name behind.
    if (!WriteEffectRecord(*writer, *effect->GetEngine(), params.get())) continue;
    // Loading passes over this line because it does not start with "~"; the name is there for
    // readers of the text.
    lines.push_back("//" + effect->GetDisplayName());
    lines.push_back(std::string(kEffectKey) + "=" + BytesToHexText(BytesOf(*writer)));
  }
  lines.push_back(kEndLine);
  lines.emplace_back();
  return lines;
}

TRef<TznEffectGroup> LoadEffectGroupFromText(const std::vector<std::string>& lines, TGroupAttrs& attrs) {
  // Set before the first return, so the caller gets defined values even when the result is null.
  attrs = TGroupAttrs{};
  attrs.FillRef = -1;
  if (lines.size() < 2) return nullptr;
  auto group = MakeRef<TznEffectGroup>();
  int32_t fillRef = -1;
  bool begun = false;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] != '~') continue;
    if (!begun) {
      begun = Contains(line, kBeginLine);
      continue;
    }
    if (Contains(line, kEndLine)) break;
    if (Contains(line, kFillPosKey)) {
      ReadHexLine(line, [&](TDataStream& s) {
        std::string begin, end;
        // Read into a local copy, so that attrs stays as it was unless both markers match.
        TGroupAttrs read;
        if (!s.ReadAnsiString(begin) || begin != kFillPosBegin || !s.ReadBuffer(&read, kAttrsSize) ||
            !s.ReadAnsiString(end) || end != kFillPosEnd)
          return false;
        attrs = read;
        return true;
      });
    } else if (Contains(line, kFillKey)) {
      ReadHexLine(line, [&](TDataStream& s) { return ReadFillData(s, fillRef); });
    } else if (Contains(line, kEffectKey)) {
      ReadHexLine(line, [&](TDataStream& s) {
        TRef<TGeoEffect> engine = ReadEffectRecord(s, nullptr);
        if (!engine) return false;
        auto effect = MakeRef<TznEffectObj>();
        effect->SetEngine(std::move(engine));
        group->AddChild(effect.Detach(), -1, false);
        return true;
      });
    }
  }
  // A placement line overwrites the whole of attrs, its FillRef included. Setting the reference
  // after the loop makes the order of the two lines irrelevant.
  attrs.FillRef = fillRef;
  if (group->GetChildCount() == 0) return nullptr;
  return group;
}

}  // namespace zn
