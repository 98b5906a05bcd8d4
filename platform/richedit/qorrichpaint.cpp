// A rich-text document laid out line by line and painted through the GDI;
// the same layout answers where a point lies in the text.
#include "qorrichpaint.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The least pixel size of a sub- or superscript's font: its capitals and
// the ascenders of its small letters (d, k) stand 8 pixels high.
constexpr LONG kLeastScriptPixels = 11;

// Twips to pixels at 96 dpi.
LONG Px(LONG twips) { return static_cast<LONG>(static_cast<int64_t>(twips) * 96 / 1440); }

HFONT MakeFont(const QorCharFormat& f) {
  LOGFONTA lf{};
  // Points to pixels rounded, as a font's height is made from its size
  // (8 points: 11 pixels, the dialog font's).
  LONG px = std::max<LONG>(1, static_cast<LONG>((static_cast<int64_t>(f.height) * 96 + 720) / 1440));
  // A sub- or superscript is set a third smaller, but no smaller than a
  // person reads on the screen (a grid label's "ck" of fck stood 5 pixels
  // high), nor larger than its text.
  if (f.effects & (QOR_CFE_SUBSCRIPT | QOR_CFE_SUPERSCRIPT)) px = std::max(px * 2 / 3, std::min(px, kLeastScriptPixels));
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

// A piece of a line: characters of one format, with where each of its
// characters stands in the document and in the piece's text.
struct Piece {
  std::string text;
  std::vector<LONG> at;       // the document position of each character
  std::vector<size_t> bytes;  // where each character starts in `text`
  uint32_t fmt = 0;
  LONG x = 0;      // from the line's left edge
  LONG width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  LONG width = 0;
  LONG height = 0;
  LONG ascent = 0;
  LONG left = 0;      // where the line starts, aligned
  LONG top = 0;
  LONG first = 0;     // the document position the line starts at
};

struct FontInfo {
  HFONT font = NULL;
  TEXTMETRICA tm{};
};

// Pixels between a label's column and its value's, and on the right of a
// table cell before the next.
constexpr LONG kColumnGap = 8;

// A paragraph of one tab whose text is set in two columns where it does not
// fit on one line: the label before the tab, the value after it.
struct TabRow {
  LONG tab = 0;       // the position of the tab
  LONG stop = 0;      // the paragraph's stop it belongs to (pixels from the margin)
  LONG at = 0;        // where the tab sets the value on one line
  LONG head = 0;      // the label's width on one line, from the margin
  LONG tail = 0;      // the value's width on one line
};

// The document laid out into an area: its lines down to the area's bottom,
// with the fonts of their formats selected into the DC as they are needed.
class CRichLayout {
 public:
  CRichLayout(HDC dc, const CQorRichDoc& doc, const RECT& area);
  // The DC gets its objects back before the fonts are deleted (a font still
  // selected would not be).
  ~CRichLayout() {
    RestoreDC(m_dc, m_saved);
    for (FontInfo& info : m_fonts)
      if (info.font) DeleteObject(info.font);
  }
  CRichLayout(const CRichLayout&) = delete;
  CRichLayout& operator=(const CRichLayout&) = delete;

  FontInfo& FontOf(uint32_t fmt) {
    if (fmt >= m_fonts.size()) fmt = 0;
    FontInfo& info = m_fonts[fmt];
    if (!info.font) {
      info.font = MakeFont(m_doc.CharFormat(fmt));
      SelectObject(m_dc, info.font);
      GetTextMetricsA(m_dc, &info.tm);
    }
    return info;
  }
  // The width of the first `k` characters of a piece.
  LONG Advance(const Piece& piece, size_t k) {
    if (k == 0) return 0;
    if (k >= piece.at.size()) return piece.width;
    SelectObject(m_dc, FontOf(piece.fmt).font);
    SIZE size{};
    GetTextExtentPoint32A(m_dc, piece.text.c_str(), static_cast<int>(piece.bytes[k]), &size);
    return size.cx;
  }

  std::vector<Line> lines;

 private:
  // The characters [from, to) of a paragraph laid out in lines wrapped at
  // `right`: the first line starting at `first`, the others at `next`,
  // aligned by the paragraph; tab stops count from `origin`. A word wider
  // than a whole line is broken where the line ends. An empty paragraph is
  // one line of `markFmt`'s height.
  std::vector<Line> LayOut(LONG from, LONG to, const QorParaFormat& para, LONG first, LONG next, LONG right,
                           LONG origin, uint32_t markFmt);
  // The width the characters [from, to) take on one line starting at `x`
  // (from `origin`), or -1 when they hold a line break.
  LONG OneLine(LONG from, LONG to, const QorParaFormat& para, LONG x, LONG origin, uint32_t markFmt) {
    std::vector<Line> one = LayOut(from, to, para, x, x, std::numeric_limits<LONG>::max() / 4, origin, markFmt);
    return one.size() == 1 ? one.front().width : -1;
  }
  // The paragraphs of one tab with explicit stops, by their end, and per
  // stop the widest value (up to half the area's width) of those that do
  // not fit on one line.
  void FindTabRows(const RECT& area);
  // The cells [from, to) of the table row whose first cell starts at `pos`
  // and ends at `end` (a cell end), and the row's cell edges in pixels from
  // the left margin (empty where the row holds none that fit its cells).
  std::vector<std::pair<LONG, LONG>> RowCells(LONG pos, LONG end, std::vector<LONG>* edges) const;
  // The widest word of the characters [from, to): the least width a column
  // takes without breaking a word; with `whole` the width of all its words
  // on one line, each measured with the space after it as LayOut places
  // them (a right-aligned cell, a number with its note mark, stays whole).
  LONG WidestWord(LONG from, LONG to, bool whole);
  // Per table row wider than the area, by its row end, the cell edges it
  // is laid out at: the rows of one table (one after the other with the
  // same edges) narrowed alike, but no column narrower than its widest
  // word while the other columns leave it the room; without it a number
  // of a narrow column was broken over two lines ("0.7" above "0").
  void FitTables(const RECT& area);
  // Where the value column of a stop stands, from the margin: the stop, or
  // further left so that the stop's widest value ends at the right edge.
  LONG ValueColumn(LONG stop, LONG width) const {
    const auto widest = m_widestTail.find(stop);
    if (widest == m_widestTail.end() || stop + widest->second <= width) return stop;
    return std::max(width / 2, width - widest->second);
  }

  HDC m_dc;
  int m_saved;
  const CQorRichDoc& m_doc;
  std::vector<FontInfo> m_fonts;
  std::map<LONG, TabRow> m_tabRows;      // by the paragraph's end
  std::map<LONG, LONG> m_widestTail;     // by stop
  std::map<LONG, std::vector<LONG>> m_rowEdges;   // by the row's end
};

// Puts the lines of a column beside the lines laid out so far, line by line:
// the n-th line of the column joins the n-th line (their pieces keep where
// they stand), the ones past the last line are added.
void JoinColumn(std::vector<Line>& row, std::vector<Line>&& column) {
  for (size_t n = 0; n < column.size(); ++n) {
    Line& from = column[n];
    if (n >= row.size()) {
      row.push_back(std::move(from));
      continue;
    }
    Line& into = row[n];
    const LONG left = std::min(into.left, from.left);
    for (Piece& piece : into.pieces) piece.x += into.left - left;
    for (Piece& piece : from.pieces) {
      piece.x += from.left - left;
      into.pieces.push_back(std::move(piece));
    }
    into.width = std::max(into.left + into.width, from.left + from.width) - left;
    into.left = left;
    into.height = std::max(into.height, from.height);
    into.ascent = std::max(into.ascent, from.ascent);
  }
}

std::vector<Line> CRichLayout::LayOut(LONG from, LONG to, const QorParaFormat& para, LONG first, LONG next,
                                      LONG right, LONG origin, uint32_t markFmt) {
  std::vector<Line> out;
  HDC dc = m_dc;
  out.emplace_back();
  out.back().first = from;
  LONG lineLeft = first;
  auto newLine = [&](LONG at) {
    out.emplace_back();
    out.back().first = at;
    lineLeft = next;
  };
  std::string word;
  std::vector<LONG> wordAt;
  std::vector<size_t> wordBytes;
  uint32_t wordFmt = 0;
  bool afterTab = false;   // the next word starts a piece of its own at the tab stop
  // Puts the word (measured `width` wide) on the current line.
  auto place = [&](LONG width, const FontInfo& info, bool spaced) {
    Line* line = &out.back();
    if (!line->pieces.empty() && line->pieces.back().fmt == wordFmt && wordAt.size() > (spaced ? 1u : 0u) && !afterTab) {
      // The piece is measured whole, as it is drawn, so that the widths of
      // its beginnings never pass its own width.
      Piece& last = line->pieces.back();
      for (size_t b : wordBytes) last.bytes.push_back(last.text.size() + b);
      last.at.insert(last.at.end(), wordAt.begin(), wordAt.end());
      last.text += word;
      SIZE whole{};
      GetTextExtentPoint32A(dc, last.text.c_str(), static_cast<int>(last.text.size()), &whole);
      line->width += whole.cx - last.width;
      last.width = whole.cx;
    } else {
      line->pieces.push_back(Piece{word, wordAt, wordBytes, wordFmt, line->width, width});
      line->width += width;
    }
    afterTab = false;
    line->height = std::max<LONG>(line->height, info.tm.tmHeight);
    line->ascent = std::max<LONG>(line->ascent, info.tm.tmAscent);
  };
  auto flushWord = [&](LONG space) {   // space: the position of the space ending the word, or -1
    if (word.empty() && space < 0) return;
    FontInfo& info = FontOf(wordFmt);
    SelectObject(dc, info.font);
    if (space >= 0) {
      wordAt.push_back(space);
      wordBytes.push_back(word.size());
      word += ' ';
    }
    for (;;) {
      SIZE size{};
      GetTextExtentPoint32A(dc, word.c_str(), static_cast<int>(word.size()), &size);
      // The word fits by its own letters: the space that ends it may stand
      // past the line's end, nothing else may.
      SIZE letters{size.cx, size.cy};
      if (space >= 0) GetTextExtentPoint32A(dc, word.c_str(), static_cast<int>(wordBytes.back()), &letters);
      if (!out.back().pieces.empty() && lineLeft + out.back().width + letters.cx > right) newLine(wordAt.front());
      // A word wider than the room a line leaves it is broken: its longest
      // beginning that fits (one character at least) stays on the line, the
      // rest goes on on the next.
      const LONG room = right - lineLeft - out.back().width;
      const size_t count = wordAt.size() - (space >= 0 ? 1 : 0);
      if (letters.cx <= room || count <= 1) {
        place(size.cx, info, space >= 0);
        break;
      }
      size_t lo = 1, hi = count;   // lo fits (or is the least), hi does not
      while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        SIZE part{};
        GetTextExtentPoint32A(dc, word.c_str(), static_cast<int>(wordBytes[mid]), &part);
        (part.cx <= room ? lo : hi) = mid;
      }
      std::string rest = word.substr(wordBytes[lo]);
      std::vector<LONG> restAt(wordAt.begin() + static_cast<std::ptrdiff_t>(lo), wordAt.end());
      std::vector<size_t> restBytes;
      for (size_t k = lo; k < wordBytes.size(); ++k) restBytes.push_back(wordBytes[k] - wordBytes[lo]);
      word.resize(wordBytes[lo]);
      wordAt.resize(lo);
      wordBytes.resize(lo);
      SIZE part{};
      GetTextExtentPoint32A(dc, word.c_str(), static_cast<int>(word.size()), &part);
      place(part.cx, info, false);
      newLine(restAt.front());
      word = std::move(rest);
      wordAt = std::move(restAt);
      wordBytes = std::move(restBytes);
    }
    word.clear();
    wordAt.clear();
    wordBytes.clear();
  };
  for (LONG i = from; i < to; ++i) {
    QorRichChar ch = m_doc.At(i);
    if (!word.empty() && ch.fmt != wordFmt) flushWord(-1);
    wordFmt = ch.fmt;
    if (ch.cp == ' ') flushWord(i);
    else if (ch.cp == '\t') {
      flushWord(-1);
      Line& line = out.back();
      // The paragraph's next tab stop (measured from the left margin),
      // beyond its stops every half inch.
      const LONG at = lineLeft - origin + line.width;
      LONG stop = -1;
      for (LONG tab : para.tabs)
        if (Px(tab) > at && (stop < 0 || Px(tab) < stop)) stop = Px(tab);
      const LONG step = 48;   // half an inch
      if (stop < 0) stop = (at / step + 1) * step;
      line.width = stop - (lineLeft - origin);
      afterTab = true;
    } else if (ch.cp == '\v') {
      flushWord(-1);
      if (out.back().height == 0) out.back().height = FontOf(ch.fmt).tm.tmHeight;
      newLine(i + 1);
    } else if (ch.cp == 0xFFFC || ch.cp == '\f') {
      continue;
    } else {
      wordAt.push_back(i);
      wordBytes.push_back(word.size());
      QorAppendUtf8(word, ch.cp);
    }
  }
  flushWord(-1);
  if (out.back().height == 0) {
    FontInfo& info = FontOf(markFmt);
    out.back().height = info.tm.tmHeight;
    out.back().ascent = info.tm.tmAscent;
  }
  for (size_t n = 0; n < out.size(); ++n) {
    Line& line = out[n];
    LONG lx = n == 0 ? first : next;
    if (para.alignment == 2) lx = right - line.width;
    else if (para.alignment == 3) lx = lx + (right - lx - line.width) / 2;
    line.left = lx;
  }
  return out;
}

