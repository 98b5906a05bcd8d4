/*
 * Keeps a rich-text document as code-point text plus two sorted side lists: format runs that give
 * each character an interned character-format index, and marks that attach a paragraph-format
 * index and an extra value to marked characters such as paragraph ends. A final '\r' held outside
 * the text stands for the position at Length() and carries the last paragraph's formats. Splice is
 * the one edit primitive: Replace, ReplaceText and MapFormats build new run and mark lists and
 * swap them in. CharCursor walks runs and marks forward in step instead of searching per
 * character. The free functions convert code points to and from UTF-8, cp1252 and RTF escapes.
 */
#include "qorrichdoc.h"

#include <qwinbase.h>

#include <algorithm>

// ------------------------------------------------------------ text codecs

// Both follow the platform's one UTF-8 rule (qwinbase).
char32_t QorNextUtf8(const char* s, size_t size, size_t& i) {
  // A decode failure still advances one byte, so a loop over bad input ends and yields one
  // replacement character per bad byte.
  uint32_t cp;
  size_t len = QorUtf8Decode(s + i, size - i, &cp);
  i += len ? len : 1;
  return len ? static_cast<char32_t>(cp) : static_cast<char32_t>(kQorReplacementChar);
}

void QorAppendUtf8(std::string& out, char32_t cp) { QorUtf8Append(out, static_cast<uint32_t>(cp)); }

namespace {
// 0x80..0x9F of cp1252; the five unassigned bytes stand for themselves, so
// every byte has a code point and back.
const char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

// Only 0x80..0x9F go through the table; every other byte is its own code point.
char32_t QorCp1252ToUnicode(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? static_cast<char32_t>(k1252High[b - 0x80]) : static_cast<char32_t>(b);
}

// Returns 0 for code points cp1252 cannot hold, which is also the result for code point 0.
unsigned char QorUnicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int k = 0; k < 32; ++k)
    if (k1252High[k] == cp) return static_cast<unsigned char>(0x80 + k);
  return 0;
}

void QorAppendRtfNonAscii(std::string& out, char32_t cp) {
  static const char kHex[] = "0123456789abcdef";
  if (unsigned char b = QorUnicodeToCp1252(cp); b >= 0x80) {
    out += "\\'";
    out += kHex[b >> 4];
    out += kHex[b & 15];
    return;
  }
  auto unit = [&out](char32_t u) {
    out += "\\u";
    out += std::to_string(static_cast<int16_t>(static_cast<uint16_t>(u)));
    out += '?';
  };
  if (cp > 0xFFFF) {
    cp -= 0x10000;
    unit(0xD800 + (cp >> 10));
    unit(0xDC00 + (cp & 0x3FF));
  } else {
    unit(cp);
  }
}

// ------------------------------------------------------------ the model

CQorRichDoc::CQorRichDoc() { Clear(); }

// Formats are cleared before interning, so character format 0 is m_defaultFormat and paragraph
// format 0 is a default QorParaFormat. ReplaceText relies on this when it gives para 0 to
// non-break characters.
void CQorRichDoc::Clear() {
  m_text.clear();
  m_runs.clear();
  m_marks.clear();
  m_charFormats.clear();
  m_charIndex.clear();
  m_paraFormats.clear();
  m_paraIndex.clear();
  m_rows.clear();
  m_objects.clear();
  // m_final is the paragraph mark past the last character. It returns from At and FormatAt for any
  // position at or past Length().
  m_final = QorRichChar();
  m_final.cp = '\r';
  m_final.fmt = InternChar(m_defaultFormat);
  m_final.para = InternPara(QorParaFormat());
}

// Equal formats share one index, and indices stay valid until Clear, since formats are only
// appended.
uint32_t CQorRichDoc::InternChar(const QorCharFormat& f) {
  auto it = m_charIndex.find(f);
  if (it != m_charIndex.end()) return it->second;
  uint32_t index = static_cast<uint32_t>(m_charFormats.size());
  m_charFormats.push_back(f);
  m_charIndex.emplace(f, index);
  return index;
}

