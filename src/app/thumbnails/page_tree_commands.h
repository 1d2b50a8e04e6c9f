#pragma once
// What a document window's page thumbnail list asks of its owner: moving to
// a page and the page commands of the document editor, called with page
// indexes. The list itself changes nothing of the document.
#include <cstdint>

namespace zn {

// MoveSelectionToPage modes.
inline constexpr int32_t kMoveSelectionMove = 2;
inline constexpr int32_t kMoveSelectionCopy = 3;

class IPageTreeCommands {
 public:
  virtual ~IPageTreeCommands() = default;
  // The window shows page Index.
  virtual void GoToPage(int32_t index) = 0;
  virtual void EditPageSetup(int32_t tab) = 0;
  // Page Index shows page Master as background; -1 clears it.
  virtual void SetPageBackground(int32_t index, int32_t master) = 0;
  // A clone of page Source is inserted onto page Target.
  virtual void ClonePageOnto(int32_t source, int32_t target) = 0;
  virtual void NewPage() = 0;
  // -1 stands for the active page.
  virtual void DeletePage(int32_t index) = 0;
  virtual void MoveSelectionToPage(int32_t index, int32_t mode) = 0;
  // Page From moves before (After false) or after page To.
  virtual void MovePage(int32_t from, int32_t to, bool after) = 0;
};

}  // namespace zn
