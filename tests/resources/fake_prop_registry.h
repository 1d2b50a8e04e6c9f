#pragma once
// A property registry for start-up tests: it keeps what the start-up steps
// register, by number.
#include <cstdint>
#include <map>
#include <tuple>

#include "resources/prop_formatter.h"

namespace zn::test {

class TFakePropRegistry final : public IPropRegistry {
 public:
  void RegisterPainter(int32_t id, TRef<IDynamicPainter> painter) override { Painters[id] = std::move(painter); }
  void RegisterFormatter(int32_t id, TRef<IPropFormatter> formatter) override {
    Formatters[id] = std::move(formatter);
  }
  void SetPropertyPainters(int32_t propID, int32_t painterID, int32_t editPainterID, int32_t actionID) override {
    Properties[propID] = {painterID, editPainterID, actionID};
  }

  std::map<int32_t, TRef<IDynamicPainter>> Painters;
  std::map<int32_t, TRef<IPropFormatter>> Formatters;
  // Painter, edit painter and edit action of each property.
  std::map<int32_t, std::tuple<int32_t, int32_t, int32_t>> Properties;
};

}  // namespace zn::test
