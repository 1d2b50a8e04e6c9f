/*
 * Turns an edit of page data into an undo step by running it between BeginPreview and EndPreview
 * and collecting the difference. RecordPageChange can be called for several pages with the same
 * list before MakePageStep wraps it; MakePageChangeStep does both for one page.
 */
#include "app/page_commands/page_preview.h"

#include <utility>

#include "document/pages/page_obj.h"

namespace zn {

void RecordPageChange(TznPageObj& page, const TPageDataChange& change, TReleaseList<TPreviewData>& items,
                      bool keepEmpty) {
  page.BeginPreview();
  try {
    change(page.GetPageData());
    // The difference must be taken while the preview is still open.
    TRef<TPreviewData> data = page.CreatePreviewData();
    if (!data && keepEmpty) data = MakeRef<TPreviewData>(static_cast<IznLinkObj*>(&page));
    if (data) items.Add(data.Detach());
  } catch (...) {
    // A change that throws must not leave the page in preview, so the preview is closed before the
    // exception goes on.
    page.EndPreview();
    throw;
  }
  page.EndPreview();
}

TRef<TznUndo_PreviewChanges> MakePageStep(const std::string& caption, TReleaseList<TPreviewData>&& items,
                                          int32_t editMode) {
  if (items.Empty()) return nullptr;
  return MakeRef<TznUndo_PreviewChanges>(caption, editMode, std::move(items));
}

TRef<TznUndo_PreviewChanges> MakePageChangeStep(TznPageObj& page, const std::string& caption,
                                                const TPageDataChange& change) {
  TReleaseList<TPreviewData> items;
  RecordPageChange(page, change, items);
  return MakePageStep(caption, std::move(items));
}

}  // namespace zn
