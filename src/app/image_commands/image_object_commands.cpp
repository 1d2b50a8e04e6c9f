/*
 * Changes the picture at the front of the selection. Each command finds that image, prepares a new
 * shape or a new clip curve, and hands the result to ExecuteUndo as one step. Flattening and
 * external editing end in a step that replaces the shape, mask tracing in one that edits the clip
 * curve of the existing shape. The external edit travels through a temporary bitmap file, whose
 * time stamp decides whether anything is taken back.
 */
#include "app/image_commands/image_object_commands.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_editor.h"
#include "app/image_commands/image_edit_commands.h"
#include "app/image_commands/vectorize_dialog.h"
#include "app/selection/selection_helpers.h"
#include "curves/curve_undo.h"
#include "document/curve_object/curve_change.h"
#include "document/curve_object/curve_preview_data.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/undo/preview_undo.h"
#include "document/undo/undo_builders.h"
#include "foundation/undo/debug_log.h"
#include "images/filters/image_edit_render.h"
#include "images/image_file_writer.h"
#include "images/trace/contour_trace.h"
#include "images/zn_image_shape.h"
#include "platform/program_spawn.h"

namespace zn {
namespace {

// Paint programs an external edit may hand the picture to, in this order.
const std::vector<std::string> kPaintPrograms = {"kolourpaint", "pinta", "mtpaint", "gimp"};
constexpr char kNoPaintProgram[] = "Unable to find a paint program (KolourPaint, Pinta, mtPaint or GIMP)";
constexpr char kExternalFileName[] = "~Zantrel Image.bmp";

TznImageShape* SelectionLeadImage(const TZnDocument* doc) {
  const TInterfaceList& selection = SelectionOf(doc);
  return selection.empty() ? nullptr : dynamic_cast<TznImageShape*>(AsLink(selection.front()));
}

// A file that is missing or cannot be read gives the default time instead of an exception;
// EditImageExternally relies on that value to notice a file that has gone.
std::filesystem::file_time_type FileStamp(const std::filesystem::path& file) {
  std::error_code failed;
  const auto stamp = std::filesystem::last_write_time(file, failed);
  return failed ? std::filesystem::file_time_type{} : stamp;
}

// With a dialog service the user steers the tracing and may cancel; without one the mask is traced
// directly. Both ways meet in VectorizeMaskStep.
void VectorizeMask(TDocEditor& e) {
  TznImageShape* image = SelectionLeadImage(e.State().GetActiveDocument());
  if (!image) return;
  TRef<TZnLink> traced;
  if (IVectorizeDialog* dialog = e.Services().Vectorizer) {
    CloseFlyouts(e.State().Dialogs);
    const std::optional<TVectorizeOutcome> outcome = dialog->Execute(*image, {.MaskMode = true});
    if (!outcome) return;
    traced = outcome->Result;
  } else {
    traced = TraceImageMask(*image);
  }
  if (!traced) return;
  DebugLog("ED", kVectorizeMaskCaption);
  e.ExecuteUndo(VectorizeMaskStep(*image, *traced));
}

void EditImageExternally(TDocEditor& e) {
  TznImageShape* image = SelectionLeadImage(e.State().GetActiveDocument());
  IImageDialogs* dialogs = e.Services().ImageDialogs;
  if (!image || !dialogs) return;
  const std::string program = FindProgramInPath(kPaintPrograms);
  if (program.empty()) {
    ShowMessage(e.State().Dialogs, kNoPaintProgram, TMsgKind::Error);
    return;
  }
  std::error_code failed;
  const std::filesystem::path file = std::filesystem::temp_directory_path(failed) / kExternalFileName;
  const std::unique_ptr<TBitmap32> pixels = RenderImageShape(image, false, false);
  // A failed lookup of the temporary folder is caught here before anything is written, since the
  // conditions are evaluated from left to right.
  if (failed || !pixels || !WriteBitmapFile(*pixels, file.string())) return;
  // Taken after our own write and before the program starts; any earlier and our write would
  // itself look like a save by the user.
  const auto before = FileStamp(file);
  CloseFlyouts(e.State().Dialogs);
  const bool ran = dialogs->RunExternalEditor(program, file.string());
  const auto after = FileStamp(file);
  // Only a file the paint program saved again replaces the picture.
  TLoadedImage loaded;
  // The default time means the file was gone afterwards, and an equal stamp means it was not
  // saved. Loading comes last, so the file is read only when the other conditions hold.
  if (ran && after != std::filesystem::file_time_type{} && after != before &&
      TRawImageLoader::LoadFromFile(file.string(), loaded)) {
    // The temporary file is removed below, so its name must not stay with the picture as its
    // source.
    loaded.Image->SetSourceName({});
    e.ExecuteUndo(ReplaceImagePicture(*image, loaded.Image));
  }
  std::filesystem::remove(file, failed);
}

}  // namespace

// Renders the image as shown, splits the result into picture and mask, and puts them in a fresh
// shape with the old placement. The fresh shape starts without the old adjustments, which would
// otherwise apply a second time to pixels that already contain them.
TRef<TznUndo_LinkChange> FlattenImageStep(TznImageShape& image) {
  const std::unique_ptr<TBitmap32> shown = RenderImageShape(&image, true, true);
  TLoadedImage loaded;
  if (!shown || !TRawImageLoader::LoadFromBitmap32(*shown, loaded)) return nullptr;
  auto flat = MakeRef<TznImageShape>();
  flat->SetImageData(loaded.Image);
  flat->SetMaskData(loaded.Mask);
  flat->GetPicData().SetPlacement(image.GetPicData().GetPlacement());
  flat->GetPicData().ImageParams.SetBool(kImgUseMask, loaded.Mask != nullptr);
  if (const TBaseCurve* clip = image.GetClipCurve()) {
    // The clip curve is cloned so that the new shape owns its own; the replaced image keeps its
    // curve for undo.
    std::unique_ptr<TBaseCurve> copy = clip->Clone();
    copy->SetMatrix(image.GetPicData().GetPlacement());
    flat->SetClipCurve(std::move(copy));
  }
  flat->GetPicData().ClearChangeMasks();
  TZnLink* replaced[] = {flat.get()};
  return MakeReplaceLinkUndo(&image, replaced, kFlattenImageCaption);
}

// Gathers the traced curves into one closed outline and records the difference from the present
// clip curve, which is why an image without one gives no step.
TRef<TZnUndo> VectorizeMaskStep(TznImageShape& image, const TZnLink& traced) {
  const TBaseCurve* clip = image.GetClipCurve();
  if (!clip) return nullptr;
  auto outline = std::make_unique<TBaseCurve>();
  outline->BeginUpdate(1e-6f);
  // Only direct children that are curve objects with a curve count; other children are passed over
  // and their own children are not visited.
  for (int32_t i = 0; i < traced.GetChildCount(); ++i)
    if (const auto* curve = dynamic_cast<const TznCurveObj*>(traced.GetChildObj(i)); curve && curve->GetCurve())
      outline->AppendCurve(*curve->GetCurve(), nullptr);
  outline->EndUpdate();
  if (outline->GetControlPtCount() == 0) return nullptr;
  outline->Closed = true;
  // The traced points are in picture pixels, so the image's placement becomes the outline's
  // matrix.
  outline->SetMatrix(image.GetPicData().GetPlacement());
  std::unique_ptr<TCurveUndo> change = TCurveUndo::CreateFromCurves(*clip, *outline);
  if (!change) return nullptr;
  TCurveChange edit(std::move(change));
  edit.SetToolId(0);
  TReleaseList<TPreviewData> items;
  items.Add(MakeRef<TPreviewData_CurveEdit>(static_cast<IznLinkObj*>(&image), std::move(edit)).Detach());
  return MakeRef<TznUndo_PreviewChanges>(kVectorizeMaskCaption, -1, std::move(items));
}

TRef<TznUndo_LinkChange> ReplaceImagePicture(TznImageShape& image, TRef<TRawImageData> picture) {
  if (!picture) return nullptr;
  TRef<TznImageShape> edited = CloneAsNewImage(image);
  // A mask of another size no longer fits the picture.
  const TRawImageData* mask = image.GetMaskData();
  // Compared before the picture is moved away below. A mask of 800 x 600 stays with an edited
  // picture of 800 x 600, but is dropped when the user cropped it to 640 x 480.
  const bool keepMask = mask && mask->GetWidth() == picture->GetWidth() && mask->GetHeight() == picture->GetHeight();
  edited->SetImageData(std::move(picture));
  if (!keepMask) edited->SetMaskData(nullptr);
  edited->ResetClipCurve();
  if (const TBaseCurve* clip = image.GetClipCurve()) {
    std::unique_ptr<TBaseCurve> copy = clip->Clone();
    copy->SetMatrix(image.GetPicData().GetPlacement());
    edited->SetClipCurve(std::move(copy));
  }
  // Follows the exchange of picture and mask, so that nothing composed from the clone's former
  // pixels is shown.
  edited->ClearComposeCache();
  TZnLink* replaced[] = {edited.get()};
  return MakeReplaceLinkUndo(&image, replaced, kEditImageCaption);
}

void RegisterImageObjectCommands(TDocEditor& editor) {
  editor.Actions().Bind(kActFlattenImage, [](TDocEditor& e) {
    if (TznImageShape* image = SelectionLeadImage(e.State().GetActiveDocument())) {
      DebugLog("ED", kFlattenImageCaption);
      e.ExecuteUndo(FlattenImageStep(*image));
    }
  });
  editor.Actions().Bind(kActVectorizeMask, VectorizeMask);
  editor.Actions().Bind(kActEditImageExternally, EditImageExternally);
}

}  // namespace zn
