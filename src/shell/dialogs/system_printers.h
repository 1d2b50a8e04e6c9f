#pragma once
// The system's printers as the print dialog lists them: their names, the
// one the system prints to by default, and a QPrinter set up for one of
// them (or, without any printer, Qt's own PDF output).
#include <QStringList>

#include <memory>

class QPrinter;

namespace zn {

struct TPrinterList {
  QStringList Names;
  // Index of the default printer in Names; -1 without printers.
  int DefaultIndex = -1;
};

TPrinterList SystemPrinters();
// A printer for Name; the default (PDF output when no printer exists) for
// an empty or unknown name.
std::unique_ptr<QPrinter> MakeSystemPrinter(const QString& name);

}  // namespace zn
