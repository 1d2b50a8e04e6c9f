#pragma once
// The state of the "Vectorizer" dialog without its windows: the picture
// and its colour classification, the trace colours the user edits (number,
// delete, add, merge, recolour, background marks, silhouette display,
// flood fill and paint on the classification) with three steps of undo,
// the trace settings with their presets, and what a trace run needs of it
// all (TraceSettings).
//
// Palette entry 0 is the reserved outside entry; trace colours are 1 ..
// ColorCount(). At most kMaxTraceColors trace colours: the colour masks of
// the tracer have one bit per palette entry in 32 bits. Every edit returns
// false and changes nothing when it does not apply.
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/affine_matrix.h"
#include "images/trace/image_vectorizer.h"
#include "images/trace/trace_presets.h"
#include "images/trace/trace_run.h"

namespace zn {

inline constexpr int32_t kMaxTraceColors = 31;
// Adding colours from the picture stops at this palette size (the reserved
// entry included).
inline constexpr int32_t kMaxPaletteForAdd = 16;
inline constexpr std::size_t kTraceUndoDepth = 3;
inline constexpr int32_t kPaletteSlots = 64;
// Index map value of a pixel the magic brush marked.
inline constexpr uint8_t kMarkedIndex = 63;
inline constexpr TRect kNoMarks{INT32_MAX, INT32_MAX, -INT32_MAX, -INT32_MAX};
// The image corrections of ApplyFilter, in its order.
inline constexpr const char* kTraceFilterNames[] = {
    "Despeckle (repeat)", "Auto Adjust", "Refine Edges", "Refine Edges (fine)",
    "Despeckle (light)",  "Despeckle",   "Despeckle (strong)"};

struct TTraceColourSnapshot {
  TByteMap IndexMap;
  std::unique_ptr<TClusterPal> Palette;
  int32_t CurrentColor = -1;
  std::array<bool, kPaletteSlots> Background{};
  std::array<TColor32, kPaletteSlots> DisplayColors{};
};

class TVectorizeSession {
 public:
  // Classifies Bitmap at once. Frame maps its pixels into the document. In
  // mask mode the picture (what shows black on white) is traced in two
  // colours and its white part is never traced.
  // With DeferSetup nothing is classified until Setup runs.
  TVectorizeSession(std::shared_ptr<const TBitmap32> bitmap, const TAffineMatrix& frame, bool maskMode = false,
                    bool deferSetup = false);
  // Classifies the picture (edge map, palette, index map), reporting its
  // progress (the edge map row by row); nothing once done.
  void Setup(const TVectorizer::TProgressFn& progress = {});
  bool Ready() const { return ready_; }

  const TBitmap32& Bitmap() const { return *bitmap_; }
  const std::shared_ptr<const TBitmap32>& SharedBitmap() const { return bitmap_; }
  const TAffineMatrix& Frame() const { return frame_; }
  const TVectorizer& Vectorizer() const { return vectorizer_; }
  bool MaskMode() const { return maskMode_; }

  // Back to the picture's own classification as at the start; the undo
  // and redo steps go.
  void Reload();
  // Another picture (an edited or smoothed one) placed by Frame, classified
  // as at the start.
  void SetPicture(std::shared_ptr<const TBitmap32> bitmap, const TAffineMatrix& frame);

  // ---- Trace colours ----
  int32_t ColorCount() const;
  int32_t CurrentColor() const { return current_; }
  // -1 for none; other indices outside the palette are refused.
  void SelectColor(int32_t index);
  TColor32 DisplayColor(int32_t index) const;
  bool IsBackground(int32_t index) const;
  // A background colour is protected while background colours are used:
  // pixel edits leave it alone and the trace leaves it out.
  bool IsProtected(int32_t index) const { return useBackground_ && IsBackground(index); }
  bool UseBackground() const { return useBackground_; }
  void SetUseBackground(bool on);
  bool Silhouette() const { return silhouette_; }
  // Shows every trace colour that is not background in black, which the
  // trace then takes as one colour.
  void SetSilhouette(bool on);

