// Finding the formula lines of a Pagix text and classifying them.
#include "PagixFormulas.h"

#include <qorrichdoc.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace pagix_find {

// The number written at p (digits only), saturated at 1,000,000,000; the
// position after the digits in `after`.
int ReadDigits(std::string_view t, size_t p, size_t& after) {
  long long value = 0;
  while (p < t.size() && t[p] >= '0' && t[p] <= '9') {
    if (value < 1000000000) value = value * 10 + (t[p] - '0');
    ++p;
  }
  after = p;
  return static_cast<int>(std::min<long long>(value, 1000000000));
}

// The number after the first `word` of an entry, 0 when it names none;
// colour components are cut to 0..255.
int ComponentOf(std::string_view entry, std::string_view word) {
  size_t at = entry.find(word);
  if (at == std::string_view::npos) return 0;
  size_t after = 0;
  return std::min(ReadDigits(entry, at + word.size(), after), 255);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first "\\<word>" at or after `from` (npos when none). RTF has a
// backslash every few bytes: each is found by memchr and the word after it
// compared in place.
size_t FindControl(std::string_view t, std::string_view word, size_t from) {
  const char* const begin = t.data();
  const char* const end = begin + t.size();
  for (const char* p = begin + std::min(from, t.size()); p < end;) {
    p = static_cast<const char*>(std::memchr(p, '\\', static_cast<size_t>(end - p)));
    if (!p) break;
    if (static_cast<size_t>(end - p - 1) >= word.size()) {
      size_t k = 0;
      while (k < word.size() && p[1 + k] == word[k]) ++k;
      if (k == word.size()) return static_cast<size_t>(p - begin);
    }
    ++p;
  }
  return std::string_view::npos;
}

CString Trimmed(const CString& s) {
  CString t = s;
  t.Trim();
  return t;
}

// Where the shown text lies in the line's RTF: searched from the line's
// last "=" (from its start when it has none); -1 when absent.
int FindShownText(const CString& rtf, const CString& shown) {
  if (shown.IsEmpty()) return -1;
  int from = rtf.ReverseFind('=');
  return rtf.Find(shown, from < 0 ? 0 : from);
}

}  // namespace pagix_find

void ReadColourTable(const char* text, CArray<COLORREF, COLORREF>& colours) {
  colours.RemoveAll();
  if (!text) return;
  std::string_view t(text);
  static constexpr std::string_view kKeyword = "\\colortbl";
  size_t at = t.find(kKeyword);
  if (at == std::string_view::npos) return;
  size_t from = at + kKeyword.size();
  size_t close = t.find('}', from);
  std::string_view table = t.substr(from, close == std::string_view::npos ? std::string_view::npos : close - from);
  size_t p = 0;
  while (p <= table.size()) {
    size_t semi = table.find(';', p);
    std::string_view entry = table.substr(p, semi == std::string_view::npos ? std::string_view::npos : semi - p);
    if (semi == std::string_view::npos && entry.find_first_not_of(" \r\n\t") == std::string_view::npos) break;
    COLORREF c = static_cast<COLORREF>(pagix_find::ComponentOf(entry, "\\red")) +
                 static_cast<COLORREF>(pagix_find::ComponentOf(entry, "\\green")) * 256u +
                 static_cast<COLORREF>(pagix_find::ComponentOf(entry, "\\blue")) * 65536u;
    colours.Add(c);
    if (semi == std::string_view::npos) break;
    p = semi + 1;
  }
}

