#pragma once
// TznDimObj: the document object that shows a measurement or a guide line
// on a page (object kind 110 free dimension, 111 horizontal or vertical
// dimension, 112 guide; stored as type code 301 with stream kind 1). Its
// look (font, sizes, colours, end caps, guide style) comes from the
// process-wide dimension settings, not from the object. Horizontal and
// vertical dimensions and guides lie relative to a reference rectangle:
// the bounds of the linked (measured) object when they follow it, else the
// parent page, else a rectangle of their own; so they follow the measured
// object when it moves or changes size.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "document/edit/edit_state_data.h"
#include "document/output_tree/cmf_source.h"
#include "document/persist/persistant_link.h"
#include "drawing/preview/preview_obj.h"
#include "drawing/shapes/editable_shape.h"
#include "effects/dimension/dim_data.h"
#include "effects/dimension/dim_geometry.h"
#include "effects/dimension/dim_style.h"

class QPainter;

namespace zn {

inline constexpr char kNodeEditDimensionCaption[] = "NodeEdit Dimension";
inline constexpr char kCreateDimensionCaption[] = "Create Dimension";

// The drag kinds of a running edit: a handle, the label switch, a creation.
enum : int32_t { kDimDragHandle = 0, kDimDragLabelSwitch = 2, kDimDragCreate = 3 };

// The object kinds the object shows.
enum : int32_t { kObjKindFreeDim = 110, kObjKindDynamicDim = 111, kObjKindGuide = 112 };

struct TDimFigure;
struct TDimLabelLayout;
class TPaintJob;
class TPreviewObj;
class TWorkSpace;
class TZnDocument;

class TznDimObj : public TznEditableShape, public IPersistantLink, public ICmfSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // A free dimension of length 1 at the origin, type code 301.
  TznDimObj();

  // The preview state while one exists and Preview asks for it, else the state.
  TDimData& GetState(bool preview) const;
  // Takes Data over as the state.
  void SetState(TRef<TDimData> data);

  bool IsGuide() const { return State->Params.IsGuide(); }
  bool IsXKind() const { return State->Params.IsXKind(); }
  bool IsYKind() const { return State->Params.IsYKind(); }
  // A fresh state: a guide on x = 0 (or y = 0) measured from (0, 0), reaching
  // across a page of PageSize, its label off and its label row 3 text sizes
  // outside the page.
  void MakeXGuide(const TPoint2D& pageSize);
  void MakeYGuide(const TPoint2D& pageSize);

  // The measured object (held); null drops the link.
  void SetLink(TZnLink* obj);
  TZnLink* GetLinked() const { return Linked.get(); }
  // Whether the reference rectangle is the linked object's bounds.
  bool IsFollowing();
  // The linked object's bounds while following, else the parent's, else
  // the rectangle of the state's size block. With Preview, the bounds the
  // linked object or the parent has in its preview (where a change running
  // now puts them).
  TRect2D GetRefRect(bool preview = false);
  // The same without the linked object.
  TRect2D GetParentRect(bool preview = false) const;

  bool GetPoints(bool preview, TDimPoints& points);
  TTriPoints GetFrame(bool preview);
  // The state's own text, else the measured length; empty when the points
  // cannot be computed.
  std::string GetLabelText(bool preview);
  // The style values the object draws with now.
  TDimStyle GetStyle() const;
  // The dimension settings of the document the object is in; null outside
  // a document or while the document has none.
  const TDimSettings* Settings() const;
  // The unit of the document the object is in; millimetres outside a
  // document or while the document has none.
  const TWorkSpace& LabelWorkSpace() const;

  // ---- Tree ----
  std::string GetDisplayName() const override;
  // The label, in the units of the dimension's document.
  std::string GetHint(const TWorkSpace& units) const override;
  int32_t GetObjKind() const override;
  void Assign(const TZnLink& source) override;
  void DoChildStatusSet(TznStatusFlags flags) override;
  // When the measured object changes, the area last drawn and the new one
  // are redrawn.
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Preview ----
  void BeginPreview() override;
  void EndPreview() override;
  void PreviewUpdated(bool invalidate) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;
  TRef<TPreviewData> CreatePreviewData() override;
  void CommitPreview() override;

  // ---- Bounds and placement ----
  bool GetShapeBounds(bool preview, TRect2D& r, const IMatrix* matrix) const override;
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override;
  TRect2D GetBounds(const IMatrix* matrix) const override;
  TRect2D GetPreviewLocalBounds() const override;
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override;
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;

  // ---- Drawing (dim_draw.cpp) ----
  void Draw(TDrawSurface& surface) override;
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;
  // What the object draws, in document units: label, dimension line, ends,
  // extension lines and guide lines. Output asks for the printed look.
  TDimFigure BuildFigure(bool preview, bool output);
  // The label corners and (with IncludePoints) the points, grown by the
  // line reach; empty when nothing is drawn.
  TRect2D ComputeBounds(bool preview, const IMatrix* matrix, bool includePoints);
  // Where a horizontal or vertical dimension lies as drawn: its extension
  // lines, its dimension line and, while shown, its label; empty for the
  // other kinds, without points, and while a reference rectangle is being
  // looked up (a dimension in a group would otherwise measure itself).
  TRect2D DrawnBounds(bool preview, const IMatrix* matrix);
  // The fixed-look measurement of the preview dialogs: a dimension line
  // from Points[0] to Points[1] measuring towards Points[2], labelled with
  // Value, in the dialog's line and text colours. Nothing is drawn when
  // either side is shorter than 1.
  void DrawPreviewDimension(QPainter& graphics, const TTriPoints& points, float value, TColor32 lineColor,
                            TColor32 textColor);
  // ICmfSource: the figure as filled curves, each line a thin band.
  void BuildOutputNode(TcmfGeneric& parent, float precision) override;