uint32_t CQorRichDoc::InternPara(const QorParaFormat& f) {
  auto it = m_paraIndex.find(f);
  if (it != m_paraIndex.end()) return it->second;
  uint32_t index = static_cast<uint32_t>(m_paraFormats.size());
  m_paraFormats.push_back(f);
  m_paraIndex.emplace(f, index);
  return index;
}

// Callers store the returned index plus one in a cell end's extra, so 0 means no row.
uint32_t CQorRichDoc::AddRow(QorTableRow row) {
  m_rows.push_back(std::move(row));
  return static_cast<uint32_t>(m_rows.size() - 1);
}

// Objects are held as shared pointers to const, so Replace and CopyRange share them between
// documents rather than copying them.
uint32_t CQorRichDoc::AddObject(QorRichObject object) {
  m_objects.push_back(std::make_shared<const QorRichObject>(std::move(object)));
  return static_cast<uint32_t>(m_objects.size() - 1);
}

// ------------------------------------------------------------ lookups

size_t CQorRichDoc::RunIndex(LONG cp) const {
  // Finds the last run starting at or before cp. Runs starting at 0, 5 and 9 give index 1 for cp
  // 7. It needs a run starting at or before cp.
  auto it = std::upper_bound(m_runs.begin(), m_runs.end(), cp,
                             [](LONG pos, const QorFormatRun& r) { return pos < r.start; });
  return static_cast<size_t>(it - m_runs.begin()) - 1;
}

uint32_t CQorRichDoc::FormatAt(LONG cp) const {
  if (cp >= Length()) return m_final.fmt;
  return m_runs[RunIndex(cp)].fmt;
}

// Returns m_marks.size() when no mark sits exactly at cp.
size_t CQorRichDoc::MarkIndex(LONG cp) const {
  auto it = std::lower_bound(m_marks.begin(), m_marks.end(), cp,
                             [](const QorRichMark& m, LONG pos) { return m.pos < pos; });
  return it != m_marks.end() && it->pos == cp ? static_cast<size_t>(it - m_marks.begin()) : m_marks.size();
}

QorRichChar CQorRichDoc::At(LONG cp) const {
  if (cp >= Length()) return m_final;
  QorRichChar c;
  c.cp = m_text[static_cast<size_t>(cp)];
  c.fmt = m_runs[RunIndex(cp)].fmt;
  // Only marked characters look up marks; others keep a default para and extra.
  if (IsMarked(c.cp)) {
    size_t m = MarkIndex(cp);
    if (m < m_marks.size()) {
      c.para = m_marks[m].para;
      c.extra = m_marks[m].extra;
    }
  }
  return c;
}

namespace {
// Reads a document's characters front to back, runs and marks followed
// along (no search per character).
class CharCursor {
 public:
  explicit CharCursor(const CQorRichDoc& doc, LONG from = 0) : m_doc(doc) {
    // Starts at the last run beginning at or before `from`, and at the first mark at or after it.
    const auto& runs = doc.Runs();
    while (m_run + 1 < runs.size() && runs[m_run + 1].start <= from) ++m_run;
    const auto& marks = doc.Marks();
    m_mark = static_cast<size_t>(std::lower_bound(marks.begin(), marks.end(), from,
                                                  [](const QorRichMark& m, LONG pos) { return m.pos < pos; }) -
                                 marks.begin());
  }
  // The character at `cp`, for rising `cp` below the length.
  QorRichChar Get(LONG cp) {
    // Both indices only move forward, so a full pass costs one step per run and mark overall.
    const auto& runs = m_doc.Runs();
    while (m_run + 1 < runs.size() && runs[m_run + 1].start <= cp) ++m_run;
    QorRichChar c;
    c.cp = m_doc.Text()[cp];
    c.fmt = runs[m_run].fmt;
    if (CQorRichDoc::IsMarked(c.cp)) {
      const auto& marks = m_doc.Marks();
      while (m_mark < marks.size() && marks[m_mark].pos < cp) ++m_mark;
      // A marked character with no mark at its position keeps a default para and extra.
      if (m_mark < marks.size() && marks[m_mark].pos == cp) {
        c.para = marks[m_mark].para;
        c.extra = marks[m_mark].extra;
      }
    }
    return c;
  }

