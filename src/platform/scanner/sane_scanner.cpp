/*
 * Lists scanners and scans one page through the SANE C library. Both public functions open a
 * session of their own and take the device list from it. A scan then opens the device by name,
 * asks for colour and a resolution near 300 dpi, reads one to three raw frames and leaves it to
 * AssembleScannedPage to turn them into rows. The session is declared before the device, so the
 * device is cancelled and closed before sane_exit runs.
 */
#include "platform/scanner/sane_scanner.h"

#include "platform/scanner/scan_frames.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zn {
namespace {

constexpr double kWantedDpi = 300;
constexpr SANE_Int kReadChunk = 64 * 1024;

// The SANE library for the span of one call; sane_exit closes every device.
class TSaneSession {
 public:
  TSaneSession() {
    SANE_Int version = 0;
    ok_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
  }
  ~TSaneSession() {
    if (ok_) sane_exit();
  }
  TSaneSession(const TSaneSession&) = delete;
  TSaneSession& operator=(const TSaneSession&) = delete;
  bool Ok() const { return ok_; }

  // Copies names and captions into strings, because the list belongs to SANE and is valid only
  // until the next sane_get_devices or sane_exit. A failed start or query gives an empty list.
  std::vector<TScannerDevice> Devices() const {
    std::vector<TScannerDevice> devices;
    const SANE_Device** list = nullptr;
    if (!ok_ || sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return devices;
    for (; *list; ++list) {
      const SANE_Device& d = **list;
      std::string caption = std::string(d.vendor ? d.vendor : "") + " " + (d.model ? d.model : "");
      if (caption == " ") caption = d.name;
      devices.push_back({d.name ? d.name : "", caption});
    }
    return devices;
  }

 private:
  bool ok_ = false;
};

// An open device, cancelled and closed when it goes.
class TSaneDevice {
 public:
  explicit TSaneDevice(const std::string& name) {
    if (sane_open(name.c_str(), &handle_) != SANE_STATUS_GOOD) handle_ = nullptr;
  }
  ~TSaneDevice() {
    if (!handle_) return;
    sane_cancel(handle_);
    sane_close(handle_);
  }
  TSaneDevice(const TSaneDevice&) = delete;
  TSaneDevice& operator=(const TSaneDevice&) = delete;
  SANE_Handle Handle() const { return handle_; }

  // The number of the settable, active option named Name; -1 when none.
  SANE_Int FindOption(const char* name) const {
    // Option 0 holds the number of options, so the search starts at 1; a null descriptor marks the
    // end.
    for (SANE_Int n = 1;; ++n) {
      const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle_, n);
      if (!d) return -1;
      if (d->name && std::strcmp(d->name, name) == 0)
        return SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap) ? n : -1;
    }
  }

  // Colour when the device lists it among its modes.
  void PreferColour() {
    const SANE_Int n = FindOption(SANE_NAME_SCAN_MODE);
    if (n < 0) return;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle_, n);
    if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return;
    for (const SANE_String_Const* mode = d->constraint.string_list; *mode; ++mode)
      if (std::strcmp(*mode, SANE_VALUE_SCAN_MODE_COLOR) == 0) {
        // The buffer is writable and at least as large as the option, since a backend may write
        // the value it settled on back into it. The zero fill and the size - 1 below keep the text
        // terminated.
        std::vector<char> value(static_cast<size_t>(std::max<SANE_Int>(d->size, 16)), 0);
        std::strncpy(value.data(), *mode, value.size() - 1);
        sane_control_option(handle_, n, SANE_ACTION_SET_VALUE, value.data(), nullptr);
        return;
      }
  }

  // The resolution the device allows nearest to the wanted one.
  void PreferResolution(double dpi) {
    const SANE_Int n = FindOption(SANE_NAME_SCAN_RESOLUTION);
    if (n < 0) return;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle_, n);
    // Only a single word can be set from the one SANE_Word below, so an option holding an array of
    // them is left alone.
    if ((d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word)) return;
    const bool fixed = d->type == SANE_TYPE_FIXED;
    auto toDpi = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : double(w); };
    auto toWord = [fixed](double v) { return fixed ? SANE_FIX(v) : SANE_Word(std::lround(v)); };
    double chosen = dpi;
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
      const SANE_Range& r = *d->constraint.range;
      chosen = std::clamp(dpi, toDpi(r.min), toDpi(r.max));
      // Allowed values lie whole steps above the minimum: with minimum 50 and step 80, 300 becomes
      // 50 + round(3.125) * 80 = 290.
      if (r.quant > 0) chosen = toDpi(r.min) + std::round((chosen - toDpi(r.min)) / toDpi(r.quant)) * toDpi(r.quant);
    } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
      // The first word is the count and the values follow: for {3, 150, 400, 600} and 300 dpi the
      // choice goes from 150 to 400 and stays there. On a tie the earlier value is kept.
      const SANE_Word* list = d->constraint.word_list;
      if (list[0] <= 0) return;
      chosen = toDpi(list[1]);
      for (SANE_Word i = 2; i <= list[0]; ++i)
        if (std::abs(toDpi(list[i]) - dpi) < std::abs(chosen - dpi)) chosen = toDpi(list[i]);
    }
    SANE_Word value = toWord(chosen);
    sane_control_option(handle_, n, SANE_ACTION_SET_VALUE, &value, nullptr);
  }

 private:
  SANE_Handle handle_ = nullptr;
};

