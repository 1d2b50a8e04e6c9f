#pragma once
// The working state of the mask editor on one image object: the picture as
// the user sees it (WorkBitmap, the mask in its alpha), the mask values
// being edited, the tool settings with the two brush slots, the preview base
// of the previewing tools, the one-step undo swap, and the operations that
// change the mask. The dialog maps the mouse into picture pixels and calls
// these; nothing here knows widgets.
//
// A mask value is an opacity: 0 hides the pixel, 1 shows it. "Remove"
// drives values toward 0, "add" toward 1.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "images/edit/fat_line.h"
#include "images/edit/mask_shapes.h"
#include "images/filters/alpha_map.h"
#include "images/zn_image_shape.h"

namespace zn {

enum class TMaskTool : int32_t {
  None = 0,
  ColorRange = 1,
  FatLine = 2,
  MagicBrush = 3,
  Eraser = 4,
  FloodFill = 6,
  LinearGradient = 7,
  Vignette = 8,
};

// View modes: the picture with its mask, the mask alone in grey, both side
// by side.
enum class TMaskViewMode : int32_t { Picture = 0, Mask = 1, Split = 2 };

struct TBrushSlot {
  float Size = 60;  // screen pixels
  float Hardness = 0.2f;
  float Tolerance = 0.4f;
};
inline constexpr TBrushSlot kMagicBrushSlot{60, 0.3f, 0.4f};
inline constexpr TBrushSlot kEraserSlot{50, 1.0f, 1.0f};
inline constexpr float kMinBrushSize = 2;
// The fat line's width is its radius over this.
inline constexpr float kFatLineBandPerRadius = 18;
inline constexpr float kMaxBrushSize = 100;

struct TMaskSettings {
  TMaskTool Tool = TMaskTool::None;
  int32_t Range = 30;           // colour distance, 0 to 255
  float Feather = 0.2f;         // colour range and flood fill
  float VignetteFeather = 0;
  TBrushSlot Brush;
  int32_t AlphaLevel = 255;     // how strongly the picture view shows the mask
  bool Checkered = true;
  TMaskViewMode ViewMode = TMaskViewMode::Picture;
  // Down: the left button adds and the right removes.
  bool ToggleDown = false;
  TGradientMethod GradientMethod = kDefaultGradientMethod;
  TVignetteShape VignetteShape = kDefaultVignetteShape;
  // The fat line: its band 18 x Radius / 18 = Radius pixels wide, and how
  // strongly the solved band is smoothed along similar colours.
  int32_t FatRadius = 24;
  float FatSmoothing = 0.2f;
};

class TMaskEditSession {
 public:
  // The object's picture with its colour settings and its mask; the mask
  // values from its alpha. False without a picture (nothing then works).
  bool Load(TRef<TznImageShape> source);

  bool Loaded() const { return work_ != nullptr; }
  TBitmap32* WorkBitmap() const { return work_.get(); }
  TAlphaMap& Mask() { return *mask_; }
  const TAlphaMap& Mask() const { return *mask_; }
  TznImageShape* Source() const { return source_.get(); }
  std::string SizeText() const;
  // The level the picture view writes the mask with.
  int32_t DisplayLevel() const {
    return Settings.ViewMode == TMaskViewMode::Picture ? Settings.AlphaLevel : 255;
  }
  // The mask written into WorkBitmap's alpha for the dirty rectangle; the
  // rectangle written (empty when nothing was dirty).
  TRect WriteDirty();
  void MarkAllDirty() { mask_->AddDirtyRect({0, 0, mask_->Width, mask_->Height}); }

  // Leaves the current tool (committing a preview, saving the brush slot)
  // and enters Tool (saving the preview base, loading its slot).
  void SelectTool(TMaskTool tool);
  // True when the left (or right) button removes under the toggle.
  bool Removes(bool rightButton) const { return rightButton == Settings.ToggleDown; }

  void PushUndoState();
  // The preview becomes part of the mask; one undo returns to before it.
  void CommitPreview();
  // Swaps the mask with the undo state: pressed again, it redoes.
  void UndoSwap();
  bool CanUndo() const { return !undo_.empty(); }

