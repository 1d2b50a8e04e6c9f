/*
 * Turns a channel number into a call on one of four status fields or on the lock picture, and
 * keeps no text of its own: whether a text is new is judged by asking the field.
 */
#include "shell/status_router.h"

#include "foundation/assertion.h"

namespace zn {

TStatusRouter::TStatusRouter(const std::array<IStatusField*, kStatusFieldCount>& fields, IStatusLockImage& lock)
    : fields_(fields), lock_(lock) {
  // ShowText dereferences the fields without a check, so a null has to show up here.
  for (IStatusField* field : fields_) ZN_ASSERT(field != nullptr);
}

void TStatusRouter::ShowText(const std::string& text, int32_t channel) {
  auto setText = [&](TStatusField which) {
    IStatusField& field = Field(which);
    if (field.Text() == text) return;
    field.SetText(text);
    field.SetImageVisible(!text.empty());
  };
  switch (channel) {
    case kStatusInfo: return setText(TStatusField::sfInfo);
    case kStatusMouse: return setText(TStatusField::sfMouse);
    case kStatusDocument: return setText(TStatusField::sfDocument);
    case kStatusMemory: return setText(TStatusField::sfMemory);
    // Hints are passed on each time, without the comparison that texts get.
    case kStatusInfoHint: return Field(TStatusField::sfInfo).SetHint(text);
    case kStatusMouseHint: return Field(TStatusField::sfMouse).SetHint(text);
    case kStatusDocumentHint: return Field(TStatusField::sfDocument).SetHint(text);
    case kStatusMemoryHint: return Field(TStatusField::sfMemory).SetHint(text);
    case kStatusLock: return lock_.SetLockVisible(!text.empty());
    default: return;
  }
}

}  // namespace zn
