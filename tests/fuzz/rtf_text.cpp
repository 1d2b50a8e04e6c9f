// ctest-label: import
// Rich Text from other programs' clipboard content: reading never throws,
// and a text laid out on the page gives text runs with finite origins.
#include <QGuiApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "import/model/mfp_text.h"
#include "import/richtext/rich_text_logo.h"

namespace {

// Laying text out needs the font database, which needs a GUI application.
// It lives until the process ends: destroyed among the exit handlers, after
// Qt's own globals, it would crash.
void EnsureRtfFuzzApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "rtf_text";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureRtfFuzzApplication();
  const zn::TRef<zn::TmfpLogo> logo = zn::RenderRtfLogo(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!logo) return 0;
  for (int32_t i = 0; i < logo->GetCount(); ++i) {
    const auto* run = dynamic_cast<const zn::TmfpTextChunk*>(logo->GetItem(i));
    ZN_FUZZ_CHECK(run && std::isfinite(run->Origin.X) && std::isfinite(run->Origin.Y));
  }
  return 0;
}
