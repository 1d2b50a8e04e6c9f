/*
 * Edits an image object's opacity as one float per pixel in mask_, beside the rendered picture
 * work_. Brush, fill and whole-mask commands change mask_ directly, while colour range, gradient
 * and vignette recompute it from the saved copy base_ until CommitPreview accepts the preview. A
 * single undo state holds the mask and the fat line. Load must succeed first; WriteDirty then
 * carries mask changes into work_ for display, and BuildResult turns the mask into a new object.
 */
#include "images/edit/mask_edit_session.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <QPainter>

#include "drawing/qt_bridge.h"
#include "drawing/qt_path.h"
#include "document/curve_object/zn_curve_obj.h"
#include "images/filters/bitmap_resample.h"
#include "images/filters/border_map.h"
#include "images/filters/image_edit_render.h"
#include "images/image_loader.h"

namespace zn {

namespace {

// The brush's strength from its hardness: a hardness of exactly 1 paints at
// once.
float BrushStrength(float hardness) { return hardness == 1.0f ? 50.0f : 2 * std::pow(std::fabs(hardness), 1.6f); }
// The colour distance at which a pixel takes a quarter of the weight; the
// highest tolerance switches the colour test off.
float BrushTolerance(float tolerance) { return tolerance >= 0.999f ? 4000.0f : 255 * std::exp(-3 * (1 - tolerance)); }

bool IsUsedTool(TMaskTool tool, std::initializer_list<TMaskTool> tools) {
  return std::find(tools.begin(), tools.end(), tool) != tools.end();
}

// How far the flattened clip outline may stray from its curves (squared
// picture pixels).
constexpr float kClipFlatness = 0.25f * 0.25f;

// Rounds and limits to a byte: 0.5 gives 128, and 1.2 gives 255.
uint8_t ValueByte(float a) { return uint8_t(std::clamp(std::lround(a * 255), 0L, 255L)); }

}  // namespace

bool TMaskEditSession::Load(TRef<TznImageShape> source) {
  source_ = std::move(source);
  work_ = RenderImageShape(source_.get(), true, true);
  // An empty rendering counts as no picture, so the work_ tests in the other methods cover both
  // cases.
  if (work_ && work_->Empty()) work_.reset();
  if (!work_) return false;
  mask_ = std::make_unique<TAlphaMap>(work_.get());
  mask_->LoadFromBitmapAlpha();
  SaveBase();
  return true;
}

std::string TMaskEditSession::SizeText() const {
  if (!work_) return {};
  return "Image Size: " + std::to_string(work_->Width()) + " x " + std::to_string(work_->Height()) + " pixels.";
}

TRect TMaskEditSession::WriteDirty() {
  TRect r{};
  mask_->ApplyDirty(*work_, DisplayLevel(), r);
  return r;
}

// The order matters: the old tool's preview is committed and its brush stored before Settings
// changes, and only then is the new tool's brush loaded. Going from the magic brush to the eraser
// thus keeps a separate size and hardness for each.
void TMaskEditSession::SelectTool(TMaskTool tool) {
  const TMaskTool old = Settings.Tool;
  if (IsUsedTool(old, {TMaskTool::ColorRange, TMaskTool::LinearGradient, TMaskTool::Vignette})) CommitPreview();
  if (old == TMaskTool::MagicBrush) MagicBrush = Settings.Brush;
  if (old == TMaskTool::Eraser) Eraser = Settings.Brush;
  Settings.Tool = tool;
  // Edits made with other tools become the base here; otherwise the first preview would go back to
  // the mask from before them.
  if (IsUsedTool(tool, {TMaskTool::ColorRange, TMaskTool::LinearGradient, TMaskTool::Vignette})) SaveBase();
  if (tool == TMaskTool::LinearGradient) gradient_.Reset();
  if (tool == TMaskTool::FatLine) NewFatLine();
  if (tool == TMaskTool::MagicBrush) Settings.Brush = MagicBrush;
  if (tool == TMaskTool::Eraser) Settings.Brush = Eraser;
}

// Call this before changing the mask. There is one level, so a second call overwrites the first.
// The fat line is kept by reference and not copied.
void TMaskEditSession::PushUndoState() {
  mask_->SaveToArray(undo_);
  undoFatLine_ = fatLine_;
}

void TMaskEditSession::CommitPreview() {
  // The undo state is the mask from before the preview, so it must be taken from base_ before
  // SaveBase replaces that.
  undo_ = base_;
  undoFatLine_ = fatLine_;
  SaveBase();
}

void TMaskEditSession::UndoSwap() {
  // The size test also covers the time before the first undo state, when undo_ is still empty.
  if (undo_.size() != mask_->Alpha.size()) return;
  // Swapping instead of copying makes a second call redo what the first undid.
  std::swap(undo_, mask_->Alpha);
  if (undoFatLine_) std::swap(undoFatLine_, fatLine_);
  MarkAllDirty();
}

void TMaskEditSession::NewFatLine() {
  fatLine_ = MakeRef<TFatLine>();
  fatLine_->SetWidth(float(Settings.FatRadius) / kFatLineBandPerRadius);
}

void TMaskEditSession::SetFatRadius(int32_t radius) {
  Settings.FatRadius = radius;
  // Changes the line being drawn, while the stored setting gives NewFatLine the same width for the
  // next one.
  fatLine_->SetWidth(float(radius) / kFatLineBandPerRadius);
}

// The right button swaps inside and outside wherever it is pressed. A double click inserts a node
// on a span or deletes the node it hits; other presses grab what was hit, or append a node in free
// space.
void TMaskEditSession::FatLinePress(const TPoint2D& p, bool rightButton, bool doubleClick, float invScale) {
  TFatLine& line = *fatLine_;
  if (rightButton) {
    line.Invert = !line.Invert;
    return;
  }
  TFatLineHit hit;
  line.HitTest(p, hit, invScale);
  if (doubleClick && hit.Kind == fhSpan) {
    // Must be set first, because InsertNode places the new node after the one in the line's Hit.
    line.Hit = hit;
    line.InsertNode(p, hit);
    return;
  }
  if (doubleClick && hit.Kind == fhNode) {
    line.DeleteNode(hit.Node);
    return;
  }
  if (hit.Kind == fhNone) line.AddNode(p, hit);
  // AddNode fills in hit as well, so a drag right after the press moves the new node.
  line.Hit = hit;
}

bool TMaskEditSession::ApplyFatLine() {
  if (!work_ || fatLine_->Empty) return false;
  PushUndoState();
  TBitmap32 trimap(work_->Width(), work_->Height());
  trimap.Clear(kTrimapNone);
  // A width of zero skips the band, but the painted areas below still apply.
  if (fatLine_->GetWidth() > 0) {
    fatLine_->RenderEdges(trimap);
    TBorderMap band(trimap, *work_);
    band.Solve(Settings.FatSmoothing);
    const auto smooth = [](float x) { return x * x * (3 - 2 * x); };
    for (const TFloatingPixel& node : band.Pixels) {
      // Maps the solved value from -1..1 to 0..1 and steepens it twice. The values -1, 0 and 1
      // give 0, 0.5 and 1, while 0.5 becomes 0.75, then 0.844, then 0.934.
      const float e = smooth(smooth((node.Value + 1) / 2));
      mask_->Alpha[size_t(node.Index)] = e;
    }
  }
  // Cleared again so that the band's red and blue are not taken for areas. The areas come second
  // and therefore win where they overlap the band.
  trimap.Clear(kTrimapNone);
  fatLine_->RenderAreas(trimap);
  for (size_t i = 0; i < mask_->Alpha.size(); ++i) {
    const TColor32 c = trimap.Bits()[i];
    // Exact colour tests work because the trimap is painted unsmoothed. Pixels of another colour
    // keep their value.
    if (c == kTrimapInside) mask_->Alpha[i] = 1;
    if (c == kTrimapOutside) mask_->Alpha[i] = 0;
  }
  MarkAllDirty();
  // The applied line lives on in the undo state, so UndoSwap brings it back together with the old
  // mask.
  NewFatLine();
  return true;
}

// Joins the curves among the traced children into one closed outline. newClip_ is replaced only at
// the end, so a failed trace keeps the earlier outline; BuildResult uses it from then on.
bool TMaskEditSession::TraceMask(const TMaskTracer& trace) {
  const TRef<TznImageShape> result = BuildResult();
  const TRef<TZnLink> traced = result && trace ? trace(*result) : nullptr;
  if (!traced) return false;
  auto outline = std::make_unique<TBaseCurve>();
  outline->BeginUpdate(1e-6f);
  for (int32_t i = 0; i < traced->GetChildCount(); ++i)
    if (const auto* curve = dynamic_cast<const TznCurveObj*>(traced->GetChildObj(i)); curve && curve->GetCurve())
      outline->AppendCurve(*curve->GetCurve(), nullptr);
  outline->EndUpdate();
  if (outline->GetControlPtCount() == 0) return false;
  outline->Closed = true;
  outline->SetMatrix(source_->GetPicData().GetPlacement());
  newClip_ = std::move(outline);
  return true;
}

void TMaskEditSession::RememberReference(const TPoint2D& p) {
  const auto x = int32_t(std::lround(p.X)), y = int32_t(std::lround(p.Y));
  // A point outside the picture keeps the previous reference colour. In a picture 100 wide, x =
  // 99.6 rounds to 100 and is already outside. The caller must have checked work_.
  if (x >= 0 && y >= 0 && x < work_->Width() && y < work_->Height()) reference_ = work_->Pixel(x, y);
}

// Takes no undo state itself, so one PushUndoState before the first dab lets the whole stroke be
// undone at once.
void TMaskEditSession::BrushDab(const TPoint2D& centre, bool rightButton, bool shift, float invScale) {
  if (!work_) return;
  const TBrushSlot& brush = Settings.Brush;
  const float radius = brush.Size * invScale;
  // Written this way round so that NaN is refused too; the jitter below also needs a positive
  // deviation.
  if (!(radius > 0)) return;
  // A little jitter keeps repeated dabs on one spot from showing rings.
  std::normal_distribution<float> jitter(0.0f, radius / 40);
  const TPoint2D at{centre.X + jitter(jitter_), centre.Y + jitter(jitter_)};
  // With shift held, the colour remembered earlier goes on steering the brush.
  if (!shift) RememberReference(at);
  const uint8_t mode = Removes(rightButton) ? 2 : 1;
  // The falloff factor shrinks with the square of the radius: radius 10 gives 0.06, and times the
  // squared distance this reaches 6 at the rim for any radius.
  mask_->PaintBrush(at, mode, radius, 6 / (radius * radius), BrushTolerance(brush.Tolerance),
                    BrushStrength(brush.Hardness), reference_, {0, 0, work_->Width(), work_->Height()});
}

void TMaskEditSession::ColorRangeAt(const TPoint2D& p) {
  if (!work_) return;
  RememberReference(p);
  // Each click starts from the base, so clicks replace one another instead of adding up, unlike
  // FloodFillAt.
  mask_->LoadFromArray(base_);
  // Splits the range into a full part and a soft part that add up to it: range 40 with feather
  // 0.25 gives 30 and 10.
  const auto inner = int32_t(std::lround((1 - Settings.Feather) * float(Settings.Range)));
  mask_->ColorSelect(!Settings.ToggleDown, reference_, inner, Settings.Range - inner, DisplayLevel());
  MarkAllDirty();
}

void TMaskEditSession::FloodFillAt(const TPoint2D& p) {
  if (!work_) return;
  RememberReference(p);
  // The fill works on the present mask, so fills add up and each one has its own undo state.
  PushUndoState();
  const auto inner = int32_t(std::lround((1 - Settings.Feather) * float(Settings.Range)));
  mask_->FloodSelect(!Settings.ToggleDown, int32_t(std::lround(p.X)), int32_t(std::lround(p.Y)), reference_, inner,
                     Settings.Range - inner, DisplayLevel());
  MarkAllDirty();
}

void TMaskEditSession::GradientPress(const TPoint2D& p, float invScale) {
  if (!gradient_.Defined) {
    gradient_.Defined = true;
    gradient_.Start = gradient_.End = p;
    // The first press puts both ends on one point and grabs the end, so the following drag pulls
    // the gradient out. The mask changes only with GradientMove.
    gradient_.ActiveHandle = 2;
    return;
  }
  gradient_.ActiveHandle = gradient_.HitTest(p, invScale);
  if (gradient_.ActiveHandle == 1) gradient_.Start = p;
  if (gradient_.ActiveHandle == 2) gradient_.End = p;
}

void TMaskEditSession::GradientMove(const TPoint2D& p, bool ctrl) {
  if (gradient_.ActiveHandle != 1 && gradient_.ActiveHandle != 2) return;
  TPoint2D& moved = gradient_.ActiveHandle == 1 ? gradient_.Start : gradient_.End;
  const TPoint2D& other = gradient_.ActiveHandle == 1 ? gradient_.End : gradient_.Start;
  moved = p;
  if (ctrl) {
    // Ctrl locks the line to the axis with the larger distance, and a tie goes to horizontal. With
    // the other end at (0, 0), a move to (50, 10) becomes (50, 0).
    if (std::fabs(p.X - other.X) >= std::fabs(p.Y - other.Y))
      moved.Y = other.Y;
    else
      moved.X = other.X;
  }
  ApplyGradient();
}

void TMaskEditSession::ApplyGradient() {
  // Computed from base_ each time, so dragging a handle does not pile one gradient on another.
  if (work_) ApplyLinearGradient(*mask_, base_, gradient_, Settings.GradientMethod);
}

void TMaskEditSession::ResetGradient() {
  gradient_.Reset();
  ApplyGradient();
}

void TMaskEditSession::ApplyVignette() {
  // The zn:: prefix is needed because the method's own name hides the free function.
  if (work_) zn::ApplyVignette(*mask_, base_, Settings.VignetteShape, Settings.VignetteFeather);
}

void TMaskEditSession::RestorePreviewBase() {
  if (!work_) return;
  mask_->LoadFromArray(base_);
  MarkAllDirty();
}

// Takes one undo state, then replaces each value by op of itself. op is a plain function pointer,
// so only lambdas without captures fit.
void TMaskEditSession::ForEachValue(float (*op)(float)) {
  if (!work_) return;
  PushUndoState();
  for (float& a : mask_->Alpha) a = op(a);
  MarkAllDirty();
}

void TMaskEditSession::ClearMask() {
  if (!work_) return;
  PushUndoState();
  mask_->Fill(1);
  SaveBase();
}

void TMaskEditSession::InvertMask() {
  ForEachValue([](float a) { return 1 - a; });
}

void TMaskEditSession::SharpenMask() {
  // Pushes values away from the middle: 0.25 becomes 0.156 and 0.75 becomes 0.844, while 0, 0.5
  // and 1 stay.
  ForEachValue([](float a) { return 3 * a * a - 2 * a * a * a; });
}

void TMaskEditSession::SmoothMask() {
  if (!work_) return;
  PushUndoState();
  mask_->GaussianBlur(1, 0);
  MarkAllDirty();
}

bool TMaskEditSession::BlurMask(const std::string& amount) {
  float sigma = 0;
  const char* end = amount.data() + amount.size();
  const auto [ptr, ec] = std::from_chars(amount.data(), end, sigma);
  // The whole text must be a number with a decimal point: "2.5" passes, but "2,5" and "2.5 " leave
  // characters over and fail. from_chars also reads "inf", hence the finite test. Refused input
  // leaves both mask and undo state alone.
  if (!work_ || ec != std::errc() || ptr != end || !(sigma > 0) || !std::isfinite(sigma)) return false;
  PushUndoState();
  mask_->GaussianBlur(sigma, 0);
  MarkAllDirty();
  return true;
}

void TMaskEditSession::FlattenClipPath() {
  const TBaseCurve* clip = source_ ? source_->GetClipCurve() : nullptr;
  if (!work_ || !clip || clip->GetContourCount() == 0) return;
  // The outline's own points are picture pixels: drop its placement.
  TGeoCurvePtr outline = clip->CreateGeoCurve();
  outline->SetMatrix(TAffineMatrix{0, 0, 1, 0, 0, 1});
  QPainterPath path = GeoCurveToPath(*outline, nullptr, kClipFlatness);
  // With the odd-even rule a contour inside another one cuts a hole.
  path.setFillRule(Qt::OddEvenFill);
  TBitmap32 inside(work_->Width(), work_->Height());
  inside.Clear(0);
  {
    // The block ends the painter before the pixels are read below. White on black with
    // antialiasing makes a colour channel the pixel's coverage.
    QImage image = WrapBitmap(inside);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::white);
  }
  PushUndoState();
  // Multiplying keeps existing transparency: opacity 0.8 at coverage 128 becomes about 0.4. Pixels
  // outside the outline become 0.
  for (int32_t y = 0; y < inside.Height(); ++y)
    for (int32_t x = 0; x < inside.Width(); ++x)
      *mask_->PixelPtr(x, y) *= float(BlueComponent(inside.Pixel(x, y))) / 255;
  MarkAllDirty();
}

