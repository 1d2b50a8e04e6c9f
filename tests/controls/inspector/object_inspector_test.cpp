// The object inspector's tree: it follows objects inserted, deleted and
// reordered at the next rebuild, marks the document's selection, hands its
// own selection to the document once the mouse button is up, and filters
// guides and dimensions.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <string>

#include "controls/inspector/object_inspector.h"
#include "drawing/zn_link.h"

namespace zn {
namespace {

// Builds a small tree of links under a root and checks that the inspector's tree widget mirrors
// it. Changes to the links reach the widget when SetDocument is called again, which builds the
// nodes from the children present at that moment. In the other direction the inspector passes
// selections and drops on through service callbacks, which the tests replace with recorders. The
// object filter is state shared by the whole program, so the fixture resets it after each test.
class TNamedLink final : public TZnLink {
 public:
  TNamedLink(std::string name, int32_t kind) : name_(std::move(name)), kind_(kind) {}
  std::string GetDisplayName() const override { return name_; }
  int32_t GetObjKind() const override { return kind_; }

 private:
  std::string name_;
  int32_t kind_;
};

class ObjectInspectorTest : public ::testing::Test {
 protected:
  // The callbacks read and write the fixture's members when they are called, so a test can change
  // buttonDown later without a new inspector.
  ObjectInspectorTest() {
    for (const char* name : {"A", "B", "C"}) Add(name, 300);
    TObjectInspectorServices services;
    services.SetSelection = [this](const TInterfaceList& links) { handedOver.push_back(links); };
    services.LeftButtonDown = [this] { return buttonDown; };
    inspector = std::make_unique<TDocObjectInspector>(services);
    inspector->SetDocument(TRef<IznTreeLink>(root.get()));
  }
  // The inspector goes first, while the links its nodes stand for still exist. The filter then
  // returns to its defaults, or a test that hides guides would change the tree of the next one.
  ~ObjectInspectorTest() override {
    inspector.reset();
    ObjectFilter() = TObjectFilter{};
    root->ClearChildren();
  }

  // The root takes over the new link, and the returned pointer owns nothing. Index -1 appends;
  // other indexes insert before the child now at that place.
  TNamedLink* Add(const char* name, int32_t kind, int32_t index = -1) {
    auto* link = new TNamedLink(name, kind);
    root->AddChild(link, index, false);
    return link;
  }
  // The names under the root node, in tree order.
  std::string Names() const {
    std::string names;
    QTreeWidgetItem* top = inspector->Tree()->topLevelItem(0);
    // An empty tree has no top item, and the loop then ends at once with an empty name list.
    for (int i = 0; top && i < top->childCount(); ++i) names += top->child(i)->text(0).toStdString();
    return names;
  }

