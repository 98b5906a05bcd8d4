// A rich-text document laid out line by line and painted through the GDI.
#include "qorrichpaint.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Twips to pixels at 96 dpi.
LONG Px(LONG twips) { return static_cast<LONG>(static_cast<int64_t>(twips) * 96 / 1440); }

HFONT MakeFont(const QorCharFormat& f) {
  LOGFONTA lf{};
  LONG px = std::max<LONG>(1, Px(f.height));
  if (f.effects & (QOR_CFE_SUBSCRIPT | QOR_CFE_SUPERSCRIPT)) px = std::max<LONG>(1, px * 2 / 3);
  lf.lfHeight = -px;
  lf.lfWeight = (f.effects & QOR_CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (f.effects & QOR_CFE_ITALIC) ? 1 : 0;
  lf.lfUnderline = (f.effects & QOR_CFE_UNDERLINE) ? 1 : 0;
  lf.lfStrikeOut = (f.effects & QOR_CFE_STRIKEOUT) ? 1 : 0;
  lf.lfCharSet = f.charset;
  lf.lfPitchAndFamily = f.pitchAndFamily;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", f.face.c_str());
  return CreateFontIndirectA(&lf);
}

// A piece of a line: characters of one format.
struct Piece {
  std::string text;
  uint32_t fmt = 0;
  LONG x = 0;      // from the line's left edge
  LONG width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  LONG width = 0;
  LONG height = 0;
  LONG ascent = 0;
};

struct FontInfo {
  HFONT font = NULL;
  TEXTMETRICA tm{};
};

}  // namespace

void QorPaintRichDoc(HDC dc, const CQorRichDoc& doc, const RECT& area, COLORREF back) {
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  std::vector<FontInfo> fonts(doc.CharFormatCount());
  auto fontOf = [&](uint32_t fmt) -> FontInfo& {
    if (fmt >= fonts.size()) fmt = 0;
    FontInfo& info = fonts[fmt];
    if (!info.font) {
      info.font = MakeFont(doc.CharFormat(fmt));
      SelectObject(dc, info.font);
      GetTextMetricsA(dc, &info.tm);
    }
    return info;
  };
  const LONG length = doc.Length();
  LONG y = area.top;
  LONG pos = 0;
  while (pos <= length && y < area.bottom && !fonts.empty()) {
    LONG end = doc.ParaEnd(pos);   // the paragraph or cell end at or after pos
    if (end < pos) break;
    QorRichChar mark = end < length ? doc.At(end) : doc.FinalMark();
    const QorParaFormat& para = doc.ParaFormat(mark.para);
    LONG left = area.left + Px(para.startIndent), right = area.right - Px(para.rightIndent);
    y += Px(para.spaceBefore);
    // Lines of the paragraph, words wrapped at the right edge.
    std::vector<Line> lines(1);
    LONG lineLeft = left;
    auto newLine = [&] {
      lines.emplace_back();
      lineLeft = std::max(area.left, left + Px(para.offset));
    };
    std::string word;
    uint32_t wordFmt = 0;
    bool afterTab = false;   // the next word starts a piece of its own at the tab stop
    auto flushWord = [&](bool space) {
      if (word.empty() && !space) return;
      FontInfo& info = fontOf(wordFmt);
      SelectObject(dc, info.font);
      std::string text = word + (space ? " " : "");
      SIZE size{};
      GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
      Line* line = &lines.back();
      if (!line->pieces.empty() && lineLeft + line->width + size.cx - (space ? size.cx / std::max<LONG>(1, static_cast<LONG>(text.size())) : 0) > right)
        newLine(), line = &lines.back();
      if (!line->pieces.empty() && line->pieces.back().fmt == wordFmt && !word.empty() && !afterTab) {
        line->pieces.back().text += text;
        line->pieces.back().width += size.cx;
      } else {
        line->pieces.push_back(Piece{text, wordFmt, line->width, size.cx});
      }
      line->width += size.cx;
      afterTab = false;
      line->height = std::max<LONG>(line->height, info.tm.tmHeight);
      line->ascent = std::max<LONG>(line->ascent, info.tm.tmAscent);
      word.clear();
    };
    for (LONG i = pos; i < end; ++i) {
      QorRichChar ch = doc.At(i);
        if (!word.empty() && ch.fmt != wordFmt) flushWord(false);
      wordFmt = ch.fmt;
      if (ch.cp == ' ') flushWord(true);
      else if (ch.cp == '\t') {
        flushWord(false);
        Line& line = lines.back();
        // The paragraph's next tab stop (measured from the left margin),
        // beyond its stops every half inch.
        const LONG at = lineLeft - area.left + line.width;
        LONG stop = -1;
        for (LONG tab : para.tabs)
          if (Px(tab) > at && (stop < 0 || Px(tab) < stop)) stop = Px(tab);
        const LONG step = 48;   // half an inch
        if (stop < 0) stop = (at / step + 1) * step;
        line.width = stop - (lineLeft - area.left);
        afterTab = true;
      } else if (ch.cp == '\v') {
        flushWord(false);
        if (lines.back().height == 0) lines.back().height = fontOf(ch.fmt).tm.tmHeight;
        newLine();
      } else if (ch.cp == 0xFFFC || ch.cp == '\f') {
        continue;
      } else {
        QorAppendUtf8(word, ch.cp);
      }
    }
    flushWord(false);
    if (lines.back().height == 0) {
      FontInfo& info = fontOf(mark.fmt);
      lines.back().height = info.tm.tmHeight;
      lines.back().ascent = info.tm.tmAscent;
    }
    lineLeft = left;
    for (size_t n = 0; n < lines.size() && y < area.bottom; ++n) {
      const Line& line = lines[n];
      LONG lx = n == 0 ? left : std::max(area.left, left + Px(para.offset));
      if (para.alignment == 2) lx = right - line.width;
      else if (para.alignment == 3) lx = lx + (right - lx - line.width) / 2;
      for (const Piece& piece : line.pieces) {
        const QorCharFormat& f = doc.CharFormat(piece.fmt < doc.CharFormatCount() ? piece.fmt : 0);
        FontInfo& info = fontOf(piece.fmt);
        SelectObject(dc, info.font);
        if (!(f.effects & QOR_CFE_AUTOBACKCOLOR)) {
          RECT behind{lx + piece.x, y, lx + piece.x + piece.width, y + line.height};
          HBRUSH b = CreateSolidBrush(f.backColor);
          FillRect(dc, &behind, b);
          DeleteObject(b);
        }
        SetTextColor(dc, (f.effects & QOR_CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : f.color);
        LONG top = y + line.ascent - info.tm.tmAscent;
        if (f.effects & QOR_CFE_SUPERSCRIPT) top = y;
        else if (f.effects & QOR_CFE_SUBSCRIPT) top = y + line.height - info.tm.tmHeight;
        if (!(f.effects & QOR_CFE_HIDDEN))
          TextOutA(dc, lx + piece.x, top, piece.text.c_str(), static_cast<int>(piece.text.size()));
      }
      y += line.height;
    }
    y += Px(para.spaceAfter);
    if (end >= length) break;
    pos = end + 1;
  }
  RestoreDC(dc, saved);
  for (FontInfo& info : fonts)
    if (info.font) DeleteObject(info.font);
}
