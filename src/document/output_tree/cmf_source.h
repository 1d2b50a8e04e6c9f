#pragma once
// ICmfSource: a document object that describes itself for cutting, printing
// and RIP output adds its nodes to the output tree being built.
#include "document/output_tree/cmf_node.h"
#include "foundation/release_obj.h"

namespace zn {

class ICmfSource : public virtual IInterface {
 public:
  // Appends the object's nodes (none for a hidden or empty object) to
  // Parent's children. Precision is what the output builder chose for how
  // finely curves and raster effects are made (the export resolution, in
  // units per millimetre); objects that keep exact curves ignore it.
  virtual void BuildOutputNode(TcmfGeneric& parent, float precision) = 0;
};

}  // namespace zn
