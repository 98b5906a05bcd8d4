// The "RICHEDIT50W" window class on the document model: selection, formats,
// streaming, text replacement, undo and redo, zoom, the OLE callback, the
// clipboard and typing from the UI driver. Registered when the library is
// loaded.
#include "qorricheditclip.h"
#include "qorricheditint.h"
#include "qorrichpaint.h"

#include <qwinctl_impl.h>

#include <algorithm>
#include <climits>
#include <unordered_map>

using namespace qorctl;

namespace {

const size_t kUndoLimit = 100;
const LONG kChunk = 4096;

LONG TextLength(RichState* s) { return s->doc.Length(); }

void Clamp(RichState* s) {
  LONG n = TextLength(s);
  s->selStart = std::clamp<LONG>(s->selStart, 0, n);
  s->selEnd = std::clamp<LONG>(s->selEnd, 0, n);
  if (s->selStart > s->selEnd) std::swap(s->selStart, s->selEnd);
}

void SelChanged(HWND hwnd, RichState* s) {
  s->caretFormat.reset();
  if (!(s->eventMask & ENM_SELCHANGE)) return;
  SELCHANGE sc = {};
  sc.chrg.cpMin = s->selStart;
  sc.chrg.cpMax = s->selEnd;
  sc.seltyp = s->selStart == s->selEnd ? SEL_EMPTY : SEL_TEXT;
  NotifyParent(hwnd, &sc.nmhdr, EN_SELCHANGE);
}

void SetSelection(HWND hwnd, RichState* s, LONG start, LONG end) {
  LONG oldStart = s->selStart, oldEnd = s->selEnd;
  s->selStart = start;
  s->selEnd = end;
  Clamp(s);
  if (s->selStart != oldStart || s->selEnd != oldEnd) {
    InvalidateRect(hwnd, NULL, FALSE);   // the highlight and the caret move
    SelChanged(hwnd, s);
  }
}

// The rectangle the text is laid out in: the format rectangle's margins, its
// right and bottom edges following the window, which may have been made
// smaller than it is shown (a rectangle set at creation would otherwise wrap
// every word).
RECT TextArea(HWND hwnd, const RichState* s) {
  RECT client;
  GetClientRect(hwnd, &client);
  RECT area = s->formatRectSet ? s->formatRect : RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom};
  area.right = std::max(area.right, client.right - 1);
  area.bottom = std::max(area.bottom, client.bottom);
  return area;
}

// The character position at a point of the client area.
LONG CharAt(HWND hwnd, const RichState* s, POINT pt) {
  HDC dc = GetDC(hwnd);
  LONG pos = QorRichCharFromPoint(dc, s->doc, TextArea(hwnd, s), pt);
  ReleaseDC(hwnd, dc);
  return pos;
}

// Puts the caret at `pos`; extending (Shift with a key or a click, or a
// drag with the button held), it moves the caret end of the selection and
// the other end stays.
void MoveCaretTo(HWND hwnd, RichState* s, LONG pos, bool extend) {
  if (!extend) {
    SetSelection(hwnd, s, pos, pos);
    s->caretAtStart = false;
    return;
  }
  LONG anchor = s->caretAtStart ? s->selEnd : s->selStart;
  SetSelection(hwnd, s, std::min(anchor, pos), std::max(anchor, pos));
  s->caretAtStart = pos < anchor;
}

void Changed(HWND hwnd, RichState* s) {
  InvalidateRect(hwnd, NULL, FALSE);
  if (s->eventMask & ENM_CHANGE) NotifyCommand(hwnd, EN_CHANGE);
}

void PushUndo(RichState* s) {
  s->undo.push_back({s->doc, s->selStart, s->selEnd});
  if (s->undo.size() > s->undoLimit) s->undo.erase(s->undo.begin());
  s->redo.clear();
}

// The character format new text takes at the selection.
uint32_t InsertFormat(RichState* s) {
  if (s->caretFormat) return s->doc.InternChar(*s->caretFormat);
  LONG at = s->selStart;
  if (s->selStart == s->selEnd && at > 0 && !CQorRichDoc::IsParaEnd(s->doc.At(at - 1).cp)) --at;
  return s->doc.At(at).fmt;
}

// Objects that come into the document in [start, end) get a storage from the
// callback, in text order, and are offered to it; one it refuses is taken
// out again. Returns the characters taken out.
LONG ObjectsArrived(RichState* s, LONG start, LONG end) {
  if (!s->callback) return 0;
  std::vector<LONG> refused;
  for (LONG i = start; i < end; ++i) {
    if (s->doc.At(i).cp != kQorObjectChar) continue;
    IStorage* storage = nullptr;
    s->callback->GetNewStorage(&storage);
    if (FAILED(s->callback->QueryInsertObject(nullptr, storage, i))) refused.push_back(i);
    if (storage) storage->Release();
  }
  for (auto it = refused.rbegin(); it != refused.rend(); ++it) s->doc.ReplaceText(*it, *it + 1, std::string(), 0);
  return static_cast<LONG>(refused.size());
}

// Tells the callback about every object in [start, end) about to go.
void ObjectsLeaving(RichState* s, LONG start, LONG end) {
  if (!s->callback) return;
  for (LONG i = start; i < end; ++i)
    if (s->doc.At(i).cp == kQorObjectChar) s->callback->DeleteObject(nullptr);
}

// Puts a document in place of the selection (or of everything).
void InsertDoc(HWND hwnd, RichState* s, const CQorRichDoc& insert, bool selection) {
  if (selection) {
    ObjectsLeaving(s, s->selStart, s->selEnd);
    LONG start = s->selStart;
    s->doc.Replace(s->selStart, s->selEnd, insert);
    LONG end = start + insert.Length();
    end -= ObjectsArrived(s, start, end);
    s->selStart = s->selEnd = end;
  } else {
    ObjectsLeaving(s, 0, TextLength(s));
    CQorRichDoc fresh = insert;
    fresh.SetDefaultFormat(s->doc.DefaultFormat());
    s->doc = std::move(fresh);
    s->selStart = s->selEnd = 0;
    ObjectsArrived(s, 0, TextLength(s));
  }
  Changed(hwnd, s);
  SelChanged(hwnd, s);
}

