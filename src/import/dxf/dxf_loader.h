#pragma once
// TDxfLoader reads a text DXF file into an intermediate vector model: one
// black hairline outline without fill per drawable entity of the ENTITIES
// section (ARC, CIRCLE, ELLIPSE, LINE, LWPOLYLINE, POLYLINE with its
// VERTEX records, SPLINE, TEXT; see dxf_entities.h), and one black filled
// region without outline per SOLID and solid HATCH. A drawing unit is what
// the header's "$INSUNITS" declares, 10 millimetres when it declares none.
//
// Loading answers false for a missing or unreadable file, one without
// drawable entities, a drawing that is a single point or one too large in
// its units to place; it never throws
// for bad input. Malformed numbers read as 0, and entities that cannot be
// drawn are dropped.
#include <memory>
#include <string>
#include <string_view>

#include "import/dxf/dxf_reader.h"
#include "import/model/mfp_logo.h"

namespace zn {

class TDxfLoader final : public TRefObj {
 public:
  bool LoadFromFile(const std::string& fileName);
  bool LoadFromText(std::string_view text);
  // False without a loaded drawing or when no outline was made.
  bool BuildLogo();

  const TDXFBuilder* Builder() const { return builder_.get(); }
  TmfpLogo* Logo() const { return logo_.get(); }

 private:
  std::unique_ptr<TDXFBuilder> builder_;
  TRef<TmfpLogo> logo_;
  TRect2D bounds_;
};

}  // namespace zn