void CRichLayout::FindTabRows(const RECT& area) {
  const LONG length = m_doc.Length();
  const LONG width = area.right - area.left;
  for (LONG pos = 0; pos <= length;) {
    const LONG end = m_doc.ParaEnd(pos);
    if (end < pos) break;
    const QorRichChar mark = end < length ? m_doc.At(end) : m_doc.FinalMark();
    const QorParaFormat& para = m_doc.ParaFormat(mark.para);
    LONG tab = -1;
    int tabs = 0;
    bool breaks = false;
    if (!para.tabs.empty() && para.alignment == 1 && mark.cp != kQorCellEnd) {
      for (LONG i = pos; i < end && tabs < 2 && !breaks; ++i) {
        const char32_t cp = m_doc.At(i).cp;
        if (cp == '\t') tab = i, ++tabs;
        breaks = cp == '\v';
      }
    }
    if (tabs == 1 && !breaks) {
      TabRow row;
      row.tab = tab;
      const LONG left = Px(para.startIndent);
      const LONG head = OneLine(pos, tab, para, area.left + left, area.left, mark.fmt);
      row.head = head < 0 ? -1 : left + head;
      row.tail = OneLine(tab + 1, end, para, area.left, area.left, mark.fmt);
      // The stop the tab steps to; a label past every stop belongs to the last.
      for (LONG t : para.tabs)
        if (Px(t) > row.head && (row.stop == 0 || Px(t) < row.stop)) row.stop = Px(t);
      row.at = row.stop > 0 ? row.stop : (row.head / 48 + 1) * 48;
      if (row.stop == 0)
        for (LONG t : para.tabs) row.stop = std::max(row.stop, Px(t));
      if (row.stop > 0 && row.head >= 0 && row.tail >= 0) {
        m_tabRows[end] = row;
        if (row.at + row.tail > width - Px(para.rightIndent)) {
          LONG& widest = m_widestTail[row.stop];
          widest = std::max(widest, std::min(row.tail, width / 2));
        }
      }
    }
    if (end >= length) break;
    pos = end + 1;
  }
}

