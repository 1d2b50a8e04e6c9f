/*
 * Converts slots to typed data items and back, and packs UTF-16 text into 32-bit slots. Both
 * directions go through the virtual ID and type queries, so a descendant only has to describe its
 * slots. Reading leads from a data ID to an index and on to CreateDataItem; assigning finds the
 * index the same way and then calls the setter for the value type, so ChangeMask is kept up to
 * date. Text takes its own path, since one string fills the whole block.
 */
#include "foundation/data/published_param.h"

#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

// Slots a text of Length units takes (without the empty text's exception).
constexpr size_t TextSlots(size_t length) { return (length + 1) / 2 + 1; }

}  // namespace

std::unique_ptr<TParamObj> TPublishedParam::Clone() const {
  auto copy = std::make_unique<TPublishedParam>(TypeID, GetCount());
  copy->Assign(*this);
  return copy;
}

int32_t TPublishedParam::IndexOfDataID(int32_t id) const {
  // Subtracting in 64 bits keeps IDs near the 32-bit limits from overflowing. With first ID 100
  // and three values, 102 gives 2 and 103 gives -1.
  const int64_t index = static_cast<int64_t>(id) - GetFirstDataID();
  return index >= 0 && index < GetValueCount() ? static_cast<int32_t>(index) : -1;
}

int32_t TPublishedParam::DataIDOfIndex(int32_t index) const {
  return IsValidIndex(index) ? GetFirstDataID() + index : -1;
}

std::unique_ptr<TData> TPublishedParam::CreateDataItem(int32_t index) const {
  // Descendants answer value types for published indexes only.
  const int32_t id = DataIDOfIndex(index);
  if (id <= 0) return nullptr;
  const int32_t type = GetValueType(index);
  if (type == pvNone) return nullptr;
  // The index no longer matters here: any published index of a text block yields the entire
  // string.
  if (GetParamKind() == pkWideText) return std::make_unique<TDataString>(id, GetText());
  switch (type) {
    case pvBoolean: return std::make_unique<TDataBool>(id, GetBool(index));
    case pvInteger:
    case pvIntFlagLower: return std::make_unique<TDataInt>(id, GetInt(index));
    case pvSingle: return std::make_unique<TDataFloat>(id, GetFloat(index));
    default: return nullptr;
  }
}

std::unique_ptr<TData> TPublishedParam::GetDataByID(int32_t id) const {
  const int32_t index = IndexOfDataID(id);
  return index >= 0 ? CreateDataItem(index) : nullptr;
}

void TPublishedParam::AddToDataList(TDataList& list, int32_t mode) const {
  for (int32_t i = 0; i < GetValueCount(); ++i)
    if (std::unique_ptr<TData> item = CreateDataItem(i)) list.SetData(std::move(item), mode);
}

bool TPublishedParam::AssignFromData(const TData* data) {
  if (!data) return false;
  const int32_t index = IndexOfDataID(data->ID);
  if (index < 0) return false;
  // Masking drops bit 7, so type 0x81 is assigned as an integer, whereas CreateDataItem compares
  // the full type.
  switch (GetValueType(index) & 0x7F) {
    case pvInteger:
      if (int32_t v; data->GetInt(v)) SetInt(index, v);
      break;
    case pvBoolean:
      if (bool v; data->GetBool(v)) SetBool(index, v);
      break;
    case pvIntFlagLower:
      if (int32_t v; data->GetInt(v)) SetIntFlagLower(index, v);
      break;
    case pvSingle:
      if (float v; data->GetFloat(v)) SetFloat(index, v);
      break;
    case pvWideText:
      if (std::u16string v; data->GetString(v)) SetText(v);
      break;
  }
  return true;
}

std::u16string TPublishedParam::GetText() const {
  if (GetParamKind() != pkWideText || Slots.empty() || Slots[0] >= 0) return {};
  // Widening before the negation matters, because the lowest 32-bit value has no positive 32-bit
  // counterpart.
  const int64_t length = -static_cast<int64_t>(Slots[0]);
  // Each slot after the first holds two units, so a length of 5 needs three of them. A larger
  // length than the slots can hold must stop here, before the loop reads past their end.
  if (2 * (static_cast<int64_t>(Slots.size()) - 1) < length) return {};
  std::u16string text(static_cast<size_t>(length), u'\0');
  for (size_t k = 0; k < text.size(); ++k)
    text[k] = static_cast<char16_t>(static_cast<uint32_t>(Slots[1 + k / 2]) >> (k % 2 ? 16 : 0));
  return text;
}

void TPublishedParam::EncodeText(std::u16string_view text, TParamStream& values) {
  values.clear();
  if (text.empty()) return;
  // The slots start at zero because the units are ORed in. "AB" takes two slots: -2, then
  // 0x00420041.
  std::vector<uint32_t> packed(TextSlots(text.size()), 0);
  packed[0] = static_cast<uint32_t>(-static_cast<int64_t>(text.size()));
  for (size_t k = 0; k < text.size(); ++k) packed[1 + k / 2] |= static_cast<uint32_t>(text[k]) << (k % 2 ? 16 : 0);
  values.assign(packed.begin(), packed.end());
}

void TPublishedParam::StoreText(std::u16string_view text) {
  if (GetParamKind() == pkWideText) EncodeText(text, Slots);
}

void TPublishedParam::SetText(std::u16string_view text) {
  if (GetParamKind() != pkWideText) return;
  const size_t count = Slots.size();
  // The mask depends on the old slot count, so it is set before StoreText replaces the slots.
  // Going from three units to four keeps three slots and gives mask 7. From 32 slots on, single
  // bits no longer suffice and the whole-block form is used.
  if (count != TextSlots(text.size()))
    ChangeMask = 0x80000001;
  else if (count < 32)
    ChangeMask = (1u << count) - 1;
  else
    ChangeMask = static_cast<uint32_t>(count) | kWholeBlockMask;
  StoreText(text);
}

}  // namespace zn
