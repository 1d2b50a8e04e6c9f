#include "platform/host_clipboard.h"

#include <atomic>

namespace zn {
namespace {

std::atomic<IHostClipboard*> gInstalled{nullptr};

}  // namespace

IHostClipboard* HostClipboard() { return gInstalled.load(std::memory_order_acquire); }

IHostClipboard* InstallHostClipboard(IHostClipboard* clipboard) {
  return gInstalled.exchange(clipboard, std::memory_order_acq_rel);
}

}  // namespace zn