std::vector<std::pair<LONG, LONG>> CRichLayout::RowCells(LONG pos, LONG end, std::vector<LONG>* edges) const {
  const LONG length = m_doc.Length();
  std::vector<std::pair<LONG, LONG>> cells{{pos, end}};
  while (!m_doc.At(cells.back().second).extra) {
    const LONG from = cells.back().second + 1;
    const LONG to = from < length ? m_doc.ParaEnd(from) : from;
    if (to >= length || m_doc.At(to).cp != kQorCellEnd) break;
    cells.emplace_back(from, to);
  }
  edges->clear();
  const QorRichChar rowEnd = m_doc.At(cells.back().second);
  if (rowEnd.extra && rowEnd.extra - 1 < m_doc.RowCount()) {
    for (const QorTableCell& cell : m_doc.Row(rowEnd.extra - 1).cells) edges->push_back(std::max<LONG>(0, Px(cell.right)));
  }
  if (edges->size() != cells.size() || !std::is_sorted(edges->begin(), edges->end()) || edges->back() <= 0) edges->clear();
  return cells;
}

LONG CRichLayout::WidestWord(LONG from, LONG to, bool whole) {
  LONG widest = 0, width = 0, line = 0;
  std::string run;
  uint32_t runFmt = 0;
  auto endRun = [&] {
    if (run.empty()) return;
    SelectObject(m_dc, FontOf(runFmt).font);
    SIZE size{};
    GetTextExtentPoint32A(m_dc, run.c_str(), static_cast<int>(run.size()), &size);
    width += size.cx;
    run.clear();
  };
  for (LONG i = from; i <= to; ++i) {
    const QorRichChar ch = i < to ? m_doc.At(i) : QorRichChar{};
    if (i == to || ch.cp == ' ' || ch.cp == '\t' || ch.cp == '\v') {
      if (whole && ch.cp == ' ' && !run.empty()) run += ' ';
      endRun();
      widest = std::max(widest, width);
      line += width;
      width = 0;
      continue;
    }
    if (ch.cp == 0xFFFC || ch.cp == '\f') continue;
    if (!run.empty() && ch.fmt != runFmt) endRun();
    runFmt = ch.fmt;
    QorAppendUtf8(run, ch.cp);
  }
  return whole ? line : widest;
}