// Starts the next frame and reads it to its end. The parameters are asked for after sane_start,
// when they are exact and no longer an estimate.
bool ReadFrame(SANE_Handle handle, size_t maxBytes, TScanFrame& frame, std::string& error) {
  SANE_Status status = sane_start(handle);
  if (status == SANE_STATUS_GOOD) status = sane_get_parameters(handle, &frame.Params);
  if (status != SANE_STATUS_GOOD) {
    error = sane_strstatus(status);
    return false;
  }
  const SANE_Parameters& p = frame.Params;
  if (!ScanFrameReadable(p)) {
    error = "The scanner sends a picture format that cannot be read";
    return false;
  }
  // The line count is -1 when the device does not know the length beforehand, so it serves only to
  // reserve memory, never to decide when to stop.
  if (p.lines > 0) frame.Bytes.reserve(std::min(maxBytes, size_t(p.lines) * size_t(p.bytes_per_line)));
  std::vector<uint8_t> chunk(kReadChunk);
  for (;;) {
    SANE_Int length = 0;
    status = sane_read(handle, chunk.data(), kReadChunk, &length);
    if (status == SANE_STATUS_EOF) break;
    if (status != SANE_STATUS_GOOD) {
      error = sane_strstatus(status);
      return false;
    }
    // Tested before the bytes are added, so a frame never grows past the limit. The caller allows
    // six bytes a pixel, enough for 16-bit RGB, plus one chunk: 1000 pixels give 6000 + 65536 =
    // 71536 bytes.
    if (frame.Bytes.size() + size_t(length) > maxBytes) {
      error = "The scanned page is too large";
      return false;
    }
    frame.Bytes.insert(frame.Bytes.end(), chunk.begin(), chunk.begin() + length);
  }
  return true;
}

}  // namespace

std::vector<TScannerDevice> ListScannerDevices() {
  const TSaneSession session;
  return session.Devices();
}

bool AcquireScannerPage(int32_t index, int64_t maxPixels, TScannedPage& page, std::string& error) {
  page = TScannedPage{};
  const TSaneSession session;
  if (!session.Ok()) {
    error = "The scanner library cannot be started";
    return false;
  }
  const std::vector<TScannerDevice> devices = session.Devices();
  // The index counts in the list fetched just now, in this session.
  if (index < 0 || index >= static_cast<int32_t>(devices.size())) {
    error = "The scanner is not connected";
    return false;
  }
  TSaneDevice device(devices[size_t(index)].Name);
  if (!device.Handle()) {
    error = "The scanner cannot be opened";
    return false;
  }
  device.PreferColour();
  device.PreferResolution(kWantedDpi);

  // Colour comes in one frame, or in three of one channel each.
  const size_t maxBytes = size_t(maxPixels) * 6 + kReadChunk;
  std::vector<TScanFrame> frames;
  for (;;) {
    TScanFrame frame;
    if (!ReadFrame(device.Handle(), maxBytes, frame, error)) return false;
    frames.push_back(std::move(frame));
    // Each turn starts a new frame on the same device; three are enough for separate red, green
    // and blue, even if the device does not mark the last one.
    if (frames.back().Params.last_frame || frames.size() == 3) break;
  }
  return AssembleScannedPage(frames, maxPixels, page, error);
}

}  // namespace zn