  // ---- Editing (dim_edit.cpp) ----
  uint16_t GetEditFlags() override;
  bool SupportsEditMode(int32_t mode) override;
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  // The handle (1 to 7) at P within 8 × Scale, or -1.
  int32_t HitHandle(const TPoint2D& p, float scale);
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override;
  uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) override;
  uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) override;
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                          const TEditLayerCallback& callback) override;
  void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) override;
  // The handle under the pointer, or the dragged one, highlighted; during a
  // drag that snapped or creates, the pointer's position and the length.
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                           const IMatrix* matrix) override;
  // The focus layer (405) of Handle; null without a matrix or for no handle.
  std::unique_ptr<TVectorLayer> FocusLayer(const TMouseData& mouse, const IMatrix* matrix, int32_t handle);
  // Puts the label row of a guide 1.5 text sizes outside the page; during a
  // drag with the label shown, 3 text sizes beyond the rows of the other
  // guides of the same axis on the edited layer.
  void StackGuideLabel();
  // The undo step that inserts a new object with the dragged state into the
  // edit mode's layer; null without a layer.
  TRef<TZnUndo> CreateUndo(IEditMode* mode);

  // ---- Properties (dim_props.cpp) ----
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;

  // ---- IPersistantLink ----
  TObjDataRec* GetDataRec() override { return &DataRec; }
  TStreamKinds GetStreamKinds() const override { return StreamKinds({1}); }
  bool SaveStream(TDataStream& stream, int32_t kind) override;
  bool LoadStream(TDataStream& stream, int32_t kind);
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  TRef<TDimData> State;
  TRef<TDimData> PreviewState;
  TObjDataRec DataRec;
  // The last frame computed for kinds 1 to 4; stored, never drawn from.
  TTriPoints Frame{};
  TRef<TZnLink> Linked;
  TRect2D DrawBounds = kEmptyShapeRect;
  std::unique_ptr<TEditStateData> EditState;
  // Where a transform put a horizontal or vertical dimension in the running
  // preview. The commit stores it again against the reference rectangle as
  // the whole change leaves it, so that a dimension transformed together
  // with the object it follows moves once, not twice.
  std::optional<TDimSpan> TransformedSpan;
  // The fixed look of the preview dialogs, in their colours.
  bool PreviewMode = false;
  TColor32 PreviewLineColor = 0xFF000000;
  TColor32 PreviewTextColor = 0xFF000000;

 protected:
  ~TznDimObj() override;

 private:
  void MarkStreamStale() { DataRec.Block(1) = 0; }
  // Whether this thread is looking up a dimension's reference rectangle.
  static bool LookingUpReference();
  // The label of State laid out on Frame with Factor; false when there is
  // nothing to lay out.
  bool LayoutLabel(const TDimData& state, const TTriPoints& frame, float factor, TDimLabelLayout& layout) const;
  // Moves and sizes a horizontal or vertical dimension's points and line
  // by Matrix.
  void TransformSpan(TDimData& state, const IMatrix& matrix);
  // The document the object is in; null outside one.
  const TZnDocument* Document() const;
  // The bounds of the state's frame parallelogram (free dimensions only).
  TRect2D FrameBounds(const TDimData& state, const IMatrix* matrix) const;
  // Drags (dim_edit.cpp, dim_handles.cpp).
  void HandleStep(int32_t handle, uint8_t shift);
  void HorizontalHandleStep(int32_t handle, uint8_t shift);
  void VerticalHandleStep(int32_t handle, uint8_t shift);
  void CreateDimensionStep(uint8_t shift);
  void CreateGuideStep();
  void AttachPreview();
  void UpdateFeedback();
  // The edit decoration of the preview state in view pixels (dim_overlay.cpp);
  // null without a matrix or points.
  std::unique_ptr<TLayerObject> EditLayer(const IMatrix* matrix);
  void RefreshOverlay();
  // A guide's line across the view, or to its label row.
  void DrawGuideLine(TCanvasEx& canvas, const TDimPoints& p, bool labelled) const;
  // A guide's coordinate (and label) beside it, in the snap colour; P in
  // view pixels, GuideAt the coordinate in document units.
  void DrawGuideCoordinate(TCanvasEx& canvas, const TDimPoints& p, float guideAt);
  std::unique_ptr<TPaintJob> MakePreviewJob(int32_t level, TPreviewObj* sender);
  bool PaintPreviewDirect(int32_t level, TCanvasEx& canvas, const TPreviewObj::TAbortCheck& check,
                          TPreviewObj* sender);
  // Property helpers (dim_props.cpp).
  // The reference rectangle and the span of a horizontal or vertical
  // dimension; false for other kinds or without a valid reference.
  bool GetSpan(bool preview, TRect2D& ref, TDimSpan& span);
  bool SetGuideProp(const TData& data, TDimParamObj& target);
  void SwitchFirstAbsolute(bool preview);
  void SwitchFollow(bool preview);
};

// Registers the dimension under type code 301 with the link factory.
void RegisterDimensionLinkClass();

}  // namespace zn