void CRichLayout::FitTables(const RECT& area) {
  const LONG length = m_doc.Length();
  const LONG width = std::max<LONG>(1, area.right - area.left);
  std::vector<LONG> tableEdges, need;   // the table's edges as written; per column the least width
  std::vector<LONG> rowEnds;            // the table's rows wider than the area
  auto fit = [&] {
    if (!rowEnds.empty()) {
      // Narrowed alike, then each column that would break a word widened to
      // its least width, the room taken from the others alike, as long as
      // the least widths fit the area together.
      const size_t n = tableEdges.size();
      std::vector<LONG> written(n), fitted(n, 0);
      for (size_t c = 0; c < n; ++c) written[c] = tableEdges[c] - (c ? tableEdges[c - 1] : 0);
      LONG needed = 0;
      for (LONG w : need) needed += w;
      std::vector<bool> fixed(n, false);
      if (needed <= width) {
        for (bool changed = true; changed;) {
          changed = false;
          LONG room = width, share = 0;   // the room of the columns not fixed, and their written widths
          for (size_t c = 0; c < n; ++c) {
            if (fixed[c]) room -= need[c];
            else share += written[c];
          }
          for (size_t c = 0; c < n; ++c) {
            if (fixed[c]) continue;
            fitted[c] = share > 0 ? static_cast<LONG>(static_cast<int64_t>(written[c]) * room / share) : 0;
            if (fitted[c] < need[c]) fixed[c] = changed = true;
          }
        }
        for (size_t c = 0; c < n; ++c)
          if (fixed[c]) fitted[c] = need[c];
      }
      std::vector<LONG> edges(n);
      LONG at = 0;
      for (size_t c = 0; c < n; ++c) {
        at += fitted[c];
        edges[c] = needed <= width ? at : static_cast<LONG>(static_cast<int64_t>(tableEdges[c]) * width / tableEdges.back());
      }
      if (needed <= width) edges.back() = std::min(edges.back(), width);
      for (LONG end : rowEnds) m_rowEdges[end] = edges;
    }
    tableEdges.clear();
    need.clear();
    rowEnds.clear();
  };
  for (LONG pos = 0; pos <= length;) {
    LONG end = m_doc.ParaEnd(pos);
    if (end < pos) break;
    const QorRichChar mark = end < length ? m_doc.At(end) : m_doc.FinalMark();
    if (mark.cp != kQorCellEnd || end >= length) {
      fit();
    } else {
      std::vector<LONG> edges;
      const std::vector<std::pair<LONG, LONG>> cells = RowCells(pos, end, &edges);
      end = cells.back().second;
      if (edges != tableEdges) fit();
      if (!edges.empty() && edges.back() > width) {
        tableEdges = edges;
        need.resize(cells.size(), 0);
        for (size_t c = 0; c < cells.size(); ++c) {
          const QorParaFormat& para = m_doc.ParaFormat(m_doc.At(cells[c].second).para);
          // A right-aligned cell (a number, with its note mark) stays on one
          // line; any other cell may wrap between its words.
          const LONG least = WidestWord(cells[c].first, cells[c].second, para.alignment == 2) + Px(para.startIndent) +
                             Px(para.rightIndent) + (c + 1 < cells.size() ? kColumnGap : 0);
          need[c] = std::max(need[c], least);
        }
        rowEnds.push_back(end);
      }
    }
    if (end >= length) break;
    pos = end + 1;
  }
  fit();
}

