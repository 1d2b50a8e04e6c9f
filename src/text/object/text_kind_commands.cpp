/*
 * Builds undo steps that swap a text object for a converted copy. Converting picks the new text by
 * kind; fitting first sorts a two-object selection into text and path, then binds a path text to
 * that path and lays it out. Neither exchanges the links itself: both return a replace-link step.
 */
#include "text/object/text_kind_commands.h"

#include "document/shapes/geo_source.h"
#include "document/undo/undo_builders.h"
#include "drawing/link_numbers.h"

namespace zn {
namespace {

TznTextBox* AsText(TZnLink* link) {
  auto* text = dynamic_cast<TznTextBox*>(link);
  return text && text->HasStream() ? text : nullptr;
}

}  // namespace

TRef<TznTextBox> ConvertTextKind(const TznTextBox& text, int32_t kind) {
  if (!text.HasStream() || kind == text.GetTextData().Params.GetKind()) return nullptr;
  switch (kind) {
    case tkArc:
      return text.ConvertToArcText();
    case tkVertical:
      return text.ConvertToVerticalText();
    case tkFrame:
      return text.ConvertToTextBox();
    default:
      // Kind 3 (tkPath) lands here too and gives artistic text, since this function receives no
      // path object to bind to.
      return text.ConvertToArtisticText();
  }
}

TRef<TznUndo_LinkChange> MakeConvertTextUndo(TznTextBox& text, int32_t kind) {
  const TRef<TznTextBox> converted = ConvertTextKind(text, kind);
  return converted ? MakeReplaceLinkByOneUndo(&text, converted.get(), kConvertTextCaption) : nullptr;
}

TRef<TznUndo_LinkChange> MakeFitTextToPathUndo(const std::vector<TZnLink*>& selection, std::string& message) {
  message.clear();
  TznTextBox* text = nullptr;
  TZnLink* path = nullptr;
  if (selection.size() == 2) {
    // Entry 0 is tried as the text first, so if both entries qualify, the first is fitted to the
    // second.
    for (size_t i = 0; i < 2 && !text; ++i) {
      TZnLink* other = selection[1 - i];
      if (AsText(selection[i]) && other && Supports<IGeoSource>(other)) {
        text = AsText(selection[i]);
        path = other;
      }
    }
  }
  // Text and path are set together, so a text found here also means that path is not null below.
  if (!text || !text->GetParentLink()) {
    message = kFitTextToPathMessage;
    return nullptr;
  }
  if (path->GetLinkNumber() == 0) path->SetLinkNumber(NextLinkNumber());
  const TRef<TznTextBox> fitted = text->ConvertToPathText();
  fitted->SetPathSource(TRef<TZnLink>(path));
  // Laid out only after the path source is set, so that the layout can follow the path.
  fitted->PackText(false);
  return MakeReplaceLinkByOneUndo(text, fitted.get(), kFitTextToPathCaption);
}

}  // namespace zn
