// Copy and paste through bundles: what a bundle holds and is called, pastes
// that stay independent of the bundle, resources merged once into another
// document, effects pasted into effect groups, and the paste mode's list.
#include "app/clipboard/clipboard_commands.h"

#include <gtest/gtest.h>

#include "app/api/edit_ids.h"
#include "app/clipboard/clipboard_fixture.h"
#include "document/group/zn_group_obj.h"
#include "document/persist/link_factory.h"
#include "document/persist/obj_data_rec.h"
#include "document/undo/undo_builders.h"
#include "drawing/link_numbers.h"
#include "foundation/text/utf_text.h"
#include "foundation/text/work_space.h"

namespace zn::test {
namespace {

// An effect group that takes effects by inserting them and reports what
// it applies to.
class TFakeEffectGroup : public TNamedLink, public IEffectGroup {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  // Alive counts constructions against destructions, so a test can tell whether a group made
  // inside the paste code was released again.
  TFakeEffectGroup() : TNamedLink("E", 200) { ++Alive; }
  ~TFakeEffectGroup() override { --Alive; }
  // The caption carries the effect's name, which lets a test recognise that a paste took this
  // route and not AddEffects. A link that is no TNamedLink gets an empty name.
  TRef<TZnUndo> MakeInsertEffectUndo(TZnLink* effect) override {
    const auto* named = dynamic_cast<TNamedLink*>(effect);
    return MakeInsertLinkUndo(effect, this, true, "Insert: " + (named ? named->Name : std::string()), -1);
  }
  // Applies nothing: it notes how many effects are already children of the group and how many
  // objects are selected, then returns a captioned step without changes. The effects must
  // therefore have been added before this call, or the recorded count is too low.
  TRef<TZnUndo> AddEffects(const TInterfaceList& selection) override {
    LastEffectCount = GetChildCount();
    LastSelectionCount = static_cast<int32_t>(selection.size());
    return MakeRef<TznUndo_LinkChange>("Add Effect(s)", -1);
  }
  // This and the two lookups below answer -1, so no caller finds a member or an effect kind in the
  // fake.
  int32_t MemberAt(int32_t, const TPoint2D&, float) override { return -1; }
  int32_t IndexOfEffectKind(int32_t) const override { return -1; }
  int32_t EffectKindAt(int32_t) const override { return -1; }
  static inline int32_t Alive = 0;
  // Static because the group that receives AddEffects is destroyed before the test can ask it. The
  // values stay from one call to the next and are not reset.
  static inline int32_t LastEffectCount = 0;
  static inline int32_t LastSelectionCount = 0;
};
// Defined outside the class because the creator lambda needs the complete type. Through this
// creator code that knows just the TLinkClass can make a fake group.
inline const TLinkClass TFakeEffectGroup::LinkClass{"TFakeEffectGroup", &TNamedLink::LinkClass,
                                                    []() -> TZnLink* { return new TFakeEffectGroup; }};

class ClipboardCommands : public ClipboardFixture {
 protected:
  // Copying works on the document's selection, so this also changes what is selected in doc. The
  // result is null when nothing can be copied.
  TRef<TClipboardObject> CopyOf(TZnDocument* doc, std::initializer_list<TZnLink*> links) {
    Select(doc, links);
    return CopySelectionToClipboardObject(doc);
  }
};

// The third square stays unselected and must not widen the corners: 0,0 to 10,10 joined with 5,5
// to 15,15 gives 0,0 to 15,15, not 60,60. Selecting b before a shows that the order of selection
// does not decide the order in the bundle, since object 0 ends at 10.
TEST_F(ClipboardCommands, CopyNamesTheCountAndCornersAndDrawsAThumbnail) {
  TznCurveObj* a = AddSquare(source, {0, 0, 10, 10}, 0);
  TznCurveObj* b = AddSquare(source, {5, 5, 15, 15}, 0);
  AddSquare(source, {50, 50, 60, 60}, 0);
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  source->WorkSpace = &inches;
  TRef<TClipboardObject> bundle = CopyOf(source, {b, a});
  // The document holds a bare pointer to a local object, so it is taken back before inches goes
  // out of scope. The caption was already formatted during the copy and does not need it any more.
  source->WorkSpace = nullptr;
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->GetObjectCount(), 2);
  EXPECT_NE(bundle->GetObject(0), a) << "copies, in stacking order";
  EXPECT_NEAR(dynamic_cast<TznCurveObj*>(bundle->GetObject(0))->GetLocalBounds().Right, 10, 0.01);
  EXPECT_EQ(bundle->Caption, "2 Items.  (" + inches.FormatPoint(0, 0, 0) + " -> " + inches.FormatPoint(15, 15, 0) + ")")
      << "in the units of the copied document";
  ASSERT_NE(bundle->Thumbnail, nullptr);
  EXPECT_EQ(bundle->Thumbnail->Width(), 120);
  EXPECT_EQ(bundle->Thumbnail->Height(), 120);
  EXPECT_EQ(bundle->GetResources()->GetID(), source->GetID());
  EXPECT_FALSE(bundle->Place);
}

// The square counts once and the clone is replaced by its two shown links, x and y, which makes 3
// objects with x at index 1.
TEST_F(ClipboardCommands, CopyOfACloneHoldsWhatItShows) {
  TznCurveObj* a = AddSquare(source, {0, 0, 10, 10}, 0);
  auto* clone = new TFakeClone("C", {"x", "y"});
  PageOf(source)->AddChild(clone, -1, false);
  TRef<TClipboardObject> bundle = CopyOf(source, {a, clone});
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->GetObjectCount(), 3);
  EXPECT_EQ(dynamic_cast<TNamedLink*>(bundle->GetObject(1))->Name, "x");
  EXPECT_EQ(bundle->Caption.rfind("3 Items.", 0), 0u) << bundle->Caption;
}

