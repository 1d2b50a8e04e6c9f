/*
 * Holds the editable colour classification of one picture and the settings for tracing it. A
 * TVectorizer assigns each pixel a palette entry; the colour commands then change the palette or
 * index map, while the rectangle, brush and fill tools rewrite pixels directly. Commands that
 * offer undo check their arguments first, call PushUndo, make the change and end in
 * ClassificationChanged. The sliders and presets write into settings_, and TraceSettings combines
 * these with the background flags and display colours into what a TTraceRun needs. Setup must have
 * run before the colour commands have anything to work on.
 */
#include "images/trace/vectorize_session.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace zn {

namespace {

// A map byte holds the palette entry in its low six bits and the uncertain flag in its top bit:
// 0x85 is entry 5, still uncertain.
constexpr uint8_t kIndexBits = 0x3F;
constexpr uint8_t kUncertainFlag = 0x80;
// Edge pixels whose edge value is at least 255 - 50 stay uncertain after a
// palette change, so the repair passes can settle them.
constexpr uint8_t kReclassifyThreshold = 50;
constexpr TColor32 kOpaqueWhite = 0xFFFFFFFFu;
constexpr TColor32 kSilhouetteColor = 0xFF000000u;
// The last two slots are not trace colours the silhouette display touches.
constexpr int32_t kSilhouetteSlots = 62;

}  // namespace

// With deferSetup the object is made without classifying the picture, and the caller runs Setup
// later, for instance to pass a progress function. Silhouette is set first so that it is in place
// when SetBitmap runs.
TVectorizeSession::TVectorizeSession(std::shared_ptr<const TBitmap32> bitmap, const TAffineMatrix& frame,
                                     bool maskMode, bool deferSetup)
    : bitmap_(std::move(bitmap)), frame_(frame), maskMode_(maskMode) {
  vectorizer_.Silhouette = maskMode_;
  if (!deferSetup) Setup();
}

// Does nothing once it has succeeded. ready_ is set after SetBitmap returns, so a call that ended
// in an exception can be repeated. The progress function is installed for this one classification
// and then dropped, so it need not outlive the call.
void TVectorizeSession::Setup(const TVectorizer::TProgressFn& progress) {
  if (ready_) return;
  vectorizer_.OnProgress = progress;
  vectorizer_.SetBitmap(bitmap_.get());
  vectorizer_.OnProgress = {};
  ready_ = true;
  ResetColorList();
}

// Classifies the picture afresh. The history goes first: its snapshots carry whole index maps,
// which would not fit a picture of another size.
void TVectorizeSession::Reload() {
  undo_.clear();
  redo_.clear();
  vectorizer_.SetBitmap(bitmap_.get());
  ResetColorList();
}

// A null bitmap leaves the session as it was. The brush marks are dropped because they are pixel
// positions in the old picture.
void TVectorizeSession::SetPicture(std::shared_ptr<const TBitmap32> bitmap, const TAffineMatrix& frame) {
  if (!bitmap) return;
  bitmap_ = std::move(bitmap);
  frame_ = frame;
  marked_ = kNoMarks;
  Reload();
}

// Entry 0, the outside, is not counted, so trace colours have the indices 1 to ColorCount(), the
// last one included.
int32_t TVectorizeSession::ColorCount() const {
  return vectorizer_.Palette ? std::max(vectorizer_.Palette->Count() - 1, 0) : 0;
}

// Accepts -1 for no selection and 0 for the outside entry; an index out of range keeps the present
// selection.
void TVectorizeSession::SelectColor(int32_t index) {
  if (index < -1 || index > ColorCount()) return;
  current_ = index;
}

TColor32 TVectorizeSession::DisplayColor(int32_t index) const {
  return index >= 0 && index < kPaletteSlots ? display_[std::size_t(index)] : 0xFF00FF00u;
}

