#include "shell/qt_app_dialogs.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zn
