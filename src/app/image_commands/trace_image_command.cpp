/*
 * Builds undo steps that put traced curves into the document, either from the selected picture or
 * from the lines of a tracer text. Both builders only collect objects and positions in a
 * TznUndo_LinkChange; null means there is nothing to insert. Running the step is the caller's
 * work, which for the menu command is ExecuteUndo. A text passes through the parser, a walk over
 * its groups and one curve object per usable curve before all objects are inserted together.
 */
#include "app/image_commands/trace_image_command.h"

#include <stdexcept>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_editor.h"
#include "app/image_commands/vectorize_dialog.h"
#include "app/selection/curve_obj_maker.h"
#include "app/selection/selection_helpers.h"
#include "document/undo/undo_builders.h"
#include "images/trace/curve_palette_text.h"
#include "foundation/undo/debug_log.h"
#include "images/trace/trace_run.h"
#include "images/zn_image_shape.h"

namespace zn {

namespace {

constexpr char kImportTracerCurvesCaption[] = "Insert shapes";
// Fill references of plain RGB colours.
constexpr uint32_t kRGBFillKind = 0x10000000;

// The curves of a tree of groups, in file order.
void CollectTracerCurves(const TZNFList& list, std::vector<const TZNFCurve*>& curves) {
  // Depth first, so nested groups come out flattened in drawing order. A palette is a list as well
  // and is told apart by its Kind. The collected pointers still belong to the tree, which must
  // outlive the vector.
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    const TZNFData* item = list.GetItem(i);
    if (const auto* curve = dynamic_cast<const TZNFCurve*>(item))
      curves.push_back(curve);
    else if (const auto* group = dynamic_cast<const TZNFList*>(item); group && item->Kind != kZNFPalette)
      CollectTracerCurves(*group, curves);
  }
}

TznImageShape* FirstImageInSelection(const TZnDocument* doc) {
  // Selected objects of other kinds are passed over; selection order decides which of several
  // pictures is traced.
  for (const TRef<IInterface>& item : SelectionOf(doc))
    if (auto* image = dynamic_cast<TznImageShape*>(AsLink(item))) return image;
  return nullptr;
}

}  // namespace

TRef<TznUndo_LinkChange> VectorizeSelectedImage(const TZnDocument* doc, IVectorizeDialog* dialog) {
  TznImageShape* image = FirstImageInSelection(doc);
  TZnLink* parent = image ? image->GetParentLink() : nullptr;
  // A picture without a parent offers no place for the result and is treated like no picture at
  // all.
  if (!parent) return nullptr;
  TVectorizeOutcome outcome;
  if (dialog) {
    std::optional<TVectorizeOutcome> chosen = dialog->Execute(*image, {});
    if (!chosen) return nullptr;
    outcome = std::move(*chosen);
  } else {
    // A picture the tracer cannot handle leaves the document as it was.
    try {
      outcome.Result = TraceImageShape(*image);
    } catch (const std::exception& e) {
      DebugLog("ED", std::string("Vectorize Image failed: ") + e.what());
      return nullptr;
    }
  }
  TRef<TZnLink> result = std::move(outcome.Result);
  if (!result || result->GetChildCount() == 0) return nullptr;
  // A lone curve is taken out of its group, so the document gets the bare object; with two or more
  // children the group itself goes in.
  if (result->GetChildCount() == 1) result = result->ExtractChild(0);
  // The numbers must be fresh before GetIndex is read, because the changes below are built on that
  // position.
  parent->ReindexChildren(false);
  const int32_t index = image->GetIndex();
  TLinkChanges changes;
  // With the picture at index 2, replacing removes it from 2 and then inserts the result at 2, so
  // the siblings keep their places. Keeping it inserts the result at 3.
  if (outcome.ReplaceSource) {
    changes.push_back(MakeLinkChange(image, parent, index, nullptr, -1));
    changes.push_back(MakeLinkChange(result.get(), nullptr, -1, parent, index));
  } else {
    // Kept, the picture stays under its tracing.
    changes.push_back(MakeLinkChange(result.get(), nullptr, -1, parent, index + 1));
  }
  return MakeLinkChangeStep(kVectorizeImageCaption, std::move(changes));
}

TRef<TznUndo_LinkChange> ImportTracerCurves(TZnLink* page, const std::vector<std::string>& lines) {
  if (!page) return nullptr;
  // The palette and the collected curves point into this tree, so it has to live until the loop
  // below is done.
  const std::unique_ptr<TZNFList> root = TZNFLoader::Parse(lines);
  const auto* palette = dynamic_cast<const TZNFList*>(root->FindByKind(kZNFPalette));
  std::vector<const TZNFCurve*> curves;
  CollectTracerCurves(*root, curves);
  std::vector<TRef<TZnLink>> objects;
  for (const TZNFCurve* text : curves) {
    const std::unique_ptr<TGeoCurve> geo = TZNFLoader::BuildGeoCurve(*text);
    if (!geo) continue;
    auto curve = std::make_unique<TBaseCurve>();
    curve->BeginUpdate(0.0001f);
    curve->AddGeoCurve(*geo, true);
    curve->EndUpdate();
    if (curve->GetControlPtCount() == 0) continue;
    // The mask clears the top byte to make room for the fill kind: 0xFF112233 becomes 0x112233 and
    // the finished reference 0x10112233.
    const uint32_t rgb = PaletteColor(palette, text->ColorIndex) & 0xFFFFFF;
    objects.push_back(MakeCurveObj(std::move(curve), static_cast<int32_t>(kRGBFillKind | rgb), nullptr));
  }
  // Bare pointers for the undo builder; the references in objects keep the curves alive until the
  // step is made.
  std::vector<TZnLink*> links;
  for (const TRef<TZnLink>& object : objects) links.push_back(object.get());
  // The child count as index appends: on a page with 4 children the curves start at index 4, above
  // what is there.
  return links.empty() ? nullptr : MakeInsertLinksUndo(links, page, false, kImportTracerCurvesCaption, page->GetChildCount());
}

void RegisterImageTraceCommands(TDocEditor& editor) {
  editor.Actions().Bind(kActVectorizeImage, [](TDocEditor& e) {
    DebugLog("ED", kVectorizeImageCaption);
    // Without a dialog nothing opens over the fly-outs, so they stay as they are.
    if (e.Services().Vectorizer) CloseFlyouts(e.State().Dialogs);
    e.ExecuteUndo(VectorizeSelectedImage(e.State().GetActiveDocument(), e.Services().Vectorizer));
  });
}

}  // namespace zn
