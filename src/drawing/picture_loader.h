#pragma once
// Loading a picture file (any format the image reader knows: PNG, JPEG, BMP,
// GIF, ICO, ...) into a bitmap, for dialogs and previews.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/delegate.h"

class QImage;

namespace zn {

enum TProgressStage : uint8_t { psStarting, psRunning, psEnding };
// Loading progress: the stage, percent done and a message.
using TProgressEvent = TDelegate<void(TProgressStage, uint8_t, const std::string&)>;

// A picture file that cannot be read: unknown format, damaged or too large.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The picture in FileName (UTF-8) as an image; a null image for an empty
// name or when no such file exists. OnProgress (may be unassigned) hears the
// start and the end of loading. Throws EInvalidGraphic when the file cannot
// be read.
QImage LoadPictureAsBitmap(const std::string& fileName, const TProgressEvent& onProgress = {});
// The same as a 32-bit bitmap, or null. A picture with an alpha channel is
// drawn blended, so that its transparency is honoured.
std::unique_ptr<TBitmap32> LoadPictureAsBitmap32(const std::string& fileName,
                                                 const TProgressEvent& onProgress = {});

}  // namespace zn
