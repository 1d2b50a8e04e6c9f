/*
 * One file passes through here in three steps: its bytes become a stream of lines, a fixed run of
 * passes fills a shared primitive list, and AiBuildLogo turns that list into the model. The
 * orientation and bounds are settled before the passes start, as several of them take the
 * orientation. TAILoader holds the results, and BuildLogo works only after a load.
 */
#include "import/ai/ai_loader.h"

#include <algorithm>

#include "geometry/vector2d.h"
#include "import/ai/ai_logo_builder.h"
#include "import/ai/ai_pass_loaders.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

// "%%BoundingBox: llx lly urx ury", or the first number glued to the colon
// ("%%BoundingBox:0 0 612 792").
bool ParseBoundingBox(const TaiAtomList& atoms, float (&v)[4]) {
  if (atoms.GetKind(0) != akWord) return false;
  int32_t next = 1;  // the atom of the next number
  int32_t i = 0;     // the next value
  // Four atoms mean the first number is part of the word: "%%BoundingBox:0 0 612 792" gives v[0]
  // from the text after the colon and the other three from atoms 1 to 3. With five atoms, all four
  // values come from atoms 1 to 4.
  if (atoms.Count() == 4) {
    std::string word;
    atoms.GetAtom(0)->GetString(word);
    const size_t colon = word.find(':');
    if (colon == std::string::npos || !AiParseNumber(std::string_view(word).substr(colon + 1), v[i++])) return false;
  } else if (atoms.Count() != 5) {
    return false;
  }
  for (; i < 4; ++i, ++next)
    if (atoms.GetKind(next) != akNumber || !atoms.GetAtom(next)->GetFloat(v[i])) return false;
  return true;
}

}  // namespace

bool AiIsFlipped(const TAIStream& stream) {
  const int32_t setup = stream.FindLine(0, kAiLastLine, "%%EndPageSetup");
  return stream.FindLine(setup >= 0 ? setup + 1 : 1, kAiLastLine, "1 -1 scale") >= 0;
}

TRect2D AiReadBoundingBox(const TAIStream& stream, bool flipped) {
  int32_t line = stream.FindLine(0, kAiLastLine, "%%HiResBoundingBox:");
  if (line < 0) line = stream.FindLine(0, kAiLastLine, "%%BoundingBox:");
  const std::unique_ptr<TaiAtomList> atoms = stream.ParseLine(line);
  float v[4] = {0, 0, 0, 0};
  if (!atoms || !ParseBoundingBox(*atoms, v)) return {0, 0, 0, 0};
  const float sign = flipped ? 1.0f : -1.0f;
  // Negating y reverses the order of the two edges: 0 and 792 become 0 and -792, hence the
  // normalising.
  return RectNormalize({v[0], sign * v[1], v[2], sign * v[3]});
}

TAiFileLoader::TAiFileLoader(std::string bytes, const TAiPrivateDataReader& privateData) {
  std::optional<std::string> text;
  if (privateData)
    if (std::optional<std::string> joined = privateData(bytes)) text = AiUnpackPrivateData(std::move(*joined));
  // The original bytes are used when there is no reader, or when reading or unpacking gives
  // nothing. They are moved only here, after the reader has seen them.
  stream_ = std::make_unique<TAIStream>(text ? std::move(*text) : std::move(bytes));
  // Needs stream_ to exist already, since the slots run from 0 to its last line.
  prims_ = std::make_unique<TAIPrimList>(0, stream_->LineCount() - 1);
}

bool TAiFileLoader::GetBodyRange(int32_t& first, int32_t& last) const {
  first = 0;
  last = kAiLastLine;
  const int32_t setup = stream_->FindLine(0, kAiLastLine, "%%EndSetup");
  if (setup < 0) return false;
  int32_t end = -1;
  // The earliest trailer wins, whatever its place in this list: with matches at 900 and 850, the
  // body ends at 850.
  for (const char* trailer : {"%%Trailer", "%%PageTrailer", "%%BeginDocument"}) {
    const int32_t line = stream_->FindLine(setup + 1, kAiLastLine, trailer);
    if (line >= 0 && (end < 0 || line < end)) end = line;
  }
  if (end < 0) return false;
  first = setup;
  last = end;
  return true;
}

void TAiFileLoader::Load() {
  int32_t first = 0, last = 0;
  // The result can be ignored because both outputs hold a usable range even on false.
  GetBodyRange(first, last);
  flipped_ = AiIsFlipped(*stream_);
  prims_->Bounds = AiReadBoundingBox(*stream_, flipped_);
  TAiColorLoader(*stream_, *prims_).Run(first, last);
  TAiGroupLoader(*stream_, *prims_).Run(first, last);
  TAiPathLoader(*stream_, *prims_).Run(first, last);
  TAiGeoLoader(*stream_, *prims_, flipped_).Run(first, last);
  AiLoadRasters(*stream_, *prims_, first, last, flipped_);
  AiLoadTexts(*stream_, *prims_, first, last, flipped_);
}

bool TAILoader::LoadFromFile(const std::string& fileName) {
  std::string bytes;
  // Returns before anything is reset, so an unreadable file leaves the previously loaded one in
  // place.
  if (!ReadFileBytes(fileName, bytes)) return false;
  return LoadFromBytes(std::move(bytes));
}

bool TAILoader::LoadFromBytes(std::string bytes) {
  fileLoader_.Reset();
  logo_.Reset();
  // Stored in the member only after Load has finished, so Loaded() never reports a half-filled
  // loader.
  auto fileLoader = MakeRef<TAiFileLoader>(std::move(bytes), privateData_);
  fileLoader->Load();
  fileLoader_ = std::move(fileLoader);
  return true;
}

bool TAILoader::BuildLogo() {
  // Dropped first, so a build that fails cannot leave an older model behind.
  logo_.Reset();
  if (!fileLoader_) return false;
  logo_ = AiBuildLogo(fileLoader_->Prims());
  return logo_ != nullptr;
}

}  // namespace zn
