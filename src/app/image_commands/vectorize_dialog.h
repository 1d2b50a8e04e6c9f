#pragma once
// The "Vectorizer" dialog as the image commands see it: shown on an image
// object, it hands back the traced group and whether it replaces the
// image. The document editor is given the dialog with its services; without
// one the command traces with the default settings.
#include <optional>

#include "drawing/zn_link.h"
#include "foundation/release_obj.h"

namespace zn {

class TznImageShape;

struct TVectorizeRequest {
  // Trace what the image's mask shows (two colours) instead of its colours;
  // the result never replaces the image.
  bool MaskMode = false;
  // Trace at once with the shown settings and close as accepted.
  bool AutoTrace = false;
};

struct TVectorizeOutcome {
  TRef<TZnLink> Result;  // a group of curve objects
  bool ReplaceSource = true;
};

class IVectorizeDialog {
 public:
  virtual ~IVectorizeDialog() = default;
  // Nothing when the user cancels (the document is left alone).
  virtual std::optional<TVectorizeOutcome> Execute(TznImageShape& image, const TVectorizeRequest& request) = 0;
};

}  // namespace zn