// Text (UTF-8) or RTF in place of the selection or everything, as
// EM_SETTEXTEX, WM_SETTEXT and pasting do.
void PutText(HWND hwnd, RichState* s, const std::string& text, bool selection) {
  if (text.compare(0, 5, "{\\rtf") == 0) {
    CQorRichDoc insert;
    insert.SetDefaultFormat(s->doc.DefaultFormat());
    QorReadRtf(text.data(), text.size(), &insert);
    InsertDoc(hwnd, s, insert, selection);
    return;
  }
  if (!selection) {
    CQorRichDoc fresh;
    fresh.SetDefaultFormat(s->doc.DefaultFormat());
    fresh.Clear();
    s->doc = std::move(fresh);
    s->selStart = 0;
    s->selEnd = 0;
  }
  uint32_t fmt = InsertFormat(s);
  ObjectsLeaving(s, s->selStart, s->selEnd);
  LONG n = s->doc.ReplaceText(s->selStart, s->selEnd, text, fmt);
  s->selStart = s->selEnd = s->selStart + n;
  if (!selection) s->selStart = s->selEnd = 0;
  Changed(hwnd, s);
  SelChanged(hwnd, s);
}

std::string FromWide(const wchar_t* text) {
  std::string out;
  if (!text) return out;
  for (; *text; ++text) {
    char32_t cp = static_cast<char32_t>(*text);
    QorAppendUtf8(out, cp);
  }
  return out;
}

// ------------------------------------------------------------ formats

void FillCharFormat(const QorCharFormat& f, CHARFORMAT2A* cf, bool v2) {
  cf->dwEffects = f.effects;
  cf->yHeight = f.height;
  cf->yOffset = 0;
  cf->crTextColor = f.color;
  cf->bCharSet = f.charset;
  cf->bPitchAndFamily = f.pitchAndFamily;
  std::string face = QorCutFaceName(f.face);
  memcpy(cf->szFaceName, face.c_str(), face.size() + 1);
  if (v2) {
    cf->crBackColor = f.backColor;
    cf->bUnderlineType = (f.effects & QOR_CFE_UNDERLINE) ? f.underlineType : 0;
    cf->wWeight = (f.effects & QOR_CFE_BOLD) ? 700 : 400;
  }
}

DWORD Differences(const QorCharFormat& a, const QorCharFormat& b) {
  DWORD diff = 0;
  static const DWORD kBits[] = {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_PROTECTED, CFM_HIDDEN};
  for (DWORD bit : kBits)
    if ((a.effects ^ b.effects) & bit) diff |= bit;
  if ((a.effects ^ b.effects) & CFM_SUBSCRIPT) diff |= CFM_SUBSCRIPT;
  if (((a.effects ^ b.effects) & QOR_CFE_AUTOCOLOR) || (!(a.effects & QOR_CFE_AUTOCOLOR) && a.color != b.color))
    diff |= CFM_COLOR;
  if (((a.effects ^ b.effects) & QOR_CFE_AUTOBACKCOLOR) ||
      (!(a.effects & QOR_CFE_AUTOBACKCOLOR) && a.backColor != b.backColor))
    diff |= CFM_BACKCOLOR;
  if (a.face != b.face) diff |= CFM_FACE;
  if (a.charset != b.charset) diff |= CFM_CHARSET;
  if (a.height != b.height) diff |= CFM_SIZE;
  if (a.underlineType != b.underlineType) diff |= CFM_UNDERLINETYPE;
  return diff;
}

const DWORD kAllCharMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_HIDDEN |
                           CFM_SUBSCRIPT | CFM_COLOR | CFM_BACKCOLOR | CFM_FACE | CFM_CHARSET | CFM_SIZE |
                           CFM_UNDERLINETYPE;

LRESULT GetCharFormat(RichState* s, WPARAM flags, CHARFORMAT2A* cf) {
  if (!cf || (cf->cbSize != sizeof(CHARFORMATA) && cf->cbSize != sizeof(CHARFORMAT2A))) return 0;
  bool v2 = cf->cbSize == sizeof(CHARFORMAT2A);
  DWORD all = v2 ? kAllCharMask : kAllCharMask & ~static_cast<DWORD>(CFM_BACKCOLOR | CFM_UNDERLINETYPE);
  if (!(flags & SCF_SELECTION)) {
    FillCharFormat(s->doc.DefaultFormat(), cf, v2);
    cf->dwMask = all;
    return cf->dwMask;
  }
  QorCharFormat first;
  DWORD diff = 0;
  if (s->selStart == s->selEnd) {
    first = s->doc.CharFormat(InsertFormat(s));
  } else {
    first = s->doc.CharFormat(s->doc.At(s->selStart).fmt);
    uint32_t last = s->doc.At(s->selStart).fmt;
    for (LONG i = s->selStart + 1; i < s->selEnd; ++i) {
      uint32_t f = s->doc.At(i).fmt;
      if (f == last) continue;
      last = f;
      diff |= Differences(first, s->doc.CharFormat(f));
    }
  }
  FillCharFormat(first, cf, v2);
  cf->dwMask = all & ~diff;
  return cf->dwMask;
}