void FindFormulas(const char* text, CPagixFormulaArray& formulas, COLORREF formulaColour) {
  using namespace pagix_find;
  InitFormulaCharTables();
  if (!text) return;
  const std::string_view t(text);
  const int length = static_cast<int>(std::min<size_t>(t.size(), 0x7FFFFFFF));

  // 1. The formula colour's number: its last entry in the table, else 1.
  CArray<COLORREF, COLORREF> colours;
  ReadColourTable(text, colours);
  int colourNumber = 1;
  for (INT_PTR k = colours.GetSize() - 1; k >= 0; --k)
    if (colours[k] == formulaColour) {
      colourNumber = static_cast<int>(k);
      break;
    }

  // 2. The fonts "symbol" and "arial" by their place in the font table.
  CPagixRichEditCtrl::CRtfFontTable fonts;
  int fontStart = -1, fontEnd = -1;
  {
    // The table lies in the group that holds its keyword: only that part of
    // the text is read (the whole text when the group never closes).
    size_t reach = 0;
    if (size_t at = t.find("\\fonttbl"); at != std::string_view::npos) {
      reach = t.size();
      int depth = 0;
      for (size_t i = at; i < t.size(); ++i) {
        if (t[i] == '{') {
          ++depth;
        } else if (t[i] == '}' && --depth < 0) {
          reach = i + 1;
          break;
        }
      }
    }
    fonts.ParseTable(CString(text, static_cast<int>(std::min<size_t>(reach, 0x7FFFFFFF))), "\\fonttbl", fontStart,
                     fontEnd);
  }
  std::vector<bool> isSymbol(static_cast<size_t>(fonts.GetCount()), false);
  int symbolFont = -1, arialFont = -1;
  for (int i = 0; i < fonts.GetCount(); ++i) {
    CString name = fonts.names[i];
    name.MakeLower();
    name.Remove('_');
    if (name == "symbol") {
      isSymbol[static_cast<size_t>(i)] = true;
      if (symbolFont < 0) symbolFont = i;
    } else if (name == "arial" && arialFont < 0) {
      arialFont = i;
    }
  }

  // 3. Symbol-font boundaries: -p where a Symbol run begins, p where it ends.
  std::vector<int> bounds{0};
  if (symbolFont >= 0) {
    int current = 0;
    bool currentSymbol = !isSymbol.empty() && isSymbol[0];
    for (size_t at = t.find("\\f", fontEnd > 0 ? static_cast<size_t>(fontEnd) : 0); at != std::string_view::npos;
         at = t.find("\\f", at + 2)) {
      if ((at > 0 && t[at - 1] == '\\') || at + 2 >= t.size() || !IsDigit(t[at + 2])) continue;
      size_t after = 0;
      int n = ReadDigits(t, at + 2, after);
      if (n >= fonts.GetCount()) continue;
      bool symbol = isSymbol[static_cast<size_t>(n)];
      if (symbol != currentSymbol) {
        bounds.push_back(symbol ? -static_cast<int>(after) : static_cast<int>(after));
        current = n;
        currentSymbol = symbol;
      }
    }
    (void)current;
  }
  bounds.push_back(length - 1);

  // 4. Sum regions: the k-th opening marker pairs with the k-th closing one.
  std::vector<int> opens, closes;
  for (size_t at = t.find("/*S+*/"); at != std::string_view::npos; at = t.find("/*S+*/", at + 6))
    opens.push_back(static_cast<int>(at));
  for (size_t at = t.find("/*S-*/"); at != std::string_view::npos; at = t.find("/*S-*/", at + 6))
    closes.push_back(static_cast<int>(at));
  if (opens.size() != closes.size()) opens.clear(), closes.clear();
  // The latest close among the first k pairs: a line at p lies in a region
  // when some pair opened before p closes after it.
  std::vector<int> closeMax(opens.size() + 1, -1);
  for (size_t k = 0; k < opens.size(); ++k) closeMax[k + 1] = std::max(closeMax[k], closes[k]);

  auto absLess = [](int bound, int pos) { return std::abs(static_cast<long long>(bound)) <= pos; };

  // 5.-8. Runs in the formula colour, cut into lines.
  char word[24];
  snprintf(word, sizeof word, "cf%d", colourNumber);
  const std::string_view cf(word);   // without its backslash
  std::vector<std::pair<size_t, size_t>> lines;
  size_t from = 0;
  while (from < t.size()) {
    size_t at = FindControl(t, cf, from);
    if (at == std::string_view::npos) break;
    size_t afterWord = at + 1 + cf.size();
    if ((at > 0 && t[at - 1] == '\\') || (afterWord < t.size() && IsDigit(t[afterWord]))) {
      from = at + 1;
      continue;
    }
    size_t runEnd = FindControl(t, "cf", at + 1);
    if (runEnd == std::string_view::npos) runEnd = t.size();
    const std::string_view run = t.substr(0, runEnd);
    size_t lineStart = at;
    while (lineStart < runEnd) {
      size_t next = 0;
      size_t lineEnd = run.find("\\par\r\n", lineStart);
      if (lineEnd != std::string_view::npos) {
        next = lineEnd + 6;
      } else if ((lineEnd = run.find("\\row", lineStart)) != std::string_view::npos) {
        next = lineEnd + 4;
      } else {
        lineEnd = runEnd;
        next = runEnd + 1;
      }
      lines.emplace_back(lineStart, lineEnd);
      lineStart = next;
    }
    // The next run may begin right at this run's end.
    from = runEnd;
  }

  // The formulas are made in place, all at once; lines without plain text
  // are taken out afterwards.
  const INT_PTR base = formulas.GetSize();
  formulas.SetSize(base + static_cast<INT_PTR>(lines.size()));
  INT_PTR kept = base;
  for (const auto& [lineStart, lineEnd] : lines) {
    CPagixRichEditCtrl::CFormula& f = formulas[kept];
    f.start = static_cast<int>(lineStart);
    f.end = static_cast<int>(lineEnd);
    f.rtfText = CString(t.data() + lineStart, static_cast<int>(lineEnd - lineStart));
    // The boundaries around the line: from the one before the first past
    // its start up to the first past its end.
    auto first = std::upper_bound(bounds.begin(), bounds.end(), f.start,
                                  [&](int pos, int bound) { return !absLess(bound, pos); });
    auto last = std::upper_bound(bounds.begin(), bounds.end(), f.end,
                                 [&](int pos, int bound) { return !absLess(bound, pos); });
    f.symbolRuns.RemoveAll();
    if (first != bounds.end() && last != bounds.end()) {
      if (first != bounds.begin()) --first;
      f.symbolRuns.SetSize(last - first + 1);
      std::copy(first, last + 1, f.symbolRuns.GetData());
    }
    RtfToPlainText(f.plainText, f.rtfText, f.start, &f.symbolRuns);
    if (f.plainText.IsEmpty()) continue;   // the slot is used again
    f.unit.Empty();
    int open = f.rtfText.ReverseFind('[');
    int close = f.rtfText.ReverseFind(']');
    if (open >= 0 && close > open) RtfToPlainText(f.unit, f.rtfText.Mid(open + 1, close - open - 1), 0, nullptr);
    size_t opened = static_cast<size_t>(std::lower_bound(opens.begin(), opens.end(), f.start) - opens.begin());
    f.inSumRegion = closeMax[opened] > f.start ? 1 : 0;
    f.arialFont = arialFont;
    f.symbolFont = symbolFont;
    ++kept;
  }
  formulas.SetSize(kept);
}

