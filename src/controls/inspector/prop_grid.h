#pragma once
// TPropertyGrid: the two-column grid ("Property", "Value") of a property
// inspector. Each shown value is a row, grouped under its parent property
// and put in order; the value column is drawn by the property's formatter,
// grey where the selected objects differ. The current row has its editor
// open in the value cell: the editor registered under the property's
// editor-type code, which submits what the user enters as a command (the
// grid never changes a value itself). The next publication brings the new
// values back: with the same set of properties the rows are updated in
// place and the open editor shows the new value; otherwise the grid is
// rebuilt and the editor reopened on the same property.
//
// Up and Down move to the row above or below even while the editor has the
// keyboard; Left and Right fold and unfold a group row. Nothing can be
// edited while the grid is locked or disabled, nor a property marked
// gpaNoEditor or with editor code 0.
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/inspector/published_prop.h"
#include "foundation/commands/tool_interface.h"

namespace zn {

class TPropRegistry;

// What a property is for, as users read it: its hint title and hint body
// from the UI texts, on lines of their own; empty when it has neither.
std::string PropertyDescription(int32_t id);

class TPropertyGrid : public QTreeWidget, public TToolControl {
 public:
  // Registry (borrowed) describes the properties and makes their editors.
  TPropertyGrid(const TPropRegistry& registry, TPropRowOrder order, QWidget* parent = nullptr);
  ~TPropertyGrid() override;

  // Shows the values of List (not kept: the grid filters its own copy);
  // null empties the grid.
  void SetProperties(const TDataList* list);
  // Makes Row current and opens its editor; null for none.
  void SetCurrentProp(TPublishedProp* row);
  TPublishedProp* Current() const { return current_; }
  // The row of property ID; for an action id (500000-999999) the row whose
  // property runs that action. Null when none.
  TPublishedProp* FindPublishedProp(int32_t id) const;
  // Takes effect at the next SetProperties.
  void SetAdvanced(bool value) { advanced_ = value; }
  bool Advanced() const { return advanced_; }
  // Takes effect at the next SetProperties, which then rebuilds.
  void SetOrder(TPropRowOrder order) {
    rebuildDue_ = rebuildDue_ || order != order_;
    order_ = order;
  }
  // Disabled: names grey, formatters told, no editor.
  void SetEnabled(bool value);
  bool Enabled() const { return enabled_; }
  void SetLocked(bool value);
  bool Locked() const { return locked_; }
  // Command playback points at the grid: a blue background and red frame.
  void SetHighlighted(bool value);
  bool Highlighted() const { return highlighted_; }

  // The ids every editor is made with.
  int32_t OwnerID = 0;
  int32_t ToolID = 0;
  // Told after the current row changed.
  std::function<void(TPublishedProp*)> OnCurrentChanged;
  // Told when the open editor takes or loses the keyboard.
  std::function<void(bool focused)> OnEditorFocus;
  // What an empty text of a property stands for (a default folder, say):
  // shown greyed in its row and as its editor's placeholder, never stored.
  // Unset, or empty for a property: nothing.
  std::function<std::string(int32_t propertyID)> EmptyMeaning;
  // The greyed text Row shows for its empty value; empty when none.
  std::string EmptyText(const TPublishedProp& row) const;
  // Command playback on the open editor; nothing without one.
  void SimulateCmd(IUserCmd* cmd);

  const TDataList* Values() const { return values_.get(); }
  const TPublishedProp& Root() const { return *rows_.Root; }
  // The open editor of the current row; null when none is open.
  QWidget* Editor() const { return editor_; }
  QTreeWidgetItem* ItemOf(const TPublishedProp* row) const;
  TPublishedProp* RowOf(const QTreeWidgetItem* item) const;
  const TPropRegistry& Registry() const { return registry_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // True when the rows were updated in place.
  bool UpdateInPlace(const TDataList& fresh);
  void Rebuild(std::unique_ptr<TDataList> fresh, int32_t currentID);
  void AddItems(QTreeWidgetItem* parent, const TPublishedProp& row);
  void OpenEditor();
  void CloseEditor();
  bool CanEdit(const TPublishedProp* row) const;
  // Grey while disabled; dark grey for a property shown but not edited.
  QColor NameColor(const TPublishedProp& row) const;
  void MoveCurrent(int32_t step);

  const TPropRegistry& registry_;
  TPropRowOrder order_;
  std::unique_ptr<TDataList> values_;
  TPropRows rows_;
  TPublishedProp* current_ = nullptr;
  QWidget* editor_ = nullptr;
  bool advanced_ = false;
  bool enabled_ = false;
  bool locked_ = false;
  bool highlighted_ = false;
  bool inSync_ = false;
  bool rebuildDue_ = false;
};

}  // namespace zn
