#pragma once
// TZClipLoader reads a clip-art file (clip_art_file.h) into the
// intermediate vector model: one path item per path, in file order, with
// its fill and outline, in the file's units (millimetres). The thumbnail
// of a clip-art file is drawn from the same paths.
#include <memory>
#include <optional>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "import/clipart/clip_art_file.h"
#include "import/model/mfp_logo.h"

namespace zn {

class TZClipLoader final : public TRefObj {
 public:
  // Drops the previous paths; false when the file gives none.
  bool LoadFromFile(const std::string& fileName);
  // The logo of the loaded paths; false without paths or items.
  bool BuildLogo();

  TmfpLogo* Logo() const { return logo_.get(); }
  bool Loaded() const { return paths_.has_value(); }

 private:
  std::optional<TClipArtPaths> paths_;
  TRef<TmfpLogo> logo_;
};

// A Size x Size white bitmap with Paths drawn centred, 2 pixels from the
// edges; null for no paths or no size.
std::unique_ptr<TBitmap32> DrawClipArtThumbnail(TClipArtPaths& paths, int32_t size);
// The thumbnail of the file FileName; null when it gives no paths.
std::unique_ptr<TBitmap32> ClipArtFileThumbnail(const std::string& fileName, int32_t size);

}  // namespace zn