BOOL IsExpressionText(CString& s) {
  s.Trim();
  const std::string_view run =
      FormulaCharRun(std::string_view(s.GetString(), strlen(s.GetString())), kExpressionChars, false);
  if (run.empty()) return FALSE;
  s = CString(run.data(), static_cast<int>(run.size()));
  return TRUE;
}

BOOL IsVariableName(CString& s) {
  s.Trim();
  // No name holds "SUMME", in any case.
  static constexpr char kSum[] = "SUMME";
  const char* text = s.GetString();
  for (int i = 0; i + 5 <= s.GetLength(); ++i) {
    int k = 0;
    while (k < 5 && QorAsciiUpper(text[i + k]) == kSum[k]) ++k;
    if (k == 5) return FALSE;
  }
  const std::string_view whole(text, strlen(text));
  const std::string_view e = FormulaCharRun(whole, kExpressionChars, false);
  const std::string_view n = FormulaCharRun(whole, kNameChars, true);
  if (n.empty() || e.size() > n.size() || pagix_find::IsDigit(n[0])) return FALSE;
  s = CString(n.data(), static_cast<int>(n.size()));
  return TRUE;
}

BOOL IsResultText(CString& s) {
  s.Trim();
  const std::string_view whole(s.GetString(), strlen(s.GetString()));
  // The length of the text as IsExpressionText leaves it.
  const std::string_view e = FormulaCharRun(whole, kExpressionChars, false);
  const size_t expressionLength = e.empty() ? static_cast<size_t>(s.GetLength()) : e.size();
  const std::string_view r = FormulaCharRun(whole, kResultChars, false);
  if (r.empty() || r.size() < expressionLength) return FALSE;
  s = CString(r.data(), static_cast<int>(r.size()));
  return TRUE;
}

