#pragma once
// Font signatures: a fixed-size fingerprint of a family's letter shapes,
// kept per face as a ".FntSig" file (TSignatureRecord, font_sig_obj.h) in the
// font cache folder and compared to order the "Show Similar Fonts" list.
//
// A signature entry is made by filling the glyph outline, stretched to a
// centre square, on a small raster, blurring it and sampling an 8 x 8 grid,
// so that two faces compare by letter shape whatever their proportions.
// Making a signature reads the glyph outlines of 96 characters; loading one
// reads one small file. Files that cannot be written or read are skipped: the
// family then has no signature.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"
#include "text/font_sig_obj.h"
#include "text/single_map.h"

namespace zn {

class TZNFontObj;

inline constexpr char kSignatureExtension[] = ".FntSig";

// Character groups of CompareSignatures (bits may be combined).
enum : uint8_t {
  kSigGroupLower = 1,
  kSigGroupCapitals = 2,
  kSigGroupDigits = 4,
  kSigGroupOthers = 8,
};

class TFontSigMaker {
 public:
  // Style 0..3 (1 bold + 2 italic); Small rasterises at 64 pixels, else 128.
  TFontSigMaker(const TZNFontObj& font, int32_t style, bool small);

  // The whole record: name, style and the entries of the codes 33..128.
  void BuildRecord(TSignatureRecord& record);

  // The steps of one entry, public for the tests that look at them.
  void RenderChar(char16_t code);
  void BlurRaster(float sigma);
  void SampleGrid(uint8_t* entry) const;
  const TBitmap32& Raster() const { return raster_; }
  const TSingleMap& Coverage() const { return coverage_; }
  const TRect2D& Bounds() const { return bounds_; }

 private:
  const TZNFontObj& font_;
  TBitmap32 raster_;
  TSingleMap coverage_;
  TRect2D bounds_;
  bool small_;
  int32_t res_;
  std::string faceName_;
  int32_t styleIndex_;
};

// CacheFolder, "/", the sanitised face name and ".FntSig".
std::string SignatureFileName(const std::string& faceName, const std::string& cacheFolder);
// Makes and writes the face's signature file (style 0, small raster) unless
// it exists; nothing for an empty name or folder. A failed write is
// skipped.
void EnsureSignatureFile(const TZNFontObj& font, const std::string& cacheFolder);
// The same for the installed family FaceName.
void EnsureSignatureFile(const std::string& faceName, const std::string& cacheFolder);
// The face's signature from its file, Name := FaceName; null for an empty
// name or folder or a missing or short file.
TRef<TFontSigObj> LoadSignature(const std::string& faceName, const std::string& cacheFolder);
// The distance of two signatures over the chosen groups (smaller is more
// similar; 0 for a signature and itself): the mean absolute sample
// difference per entry, scaled by 10 / 255. 0 when Groups names no group.
float CompareSignatures(const TFontSigObj& a, const TFontSigObj& b, uint8_t groups);

// The signature module the font server uses. Prefetch writes the missing
// signature files of a first start on one worker thread (font objects guard
// their own faces), newest request replacing an unfinished one;
// MakeSignature first lets it finish, and the destructor stops it after the
// family it is on.
class TFontSignatures final : public IFontSignatures {
 public:
  ~TFontSignatures();
  TRef<TFontSigObj> MakeSignature(const TZNFontObjTTF& font, const std::string& cacheFolder) override;
  float CompareSignatures(const TFontSigObj& a, const TFontSigObj& b, uint8_t groups) override {
    return zn::CompareSignatures(a, b, groups);
  }
  void Prefetch(std::vector<TRef<TZNFontObjTTF>> fonts, const std::string& cacheFolder) override;
  // Waits until the worker has finished (tests, shut-down).
  void WaitForPrefetch();

 private:
  std::thread worker_;
  std::atomic<bool> stop_{false};
};

}  // namespace zn
