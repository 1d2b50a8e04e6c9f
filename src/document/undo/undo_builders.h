#pragma once
// The functions with which editing commands, edit modes and tools build the
// document's undo records. Each returns a new record with one reference for
// the caller, to be handed to the document's undo manager, or null when
// there is nothing to record (an empty list, a missing object). Edit-mode
// numbers: the builders without one record -1.
#include <cstdint>
#include <span>
#include <string>

#include "document/undo/link_change_undo.h"
#include "document/undo/preview_undo.h"
#include "drawing/link_interfaces.h"
#include "foundation/data/data.h"
#include "foundation/interface_list.h"
#include "geometry/matrix_obj.h"

namespace zn {

// Records Data as a change of the objects of List that have a preview state
// and property access, without changing them: each object takes Data into its
// preview copy and reports the difference (or an empty record when it has
// none); the change becomes real when the undo manager redoes the record.
// A Data without caption is named "ChangeProp: <id> to <value>" first (the
// caption stays in Data). Null without Data, for an empty list, or when no
// object took Data.
TRef<TznUndo_PreviewChanges> MakePropChangeUndo(TData* data, const TInterfaceList& objects, int32_t editMode);
// MakePropChangeUndo for a change the user made: a Data without caption is
// first named by the property's caption ("Font", "Width"), the name the undo
// menu shows; a property without UI texts keeps the generic caption.
TRef<TznUndo_PreviewChanges> MakeUserPropChangeUndo(TData* data, const TInterfaceList& objects, int32_t editMode);
// An object of the list with a property host runs Data's id as an action.
bool AnyObjectHandlesProp(const TData* data, const TInterfaceList& objects);
// A record replaying one text edit; caption "Change Item" when Caption is
// empty. Null without Edit.
TRef<TznUndo_PreviewChanges> MakeTextEditUndo(TPreviewData* edit, const std::string& caption, int32_t editMode);

// A move of a copy of the list by (DX, DY); null for an empty list.
TRef<TznUndo_Move> MakeMoveUndo(const TInterfaceList& objects, float dx, float dy);
// A transform of a copy of the list by Matrix; null for an empty list or no
// matrix.
TRef<TznUndo_Affine> MakeAffineUndo(const TInterfaceList& objects, IMatrix* matrix, int32_t mode);

// Inserts Links into Parent at StartIndex, StartIndex + 1, ... (appends when
// StartIndex is below 0). The entries take new references to the links,
// unless Referenced says the caller's references pass to them (they are
// released when no record comes back). Null without Parent or links.
TRef<TznUndo_LinkChange> MakeInsertLinksUndo(std::span<TZnLink* const> links, TZnLink* parent, bool referenced,
                                             const std::string& caption, int32_t startIndex);
TRef<TznUndo_LinkChange> MakeInsertLinkUndo(TZnLink* link, TZnLink* parent, bool referenced,
                                            const std::string& caption, int32_t index);
// "Delete": removes the selected links (those with a parent) from their
// parents, in tree order whatever the order of the selection.
TRef<TznUndo_LinkChange> MakeDeleteLinksUndo(const TInterfaceList& selection);
// Removes Link from its parent at its index I and inserts NewLinks there at
// I, I + 1, ...; null when Link has no parent or NewLinks is empty.
TRef<TznUndo_LinkChange> MakeReplaceLinkUndo(TZnLink* link, std::span<TZnLink* const> newLinks,
                                             const std::string& caption);
TRef<TznUndo_LinkChange> MakeReplaceLinkByOneUndo(TZnLink* link, TZnLink* newLink, const std::string& caption);

}  // namespace zn
