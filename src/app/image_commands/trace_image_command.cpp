#include "app/image_commands/trace_image_command.h"

#include <stdexcept>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_editor.h"
#include "app/image_commands/vectorize_dialog.h"
#include "app/selection/selection_helpers.h"
#include "foundation/undo/debug_log.h"
#include "images/trace/trace_run.h"
#include "images/zn_image_shape.h"

namespace zn {

namespace {

TznImageShape* FirstSelectedImage(const TZnDocument* doc) {
  for (const TRef<IInterface>& item : SelectionOf(doc))
    if (auto* image = dynamic_cast<TznImageShape*>(AsLink(item))) return image;
  return nullptr;
}

}  // namespace

TRef<TznUndo_LinkChange> VectorizeSelectedImage(const TZnDocument* doc) {
  TznImageShape* image = FirstSelectedImage(doc);
  TZnLink* parent = image ? image->GetParentLink() : nullptr;
  if (!parent) return nullptr;
  TVectorizeOutcome outcome;
  if (IVectorizeDialog* dialog = VectorizeDialog()) {
    CloseFlyouts();
    std::optional<TVectorizeOutcome> chosen = dialog->Execute(*image);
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
  if (result->GetChildCount() == 1) result = result->ExtractChild(0);
  parent->ReindexChildren(false);
  const int32_t index = image->GetIndex();
  TLinkChanges changes;
  if (outcome.ReplaceSource) {
    changes.push_back(MakeLinkChange(image, parent, index, nullptr, -1));
    changes.push_back(MakeLinkChange(result.get(), nullptr, -1, parent, index));
  } else {
    // Kept, the picture stays under its tracing.
    changes.push_back(MakeLinkChange(result.get(), nullptr, -1, parent, index + 1));
  }
  return MakeLinkChangeStep(kVectorizeImageCaption, std::move(changes));
}

void RegisterImageTraceCommands(TDocEditor& editor) {
  editor.Actions().Bind(kActVectorizeImage, [](TDocEditor& e) {
    DebugLog("ED", kVectorizeImageCaption);
    e.ExecuteUndo(VectorizeSelectedImage(e.State().GetActiveDocument()));
  });
}

}  // namespace zn
