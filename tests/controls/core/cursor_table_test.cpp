/*
 * Checks how cursors get from a text table and PNG files to numbered entries. First the parser of
 * names and hot spots is tested alone, then the mapping from numbers to names, then loading from a
 * temporary folder. A bad picture is skipped, while a damaged table line throws.
 */
#include "controls/core/cursor_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "controls/core/icon_fixtures.h"
#include "foundation/read_error.h"

namespace zn {
namespace {

TEST(CursorSpots, ReadsNamesAndHotSpots) {
  // Comment lines, blank lines, a CRLF ending, leading spaces and tabs are accepted, and 127 is
  // still a valid coordinate.
  const auto spots = ReadCursorSpots("# name x y\n\nCUR2 3 4\r\n  ICON_NODE0\t0 127\n");
  ASSERT_EQ(spots.size(), 2u);
  EXPECT_EQ(spots[0], (TCursorSpot{"CUR2", 3, 4}));
  EXPECT_EQ(spots[1], (TCursorSpot{"ICON_NODE0", 0, 127}));
  EXPECT_TRUE(ReadCursorSpots("").empty());
}

// 128 is one past the limit, and a repeated name is an error too. Only the start of the message is
// compared, not the line number after it.
TEST(CursorSpots, DamagedLinesNameTheirLine) {
  const char* bad[] = {"CUR1 3",      "CUR1 3 4 5",  "CUR1 -1 4", "CUR1 3 128", "CUR1 3x 4",
                       "../CUR1 3 4", "CUR1 3 99999999999", "CUR1 1 1\nCUR1 2 2"};
  for (const char* text : bad) {
    try {
      ReadCursorSpots(std::string("# header\n") + text);
      ADD_FAILURE() << text;
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, 5), "Line ") << text;
    }
  }
}

// The picture number is the cursor number less 100: 322 gives CUR222. Outside 101 to 322 the name
// is empty.
TEST(CursorTable, NumbersMapToPictureNames) {
  EXPECT_EQ(NumberedCursorName(101), "CUR1");
  EXPECT_EQ(NumberedCursorName(322), "CUR222");
  EXPECT_EQ(NumberedCursorName(100), "");
  EXPECT_EQ(NumberedCursorName(323), "");
}

class CursorFolderTest : public testing::Test {
 protected:
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void WritePicture(const QString& name, int size) {
    ASSERT_TRUE(test::SolidImage(size, 0xFF000000).save(dir_.filePath(name + ".png"), "PNG"));
  }
  std::string Folder() const { return dir_.path().toStdString(); }
  QTemporaryDir dir_;
};

TEST_F(CursorFolderTest, LoadsListedPicturesAndFallsBackToTheArrow) {
  Write("cursors.txt", "CUR1 5 6\nCUR31 1 1\nCUR40 40 1\nCUR50 1 1\nCUR300 1 1\nICON_NODE2 2 2\n");
  WritePicture("CUR1", 32);
  WritePicture("CUR31", 32);
  WritePicture("CUR40", 32);  // hot spot outside the picture
  Write("CUR50.png", "not a picture");
  WritePicture("ICON_NODE2", 32);
  TCursorTable table;
  // Only CUR1 and CUR31 count. CUR40 has its hot spot outside 32 pixels, CUR50 is no image, CUR300
  // is beyond the last number, and ICON_NODE2 is left to LoadNodeCursors.
  EXPECT_EQ(table.LoadCursorTable(Folder()), 2);
  EXPECT_TRUE(table.HasOwnCursor(101));
  EXPECT_TRUE(table.HasOwnCursor(131));
  EXPECT_FALSE(table.HasOwnCursor(140));
  EXPECT_FALSE(table.HasOwnCursor(150));
  EXPECT_EQ(table.Cursor(101).hotSpot(), QPoint(5, 6));
  EXPECT_EQ(table.Cursor(101).pixmap().size(), QSize(32, 32));
  EXPECT_EQ(table.Cursor(200).shape(), Qt::ArrowCursor);
  EXPECT_EQ(table.Cursor(-21).shape(), Qt::PointingHandCursor);

  const int16_t nodeIds[kNodeCursorCount] = {1, 2, 3, 4, 5};
  // ICON_NODE2 takes the id at index 2, which is 3; the other four nodes are not listed, so the
  // count is 1.
  EXPECT_EQ(table.LoadNodeCursors(Folder(), nodeIds), 1);
  EXPECT_TRUE(table.HasOwnCursor(3));
}

TEST_F(CursorFolderTest, OversizedPicturesAndMissingTablesLoadNothing) {
  TCursorTable table;
  EXPECT_EQ(table.LoadCursorTable(Folder()), 0);
  Write("cursors.txt", "CUR1 1 1\n");
  // The file is a valid picture one pixel over the size limit, so only its size can make the
  // loader skip it.
  WritePicture("CUR1", kMaxCursorSide + 1);
  EXPECT_EQ(table.LoadCursorTable(Folder()), 0);
  Write("cursors.txt", "CUR1 1\n");
  EXPECT_THROW(table.LoadCursorTable(Folder()), EReadError);
}

}  // namespace
}  // namespace zn
