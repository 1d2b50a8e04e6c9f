#pragma once
// TLocalPropertyInspector: the property grid of a dialog. The dialog
// publishes its own value list into it instead of going through the
// program's published properties, and the grid describes and edits those
// values with a registry of its own (standard formatters and editors whose
// commands go to OnSetData) or with one handed in, whose editors already
// know where their commands go (the user settings' registry). A handed-in
// registry is shared, never freed by the grid.
//
// Top-level rows are in caption order, their children in id order, unless
// SortByPosition orders all rows by position number. Properties marked
// hidden or advanced are never shown. The grid never changes a value
// itself: the dialog takes the command and publishes again.
#include <memory>

#include "controls/core/tool_button_contract.h"
#include "controls/inspector/prop_grid.h"
#include "foundation/data/data_publisher.h"

namespace zn {

class TPropRegistry;

// Holds the grid's own registry, made before the grid that uses it.
class TLocalRegistryHolder {
 protected:
  explicit TLocalRegistryHolder(TPropRegistry* given);
  ~TLocalRegistryHolder();
  TPropRegistry& Held() const { return *registry_; }
  std::unique_ptr<TPropRegistry> own_;
  TPropRegistry* registry_;
};

class TLocalPropertyInspector final : private TLocalRegistryHolder, public TPropertyGrid {
 public:
  // Registry (borrowed) null: the grid makes and owns its own.
  explicit TLocalPropertyInspector(TPropRegistry* registry = nullptr, QWidget* parent = nullptr);
  ~TLocalPropertyInspector() override;

  // Publishes List and shows it.
  void Publish(std::unique_ptr<TPublishedDatalist> list);
  // The list published last; null before the first.
  TDataList* GetDataList() const { return publisher_.Current(); }
  // Orders rows by position number (true) or top rows by caption (false);
  // shown at the next publication.
  void SetSortByPosition(bool value) { SetOrder(value ? roPosition : roCaption); }
  // Where the commands of the own registry's editors go.
  TCmdProc OnSetData;
  TPropRegistry& LocalRegistry() const { return Held(); }
  bool OwnsRegistry() const { return own_ != nullptr; }

 private:
  // The own registry's editors submit here; OnSetData is looked up per
  // command, so that it may be set after creation.
  void ForwardSetData(IUserCmd* cmd, TCmdContext context);

  TDataDispatcher publisher_;
};

}  // namespace zn