  // One dab of the current brush at Centre (picture pixels). Shift keeps
  // the reference colour of the last dab. InvScale turns the brush size
  // from screen into picture pixels.
  void BrushDab(const TPoint2D& centre, bool rightButton, bool shift, float invScale);
  // The colour under P becomes the reference and the range is applied over
  // the preview base.
  void ColorRangeAt(const TPoint2D& p);
  // A flood fill from the pixel under P.
  void FloodFillAt(const TPoint2D& p);
  // Gradient handles: a press places or grabs one, a move drags it (Ctrl
  // snaps it level or plumb with the other).
  void GradientPress(const TPoint2D& p, float invScale);
  void GradientMove(const TPoint2D& p, bool ctrl);
  void ApplyGradient();
  void ResetGradient();
  void ApplyVignette();
  // The values of before the previewing tool started (its "Reset").
  void RestorePreviewBase();
  TColor32 ReferenceColor() const { return reference_; }
  const TLinGrad& Gradient() const { return gradient_; }

  // ---- The fat line tool ----
  TFatLine& FatLine() { return *fatLine_; }
  // A press at P: the right button flips the line's sides; the left one grabs
  // what it hits, or adds a node on nothing; a double click inserts a node
  // on a span or deletes the node hit. InvScale: picture pixels per view
  // pixel.
  void FatLinePress(const TPoint2D& p, bool rightButton, bool doubleClick, float invScale);
  void FatLineDrag(const TPoint2D& p) { fatLine_->Drag(p); }
  // The radius changes the line's width (radius / 18).
  void SetFatRadius(int32_t radius);
  // The band's opacity solved along the picture's edges between its red and
  // blue sides, the areas set to shown and hidden; a new line of the same
  // width follows. False (nothing changed) for an empty line.
  bool ApplyFatLine();

  // ---- Tracing the mask ----
  // The result's mask traced by Trace (curve objects in picture pixels)
  // becomes the new clip curve that Accept stores. False when nothing was
  // traced.
  using TMaskTracer = std::function<TRef<TZnLink>(TznImageShape& result)>;
  bool TraceMask(const TMaskTracer& trace);
  const TBaseCurve* NewClipCurve() const { return newClip_.get(); }

  // Whole-mask commands; each but copying can be undone.
  void ClearMask();
  void InvertMask();
  void SharpenMask();
  void SmoothMask();
  // False (mask unchanged) unless Amount is a number above 0.
  bool BlurMask(const std::string& amount);
  // The mask kept only inside the image's clip outline (anti-aliased).
  void FlattenClipPath();
  // The mask as an opaque grey picture.
  std::unique_ptr<TBitmap32> CopyMask() const;
  // The luminance of Picture (stretched to the picture's size) becomes the
  // mask. False for an empty picture.
  bool PasteMask(const TBitmap32& picture);

  // A clone of the source carrying the new mask; null when no pixel is
  // hidden (the dialog then ends as cancelled).
  TRef<TznImageShape> BuildResult();

  TMaskSettings Settings;
  TBrushSlot MagicBrush = kMagicBrushSlot;
  TBrushSlot Eraser = kEraserSlot;

 private:
  void SaveBase() { mask_->SaveToArray(base_); }
  void NewFatLine();
  void RememberReference(const TPoint2D& p);
  void ForEachValue(float (*op)(float));

  TRef<TznImageShape> source_;
  std::unique_ptr<TBitmap32> work_;
  std::unique_ptr<TAlphaMap> mask_;
  TAlphaArray base_;
  TAlphaArray undo_;
  TRef<TFatLine> fatLine_ = MakeRef<TFatLine>();
  TRef<TFatLine> undoFatLine_;
  std::unique_ptr<TBaseCurve> newClip_;
  TLinGrad gradient_;
  TColor32 reference_ = 0;
  std::mt19937 jitter_{0x3A5C};
};

}  // namespace zn