 private:
  const CQorRichDoc& m_doc;
  size_t m_run = 0;
  size_t m_mark = 0;
};

// Adds a run starting at `pos` unless the format goes on; a run left empty
// by it is dropped.
void AddRun(std::vector<QorFormatRun>& runs, LONG pos, uint32_t fmt) {
  // Example: runs {0,A},{4,B} and AddRun(4,A) drop {4,B}, then merge into {0,A}. Adjacent runs
  // therefore never share a format, and none is empty.
  if (!runs.empty() && runs.back().start == pos) runs.pop_back();
  if (!runs.empty() && runs.back().fmt == fmt) return;
  runs.push_back(QorFormatRun{pos, fmt});
}
}  // namespace

// ------------------------------------------------------------ editing

void CQorRichDoc::Splice(LONG start, LONG end, const std::vector<QorRichChar>& insert) {
  // Replaces characters [start,end) with `insert`; shift is the change in length.
  const LONG length = Length();
  const LONG n = static_cast<LONG>(insert.size());
  const LONG shift = n - (end - start);
  // Runs: those before `start`, the inserted characters', then the rest
  // moved by the change of length.
  std::vector<QorFormatRun> runs;
  // Runs and marks are rebuilt from the old lists before m_text changes, so FormatAt(end) still
  // reads the old layout.
  runs.reserve(m_runs.size() + 2);
  size_t r = 0;
  for (; r < m_runs.size() && m_runs[r].start < start; ++r) runs.push_back(m_runs[r]);
  // One AddRun per inserted character; equal formats merge into one run.
  for (LONG k = 0; k < n; ++k) AddRun(runs, start + k, insert[static_cast<size_t>(k)].fmt);
  if (end < length) {
    // The tail resumes with the format that was at `end`. Old runs starting at or before `end` are
    // then covered and skipped. Example: length 10, runs {0,A},{6,B}, Splice(4,8) of two C
    // characters gives {0,A},{4,C},{6,B}.
    AddRun(runs, start + n, FormatAt(end));
    while (r < m_runs.size() && m_runs[r].start <= end) ++r;
    for (; r < m_runs.size(); ++r) AddRun(runs, m_runs[r].start + shift, m_runs[r].fmt);
  }
  // A run starting at or past the new length would be empty.
  if (!runs.empty() && runs.back().start >= length + shift) runs.pop_back();
  // Marks likewise.
  std::vector<QorRichMark> marks;
  marks.reserve(m_marks.size() + 2);
  size_t m = 0;
  // Marks in [start,end) are dropped with their characters; later marks move by shift.
  for (; m < m_marks.size() && m_marks[m].pos < start; ++m) marks.push_back(m_marks[m]);
  for (LONG k = 0; k < n; ++k) {
    const QorRichChar& c = insert[static_cast<size_t>(k)];
    if (IsMarked(c.cp)) marks.push_back(QorRichMark{start + k, c.para, c.extra});
  }
  for (; m < m_marks.size(); ++m)
    if (m_marks[m].pos >= end) marks.push_back(QorRichMark{m_marks[m].pos + shift, m_marks[m].para, m_marks[m].extra});
  // Text.
  m_text.Erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
  std::vector<char32_t> cps;
  cps.reserve(insert.size());
  for (const QorRichChar& c : insert) cps.push_back(c.cp);
  m_text.Insert(static_cast<size_t>(start), cps.data(), cps.size());
  // Runs and marks are swapped in only after the text holds the new characters.
  m_runs = std::move(runs);
  m_marks = std::move(marks);
}

