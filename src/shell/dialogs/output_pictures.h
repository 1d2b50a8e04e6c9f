#pragma once
// The small pictures of the print and RIP dialogs' lists, drawn here: the
// printer of the printer lists, the page kinds of the print items (master
// page, page, selection), the print ranges (all pages, current page, page
// content, selection; selected pages show the "all" picture again) and the
// RIP output methods (print, print and cut, cut).
#include <QIcon>

#include <cstdint>

namespace zn {

QIcon PrinterPicture();
// Kind as the print items have it: 0 master page, 1 page, 2 selection.
QIcon PrintItemPicture(int32_t kind);
// Item of the print range list, 0 to 4.
QIcon PrintRangePicture(int32_t item);
// Method 0 print only, 1 print and cut, 2 cut only.
QIcon RipMethodPicture(int32_t method);

}  // namespace zn
