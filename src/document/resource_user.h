#pragma once
// IResourceUser: what document objects that use colours, gradients, textures
// or fonts offer the file layer: record the resources for a save, get ready
// just before the file's fonts are written, and take the references a merge
// gave their resources in another document.
#include "foundation/release_obj.h"

namespace zn {

class TDocResourceList;

inline constexpr char kIResourceUserGUID[] = "{FDE79D52-B603-45B0-8ACF-8F0CDDF671E7}";

class IResourceUser : public virtual IInterface {
 public:
  // Records every fill reference and font id the object uses.
  virtual void CollectResources(TDocResourceList& list) = 0;
  virtual void PrepareResources() = 0;
  // Replaces each reference by the one List recorded in its merge.
  virtual void TranslateResources(const TDocResourceList& list) = 0;
};

}  // namespace zn