// Rewrites each format in [start,end) through `map`, leaving the text and marks untouched.
void CQorRichDoc::MapFormats(LONG start, LONG end, const std::function<uint32_t(uint32_t)>& map) {
  if (start >= end) return;
  const LONG length = Length();
  std::vector<QorFormatRun> runs;
  runs.reserve(m_runs.size() + 2);
  size_t r = 0;
  for (; r < m_runs.size() && m_runs[r].start < start; ++r) runs.push_back(m_runs[r]);
  // The run `start` lies in, then those that start inside the range.
  if (r > 0 && (r == m_runs.size() || m_runs[r].start > start)) --r;
  // A run that began before `start` is clipped to start at `start`, so its earlier part keeps the
  // old format.
  for (; r < m_runs.size() && m_runs[r].start < end; ++r)
    AddRun(runs, std::max(m_runs[r].start, start), map(m_runs[r].fmt));
  if (end < length) {
    // Restores the original format at `end`, so the change does not leak past the range.
    AddRun(runs, end, FormatAt(end));
    for (; r < m_runs.size(); ++r)
      if (m_runs[r].start > end) AddRun(runs, m_runs[r].start, m_runs[r].fmt);
  }
  m_runs = std::move(runs);
}

// Past the text the final mark changes; a position without a mark is ignored.
void CQorRichDoc::SetPara(LONG cp, uint32_t para) {
  if (cp >= Length()) {
    m_final.para = para;
  } else if (size_t m = MarkIndex(cp); m < m_marks.size()) {
    m_marks[m].para = para;
  }
}

void CQorRichDoc::SetExtra(LONG cp, uint32_t extra) {
  if (size_t m = MarkIndex(cp); m < m_marks.size()) m_marks[m].extra = extra;
}

// Formats are re-interned by value, objects shared and rows copied, because indices differ between
// the two documents. Extra stays one-based.
void CQorRichDoc::Replace(LONG start, LONG end, const CQorRichDoc& other) {
  std::vector<QorRichChar> insert;
  insert.reserve(other.m_text.size());
  CharCursor cursor(other);
  for (LONG i = 0; i < other.Length(); ++i) {
    QorRichChar c = cursor.Get(i);
    c.fmt = InternChar(other.CharFormat(c.fmt));
    if (IsParaEnd(c.cp)) c.para = InternPara(other.ParaFormat(c.para));
    if (c.cp == kQorObjectChar && c.extra) {
      m_objects.push_back(other.m_objects[c.extra - 1]);
      c.extra = static_cast<uint32_t>(m_objects.size());
    } else if (c.cp == kQorCellEnd && c.extra) {
      c.extra = AddRow(other.Row(c.extra - 1)) + 1;
    }
    insert.push_back(c);
  }
  Splice(start, end, insert);
}

LONG CQorRichDoc::ReplaceText(LONG start, LONG end, const std::string& utf8, uint32_t fmt) {
  // Takes the paragraph format of the break ending the paragraph at `end`, or of the final mark.
  uint32_t para = At(ParaEnd(end)).para;
  // A paragraph end typed into a table cell stays in the table.
  std::vector<QorRichChar> insert;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = QorNextUtf8(utf8.data(), utf8.size(), i);
    // CRLF and lone LF both become one '\r'. NUL, cell ends and object characters are dropped,
    // since they need marks this text cannot supply.
    if (cp == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
    if (cp == '\n') cp = '\r';
    if (cp == 0 || cp == kQorCellEnd || cp == kQorObjectChar) continue;
    QorRichChar c;
    c.cp = cp;
    c.fmt = fmt;
    c.para = cp == '\r' ? para : 0;
    insert.push_back(c);
  }
  Splice(start, end, insert);
  // The count of characters inserted, which can differ from the byte count: "a\r\nb" gives 3.
  return static_cast<LONG>(insert.size());
}

