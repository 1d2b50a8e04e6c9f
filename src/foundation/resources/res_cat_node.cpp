/*
 * Builds a tree of named categories from line-based text and numbers it once complete.
 * LoadResCatFile reads the bytes and hands them to ParseResCatText, which walks the lines with one
 * current node that moves to each newly added category. Nodes are attached from the top down
 * through AddChild, which derives a child's depth from its parent's. NumberNodes runs last, so
 * FindNode and GetParentID give tree numbers only after parsing has ended.
 */
#include "foundation/resources/res_cat_node.h"

#include "foundation/ref_obj_list.h"
#include "platform/code_page.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An item line "$" + hexadecimal digits as a 32-bit integer; false for any
// other text and for digits beyond 32 bits.
bool ParseItemID(std::string_view line, int32_t& id) {
  if (line.size() < 2) return false;
  uint64_t value = 0;
  for (const char c : line.substr(1)) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint64_t>(digit);
    // Tested after each digit, so the shift never loses bits, while leading zeros may be of any
    // number.
    if (value > 0xFFFFFFFF) return false;
  }
  // Digits from 80000000 up turn negative here, and ParseResCatText then drops them.
  id = static_cast<int32_t>(static_cast<uint32_t>(value));
  return true;
}

// Lines end with CR, LF or CR LF.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // compare looks at no more than the characters left, so a lone CR at the very end advances by
    // one. In "a\r\nb" the end is 1 and the next line starts at 3.
    const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
  return lines;
}

// The tree is walked recursively; pick lists never nest this deep, so a
// deeper file is damaged and refused rather than risking the stack.
constexpr int32_t kMaxCategoryDepth = 256;

}  // namespace

TResCatNode::~TResCatNode() { ReleaseListItems(children_); }

int32_t TResCatNode::AddChild(TRef<TResCatNode> child) {
  child->Parent = this;
  child->Depth = Depth + 1;
  // The list holds raw pointers, so the reference is detached here and given back by the
  // destructor.
  children_.push_back(child.Detach());
  return GetChildCount() - 1;
}

int32_t TResCatNode::NumberNodes(int32_t start) {
  // From 0, a root with children A (holding A1) and B gives root 0, A 1, A1 2, B 3 and returns 4.
  ID = start++;
  for (TResCatNode* child : children_) start = child->NumberNodes(start);
  return start;
}

TResCatNode* TResCatNode::FindNode(int32_t id) {
  if (ID == id) return this;
  for (TResCatNode* child : children_)
    if (TResCatNode* found = child->FindNode(id)) return found;
  return nullptr;
}

TResCatNode* TResCatNode::GetChild(int32_t index) const {
  return index >= 0 && index < GetChildCount() ? children_[index] : nullptr;
}

TRef<TResCatNode> ParseResCatText(std::string_view text) {
  TRef<TResCatNode> root;
  TResCatNode* current = nullptr;
  for (const std::string_view line : SplitLines(text)) {
    if (line.empty()) continue;
    char kind = line[0];
    const std::string_view name = line.substr(1);
    if (kind == '-') {
      if (!current) {
        // A bare "-" is skipped like other nameless lines.
        if (name.empty()) continue;
        return nullptr;  // a sibling of a parent before there is any category
      }
      // Without a grandparent the entry moves one level down: beside a child of the root "-" acts
      // as ".", and at the root itself the next test turns it into "+". The tree thus keeps a
      // single root.
      if (!current->Parent || !current->Parent->Parent) kind = '.';
    }
    if (kind == '.' && (!current || !current->Parent)) kind = '+';

    if (kind == '$') {
      // Items ahead of the first category get a root with an empty name.
      if (!current) {
        root = MakeRef<TResCatNode>(std::u16string());
        current = root.get();
      }
      int32_t id;
      if (ParseItemID(line, id) && id >= 0) current->AddItemID(id);
      continue;
    }
    if ((kind != '+' && kind != '.' && kind != '-') || name.empty()) continue;
    TRef<TResCatNode> node = MakeRef<TResCatNode>(Cp1252ToUtf16(name));
    TResCatNode* added = node.get();
    // Only "+" goes deeper than the current node, so it alone needs the depth test.
    if (!root)
      root = std::move(node);
    else if (kind == '+' && current->Depth >= kMaxCategoryDepth)
      return nullptr;
    else if (kind == '+')
      current->AddChild(std::move(node));
    else if (kind == '.')
      current->Parent->AddChild(std::move(node));
    else
      current->Parent->Parent->AddChild(std::move(node));
    current = added;
  }
  if (root) root->NumberNodes(0);
  return root;
}

TRef<TResCatNode> LoadResCatFile(const std::string& fileName) {
  std::string text;
  if (!ReadFileBytes(fileName, text)) return nullptr;
  return ParseResCatText(text);
}

}  // namespace zn