bool TVectorizeSession::IsBackground(int32_t index) const {
  return index >= 0 && index < kPaletteSlots && background_[std::size_t(index)];
}

// For changes to pixels, palette or anything else that calls for a new scan; changes that affect
// just the curves call SettingsChanged alone.
void TVectorizeSession::ClassificationChanged() {
  ++classRevision_;
  SettingsChanged();
}

// Slot 0 is left alone and keeps the white from ResetColorList. In silhouette display the
// background entries keep their own colours, so this has to run again whenever a background flag
// changes.
void TVectorizeSession::FillDisplayColors() {
  const TClusterPal* pal = vectorizer_.Palette.get();
  for (int32_t i = 1; i < kPaletteSlots; ++i) {
    TColor32& c = display_[std::size_t(i)];
    c = pal && i < pal->Count() ? (pal->GetColor(i) | 0xFF000000u) : 0xFF00FF00u;
    if (silhouette_ && i < kSilhouetteSlots && !background_[std::size_t(i)]) c = kSilhouetteColor;
  }
}

// Run after each change of the palette's make-up: indices may now mean other colours, so old
// background flags and the selection cannot be kept.
void TVectorizeSession::ResetColorList() {
  current_ = -1;
  display_.fill(kOpaqueWhite);
  background_.fill(false);
  background_[0] = true;
  // The most frequent colour is taken for the paper the picture lies on; a
  // mask's white (hidden) part is never traced.
  if (useBackground_ || maskMode_) background_[1] = true;
  // Comes after the background flags are set, since the silhouette display reads them.
  FillDisplayColors();
  if (vectorizer_.Palette) SelectColor(ColorCount());
  ClassificationChanged();
}

// The flags in background_ stay as they are; TraceSettings and ReplaceRect decide by
// useBackground_ whether to heed them.
void TVectorizeSession::SetUseBackground(bool on) {
  if (useBackground_ == on) return;
  useBackground_ = on;
  ClassificationChanged();
}

void TVectorizeSession::SetSilhouette(bool on) {
  if (silhouette_ == on) return;
  silhouette_ = on;
  FillDisplayColors();
  ClassificationChanged();
}

TTraceColourSnapshot TVectorizeSession::Capture() const {
  TTraceColourSnapshot s;
  s.IndexMap = vectorizer_.IndexMap;
  // The palette is cloned because commands such as EditColor change its clusters in place, which
  // would otherwise alter the snapshot too.
  s.Palette = vectorizer_.Palette ? vectorizer_.Palette->Clone() : nullptr;
  s.CurrentColor = current_;
  s.Background = background_;
  s.DisplayColors = display_;
  return s;
}

// Moves the map and palette out of the snapshot, which is spent afterwards.
void TVectorizeSession::Restore(TTraceColourSnapshot& s) {
  vectorizer_.IndexMap = std::move(s.IndexMap);
  vectorizer_.Palette = std::move(s.Palette);
  current_ = s.CurrentColor;
  background_ = s.Background;
  display_ = s.DisplayColors;
  ClassificationChanged();
}

// Must be called before the change, as it stores the present state. A new change also ends the
// chance to redo. The oldest snapshot makes room when the history is full.
void TVectorizeSession::PushUndo() {
  while (undo_.size() >= kTraceUndoDepth) undo_.erase(undo_.begin());
  redo_.clear();
  undo_.push_back(Capture());
}

// Stores the present state on the other stack before going back or forward, so Undo and Redo are
// the same step with the stacks swapped. Each step moves one entry across: two undo entries and no
// redo entry become one and one. The total stays the same, so trimming in PushUndo is enough for
// both stacks.
bool TVectorizeSession::StepHistory(std::vector<TTraceColourSnapshot>& from, std::vector<TTraceColourSnapshot>& to) {
  if (from.empty()) return false;
  to.push_back(Capture());
  TTraceColourSnapshot s = std::move(from.back());
  from.pop_back();
  Restore(s);
  return true;
}

