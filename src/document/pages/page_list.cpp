/*
 * Defines the link class that holds the pages and finds a page by index, using a dynamic cast that
 * turns other children into null.
 */
#include "document/pages/page_list.h"

#include "document/pages/page_obj.h"
#include "drawing/link_kinds.h"

namespace zn {

const TLinkClass TznPagelist::LinkClass{"TznPagelist", &TZnPersistant::LinkClass, NewLinkOf<TznPagelist>};

TznPagelist::TznPagelist() { SetExpanded(true); }

int32_t TznPagelist::GetIconIndex() const { return LinkImageIndices().PageList; }

TznPageObj* TznPagelist::GetPage(int32_t index) const { return dynamic_cast<TznPageObj*>(GetChildObj(index)); }

}  // namespace zn
