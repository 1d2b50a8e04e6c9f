#pragma once
// Reading the components of a tool store into tool records: which record
// each class of component fills, where its texts come from, and which slot
// and default parent its slot type gives. The records go to a sink (the
// tool builder), which makes the tools.
#include "framework/builder/tool_records.h"

namespace zn {

class TBaseToolComponent;
class TToolComponentStore;

// Builds every tool component of Store in store order; a component whose
// record is inconsistent (an assertion failure) is reported to the sink
// and left out.
void BuildFromStore(const TToolComponentStore& store, IToolRecordSink& sink);
// Components with Tag 1 are skipped. Assertion failures: "Unknown
// toolcomponent" for a tool component of no known kind, "Unknown Slottype".
void BuildComponent(const TBaseToolComponent& component, IToolRecordSink& sink);

}  // namespace zn
