#pragma once
// IcmfExport: a document object that can add itself to an output tree
// (filled paths, outline paths, images; groups as group nodes with their
// children).
#include "foundation/release_obj.h"
#include "output/metafile/cmf_node.h"

namespace zn {

class IcmfExport : public virtual IInterface {
 public:
  // Appends the object's output nodes as children of Parent. Resolution is
  // the export resolution in units per millimetre: how finely curves and
  // raster effects are made.
  virtual void ExportToCmf(TcmfGeneric& parent, float resolution) = 0;
};

}  // namespace zn
