#pragma once
// The context engine: the registry and evaluator of availability items. It
// holds the items of the context files the GUI definition names, compiles
// the expressions that action engines build at run time, evaluates every
// item once per GUI rebuild, and answers availability questions by item ID
// from the memo of the last pass. Next to the items it keeps context-help
// entries; after each pass the first entry whose item is true names the
// help page to show.
//
// Item IDs of context files and IDs the engine gives share one number
// space; the engine's counter starts at kFirstContextItemID and moves past
// every ID a loaded line carries, so a compiled item never takes the ID of a
// loaded one.
//
// One engine per program, held by the shell context. GUI thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/delegate.h"
#include "foundation/lookup_list.h"
#include "framework/contexts/context_items.h"

namespace zn {

class TPropertyOrical;

// The answer for an explicit item's StateID (the tool manager's state items).
using TExplicitContextEvent = TDelegate<bool(int32_t stateID)>;

class TContextEngine {
 public:
  // Oracle (borrowed) publishes the property values simple items compare.
  explicit TContextEngine(const TPropertyOrical& oracle);
  ~TContextEngine();
  TContextEngine(const TContextEngine&) = delete;
  TContextEngine& operator=(const TContextEngine&) = delete;

  // AddContextLine for every non-empty line, in order.
  void LoadContexts(const std::vector<std::string>& lines);
  // Lists the item of one line under its ID (a line without an ID gets the
  // counter's next) and returns that ID; -1 when the line is no item. A line
  // whose ID is taken is not listed: the first item stays.
  int32_t AddContextLine(std::string_view line);
  // The hash index of the items, for constant-time answers.
  void BuildIndex();

  // AddContextHelpLine for every line.
  void LoadContextHelp(const std::vector<std::string>& lines);
  // Takes "$XXXXXXXX=help text" (the "=" the tenth character, the text not
  // empty); other lines are skipped.
  void AddContextHelpLine(std::string_view line);

  // Compiles an expression and lists its items; the root item's ID, 0 when
  // it did not build, -1 when it did not parse or is empty. New items read
  // false until the next pass.
  int32_t CompileContext(std::string_view text);

  // The evaluation pass: every item once, then the help text.
  void EvaluateAll();
  // The item's value from the last pass; false for an unknown ID.
  bool GetContextValue(int32_t id) const;

  // "$ID<tab>text<tab>True|False" per item in ID order.
  std::vector<std::string> DumpContexts() const;
  // "$ID<tab>help text" per help entry in list order.
  std::vector<std::string> ListContextHelp() const;

  // The help text the last pass chose; empty when none.
  const std::string& HelpText() const { return helpText_; }
  int32_t NextID() const { return nextID_; }
  int32_t ItemCount() const { return items_.GetCount(); }
  // The listed item of ID (borrowed), or null.
  TContextScript* FindItem(int32_t id) const { return items_.Find(id); }

  // The tool manager's GetStateOf; explicit items are false while unset.
  TExplicitContextEvent OnExplicit;

 private:
  struct THelpEntry {
    std::string Text;
    int32_t ItemID;
  };

  // Lists Item under its ID with a reference of the list's own; false when
  // the ID is taken.
  bool ListItem(TContextScript* item);
  void Evaluate(TContextScript* root);
  void EvaluateLeaf(TContextScript& item) const;
  bool EvaluateSimple(const TSimpleContext& item) const;

  const TPropertyOrical& oracle_;
  TLookupList<TContextScript> items_;
  int32_t nextID_ = kFirstContextItemID;
  std::vector<THelpEntry> helpList_;
  std::string helpText_;
};

}  // namespace zn