std::unique_ptr<TBitmap32> TMaskEditSession::CopyMask() const {
  if (!work_) return nullptr;
  auto grey = std::make_unique<TBitmap32>(work_->Width(), work_->Height());
  // The multiplication repeats the byte in all four channels, alpha included: 0x80 gives
  // 0x80808080.
  for (int32_t y = 0; y < grey->Height(); ++y)
    for (int32_t x = 0; x < grey->Width(); ++x) grey->SetPixel(x, y, ValueByte(mask_->GetAlpha(x, y)) * 0x01010101u);
  return grey;
}

bool TMaskEditSession::PasteMask(const TBitmap32& picture) {
  if (!work_ || picture.Empty()) return false;
  std::unique_ptr<TBitmap32> stretched;
  const TBitmap32* source = &picture;
  if (picture.Width() != work_->Width() || picture.Height() != work_->Height()) {
    // A picture of another size is stretched to fit. If that fails, the method returns before the
    // undo state is taken.
    stretched = StretchBitmap(picture, work_->Width(), work_->Height(), TStretchFilter::Mitchell);
    if (!stretched) return false;
    source = stretched.get();
  }
  PushUndoState();
  for (int32_t y = 0; y < work_->Height(); ++y)
    for (int32_t x = 0; x < work_->Width(); ++x) {
      const TColor32 c = source->Pixel(x, y);
      // The weights add up to 256, so white gives 255 and a grey gives its own value, which brings
      // a mask from CopyMask back unchanged. Pure red gives 60, an opacity of about 0.235.
      const uint32_t luminance = (61 * RedComponent(c) + 174 * GreenComponent(c) + 21 * BlueComponent(c)) / 256;
      mask_->SetAlpha(x, y, float(luminance) / 255);
    }
  SaveBase();
  MarkAllDirty();
  return true;
}