int GetResultDecimals(CString s) {
  s.Replace(',', '.');
  double value = 0;
  int decimals = 2;
  // A number the C library reads: certain when the text (after white space)
  // begins with a digit that does not start "0x"; asked of it otherwise.
  const char* p = s.GetString();
  while (isspace(static_cast<unsigned char>(*p))) ++p;
  const bool leadingDigit = (*p >= '1' && *p <= '9') || (*p == '0' && p[1] != 'x' && p[1] != 'X');
  if (leadingDigit || sscanf(s.GetString(), " %lf ", &value) == 1) {
    int dot = s.Find('.');
    decimals = 0;
    if (dot >= 0)
      for (int i = dot + 1; i < s.GetLength() && pagix_find::IsDigit(s[i]); ++i) ++decimals;
  } else if (int hash = s.Find("#."); hash >= 0) {
    decimals = 0;
    for (int i = hash + 2; i < s.GetLength() && s[i] == '#'; ++i) ++decimals;
  }
  return std::clamp(decimals, 0, 15);
}

// The formula's shown result: its text, decimals, and place and length in
// the line's RTF.
static void SetShownResult(CPagixRichEditCtrl::CFormula& f, const CString& result) {
  f.result = result;
  f.decimals = GetResultDecimals(result);
  f.resultPos = pagix_find::FindShownText(f.rtfText, result);
  f.resultLen = result.GetLength();
}

int ClassifyFormula(CPagixRichEditCtrl::CFormula& f) {
  InitFormulaCharTables();
  f.kind = 0;
  const CString& plain = f.plainText;
  const int equals = static_cast<int>(std::count(plain.GetString(), plain.GetString() + plain.GetLength(), '='));
  if (equals == 0) {
    CString number = plain;
    TrimToCharClass(number, kNumberChars, FALSE);
    if (!number.IsEmpty()) {
      f.kind = 1;
      f.result = number;
    }
    return f.kind;
  }
  if (equals >= 3) return f.kind;
  const int first = plain.Find('=');
  if (equals == 1) {
    const CString lhs = plain.Left(first), rhs = plain.Mid(first + 1);
    CString l = lhs, r = rhs;
    if (IsVariableName(l) && IsResultText(r)) {
      f.kind = 2;
      f.name = l;
      f.expression = r;
      SetShownResult(f, r);
      return f.kind;
    }
    l = lhs, r = rhs;
    if (IsVariableName(l) && IsExpressionText(r)) {
      f.kind = 2;
      f.name = l;
      f.expression = r;
      f.decimals = GetResultDecimals(r);
      f.resultPos = -1;
      f.resultLen = 0;
      return f.kind;
    }
    l = lhs, r = rhs;
    if (IsExpressionText(l) && IsResultText(r)) {
      f.kind = 3;
      f.name.Empty();
      f.expression = l;
      SetShownResult(f, r);
    }
    return f.kind;
  }
  const int second = plain.Find('=', first + 1);
  CString lhs = plain.Left(first), middle = plain.Mid(first + 1, second - first - 1), rhs = plain.Mid(second + 1);
  if (second == first + 1) {
    if (IsExpressionText(lhs) && IsResultText(rhs)) {
      f.kind = 3;
      f.name.Empty();
      f.expression = lhs;
      SetShownResult(f, rhs);
    }
    return f.kind;
  }
  if (IsVariableName(lhs) && IsExpressionText(middle) && IsResultText(rhs)) {
    f.kind = 4;
    f.name = lhs;
    f.expression = middle;
    SetShownResult(f, rhs);
  }
  return f.kind;
}

CString PagixTextToRtf(const char* text) {
  std::string out;
  if (text) {
    const size_t n = strlen(text);
    for (size_t i = 0; i < n;) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += static_cast<char>(c);
        ++i;
      } else {
        QorAppendRtfNonAscii(out, QorNextUtf8(text, n, i));
      }
    }
  }
  return CString(out.c_str());
}