void ApplyCharFormat(const CQorRichDoc& doc, QorCharFormat* f, const CHARFORMAT2A* cf, bool v2) {
  DWORD mask = cf->dwMask;
  static const DWORD kBits[] = {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_PROTECTED, CFM_HIDDEN};
  for (DWORD bit : kBits)
    if (mask & bit) f->effects = (f->effects & ~bit) | (cf->dwEffects & bit);
  if (mask & CFM_SUBSCRIPT) {
    f->effects &= ~static_cast<DWORD>(CFM_SUBSCRIPT);
    // Superscript wins when both are asked for.
    if (cf->dwEffects & QOR_CFE_SUPERSCRIPT)
      f->effects |= QOR_CFE_SUPERSCRIPT;
    else if (cf->dwEffects & QOR_CFE_SUBSCRIPT)
      f->effects |= QOR_CFE_SUBSCRIPT;
  }
  if (mask & CFM_COLOR) {
    f->effects = (f->effects & ~static_cast<DWORD>(QOR_CFE_AUTOCOLOR)) | (cf->dwEffects & QOR_CFE_AUTOCOLOR);
    f->color = (cf->dwEffects & QOR_CFE_AUTOCOLOR) ? 0 : (cf->crTextColor & 0xFFFFFF);
  }
  if (v2 && (mask & CFM_BACKCOLOR)) {
    f->effects = (f->effects & ~static_cast<DWORD>(QOR_CFE_AUTOBACKCOLOR)) | (cf->dwEffects & QOR_CFE_AUTOBACKCOLOR);
    f->backColor = (cf->dwEffects & QOR_CFE_AUTOBACKCOLOR) ? 0 : (cf->crBackColor & 0xFFFFFF);
  }
  if (mask & CFM_SIZE) f->height = cf->yHeight < 0 ? 0 : cf->yHeight;
  if (mask & CFM_FACE) {
    size_t n = strnlen(cf->szFaceName, LF_FACESIZE);
    std::string face = QorCutFaceName(std::string(cf->szFaceName, n));
    if (face != f->face) {
      f->face = face;
      // A face already in the document keeps its family and character set;
      // "Symbol" is a symbol font.
      const QorCharFormat* known = RichFindFace(doc, face);
      if (known) {
        f->charset = known->charset;
        f->pitchAndFamily = known->pitchAndFamily;
      } else {
        f->charset = QorCompareNoCase(face, "Symbol") == 0 ? 2 : 0;
        f->pitchAndFamily = cf->bPitchAndFamily;
      }
    }
  }
  if (mask & CFM_CHARSET) f->charset = cf->bCharSet;
  if (v2 && (mask & CFM_UNDERLINETYPE)) {
    f->underlineType = cf->bUnderlineType == CFU_UNDERLINEWAVE ? 8 : 1;
    if (cf->bUnderlineType == 0)
      f->effects &= ~static_cast<DWORD>(QOR_CFE_UNDERLINE);
    else
      f->effects |= QOR_CFE_UNDERLINE;
  }
}

// The word around `cp`: letters and digits.
void WordAt(const CQorRichDoc& doc, LONG cp, LONG* start, LONG* end) {
  auto isWord = [&](LONG i) {
    char32_t c = doc.At(i).cp;
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != kQorObjectChar && c < 0x2000);
  };
  LONG s = cp, e = cp;
  while (s > 0 && isWord(s - 1)) --s;
  while (e < doc.Length() && isWord(e)) ++e;
  *start = s;
  *end = e;
}

LRESULT SetCharFormat(HWND hwnd, RichState* s, WPARAM flags, const CHARFORMAT2A* cf) {
  if (!cf || (cf->cbSize != sizeof(CHARFORMATA) && cf->cbSize != sizeof(CHARFORMAT2A))) return 0;
  bool v2 = cf->cbSize == sizeof(CHARFORMAT2A);
  if (!(flags & (SCF_SELECTION | SCF_ALL))) {
    QorCharFormat f = s->doc.DefaultFormat();
    ApplyCharFormat(s->doc, &f, cf, v2);
    s->doc.SetDefaultFormat(f);
    // An empty document shows the default format at once.
    if (s->doc.Length() == 0) s->doc.SetFinalFormat(s->doc.InternChar(f));
    return 1;
  }
  LONG start = s->selStart, end = s->selEnd;
  if (flags & SCF_ALL) {
    start = 0;
    end = TextLength(s);
  } else if (start == end && (flags & SCF_WORD)) {
    WordAt(s->doc, start, &start, &end);
  }
  if (start == end) {
    QorCharFormat f = s->doc.CharFormat(InsertFormat(s));
    ApplyCharFormat(s->doc, &f, cf, v2);
    s->caretFormat = f;
    return 1;
  }
  if (!s->inUndoGroup) PushUndo(s);
  // Each format in the selection takes the changes once.
  std::unordered_map<uint32_t, uint32_t> changed;
  uint32_t lastOut = 0;
  s->doc.MapFormats(start, end, [&](uint32_t fmt) {
    auto it = changed.find(fmt);
    if (it == changed.end()) {
      QorCharFormat f = s->doc.CharFormat(fmt);
      ApplyCharFormat(s->doc, &f, cf, v2);
      it = changed.emplace(fmt, s->doc.InternChar(f)).first;
    }
    return lastOut = it->second;
  });
  if (end >= TextLength(s)) s->doc.SetFinalFormat(lastOut);
  Changed(hwnd, s);
  return 1;
}

// The paragraph marks of the paragraphs the selection touches.
std::vector<LONG> SelectedMarks(RichState* s) {
  std::vector<LONG> marks;
  LONG end = s->doc.ParaEnd(s->selEnd > s->selStart ? s->selEnd - 1 : s->selEnd);
  for (LONG i = s->doc.ParaEnd(s->selStart);; i = s->doc.ParaEnd(i + 1)) {
    marks.push_back(i);
    if (i >= end) break;
  }
  return marks;
}

const DWORD kAllParaMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS |
                           PFM_NUMBERING | PFM_SPACEBEFORE | PFM_SPACEAFTER | PFM_LINESPACING | PFM_STYLE |
                           PFM_NUMBERINGSTYLE | PFM_NUMBERINGTAB | PFM_NUMBERINGSTART | PFM_TABLE;