CRichLayout::CRichLayout(HDC dc, const CQorRichDoc& doc, const RECT& area)
    : m_dc(dc), m_saved(SaveDC(dc)), m_doc(doc), m_fonts(doc.CharFormatCount()) {
  if (m_fonts.empty()) return;
  FindTabRows(area);
  FitTables(area);
  const LONG length = doc.Length();
  LONG y = area.top;
  LONG pos = 0;
  while (pos <= length && y < area.bottom) {
    LONG end = doc.ParaEnd(pos);   // the paragraph or cell end at or after pos
    if (end < pos) break;
    QorRichChar mark = end < length ? doc.At(end) : doc.FinalMark();
    const QorParaFormat& para = doc.ParaFormat(mark.para);
    LONG left = area.left + Px(para.startIndent), right = area.right - Px(para.rightIndent);
    const LONG next = std::max(area.left, left + Px(para.offset));
    y += Px(para.spaceBefore);
    std::vector<Line> laid;
    const auto tabRow = m_tabRows.find(end);
    if (mark.cp == kQorCellEnd && end < length) {
      // A table row: its cells side by side, each wrapped within its own
      // column, the columns at the row's cell edges, made narrower where the
      // row is wider than the area (FitTables).
      std::vector<LONG> edges;
      const std::vector<std::pair<LONG, LONG>> cells = RowCells(pos, end, &edges);
      end = cells.back().second;
      const LONG width = std::max<LONG>(1, area.right - area.left);
      if (edges.empty()) {
        for (size_t c = 1; c <= cells.size(); ++c) edges.push_back(static_cast<LONG>(width * static_cast<int64_t>(c) / static_cast<LONG>(cells.size())));
      } else if (const auto fitted = m_rowEdges.find(end); fitted != m_rowEdges.end()) {
        edges = fitted->second;
      }
      LONG cellLeft = area.left;
      for (size_t c = 0; c < cells.size(); ++c) {
        const QorRichChar cellMark = doc.At(cells[c].second);
        const QorParaFormat& cellPara = doc.ParaFormat(cellMark.para);
        const LONG cellRight = std::max(cellLeft + 1, area.left + edges[c] - (c + 1 < cells.size() ? kColumnGap : 0));
        const LONG start = cellLeft + Px(cellPara.startIndent);
        JoinColumn(laid, LayOut(cells[c].first, cells[c].second, cellPara, start,
                                std::max(cellLeft, start + Px(cellPara.offset)), cellRight - Px(cellPara.rightIndent),
                                cellLeft, cellMark.fmt));
        cellLeft = std::max(cellLeft, area.left + edges[c]);
      }
    } else if (tabRow != m_tabRows.end() &&
               (ValueColumn(tabRow->second.stop, right - area.left) < tabRow->second.stop ||
                tabRow->second.at + tabRow->second.tail > right - area.left)) {
      // A label and its value that do not fit on one line as the tab sets
      // them: the value in a column of its own on the right, the label
      // wrapped within the room left of it.
      const TabRow& row = tabRow->second;
      const LONG column = area.left + ValueColumn(row.stop, right - area.left);
      laid = LayOut(pos, row.tab, para, left, next, std::max(left + 1, column - kColumnGap), area.left, mark.fmt);
      JoinColumn(laid, LayOut(row.tab + 1, end, para, column, column, right, area.left, mark.fmt));
    } else {
      laid = LayOut(pos, end, para, left, next, right, area.left, mark.fmt);
    }
    const size_t firstLine = lines.size();
    for (Line& line : laid) {
      line.top = y;
      if (y < area.bottom) y += line.height;
      lines.push_back(std::move(line));
    }
    while (lines.size() > firstLine && lines.back().top >= area.bottom) lines.pop_back();
    y += Px(para.spaceAfter);
    if (end >= length) break;
    pos = end + 1;
  }
}

