#pragma once
// TFileEffect: one effect preset file, known by its trailer; its pictures
// and effect text are read from the file when asked for.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "resources/effect_presets/effect_preset_file.h"

namespace zn {

class TBitmap32;

class TFileEffect : public TRefObj {
 public:
  // A new preset when FileName is a readable file that ends in a trailer
  // with the right magic number; null otherwise. Only the trailer is read.
  static TRef<TFileEffect> LoadFromFile(const std::string& fileName);

  // Same trailer and file name.
  TRef<TFileEffect> Clone() const;
  // The same, non-empty file name.
  bool SameFile(const TFileEffect& other) const;
  // The file name without folder and extension; empty without a file name.
  std::string GetName() const;

  // The preview picture (the JPEG at the start of the file); null when the
  // file is missing or the picture cannot be decoded.
  std::unique_ptr<TBitmap32> LoadPreview() const;
  // The thumbnail (the JPEG at the trailer's thumbnail offset and length);
  // null when the file is missing, the length is not above 0 or the
  // picture cannot be decoded.
  std::unique_ptr<TBitmap32> LoadThumbnail() const;
  // The effect text's lines; nothing when the file is missing or cannot be
  // read or the text's length is not above 0.
  std::optional<std::vector<std::string>> ReadEffectText() const;

  TEffectPresetTrailer Trailer;
  std::string FileName;

 private:
  // The whole file; nothing when it is missing, unreadable or larger than a
  // preset file can sensibly be.
  std::optional<std::string> ReadFile() const;
};

}  // namespace zn