LRESULT GetParaFormat(RichState* s, PARAFORMAT2* pf) {
  if (!pf || (pf->cbSize != sizeof(PARAFORMAT) && pf->cbSize != sizeof(PARAFORMAT2))) return 0;
  bool v2 = pf->cbSize == sizeof(PARAFORMAT2);
  std::vector<LONG> marks = SelectedMarks(s);
  const QorParaFormat& p = s->doc.ParaFormat(s->doc.At(marks[0]).para);
  DWORD diff = 0;
  for (LONG m : marks) {
    const QorParaFormat& q = s->doc.ParaFormat(s->doc.At(m).para);
    if (q.startIndent != p.startIndent) diff |= PFM_STARTINDENT;
    if (q.rightIndent != p.rightIndent) diff |= PFM_RIGHTINDENT;
    if (q.offset != p.offset) diff |= PFM_OFFSET;
    if (q.alignment != p.alignment) diff |= PFM_ALIGNMENT;
    if (q.tabs != p.tabs) diff |= PFM_TABSTOPS;
    if (q.numbering != p.numbering) diff |= PFM_NUMBERING;
    if (q.spaceBefore != p.spaceBefore) diff |= PFM_SPACEBEFORE;
    if (q.spaceAfter != p.spaceAfter) diff |= PFM_SPACEAFTER;
    if (q.lineSpacingRule != p.lineSpacingRule || q.lineSpacing != p.lineSpacing) diff |= PFM_LINESPACING;
    if (q.style != p.style) diff |= PFM_STYLE;
    if (q.numberingStyle != p.numberingStyle) diff |= PFM_NUMBERINGSTYLE;
    if (q.numberingTab != p.numberingTab) diff |= PFM_NUMBERINGTAB;
    if (q.numberingStart != p.numberingStart) diff |= PFM_NUMBERINGSTART;
    if (q.inTable != p.inTable) diff |= PFM_TABLE;
  }
  pf->wNumbering = p.numbering;
  pf->wEffects = p.inTable ? PFE_TABLE : 0;
  pf->dxStartIndent = p.startIndent;
  pf->dxRightIndent = p.rightIndent;
  pf->dxOffset = p.offset;
  pf->wAlignment = p.alignment;
  pf->cTabCount = static_cast<SHORT>(std::min<size_t>(p.tabs.size(), MAX_TAB_STOPS));
  for (int i = 0; i < MAX_TAB_STOPS; ++i) pf->rgxTabs[i] = i < pf->cTabCount ? p.tabs[static_cast<size_t>(i)] : 0;
  DWORD all = kAllParaMask;
  if (v2) {
    pf->dySpaceBefore = p.spaceBefore;
    pf->dySpaceAfter = p.spaceAfter;
    pf->dyLineSpacing = p.lineSpacing;
    pf->sStyle = p.style;
    pf->bLineSpacingRule = p.lineSpacingRule;
    pf->wNumberingStart = p.numberingStart;
    pf->wNumberingStyle = p.numberingStyle;
    pf->wNumberingTab = p.numberingTab;
  } else {
    all = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
  }
  pf->dwMask = all & ~diff;
  return pf->dwMask;
}

void ApplyParaFormat(QorParaFormat* q, const PARAFORMAT2* pf, bool v2) {
  DWORD mask = pf->dwMask;
  if (mask & PFM_STARTINDENT) q->startIndent = pf->dxStartIndent;
  if (mask & PFM_OFFSETINDENT) {
    int64_t v = static_cast<int64_t>(q->startIndent) + pf->dxStartIndent;
    q->startIndent = static_cast<LONG>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
  }
  if (mask & PFM_RIGHTINDENT) q->rightIndent = pf->dxRightIndent;
  if (mask & PFM_OFFSET) q->offset = pf->dxOffset;
  if ((mask & PFM_ALIGNMENT) && pf->wAlignment >= 1 && pf->wAlignment <= 4) q->alignment = pf->wAlignment;
  if (mask & PFM_TABSTOPS) {
    int n = std::clamp<int>(pf->cTabCount, 0, MAX_TAB_STOPS);
    q->tabs.assign(pf->rgxTabs, pf->rgxTabs + n);
  }
  if ((mask & PFM_NUMBERING) && pf->wNumbering <= 6) q->numbering = pf->wNumbering;
  if (!v2) return;
  if (mask & PFM_SPACEBEFORE) q->spaceBefore = pf->dySpaceBefore;
  if (mask & PFM_SPACEAFTER) q->spaceAfter = pf->dySpaceAfter;
  if ((mask & PFM_LINESPACING) && pf->bLineSpacingRule <= 5) {
    q->lineSpacingRule = pf->bLineSpacingRule;
    q->lineSpacing = pf->dyLineSpacing;
  }
  if ((mask & PFM_STYLE) && pf->sStyle <= -1 && pf->sStyle >= -10) q->style = pf->sStyle;
  if (mask & PFM_NUMBERINGSTYLE) q->numberingStyle = pf->wNumberingStyle;
  if (mask & PFM_NUMBERINGTAB) q->numberingTab = pf->wNumberingTab;
  if (mask & PFM_NUMBERINGSTART) q->numberingStart = pf->wNumberingStart;
}

LRESULT SetParaFormat(HWND hwnd, RichState* s, const PARAFORMAT2* pf) {
  if (!pf || (pf->cbSize != sizeof(PARAFORMAT) && pf->cbSize != sizeof(PARAFORMAT2))) return FALSE;
  bool v2 = pf->cbSize == sizeof(PARAFORMAT2);
  if (!s->inUndoGroup) PushUndo(s);
  for (LONG m : SelectedMarks(s)) {
    QorParaFormat q = s->doc.ParaFormat(s->doc.At(m).para);
    ApplyParaFormat(&q, pf, v2);
    s->doc.SetPara(m, s->doc.InternPara(q));
  }
  Changed(hwnd, s);
  return TRUE;
}

// ------------------------------------------------------------ streaming

