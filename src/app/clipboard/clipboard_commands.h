#pragma once
// Copy and paste through clipboard bundles: the selection of a document
// becomes a bundle (copies of the objects, the resources they use, a
// thumbnail and a caption); a bundle comes back into the active page as an
// undo step, through the paste mode to be placed with the mouse, or, when
// it carries effects, into an effect group. A bundle from another document
// brings its resources along: they are merged into the target document and
// the objects' references translated before anything enters the tree.
#include <cstdint>
#include <string>

#include "document/file/clipboard_object.h"
#include "document/undo/link_change_undo.h"
#include "foundation/interface_list.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TAppState;
class TZnDocument;

inline constexpr char kPasteCaption[] = "Paste";
inline constexpr int32_t kBundleThumbnailSize = 120;

// Where pasted objects go: the active document and its active page.
struct TPasteTarget {
  TZnDocument* Doc = nullptr;
  TZnLink* Page = nullptr;
  explicit operator bool() const { return Doc && Page; }
};
TPasteTarget PasteTargetOf(const TAppState& state);

// The bundle of Doc's selected objects that share the first one's parent,
// in stacking order (a clone gives the objects it shows), with the
// resources they use, a 120 x 120 thumbnail and the caption "<n> Items."
// followed by "  (<left, top> -> <right, bottom>)" when they have bounds.
// Null for a null document, an empty selection, a first link without
// parent or that is a page, or nothing to copy.
TRef<TClipboardObject> CopySelectionToClipboardObject(TZnDocument* doc);

// Any object of the bundle is an effect object.
bool ClipboardHasEffects(const TClipboardObject* bundle);

// "Paste": copies of the bundle's objects on top of the target page where
// they stood (the bundle keeps its own and can be pasted again); a bundle
// with effects goes to PasteEffectsIntoGroup. Null without bundle or
// target.
TRef<TZnUndo> PasteClipboardObject(const TPasteTarget& target, TClipboardObject* bundle);
// The effects of the bundle for the target document's selection: one
// effect object with one selected object in (or being) an effect group
// becomes "Insert: " + its name in that group; otherwise a new effect group
// of copies of the bundle's objects applies its effects ("Add Effect(s)").
// Null without bundle, target or selection, or when nothing takes them.
TRef<TZnUndo> PasteEffectsIntoGroup(const TPasteTarget& target, TClipboardObject* bundle);

// The objects the paste mode places for Bundle in Doc: copies of the
// bundle's objects; with Grouped several become one new group named by the
// caption, and a single group takes the caption as its name. Empty without
// bundle or document.
TInterfaceList BundleObjectsToPlace(TZnDocument* doc, TClipboardObject* bundle, bool grouped);
// Hands those objects to the application state's paste list with the
// bundle's caption and makes the paste mode current. Nothing without
// bundle, active document or active page.
void InsertClipboardObject(TAppState& state, TClipboardObject* bundle, bool grouped);

}  // namespace zn