// Where the place before document position `pos` lies on a line, from the
// line's left edge; -1 when the line holds no such place.
LONG PlaceOnLine(CRichLayout& layout, const Line& line, LONG pos) {
  for (const Piece& piece : line.pieces) {
    for (size_t k = 0; k < piece.at.size(); ++k)
      if (piece.at[k] == pos) return piece.x + layout.Advance(piece, k);
    if (!piece.at.empty() && piece.at.back() + 1 == pos) return piece.x + piece.width;
  }
  return pos == line.first ? 0 : -1;
}

// The line that shows the place before `pos`, and where on it; a place at
// the start of a wrapped line belongs to that line, not to the end of the
// one before. Null when no laid-out line shows it.
const Line* PlaceOf(CRichLayout& layout, LONG pos, LONG* x) {
  for (size_t n = 0; n < layout.lines.size(); ++n) {
    const Line& line = layout.lines[n];
    if (n + 1 < layout.lines.size() && layout.lines[n + 1].first == pos && pos != line.first) continue;
    if ((*x = PlaceOnLine(layout, line, pos)) >= 0) return &line;
  }
  return nullptr;
}

}  // namespace

void QorPaintRichDoc(HDC dc, const CQorRichDoc& doc, const RECT& area, COLORREF back, const QorRichLook* look) {
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  {
    CRichLayout layout(dc, doc, area);
    SetBkMode(dc, TRANSPARENT);
    const bool selection = look && look->selStart < look->selEnd;
    for (const Line& line : layout.lines) {
      for (const Piece& piece : line.pieces) {
        const QorCharFormat& f = doc.CharFormat(piece.fmt < doc.CharFormatCount() ? piece.fmt : 0);
        FontInfo& info = layout.FontOf(piece.fmt);
        SelectObject(dc, info.font);
        const LONG x = line.left + piece.x;
        if (!(f.effects & QOR_CFE_AUTOBACKCOLOR)) {
          RECT behind{x, line.top, x + piece.width, line.top + line.height};
          HBRUSH b = CreateSolidBrush(f.backColor);
          FillRect(dc, &behind, b);
          DeleteObject(b);
        }
        const COLORREF color = (f.effects & QOR_CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : f.color;
        LONG top = line.top + line.ascent - info.tm.tmAscent;
        if (f.effects & QOR_CFE_SUPERSCRIPT) top = line.top;
        else if (f.effects & QOR_CFE_SUBSCRIPT) top = line.top + line.height - info.tm.tmHeight;
        const bool hidden = (f.effects & QOR_CFE_HIDDEN) != 0;
        // The piece in stretches that lie wholly inside or outside the
        // selection; a selected one on the highlight.
        size_t k = 0;
        while (k < piece.at.size()) {
          const auto inside = [&](size_t i) {
            return selection && piece.at[i] >= look->selStart && piece.at[i] < look->selEnd;
          };
          const bool selected = inside(k);
          size_t e = k + 1;
          while (e < piece.at.size() && inside(e) == selected) ++e;
          const LONG x0 = x + layout.Advance(piece, k), x1 = x + layout.Advance(piece, e);
          SelectObject(dc, info.font);
          if (selected) {
            RECT mark{x0, line.top, x1, line.top + line.height};
            HBRUSH h = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &mark, h);
            DeleteObject(h);
          }
          SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : color);
          const size_t from = piece.bytes[k], to = e < piece.at.size() ? piece.bytes[e] : piece.text.size();
          if (!hidden) TextOutA(dc, x0, top, piece.text.c_str() + from, static_cast<int>(to - from));
          k = e;
        }
      }
    }
    LONG x = 0;
    const Line* line = look && look->caret && look->selStart == look->selEnd ? PlaceOf(layout, look->selStart, &x) : nullptr;
    if (line) {
      RECT bar{line->left + x, line->top, line->left + x + 1, line->top + line->height};
      HBRUSH c = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
      FillRect(dc, &bar, c);
      DeleteObject(c);
    }
  }
}