LRESULT StreamIn(HWND hwnd, RichState* s, WPARAM format, EDITSTREAM* es) {
  if (!es || !es->pfnCallback) return 0;
  std::string data;
  std::vector<BYTE> buffer(static_cast<size_t>(kChunk));
  es->dwError = 0;
  for (;;) {
    LONG got = 0;
    DWORD error = es->pfnCallback(es->dwCookie, buffer.data(), kChunk, &got);
    if (error) {
      es->dwError = error;
      break;
    }
    if (got <= 0) break;
    data.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min(got, kChunk)));
  }
  bool selection = (format & SFF_SELECTION) != 0;
  UINT kind = static_cast<UINT>(format & 0xF);
  if (kind == SF_RTF || kind == SF_RTFNOOBJS) {
    CQorRichDoc insert;
    insert.SetDefaultFormat(s->doc.DefaultFormat());
    if (!QorReadRtf(data.data(), data.size(), &insert)) {
      es->dwError = static_cast<DWORD>(-16);   // no rich text
      return 0;
    }
    if (selection) PushUndo(s); else { s->undo.clear(); s->redo.clear(); }
    InsertDoc(hwnd, s, insert, selection);
    return insert.Length();
  }
  if (format & SF_UNICODE) {
    std::string utf8;
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
      char32_t u = static_cast<unsigned char>(data[i]) | (static_cast<unsigned char>(data[i + 1]) << 8);
      if (u >= 0xD800 && u <= 0xDBFF && i + 3 < data.size()) {
        char32_t lo = static_cast<unsigned char>(data[i + 2]) | (static_cast<unsigned char>(data[i + 3]) << 8);
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
          u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
          i += 2;
        }
      }
      QorAppendUtf8(utf8, u);
    }
    data.swap(utf8);
  }
  if (selection) PushUndo(s); else { s->undo.clear(); s->redo.clear(); }
  PutText(hwnd, s, data, selection);
  return static_cast<LRESULT>(QorUtf8CodePoints(data.data(), data.size()));
}

LRESULT StreamOut(RichState* s, WPARAM format, EDITSTREAM* es) {
  if (!es || !es->pfnCallback) return 0;
  bool selection = (format & SFF_SELECTION) != 0;
  LONG start = selection ? s->selStart : 0;
  LONG end = selection ? s->selEnd : TextLength(s);
  UINT kind = static_cast<UINT>(format & 0xF);
  std::string data;
  if (kind == SF_RTF || kind == SF_RTFNOOBJS) {
    data = QorWriteRtf(s->doc, start, end);
  } else {
    data = s->doc.PlainText(start, end);
    if (format & SF_UNICODE) {
      std::string wide;
      for (size_t i = 0; i < data.size();) {
        char32_t cp = QorNextUtf8(data.data(), data.size(), i);
        auto unit = [&](char32_t u) {
          wide += static_cast<char>(u & 0xFF);
          wide += static_cast<char>(u >> 8);
        };
        if (cp > 0xFFFF) {
          unit(0xD800 + ((cp - 0x10000) >> 10));
          unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
          unit(cp);
        }
      }
      data.swap(wide);
    }
  }
  es->dwError = 0;
  size_t done = 0;
  while (done < data.size()) {
    LONG cb = static_cast<LONG>(std::min<size_t>(static_cast<size_t>(kChunk), data.size() - done));
    LONG taken = 0;
    DWORD error = es->pfnCallback(es->dwCookie, reinterpret_cast<LPBYTE>(&data[done]), cb, &taken);
    if (error) {
      es->dwError = error;
      break;
    }
    if (taken <= 0) break;
    done += static_cast<size_t>(std::min(taken, cb));
  }
  return static_cast<LRESULT>(done);
}

// ------------------------------------------------------------ editing

void Undo(HWND hwnd, RichState* s, bool redo) {
  auto& from = redo ? s->redo : s->undo;
  auto& to = redo ? s->undo : s->redo;
  if (from.empty()) return;
  to.push_back({s->doc, s->selStart, s->selEnd});
  RichSnapshot snap = std::move(from.back());
  from.pop_back();
  s->doc = std::move(snap.doc);
  s->selStart = snap.selStart;
  s->selEnd = snap.selEnd;
  Clamp(s);
  Changed(hwnd, s);
  SelChanged(hwnd, s);
}

// Typed text at the selection, within the limit; FALSE when refused.
bool Type(HWND hwnd, RichState* s, const std::string& text) {
  if (Style(hwnd) & ES_READONLY) return false;
  LONG room = s->limit - (TextLength(s) - (s->selEnd - s->selStart));
  std::string typed;
  LONG n = 0;
  for (size_t i = 0; i < text.size() && n < room;) {
    size_t from = i;
    QorNextUtf8(text.data(), text.size(), i);
    if (text[from] == '\r' && i < text.size() && text[i] == '\n') ++i;
    typed.append(text, from, i - from);
    ++n;
  }
  if (typed.empty() && s->selStart == s->selEnd) {
    if (!text.empty()) NotifyCommand(hwnd, EN_MAXTEXT);
    return !text.empty() ? false : true;
  }
  PushUndo(s);
  uint32_t fmt = InsertFormat(s);
  ObjectsLeaving(s, s->selStart, s->selEnd);
  LONG put = s->doc.ReplaceText(s->selStart, s->selEnd, typed, fmt);
  s->selStart = s->selEnd = s->selStart + put;
  Changed(hwnd, s);
  SelChanged(hwnd, s);
  if (typed.size() < text.size() && IsWindow(hwnd)) NotifyCommand(hwnd, EN_MAXTEXT);
  return true;
}

void DeleteAt(HWND hwnd, RichState* s, bool backwards) {
  if (Style(hwnd) & ES_READONLY) return;
  if (s->selStart == s->selEnd) {
    if (backwards && s->selStart > 0) --s->selStart;
    else if (!backwards && s->selEnd < TextLength(s)) ++s->selEnd;
    else return;
  }
  // Table structure stays: cell ends are not deleted by keys.
  for (LONG i = s->selStart; i < s->selEnd; ++i)
    if (s->doc.At(i).cp == kQorCellEnd) {
      s->selEnd = s->selStart;
      return;
    }
  PushUndo(s);
  ObjectsLeaving(s, s->selStart, s->selEnd);
  s->doc.ReplaceText(s->selStart, s->selEnd, std::string(), 0);
  s->selEnd = s->selStart;
  Changed(hwnd, s);
  SelChanged(hwnd, s);
}

