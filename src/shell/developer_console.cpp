/*
 * Builds a window with two tab pages, each with one button at its top. One button opens the debug
 * log form, made on the first click and reused on later ones; the other calls a hook that the
 * owner supplies.
 */
#include "shell/developer_console.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/debug_log/debug_form.h"

namespace zn {

// Qt::Window keeps this a separate window even when it has a parent.
TDeveloperConsole::TDeveloperConsole(std::string debugStateFile, QWidget* parent)
    : QWidget(parent, Qt::Window), debugStateFile_(std::move(debugStateFile)) {
  setObjectName("GuiViewFrm");
  setWindowTitle(kDeveloperConsoleCaption);
  auto* pages = new QTabWidget;
  auto* debugPage = new QWidget;
  auto* debug = new QPushButton("debug");
  debug->setObjectName("DebugButton");
  connect(debug, &QPushButton::clicked, this, &TDeveloperConsole::ShowDebugForm);
  auto* column = new QVBoxLayout(debugPage);
  column->addWidget(debug);
  column->addStretch();
  pages->addTab(debugPage, kDebugPageCaption);
  auto* tracerPage = new QWidget;
  auto* importCurves = new QPushButton("imp crvs");
  importCurves->setObjectName("ImportCurvesButton");
  importCurves->setToolTip("Reads the curves of a tracer test text into the active document");
  connect(importCurves, &QPushButton::clicked, this, [this] {
    // The hook is looked up at each click, so it may be set after construction. Calling an empty
    // std::function would throw.
    if (ImportCurves) ImportCurves();
  });
  auto* tracerColumn = new QVBoxLayout(tracerPage);
  tracerColumn->addWidget(importCurves);
  tracerColumn->addStretch();
  pages->addTab(tracerPage, kTracerPageCaption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
}

void TDeveloperConsole::ShowDebugForm() {
  // A child window: it goes, and writes the log file, when the console
  // goes with the main form at exit.
  if (!debugForm_) debugForm_ = new TDebugForm(debugStateFile_, this);
  // show does nothing for a form that is already open, so raise brings it in front.
  debugForm_->show();
  debugForm_->raise();
}

}  // namespace zn
