#pragma once
// Small stand-ins for the global end-cap and dash-cap servers: catalogues
// held in memory and filled by their creator, until the resource libraries
// bring the servers that read the cap catalogue. Each installs itself as
// the global server (cap_servers.h) while it lives, so whatever strokes
// outlines reaches it exactly as it will reach the real servers.
#include <cstdint>
#include <map>

#include "geometry/curve/geo_curve.h"
#include "geometry/outline/cap_servers.h"
#include "geometry/outline/pen_params.h"

namespace zn {

class TBasicEndCapServer final : public IEndCapServer {
 public:
  TBasicEndCapServer();
  // Removes itself when it is still the installed server.
  ~TBasicEndCapServer();
  TBasicEndCapServer(const TBasicEndCapServer&) = delete;
  TBasicEndCapServer& operator=(const TBasicEndCapServer&) = delete;

  // The cap at CapIndex takes the shape of Shape's points (null removes it).
  void SetCap(int32_t capIndex, TGeoCurvePtr shape);
  TGeoCurvePtr GetCapCurve(int32_t capIndex) override;

 private:
  std::map<int32_t, TGeoCurvePtr> caps_;
};

class TBasicDashCapServer final : public IDashCapServer {
 public:
  TBasicDashCapServer();
  ~TBasicDashCapServer();
  TBasicDashCapServer(const TBasicDashCapServer&) = delete;
  TBasicDashCapServer& operator=(const TBasicDashCapServer&) = delete;

  // The catalogue item at DashIndex (above 0) gets Dash's record.
  void SetDash(int32_t dashIndex, const TPenParams& dash);
  void GetDash(int32_t dashIndex, TPenParams& dash) override;

 private:
  std::map<int32_t, TPenParams> dashes_;
};

}  // namespace zn
