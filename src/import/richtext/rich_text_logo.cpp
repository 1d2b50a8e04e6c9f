/*
 * Lays a document out with Qt and copies what it shows into text items. Both entry points fill a
 * QTextDocument, from HTML or from RTF, and hand it to LayOutLogo, which sets up a page measured
 * in points and then walks blocks, lines and fragments. RunOnLine cuts out the part of a fragment
 * that lies on one line, so a fragment that wraps gives a separate item for each line with visible
 * text. Items stay in twips, and the logo's matrix turns them into millimetres.
 */
#include "import/richtext/rich_text_logo.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "import/model/mfp_text.h"
#include "import/richtext/rtf_reader.h"

namespace zn {
namespace {

// The document is laid out in points; the items are in twips.
constexpr double kTwipsPerPoint = 20;
constexpr double kPageWidthPoints = kRichTextPageWidthTwips / kTwipsPerPoint;
constexpr double kPageHeightPoints = kRichTextPageHeightTwips / kTwipsPerPoint;

TLogFontW LogFontOf(const QFont& font) {
  TLogFontW logFont;
  // A font sized in pixels has no point size; a pixel is taken as 1/96 inch, so 16 pixels are 12
  // points.
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
  // Negative, as in a Windows LOGFONT, where it means the character height rather than the cell
  // height: 12 points give -240.
  logFont.Height = -static_cast<int32_t>(std::lround(points * kTwipsPerPoint));
  logFont.Weight = font.weight();
  logFont.Italic = font.italic() ? 1 : 0;
  logFont.Underline = font.underline() ? 1 : 0;
  logFont.StrikeOut = font.strikeOut() ? 1 : 0;
  const QString family = font.family().left(static_cast<qsizetype>(logFont.FaceName.size() - 1));
  std::copy(family.utf16(), family.utf16() + family.size(), logFont.FaceName.begin());
  return logFont;
}

int32_t TextColorOf(const QTextCharFormat& format) {
  // Text without a foreground brush is black; transparency is dropped.
  const QColor c = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
  return MfpRgb(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

// The part of Fragment on Line as a text item; null when only spaces or
// line ends remain.
TRef<TmfpTextChunk> RunOnLine(const QTextFragment& fragment, const QTextLine& line, const QPointF& blockAt,
                              int32_t blockStart) {
  // Fragment positions count from the start of the document, line positions from the start of the
  // block. With blockStart 100, a line at 20 of length 30 covers 120 to 150; a fragment from 110
  // to 135 then gives 120 to 135, taken from its character 10 on.
  const int32_t lineStart = blockStart + line.textStart();
  const int32_t from = std::max(fragment.position(), lineStart);
  const int32_t to = std::min(fragment.position() + fragment.length(), lineStart + line.textLength());
  if (from >= to) return nullptr;
  QString text = fragment.text().mid(from - fragment.position(), to - from);
  // Line separators and paragraph ends are layout, not text.
  text.replace(QChar::LineSeparator, QChar(' ')).replace(QChar::ParagraphSeparator, QChar(' '));
  if (text.trimmed().isEmpty()) return nullptr;
  while (text.endsWith(QChar(' '))) text.chop(1);

  auto item = MakeRef<TmfpTextChunk>();
  item->Matrix = TAffineMatrix{};
  const QTextCharFormat format = fragment.charFormat();
  item->Font = LogFontOf(format.font());
  item->FillColor = TextColorOf(format);
  // cursorToX wants a position within the block, hence the subtraction. Leading spaces stay in the
  // text, so x belongs to the first character even when that is a blank.
  const double x = blockAt.x() + line.cursorToX(from - blockStart);
  const double baseLine = blockAt.y() + line.y() + line.ascent();
  item->Origin = {static_cast<float>(x * kTwipsPerPoint), static_cast<float>(baseLine * kTwipsPerPoint)};
  item->Text = text.toStdU16String();
  return item;
}

// Document laid out on the page.
TRef<TmfpLogo> LayOutLogo(QTextDocument& document) {
  // Laid out for a device of 72 dots an inch, so that layout units are
  // points whatever the screen.
  QImage pointDevice(1, 1, QImage::Format_ARGB32);
  constexpr int kDotsPerMetreAt72Dpi = 2835;
  pointDevice.setDotsPerMeterX(kDotsPerMetreAt72Dpi);
  pointDevice.setDotsPerMeterY(kDotsPerMetreAt72Dpi);
  document.documentLayout()->setPaintDevice(&pointDevice);
  document.setDocumentMargin(0);
  document.setPageSize(QSizeF(kPageWidthPoints, kPageHeightPoints));
  document.setTextWidth(kPageWidthPoints);

  auto logo = MakeRef<TmfpLogo>();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (!layout) continue;
    const QPointF blockAt = document.documentLayout()->blockBoundingRect(block).topLeft();
    // The cut leaves this block's loop only; later blocks are still visited and tested line by
    // line.
    for (int32_t i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      // What runs over the first page is cut.
      if (blockAt.y() + line.y() + line.height() > kPageHeightPoints) break;
      for (auto it = block.begin(); !it.atEnd(); ++it)
        logo->Add(RunOnLine(it.fragment(), line, blockAt, block.position()));
    }
  }
  if (logo->GetCount() == 0) return nullptr;
  // Both bounds are the whole page, not the extent of the text: 12240 x 15840 twips, or 215.9 x
  // 279.4 mm.
  logo->SourceBounds = {0, 0, kRichTextPageWidthTwips, kRichTextPageHeightTwips};
  constexpr float kMillimetresPerTwip = 25.4f / 1440;
  logo->Bounds = {0, 0, kRichTextPageWidthTwips * kMillimetresPerTwip, kRichTextPageHeightTwips * kMillimetresPerTwip};
  AffineScaleOffset(logo->Matrix, kMillimetresPerTwip, kMillimetresPerTwip, 0, 0);
  return logo;
}

}  // namespace

TRef<TmfpLogo> RenderRichTextLogo(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  return LayOutLogo(document);
}

TRef<TmfpLogo> RenderRtfLogo(std::string_view rtf) {
  QTextDocument document;
  if (!ReadRtfDocument(rtf, document)) return nullptr;
  return LayOutLogo(document);
}

}  // namespace zn
