/*
 * Holds the two server pointers in separate atomics, so replacing one leaves the other alone.
 */
#include "geometry/outline/cap_servers.h"

#include <atomic>

namespace zn {
namespace {

std::atomic<IEndCapServer*> gEndCapServer{nullptr};
std::atomic<IDashCapServer*> gDashCapServer{nullptr};

}  // namespace

// The acquire pairs with the release in the setter: a reader that gets the pointer also sees what
// was written before it was installed.
IEndCapServer* GlobalEndCapServer() { return gEndCapServer.load(std::memory_order_acquire); }

IDashCapServer* GlobalDashCapServer() { return gDashCapServer.load(std::memory_order_acquire); }

IEndCapServer* SetGlobalEndCapServer(IEndCapServer* server) {
  return gEndCapServer.exchange(server, std::memory_order_acq_rel);
}

IDashCapServer* SetGlobalDashCapServer(IDashCapServer* server) {
  return gDashCapServer.exchange(server, std::memory_order_acq_rel);
}

}  // namespace zn
