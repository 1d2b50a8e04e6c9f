#pragma once
// Cap and dash servers for the geometry tests: catalogues held in memory and
// filled by the test, installed as the global servers while they live, so
// outlines reach them exactly as they reach the resource libraries' servers.
#include <cstdint>
#include <map>

#include "geometry/outline/cap_servers.h"

namespace zn::test {

class TFakeEndCapServer final : public IEndCapServer {
 public:
  TFakeEndCapServer() { SetGlobalEndCapServer(this); }
  ~TFakeEndCapServer() {
    if (GlobalEndCapServer() == this) SetGlobalEndCapServer(nullptr);
  }

  // The cap at CapIndex takes Shape (null removes it).
  void SetCap(int32_t capIndex, TGeoCurvePtr shape) {
    if (shape)
      caps_[capIndex] = std::move(shape);
    else
      caps_.erase(capIndex);
  }
  TGeoCurvePtr GetCapCurve(int32_t capIndex) override {
    const auto found = caps_.find(capIndex);
    if (found == caps_.end()) return nullptr;
    TGeoCurvePtr cap = TGeoCurve::Create();
    cap->BeginUpdate(0.0001f);
    cap->AddCurve(found->second.get(), nullptr);
    cap->EndUpdate();
    if (cap->GetContourCount() == 0) return nullptr;
    return cap;
  }

 private:
  std::map<int32_t, TGeoCurvePtr> caps_;
};

class TFakeDashCapServer final : public IDashCapServer {
 public:
  TFakeDashCapServer() { SetGlobalDashCapServer(this); }
  ~TFakeDashCapServer() {
    if (GlobalDashCapServer() == this) SetGlobalDashCapServer(nullptr);
  }

  void SetDash(int32_t dashIndex, const TPenParams& dash) { dashes_[dashIndex] = dash; }
  void GetDash(int32_t dashIndex, TPenParams& dash) override {
    dash = {};
    const auto found = dashes_.find(dashIndex);
    if (dashIndex > 0 && found != dashes_.end()) dash = found->second;
  }

 private:
  std::map<int32_t, TPenParams> dashes_;
};

}  // namespace zn::test
