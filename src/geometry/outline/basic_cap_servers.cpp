/*
 * Answers cap and dash lookups from two maps keyed by catalogue index. Each server registers
 * itself on construction, so the one created last is the one callers reach.
 */
#include "geometry/outline/basic_cap_servers.h"

#include <utility>

namespace zn {
namespace {

// Cap shapes are rebuilt with this merge tolerance for their callers.
constexpr float kCapMergeTolerance = 0.0001f;

}  // namespace

TBasicEndCapServer::TBasicEndCapServer() { SetGlobalEndCapServer(this); }

TBasicEndCapServer::~TBasicEndCapServer() {
  // A later server may already have taken the place, and it must stay installed.
  if (GlobalEndCapServer() == this) SetGlobalEndCapServer(nullptr);
}

void TBasicEndCapServer::SetCap(int32_t capIndex, TGeoCurvePtr shape) {
  if (shape)
    caps_[capIndex] = std::move(shape);
  else
    caps_.erase(capIndex);
}

TGeoCurvePtr TBasicEndCapServer::GetCapCurve(int32_t capIndex) {
  const auto found = caps_.find(capIndex);
  if (found == caps_.end()) return nullptr;
  // The caller owns the result, so the stored shape is added to a fresh curve instead of being
  // handed out.
  TGeoCurvePtr cap = TGeoCurve::Create();
  cap->BeginUpdate(kCapMergeTolerance);
  cap->AddCurve(found->second.get(), nullptr);
  cap->EndUpdate();
  if (cap->GetContourCount() == 0) return nullptr;
  return cap;
}

TBasicDashCapServer::TBasicDashCapServer() { SetGlobalDashCapServer(this); }

TBasicDashCapServer::~TBasicDashCapServer() {
  if (GlobalDashCapServer() == this) SetGlobalDashCapServer(nullptr);
}

void TBasicDashCapServer::SetDash(int32_t dashIndex, const TPenParams& dash) { dashes_[dashIndex] = dash; }

void TBasicDashCapServer::GetDash(int32_t dashIndex, TPenParams& dash) {
  // Clearing first means that an unknown or non-positive index leaves an empty record, not the
  // caller's old values.
  dash = {};
  if (dashIndex <= 0) return;
  const auto found = dashes_.find(dashIndex);
  if (found != dashes_.end()) dash = found->second;
}

}  // namespace zn
