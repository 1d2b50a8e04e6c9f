#pragma once
// TAILoader reads PostScript-based Illustrator files, EPS and PostScript
// files line by line (and PDF-based Illustrator files through their private
// data) and builds the intermediate vector model from their paths and
// colours: one model path per painting operator, filled and outlined with
// the colours and pen width in force, in drawing order. File points become
// millimetres (25.4 / 72) and the drawing's top-left corner the origin.
// Text and raster images are read into primitives but do not reach the
// model.
//
// Loading answers false only for a file that cannot be read; BuildLogo
// answers false when no path was found, and keeps no logo then. Nothing
// here throws for bad input: lines that do not fit are skipped.
#include <memory>
#include <string>

#include "foundation/release_obj.h"
#include "import/ai/ai_prims.h"
#include "import/ai/ai_private_data.h"
#include "import/ai/ai_stream.h"
#include "import/model/mfp_logo.h"

namespace zn {

inline constexpr float kAiPointMM = 25.4f / 72.0f;
inline constexpr int32_t kAiDefaultStrokeColor = 0x10008000;
inline constexpr int32_t kAiDefaultFillColor = 0x10000080;

// The file text with one primitive slot per line, filled by the passes.
class TAiFileLoader final : public TRefObj {
 public:
  // Reads Bytes, or the Illustrator text that PrivateData finds in them.
  TAiFileLoader(std::string bytes, const TAiPrivateDataReader& privateData);

  // The page body: from the first "%%EndSetup" line to the first trailer
  // ("%%Trailer", "%%PageTrailer" or "%%BeginDocument") after it; false,
  // with the whole file, when either is missing.
  bool GetBodyRange(int32_t& first, int32_t& last) const;
  // Runs every pass over the body.
  void Load();

  const TAIStream& Stream() const { return *stream_; }
  const TAIPrimList& Prims() const { return *prims_; }
  bool Flipped() const { return flipped_; }

 private:
  std::unique_ptr<TAIStream> stream_;
  std::unique_ptr<TAIPrimList> prims_;
  bool flipped_ = false;
};

// The file's coordinates already run downwards: "1 -1 scale" follows the
// page setup (or, without one, stands anywhere after the first line).
bool AiIsFlipped(const TAIStream& stream);
// The bounding box comment ("%%HiResBoundingBox:" before "%%BoundingBox:"),
// y-down unless Flipped and normalised; (0, 0, 0, 0) when it is missing or
// does not parse.
TRect2D AiReadBoundingBox(const TAIStream& stream, bool flipped);

class TAILoader final : public TRefObj {
 public:
  // PDF-based files are read through this reader when one is set.
  void SetPrivateDataReader(TAiPrivateDataReader reader) { privateData_ = std::move(reader); }

  bool LoadFromFile(const std::string& fileName);
  // The same for the file's bytes; always true.
  bool LoadFromBytes(std::string bytes);
  bool BuildLogo();

  bool Loaded() const { return fileLoader_ != nullptr; }
  const TAiFileLoader* FileLoader() const { return fileLoader_.get(); }
  TmfpLogo* Logo() const { return logo_.get(); }

 private:
  TAiPrivateDataReader privateData_;
  TRef<TAiFileLoader> fileLoader_;
  TRef<TmfpLogo> logo_;
};

}  // namespace zn