LONG QorRichDocHeight(HDC dc, const CQorRichDoc& doc, const RECT& area) {
  RECT whole = area;
  whole.bottom = std::numeric_limits<LONG>::max() / 2;
  CRichLayout layout(dc, doc, whole);
  return layout.lines.empty() ? 0 : layout.lines.back().top + layout.lines.back().height - area.top;
}

LONG QorRichCharFromPoint(HDC dc, const CQorRichDoc& doc, const RECT& area, POINT pt) {
  LONG best = 0;
  {
    CRichLayout layout(dc, doc, area);
    if (!layout.lines.empty()) {
      const Line* line = &layout.lines.back();
      for (const Line& l : layout.lines)
        if (pt.y < l.top + l.height) {
          line = &l;
          break;
        }
      best = line->first;
      LONG bestDistance = std::abs(pt.x - line->left);
      auto consider = [&](LONG x, LONG pos) {
        const LONG distance = std::abs(pt.x - x);
        if (distance < bestDistance || (distance == bestDistance && pos < best)) bestDistance = distance, best = pos;
      };
      for (const Piece& piece : line->pieces) {
        if (piece.at.empty()) continue;
        const LONG left = line->left + piece.x;
        consider(left, piece.at.front());
        consider(left + piece.width, piece.at.back() + 1);
        if (pt.x < left || pt.x > left + piece.width) continue;
        // Inside the piece: the last character starting at or before the
        // point (the widths of a piece's beginnings only grow), and the next.
        size_t lo = 0, hi = piece.at.size();
        while (hi - lo > 1) {
          const size_t mid = lo + (hi - lo) / 2;
          (left + layout.Advance(piece, mid) <= pt.x ? lo : hi) = mid;
        }
        consider(left + layout.Advance(piece, lo), piece.at[lo]);
        if (lo + 1 < piece.at.size()) consider(left + layout.Advance(piece, lo + 1), piece.at[lo + 1]);
      }
      // Past the end of a wrapped line the caret stays on it, before the
      // space the line broke at.
      if (line != &layout.lines.back() && best > line->first && best == (line + 1)->first && doc.At(best - 1).cp == ' ') --best;
    }
  }
  return best;
}

bool QorRichPointOfChar(HDC dc, const CQorRichDoc& doc, const RECT& area, LONG pos, POINT* pt, LONG* height) {
  bool found = false;
  {
    CRichLayout layout(dc, doc, area);
    LONG x = 0;
    if (const Line* line = PlaceOf(layout, pos, &x)) {
      if (pt) *pt = POINT{line->left + x, line->top};
      if (height) *height = line->height;
      found = true;
    }
  }
  return found;
}