void CQorRichDoc::CopyRange(LONG start, LONG end, CQorRichDoc* out) const {
  // `out` must differ from this document, since it is cleared before reading.
  out->Clear();
  out->m_defaultFormat = m_defaultFormat;
  CharCursor cursor(*this, start);
  for (LONG i = start; i < end; ++i) {
    QorRichChar c = cursor.Get(i);
    c.fmt = out->InternChar(CharFormat(c.fmt));
    if (IsParaEnd(c.cp)) c.para = out->InternPara(ParaFormat(c.para));
    if (c.cp == kQorObjectChar && c.extra) {
      out->m_objects.push_back(m_objects[c.extra - 1]);
      c.extra = static_cast<uint32_t>(out->m_objects.size());
    } else if (c.cp == kQorCellEnd && c.extra) {
      c.extra = out->AddRow(Row(c.extra - 1)) + 1;
    }
    out->AppendChar(c);
  }
  // The copy's last paragraph keeps the format of the paragraph it came from.
  const QorRichChar source = At(ParaEnd(end > start ? end - 1 : start));
  // An empty range takes the formats of the paragraph holding `start`.
  out->m_final.para = out->InternPara(ParaFormat(source.para));
  out->m_final.fmt = out->InternChar(CharFormat(end > start ? FormatAt(end - 1) : source.fmt));
}

LONG CQorRichDoc::ParaStart(LONG cp) const {
  while (cp > 0 && !IsParaEnd(m_text[static_cast<size_t>(cp - 1)])) --cp;
  return cp;
}

LONG CQorRichDoc::ParaEnd(LONG cp) const {
  LONG last = Length();
  if (cp > last) cp = last;
  while (cp < last && !IsParaEnd(m_text[static_cast<size_t>(cp)])) ++cp;
  return cp;
}

std::string CQorRichDoc::PlainText(LONG start, LONG end, const char* paraBreak) const {
  std::string out;
  for (LONG i = start; i < end; ++i) {
    char32_t c = m_text[static_cast<size_t>(i)];
    if (c == '\r') {
      out += paraBreak;
    } else if (c == kQorCellEnd) {
      // A cell end with a row ends a row and gets paraBreak; other cell ends separate cells with a
      // tab.
      size_t m = MarkIndex(i);
      out += m < m_marks.size() && m_marks[m].extra ? paraBreak : "\t";
    } else {
      QorAppendUtf8(out, c);
    }
  }
  return out;
}

bool CQorRichDoc::SameContent(const CQorRichDoc& other) const {
  // Formats are compared by value, since the two documents intern them separately.
  if (!(m_text == other.m_text)) return false;
  CharCursor mine(*this), theirs(other);
  for (LONG i = 0; i < Length(); ++i) {
    const QorRichChar a = mine.Get(i);
    const QorRichChar b = theirs.Get(i);
    if (CharFormat(a.fmt) != other.CharFormat(b.fmt)) return false;
    if (IsParaEnd(a.cp) && ParaFormat(a.para) != other.ParaFormat(b.para)) return false;
    if (a.cp == kQorCellEnd && (a.extra != 0) != (b.extra != 0)) return false;
    // Rows compare by value; objects by kind, header and data.
    if (a.cp == kQorCellEnd && a.extra && !(Row(a.extra - 1) == other.Row(b.extra - 1))) return false;
    if (a.cp == kQorObjectChar && (a.extra != 0) != (b.extra != 0)) return false;
    if (a.cp == kQorObjectChar && a.extra) {
      const QorRichObject& x = Object(a.extra - 1);
      const QorRichObject& y = other.Object(b.extra - 1);
      if (x.kind != y.kind || x.header != y.header || x.data != y.data) return false;
    }
  }
  return true;
}
