/*
 * Asks Qt anew on each call and keeps nothing in between, so a name taken from an earlier list may
 * no longer have a printer when one is made for it.
 */
#include "shell/dialogs/system_printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace zn {

TPrinterList SystemPrinters() {
  TPrinterList list;
  list.Names = QPrinterInfo::availablePrinterNames();
  list.DefaultIndex = list.Names.indexOf(QPrinterInfo::defaultPrinterName());
  // indexOf gives -1 when no listed name is the default; the first printer then stands in.
  if (list.DefaultIndex < 0 && !list.Names.isEmpty()) list.DefaultIndex = 0;
  return list;
}

std::unique_ptr<QPrinter> MakeSystemPrinter(const QString& name) {
  const QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
  if (info.isNull()) return std::make_unique<QPrinter>(QPrinter::HighResolution);
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

}  // namespace zn
