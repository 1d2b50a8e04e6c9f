/*
 * Compares, copies and stores one named colour. Equality rests on Matches, which takes the gap
 * from ColorDistance and narrows the caller's tolerance. SaveToStream and LoadFromStream mirror
 * each other field by field, so a change of order or width in one must be made in the other.
 */
#include "resources/colour/colour_item.h"

#include "foundation/stream/data_stream.h"
#include "foundation/text/utf_text.h"
#include "resources/colour/colour_converter.h"

namespace zn {

TuniColorObj::TuniColorObj(const TUniColorRec& color, std::u16string name) : Color(color), Name(std::move(name)) {}

bool TuniColorObj::Equals(const TStorageItem& other) const {
  const auto* item = dynamic_cast<const TuniColorObj*>(&other);
  // Matches overwrites the tolerance it is given, so it gets a local copy of the constant.
  float tolerance = kSameColorTolerance;
  return item && Matches(item->Color, tolerance);
}

TRef<TStorageItem> TuniColorObj::MakeCopy() const {
  auto copy = MakeRef<TuniColorObj>(Color, Name);
  copy->Reserved = Reserved;
  CopyStateTo(*copy);
  return copy;
}

std::string TuniColorObj::GetName() const { return Utf16ToUtf8(Name); }

bool TuniColorObj::Matches(const TUniColorRec& color, float& tolerance) const {
  const float d = ColorDistance(Color, color);
  // With the tolerance at 0.000001, one channel off by 0.0005 gives 0.00000025 and passes; off by
  // 0.002 gives 0.000004 and fails. An equal distance passes too, so of equally near candidates
  // the last one tried wins.
  if (d > tolerance) return false;
  tolerance = d;
  return true;
}

TRef<TuniColorObj> TuniColorObj::LoadFromStream(TDataStream& stream) {
  int32_t id = 0, usage = 0, saveMark = 0;
  stream.ReadInteger(id);
  stream.ReadInteger(usage);
  stream.ReadInteger(saveMark);
  TUniColorRec color;
  if (!ReadUniColorRec(stream, color)) return nullptr;
  std::u16string name;
  stream.ReadWideString(name);
  auto item = MakeRef<TuniColorObj>(color, std::move(name));
  item->SetUsageCount(usage);
  item->SetID(id);
  item->SaveMark = saveMark;
  return item;
}

void TuniColorObj::SaveToStream(TDataStream& stream) const {
  stream.WriteInteger(GetID());
  stream.WriteInteger(UsageCount);
  stream.WriteInteger(SaveMark);
  WriteUniColorRec(stream, Color);
  stream.WriteWideString(Name);
}

}  // namespace zn
