#pragma once
// TClipboardText: characters copied out of a text object, as the program's
// clipboard keeps them so that they paste into another text with their
// look: the plain text, the styled characters (the text model's own stream,
// held as a counted object) and the fonts and fills they use, collected from
// the document they came from. ITextClipboard is what text objects ask of
// the program's clipboard.
#include <cstdint>
#include <string>

#include "document/doc_resource_list.h"
#include "foundation/release_obj.h"

namespace zn {

class TClipboardText final : public TRefObj {
 public:
  // Takes over both references; SourceDocID is the id of the document the
  // characters came from (0 for none).
  TClipboardText(std::u16string text, TRef<TRefObj> styled, TRef<TDocResourceList> resources, int32_t sourceDocID)
      : Text(std::move(text)), TextData(std::move(styled)), Resources(std::move(resources)),
        SourceDocID(sourceDocID) {}

  const std::u16string Text;
  const TRef<TRefObj> TextData;
  // Null when the characters came from no document. Its ID is the
  // document it was merged into last.
  const TRef<TDocResourceList> Resources;
  const int32_t SourceDocID;

 protected:
  ~TClipboardText() override = default;
};

class ITextClipboard {
 public:
  virtual ~ITextClipboard() = default;
  // Keeps Text (null clears the kept text) and puts its plain text on the
  // system clipboard, marked as the program's own.
  virtual void CopyText(TRef<TClipboardText> text) = 0;
  // The kept text while the system clipboard still holds it (no other
  // program has copied since); null otherwise.
  virtual TRef<TClipboardText> GetOwnText() = 0;
  // The system clipboard's plain text; empty when it holds none.
  virtual std::u16string GetPlainText() = 0;
  // Own text is kept or the system clipboard holds plain text.
  virtual bool CanPasteText() = 0;
};

}  // namespace zn
