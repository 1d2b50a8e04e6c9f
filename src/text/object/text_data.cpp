/*
 * Keeps the three parameter blocks together while they are read, written, copied and compared.
 * Loading and saving walk the blocks in the same order, so a change to one side must be matched in
 * the other. Differences leave as a list with one entry for each block that changed, and that list
 * is applied again by type ID, forwards or backwards.
 */
#include "text/object/text_data.h"

#include <string>

#include "foundation/assertion.h"

namespace zn {
namespace {

constexpr char kBeginTag[] = "<TTextData_1>";
constexpr char kEndTag[] = "</TTextData_1>";
constexpr char kOlderBeginTag[] = "<TTextData>";

}  // namespace

TTextData::TTextData() { Generic.HideMask = kTextGenericHideMask; }

bool TTextData::LoadFromStream(TDataStream& stream) {
  // Read into fresh blocks so that a damaged block changes nothing.
  TTextParam params;
  TGeoParamGeneric generic;
  TGenericStringData name;
  try {
    std::string tag;
    if (!stream.ReadAnsiString(tag)) return false;
    // The older form fills just the text parameters. The fresh generic and name blocks still
    // replace this object's blocks below, so earlier values there do not survive the load.
    if (tag == kOlderBeginTag) {
      if (!params.LoadFromStream(stream, true)) return false;
    } else if (!params.LoadFromStream(stream, true) || !generic.LoadFromStream(stream, true) ||
               !name.LoadFromStream(stream, true)) {
      return false;
    }
    if (!stream.ReadAnsiString(tag)) return false;
  } catch (const EAssertionFailed&) {
    return false;  // a block of another type or slot count, or cut short
  } catch (const EReadError&) {
    return false;  // a block header that is no header
  }
  // Reached once the closing tag has been read too, so a failure above leaves the object as it
  // was. The masks are cleared afterwards so that loaded values do not count as changes.
  Params.Assign(params);
  Generic.Assign(generic);
  Name.Assign(name);
  ClearChangeMasks();
  return true;
}

void TTextData::SaveToStream(TDataStream& stream) const { SaveCounted(stream); }

int64_t TTextData::SaveCounted(TDataStream& stream) const {
  const int64_t start = stream.GetPosition();
  try {
    if (!stream.WriteAnsiString(kBeginTag) || !Params.SaveToStream(stream, true) ||
        !Generic.SaveToStream(stream, true) || !Name.SaveToStream(stream, true) || !stream.WriteAnsiString(kEndTag))
      return 0;
  } catch (const EAssertionFailed&) {
    return 0;  // the target refused bytes
  }
  // The count comes from the stream position, so it includes both tags and the block headers.
  return stream.GetPosition() - start;
}

TRef<TTextData> TTextData::Clone() const {
  auto copy = MakeRef<TTextData>();
  copy->Params.Assign(Params);
  copy->Generic.Assign(Generic);
  copy->Generic.HideMask = Generic.HideMask;
  copy->Name.Assign(Name);
  return copy;
}

std::unique_ptr<TParamListChanges> TTextData::CreateChanges(const TTextData& older) const {
  auto list = std::make_unique<TParamListChanges>();
  // Equal blocks add nothing: two empty names would otherwise record a
  // whole-block change of no slots.
  const auto addDiffering = [&list](const TParamObj& now, const TParamObj& old) {
    // The change runs from the older slots to the current ones, which gives redo its direction.
    if (now.Slots != old.Slots) list->Add(now.CreateChanges(old.Slots));
  };
  addDiffering(Params, older.Params);
  addDiffering(Generic, older.Generic);
  addDiffering(Name, older.Name);
  if (list->GetCount() == 0) return nullptr;
  return list;
}

void TTextData::ApplyChanges(const TParamListChanges* changes, bool redo) {
  if (!changes) return;
  TParamObj* const blocks[] = {&Params, &Generic, &Name};
  for (int32_t i = 0; i < changes->GetCount(); ++i) {
    const TParamChanges* change = changes->GetItem(i);
    // Matching by type ID makes the order of the list irrelevant, and a change whose type fits
    // none of the three blocks is passed over.
    for (TParamObj* block : blocks)
      if (block->TypeID == change->TypeID) block->ApplyChanges(change, redo);
  }
}

void TTextData::ClearChangeMasks() {
  Params.ChangeMask = 0;
  Generic.ChangeMask = 0;
  Name.ChangeMask = 0;
}

}  // namespace zn
