#pragma once
// TcmfWriter writes an output tree as one output metafile and reads such a
// file back: resource sections (colours, gradients, textures), the node
// records in flattened order, the info record and a 152-byte trailer that
// indexes them at the very end.
#include <vector>

#include "foundation/release_obj.h"
#include "foundation/stream/stream.h"
#include "document/output_tree/cmf_file.h"
#include "output/metafile/cmf_records.h"

namespace zn {

class TcmfWriter {
 public:
  // Writes the whole file from the stream's position; true when the trailer
  // was written in full. A null File writes nothing. The trailer counts the
  // records actually written (items of other classes and textures without
  // images are left out of both).
  bool WriteCmfFile(const TcmfFile* file, TStream& stream);
  // A new tree, or null for a missing or damaged trailer, no readable node,
  // or a node whose parent is not an earlier node. A resource section stops
  // at its first bad record, the node section at its first bad node; what
  // was read before is kept. Never throws for damaged bytes.
  TRef<TcmfFile> ReadCmfFile(TStream& stream);

  // Links the nodes read into a tree under the first one: each later node
  // becomes the last child of the node at its parent index, or of the root
  // when that is negative. Null when a parent index is not that of an
  // earlier node (the list would not be a tree).
  static TRef<TcmfGeneric> BuildTree(const std::vector<TRef<TcmfGeneric>>& nodes);

  // The trailer the last read found.
  CmfTrailer Trailer;
};

}  // namespace zn
