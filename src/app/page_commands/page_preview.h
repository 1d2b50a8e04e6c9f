#pragma once
// Changes of a page's state as undo steps: the change runs on the page's
// preview copy, the difference is kept, and the page itself changes only
// when the step is executed.
#include <functional>
#include <string>

#include "document/undo/preview_undo.h"

namespace zn {

class TPageData;
class TznPageObj;

using TPageDataChange = std::function<void(TPageData& data)>;

// Runs Change on Page's preview copy; the difference joins Items (nothing
// when Change changed nothing, unless KeepEmpty adds an empty record).
void RecordPageChange(TznPageObj& page, const TPageDataChange& change, TReleaseList<TPreviewData>& items,
                      bool keepEmpty = false);

// A step of Items named Caption with EditMode; null when Items is empty.
TRef<TznUndo_PreviewChanges> MakePageStep(const std::string& caption, TReleaseList<TPreviewData>&& items,
                                          int32_t editMode = -1);

// One page changed by Change as a step named Caption; null when nothing
// changed.
TRef<TznUndo_PreviewChanges> MakePageChangeStep(TznPageObj& page, const std::string& caption,
                                                const TPageDataChange& change);

}  // namespace zn
