#pragma once
// The image commands that bring pictures in: from an image file, from the
// clipboard and from a scanner (each placed with the mouse through the paste
// mode), the choice of scanner, tracing an image file straight into curves,
// and the file imports of the image, clip-art and logo filters.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "images/image_loader.h"

namespace zn {

class ISystemClipboard;
class TAppState;
class TDocEditor;

inline constexpr int32_t kActImportImage = 500166;
inline constexpr int32_t kActPasteImage = 500167;
inline constexpr int32_t kActScanImage = 500168;
inline constexpr int32_t kActVectorizeImageFile = 500179;
inline constexpr int32_t kActSelectScanner = 500337;
inline constexpr int32_t kActImportBitmapFile = 500271;
inline constexpr int32_t kActImportClipArt = 500317;
inline constexpr int32_t kActImportCorporateArt = 500371;
inline constexpr int32_t kActImportRoadSigns = 500372;
inline constexpr int32_t kActImportLogo = 500318;

inline constexpr char kNoImageOnClipboard[] = "No Image on clipboard";
inline constexpr char kNoScannersDetected[] = "No Scanners Detected!";
inline constexpr char kVectorizedImageCaption[] = "Vectorized Image";

// The caption the paste mode shows for a placed picture: Image "name" (W x
// H), two blanks after the word for a picture without a file name.
std::string PlacedPictureCaption(const TRawImageData& image);

// A new image object of Loaded at 96 pixels per inch with its top-left at the
// page origin becomes the only object of the paste mode, which is made
// current; the user puts it down with the mouse. False without an active
// page.
bool PlaceImage(TAppState& state, const TLoadedImage& loaded);

// The picture the clipboard holds (kClipboardPictureTypes in order); false
// with Error set when it holds none that can be read.
bool LoadClipboardPicture(ISystemClipboard& clipboard, TLoadedImage& loaded);

// The scanner a scan uses: the chosen one, or before any choice the first
// whose name contains "WIA" (any case), else the first; -1 without scanners.
int32_t ScannerToUse(int32_t chosen, const std::vector<std::string>& names);

void RegisterImageSourceCommands(TDocEditor& editor);

}  // namespace zn
