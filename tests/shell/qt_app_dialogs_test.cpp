#include "shell/qt_app_dialogs.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "framework/builder/main_form_messages.h"

namespace zn {
namespace {

TEST(QtAppDialogs, FilterPairsBecomeQtNameFilters) {
  struct Case {
    const char* Filter;
    const char* Expected;
  } cases[] = {
      {"Zantrel Document (*.zDoc)|*.zDoc", "Zantrel Document (*.zDoc)"},
      {"zDoc Files|*.zDoc", "zDoc Files (*.zDoc)"},
      {"Zantrel Pro Files |*.zjb;*.znp;*.bak", "Zantrel Pro Files (*.zjb *.znp *.bak)"},
      {"Zantrel Document (*.zDoc)|*.zDoc|Zantrel Objects (*.zLogo)|*.zLogo",
       "Zantrel Document (*.zDoc);;Zantrel Objects (*.zLogo)"},
      {"", ""},
      {"caption without patterns", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.Filter).toStdString(), c.Expected) << c.Filter;
}

// Fly-outs close before the program's own boxes and file dialogs as they do
// before the tool dialogs: the main form they open over is told a modal
// step is coming.
TEST(QtAppDialogs, ClosingTheFlyoutsTellsTheMainFormAModalStepIsComing) {
  QWidget mainForm;
  QWidget* area = new QWidget(&mainForm);
  TMainFormMessages messages(&mainForm);
  int beforeModal = 0;
  messages.AddHook(kBeforeModalMsg, [&beforeModal](intptr_t, intptr_t&) {
    ++beforeModal;
    return false;
  });
  TQtAppDialogs(area).CloseFlyouts();
  EXPECT_EQ(beforeModal, 1);
  TQtAppDialogs(nullptr).CloseFlyouts();
  EXPECT_EQ(beforeModal, 1) << "dialogs outside a main form tell nobody";
}

}  // namespace
}  // namespace zn