bool TVectorizeSession::Undo() { return StepHistory(undo_, redo_); }
bool TVectorizeSession::Redo() { return StepHistory(redo_, undo_); }

// The present count is refused like one out of range, so it costs no undo step. Background flags
// and edited display colours start over with the new palette.
bool TVectorizeSession::SetColorCount(int32_t n) {
  if (!vectorizer_.FullPalette || n < 2 || n > kMaxTraceColors || n == ColorCount()) return false;
  PushUndo();
  vectorizer_.ReducePalette(n);
  vectorizer_.ClassifyPixels(kReclassifyThreshold);
  ResetColorList();
  return true;
}

// A palette of two entries is the outside plus one trace colour, and that last colour cannot be
// deleted. The remaining colours share out the pixels by a new classification.
bool TVectorizeSession::DeleteColor() {
  if (!vectorizer_.Palette || current_ < 1 || current_ > ColorCount() || vectorizer_.Palette->Count() <= 2)
    return false;
  PushUndo();
  vectorizer_.Palette->Delete(current_);
  vectorizer_.ClassifyPixels(kReclassifyThreshold);
  ResetColorList();
  return true;
}

bool TVectorizeSession::AddColor(TColor32 colour) {
  if (!vectorizer_.Palette || vectorizer_.Palette->Count() >= kMaxPaletteForAdd) return false;
  PushUndo();
  TRGBItem item = RGBItemFromColor32(colour | 0xFF000000u);
  item.Count = 1;
  vectorizer_.Palette->AddColor(item);
  vectorizer_.ClassifyPixels(kReclassifyThreshold);
  ResetColorList();
  SelectColor(ColorCount());
  return true;
}

// Without a palette ColorCount() is 0 and the range check fails, so the palette can be used
// unchecked below.
bool TVectorizeSession::MergeColor(int32_t other) {
  const int32_t n = ColorCount();
  if (current_ < 1 || current_ > n || other < 1 || other > n || other == current_) return false;
  PushUndo();
  // The lower index survives, so erasing the higher one does not shift it.
  const int32_t keep = std::min(current_, other), gone = std::max(current_, other);
  TClusterPal& pal = *vectorizer_.Palette;
  std::vector<const TCluster*> leaves;
  pal.Clusters[std::size_t(keep)]->CollectLeaves(leaves);
  pal.Clusters[std::size_t(gone)]->CollectLeaves(leaves);
  // The leaves point into the two old clusters, so the merged one is built before either is
  // replaced or erased.
  auto merged = std::make_unique<TCluster>(leaves);
  pal.Clusters[std::size_t(keep)] = std::move(merged);
  pal.Clusters.erase(pal.Clusters.begin() + gone);
  // The pixels keep their classification: both colours' pixels take the
  // merged entry, the entries after the removed one move down by one.
  for (int32_t y = 0; y < vectorizer_.IndexMap.Height(); ++y)
    for (int32_t x = 0; x < vectorizer_.IndexMap.Width(); ++x) {
      const uint8_t v = vectorizer_.IndexMap.Value(x, y);
      int32_t i = v & kIndexBits;
      if (i == gone) i = keep;
      else if (i > gone) --i;
      // With keep 2 and gone 5, entry 5 becomes 2, entry 7 becomes 6 and entry 3 stays. The
      // uncertain flag is carried over: 0x87 becomes 0x86.
      vectorizer_.IndexMap.SetValue(x, y, uint8_t((v & kUncertainFlag) | i));
    }
  ResetColorList();
  // ResetColorList selects the last entry, so the merged one is selected afterwards.
  SelectColor(keep);
  return true;
}

