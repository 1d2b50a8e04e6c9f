#pragma once
// TznTextBox: the document's text object. One class serves the five text
// kinds (artistic, on an arc, vertical, on a path, in a frame); the kind is
// slot 13 of its text parameters. It holds a rich text stream and a state
// TTextData, and is stored as type code 102 with block 1 (the state) and
// block 2 (the characters, in the text stream's own format).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/edit/edit_state_data.h"
#include "document/persist/persistant_link.h"
#include "document/resource_user.h"
#include "document/shapes/geo_source.h"
#include "drawing/preview/preview_obj.h"
#include "drawing/shapes/editable_shape.h"
#include "drawing/shapes/shape_interfaces.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/fill/fill_placement.h"
#include "text/layout/wrap_shape.h"
#include "text/object/text_data.h"
#include "text/object/text_stream_edit.h"
#include "text/text_stream.h"

class QPainter;

namespace zn {

class TDrawSurface;
class TPaintJob;
struct TAbortFlag;
class TBorrowedFillBrush;
class TClipboardText;
class TWorkSpace;

// Colours (ARGB) the text object draws with itself.
inline constexpr uint32_t kTextFrameColour = 0xFF0080FF;
inline constexpr uint32_t kTextPreviewColour = 0xFF0050C0;
inline constexpr uint32_t kTextSelectionColour = 0x8080A0FF;
inline constexpr uint32_t kTextOverlayEraseColour = 0xFFFFFFFF;

// Object-kind codes: 600 for artistic text, ten more for each further kind.
inline constexpr int32_t kTextObjKindBase = 600;

struct TCharFillFrame;

// Capability bits of the glyph curves a text object offers.
inline constexpr uint32_t kTextCurveCaps = 7;
// A vertical scale of zero is taken as this wherever the text divides by it.
inline constexpr float kMinTextScale = 0.0001f;
// The stored record's block of a text's characters.
inline constexpr int32_t kTextCharsBlock = 2;

// The scales of a placement; the vertical one is never zero.
void TextPlacementScales(const TAffineMatrix& m, float& sx, float& sy);

class TznTextBox : public TznEditableShape,
                   public IPersistantLink,
                   public IResourceUser,
                   public IGeoSource,
                   public IKeyboardClient,
                   public IFilledObj {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // Default state (artistic text at the origin), type code 102, no stream.
  TznTextBox();

  // 600 + 10 x kind.
  int32_t GetObjKind() const override;
  // The link's name, then " (name)" when the text has a name.
  std::string GetDisplayName() const override;
  // 1 becomes 3 for a locked or hidden text.
  uint8_t GetStateIndex() const override;

  // ---- State ----
  bool HasStream() const { return TextStream.get() != nullptr; }
  TZNTextStream* GetTextStream() const { return TextStream.get(); }
  // Takes Stream over, letting the previous one go.
  void SetTextStream(TRef<TZNTextStream> stream);
  TTextData& GetTextData() const { return *TextData; }
  // Takes Data over; null is ignored (the object always has a state).
  void SetTextData(TRef<TTextData> data);

  // ---- Layout (text_box_layout.cpp) ----
  // Lays the text out: the preview copies when Preview is set and they
  // exist, else the main stream and data; nothing without a stream. The
  // packer follows the text kind; its results go back into the characters,
  // the underlines and the stream's bounds.
  void PackText(bool preview);
  // Replaces the text after the first paragraph mark, then lays it out.
  void SetText(const std::u16string& text);
  // Slot 13 of the preview data (Preview and present) or of the main data.
  int32_t GetKind(bool preview) const;
  int32_t GetColumnCount(bool preview) const;
  // Kind 4 only: slots 8 and 9; true when neither is (almost) zero.
  bool GetFrameSize(bool preview, float& width, float& height) const;
  // Columns that with their gaps exactly fill the frame width; false (both
  // 0) without a frame or with no columns.
  bool GetColumnMetrics(bool preview, float& columnWidth, float& gap) const;
  // The preview stream and data when they exist, else the main ones; the
  // placement is GetPreviewPlacement.
  void GetCurrentData(TZNTextStream*& stream, TTextData*& data, TAffineMatrix& placement) const;
  // The free spans of the wrap shape in the band's middle part (20 % to
  // 90 % of its height); one span between the edges without a shape.
  TWrapSpanList GetWrapSpans(int32_t firstIndex, int32_t lastIndex, float right, float left, float bottom,
                             float top) const;
  // Every character's size times the placement's vertical scale.
  void BakeVerticalScale();
  // A copy of Style with size and width made absolute (ToWorld) or relative
  // to the placement again.
  TTextStyleValues ScaleStyleToWorld(const TTextStyleValues& style, bool toWorld) const;
  // The character under a world point; -1 without a stream or none there.
  int32_t GetCharIndexAt(const TPoint2D& p) const;
  // Renewed whenever the glyph geometry changes.
  int32_t GetGeoStamp() const { return GeoStamp; }
  void RenewGeoStamp();
  // The work space of the text's document, in whose units the handles and
  // guides write lengths.
  const TWorkSpace& ShownWorkSpace() const;

  // ---- Wrap shape (text_box_wrap.cpp) ----
  // Builds the shape of the objects around the text on its page (else its
  // parent) when the wrap option is on and none is ready; true when built.
  bool PrepareWrapShape();
  // The objects around changed since the shape was built.
  bool WrapShapeOutdated() const;
  void DropWrapShape();
  TWrapShape* GetWrapShape() const { return WrapShape.get(); }

  // ---- Editing (text_box_edit.cpp) ----
  // What the edit modes ask before they take the text: the text flags, with
  // the bound-path bit for path text that follows a source.
  uint16_t GetEditFlags() override;
  bool SupportsEditMode(int32_t mode) override;
  // 0 without a stream or with stale bounds, or away from the text's box
  // (grown by 4 x Tolerance); 3 on a character's glyph, 2 on its cell, else 1.
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  // Only with a stream: Mode drives the text from now on; no selection, the
  // caret after the last placed character.
  void BeginEdit(IEditMode* mode) override;
  // Ends a running drag and commits a typing run as an undo step, so that
  // typed text stays undoable after the text is left.
  TznEditableShape* EndEdit() override;
  IEditMode* GetEditContext() const { return EditContext; }
  // The mode the text is edited in (20 text, 3 node editing, 1 objects);
  // 0 without one.
  int32_t EditModeID() const;

  // ---- Mouse editing (text_box_mouse.cpp) ----
  // In text mode: a creation press (Context bit 8) starts a new text at the
  // press; a double click selects the word; any other press on a character
  // puts the caret there and starts a selection drag. False elsewhere.
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override;
  uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) override;
  // 132 with an "Insert Textbox" step when a new frame was dragged out,
  // else 16; the drag ends in every case.
  uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) override;
  // The word around the character under the pointer becomes the selection;
  // 1 when there was one, 0 otherwise.
  int32_t SelectWordAt(const TMouseData& mouse);
  // A right click: the word under the pointer is selected (unless the
  // pointer is on the selection), its spelling suggestions become the
  // captions of the context fly-out, which pops up.
  bool ShowContextFlyout(const TMouseData& mouse);
  // Clears the ten suggestion captions and, unless ClearOnly, fills them
  // with the spelling checker's suggestions for the word at the caret.
  void SetSpellingSuggestions(bool clearOnly);

  // ---- Handle drags (text_box_handles.cpp) ----
  // The editing level of the edit mode: 1 objects, 3 node editing, 2 text;
  // 0 otherwise.
  int32_t GetOverlayMode() const;
  // The handle of the current layout under P at Level; -1 for none.
  int32_t HitHandle(const TPoint2D& p, float pixelSize, int32_t level) const;
  // A press on a handle starts its drag; false when none is under it.
  bool BeginHandleDrag(IEditMode* mode, const TMouseData& mouse, int32_t level);
  // One move of a handle drag: the preview copies take the dragged value.
  void DragHandle(const TMouseData& mouse);
  // 4 with the drag's undo step (named after the handle), else 0; the
  // preview ends either way.
  uint8_t CommitHandleDrag(TRef<TZnUndo>& undo);
  // The handles of the current layout at the editing level (id 101); null
  // without a stream, level or anything drawn.
  std::unique_ptr<TLayerObject> CreateHandleLayer(const IMatrix& view);
  // One handle drawn highlighted (id 1063): the arc's, the path's, the
  // frame's (with the indent guide for 107 and the distance of a tab stop
  // for tab codes) or the text's; null when nothing is drawn.
  std::unique_ptr<TVectorLayer> CreateHighlightLayer(int32_t code, const IMatrix& view);
  // The handle a drag of Code shows highlighted while it moves: the indent
  // or the tab stop itself, the new stop for the tab origin; none for
  // other handles.
  int32_t TabHandleShown(int32_t code) const;
  // A layer of Id painted by Paint (false: nothing to show) in view
  // pixels, its bounds what was drawn grown by 8 pixels.
  std::unique_ptr<TVectorLayer> PaintHandleLayer(int32_t id, const IMatrix& view,
                                                 const std::function<bool(TCanvasEx&)>& paint);
  // The handle under the pointer: "Node " and its code, the handle drawn
  // highlighted and the cursor of its drag; null away from the handles.
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                           const IMatrix* matrix) override;
  // A hint balloon naming the handle under the pointer (a box's handles,
  // the nodes of other kinds in node editing); null elsewhere.
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                             const IMatrix* matrix) override;
  // Where handle Code shows in Matrix's pixels (the identity without one):
  // a box's from its manager, a node on its character's shifted baseline,
  // a paragraph mark 12 pixels before its character. False without one.
  bool GetHandlePosition(int32_t code, TPoint2D& p, const IMatrix* matrix) const;
  // -1 below 100, 3 for the layout handles; of a node: 0 the origin (the
  // leading mark), 1 another paragraph mark, 2 any other character; -1
  // without that character.
  int32_t GetHandleKind(int32_t code) const;
  // Kind 1: a blue marker at the origin; kind 2 also the frame with the
  // handles of the object level and the outline the text flows around.
  void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) override;
  void DrawFrameDecoration(TCanvasEx& canvas, const IMatrix& view);
  void DrawWrapShapeOutline(TCanvasEx& canvas, const IMatrix& view);
  // The dotted line of the tab stop at X down the frame, and beyond its top
  // the stop's distance from the origin in the user's unit.
  void DrawTabDistance(TCanvasEx& canvas, const IMatrix& view, float x);
  // The character's cell, grown by its radius, lies inside Rect on the
  // page (the preview placement when Preview).
  bool CharInRect(const TTextChar& c, const TRect2D& rect, bool preview) const;
  // The origin goes to the pointer (a box placed by its corner).
  void SetOriginAt(const TMouseData& mouse);
  // Shows the preview copies in the drag's view.
  void UpdateDragPreview();
  // The handle the last press hit and the tab stop it named (-1: none).
  int32_t DragHit = -1;
  int32_t ActiveTab = -1;

  // ---- Keyboard editing (text_box_typing.cpp) ----
  void SetKeyboardActive(bool) override {}
  void PreviewKey(uint16_t&, int32_t, TShiftState) override {}
  // Arrows, Home and End move the caret (with Shift they extend the
  // selection); Backspace, Delete, Tab and Return edit; Ctrl+A, C, X and V
  // select all, copy, cut and paste. A handled key becomes 0.
  void KeyDown(uint16_t& key, TShiftState shift) override;
  // Text (UTF-8) is the whole composition typed since the last commit.
  void ReceiveText(const std::string& text) override;
  void EndTextInput() override;
  bool WantsKeyboard() override { return true; }
  // A stream, text mode and a caret.
  bool CanType() const;
  // One typing run collects every edit until CommitTyping, which hands the
  // run to the edit mode as the undo step "Edit Text".
  void BeforeEdit(bool deleteSelection);
  void AfterEdit();
  void CommitTyping();
  // Codes 1 to 8: left, right, up, down, word left, word right, line start,
  // line end. ExtendSelection takes the same moves as codes 9 to 16.
  void MoveCaret(int32_t code);
  void ExtendSelection(int32_t code);
  // Inserts Text at the caret as one "Edit Text" step, replacing the
  // selected characters; FontEntry above 0 gives the new characters that
  // font (a symbol font).
  void InsertText(const std::u16string& text, int32_t fontEntry);
  // The character map's pick: the data's text inserted in the map's font
  // while the text can take typing. A new text still outside the document
  // is put into it first through the edit mode (none: nothing happens).
  void InsertTextData(const TData& data);
  // The document's entry of the character map's font; 0 without a
  // document font list.
  int32_t GetSymbolFontEntry();

  // ---- Properties (text_box_props.cpp) ----
  // The characters' look (at the caret in text mode, else the selection's
  // or the whole text's summary, mixed values marked), the text
  // parameters, the active tab stop, and what the text is.
  void GetPropList(TDataList& list, uint8_t flags) override;
  void PublishCharProps(TDataList& list, uint8_t flags);
  // Twelve style values in page units: the size and width through the
  // placement's scales.
  void PublishStyleProps(const TTextStyleValues& style, TDataList& list, uint8_t flags) const;
  void PublishTextDataProps(const TTextData& data, TDataList& list, uint8_t flags) const;
  void PublishTabProps(TDataList& list, uint8_t flags) const;
  // The extent the placement's width and height scale: the text's own
  // (frame or laid-out cells), so that they read and take millimetres on
  // the page; a unit square while the text has no extent.
  void GetPlacementBase(float& width, float& height) const;
  // The ids the text takes: its values, its commands, the placement,
  // generic and name ids, the fill style's, and those of its kind.
  bool TakesPropId(int32_t id) const;
  // The published item of a taken id (a zero for a command).
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  // Applies one item to the preview copies (the committed state without a
  // preview); true when the text took it. Style and fill items act on the
  // selected characters, all of them without a selection.
  bool SetPropData(const TData* data) override;
  // The paragraphs of the selection (of the caret's paragraph without one)
  // in text mode; false outside text mode.
  bool GetSelectionRange(int32_t& first, int32_t& last) const;
  // The word around character Index; empty for a negative index.
  std::u16string GetWordAt(int32_t index) const;

  // ---- IFilledObj (text_box_fill.cpp): the first character's fill, the
  // flag choosing the preview copies ----
  int32_t GetFillRef(bool preview) override;
  TRef<ISharedObj> GetSharedStyle(bool preview) override;
  void GetFillPosInfo(bool preview, TFillPosInfo& info) override;
  bool SetFillMatrix(const TAffineMatrix& m, bool preview) override;
  bool SetFillRef(int32_t ref, bool preview) override;

  // ---- Text-mode actions (text_box_clipboard.cpp) ----
  // A new stream of the leading mark and copies of every character (All)
  // or every selected one, their sizes made absolute; Text their codes.
  // False, with nothing made, when no character is copied.
  bool CopyPlacedChars(bool all, std::u16string& text, TRef<TZNTextStream>& stream) const;
  // The selected characters (all without a selection) with the fonts and
  // fills they use in the object's document; null when nothing is copied.
  TRef<TClipboardText> MakeClipboardText();
  // Puts that on the program's clipboard; false when there is nothing to
  // copy.
  bool CopyText();
  void CutText();
  // The clipboard holds text the caret could take.
  bool CanPasteText() const;
  // At the caret, as one step: the program's own styled characters with
  // their look (their resources merged into this document when they came
  // from another), else the clipboard's plain text.
  void PasteText();
  void PastePlainText(const std::u16string& text);
  void SelectAll();
  void DeleteSelection();
  // Tells the property panels to read the text's values again.
  void InvalidateProps() const;

  // ---- Text-mode action list (text_box_actions.cpp) ----
  // In text mode: the text actions that apply now (delete, select same
  // font or style, copy style and select all always; copy, cut and paste
  // style with a selection; paste when the clipboard holds text).
  void GetEditPropList(TDataList& list, uint8_t flags) override;
  // Runs one of those actions; false for any other id or outside text mode.
  bool ExecutePropAction(int32_t id) override;
  // Selects every placed character with the caret's font (SelectSameFont)
  // or its font, size, width, case, underline, bold and italic.
  void SelectSameFont();
  void SelectSameStyle();
  // The style at the caret (size made absolute) becomes the style that
  // PasteTextStyle gives the selected characters as one undo step.
  void CopyTextStyle();
  void PasteTextStyle();

  // ---- Keeping characters in sight (text_box_view.cpp) ----
  // Where View (the edit mode's without one) must scroll so that character
  // Index stands 50 pixels inside its edges: the visible area moved; false
  // when it already does, or without a view or a placed character.
  bool ScrollToChar(int32_t index, IViewLayer* view, TRect2D& rect);
  void ScrollCaretIntoView();
  // The highlight of the selected characters (a search match) for View.
  std::unique_ptr<TLayerObject> CreateTextLayer(const IMatrix& view);

  // ---- Edit layers (text_box_edit_layers.cpp) ----
  // Replaces the caret and selection layers on the edit mode's view.
  void RefreshEditLayers();
  // The caret (id 201): a blinking two-pixel bar; null with a selection or
  // without a caret line.
  std::unique_ptr<TLayerObject> CreateCaretLayer(const IMatrix& view);
  // The selection highlight (id 200); null without selected characters.
  std::unique_ptr<TLayerObject> CreateSelectionLayer(const IMatrix& view);
  // The red zigzag under misspelled words (id 204); null when none shows,
  // the marks are switched off or a new text is being placed.
  std::unique_ptr<TLayerObject> CreateSpellingLayer(const IMatrix& view);
  // The text mode's switch for the spelling marks, for all texts; on at
  // start.
  static bool& SpellingMarksShown();
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                          const TEditLayerCallback& callback) override;
  void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) override;

  // ---- Text on a path (text_box_path.cpp) ----
  // Binds path text to Source (kept when it offers curves) and remembers
  // its link number; takes the caller's reference over.
  void SetPathSource(TRef<TZnLink> source);
  TZnLink* GetPathSource() const { return PathSource.get(); }
  // The bound source is still the one of the stored link number on the
  // same page; else it is looked up again by that number.
  bool ValidatePathSource();
  // The source's first curve in the text's own coordinates (an open line
  // run forward and back); true when it exists afterwards.
  bool BuildPathSourceCurve();
  // The outline the glyphs follow: the source curve grown by the path
  // distance (at least 0.5), its largest contour, placed by the placement.
  bool BuildPathCurve();
  bool HasPathCurve() { return BuildPathCurve(); }
  void DropPathSourceCurve() { PathSourceCurve.reset(); }
  void DropPathCurve() { PathCurve.reset(); }
  void SetPathSourceCurve(TGeoCurvePtr curve);
  void SetPathCurve(TGeoCurvePtr curve);
  const TGeoCurve* GetPathSourceCurve() const { return PathSourceCurve.get(); }
  const TGeoCurve* GetPathCurve() const { return PathCurve.get(); }
  // Path text whose source is changing or has changed place or geometry.
  bool PathSourceMoved();

  // ---- Bounds, placement and transforms (text_box_bounds.cpp) ----
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override;
  TRect2D GetBounds(const IMatrix* matrix) const override;
  TRect2D GetPreviewLocalBounds() const override;
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override;
  TRect2D GetDrawBounds(const IMatrix* matrix, float pixelSize) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float pixelSize) const override;
  // Flags other than 0 scale the characters; with 0 a framed box keeps its
  // character size and resizes its frame. Bound path text ignores it.
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;

  // ---- Notifications (text_box_status.cpp) ----
  void StatusNotify(TznStatusFlag flag) override;
  void PreviewUpdated(bool starting) override;
  // Once per object: measure, kern and lay out after joining a document.
  void InitialLayout();
  // Moves the uses of every character's font and fill out of the
  // document's servers (Removing) or into them.
  void UpdateResourceUsage(bool removing);

  // ---- Glyph curves (text_box_curves.cpp) ----
  // The character's glyph outlines as closed curves placed by the glyph
  // matrix and the placement, in its fill reference; empty without glyph
  // outlines or cell. WithFill gives every curve the character's fill style
  // mapped onto it, so that gradients and textures stay where the text
  // shows them.
  std::vector<TGeoCurvePtr> GetCharCurves(const TTextChar* c, bool withFill) const;

  // ---- IGeoSource ----
  // The glyph curves of every character on the page that leaves ink, then
  // the underline curves.
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t mask) override;
  uint32_t GetCurveCaps() override { return kTextCurveCaps; }
  // GeoStamp xor the placement's CRC; never 1.
  uint32_t GetGeometryCRC() override;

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
  // every character again and lays the text out.
  void TranslateResources(const TDocResourceList& list) override;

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

  // ---- Breaking apart (text_box_break.cpp) ----
  // New artistic texts, each placed where its first character stands in
  // the source's artistic copy: one per character that is not white space,
  // per word, per laid-out line or per paragraph. Empty when none results
  // (no stream, or nothing but white space). The source is not changed.
  std::vector<TRef<TznTextBox>> BreakIntoChars() const;
  std::vector<TRef<TznTextBox>> BreakIntoWords() const;
  std::vector<TRef<TznTextBox>> BreakIntoLines() const;
  std::vector<TRef<TznTextBox>> BreakIntoParagraphs() const;
  // The pieces of break type 0 characters, 1 words, 2 lines, 3 paragraphs
  // (any other value: characters).
  std::vector<TRef<TznTextBox>> BreakApart(int32_t breakType) const;
  // An artistic text of characters First..Last of Source (all of them, or
  // with AllChars false only the selected ones), after skipping leading
  // line starts and unselected characters; its style is that of the first
  // character left-aligned and unshifted. Null without Source or stream, or
  // when nothing is left to start it.
  static TRef<TznTextBox> CopyRangeAsText(TznTextBox* source, int32_t first, int32_t last, bool allChars);

  // ---- Statistics (text_box_statistics.cpp) ----
  // Adds this text's words (of two or more letters), characters that are
  // not white space, paragraph marks and all characters (marks included).
  void AddTextStatistics(int32_t& words, int32_t& charsNoSpaces, int32_t& paragraphs, int32_t& charsWithSpaces) const;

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
  // The edit mode that drives the text between BeginEdit and EndEdit (the
  // mode outlives its edit, so it is not counted).
  IEditMode* EditContext = nullptr;
  TObjDataRec StoredRecord;
  // The drawn area when the running edit began (BeforeEdit).
  TRect2D EditStartBounds{};
  // Set once the first full layout after joining a document has run.
  bool LayoutDone = false;
  // Renewed whenever the glyph geometry changes; copied by Assign.
  int32_t GeoStamp = 0;
  // Path text: the followed object (one reference) and the curves cached
  // from it, dropped when the source moves or the distance changes.
  TRef<TZnLink> PathSource;
  TGeoCurvePtr PathSourceCurve;
  TGeoCurvePtr PathCurve;
  // The objects box text flows around and the checksum they were built from.
  bool WrapReady = false;
  TRef<TWrapShape> WrapShape;
  uint32_t WrapStamp = 0;

 private:
  // Property changes (text_box_props.cpp, text_box_commands.cpp).
  bool ApplyCharFillItem(TZNTextStream& stream, const TData& data);
  bool ApplyCharProp(TZNTextStream& stream, const TData& data);
  bool ApplyTextDataProp(const TData& data);
  bool ApplyTextCommand(TZNTextStream& stream, const TData& data);
  void ApplyOutlinePreset(TZNTextStream& stream, int32_t preset);
  void ChangeCase(TZNTextStream& stream, int32_t mode);
  void StepIndent(TZNTextStream& stream, int32_t direction);
  void ApplyBullets(TZNTextStream& stream, int32_t mode);
  void RemoveBulletText(TZNTextStream& stream, int32_t mark);
  void SetActiveTabValue(TZNTextStream& stream, const TData& data);
  void RunTabCommand(TZNTextStream& stream, int32_t command);
  void ChooseSuggestion(int32_t choice);
  // Stream's paragraphs of the selection or the caret (text mode only).
  bool ParagraphRange(const TZNTextStream& stream, int32_t& first, int32_t& last) const;
  // After a change: measure (styles), normalise (tabs), lay out again.
  void StylesEdited(TZNTextStream& stream, bool measure);
  void TabsEdited(TZNTextStream& stream);
  void ParamsEdited();
  void LayOutEdited(bool preview);
  // The character whose fill stands for the text's; null without one.
  TTextChar* FirstFillChar(bool preview) const;

  // The data PackText and the frame queries read: the preview copy when
  // Preview is set and one exists.
  const TTextData& DataFor(bool preview) const;
  // The page holding the object, else its parent; null at the top.
  TZnLink* WrapContainer() const;
  void AddDrawBoundsToRedraw();
  // The edit mode's view; null without one.
  TRef<IViewLayer> EditView() const;
  // Repaints the document area the text covered before an edit (Before)
  // and covers now.
  void RepaintEdited(const TRect2D& before);
  // The style at the caret becomes the default for new text.
  void TakeStyleAtCaret();
  // The new frame of box text being dragged out from the press.
  void DragFrameCreation(const TMouseData& mouse);
  // The step that inserts a clone of the dragged-out box into the edit
  // mode's layer; null for a click or without a layer.
  TRef<TZnUndo> MakeInsertTextboxUndo();
  // Handle drag helpers: the drag offset in the text's axes, and a text
  // point carried by the drag.
  TPoint2D DragOffsetInText() const;
  TPoint2D DraggedInText(const TPoint2D& local) const;
  void DragOrigin();
  void DragFrameHandle(int32_t code, const TMouseData& mouse);
  void DragBulletIndent(const TMouseData& mouse);
  void DragArc(int32_t code, const TMouseData& mouse);
  void DragNewTab(const TMouseData& mouse);
  void DragTab(int32_t code, const TMouseData& mouse);
  void DragKerning(int32_t index, const TMouseData& mouse);
  void DragParagraphSpace(int32_t index);
  // Path text (text_box_path_handles.cpp).
  void DragPathStart(const TMouseData& mouse);
  void DragPathDistance(const TMouseData& mouse);
  static float FirstLineWidth(TZNTextStream& stream);
  bool PaintDragDirect(int32_t level, TCanvasEx& canvas, const TPreviewObj::TAbortCheck& abort, TPreviewObj* sender);
  std::unique_ptr<TPaintJob> MakeDragPreviewJob(int32_t level, TPreviewObj* sender);
  // The character that shows the caret when the caret index names none.
  bool CaretLine(TPoint2D& a, TPoint2D& b) const;
  TCharFillFrame CharFillFrame(const TTextChar& c) const;
  void MapCharFill(const TTextChar& c, std::vector<TGeoCurvePtr>& curves) const;
};

// Registers the text object's class with the link factory; start-up calls
// it once the factory exists.
void RegisterTextBoxLinkClass();

}  // namespace zn
