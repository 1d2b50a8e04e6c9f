// Temporary: shows the dialogs on a real display for a look. Not committed.
#include <gtest/gtest.h>
#include <QFile>
#include <QEventLoop>
#include <QTimer>
#include "document/pages/doc_model_fixture.h"
#include "shell/dialogs/print_form.h"
#include "shell/dialogs/page_selection_form.h"
namespace zn::test {
// Shows the print dialog or the page selection dialog over a document of three pages for a second
// and a half, then copies the display's screen file to /tmp. Without ZN_LOOK the test is skipped,
// so it does nothing in an ordinary run.
class ScreenLook : public DocModelFixture {};
TEST_F(ScreenLook, Show) {
  const char* which = getenv("ZN_LOOK");
  if (!which) GTEST_SKIP();
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  doc->AddPage({300, 100});
  doc->AddPage({210, 297});
  std::unique_ptr<QDialog> dlg;
  if (std::string(which) == "print") dlg = std::make_unique<TPrintForm>(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), nullptr);
  else dlg = std::make_unique<TPageSelectionForm>(TRef<TZnDocument>(doc), 3, 1, std::vector<int32_t>{});
  dlg->move(0, 0);
  dlg->show();
  { QEventLoop loop; QTimer::singleShot(1500, &loop, &QEventLoop::quit); loop.exec(); }
  // QFile::copy refuses to overwrite, so the previous picture has to go first.
  QFile::remove("/tmp/look.xwd");
  QFile::copy("/tmp/xvfb78/Xvfb_screen0", "/tmp/look.xwd");
}
}
