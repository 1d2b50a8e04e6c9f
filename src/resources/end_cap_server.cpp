/*
 * Holds the catalogue of line-end caps and delivers them as outlines, curves or painted shapes.
 * LoadCaps fills it from list lines, each parsed into a TStoredEndCap that owns its path.
 * GetCapCurve and DrawCap both look the outline up through GetCapPath, so the no-cap item and bad
 * indexes end there as null.
 */
#include "resources/end_cap_server.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "foundation/general_utils.h"
#include "foundation/resources/item_reference.h"
#include "geometry/matrix_obj.h"
#include "resources/end_cap_line.h"

namespace zn {
namespace {

// Cap curves are built with this merge tolerance.
constexpr float kCapMergeTolerance = 0.0001f;

}  // namespace

TStoredEndCap::TStoredEndCap(std::unique_ptr<TCapPath> path) : path_(std::move(path)) {}

bool TStoredEndCap::Equals(const TStorageItem& other) const {
  return dynamic_cast<const TStoredEndCap*>(&other) && other.GetID() == GetID();
}

// Duplicates the outline, since each item is the sole owner of its path.
TRef<TStorageItem> TStoredEndCap::MakeCopy() const {
  return MakeRef<TStoredEndCap>(path_ ? std::make_unique<TCapPath>(*path_) : nullptr);
}

std::string TStoredEndCap::GetName() const { return "EndCap " + std::to_string(GetID()); }

TGlobalEndCapServer::TGlobalEndCapServer() : TBaseGlobalServer(kEndCapServerID) { SetGlobalEndCapServer(this); }

TGlobalEndCapServer::~TGlobalEndCapServer() {
  // Withdraws only its own registration, so a server installed later stays in place.
  if (GlobalEndCapServer() == this) SetGlobalEndCapServer(nullptr);
  ClearServer();
}

// The cast also gives null when the installed server is of another class.
TGlobalEndCapServer* TheEndCapServer() { return dynamic_cast<TGlobalEndCapServer*>(GlobalEndCapServer()); }

TRef<TStoredEndCap> TGlobalEndCapServer::ParseCapLine(std::string_view line) {
  std::unique_ptr<TCapPath> path = ParseCapPath(line);
  return path ? MakeRef<TStoredEndCap>(std::move(path)) : nullptr;
}

void TGlobalEndCapServer::LoadCaps(const std::vector<std::string>* lines) {
  // Null lines keep the present catalogue, while an empty list replaces it by the no-cap item
  // alone.
  if (!lines) return;
  ClearChoices();
  auto noCap = MakeRef<TStoredEndCap>(nullptr);
  noCap->SetID(kNoCapID);
  AddChoice(std::move(noCap));
  for (size_t i = 0; i < lines->size(); ++i) {
    // A full catalogue takes no more; pen flags reach only the first 255
    // caps anyway.
    if (GetChoiceCount() >= kMaxChoiceItems) break;
    TRef<TStoredEndCap> cap = ParseCapLine((*lines)[i]);
    if (!cap) continue;
    cap->SetID(kNoCapID + 1 + static_cast<int32_t>(i));
    AddChoice(std::move(cap));
  }
}

const TCapPath* TGlobalEndCapServer::GetCapPath(int32_t index) const {
  const auto* cap = dynamic_cast<const TStoredEndCap*>(GetChoiceItem(index));
  return cap ? cap->GetPath() : nullptr;
}

TGeoCurvePtr TGlobalEndCapServer::GetCapCurve(int32_t index) {
  const TCapPath* path = GetCapPath(index);
  if (!path) return nullptr;
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(kCapMergeTolerance);
  curve->AddGPPath(path);
  curve->EndUpdate();
  // An outline that yields no contours is reported like a missing one, so callers need to test
  // only for null.
  if (curve->GetContourCount() == 0) return nullptr;
  return curve;
}

float TGlobalEndCapServer::DrawCap(QPainter& graphics, const IMatrix& matrix, int32_t index, uint32_t color,
                                   const TPoint2D& base, const TPoint2D& tip, float halfWidth) const {
  const TCapPath* path = GetCapPath(index);
  if (!path) return 0;
  const TRect2D bounds = path->GetPathBounds();
  const float width = bounds.Right - bounds.Left;
  if (!(width > 0)) return 0;
  // Equals the right edge, because the line's end is at x = 0 and any part left of it adds no
  // length. The built-in cap has Left -0.025 and width 9.524, hence length 9.499.
  const float length = bounds.Left + width;
  const float scale = halfWidth * matrix.GetScale();
  const TPoint2D b = matrix.TransformPt(base);
  const TPoint2D t = matrix.TransformPt(tip);
  const float dx = t.X - b.X;
  const float dy = t.Y - b.Y;
  // Compares the squared distance, so too short a line is turned away before its direction is
  // computed from nearly equal points.
  if (dx * dx + dy * dy < 1) return length * halfWidth;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float angle = std::atan2(dy, dx);
  // Rotated to point from Base to Tip, scaled to the line, and moved so that
  // the cap's point x = L lies on Tip.
  const float c = AlmostZero(angle) ? 1 : std::cos(angle);
  const float s = AlmostZero(angle) ? 0 : std::sin(angle);
  // With angle 0, scale 2, length 9.499 and Tip at (100, 50), the cap's point (9.499, 0) lands on
  // (100, 50) and its origin on (81.002, 50). The result is in device units already, and Qt still
  // applies the painter's own transform on top.
  const QTransform place(c * scale, s * scale, -s * scale, c * scale, t.X - c * length * scale,
                         t.Y - s * length * scale);
  graphics.save();
  graphics.setPen(Qt::NoPen);
  // fromRgba keeps the alpha of Color, which the plain QColor constructor would ignore.
  graphics.setBrush(QColor::fromRgba(color));
  graphics.drawPath(place.map(path->ToPainterPath()));
  graphics.restore();
  return scale / distance;
}

}  // namespace zn
