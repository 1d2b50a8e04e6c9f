#pragma once
// TznTextBox: the document's text object. One class serves the five text
// kinds (artistic, on an arc, vertical, on a path, in a frame); the kind is
// slot 13 of its text parameters. It holds a rich text stream and a state
// TTextData, and is stored as type code 102 with block 1 (the state) and
// block 2 (the characters, in the text stream's own format).
#include <cstdint>
#include <vector>

#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "drawing/shapes/editable_shape.h"
#include "geometry/curve/geo_curve.h"
#include "text/object/text_data.h"
#include "text/text_stream.h"

namespace zn {

// Object-kind codes: 600 for artistic text, ten more for each further kind.
inline constexpr int32_t kTextObjKindBase = 600;

class TznTextBox : public TznEditableShape, public IPersistantLink, public IResourceUser {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // Default state (artistic text at the origin), type code 102, no stream.
  TznTextBox();

  int32_t GetObjKind() const override;

  // ---- State ----
  bool HasStream() const { return TextStream.get() != nullptr; }
  TZNTextStream* GetTextStream() const { return TextStream.get(); }
  // Takes Stream over, letting the previous one go.
  void SetTextStream(TRef<TZNTextStream> stream);
  TTextData& GetTextData() const { return *TextData; }
  // Takes Data over; null is ignored (the object always has a state).
  void SetTextData(TRef<TTextData> data);

  // ---- Geometry ----
  // One closed four-corner curve for every quad of every underline path of
  // the stream, in the path's fill reference, placed by the object's
  // placement; empty without underlines.
  std::vector<TGeoCurvePtr> GetUnderlineCurves() const;

  // ---- IPersistantLink ----
  TObjDataRec* GetDataRec() override { return &StoredRecord; }
  // Blocks 1 and 2 for every text kind.
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1, 2}); }
  // Block 1: true when the state was written. Block 2: the characters (none
  // without a stream); always true. False, writing nothing, for any other.
  bool SaveStream(TDataStream& stream, int32_t kind) override;
  bool LoadStream(TDataStream& stream, int32_t kind);
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  // ---- IResourceUser ----
  // Every character's font entry and fill reference, and its outline's fill
  // reference when its fill style has an outline.
  void CollectResources(TDocResourceList& list) override;
  // Counts one use of every character's glyph box, so that the glyph cache
  // stores the glyphs the document shows.
  void PrepareResources() override { MarkCachedGlyphs(); }
  void MarkCachedGlyphs();
  // The font entries and fill references a merge gave the resources (an
  // outline reference of -1 where the fill has no outline), then measures
  // every character again.
  void TranslateResources(const TDocResourceList& list) override;

 protected:
  ~TznTextBox() override = default;

  TRef<TZNTextStream> TextStream;
  TRef<TTextData> TextData;
  TObjDataRec StoredRecord;
  // Set once the first full layout after joining a document has run.
  bool LayoutDone = false;
};

// Registers the text object's class with the link factory; start-up calls
// it once the factory exists.
void RegisterTextBoxLinkClass();

}  // namespace zn
