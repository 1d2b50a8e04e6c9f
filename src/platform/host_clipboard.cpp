/*
 * Holds the installed clipboard in an atomic pointer, so a thread that loads it also sees its
 * prior setup.
 */
#include "platform/host_clipboard.h"

#include <atomic>

namespace zn {
namespace {

std::atomic<IHostClipboard*> gInstalledClipboard{nullptr};

}  // namespace

IHostClipboard* HostClipboard() { return gInstalledClipboard.load(std::memory_order_acquire); }

IHostClipboard* InstallHostClipboard(IHostClipboard* clipboard) {
  return gInstalledClipboard.exchange(clipboard, std::memory_order_acq_rel);
}

}  // namespace zn
