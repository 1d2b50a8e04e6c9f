#pragma once
// The stage of the curve action tests: a document with one page, the
// welding fixture's objects, a property oracle the tests publish into, and
// the engine on that document with dialogs that answer as the test says.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/welding/weld_fixture.h"
#include "editing/curve_actions/curve_action_engine.h"
#include "editing/nodes/exact_segments.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"

namespace zn::test {

class CurveActionFixture : public WeldFixture {
 protected:
  void SetUp() override {
    WeldFixture::SetUp();
    previousOracle = SetPropertyOrical(std::make_unique<TPropertyOrical>());
    dialogs.CreateStripes = [this](const TInterfaceList& items, const TRect2D& bounds, std::vector<TRect2D>& out) {
      ++stripeDialogs;
      shownItems = items.size();
      shownBounds = bounds;
      out = stripes;
      return accept;
    };
    dialogs.CreateOutline = [this](TZnDocument&) { return Answer(); };
    dialogs.CreateEngravingFill = [this](TZnDocument&) { return Answer(); };
  }
  void TearDown() override {
    engine.Reset();
    SetShowExactSegments(false);
    WeldFixture::TearDown();
    SetPropertyOrical(std::move(previousOracle));
  }

  // The engine, made on first use so that tests may change the dialogs
  // and settings first.
  TCurveActionEngine& Engine() {
    if (!engine) {
      TCurveActionHost host;
      host.ActiveDocument = [this] { return doc.get(); };
      host.ActivePage = [this]() -> TZnLink* { return page; };
      host.ActiveEditModeID = [] { return 3; };
      host.SetSelection = [this](const TInterfaceList& items) { doc->Selection->SetList(items); };
      engine = TRef<TCurveActionEngine>::Adopt(new TCurveActionEngine(std::move(host), dialogs));
    }
    return *engine;
  }

  // Publishes these properties (and nothing else).
  void Publish(std::initializer_list<std::pair<int32_t, int32_t>> values) {
    auto list = std::make_unique<TPublishedDatalist>();
    for (auto [id, value] : values) list->Add(std::make_unique<TDataInt>(id, value));
    PublishList(std::move(list));
  }
  void PublishList(std::unique_ptr<TPublishedDatalist> list) {
    PropertyOrical().PropDispatcher.Publish(std::move(list), nullptr);
  }
  // An editable selection of Count objects.
  void PublishSelection(int32_t count) { Publish({{161, count}, {162, 2}}); }

  std::vector<int32_t> PublishedActions() {
    TActionDatalist list;
    Engine().PublishActions(list, 1);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetItem(i)->ID);
    return ids;
  }
  // Runs the published action; a failure when it is not published.
  void Run(int32_t actionID) {
    TActionDatalist list;
    Engine().PublishActions(list, 1);
    auto* action = dynamic_cast<TDataAction*>(list.Find(actionID));
    ASSERT_NE(action, nullptr) << actionID << " not published";
    action->Action(nullptr);
  }
  int32_t UndoCount() const { return doc->UndoMan->GetUndoCount(); }
  std::string LastCaption() const {
    const auto& list = doc->UndoMan->UndoList();
    return list.Count() > 0 ? list[list.Count() - 1]->GetCaption() : std::string();
  }

  TRef<TCompoundGeo> Answer() {
    ++outlineDialogs;
    if (!accept || !outline) return nullptr;
    auto geo = TCompoundGeo::Create();
    geo->Add(outline->Clone());
    return geo;
  }

  TCurveActionDialogs dialogs;
  TRef<TCurveActionEngine> engine;
  std::unique_ptr<TPropertyOrical> previousOracle;
  bool accept = true;
  // What the stripes dialog answers, and what it was shown.
  std::vector<TRect2D> stripes;
  int stripeDialogs = 0;
  size_t shownItems = 0;
  TRect2D shownBounds{};
  // What the outline and engraving dialogs answer.
  TGeoCurvePtr outline;
  int outlineDialogs = 0;
};

}  // namespace zn::test
