#pragma once
// Interfaces of the global servers whose catalogue shows one category (a
// palette, a folder) at a time, and of the pickers and dialogs that need the
// server object behind a server interface.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"

namespace zn {

class ICategoryServer : public virtual IInterface {
 public:
  virtual int32_t GetCategoryCount() const = 0;
  // The category shown as catalogue; -1 for none.
  virtual int32_t GetCategoryIndex() const = 0;
  // Empty for a bad index.
  virtual std::string GetCategoryName(int32_t index) const = 0;
  // Shows category Index as the catalogue.
  virtual void SetCategoryIndex(int32_t index) = 0;
};

// The server object itself, with a reference for the caller.
class IServerObject : public virtual IInterface {
 public:
  virtual TRef<IInterface> GetServerObject() = 0;
};

// The server object itself, borrowed.
class IServerAccess : public virtual IInterface {
 public:
  virtual IInterface* GetServer() = 0;
};

}  // namespace zn
