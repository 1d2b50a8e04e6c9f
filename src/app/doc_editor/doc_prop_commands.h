#pragma once
// The document editor's command properties: integer properties whose
// setting runs a command with the value (a clip-art index, an effect kind, a
// tool id ...). As with actions, the ids are fixed here and the command
// groups bind the handlers; an id without a handler is neither published
// nor taken.
#include <cstdint>
#include <functional>
#include <map>

#include "foundation/data/data_list.h"

namespace zn {

class TDocEditor;
struct TDocPublishState;

enum : int32_t {
  kPropRecentCount = 100501,
  kPropNoCommand = 100504,    // accepted and ignored
  kPropAutoBackup = 100517,
};

// The ids a control may set as a one-shot command; 100131 is taken by
// SetPropData although it is not one of them.
bool IsDocCommandProp(int32_t id);

using TDocPropHandler = std::function<void(TDocEditor& editor, int32_t value)>;

class TDocPropCommands {
 public:
  // Binds the handler of a command property; an id that is no command
  // property of the editor is an assertion failure.
  void Bind(int32_t id, TDocPropHandler handler);
  bool IsBound(int32_t id) const { return handlers_.contains(id); }
  // Adds the published values of the bound properties whose condition
  // holds, and the recent-file count always.
  void Publish(TDataList& list, const TDocPublishState& state, int32_t recentCount, int32_t effectKind) const;
  // Runs the handler of Data's id with its integer; true when the id is
  // bound (also when Data gives no integer: then nothing runs).
  bool Execute(TDocEditor& editor, const TData& data) const;

 private:
  std::map<int32_t, TDocPropHandler> handlers_;
};

}  // namespace zn
