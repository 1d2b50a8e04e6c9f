/*
 * Keeps a fixed list of action ids with their availability rules and turns it into entries of an
 * action list. The constructor makes one row per rule, Bind fills a row's handler, and Publish
 * tests the rows against a snapshot of the editor's state and adds those that pass. A published
 * entry points straight at its row, and running it calls the handler with the editor. So a handler
 * has to be bound before the publication that should offer it, and the table has to outlive the
 * entries it gave out.
 */
#include "app/doc_editor/doc_action_table.h"

#include <algorithm>
#include <array>

#include "foundation/assertion.h"
#include "foundation/data/data_action.h"

namespace zn {
namespace {

using A = TDocAvail;

// The ids in the order of the publication steps: the ones always there
// (with the window and recent-file slots), those of an active document,
// then those that need the active edit mode: pages, ordering, editing the
// selection, text and clones.
constexpr std::array kRules = std::to_array<TDocActionRule>({
    {500304, A::Always}, {500305, A::Always},
    {500159, A::WindowList}, {500160, A::WindowList}, {500161, A::WindowList}, {500243, A::WindowList},
    {500244, A::WindowList}, {500245, A::WindowList}, {500246, A::WindowList},
    {500247, A::WindowSlot, 1}, {500248, A::WindowSlot, 2}, {500249, A::WindowSlot, 3},
    {500250, A::WindowSlot, 4}, {500251, A::WindowSlot, 5}, {500252, A::WindowSlot, 6},
    {500253, A::WindowSlot, 7}, {500254, A::WindowSlot, 8}, {500255, A::WindowSlot, 9},
    {500256, A::MoreWindows},
    {500284, A::RecentSlot, 0}, {500285, A::RecentSlot, 1}, {500286, A::RecentSlot, 2},
    {500287, A::RecentSlot, 3}, {500288, A::RecentSlot, 4}, {500289, A::RecentSlot, 5},
    {500290, A::RecentSlot, 6}, {500291, A::RecentSlot, 7}, {500292, A::RecentSlot, 8},
    {500293, A::RecentSlot, 9}, {500294, A::RecentSlot, 10}, {500295, A::RecentSlot, 11},
    {500296, A::RecentSlot, 12}, {500297, A::RecentSlot, 13}, {500298, A::RecentSlot, 14},
    {500299, A::RecentSlot, 15},
    {500101, A::Always}, {500300, A::Always}, {500302, A::Always}, {500348, A::Always}, {500349, A::Always},
    {500315, A::Always}, {500281, A::Always}, {500307, A::Always}, {500357, A::Always}, {500310, A::Always},
    {500311, A::Always}, {500312, A::Always}, {500338, A::Always}, {500360, A::Always}, {500361, A::Always},
    {500185, A::Always}, {500260, A::Always}, {500365, A::Always},
    // An active document.
    {500308, A::Document}, {500309, A::Document}, {500321, A::Document},
    {500350, A::Changed}, {500322, A::ChangedWithFile},
    {500335, A::Document}, {500270, A::Document}, {500316, A::Document}, {500105, A::Document}, {500279, A::Document}, {500280, A::Document},
    {500355, A::Document}, {500106, A::CanUndo}, {500107, A::CanRedo},
    {kActionSaveDocument, A::Document}, {kActionSaveDocumentAs, A::Document},
    // Pages.
    {500188, A::Window}, {500189, A::Window}, {500190, A::Window}, {500351, A::Window}, {500191, A::Window},
    {500193, A::Window}, {500194, A::Window}, {500197, A::Window}, {500330, A::Window}, {500356, A::Window}, {500323, A::Window},
    {500192, A::Selection}, {500329, A::Selection},
    {500241, A::PasteObjectMode},
    {500242, A::Window}, {500261, A::Window}, {500301, A::Window}, {500328, A::Window}, {500277, A::Window},
    {500313, A::Window}, {500314, A::Window},
    {500331, A::Selection}, {500332, A::SelectionShading}, {500368, A::Selection},
    // Stacking order and grouping.
    {500127, A::EditableBringForward}, {500129, A::EditableBringForward},
    {500128, A::EditableSendBack}, {500130, A::EditableSendBack},
    {500131, A::Several}, {500342, A::Several},
    {500132, A::EditableWithChildren}, {500133, A::EditableWithChildren},
    // Editing the selection.
    {500147, A::Editable}, {500148, A::Editable}, {500276, A::Editable}, {500126, A::Editable},
    {500239, A::EditableObjectMode}, {500240, A::EditableObjectMode},
    {500235, A::Editable}, {500236, A::Editable}, {500237, A::Editable}, {500144, A::Editable},
    {500145, A::Editable}, {500146, A::Editable}, {500228, A::Editable}, {500229, A::Editable},
    {500230, A::Editable}, {500234, A::Editable}, {500231, A::Editable}, {500232, A::Editable},
    {500233, A::Editable},
    {500344, A::Several}, {500345, A::Several}, {500346, A::Several}, {500347, A::Several},
    {500138, A::Editable}, {500139, A::Editable}, {500140, A::Editable}, {500141, A::Editable},
    {500142, A::Editable}, {500143, A::Editable},
    {500162, A::Editable}, {500163, A::Editable}, {500164, A::Editable}, {500165, A::Editable},
    // Text and clones.
    {500227, A::Window},
    {500149, A::Text}, {500150, A::Text}, {500151, A::Text}, {500153, A::Text}, {500154, A::Text},
    {500155, A::Text}, {500156, A::Text}, {500157, A::Text},
    {500152, A::Window},
    {500180, A::OneNotClone}, {500181, A::OneNotClone}, {500182, A::OneNotClone},
    {500183, A::One},
    // Images: choosing a scanner; placing pictures and the file imports of
    // the image, clip-art and logo filters; turning the selection into an
    // image; editing, flattening and tracing the one selected image.
    {500337, A::Always},
    {500167, A::Document}, {500166, A::Document}, {500168, A::Document}, {500179, A::Document},
    {500271, A::Document}, {500317, A::Document}, {500371, A::Document}, {500372, A::Document},
    {500318, A::Document},
    {500269, A::Editable},
    {500175, A::Image}, {500176, A::Image}, {500170, A::Image}, {500174, A::Image}, {500171, A::Image},
    {500172, A::Image}, {500177, A::Image}, {500333, A::Image}, {500334, A::Image}, {500178, A::Image},
    // Output of the active page.
    {kActionPrintPage, A::Window}, {kActionCutPage, A::Window}, {kActionContourCutPage, A::Window},
    {kActionCutFileManager, A::Window}, {kActionSendToRip, A::Window},
});

// The test against this is strict: with 10 windows the rule fails, with 11 it holds.
constexpr int32_t kMaxListedWindows = 10;

}  // namespace

// The span views an array of static storage, so callers may keep it, and pointers to its rules,
// for the whole run.
std::span<const TDocActionRule> DocActionRules() { return kRules; }

// Each condition below contains the one it builds on, so a case names only the strictest one it
// needs. With a document, a mode, two selected objects and CanEditSelection false, selection is
// true while editable, several and one are all false. The function reads nothing but its two
// arguments, so the same snapshot gives the same answer for a rule.
bool IsAvailable(const TDocActionRule& rule, const TDocPublishState& s) {
  const bool document = s.Document != nullptr;
  // A mode without a document does not count, so no rule built on window can hold when Document is
  // null.
  const bool window = document && s.Mode != nullptr;
  const bool selection = window && s.SelectedCount > 0;
  const bool editable = selection && s.CanEditSelection;
  const bool several = editable && s.SelectedCount > 1;
  const bool one = editable && s.SelectedCount == 1;
  switch (rule.Avail) {
    case A::Always: return true;
    case A::Document: return document;
    case A::Changed: return document && s.Changed;
    case A::ChangedWithFile: return document && s.Changed && s.HasFileName;
    case A::CanUndo: return document && s.CanUndo;
    case A::CanRedo: return document && s.CanRedo;
    case A::Window: return window;
    case A::Selection: return selection;
    case A::SelectionShading: return selection && s.ShadingHeld;
    case A::Editable: return editable;
    case A::EditableObjectMode: return editable && s.ModeID == 1;
    // Pasting needs no selection, so this starts from window and not from editable.
    case A::PasteObjectMode: return window && s.ModeID == 1 && s.CanPaste;
    case A::EditableBringForward: return editable && (s.OrderFlags & kOrderCanBringForward) != 0;
    case A::EditableSendBack: return editable && (s.OrderFlags & kOrderCanSendBack) != 0;
    case A::EditableWithChildren: return editable && (s.OrderFlags & kOrderHasChildren) != 0;
    case A::Several: return several;
    case A::One: return one;
    // Used by the clone commands, which are therefore not offered while the selected object is
    // itself a clone.
    case A::OneNotClone: return one && !s.SingleIsClone;
    // Text and Image count the selection themselves and do not use one, because they also hold in
    // a mode that cannot edit the selection.
    case A::Text: return window && s.SelectedCount == 1 && s.SingleIsText;
    case A::Image: return window && s.SelectedCount == 1 && s.SingleIsImage;
    case A::WindowList: return s.WindowCount > 0;
    // Index is the number of windows that must come before the slot. With 3 windows the slots with
    // index 1 and 2 hold and index 3 does not. No document is needed here.
    case A::WindowSlot: return s.WindowCount > rule.Index;
    case A::MoreWindows: return s.WindowCount > kMaxListedWindows;
    // Recent slots start at index 0, so one entry in the list is enough for the first slot, and
    // the slot with index 15 needs 16 entries.
    case A::RecentSlot: return s.RecentCount > rule.Index;
  }
  // Reached only by a value that is no enumerator, which counts as unavailable. The switch has no
  // default, so compilers that check switches over enums can report a newly added rule that has no
  // case.
  return false;
}

// A row is the object that a published action calls, so the list can hold a
// plain method delegate per id.
struct TDocActionTable::TRow {
  const TDocActionRule* Rule;
  TDocEditor* Editor;
  TDocActionHandler Handler;
  void Run(void* /*sender*/) {
    // Handler is looked up when the action runs, not when it is published, so a later Bind also
    // affects entries already in a list. The test covers a handler replaced by an empty one, since
    // calling an empty std::function throws.
    if (Handler) Handler(*Editor);
  }
};

TDocActionTable::TDocActionTable(TDocEditor& editor) : editor_(editor) {
  rows_.reserve(kRules.size());
  // Rows are allocated one by one so that their addresses stay fixed, as published entries hold a
  // pointer to them. The empty handler marks the row as not bound.
  for (const TDocActionRule& rule : kRules) rows_.push_back(std::make_unique<TRow>(TRow{&rule, &editor_, {}}));
}

// Defined here because TRow is complete only in this file, and destroying the unique_ptr rows
// needs the complete type.
TDocActionTable::~TDocActionTable() = default;

// A linear search that returns the first row with this id, so ids in the table must be unique: a
// second row with the same id could never get a handler.
TDocActionTable::TRow* TDocActionTable::FindRow(int32_t id) const {
  const auto it = std::find_if(rows_.begin(), rows_.end(), [id](const auto& row) { return row->Rule->ID == id; });
  return it == rows_.end() ? nullptr : it->get();
}

void TDocActionTable::Bind(int32_t id, TDocActionHandler handler) {
  TRow* row = FindRow(id);
  ZN_ASSERT_MSG(row != nullptr, "No document action with this id");
  row->Handler = std::move(handler);
}

bool TDocActionTable::IsBound(int32_t id) const {
  const TRow* row = FindRow(id);
  // An id outside the table simply gives false here, whereas Bind asserts on it.
  return row && row->Handler;
}

// Rows that fail are skipped, not withdrawn: an entry the list already holds under such an id is
// left alone by this method.
void TDocActionTable::Publish(TDataList& list, bool replace, const TDocPublishState& state) const {
  for (const auto& row : rows_)
    if (row->Handler && IsAvailable(*row->Rule, state))
      list.SetAction(row->Rule->ID, replace, TDataActionEvent::Bind<&TRow::Run>(row.get()));
}

}  // namespace zn
