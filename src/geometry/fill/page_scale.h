#pragma once
// The document editor's scaling of default sizes to the current page, as
// the fill style needs it for preset line widths. The document editor
// installs itself here when it is created and removes itself when it is
// destroyed; users test the accessor for null before every use. Installing
// belongs to start-up and tests; reading is safe from any thread.

namespace zn {

class IPageScale {
 public:
  // Value x (the current page's longer side / 297 mm); Value unchanged
  // without a page size.
  virtual float ScaleToPage(float value) const = 0;

 protected:
  ~IPageScale() = default;
};

// The installed page scale, or null.
IPageScale* GlobalPageScale();
// Installs Scale (null removes it) and returns the one it replaces.
IPageScale* SetGlobalPageScale(IPageScale* scale);

}  // namespace zn
