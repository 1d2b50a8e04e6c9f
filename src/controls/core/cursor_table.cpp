/*
 * Reads cursor pictures and their hot spots from a folder and hands out cursors by id. Both public
 * loaders build a map from picture name to id and pass it to Load, which walks the table and keeps
 * the entries that the map names and whose picture is usable. The whole table is parsed first, so
 * a malformed line throws before any of its cursors is stored, whereas a missing or unfit picture
 * only skips its entry. Loading an id again replaces its picture.
 */
#include "controls/core/cursor_table.h"

#include <QImageReader>
#include <QPixmap>
#include <charconv>
#include <set>

#include "controls/core/icon_resources.h"
#include "drawing/view/cursor_ids.h"
#include "foundation/read_error.h"
#include "platform/file_bytes.h"

namespace zn {

namespace {

// Splitting at '\r' as well lets lines with CR LF endings parse like any other. The words are
// views into Line and live only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseCoordinate(std::string_view word, int32_t& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12x" stops early and is refused, as is a number too large for
  // int32_t.
  return ec == std::errc() && end == word.data() + word.size() && value >= 0 && value < kMaxCursorSide;
}

QImage ReadCursorPicture(const std::string& fileName) {
  QImageReader reader(QString::fromStdString(fileName), "PNG");
  const QSize declared = reader.size();
  // The declared size is checked before the pixels are decoded; a side of exactly 128 still
  // passes.
  if (!declared.isValid() || declared.width() > kMaxCursorSide || declared.height() > kMaxCursorSide) return {};
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

std::vector<TCursorSpot> ReadCursorSpots(std::string_view text) {
  std::vector<TCursorSpot> spots;
  std::set<std::string, std::less<>> names;
  int lineNo = 0;
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    // A last line without a newline leaves the text empty, which ends the loop.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    // Blank and comment lines count too, so the number in an error matches the file.
    ++lineNo;
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string where = "Line " + std::to_string(lineNo) + ": ";
    TCursorSpot spot;
    spot.Name = std::string(words[0]);
    // The count is tested first because words[1] and words[2] exist only when it holds.
    if (words.size() != 3 || !IsIconResourceName(spot.Name) || !ParseCoordinate(words[1], spot.HotX) ||
        !ParseCoordinate(words[2], spot.HotY))
      throw EReadError(where + "expected a cursor name and its hot spot");
    if (!names.insert(spot.Name).second) throw EReadError(where + "cursor " + spot.Name + " is listed twice");
    spots.push_back(std::move(spot));
  }
  return spots;
}

std::string NumberedCursorName(int16_t id) {
  if (id < kFirstNumberedCursor || id > kLastNumberedCursor) return {};
  return "CUR" + std::to_string(id - 100);
}

int32_t TCursorTable::Load(const std::string& folder, const std::map<std::string, int16_t>& wanted) {
  std::string text;
  if (!ReadFileBytes(folder + "/" + kCursorTableFile, text)) return 0;
  int32_t loaded = 0;
  for (const TCursorSpot& spot : ReadCursorSpots(text)) {
    const auto it = wanted.find(spot.Name);
    if (it == wanted.end()) continue;
    QImage picture = ReadCursorPicture(folder + "/" + spot.Name + ".png");
    // The table admits hot spots up to 127 whatever the picture's size, so a 32-pixel-wide picture
    // with HotX 32 is dropped only here.
    if (picture.isNull() || spot.HotX >= picture.width() || spot.HotY >= picture.height()) continue;
    cursors_[it->second] = {std::move(picture), spot.HotX, spot.HotY};
    ++loaded;
  }
  return loaded;
}

int32_t TCursorTable::LoadCursorTable(const std::string& folder) {
  std::map<std::string, int16_t> wanted;
  for (int16_t id = kFirstNumberedCursor; id <= kLastNumberedCursor; ++id) wanted[NumberedCursorName(id)] = id;
  return Load(folder, wanted);
}

int32_t TCursorTable::LoadNodeCursors(const std::string& folder, const int16_t (&ids)[kNodeCursorCount]) {
  std::map<std::string, int16_t> wanted;
  // If two names share an id, the one later in the table stays, though both are counted.
  for (int32_t i = 0; i < kNodeCursorCount; ++i) wanted["ICON_NODE" + std::to_string(i)] = ids[i];
  return Load(folder, wanted);
}

QCursor TCursorTable::Cursor(int16_t id) const {
  if (const auto it = cursors_.find(id); it != cursors_.end())
    return QCursor(QPixmap::fromImage(it->second.Picture), it->second.HotX, it->second.HotY);
  return QCursor(SystemCursorShape(id).value_or(Qt::ArrowCursor));
}

}  // namespace zn
