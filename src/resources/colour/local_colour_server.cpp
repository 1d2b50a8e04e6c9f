/*
 * Keeps one document's colours, answers lookups by local index and saves or loads them together
 * with the spot colours. Both save forms go through WriteState and differ in how many leading
 * colours they write as bare usage counts. LoadFromStream reads the same sequence back, so the two
 * must change together. Screen colours and ID lookups are passed on to the global server.
 */
#include "resources/colour/local_colour_server.h"

#include <algorithm>

#include "foundation/data/data_values.h"
#include "foundation/stream/data_stream.h"
#include "resources/colour/uni_color_server.h"

namespace zn {

namespace {

constexpr uint32_t kRefKindMask = 0xF0000000u;

TFillStyleValues NewDocumentFill() {
  // Slots not set below keep the values of a default-constructed fill style.
  TFillStyleValues values = TFillStyle().GetValues();
  values[0] = kNewDocumentFillRef;
  values[kLineStyleSlot] = 0;
  values[kLineColorSlot] = kNoLineColorRef;
  return values;
}

}  // namespace

TLocalUniColorServer::TLocalUniColorServer(TGlobalUniColorServer* server)
    : TLocalServer(TRef<IGlobalServer>(server)), DefaultFill(NewDocumentFill()), global_(server) {}

TLocalUniColorServer::~TLocalUniColorServer() { Detach(); }

TuniColorObj* TLocalUniColorServer::GetColor(int32_t index) const {
  // The cast gives null both for a missing item and for an item of another type, so callers need
  // one test.
  return dynamic_cast<TuniColorObj*>(GetItem(index));
}

std::string TLocalUniColorServer::GetColorName(int32_t index) const {
  const TuniColorObj* item = GetColor(index);
  return item ? item->GetName() : std::string();
}

uint32_t TLocalUniColorServer::GetColor32(int32_t index) const {
  const TuniColorObj* item = GetColor(index);
  return item && global_ ? global_->GetColor32(item->Color) : kMissingColor32;
}

void TLocalUniColorServer::AddDefaultColor() {
  TUniColorRec system;  // model System, index 0, channels 0
  const auto item = MakeRef<TuniColorObj>(system, u"Default");
  // Activate may settle on an equal colour already in the list. Comparing the counts limits the
  // change notice to a real addition.
  const int32_t before = GetCount();
  ActiveList->Activate(item.get());
  if (GetCount() != before) ActiveList->Changed();
}

std::unique_ptr<TData> TLocalUniColorServer::TranslateData(const TData& data) {
  int32_t value;
  // A value with any of its top four bits set is not a plain colour ID and is left untranslated.
  if (!Server || std::find(std::begin(kColourDataIDs), std::end(kColourDataIDs), data.ID) == std::end(kColourDataIDs) ||
      !data.GetInt(value) || (static_cast<uint32_t>(value) & kRefKindMask) != 0)
    return nullptr;
  int32_t ref = Server->IndexOfID(value);
  // The range is tested after ValidateReference, so it is the final ref that must lie from 0 to
  // kNoItemRef - 1.
  if (ref == kNotFoundRef || !ValidateReference(ref) || ref < 0 || ref >= kNoItemRef) return nullptr;
  return std::make_unique<TDataInt>(data.ID, static_cast<int32_t>(static_cast<uint32_t>(value) & kRefKindMask) | ref);
}

void TLocalUniColorServer::WriteState(TDataStream& stream, int32_t generation, int32_t kept) {
  const int32_t count = GetCount();
  stream.WriteInteger(generation);
  stream.WriteInteger(ActiveList->LastID);
  stream.WriteInteger(ActiveList->ChangeCount);
  stream.WriteInteger(kept);
  stream.WriteInteger(count - kept);
  stream.WriteInteger(SpotColors->GetCount());
  // Kept colours are already in an earlier stream, but their usage may have changed since.
  for (int32_t i = 0; i < kept; ++i) stream.WriteInteger(GetItem(i)->UsageCount);
  for (int32_t i = kept; i < count; ++i) {
    TuniColorObj* item = GetColor(i);
    // The mark lets a later SaveNewToStream count this colour as kept.
    item->SaveMark = generation;
    item->SaveToStream(stream);
  }
  for (int32_t i = 0; i < SpotColors->GetCount(); ++i) {
    const TSpotColorRec::TStoredBytes bytes = SpotColors->GetRecord(i)->ToBytes();
    stream.WriteBuffer(bytes.data(), bytes.size());
  }
}

bool TLocalUniColorServer::SaveToStream(TDataStream& stream) {
  WriteState(stream, 1, 0);
  return true;
}

bool TLocalUniColorServer::SaveNewToStream(TDataStream& stream, int32_t generation) {
  // Only the leading run of saved colours is kept: marks 1, 1, 0, 1 give kept = 2, and the last
  // two colours are both written in full.
  int32_t kept = 0;
  while (kept < GetCount() && GetItem(kept)->SaveMark >= 1) ++kept;
  WriteState(stream, generation, kept);
  return true;
}

void TLocalUniColorServer::LoadFromStream(TDataStream& stream) {
  int32_t header[6];
  for (int32_t& v : header) stream.ReadInteger(v);
  const int32_t kept = header[3];
  const int32_t added = header[4];
  const int32_t spots = header[5];
  // Usage counts match colours by position, so the earlier streams must be loaded first. A
  // position without an item still consumes its integer, which keeps the stream in step.
  for (int32_t i = 0; i < kept; ++i) {
    int32_t usage;
    stream.ReadInteger(usage);
    if (TStorageItem* item = GetItem(i)) item->UsageCount = usage;
  }
  const int32_t before = GetCount();
  for (int32_t i = 0; i < added; ++i)
    if (TRef<TuniColorObj> item = TuniColorObj::LoadFromStream(stream)) ActiveList->AddItem(std::move(item));
  if (GetCount() != before) ActiveList->Changed();
  // Both save forms write the whole spot list, so it is replaced, not extended.
  SpotColors->Clear();
  for (int32_t i = 0; i < spots; ++i) {
    TSpotColorRec::TStoredBytes bytes;
    // A block cut short by the end of the stream ends the list.
    if (!stream.ReadBuffer(bytes.data(), bytes.size())) break;
    SpotColors->Add(TSpotColorRec::FromBytes(bytes), true);
  }
}

}  // namespace zn