// Recolours the entry without classifying again, so pixels keep their index even if another colour
// is now nearer. Opaque alpha matters because the scan compares display colours as whole values:
// an entry given exactly another's colour is traced as one with it in the fine trace.
bool TVectorizeSession::EditColor(TColor32 colour) {
  if (!vectorizer_.Palette || current_ < 1 || current_ > ColorCount()) return false;
  PushUndo();
  colour |= 0xFF000000u;
  display_[std::size_t(current_)] = colour;
  vectorizer_.Palette->Clusters[std::size_t(current_)]->Color = colour;
  ClassificationChanged();
  return true;
}

// Mask mode keeps its fixed background, and entry 0 cannot be toggled. The toggle takes no undo
// step of its own.
bool TVectorizeSession::ToggleBackground(int32_t index) {
  if (maskMode_ || index < 1 || index > ColorCount()) return false;
  background_[std::size_t(index)] = !background_[std::size_t(index)];
  if (silhouette_) FillDisplayColors();
  ClassificationChanged();
  return true;
}

int32_t TVectorizeSession::FirstBackground() const {
  for (int32_t i = 0; i < kPaletteSlots; ++i)
    if (background_[std::size_t(i)]) return i;
  return 0;
}

bool TVectorizeSession::ApplyFilter(int32_t index) {
  if (!vectorizer_.Palette || index < 0 || index >= int32_t(std::size(kTraceFilterNames))) return false;
  PushUndo();
  vectorizer_.MarkBoundaries();
  switch (index) {
    case 0: vectorizer_.DespeckleUntilSettled(3); break;
    case 1: vectorizer_.AutoAdjust(); break;
    case 2: vectorizer_.RefineEdges(3); break;
    case 3: vectorizer_.RefineEdges(1); break;
    // Index 4 calls Despeckle with 3, index 5 with 4 and a higher one with 6.
    default: vectorizer_.Despeckle(index == 4 ? 3 : index == 5 ? 4 : 6); break;
  }
  ClassificationChanged();
  return true;
}

int32_t TVectorizeSession::IndexAt(int32_t x, int32_t y) const {
  const TByteMap& m = vectorizer_.IndexMap;
  if (x < 0 || y < 0 || x >= m.Width() || y >= m.Height()) return 0;
  return m.Value(x, y) & kIndexBits;
}

// The rectangle is clipped to the picture, with right and bottom exclusive: Left -3 and Right 4
// paint columns 0 to 3. An empty rest returns before the undo step. With no selection (-1) entry 0
// is painted, and painted pixels lose their uncertain flag.
bool TVectorizeSession::PaintRect(const TRect& rect, bool erase) {
  TByteMap& m = vectorizer_.IndexMap;
  const int32_t left = std::max(rect.Left, 0), top = std::max(rect.Top, 0);
  const int32_t right = std::min(rect.Right, m.Width()), bottom = std::min(rect.Bottom, m.Height());
  if (left >= right || top >= bottom) return false;
  const uint8_t value = uint8_t(erase ? FirstBackground() : std::clamp(current_, 0, kPaletteSlots - 1));
  PushUndo();
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x)
      if (!IsProtected(m.Value(x, y) & kIndexBits)) m.SetValue(x, y, value);
  ClassificationChanged();
  return true;
}

bool TVectorizeSession::ReplaceRect(const TRect& rect) {
  TByteMap& m = vectorizer_.IndexMap;
  const TClusterPal* pal = vectorizer_.Palette.get();
  const int32_t left = std::max(rect.Left, 0), top = std::max(rect.Top, 0);
  const int32_t right = std::min(rect.Right, m.Width()), bottom = std::min(rect.Bottom, m.Height());
  if (!pal || left >= right || top >= bottom) return false;
  const int32_t c = std::clamp(current_, 0, kPaletteSlots - 1);
  // The colours the pixels may go to: any other trace colour, background
  // ones only while background colours are not in use.
  uint32_t mask = 0;
  // The mask has 32 bits, one per palette entry, so entries from 32 up are not offered as targets.
  for (int32_t j = 1; j < std::min(pal->Count(), 32); ++j)
    if (j != c && (!useBackground_ || !background_[std::size_t(j)])) mask |= 1u << j;
  const auto to = uint8_t(pal->FindNearestInMask(c, mask));
  PushUndo();
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x)
      if (m.Value(x, y) == c && !IsProtected(c)) m.SetValue(x, y, to);
  ClassificationChanged();
  return true;
}

