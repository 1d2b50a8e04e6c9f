#pragma once
// Makes the document window forms. The application state decides the id,
// caption and command identifiers; the GUI layer installs the factory that
// builds the real MDI child (taking the window state of the active child),
// tests install fakes.
#include <array>
#include <cstdint>
#include <string>

#include "app/api/editing_interfaces.h"

namespace zn {

struct TDocWindowRequest {
  int32_t WindowID = -1;
  std::string Caption;
  // The form's two command identifiers.
  std::array<int32_t, 2> CommandIds{};
};

class IDocWindowFactory {
 public:
  virtual ~IDocWindowFactory() = default;
  // A new, unregistered and hidden window, or null when none can be made.
  virtual TRef<IEditWindow> CreateDocWindow(const TDocWindowRequest& request) = 0;
};

}  // namespace zn
