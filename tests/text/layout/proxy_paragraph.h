#pragma once
// Paragraphs of layout proxies written as text for the composer and packer
// tests: '\r' a paragraph mark (width 0), ' ' a space, '\t' a tab, any
// other character a glyph. Every proxy is Width wide without spacing and has
// the given ascent and descent.
#include <string_view>
#include <vector>

#include "text/base_text_stream.h"
#include "text/proxy_line.h"

namespace zn::test {

struct TProxyShape {
  float Width = 1;
  float Ascent = 0.8f;
  float Descent = 0.2f;
};

inline TRef<TProxyChar> MakeProxy(char16_t code, const TProxyShape& shape = {}) {
  auto p = MakeRef<TProxyChar>();
  p->Code = code;
  p->ParagraphMark = code == u'\r';
  p->Tab = code == u'\t';
  p->WhiteSpace = code == u'\r' || code == u'\t' || code == u' ';
  p->Width = p->ParagraphMark ? 0 : shape.Width;
  p->ShrinkAllowance = p->WhiteSpace ? -p->Width : 0;
  p->Ascent = shape.Ascent;
  p->Descent = shape.Descent;
  return p;
}

inline TRef<TProxyLine> ProxyParagraph(std::u16string_view text, const TProxyShape& shape = {}) {
  auto line = MakeRef<TProxyLine>();
  line->LineSpacing = 1;
  for (char16_t c : text) line->Proxies.Add(MakeProxy(c, shape).Detach());
  return line;
}

// The line's proxies, borrowed.
inline std::vector<TProxyChar*> ProxiesOf(const TProxyLine& line) {
  std::vector<TProxyChar*> list;
  for (TProxyChar* p : line.Proxies) list.push_back(p);
  return list;
}

// Tab stops at fixed positions: the next one after X, else a left stop at X.
struct TStops {
  std::vector<TTabStop> Stops;
  void Find(TTabStop& tab, float x) const {
    tab = TTabStop{-1, x, kTabLeft, 0, 0};
    for (const TTabStop& s : Stops)
      if (s.Position > x) {
        tab = s;
        return;
      }
  }
};

// Where the proxy's advance ends.
inline float EndOf(const TProxyChar& p) { return p.X + p.Advance; }

}  // namespace zn::test