// Marks pixels for ResolveBrush to settle. marked_ grows to the box around the rectangles marked
// so far. A 10 x 10 rectangle marks its inner 8 x 8 pixels.
bool TVectorizeSession::MarkRect(const TRect& rect) {
  TByteMap& m = vectorizer_.IndexMap;
  const int32_t left = std::max(rect.Left, 0), top = std::max(rect.Top, 0);
  const int32_t right = std::min(rect.Right, m.Width()), bottom = std::min(rect.Bottom, m.Height());
  if (left >= right || top >= bottom) return false;
  marked_ = {std::min(marked_.Left, left), std::min(marked_.Top, top), std::max(marked_.Right, right),
             std::max(marked_.Bottom, bottom)};
  // The rectangle's outermost rows and columns stay as they are.
  for (int32_t y = top + 1; y < bottom - 1; ++y)
    for (int32_t x = left + 1; x < right - 1; ++x)
      if (!IsProtected(m.Value(x, y) & kIndexBits)) m.SetValue(x, y, kMarkedIndex);
  ClassificationChanged();
  return true;
}

// Settles the marked pixels by letting neighbouring colours grow into them. Each pass, a pixel
// takes over the entry of the neighbour that claims it most strongly, the claim being weakened by
// the colour difference between the two pixels in the picture. The marks are used up even when it
// returns false.
bool TVectorizeSession::ResolveBrush() {
  TByteMap& m = vectorizer_.IndexMap;
  const TClusterPal* pal = vectorizer_.Palette.get();
  const int32_t w = m.Width(), h = m.Height();
  TRect d = marked_;
  marked_ = kNoMarks;
  if (!pal || d.Right <= d.Left || d.Bottom <= d.Top) return false;
  // Kept 5 pixels inside the picture, then 4 pixels of margin around.
  d = {std::max(d.Left, 5) - 4, std::max(d.Top, 5) - 4, std::min(d.Right, w - 6) + 4, std::min(d.Bottom, h - 6) + 4};
  if (d.Right <= d.Left || d.Bottom <= d.Top) return false;
  const int32_t sw = d.Right - d.Left, sh = d.Bottom - d.Top;
  // Integer part: the index; fraction: how sure the pixel is of it.
  std::vector<float> sure(size_t(sw) * size_t(sh), 0);
  const auto at = [&](std::vector<float>& v, int32_t x, int32_t y) -> float& {
    return v[size_t(y - d.Top) * size_t(sw) + size_t(x - d.Left)];
  };
  for (int32_t y = d.Top; y < d.Bottom; ++y)
    for (int32_t x = d.Left; x < d.Right; ++x) {
      if (x >= w - 1 || y >= h - 1) continue;
      const uint8_t v = m.Value(x, y);
      if (v == kMarkedIndex) {
        // The first guess is the entry nearest to the pixel's own colour; a negative result
        // becomes entry 0. Its low confidence of 0.25 lets a similar neighbour overrule it.
        const int32_t i = std::max(pal->FindNearestByBlend(RGBItemFromColor32(bitmap_->Pixel(x, y))), 0);
        m.SetValue(x, y, uint8_t(i));
        at(sure, x, y) = float(i) + 0.25f;
      } else {
        at(sure, x, y) = float(v & kIndexBits) + 0.999f;
      }
    }
  // Squared colour difference scaled to 0 for equal colours and 1 for black against white; a
  // difference of 51 in each channel gives 0.04.
  const auto distance = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const TColor32 a = bitmap_->Pixel(x0, y0), b = bitmap_->Pixel(x1, y1);
    const float dr = float(RedComponent(a)) - RedComponent(b), dg = float(GreenComponent(a)) - GreenComponent(b),
                db = float(BlueComponent(a)) - BlueComponent(b);
    return std::max(0.0f, (dr * dr + dg * dg + db * db) / (3 * 255.0f * 255.0f));
  };
  for (;;) {
    // Results go into a copy, so a pass reads just the values of the pass before and the scan
    // order has no influence.
    std::vector<float> next = sure;
    double change = 0;
    for (int32_t y = d.Top + 1; y < d.Bottom - 1; ++y)
      for (int32_t x = d.Left + 1; x < d.Right - 1; ++x) {
        const float own = at(sure, x, y);
        float confidence = own - std::floor(own), best = own;
        if (confidence >= 0.999f) continue;
        for (int32_t ny = y - 1; ny <= y + 1; ++ny)
          for (int32_t nx = x - 1; nx <= x + 1; ++nx) {
            const float n = at(sure, nx, ny);
            // A pixel at 2.25 beside one at 5.999 with distance 0.1 meets a claim of 0.999 * 0.9 =
            // 0.899, beats 0.25 and becomes 5.899: entry 5. At distance 0.8 the claim is about 0.2
            // and entry 2 stays.
            const float e = (n - std::floor(n)) * (1 - distance(x, y, nx, ny));
            if (e > confidence) {
              confidence = e;
              best = std::floor(n) + e;
            }
          }
        at(next, x, y) = best;
        change += double(best - own) * double(best - own);
      }
    sure.swap(next);
    // Rounding down strips the confidence, so 5.899 is stored as entry 5. The stored byte has no
    // uncertain flag. The outermost ring is read as a neighbour but not written here.
    for (int32_t y = d.Top + 1; y < d.Bottom - 1; ++y)
      for (int32_t x = d.Left + 1; x < d.Right - 1; ++x) m.SetValue(x, y, uint8_t(std::floor(at(sure, x, y))));
    // A pixel that no neighbour beats keeps exactly its own value, so a settled pass adds up to
    // exactly 0.
    if (change == 0) break;
  }
  ClassificationChanged();
  return true;
}

