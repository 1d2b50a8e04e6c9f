#pragma once
// TznTextBox: the document's text object. One class serves the five text
// kinds (artistic, on an arc, vertical, on a path, in a frame); the kind is
// slot 13 of its text parameters. It holds a rich text stream and a state
// TTextData, and is stored as type code 102 with block 1 (the state) and
// block 2 (the characters, in the text stream's own format).
#include <cstdint>
#include <memory>
#include <vector>

#include "document/edit/edit_state_data.h"
#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "drawing/shapes/editable_shape.h"
#include "geometry/curve/geo_curve.h"
#include "text/object/text_data.h"
#include "text/object/text_stream_edit.h"
#include "text/text_stream.h"

class QPainter;

namespace zn {

class TDrawSurface;
class TPaintJob;
struct TAbortFlag;
class TBorrowedFillBrush;

// Colours (ARGB) the text object draws with itself.
inline constexpr uint32_t kTextFrameColour = 0xFF0080FF;
inline constexpr uint32_t kTextPreviewColour = 0xFF0050C0;
inline constexpr uint32_t kTextSelectionColour = 0x8080A0FF;
inline constexpr uint32_t kTextOverlayEraseColour = 0xFFFFFFFF;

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

  // ---- Layout (the layout code) ----
  // Lays the main text out, or the preview copy when Preview is set and
  // one exists; nothing without a stream.
  void PackText(bool preview);
  TAffineMatrix GetPlacement() const override;
  // The preview data's placement while in preview, else GetPlacement.
  TAffineMatrix GetPreviewPlacement() const override;
  // The placed text's drawn box mapped by Matrix, grown by 4 x PixelSize.
  TRect2D GetDrawBounds(const IMatrix* matrix, float pixelSize) const override;
  // Every character's size times the placement's vertical scale.
  void BakeVerticalScale();
  // Moves the uses of the text's fonts and fills out of (Removing) or into
  // the document's resource servers; nothing outside a document.
  void UpdateResourceUsage(bool removing);

  // ---- Life cycle (text_box_life.cpp) ----
  // The link's part; from another text object also clones of its stream,
  // state and path curves, its stamp and stored record. The path source
  // and the wrap shape stay unbound.
  void Assign(const TZnLink& source) override;
  // The text state's default style and fill on every character.
  void ApplyDefaults();
  // Style values 0 to 10 of every character (value 11, the paragraph and
  // flag bits, kept), measured and laid out again.
  void ApplyDefaultStyle(const TTextStyleValues& values);
  void ApplyDefaultFill(const TFillStyleValues& values);

  // ---- Preview (text_box_preview.cpp) ----
  // Commits a typing run, then copies the state and stream into the preview.
  void BeginPreview() override;
  // Drops the preview copies.
  void EndPreview() override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  // Lays the preview copy out again.
  void RepackPreview();
  // Re-applies the held stream edit to the preview copies.
  void ReapplyStreamEdit(bool redo);
  // The preview copies become the committed state.
  void CommitPreview() override;
  // The record of what the preview changed; null when nothing.
  TRef<TPreviewData> CreatePreviewData() override;
  // A record of the preview's tab stops against the main stream's; null
  // when they agree.
  TRef<TPreviewData> CreateTabsPreviewData();

  TTextData* GetPreviewData() const { return PreviewData.get(); }
  TZNTextStream* GetPreviewStream() const { return PreviewStream.get(); }
  TPreviewData_TextStreamEdit* GetAppliedEdit() const { return AppliedEdit.get(); }
  bool GetAppliedRedo() const { return AppliedRedo; }

  // What the running preview changed; set by the editing code.
  bool StylesChanged = false;
  bool CharsChanged = false;
  bool TabsChanged = false;
  // Renewed whenever the glyph geometry changes; copied by Assign.
  int32_t GeoStamp = 0;
  // The mouse drag in progress; null when none runs.
  std::unique_ptr<TEditStateData> DragState;

  // ---- Conversions (text_box_convert.cpp) ----
  // Each answers a new object (the caller's reference); the source stays
  // as it was. The source must have a stream.
  TRef<TznTextBox> ConvertToArtisticText() const;
  TRef<TznTextBox> ConvertToArcText() const;
  TRef<TznTextBox> ConvertToVerticalText() const;
  // Not laid out: the caller binds it to its path first.
  TRef<TznTextBox> ConvertToPathText() const;
  TRef<TznTextBox> ConvertToTextBox() const;

  // ---- Drawing (text_box_draw.cpp) ----
  void DrawNormal(TDrawSurface& surface) override;
  void DrawPreview(TDrawSurface& surface) override;
  void DrawText(TDrawSurface& surface, const IMatrix* matrix, const TAbortFlag* abortFlag);
  void DrawPreviewText(QPainter& graphics, const TRect2D& clipRect, const IMatrix* matrix);
  // The dashed frame of box text (Stream's box) through Placement and Matrix.
  void DrawFrame(QPainter& graphics, const TZNTextStream& stream, const TAffineMatrix& placement,
                 const IMatrix* matrix);
  void DrawUnderlines(bool preview, QPainter& graphics, const IMatrix* matrix);
  // Index 0 is the leading paragraph mark, never drawn.
  void DrawChar(TDrawSurface& surface, const TTextChar& c, const IMatrix* matrix, uint8_t drawMode, bool outlineOnly,
                TBorrowedFillBrush* objectBrush, const TRect2D& clipRect);
  void DrawGlyphOwnColours(const TTextChar& c, const IMatrix* matrix, QPainter& graphics);
  void DrawCharLine(const TTextChar& c, uint32_t colour, const IMatrix* matrix, QPainter& graphics);
  void DrawSelection(QPainter& graphics, const IMatrix* matrix);
  // The typing overlay's look of one character; an assertion failure when
  // the character lacks its fill, glyph or glyph outline.
  void DrawCharForOverlay(const TTextChar* c, uint32_t colour, const IMatrix* matrix, const TRect2D& clipRect,
                          QPainter& graphics);
  // A job that renders the preview at Quality; null without a drag or a
  // preview stream, or for an empty preview area.
  std::unique_ptr<TPaintJob> CreatePreviewPaintJob(int32_t quality);

 protected:
  ~TznTextBox() override;

  // The preview copies (nil outside a preview) and the stream edit last
  // applied to them.
  TRef<TTextData> PreviewData;
  TRef<TZNTextStream> PreviewStream;
  TRef<TPreviewData_TextStreamEdit> AppliedEdit;
  bool AppliedRedo = false;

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
