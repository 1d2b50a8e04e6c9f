#pragma once
// The image commands that change the selected image object in one undo
// step: "Flatten Image" bakes its adjustments and transparency into the
// picture, "Vectorize Mask" traces what the mask shows into its clip curve,
// and "Edit Image Externally" hands the picture to a paint program and takes
// back what the user saved there.
#include <cstdint>
#include <memory>
#include <string>

#include "document/undo/link_change_undo.h"
#include "images/raw_image_data.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TDocEditor;
class TZnDocument;
class TZnLink;
class TznImageShape;

inline constexpr int32_t kActEditImageExternally = 500175;
inline constexpr int32_t kActFlattenImage = 500176;
inline constexpr int32_t kActVectorizeMask = 500178;

inline constexpr char kFlattenImageCaption[] = "Flatten Image";
inline constexpr char kVectorizeMaskCaption[] = "Vectorize Mask";
inline constexpr char kEditImageCaption[] = "Edit Image";

// A new image of what Image shows (adjustments, key colour, opacity and mask
// baked in; the mask from the result's transparency) in its place with its
// clip curve. Null without a picture.
TRef<TznUndo_LinkChange> FlattenImageStep(TznImageShape& image);

// The step that makes Traced's curves (a group of curve objects in Image's
// pixel coordinates) Image's clip curve; null without clip curve or curves.
TRef<TZnUndo> VectorizeMaskStep(TznImageShape& image, const TZnLink& traced);

// Image with its picture replaced by Picture (an edited copy of its
// pixels), keeping its state and clip curve, and its mask while the sizes
// agree. Null without Picture.
TRef<TznUndo_LinkChange> ReplaceImagePicture(TznImageShape& image, TRef<TRawImageData> picture);

void RegisterImageObjectCommands(TDocEditor& editor);

}  // namespace zn