// Fills row by row: a seed widens to its whole run, which is filled, and the rows above and below
// supply new seeds. Pixels touching just at a corner are not joined.
bool TVectorizeSession::FloodFill(int32_t x, int32_t y, bool shift) {
  TByteMap& m = vectorizer_.IndexMap;
  const int32_t w = m.Width(), h = m.Height();
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  // Pixels carrying the uncertain flag never match, so a fill stops at
  // unresolved edges.
  const uint8_t target = m.Value(x, y) & kIndexBits;
  const uint8_t value = uint8_t(shift ? FirstBackground() : std::clamp(current_, 0, kPaletteSlots - 1));
  // Filling with the same value would leave filled pixels matching the target, and the loop would
  // not end.
  if (value == target || IsProtected(target)) return false;
  PushUndo();
  std::vector<std::pair<int32_t, int32_t>> seeds{{x, y}};
  m.SetValue(x, y, target);  // the seed matches even when it carried the flag
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // Another run may have filled this pixel since it was put on the list.
    if (m.Value(sx, sy) != target) continue;
    int32_t l = sx, r = sx;
    while (l > 0 && m.Value(l - 1, sy) == target) --l;
    while (r + 1 < w && m.Value(r + 1, sy) == target) ++r;
    for (int32_t i = l; i <= r; ++i) m.SetValue(i, sy, value);
    // One seed per matching stretch is enough: under a run of columns 2 to 8, matches at 2 to 3
    // and 6 to 8 give the seeds 2 and 6.
    for (const int32_t ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      for (int32_t i = l; i <= r; ++i)
        if (m.Value(i, ny) == target && (i == l || m.Value(i - 1, ny) != target)) seeds.emplace_back(i, ny);
    }
  }
  ClassificationChanged();
  return true;
}