  // From the picture's full palette, so raising N brings colours back.
  bool SetColorCount(int32_t n);
  // The current colour; its pixels go to their next nearest colour. The
  // palette keeps at least one trace colour.
  bool DeleteColor();
  bool AddColor(TColor32 colour);
  // The current colour and Other become one trace colour (their pixel
  // weighted mean); the merged colour becomes current.
  bool MergeColor(int32_t other);
  // Shows, traces and fills the current colour with Colour.
  bool EditColor(TColor32 colour);
  bool ToggleBackground(int32_t index);
  // Pixel (X, Y) and its 4-connected run of the same index take the current
  // colour (with Shift the first background colour).
  bool FloodFill(int32_t x, int32_t y, bool shift);
  // Every unprotected pixel of Rect (clipped) takes the current colour
  // (Erase: the first background colour).
  bool PaintRect(const TRect& rect, bool erase);
  // The replace tool: every unprotected pixel of Rect that shows the current
  // colour takes the most similar other trace colour.
  bool ReplaceRect(const TRect& rect);
  // The magic brush: the unprotected pixels strictly inside Rect are marked
  // to be resolved; the marked area grows.
  bool MarkRect(const TRect& rect);
  // Gives each marked pixel the nearer end of the colour pair its picture
  // colour blends between, then spreads the surer colours of neighbours
  // into less sure pixels along similar picture colours until nothing
  // changes. False when nothing was marked.
  bool ResolveBrush();
  // Image correction on the classification: 0 despeckle until settled,
  // 1 automatic adjustment, 2 and 3 refine edges (radius 3, 1), 4 to 6
  // despeckle once (3, 4, 6 equal neighbours needed).
  bool ApplyFilter(int32_t index);
  // Palette index of a pixel (uncertain flag dropped); 0 outside.
  int32_t IndexAt(int32_t x, int32_t y) const;

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

  // ---- Trace settings ----
  float Smoothing() const { return smoothing_; }
  float Corners() const { return corners_; }
  float Detail() const { return settings_.Detail; }
  // Slider positions 0..1; smoothing and corners drive the advanced
  // settings through the current preset's ranges.
  void SetSmoothing(float s);
  void SetCorners(float c);
  void SetDetail(float d);
  // The advanced settings as the user edited them (the palette fields
  // BackgroundMask and DisplayColors are ignored).
  const TTraceSettings& Advanced() const { return settings_; }
  void SetAdvanced(const TTraceSettings& settings);

  const std::vector<TTracePreset>& Presets() const { return presets_; }
  int32_t PresetIndex() const { return presetIndex_; }
  // Replaces the list; no preset is applied.
  void SetPresets(std::vector<TTracePreset> presets);
  // Sets the sliders to the preset's and maps them; false outside the list.
  bool ApplyPreset(int32_t index);
  // The current sliders as a user preset named Name, appended to the list.
  const TTracePreset& AddUserPreset(const std::string& name);

  // What a trace run is given.
  TTraceSettings TraceSettings() const;

  // Raised by every change the trace result depends on; the classification
  // revision only by those that need the picture scanned again (colours,
  // pixels, background marks, raw trace and auto adjust).
  uint64_t SettingsRevision() const { return settingsRevision_; }
  uint64_t ClassificationRevision() const { return classRevision_; }

 private:
  const TTracePreset* CurrentPreset() const;
  void ResetColorList();
  void FillDisplayColors();
  void ClassificationChanged();
  void SettingsChanged() { ++settingsRevision_; }
  void PushUndo();
  TTraceColourSnapshot Capture() const;
  void Restore(TTraceColourSnapshot& s);
  // Restores the last step of From, keeping the present state in To.
  bool StepHistory(std::vector<TTraceColourSnapshot>& from, std::vector<TTraceColourSnapshot>& to);
  // The colour the paint tools put down for Erase: the first background.
  int32_t FirstBackground() const;

  std::shared_ptr<const TBitmap32> bitmap_;
  TAffineMatrix frame_;
  bool maskMode_;
  TVectorizer vectorizer_;
  int32_t current_ = -1;
  std::array<bool, kPaletteSlots> background_{};
  std::array<TColor32, kPaletteSlots> display_{};
  bool useBackground_ = true;
  bool silhouette_ = false;
  std::vector<TTraceColourSnapshot> undo_, redo_;

  float smoothing_ = 0.5f, corners_ = 0.5f;
  TTraceSettings settings_;
  std::vector<TTracePreset> presets_{TTracePreset{}};
  int32_t presetIndex_ = 0;
  uint64_t settingsRevision_ = 0, classRevision_ = 0;
  // The magic brush's marked area; empty after every resolution.
  TRect marked_ = kNoMarks;
  bool ready_ = false;
};

}  // namespace zn
