#pragma once
// The program's own mouse cursors. Cursor id 100 + n shows the picture named
// "CUR" followed by n (n = 1 to 222, ids 101 to 322); the five node cursors
// "ICON_NODE0" to "ICON_NODE4" go to ids the start-up names. Pictures are
// PNG files in a folder, with their hot spots in the folder's table file:
//
//   # name  hot-x  hot-y
//   CUR31   9 9
//
// An id without a picture of its own shows the arrow.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <QCursor>
#include <QImage>

namespace zn {

inline constexpr int16_t kFirstNumberedCursor = 101;
inline constexpr int16_t kLastNumberedCursor = 322;
inline constexpr int32_t kNodeCursorCount = 5;
inline constexpr const char* kCursorTableFile = "cursors.txt";
// Cursor pictures are at most this many pixels a side.
inline constexpr int32_t kMaxCursorSide = 128;

struct TCursorSpot {
  std::string Name;
  int32_t HotX = 0;
  int32_t HotY = 0;
  friend bool operator==(const TCursorSpot&, const TCursorSpot&) = default;
};

// The entries of a hot-spot table. Blank lines and lines starting with '#'
// are skipped. Throws EReadError "Line N: ..." for a line that is not a
// name (letters, digits, underscores) and two numbers from 0 to 127, or a
// name given twice.
std::vector<TCursorSpot> ReadCursorSpots(std::string_view text);

// The picture name of cursor Id (101 .. 322): "CUR" + (Id - 100); empty for
// other ids.
std::string NumberedCursorName(int16_t id);

class TCursorTable {
 public:
  // Loads "CUR1" .. "CUR222" of Folder into ids 101 .. 322: every name in
  // the table whose picture reads. Returns how many were loaded; a folder
  // without a table loads none. Throws EReadError for a damaged table.
  int32_t LoadCursorTable(const std::string& folder);
  // Loads "ICON_NODE0" .. "ICON_NODE4" into Ids; the same rules.
  int32_t LoadNodeCursors(const std::string& folder, const int16_t (&ids)[kNodeCursorCount]);

  // The cursor for Id: the program's own picture, else the system cursor a
  // negative id names, else the arrow.
  QCursor Cursor(int16_t id) const;
  bool HasOwnCursor(int16_t id) const { return cursors_.count(id) != 0; }

 private:
  struct TOwnCursor {
    QImage Picture;
    int32_t HotX;
    int32_t HotY;
  };
  // Loads the names that Wanted maps to ids, from Folder's table.
  int32_t Load(const std::string& folder, const std::map<std::string, int16_t>& wanted);

  std::map<int16_t, TOwnCursor> cursors_;
};

}  // namespace zn
