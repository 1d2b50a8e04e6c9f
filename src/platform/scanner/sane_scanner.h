#pragma once
// Scanners, on SANE: the devices the installed backends find, and one page
// acquired from a device chosen by its place in that list. Each call opens
// and closes the SANE library on its own, so nothing stays claimed between
// scans. SANE reads its configuration from SANE_CONFIG_DIR when set (tests
// point it at a folder that enables only the "test" backend), else from the
// system's folder.
//
// A page comes back as 8-bit grey or 24-bit RGB rows (16-bit samples are cut
// to their high byte, line-art bits become grey), at most MaxPixels pixels;
// failures leave the page empty and say why in Error.
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

struct TScannedPage {
  enum TKind : uint8_t { Grey8, RGB24 };
  int32_t Width = 0;
  int32_t Height = 0;
  TKind Kind = Grey8;
  // Height rows of Width × (1 or 3) bytes, top row first, R, G, B order.
  std::vector<uint8_t> Pixels;
};

struct TScannerDevice {
  std::string Name;     // SANE's device name, "test:0"
  std::string Caption;  // "Vendor Model" as the user knows it
};

// The devices in the order SANE reports them; empty when there are none or
// the library cannot start.
std::vector<TScannerDevice> ListScannerDevices();

// Scans one page from the device at Index of ListScannerDevices: colour
// when the device offers it, at 300 dpi when it can. False with Error set
// when the device is missing, refuses, or the page is larger than MaxPixels.
bool AcquireScannerPage(int32_t index, int64_t maxPixels, TScannedPage& page, std::string& error);

}  // namespace zn