// ---- Trace settings ----

const TTracePreset* TVectorizeSession::CurrentPreset() const {
  // Stands in when the index fits no preset, so the result is not null. A pointer into presets_
  // holds only until that list changes.
  static const TTracePreset builtIn;
  return presetIndex_ >= 0 && presetIndex_ < int32_t(presets_.size()) ? &presets_[std::size_t(presetIndex_)]
                                                                        : &builtIn;
}

// The position is mapped through the current preset's ranges: with the built-in one, 0.5 gives
// RawSmooth 1 and SplineLevel 3, and 1 gives 10 and 20.
void TVectorizeSession::SetSmoothing(float s) {
  smoothing_ = std::clamp(s, 0.0f, 1.0f);
  MapSmoothing(*CurrentPreset(), smoothing_, settings_);
  SettingsChanged();
}

void TVectorizeSession::SetCorners(float c) {
  corners_ = std::clamp(c, 0.0f, 1.0f);
  MapCorners(*CurrentPreset(), corners_, settings_);
  SettingsChanged();
}

// Goes straight into the settings without a preset range. At 0.5 the run's MinSize is 10, so
// outlines with an area below 100 are dropped.
void TVectorizeSession::SetDetail(float d) {
  settings_.Detail = std::clamp(d, 0.0f, 1.0f);
  SettingsChanged();
}

// The sliders keep their positions, so moving one later overwrites the advanced values it drives.
void TVectorizeSession::SetAdvanced(const TTraceSettings& settings) {
  // Compared before settings_ is overwritten. These two values act before or during the scan, so a
  // change of either needs a new one.
  const bool rescan = settings.RawTrace != settings_.RawTrace || settings.AutoAdjust != settings_.AutoAdjust;
  const uint32_t mask = settings_.BackgroundMask;
  settings_ = settings;
  settings_.BackgroundMask = mask;
  settings_.DisplayColors.clear();
  if (rescan) ClassificationChanged();
  else SettingsChanged();
}

// Makes the first preset current without applying its slider positions; ApplyPreset does that.
void TVectorizeSession::SetPresets(std::vector<TTracePreset> presets) {
  presets_ = std::move(presets);
  presetIndex_ = 0;
}

bool TVectorizeSession::ApplyPreset(int32_t index) {
  // Set before the sliders, which map through the current preset. An index out of range is kept as
  // well: the built-in preset then applies and the sliders stay where they are.
  presetIndex_ = index;
  if (index < 0 || index >= int32_t(presets_.size())) return false;
  const TTracePreset& p = presets_[std::size_t(index)];
  SetSmoothing(p.DefSmooth);
  SetCorners(p.DefCorner);
  return true;
}

const TTracePreset& TVectorizeSession::AddUserPreset(const std::string& name) {
  // A copy, taken before push_back can move the list that CurrentPreset points into. It keeps the
  // current preset's ranges and takes the present slider positions as its defaults.
  TTracePreset p = *CurrentPreset();
  p.Name = name;
  p.DefSmooth = smoothing_;
  p.DefCorner = corners_;
  p.DefDetail = settings_.Detail;
  p.UserPreset = true;
  presets_.push_back(std::move(p));
  presetIndex_ = int32_t(presets_.size()) - 1;
  return presets_.back();
}

// Builds the mask and colours anew on each call, so they follow the session's present state.
// Background entries 1 and 3 give the mask 0b1011, with bit 0 for the outside.
TTraceSettings TVectorizeSession::TraceSettings() const {
  TTraceSettings s = settings_;
  s.BackgroundMask = maskMode_ ? 0b11 : 1;
  if (!maskMode_ && useBackground_)
    for (int32_t i = 1; i < 32; ++i)
      if (background_[std::size_t(i)]) s.BackgroundMask |= 1u << i;
  s.DisplayColors.assign(display_.begin(), display_.end());
  return s;
}

}  // namespace zn
