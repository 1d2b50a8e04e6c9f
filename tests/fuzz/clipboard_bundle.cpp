// ctest-label: app
// Clipboard content in the program's own format, as another instance puts
// it on the system clipboard: the object-file container read into a bundle
// of curve and group objects with their resources. Whatever the bytes, a
// bundle holds at least one object, its caption counts them, and what it
// holds writes and reads back as the same number of objects.
#include <string>

#include "app/clipboard/global_clipboard.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"
#include "document/persist/link_factory.h"
#include "drawing/link_numbers.h"
#include "foundation/text/work_space.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace zn;

void SetUpOnce() {
  static const bool ready = [] {
    CreatePersistantLinkFactory();
    RegisterCurveLinkClass();
    RegisterGroupLinkClass();
    return true;
  }();
  (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  ResetLinkNumbers();
  const TRef<TClipboardObject> bundle = ReadClipboardBundle({data, size}, MillimetreWorkSpace());
  if (!bundle) return 0;
  ZN_FUZZ_CHECK(bundle->GetObjectCount() > 0);
  ZN_FUZZ_CHECK(bundle->Caption.rfind(std::to_string(bundle->GetObjectCount()) + " Items.", 0) == 0);
  const std::vector<uint8_t> written = WriteClipboardBundle(*bundle);
  if (written.empty()) return 0;
  const TRef<TClipboardObject> again = ReadClipboardBundle(written, MillimetreWorkSpace());
  ZN_FUZZ_CHECK(again && again->GetObjectCount() == bundle->GetObjectCount());
  return 0;
}
