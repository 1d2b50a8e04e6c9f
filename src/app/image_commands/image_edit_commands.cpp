/*
 * Turns the selection into undo steps by way of dialogs: a step is built from what a dialog hands
 * back, and the bound action passes it to ExecuteUndo. The builders return the change as a step
 * instead of applying it, so a cancelled dialog simply yields a null step. Image and mask editing
 * work on the first selected link alone, while the conversion renders the drawable part of the
 * selection into one new image.
 */
#include "app/image_commands/image_edit_commands.h"

#include "app/doc_editor/doc_editor.h"
#include "document/pages/page_obj.h"
#include "app/selection/selection_helpers.h"
#include "document/undo/undo_builders.h"
#include "foundation/general_utils.h"
#include "foundation/undo/debug_log.h"

namespace zn {

namespace {

constexpr char kEditMaskCaption[] = "Edit Mask";
constexpr char kConvertCaption[] = "Convert to Bitmap";

// Looks at the front of the selection only: an image selected behind another kind of object is not
// found, and the result is null as for an empty selection.
TznImageShape* FirstSelectedImage(const TZnDocument* doc) {
  const TInterfaceList& selection = SelectionOf(doc);
  return selection.empty() ? nullptr : dynamic_cast<TznImageShape*>(AsLink(selection.front()));
}

// 300 dots per inch on an A4 page, more on larger pages.
float DefaultPixelsPerUnit(const TDocEditor& editor) {
  return SafeDivide(kDefaultConvertDpi / kMmPerInch, editor.ScaleToPage(1.0f));
}

}  // namespace

const char* ImageEditorHelpName(TImageEditMode mode) {
  // Blur and ReduceColors have no case of their own and share the default, here and in
  // ImageEditCaption.
  switch (mode) {
    case TImageEditMode::Crop: return "CropImage";
    case TImageEditMode::Resample: return "ResampleImage";
    case TImageEditMode::Adjust: return "AdjustImage";
    default: return "EditImage";
  }
}

const char* ImageEditCaption(TImageEditMode mode) {
  switch (mode) {
    case TImageEditMode::Crop: return "Crop Image";
    case TImageEditMode::Resample: return "Resample Image";
    case TImageEditMode::Adjust: return "Adjust Image";
    default: return "Edit Image";
  }
}

std::vector<TRef<IInterface>> SelectedDrawables(const TZnDocument* doc) {
  const TInterfaceList& selection = SelectionOf(doc);
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return {};
  const TInterfaceList inParent = FilterLinksByParent(selection, parent);
  TInterfaceList ordered;
  // Walking the parent's children, not the selection, gives the result child order whatever order
  // the user selected in. The break adds a child once even if the selection holds it twice.
  for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
    TZnLink* child = parent->GetChildObj(i);
    for (const TRef<IInterface>& item : inParent)
      if (AsLink(item) == child) {
        ordered.push_back(item);
        break;
      }
  }
  return FilterDrawables(ordered);
}

TRef<TznUndo_LinkChange> EditSelectedImage(const TZnDocument* doc, IImageDialogs& dialogs, TImageEditMode mode) {
  TznImageShape* image = FirstSelectedImage(doc);
  if (!image) return nullptr;
  const TRef<TznImageShape> result = dialogs.EditImage(*image, mode);
  return result ? MakeReplaceLinkByOneUndo(image, result.get(), ImageEditCaption(mode)) : nullptr;
}

TRef<TznUndo_LinkChange> EditSelectedMask(const TZnDocument* doc, IImageDialogs& dialogs) {
  TznImageShape* image = FirstSelectedImage(doc);
  if (!image) return nullptr;
  const TRef<TznImageShape> result = dialogs.EditMask(*image);
  return result ? MakeReplaceLinkByOneUndo(image, result.get(), kEditMaskCaption) : nullptr;
}

TRef<TznUndo_LinkChange> ConvertSelectionToBitmap(const TZnDocument* doc, TZnLink* page,
                                                  const TConvertOptions& options, float defaultPixelsPerUnit) {
  if (!page) return nullptr;
  const TRef<TznImageShape> image = ConvertObjectsToImage(SelectedDrawables(doc), options, defaultPixelsPerUnit);
  if (!image) return nullptr;
  TRef<TznUndo_LinkChange> step = MakeDeleteLinksUndo(SelectionOf(doc));
  if (!step) return nullptr;
  // The removals run first, so the page's last place is its child count less
  // the links the step takes away (from the page or from groups on it).
  const auto index = page->GetChildCount() - step->Changes().Count();
  // A null old parent with place -1 makes this an insertion. It has to be added after the
  // removals, because the index counts on them having run.
  step->AddChange(new TznLinkChange(image.get(), nullptr, -1, page, index));
  step->Caption = kConvertCaption;
  return step;
}

void RegisterImageEditCommands(TDocEditor& editor) {
  const struct {
    int32_t Action;
    TImageEditMode Mode;
  } editors[] = {
      {kActCropImage, TImageEditMode::Crop},      {kActResampleImage, TImageEditMode::Resample},
      {kActAdjustImage, TImageEditMode::Adjust},  {kActBlurImage, TImageEditMode::Blur},
      {kActReduceImageColors, TImageEditMode::ReduceColors},
  };
  for (const auto& entry : editors)
    editor.Actions().Bind(entry.Action, [mode = entry.Mode](TDocEditor& e) {
      if (IImageDialogs* dialogs = e.Services().ImageDialogs)
        e.ExecuteUndo(EditSelectedImage(e.State().GetActiveDocument(), *dialogs, mode));
    });
  editor.Actions().Bind(kActEditMask, [](TDocEditor& e) {
    if (IImageDialogs* dialogs = e.Services().ImageDialogs) e.ExecuteUndo(EditSelectedMask(e.State().GetActiveDocument(), *dialogs));
  });
  editor.Actions().Bind(kActConvertToBitmap, [](TDocEditor& e) {
    IImageDialogs* dialogs = e.Services().ImageDialogs;
    const TZnDocument* doc = e.State().GetActiveDocument();
    const std::vector<TRef<IInterface>> objects = SelectedDrawables(doc);
    const TRect2D bounds = ObjectsBounds(objects);
    // All of this is checked before the dialog opens, so the user is not asked for options when
    // there is nothing to render.
    if (!dialogs || objects.empty() || !RectIsValid(bounds)) return;
    const std::optional<TConvertOptions> options =
        dialogs->ConvertToBitmap(objects, bounds, SafeDivide(1.0f, e.ScaleToPage(1.0f)));
    // Written as a negated comparison so that a resolution that is not a number is refused too,
    // along with zero and negative ones.
    if (!options || !(options->PixelsPerUnit > 0.0001f)) return;
    DebugLog("ED", kConvertCaption);
    TZnLink* page = dynamic_cast<TZnLink*>(e.State().GetActivePage());
    e.ExecuteUndo(ConvertSelectionToBitmap(doc, page, *options, DefaultPixelsPerUnit(e)));
  });
}

}  // namespace zn
