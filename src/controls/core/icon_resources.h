#pragma once
// Named icon pictures of the program ("OM_Group", "ICON_INFO", ...), the
// stand-in for icon resources bound into the program file. A folder holds one
// PNG per name and size: <folder>/<size>/<Name>.png.
#include <cstdint>
#include <string>

#include <QImage>

namespace zn {

class IIconResources {
 public:
  virtual ~IIconResources() = default;
  // The icon Name at Size x Size pixels (ARGB32), or a null image when there
  // is no such icon or it cannot be read.
  virtual QImage LoadIcon(const std::string& name, int32_t size) const = 0;
};

// Icon names are letters, digits and underscores; anything else could reach
// outside the folder and names no icon.
bool IsIconResourceName(const std::string& name);

class TIconFolder : public IIconResources {
 public:
  explicit TIconFolder(std::string folder) : folder_(std::move(folder)) {}
  // The picture drawn for Size; without one, the nearest larger picture
  // (else the largest) scaled smoothly to Size.
  QImage LoadIcon(const std::string& name, int32_t size) const override;

 private:
  std::string folder_;
};

}  // namespace zn
