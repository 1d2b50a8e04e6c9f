#pragma once
// The resources of clipboard bundles: collected from the document the
// objects come from, merged into the document they go to, and the objects'
// references translated on the way.
#include "document/doc_resource_list.h"
#include "document/file/clipboard_object.h"
#include "drawing/zn_link.h"

namespace zn {

class TZnDocument;

// Records the resources Link and its descendants use.
void CollectLinkResources(TZnLink* link, TDocResourceList& resources);
// Link and its descendants take the references Resources recorded in its
// merge, and forget where they were stored, so that they are stored afresh
// with the document they enter.
void RebindLinkResources(TZnLink* link, const TDocResourceList& resources);
// Makes Bundle's objects fit Doc: when its resources come from another
// document they are merged into Doc once, the bundle's own objects take
// the references they got there, and the list is restamped with Doc's id
// and keyed by those references (so a later paste into Doc needs no merge
// and one into a third document translates from Doc's references).
void RebindBundle(TClipboardObject& bundle, TZnDocument& doc);

}  // namespace zn
