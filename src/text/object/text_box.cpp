/*
 * Connects the text object to its document: how it is stored, and which fonts and fills its
 * characters use. Storage is split into the state (block 1) and the characters (block 2), and
 * LoadLinkObj asks for both. In a merge CollectResources reports the references and
 * TranslateResources replaces them, so the two have to cover the same ones. Without a stream there
 * are no characters, and the resource methods do nothing.
 */
#include "text/object/text_box.h"

#include "document/doc_resource_list.h"
#include "document/persist/link_factory.h"
#include "text/text_char.h"
#include "text/text_style.h"

namespace zn {

const TLinkClass TznTextBox::LinkClass{"TznTextBox", &TznEditableShape::LinkClass, NewLinkOf<TznTextBox>};

// The state exists from the start and SetTextData refuses null, so other methods use TextData
// without a check; TextStream may be null and is checked.
TznTextBox::TznTextBox() : TextData(MakeRef<TTextData>()) { StoredRecord.TypeCode = kTypeCodeTextBox; }

// Framed text, kind 4, gives 600 + 10 x 4 = 640.
int32_t TznTextBox::GetObjKind() const { return kTextObjKindBase + 10 * TextData->Params.GetKind(); }

void TznTextBox::SetTextStream(TRef<TZNTextStream> stream) { TextStream = std::move(stream); }

void TznTextBox::SetTextData(TRef<TTextData> data) {
  if (data) TextData = std::move(data);
}

bool TznTextBox::SaveStream(TDataStream& stream, int32_t kind) {
  switch (kind) {
    case 1:
      return TextData->SaveCounted(stream) > 0;
    case 2:
      if (TextStream) TextStream->SaveToStream(stream, 0, TextStream->GetCharCount() - 1);
      return true;
    default:
      return false;
  }
}

// Block 1 is read into the present state object. Block 2 goes into a new stream that replaces the
// old one only after a successful read, so a failed read leaves the old characters in place.
bool TznTextBox::LoadStream(TDataStream& stream, int32_t kind) {
  switch (kind) {
    case 1:
      return TextData->LoadFromStream(stream);
    case 2: {
      auto text = MakeRef<TZNTextStream>();
      if (!text->LoadFromStream(stream)) return false;
      SetTextStream(std::move(text));
      return true;
    }
    default:
      return false;
  }
}

TRef<TZnLink> TznTextBox::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  TRef<TZnLink> link = LoadLinkByProtocol<TznTextBox>(rec, server, kTypeCodeTextBox, StreamKinds({1, 2}));
  // Caches of renderings made from an earlier copy of this text must not match.
  if (auto* text = dynamic_cast<TznTextBox*>(link.get())) text->RenewGeoStamp();
  return link;
}

void RegisterTextBoxLinkClass() { RegisterLinkClass<TznTextBox>(kTypeCodeTextBox); }

// ---- Resources -------------------------------------------------------------------

void TznTextBox::CollectResources(TDocResourceList& list) {
  if (!TextStream) return;
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i) {
    const TTextChar* c = TextStream->GetChar(i);
    if (const TTextStyle* style = c->TextStyle()) list.AddFont(style->GetIntVar(kStyleFontEntry));
    if (const TFillStyle* fill = c->FillStyle()) {
      list.AddFillRef(fill->GetFillRef());
      if (fill->HasOutline()) list.AddFillRef(fill->GetLineColor());
    }
  }
}

// Counts per character: a box that five characters share gains five uses.
void TznTextBox::MarkCachedGlyphs() {
  if (!TextStream) return;
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i)
    if (TGlyphBox* box = TextStream->GetChar(i)->GlyphBox()) box->AddUse(1);
}

void TznTextBox::TranslateResources(const TDocResourceList& list) {
  if (!TextStream) return;
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i) {
    TTextChar* c = TextStream->GetChar(i);
    if (TTextStyle* style = c->TextStyle())
      style->SetIntVar(kStyleFontEntry, list.TranslateFontId(style->GetIntVar(kStyleFontEntry)));
    if (TFillStyle* fill = c->FillStyle()) {
      TFillStyle::SetSlotDirect(*fill, kFillRefSlot, list.TranslateFillRef(fill->GetFillRef()));
      // A line colour without an outline was not collected; it stays as it is.
      if (fill->HasOutline())
        TFillStyle::SetSlotDirect(*fill, kLineColorSlot, list.TranslateFillRef(fill->GetLineColor()));
    }
  }
  // The new fonts may measure differently.
  TextStream->MeasureAll();
  // Has to follow MeasureAll, because the layout works from the characters' measures; false
  // selects the main stream, the one just changed, and not the preview copies.
  PackText(false);
}

}  // namespace zn
