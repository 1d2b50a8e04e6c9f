#pragma once
// Components described in the class library's text form:
//
//   object MainTool: TToolButton
//     Caption = 'Weld'#39's'
//     Hint = 'Weld|Welds the selection'
//     Options = [toFlat, toAuto]
//     Items.Strings = ('a' 'b')
//     object Child: TSubItem
//     end
//   end
//
// Such descriptions come from files (GUI definitions, component stores), so
// they are parsed into plain data first, and objects are made only from the
// classes a TComponentFactory allows.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/read_error.h"

namespace zn {

struct TComponentProperty;

// One property value. Identifiers (True, False, enumeration names) stay names;
// strings are UTF-8 (character codes #nnn are UTF-16 units).
struct TComponentValue {
  struct Identifier {
    std::string Name;
    friend bool operator==(const Identifier&, const Identifier&) = default;
  };
  struct Set {
    std::vector<std::string> Names;
    friend bool operator==(const Set&, const Set&) = default;
  };
  struct List {
    std::vector<TComponentValue> Items;
    friend bool operator==(const List&, const List&) = default;
  };
  struct Binary {
    std::vector<uint8_t> Bytes;
    friend bool operator==(const Binary&, const Binary&) = default;
  };
  struct Collection {
    std::vector<std::vector<TComponentProperty>> Items;
    friend bool operator==(const Collection&, const Collection&);
  };

  std::variant<int64_t, double, std::string, Identifier, Set, List, Binary, Collection> Value;

  friend bool operator==(const TComponentValue&, const TComponentValue&) = default;
};

struct TComponentProperty {
  std::string Name;  // may be dotted: "Font.Name"
  TComponentValue Value;
  friend bool operator==(const TComponentProperty&, const TComponentProperty&) = default;
};

struct TComponentText {
  std::string Name;  // may be empty
  std::string ClassName;
  bool Inherited = false;  // "inherited" or "inline" instead of "object"
  std::vector<TComponentProperty> Properties;
  std::vector<TComponentText> Children;
};

// Malformed component text; the message names the line ("Line 3: ...").
class EParserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses one component description. Throws EParserError.
TComponentText ParseComponentText(std::string_view text);

// Base of the objects that can be made from a description.
class TComponent {
 public:
  virtual ~TComponent() = default;
  std::string Name;

  // Takes one property of the description; false when the class has no such
  // property (a read error for the caller).
  virtual bool ReadProperty(const TComponentProperty& property);
  // Takes a nested component; false when the class holds none.
  virtual bool ReadChild(std::unique_ptr<TComponent> child);
};

// The allow-list of classes that descriptions may name.
class TComponentFactory {
 public:
  using TCreator = std::function<std::unique_ptr<TComponent>()>;

  void Register(const std::string& className, TCreator creator);
  bool IsRegistered(std::string_view className) const;
  // A new component of that class with Name, properties and children read;
  // throws EReadError.
  std::unique_ptr<TComponent> Create(const TComponentText& description) const;

 private:
  std::map<std::string, TCreator, std::less<>> creators_;
};

// Parses Text and builds the component it describes through Factory. The
// caller owns the result. Throws EParserError or EReadError.
std::unique_ptr<TComponent> ComponentFromText(std::string_view text, const TComponentFactory& factory);

}  // namespace zn