TEST_F(ClipboardCommands, CopyWithoutAnythingSelectedGivesNothing) {
  EXPECT_EQ(CopySelectionToClipboardObject(nullptr), nullptr);
  // Unselected content is present throughout, so the null results below come from the selection
  // and not from an empty page.
  AddSquare(source, {0, 0, 10, 10}, 0);
  Select(source, {PageOf(source)});
  EXPECT_EQ(CopySelectionToClipboardObject(source), nullptr) << "a page is no object to copy";
  source->Selection->Clear();
  EXPECT_EQ(CopySelectionToClipboardObject(source), nullptr);
  TRef<TNamedLink> loose = MakeRef<TNamedLink>("x", 300);
  Select(source, {loose.get()});
  EXPECT_EQ(CopySelectionToClipboardObject(source), nullptr) << "a link without parent";
}

TEST_F(ClipboardCommands, PastingTwiceAddsTwoIndependentSetsOnTop) {
  TznCurveObj* a = AddSquare(source, {0, 0, 10, 10}, 0);
  TznCurveObj* b = AddSquare(source, {20, 0, 30, 10}, 0);
  // Only a gets a link number, so its copies are the ones that have to be renumbered. Sharing a
  // number with the original would make two objects answer to it.
  a->SetLinkNumber(NextLinkNumber());
  TRef<TClipboardObject> bundle = CopyOf(source, {a, b});
  for (int round = 1; round <= 2; ++round) {
    TRef<TZnUndo> step = PasteClipboardObject(TargetOf(source), bundle.get());
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetCaption(), "Paste");
    ASSERT_TRUE(Run(source, step));
    // Two originals plus two copies a round: 4 children after the first, 6 after the second.
    // Indexes 2 and 3 are the first paste, 4 and 5 the second, so 0, 2 and 4 are a and its copies,
    // and 5 is the last copy of b.
    ASSERT_EQ(PageOf(source)->GetChildCount(), 2 + 2 * round);
  }
  TznPageObj* page = PageOf(source);
  for (int32_t i = 2; i < 6; ++i) {
    EXPECT_NE(page->GetChildObj(i), bundle->GetObject(0));
    EXPECT_NE(page->GetChildObj(i), bundle->GetObject(1));
  }
  EXPECT_NE(page->GetChildObj(2), page->GetChildObj(4));
  for (int32_t i : {0, 2, 4}) EXPECT_GT(page->GetChildObj(i)->GetLinkNumber(), 0);
  EXPECT_NE(page->GetChildObj(2)->GetLinkNumber(), page->GetChildObj(0)->GetLinkNumber()) << "fresh link numbers";
  EXPECT_NE(page->GetChildObj(2)->GetLinkNumber(), page->GetChildObj(4)->GetLinkNumber());
  EXPECT_NEAR(dynamic_cast<TznCurveObj*>(page->GetChildObj(5))->GetLocalBounds().Left, 20, 0.01)
      << "in bundle order, where they stood";
  EXPECT_EQ(bundle->GetObject(0)->GetParentLink(), nullptr) << "the bundle keeps its own";
}

