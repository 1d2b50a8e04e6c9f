#pragma once
// The two lookups that stroke outlines need from the resource libraries:
// the shape of a line-end cap and the dash pattern of a line style, each by
// its catalogue index. The global end-cap and dash-cap servers implement
// them and install themselves here when they are created (null until then
// and again after they are destroyed), so their users test the accessor for
// null before every use. Installing is for start-up and tests; reading is
// safe from any thread.
#include <cstdint>

#include "geometry/curve/geo_curve.h"
#include "geometry/outline/pen_params.h"

namespace zn {

class IEndCapServer {
 public:
  // A new identity-matrix curve, the caller's, holding the shape of the cap
  // at CapIndex with its attachment point at the origin, pointing along +x
  // (the caller rotates, scales and places it); null when the catalogue has
  // no such item, the lookup fails or the item has no shape.
  virtual TGeoCurvePtr GetCapCurve(int32_t capIndex) = 0;

 protected:
  ~IEndCapServer() = default;
};

class IDashCapServer {
 public:
  // Zero-fills Dash (so DashCount is 0), then, for an index above 0 whose
  // item exists, copies that item's 56-byte dash record into it: DashCount
  // (0 to 5) and the dash and gap pairs in half-width units; the first three
  // fields carry nothing.
  virtual void GetDash(int32_t dashIndex, TPenParams& dash) = 0;

 protected:
  ~IDashCapServer() = default;
};

// The installed server, or null.
IEndCapServer* GlobalEndCapServer();
IDashCapServer* GlobalDashCapServer();
// Installs Server (null removes it) and returns the one it replaces. The
// server stays its creator's; it removes itself before it is destroyed.
IEndCapServer* SetGlobalEndCapServer(IEndCapServer* server);
IDashCapServer* SetGlobalDashCapServer(IDashCapServer* server);

}  // namespace zn