TRef<TznImageShape> TMaskEditSession::BuildResult() {
  if (!work_) return nullptr;
  // The whole mask has to be written again at the full level of 255, because WriteDirty uses the
  // display level.
  MarkAllDirty();
  TRect r{};
  mask_->ApplyDirty(*work_, 255, r);
  if (!TRawImageLoader::HasAlpha(*work_)) return nullptr;
  TRef<TRawImageData> mask = TRawImageLoader::FromNativeImage(TRawImageLoader::FromBitmap32Alpha(*work_));
  if (!mask) return nullptr;
  // The result is a clone, so the source object keeps its own mask and settings.
  TRef<TznImageShape> result = CloneAsNewImage(*source_);
  result->SetMaskData(std::move(mask));
  TImageDataParam& params = result->GetPicData().ImageParams;
  params.SetBool(kImgUseMask, true);
  // The new mask already holds the final opacity, so inversion and key tolerance copied from the
  // source must not act on it again.
  params.SetBool(kImgInvertMask, false);
  params.SetInt(kImgKeyTolerance, 0);
  // Cloned so that newClip_ stays available for a later BuildResult.
  if (newClip_) result->SetClipCurve(newClip_->Clone());
  result->GetPicData().ClearChangeMasks();
  result->ClearComposeCache();
  return result;
}

}  // namespace zn
