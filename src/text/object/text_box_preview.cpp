// The preview cycle of a text object: an interactive change works on
// copies of the state and the stream, which become the committed state or
// are dropped, and the records that turn the change into an undo step.
#include "foundation/assertion.h"
#include "geometry/curve/geo_stamp.h"
#include "text/object/text_box.h"
#include "text/object/text_stream_edit.h"

namespace zn {
namespace {

// Blocks of the stored record: the state and the characters.
constexpr int32_t kStateBlock = 1;

}  // namespace

// The clones made here take the change, so TextData and TextStream stay as they were and
// CreatePreviewData can compare the two sides. A text without a stream gets no preview stream
// either, and the later steps test for that.
void TznTextBox::BeginPreview() {
  if (TextStream && TextStream->IsTyping()) {
    // A typing run in progress becomes its own undo step before the change
    // starts, and the usage counts it took come back.
    CommitTyping();
    ZN_ASSERT(!TextStream->IsTyping());
  }
  TznEditableShape::BeginPreview();
  PreviewData = TextData->Clone();
  PreviewStream = TextStream ? TextStream->CloneForOwner() : nullptr;
  AppliedEdit = nullptr;
  // CreatePreviewData picks its record by these flags, so one left over from an earlier change
  // would make it look for a style, tab or character change that did not happen.
  StylesChanged = TabsChanged = CharsChanged = false;
}

void TznTextBox::EndPreview() {
  PreviewData = nullptr;
  AppliedEdit = nullptr;
  PreviewStream = nullptr;
  TznEditableShape::EndPreview();
}

// A stream edit is just remembered here with its direction; ReapplyStreamEdit runs it on the
// preview stream. The two kinds of parameter record change the preview state at once, and do
// nothing to it when no preview state exists.
void TznTextBox::ApplyPreviewData(TPreviewData* data, bool redo) {
  TznEditableShape::ApplyPreviewData(data, redo);
  if (auto* edit = dynamic_cast<TPreviewData_TextStreamEdit*>(data)) {
    AppliedEdit = TRef<TPreviewData_TextStreamEdit>(edit);
    AppliedRedo = redo;
    GeoStamp = NewGeoStamp();
  } else if (auto* change = dynamic_cast<TPreviewData_ParamChange*>(data)) {
    if (!PreviewData) return;
    GeoStamp = NewGeoStamp();
    PreviewData->Params.ApplyChanges(change->Change.get(), redo);
    RepackPreview();
  } else if (auto* changes = dynamic_cast<TPreviewData_ParamChanges*>(data)) {
    if (!PreviewData) return;
    StoredRecord.Block(kStateBlock) = 0;
    PreviewData->ApplyChanges(changes->Changes.get(), redo);
  }
}

void TznTextBox::RepackPreview() {
  PackText(true);
  if (!PreviewStream) return;
  PreviewStream->NormalizeCaret();
  PreviewStream->UpdateBoundsIfNeeded();
}

// Parameters are replayed before characters so that PackText lays the text out with both in place.
// Without a committed stream, a preview stream and a remembered edit, nothing happens.
void TznTextBox::ReapplyStreamEdit(bool redo) {
  if (!TextStream || !PreviewStream || !AppliedEdit) return;
  if (PreviewData) PreviewData->Params.ApplyChanges(AppliedEdit->ParamChanges.get(), redo);
  if (AppliedEdit->EditRecord) PreviewStream->ApplyUndo(*AppliedEdit->EditRecord, redo);
  PackText(true);
  PreviewStream->NormalizeCaret();
  PreviewStream->UpdateBoundsIfNeeded();
  PreviewStream->RefreshSelectionValues();
}

void TznTextBox::CommitPreview() {
  TznEditableShape::CommitPreview();
  if (!PreviewData) return;
  // The call with true must see the old state and stream and the call with false the new ones, so
  // the swap stays between them. The swap takes clones, which leaves the preview copies intact
  // until EndPreview.
  UpdateResourceUsage(true);
  SetTextData(PreviewData->Clone());
  if (PreviewStream) SetTextStream(PreviewStream->CloneForOwner());
  UpdateResourceUsage(false);
}

// The first record found wins: typed characters, then styles, then parameters alone, then tabs,
// then the whole state. Parameter changes found beside a character or style record travel inside
// it, so both undo in one step. A null result means that no difference was found.
TRef<TPreviewData> TznTextBox::CreatePreviewData() {
  IInterface* owner = static_cast<IznLinkObj*>(this);
  std::unique_ptr<TParamChanges> paramChanges;
  if (PreviewData) {
    paramChanges = PreviewData->Params.CreateChanges(TextData->Params.Slots);
    if (paramChanges) StoredRecord.Block(kStateBlock) = 0;
  }
  const bool bothStreams = TextStream && PreviewStream;
  TRef<TTextStreamUndo> record;
  if (CharsChanged && bothStreams) {
    record = PreviewStream->EndTyping();
    if (record) StoredRecord.Block(kTextCharsBlock) = 0;
  }
  if (StylesChanged && !record && bothStreams) record = TextStream->MakeStyleUndo(PreviewStream.get(), false);
  if (record) {
    auto edit = MakeRef<TPreviewData_TextStreamEdit>(owner, std::move(record));
    edit->ParamChanges = std::move(paramChanges);
    StoredRecord.Block(kTextCharsBlock) = 0;
    return edit;
  }
  if (paramChanges) return MakeRef<TPreviewData_ParamChange>(owner, std::move(paramChanges));
  if (TabsChanged && bothStreams) {
    if (TRef<TPreviewData> tabs = CreateTabsPreviewData()) {
      StoredRecord.Block(kTextCharsBlock) = 0;
      return tabs;
    }
  }
  if (!PreviewData) return nullptr;
  std::unique_ptr<TParamListChanges> all = PreviewData->CreateChanges(*TextData);
  if (!all) return nullptr;
  StoredRecord.Block(kStateBlock) = 0;
  return MakeRef<TPreviewData_ParamChanges>(owner, std::move(all));
}

TRef<TPreviewData> TznTextBox::CreateTabsPreviewData() {
  if (!TextStream || !PreviewStream) return nullptr;
  std::unique_ptr<TParamChanges> paramChanges;
  if (PreviewData) paramChanges = PreviewData->Params.CreateChanges(TextData->Params.Slots);
  // Tabs are normalized first because the undo record is built from the preview stream as it
  // stands at that moment. If no record results, the caller goes on to compare the whole state.
  PreviewStream->NormalizeTabs();
  TRef<TTextStreamUndo> record = TextStream->MakeTabsUndo(PreviewStream.get());
  if (!record) return nullptr;
  auto edit = MakeRef<TPreviewData_TextStreamEdit>(static_cast<IznLinkObj*>(this), std::move(record));
  edit->ParamChanges = std::move(paramChanges);
  return edit;
}

}  // namespace zn