// The bundle is pasted into the target twice and then back into the source. Each paste may move
// the bundle's resources over to the receiving document, so the order of the three pastes matters:
// the second relies on the references left by the first, and the third has to map them back.
TEST_F(ClipboardCommands, PasteIntoAnotherDocumentMergesColoursOnce) {
  AddColour(source, 1, 0, 0);
  const int32_t green = AddColour(source, 0, 1, 0);
  TznCurveObj* a = AddSquare(source, {0, 0, 10, 10}, green);
  // These three colours differ from the green one, so it cannot be matched to an existing entry
  // and must be added, under a reference other than the one it had in the source.
  AddColour(target, 0, 0, 1);
  AddColour(target, 0.5f, 0.5f, 0.5f);
  AddColour(target, 1, 1, 0);
  const int32_t before = ColourCount(target);
  TRef<TClipboardObject> bundle = CopyOf(source, {a});

  ASSERT_TRUE(Run(target, PasteClipboardObject(TargetOf(target), bundle.get())));
  EXPECT_EQ(ColourCount(target), before + 1);
  const int32_t merged = dynamic_cast<TznCurveObj*>(PageOf(target)->GetChildObj(0))->GetFillData().GetFillRef();
  EXPECT_NE(merged, green);
  // The bundle now belongs to the target, which is how the next paste can tell that its references
  // already fit.
  EXPECT_EQ(bundle->GetResources()->GetID(), target->GetID());

  ASSERT_TRUE(Run(target, PasteClipboardObject(TargetOf(target), bundle.get())));
  EXPECT_EQ(ColourCount(target), before + 1) << "merged once";
  EXPECT_EQ(dynamic_cast<TznCurveObj*>(PageOf(target)->GetChildObj(1))->GetFillData().GetFillRef(), merged)
      << "the second paste refers to the same colour";
  EXPECT_EQ(a->GetFillData().GetFillRef(), green) << "the source keeps its own";

  ASSERT_TRUE(Run(source, PasteClipboardObject(TargetOf(source), bundle.get())));
  EXPECT_EQ(dynamic_cast<TznCurveObj*>(PageOf(source)->GetChildObj(1))->GetFillData().GetFillRef(), green)
      << "back in the first document the colour is found again";
}

// Each call lacks one part: the bundle, the place to paste into while the document is given, and
// finally the whole target.
TEST_F(ClipboardCommands, PasteWithoutBundleOrTargetGivesNothing) {
  TznCurveObj* a = AddSquare(source, {0, 0, 10, 10}, 0);
  TRef<TClipboardObject> bundle = CopyOf(source, {a});
  EXPECT_EQ(PasteClipboardObject(TargetOf(source), nullptr), nullptr);
  EXPECT_EQ(PasteClipboardObject({source, nullptr}, bundle.get()), nullptr);
  EXPECT_EQ(PasteClipboardObject({}, bundle.get()), nullptr);
}

class EffectPaste : public ClipboardCommands {
 protected:
  void SetUp() override {
    ClipboardCommands::SetUp();
    // Makes the fake the class used for the effect group type code, so the paste code can create
    // one when it needs a new group. The reader callback returns null because no test here loads a
    // group from stored data.
    CreatePersistantLinkFactory().RegisterClass(kTypeCodeEffectGroup, &TFakeEffectGroup::LinkClass,
                                                [](const TObjDataRec*, IDataBlockServer*) -> TRef<TZnLink> {
                                                  return nullptr;
                                                });
  }
  void TearDown() override {
    // The factory is global and has to go with the test;
    // EffectsWithoutAnEffectGroupClassGiveNothing depends on finding no registered class.
    FreePersistantLinkFactory();
    ClipboardCommands::TearDown();
  }
  // A bundle of effect objects of the given names.
  static TRef<TClipboardObject> EffectBundle(std::initializer_list<const char*> names) {
    auto objects = std::make_unique<TReleaseList<TZnLink>>();
    // Detach gives up the local reference, so the release list becomes the one that frees the
    // effect.
    for (const char* name : names) objects->Add(MakeRef<TFakeEffect>(name, 3).Detach());
    return MakeRef<TClipboardObject>(std::move(objects), MakeRef<TDocResourceList>());
  }
};

