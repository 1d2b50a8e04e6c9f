/*
 * Turns a tool into a menu action and sends a click on it back as a tool id. CreateControl copies
 * the caption, group, icon and shortcut once; ApplyState sets what depends on the tool's state, at
 * creation and again on each UpdateControl.
 */
#include "framework/slots/menu_item_factory.h"

#include <QKeySequence>

#include "foundation/assertion.h"
#include "foundation/text/translator_interface.h"
#include "framework/builder/shortcut_keys.h"

namespace zn {

// QAction does not own a menu given to setMenu, so the entry deletes it; a null menu is fine.
TMenuItemEx::~TMenuItemEx() { delete menu(); }

QMenu* TMenuItemEx::SubMenu() {
  if (!menu()) setMenu(new TXPMenu);
  return menu();
}

TMenuItemEx* TMenuItemEx::NewSeparator(QObject* parent) {
  auto* separator = new TMenuItemEx;
  separator->setParent(parent);
  separator->setText("-");
  separator->setSeparator(true);
  separator->setEnabled(false);
  return separator;
}

std::string ShortCutToText(uint16_t shortCut) {
  const int key = QtKeyOfShortCut(shortCut);
  return key == 0 ? std::string() : QKeySequence(key).toString(QKeySequence::NativeText).toStdString();
}

TToolControl* TMenuItem_Factory::CreateControl(ITool* tool) {
  if (!tool) return nullptr;
  auto* item = new TMenuItemEx;
  item->Tag = tool->GetToolID();
  item->setText(QString::fromStdString(tool->GetCaption()));
  item->GroupIndex = tool->GetToolParam2();
  item->ImageIndex = tool->GetToolParam3();
  if (auto* autoTool = dynamic_cast<IAutoTool*>(tool))
    item->ShortCutText = QString::fromStdString(ShortCutToText(autoTool->GetShortCut()));
  item->setStatusTip(QString::fromStdString(GetCategoryTextPair(tool->GetToolID(), tcTool)));
  // The callback is copied into the connection, so a click does not reach back into the factory.
  // Tag is read at the click, and an entry with Tag 0 or below runs nothing.
  QObject::connect(item, &QAction::triggered, [onExecute = onExecute_, item] {
    if (item->Tag > 0 && onExecute) onExecute(item->Tag);
  });
  ApplyState(*item, *tool);
  return item;
}

void TMenuItem_Factory::FreeControl(ITool* tool) {
  // A control of another kind casts to null and is left alone.
  if (tool) delete dynamic_cast<TMenuItemEx*>(tool->GetControl());
}

void TMenuItem_Factory::UpdateControl(ITool* tool) {
  ZN_ASSERT(tool != nullptr);
  if (auto* item = dynamic_cast<TMenuItemEx*>(tool->GetControl())) ApplyState(*item, *tool);
}

void TMenuItem_Factory::ApplyState(TMenuItemEx& item, ITool& tool) {
  const TToolState state = tool.GetState();
  item.setVisible((state & kToolAvailable) && !(state & kToolHidden));
  // Checkable goes first, because QAction shows no check while it is not checkable.
  item.setCheckable((state & kToolChecked) != 0);
  item.setChecked((state & kToolChecked) != 0);
  item.setEnabled((state & kToolEnabled) != 0);
  if (state & kToolCaptionChanged) {
    const QString caption = QString::fromStdString(tool.GetCaption());
    if (item.text() != caption) item.setText(caption);
  }
  if (state & kToolIconChanged) item.ImageIndex = tool.GetToolParam3();
}

}  // namespace zn
