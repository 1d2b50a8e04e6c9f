#pragma once
// The status bar's text routing: document windows, the periodic tick and the
// shell send (text, channel) pairs; the router puts each into its field.
// Fields are reached through IStatusField, so the routing is tested without
// widgets. A field whose label already shows the text is left alone, so a
// stream of equal mouse positions costs no repaint.
#include <array>
#include <cstdint>
#include <string>

namespace zn {

enum TStatusChannel : int32_t {
  kStatusInfo = 0,
  kStatusMouse = 1,
  kStatusDocument = 3,
  kStatusMemory = 4,
  kStatusInfoHint = 10,
  kStatusMouseHint = 11,
  kStatusDocumentHint = 13,
  kStatusMemoryHint = 14,
  kStatusLock = 23,
};

// The fields of the status bar, left to right as channels name them.
enum class TStatusField : uint8_t { sfInfo, sfMouse, sfDocument, sfMemory };
inline constexpr size_t kStatusFieldCount = 4;

// The captions the fields show before anything is sent to them.
inline constexpr char kInitialDocumentCaption[] = "No document loaded..";
inline constexpr char kInitialPainterJobsCaption[] = "0";
inline constexpr char kInitialMemoryCaption[] = "Memory available";
inline constexpr char kInitialMouseCaption[] = "Current position";
inline constexpr char kInitialInfoCaption[] = "General information..";
inline constexpr char kMemoryFieldHint[] =
    "Memory Available|Shows how much memory is available to the system, and how much is being used by the program.";

// One field: a label with a hint and, for some fields, a picture beside it.
class IStatusField {
 public:
  virtual ~IStatusField() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // Hint is the short hint, "|", and the long hint (or one text for both).
  virtual void SetHint(const std::string& hint) = 0;
  // Fields without a picture ignore it.
  virtual void SetImageVisible(bool visible) = 0;
};

// The picture shown while a protected document is active.
class IStatusLockImage {
 public:
  virtual ~IStatusLockImage() = default;
  virtual void SetLockVisible(bool visible) = 0;
};

class TStatusRouter {
 public:
  // Fields in the order of TStatusField; none may be null. They must outlive
  // the router.
  TStatusRouter(const std::array<IStatusField*, kStatusFieldCount>& fields, IStatusLockImage& lock);

  // Channels 0, 1, 3 and 4 set a field's text and show its picture while
  // the text is not empty (nothing at all when the text is unchanged);
  // 10, 11, 13 and 14 set the hint of those fields; 23 shows the lock
  // picture while the text is not empty; other channels are ignored.
  void ShowText(const std::string& text, int32_t channel);

 private:
  IStatusField& Field(TStatusField field) { return *fields_[static_cast<size_t>(field)]; }

  std::array<IStatusField*, kStatusFieldCount> fields_;
  IStatusLockImage& lock_;
};

}  // namespace zn