  TRef<TNamedLink> root = MakeRef<TNamedLink>("Doc", 1);
  std::unique_ptr<TDocObjectInspector> inspector;
  std::vector<TInterfaceList> handedOver;
  bool buttonDown = false;
};

TEST_F(ObjectInspectorTest, TreeFollowsInsertDeleteAndReorder) {
  EXPECT_EQ(Names(), "ABC");
  // Index 1 puts D between A and B.
  Add("D", 300, 1);
  inspector->SetDocument(TRef<IznTreeLink>(root.get()));
  EXPECT_EQ(Names(), "ADBC");
  // The reference keeps A alive after it has left the tree, also while the inspector still has a
  // node for it.
  TRef<TZnLink> removed = root->ExtractChild(0);
  inspector->SetDocument(TRef<IznTreeLink>(root.get()));
  EXPECT_EQ(Names(), "DBC");
  // To the back of the stacking order: last child, last node.
  TRef<TZnLink> moved = root->ExtractChild(0);
  // Detach gives up the reference without releasing the link, so that the root can own it again.
  root->AddChild(moved.Detach(), -1, false);
  inspector->SetDocument(TRef<IznTreeLink>(root.get()));
  EXPECT_EQ(Names(), "BCD");
  // No document means no nodes at all, not even one for a root.
  inspector->SetDocument(nullptr);
  EXPECT_EQ(inspector->Tree()->topLevelItemCount(), 0);
}

TEST_F(ObjectInspectorTest, SelectingNodesSelectsTheObjectsWhenTheButtonIsUp) {
  QTreeWidgetItem* b = inspector->Tree()->topLevelItem(0)->child(1);
  buttonDown = true;
  b->setSelected(true);
  // Selecting a node only notes that a hand-over is due; SyncSelection carries it out, and does
  // nothing while the button is down.
  EXPECT_TRUE(inspector->SyncPending());
  inspector->SyncSelection();
  EXPECT_TRUE(handedOver.empty()) << "waits for the button";
  buttonDown = false;
  inspector->SyncSelection();
  ASSERT_EQ(handedOver.size(), 1u);
  ASSERT_EQ(handedOver[0].size(), 1u);
  EXPECT_EQ(dynamic_cast<TZnLink*>(handedOver[0][0].get()), root->GetChildObj(1));

  // The document's selection comes back as the tree's, without a hand-over.
  root->GetChildObj(2)->ChangeStatus({sfSelected}, true, false);
  // Takes the selection from the status of the links. B was handed over, but the recording
  // callback never marked the link itself, so only C is selected afterwards.
  inspector->Reselect();
  EXPECT_FALSE(inspector->SyncPending());
  const QList<QTreeWidgetItem*> selected = inspector->Tree()->selectedItems();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0]->text(0), "C");
  // Still the one hand-over from before: a selection set from the document must not be sent back
  // to it.
  EXPECT_EQ(handedOver.size(), 1u);
}

TEST_F(ObjectInspectorTest, DroppingNodesHandsTheirLinksToTheProgram) {
  // A link that takes drops onto itself only.
  class TDropLink final : public TZnLink {
   public:
    bool CanDrop(const TInterfaceList&, uint8_t mode, bool) const override { return mode == 2; }
    std::string GetDisplayName() const override { return "T"; }
  };
  root->AddChild(new TDropLink, -1, false);
  std::vector<std::pair<IznTreeLink*, size_t>> drops;
  TObjectInspectorServices services;
  services.DropLinks = [&](IznTreeLink* target, const TInterfaceList& links, uint8_t, bool) {
    drops.emplace_back(target, links.size());
  };
  TDocObjectInspector tree(services);
  // A second inspector over the same root, with a service that records drops instead of moving
  // links.
  tree.SetDocument(TRef<IznTreeLink>(root.get()));
  QTreeWidgetItem* top = tree.Tree()->topLevelItem(0);
  top->child(0)->setSelected(true);
  top->child(1)->setSelected(true);
  // The target link decides through CanDrop. C refuses, T refuses mode 1 and accepts mode 2, so
  // one drop is recorded; it carries both selected links, A and B.
  EXPECT_FALSE(tree.DropOn(top->child(2), 2, true)) << "a plain link takes nothing";
  EXPECT_FALSE(tree.DropOn(top->child(3), 1, true)) << "not above the target";
  EXPECT_TRUE(tree.DropOn(top->child(3), 2, true));
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].first, root->GetChildObj(3));
  EXPECT_EQ(drops[0].second, 2u);
}

TEST_F(ObjectInspectorTest, FilterHidesGuidesAndDimensionsByKind) {
  Add("G", kGuideKind);
  Add("M", kDimensionKind);
  // Kind 3 lies among the structure kinds, unlike the objects A, B and C with kind 300.
  Add("P", 3);
  ObjectFilter().ShowGuides = false;
  inspector->SetDocument(TRef<IznTreeLink>(root.get()));
  EXPECT_EQ(Names(), "ABCMP");
  ObjectFilter().ShowGuides = true;
  // Now the guide is visible again and the objects go, while the dimension and the link of kind 3
  // remain.
  ObjectFilter().ShowObjects = false;
  inspector->SetDocument(TRef<IznTreeLink>(root.get()));
  EXPECT_EQ(Names(), "GMP") << "structure kinds up to 8 stay";
}

}  // namespace
}  // namespace zn
