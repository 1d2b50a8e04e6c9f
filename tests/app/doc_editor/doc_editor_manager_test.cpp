// The editor as the application manager makes and drives it.
#include <gtest/gtest.h>

#include "app/app_man.h"
#include "app/doc_editor/doc_editor.h"
#include "app/document_services.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/undo_action_hub.h"

namespace zn::test {
namespace {

TEST(DocEditorInManager, ManagerPublishesExecutesAndClosesThroughTheEditor) {
  InstallDocumentServices();
  // The hub is installed before services takes its address. Status and oracle are locals declared
  // before the manager, so they outlive it.
  SetUndoActionHub(std::make_unique<TUndoActionHub>());
  TAppStatus status;
  TPropertyOrical oracle;
  TAppManServices services;
  services.Hub = &UndoActionHub();
  services.Status = &status;
  services.Oracle = &oracle;
  services.DocEditor = MakeDocEditorFactory();
  auto man = std::make_unique<TAppMan>(std::move(services));
  ASSERT_NE(dynamic_cast<TDocEditor*>(man->DocEditor()), nullptr);

  TActionDatalist actions;
  man->PublishActionList(actions);
  EXPECT_TRUE(actions.Contains(500304));
  EXPECT_FALSE(actions.Contains(500106));
  TPublishedDatalist props;
  man->PublishPropList(props);
  EXPECT_TRUE(props.Contains(100517));
  // Accepted although nothing comes of it: the true result says that the ID was recognised, not
  // that something changed.
  const TDataInt ignored(100504, 1);
  EXPECT_TRUE(man->ExecuteData(&ignored));
  EXPECT_TRUE(man->CloseEditWindow(77)) << "an unknown window may close";
  man->ShutDown();
  EXPECT_FALSE(man->CloseEditWindow(77)) << "nothing after shut-down";

  // The manager goes first because it was given the address of the hub; the hub and the document
  // services are removed after it, in reverse order of their installation.
  man.reset();
  SetUndoActionHub(nullptr);
  RemoveDocumentServices();
}

}  // namespace
}  // namespace zn::test