void Copy(RichState* s) {
  if (s->selStart == s->selEnd) return;
  QorRichClipboardPut(s->doc.PlainText(s->selStart, s->selEnd), QorWriteRtf(s->doc, s->selStart, s->selEnd));
}

void Paste(HWND hwnd, RichState* s) {
  if (Style(hwnd) & ES_READONLY) return;
  std::string text, rtf;
  if (!QorRichClipboardGet(&text, &rtf)) return;
  if (s->callback) {
    CLIPFORMAT format = 0;
    if (FAILED(s->callback->QueryAcceptData(nullptr, &format, RECO_PASTE, TRUE, nullptr))) return;
  }
  PushUndo(s);
  PutText(hwnd, s, rtf.empty() ? text : rtf, true);
}

void ContextMenu(HWND hwnd, RichState* s, LPARAM lParam) {
  if (!s->callback) return;
  CHARRANGE range = {s->selStart, s->selEnd};
  HMENU menu = NULL;
  WORD type = s->selStart == s->selEnd ? SEL_EMPTY : SEL_TEXT;
  if (FAILED(s->callback->GetContextMenu(type, nullptr, &range, &menu)) || !menu) return;
  POINT pt = {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, GetParent(hwnd) ? GetParent(hwnd) : hwnd, NULL);
  DestroyMenu(menu);
}

LRESULT KeyDown(HWND hwnd, RichState* s, WPARAM vk) {
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (ctrl) {
    switch (vk) {
      case 'A': SetSelection(hwnd, s, 0, TextLength(s)); return 0;
      case 'C': Copy(s); return 0;
      case 'X': Copy(s); DeleteAt(hwnd, s, false); return 0;
      case 'V': Paste(hwnd, s); return 0;
      case 'Z': Undo(hwnd, s, false); return 0;
      case 'Y': Undo(hwnd, s, true); return 0;
      default: break;
    }
  }
  if (GetKeyState(VK_SHIFT) < 0) {
    // Shift moves the caret end of the selection; the other end stays.
    LONG caret = s->caretAtStart ? s->selStart : s->selEnd;
    switch (vk) {
      case VK_LEFT: caret = std::max<LONG>(0, caret - 1); break;
      case VK_RIGHT: caret = std::min(TextLength(s), caret + 1); break;
      case VK_HOME: caret = s->doc.ParaStart(caret); break;
      case VK_END: caret = s->doc.ParaEnd(caret); break;
      case VK_DELETE: Copy(s); DeleteAt(hwnd, s, false); return 0;   // Shift+Delete cuts
      default: return 0;
    }
    MoveCaretTo(hwnd, s, caret, true);
    return 0;
  }
  s->caretAtStart = false;
  switch (vk) {
    case VK_DELETE: DeleteAt(hwnd, s, false); return 0;
    case VK_LEFT: SetSelection(hwnd, s, s->selStart == s->selEnd ? s->selStart - 1 : s->selStart, s->selStart == s->selEnd ? s->selStart - 1 : s->selStart); return 0;
    case VK_RIGHT: SetSelection(hwnd, s, s->selStart == s->selEnd ? s->selEnd + 1 : s->selEnd, s->selStart == s->selEnd ? s->selEnd + 1 : s->selEnd); return 0;
    case VK_HOME: { LONG p = s->doc.ParaStart(s->selStart); SetSelection(hwnd, s, p, p); return 0; }
    case VK_END: { LONG p = s->doc.ParaEnd(s->selEnd); SetSelection(hwnd, s, p, p); return 0; }
    default: return 0;
  }
}