// The selected object is a child of the group, and the paste finds the group through it. The
// caption comes from MakeInsertEffectUndo, which proves the step was built by the existing group.
// Child 0 is the member, so the pasted effect is child 1, and it is a copy, leaving the bundle
// usable for another paste.
TEST_F(EffectPaste, OneEffectJoinsTheEffectGroupOfTheSelectedObject) {
  auto* group = new TFakeEffectGroup;
  PageOf(target)->AddChild(group, -1, false);
  auto* member = new TNamedLink("m", 300);
  group->AddChild(member, -1, false);
  Select(target, {member});
  TRef<TClipboardObject> bundle = EffectBundle({"Glow"});
  ASSERT_TRUE(ClipboardHasEffects(bundle.get()));
  TRef<TZnUndo> step = PasteClipboardObject(TargetOf(target), bundle.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Insert: Glow");
  ASSERT_TRUE(Run(target, step));
  ASSERT_EQ(group->GetChildCount(), 2);
  EXPECT_NE(group->GetChildObj(1), bundle->GetObject(0));
}

// The selected squares have no effect group around them, so the paste creates one, gives it both
// effects and calls AddEffects with the two selected objects. The step is checked but not run.
TEST_F(EffectPaste, SeveralEffectsGoThroughANewEffectGroup) {
  TznCurveObj* a = AddSquare(target, {0, 0, 10, 10}, 0);
  TznCurveObj* b = AddSquare(target, {20, 0, 30, 10}, 0);
  Select(target, {a, b});
  TRef<TClipboardObject> bundle = EffectBundle({"Glow", "Shadow"});
  TRef<TZnUndo> step = PasteClipboardObject(TargetOf(target), bundle.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Add Effect(s)");
  EXPECT_EQ(TFakeEffectGroup::LastEffectCount, 2);
  EXPECT_EQ(TFakeEffectGroup::LastSelectionCount, 2);
  // The step is still held at this point, so it must not keep the temporary group alive either.
  EXPECT_EQ(TFakeEffectGroup::Alive, 0) << "the group that carried the effects is gone";
  EXPECT_EQ(PasteEffectsIntoGroup(TargetOf(target), nullptr), nullptr);
  target->Selection->Clear();
  EXPECT_EQ(PasteEffectsIntoGroup(TargetOf(target), bundle.get()), nullptr) << "nothing selected";
}

// An effect and a selected object are present as in the fixture above, but no class is registered
// for the effect group type code. Without a group to carry the effect the paste yields no step.
TEST_F(ClipboardCommands, EffectsWithoutAnEffectGroupClassGiveNothing) {
  TznCurveObj* a = AddSquare(target, {0, 0, 10, 10}, 0);
  Select(target, {a});
  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  objects->Add(MakeRef<TFakeEffect>("Glow", 3).Detach());
  auto bundle = MakeRef<TClipboardObject>(std::move(objects), MakeRef<TDocResourceList>());
  EXPECT_EQ(PasteClipboardObject(TargetOf(target), bundle.get()), nullptr);
}

TEST_F(ClipboardCommands, GroupedInsertPutsOneNamedGroupIntoThePasteMode) {
  TznCurveObj* a = AddSquare(source, {0, 0, 10, 10}, 0);
  TznCurveObj* b = AddSquare(source, {20, 0, 30, 10}, 0);
  TznCurveObj* c = AddSquare(source, {40, 0, 50, 10}, 0);
  TRef<TClipboardObject> bundle = CopyOf(source, {a, b, c});
  InsertClipboardObject(*state, bundle.get(), true);
  ASSERT_EQ(state->PasteList.size(), 1u);
  auto* group = dynamic_cast<TZnGroupObj*>(state->PasteList.front().get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetChildCount(), 3);
  // The group stores its name as UTF-16 while the caption is UTF-8, so the caption is converted
  // before comparing.
  EXPECT_EQ(group->GetState(false).Name.GetText(), Utf8ToUtf16(bundle->Caption));
  EXPECT_EQ(state->PasteCaption, bundle->Caption);
  EXPECT_EQ(state->GetActiveEditModeID(), kModePaste);
  EXPECT_EQ(bundle->GetObject(0)->GetParentLink(), nullptr) << "the paste mode gets copies";
}

TEST_F(ClipboardCommands, UngroupedInsertListsEveryObject) {
  TznCurveObj* a = AddSquare(source, {0, 0, 10, 10}, 0);
  TznCurveObj* b = AddSquare(source, {20, 0, 30, 10}, 0);
  TRef<TClipboardObject> bundle = CopyOf(source, {a, b});
  // One old entry tells replacing from appending: the insert below must leave 2 entries, where
  // appending would leave 3.
  state->SetPasteList({TRef<IInterface>(static_cast<IznLinkObj*>(a))}, "old");
  InsertClipboardObject(*state, bundle.get(), false);
  EXPECT_EQ(state->PasteList.size(), 2u) << "the old list is cleared first";
  EXPECT_EQ(state->PasteCaption, bundle->Caption);
  // A null bundle returns before the list is cleared, so the earlier two entries survive.
  InsertClipboardObject(*state, nullptr, false);
  EXPECT_EQ(state->PasteList.size(), 2u);
}

TEST_F(ClipboardCommands, AGroupPlacedAloneTakesTheCaptionAsItsName) {
  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  objects->Add(MakeRef<TZnGroupObj>().Detach());
  auto bundle = MakeRef<TClipboardObject>(std::move(objects), MakeRef<TDocResourceList>());
  // A bundle built by hand has no caption from a copy, so the test supplies one.
  bundle->Caption = "Logo";
  const TInterfaceList list = BundleObjectsToPlace(target, bundle.get(), true);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(dynamic_cast<TZnGroupObj*>(list.front().get())->GetState(false).Name.GetText(), u"Logo");
  // Without a document nothing is placed, even though the bundle is valid, and the caller gets an
  // empty list.
  EXPECT_TRUE(BundleObjectsToPlace(nullptr, bundle.get(), true).empty());
}

}  // namespace
}  // namespace zn::test