LRESULT Handle(HWND hwnd, RichState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      COLORREF back = s->useSystemBack ? GetSysColor(COLOR_WINDOW) : s->backColor;
      HBRUSH brush = CreateSolidBrush(back);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      QorRichLook look;
      look.selStart = s->selStart;
      look.selEnd = s->selEnd;
      look.caret = GetFocus() == hwnd && !(Style(hwnd) & ES_READONLY);
      QorPaintRichDoc(dc, s->doc, TextArea(hwnd, s), back, &look);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCCREATE: {
      LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      GetClientRect(hwnd, &s->formatRect);
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (cs && cs->lpszName && *cs->lpszName) PutText(hwnd, s, cs->lpszName, false);
      return r;
    }
    case WM_NCDESTROY:
      if (s->callback) {
        s->callback->Release();
        s->callback = nullptr;
      }
      RichReleaseOle(s);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(s->doc.PlainText(0, TextLength(s)).size());
    case WM_GETTEXT:
      return QorCopyTextOut(s->doc.PlainText(0, TextLength(s)), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_SETTEXT: {
      s->undo.clear();
      s->redo.clear();
      const char* text = reinterpret_cast<const char*>(lParam);
      PutText(hwnd, s, text ? text : "", false);
      return TRUE;
    }
    case QOR_CTLM_TYPETEXT:
      return Type(hwnd, s, reinterpret_cast<const char*>(lParam)) ? TRUE : FALSE;
    case WM_CHAR: {
      // Characters come as the bytes of their UTF-8 form, one WM_CHAR each.
      if (wParam < 0x80 || wParam > 0xFF) s->typing.Reset();
      s->caretAtStart = false;
      if (wParam == VK_BACK) DeleteAt(hwnd, s, true);
      else if (wParam == '\r') Type(hwnd, s, "\r");
      else if (wParam == '\t' || (wParam >= 0x20 && wParam != 0x7F)) {
        std::string one = s->typing.Take(wParam);
        if (!one.empty()) Type(hwnd, s, one);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A click takes the focus and places the caret.
      if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (RichStateOf(hwnd) != s) return 0;   // the focus change closed the window
      }
      MoveCaretTo(hwnd, s, CharAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), (wParam & MK_SHIFT) != 0);
      s->dragging = true;
      SetCapture(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (s->dragging && (wParam & MK_LBUTTON)) MoveCaretTo(hwnd, s, CharAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
      return 0;
    case WM_LBUTTONUP:
      if (s->dragging) {
        s->dragging = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      s->dragging = false;
      return 0;
    case EM_CHARFROMPOS: {
      // The rich edit's form: the point comes by pointer, the position is
      // the answer.
      const POINTL* p = reinterpret_cast<const POINTL*>(lParam);
      return p ? CharAt(hwnd, s, POINT{p->x, p->y}) : 0;
    }
    case EM_POSFROMCHAR: {
      POINTL* p = reinterpret_cast<POINTL*>(wParam);
      if (!p) return 0;
      HDC dc = GetDC(hwnd);
      POINT pt{};
      const bool shown = QorRichPointOfChar(dc, s->doc, TextArea(hwnd, s), static_cast<LONG>(lParam), &pt);
      ReleaseDC(hwnd, dc);
      *p = POINTL{shown ? pt.x : 0, shown ? pt.y : 0};
      return 0;
    }
    case WM_KEYDOWN:
      return KeyDown(hwnd, s, wParam);
    case WM_COPY: Copy(s); return 0;
    case WM_CUT: Copy(s); DeleteAt(hwnd, s, false); return 0;
    case WM_PASTE: Paste(hwnd, s); return 0;
    case WM_CLEAR: DeleteAt(hwnd, s, false); return 0;
    case WM_CONTEXTMENU: ContextMenu(hwnd, s, lParam); return 0;
    case WM_RBUTTONUP: {
      POINT pt = {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      ClientToScreen(hwnd, &pt);
      ContextMenu(hwnd, s, MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_UNDO:
    case EM_UNDO: Undo(hwnd, s, false); return TRUE;
    case EM_REDO: Undo(hwnd, s, true); return TRUE;
    case EM_CANUNDO: return s->undo.empty() ? FALSE : TRUE;
    case EM_CANREDO: return s->redo.empty() ? FALSE : TRUE;
    case EM_EMPTYUNDOBUFFER: s->undo.clear(); s->redo.clear(); return 0;
    case EM_SETUNDOLIMIT:
      s->undoLimit = std::min<size_t>(wParam, kUndoLimit * 10);
      while (s->undo.size() > s->undoLimit) s->undo.erase(s->undo.begin());
      return static_cast<LRESULT>(s->undoLimit);
    case EM_EXGETSEL: {
      CHARRANGE* r = reinterpret_cast<CHARRANGE*>(lParam);
      if (r) {
        r->cpMin = s->selStart;
        r->cpMax = s->selEnd;
      }
      return 0;
    }
    case EM_EXSETSEL: {
      const CHARRANGE* r = reinterpret_cast<const CHARRANGE*>(lParam);
      if (!r) return s->selEnd;
      if (r->cpMin == 0 && r->cpMax == -1) SetSelection(hwnd, s, 0, TextLength(s));
      else if (r->cpMin < 0) SetSelection(hwnd, s, s->selEnd, s->selEnd);
      else SetSelection(hwnd, s, r->cpMin, r->cpMax < 0 ? TextLength(s) : r->cpMax);
      return s->selEnd;
    }
    case EM_GETSEL: {
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s->selStart);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(s->selEnd);
      return MAKELRESULT(std::min<LONG>(s->selStart, 0xFFFF), std::min<LONG>(s->selEnd, 0xFFFF));
    }
    case EM_SETSEL: {
      LONG a = static_cast<LONG>(static_cast<int>(wParam)), b = static_cast<LONG>(static_cast<int>(lParam));
      if (a == 0 && b == -1) SetSelection(hwnd, s, 0, TextLength(s));
      else if (a < 0) SetSelection(hwnd, s, s->selEnd, s->selEnd);
      else SetSelection(hwnd, s, a, b < 0 ? TextLength(s) : b);
      return 0;
    }
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      if (wParam) PushUndo(s);
      PutText(hwnd, s, text ? text : "", true);
      return 0;
    }
    case EM_SETTEXTEX: {
      const SETTEXTEX* st = reinterpret_cast<const SETTEXTEX*>(wParam);
      if (!st) return 0;
      std::string text = st->codepage == CP_WINUNICODE ? FromWide(reinterpret_cast<const wchar_t*>(lParam))
                         : lParam ? std::string(reinterpret_cast<const char*>(lParam)) : std::string();
      bool selection = (st->flags & ST_SELECTION) != 0;
      if (st->flags & ST_KEEPUNDO) PushUndo(s);
      else { s->undo.clear(); s->redo.clear(); }
      LONG before = TextLength(s);
      PutText(hwnd, s, text, selection);
      return selection ? std::max<LONG>(0, TextLength(s) - before) : 1;
    }
    case EM_GETTEXTLENGTHEX: {
      const GETTEXTLENGTHEX* gt = reinterpret_cast<const GETTEXTLENGTHEX*>(wParam);
      if (!gt) return E_INVALIDARG;
      LONG n = TextLength(s);
      if (gt->flags & 1) {   // GTL_USECRLF
        for (LONG i = 0; i < TextLength(s); ++i)
          if (CQorRichDoc::IsParaEnd(s->doc.At(i).cp)) ++n;
      }
      return n;
    }
    case EM_GETCHARFORMAT:
      return GetCharFormat(s, wParam, reinterpret_cast<CHARFORMAT2A*>(lParam));
    case EM_SETCHARFORMAT:
      return SetCharFormat(hwnd, s, wParam, reinterpret_cast<const CHARFORMAT2A*>(lParam));
    case EM_GETPARAFORMAT:
      return GetParaFormat(s, reinterpret_cast<PARAFORMAT2*>(lParam));
    case EM_SETPARAFORMAT:
      return SetParaFormat(hwnd, s, reinterpret_cast<const PARAFORMAT2*>(lParam));
    case EM_STREAMIN:
      return StreamIn(hwnd, s, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT:
      return StreamOut(s, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_GETZOOM:
      if (wParam) *reinterpret_cast<int*>(wParam) = s->zoomNum;
      if (lParam) *reinterpret_cast<int*>(lParam) = s->zoomDen;
      return TRUE;
    case EM_SETZOOM: {
      int num = static_cast<int>(wParam), den = static_cast<int>(lParam);
      if (num == 0 && den == 0) {
        s->zoomNum = s->zoomDen = 0;
        return TRUE;
      }
      // Ratios between 1/64 and 64.
      if (num <= 0 || den <= 0 || num > 64 * den || den > 64 * num) return FALSE;
      s->zoomNum = num;
      s->zoomDen = den;
      InvalidateRect(hwnd, NULL, FALSE);
      return TRUE;
    }
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
      LPARAM v = msg == EM_LIMITTEXT ? static_cast<LPARAM>(wParam) : lParam;
      s->limit = v == 0 ? 65536 : (v < 0 || v > 0x7FFFFFFE) ? 0x7FFFFFFE : static_cast<LONG>(v);
      return 0;
    }
    case EM_GETLIMITTEXT:
      return s->limit;
    case EM_SETTARGETDEVICE:
      s->lineWidth = static_cast<LONG>(lParam);
      InvalidateRect(hwnd, NULL, FALSE);
      return TRUE;
    case EM_SETEVENTMASK: {
      DWORD old = s->eventMask;
      s->eventMask = static_cast<DWORD>(lParam);
      return old;
    }
    case EM_GETEVENTMASK:
      return s->eventMask;
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = s->formatRect;
      return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
      if (lParam) s->formatRect = *reinterpret_cast<const RECT*>(lParam);
      else GetClientRect(hwnd, &s->formatRect);
      s->formatRectSet = lParam != 0;
      if (msg == EM_SETRECT) InvalidateRect(hwnd, NULL, FALSE);
      return 0;
    case EM_SETREADONLY: {
      DWORD style = Style(hwnd);
      style = wParam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
      SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
      return TRUE;
    }
    case EM_SETBKGNDCOLOR: {
      COLORREF old = s->useSystemBack ? GetSysColor(COLOR_WINDOW) : s->backColor;
      s->useSystemBack = wParam != 0;
      if (!wParam) s->backColor = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, NULL, TRUE);
      return old;
    }
    case EM_SETOLECALLBACK: {
      IRichEditOleCallback* cb = reinterpret_cast<IRichEditOleCallback*>(lParam);
      if (cb) cb->AddRef();
      if (s->callback) s->callback->Release();
      s->callback = cb;
      return TRUE;
    }
    case EM_GETOLEINTERFACE:
      return RichGetOleInterface(hwnd, s, reinterpret_cast<void**>(lParam));
    case EM_CANPASTE: {
      std::string text, rtf;
      return QorRichClipboardGet(&text, &rtf) ? TRUE : FALSE;
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if ((Style(hwnd) & ES_MULTILINE) && (Style(hwnd) & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      InvalidateRect(hwnd, NULL, FALSE);   // the caret shows
      NotifyCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, NULL, FALSE);
      s->typing.Reset();
      NotifyCommand(hwnd, EN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

[[maybe_unused]] const ATOM s_richeditctlClassAtom = RegisterControlClass(MSFTEDIT_CLASS, Proc<RichState, Handle>);

}  // namespace

RichState* RichStateOf(HWND hwnd) {
  char name[64] = {};
  if (!IsWindow(hwnd) || !GetClassNameA(hwnd, name, sizeof name)) return nullptr;
  if (QorCompareNoCase(name, MSFTEDIT_CLASS) != 0) return nullptr;
  return qorctl::State<RichState>(hwnd);
}

CQorRichDoc* QorRichEditDocument(HWND hwnd) {
  RichState* s = RichStateOf(hwnd);
  return s ? &s->doc : nullptr;
}

void QorRichEditDocumentChanged(HWND hwnd) {
  RichState* s = RichStateOf(hwnd);
  if (!s) return;
  Clamp(s);
  InvalidateRect(hwnd, NULL, FALSE);
}

IRichEditOleCallback* QorRichEditCallback(HWND hwnd) {
  RichState* s = RichStateOf(hwnd);
  return s ? s->callback : nullptr;
}

void RichSetSelection(HWND hwnd, RichState* s, LONG start, LONG end) { SetSelection(hwnd, s, start, end); }

LRESULT RichSetCharFormat(HWND hwnd, RichState* s, WPARAM flags, const CHARFORMAT2A* cf) {
  return SetCharFormat(hwnd, s, flags, cf);
}

void RichPushUndo(RichState* s) { PushUndo(s); }

const QorCharFormat* RichFindFace(const CQorRichDoc& doc, const std::string& face) {
  for (uint32_t i = 0; i < doc.CharFormatCount(); ++i) {
    const QorCharFormat& f = doc.CharFormat(i);
    if (f.face == face) return &f;
  }
  if (doc.DefaultFormat().face == face) return &doc.DefaultFormat();
  return nullptr;
}

std::string QorCutFaceName(const std::string& face) {
  // At most 31 bytes, ending after a whole UTF-8 sequence.
  size_t keep = 0;
  for (size_t i = 0; i < face.size();) {
    size_t next = i;
    char32_t cp = QorNextUtf8(face.data(), face.size(), next);
    if (next > LF_FACESIZE - 1) break;
    if (cp == 0xFFFD && next - i == 1 && static_cast<unsigned char>(face[i]) >= 0x80) break;
    i = next;
    keep = i;
  }
  return face.substr(0, keep);
}
