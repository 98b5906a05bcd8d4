// The report library's document writer: header tables from the report
// template, fragments in groups of their own, tables, pictures and whole RTF
// documents read through the RTF reader.
#include "qorrtfxwriter.h"

#include <qorrichdoc.h>
#include <qrdom.h>
#include <qwinbase.h>
#include <qwinfile.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinshell.h>
#include <windows.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

namespace qorrtfx {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kDocumentEnd = "}\r\n";
// A4 (21 × 29.7 cm) with margins of 2.5 cm on the left (binding) and 2 cm
// elsewhere: 16.5 cm of text width, so the report entry's 16 cm pictures
// fit between the margins.
constexpr const char* kPageSetup = "\\paperw11906\\paperh16838\\margl1417\\margr1134\\margt1134\\margb1134";
constexpr size_t kMaxTableEntries = 4096;
constexpr int kMaxColumns = 63;            // the cells a row of RTF may have
constexpr double kMaxSizeCm = 100.0;
constexpr size_t kMaxPictureBytes = size_t(64) << 20;
constexpr size_t kMaxOptions = 64;

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHex(unsigned char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// One token of RTF text. Words keep their parameter; "\binN" carries its
// bytes; a "\binN" that runs past the text ends the walk.
struct Token {
  enum Kind { kOpen, kClose, kWord, kSymbol, kHex, kByte, kBin } kind = kByte;
  std::string_view text;  // the token as it stands (a word with its delimiting blank)
  std::string_view word;  // kWord: the letters
  bool hasParam = false;
  bool negative = false;
  long long param = 0;
  std::string_view data;  // kBin: the bytes
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view s) : m_s(s) {}
  // False at the end of the text (or where it cannot go on safely).
  bool Next(Token& t) {
    const size_t n = m_s.size();
    while (m_i < n) {
      size_t i = m_i;
      unsigned char c = static_cast<unsigned char>(m_s[i]);
      t = Token();
      if (c == '{' || c == '}') {
        t.kind = c == '{' ? Token::kOpen : Token::kClose;
        t.text = m_s.substr(i, 1);
        m_i = i + 1;
        return true;
      }
      if (c != '\\') {
        t.kind = Token::kByte;
        t.text = m_s.substr(i, 1);
        m_i = i + 1;
        return true;
      }
      if (i + 1 >= n) {  // a backslash that ends the text
        m_i = n;
        return false;
      }
      unsigned char d = static_cast<unsigned char>(m_s[i + 1]);
      if (IsLetter(d)) {
        size_t j = i + 1;
        while (j < n && IsLetter(static_cast<unsigned char>(m_s[j]))) ++j;
        t.word = m_s.substr(i + 1, j - i - 1);
        size_t k = j;
        if (k + 1 < n && m_s[k] == '-' && IsDigit(static_cast<unsigned char>(m_s[k + 1]))) {
          t.negative = true;
          ++k;
        }
        size_t digits = k;
        while (k < n && IsDigit(static_cast<unsigned char>(m_s[k]))) {
          if (t.param < 100000000000LL) t.param = t.param * 10 + (m_s[k] - '0');
          ++k;
        }
        t.hasParam = k > digits;
        if (!t.hasParam) t.negative = false;
        if (t.negative) t.param = -t.param;
        if (k < n && m_s[k] == ' ') ++k;
        if (t.word == "bin") {
          size_t count = t.hasParam && t.param > 0 ? static_cast<size_t>(t.param) : 0;
          if (count > n - k) {  // the bytes run past the text
            m_i = n;
            return false;
          }
          t.kind = Token::kBin;
          t.data = m_s.substr(k, count);
          t.text = m_s.substr(i, k + count - i);
          m_i = k + count;
          return true;
        }
        t.kind = Token::kWord;
        t.text = m_s.substr(i, k - i);
        m_i = k;
        return true;
      }
      if (d == '\'') {
        if (i + 3 < n && IsHex(static_cast<unsigned char>(m_s[i + 2])) &&
            IsHex(static_cast<unsigned char>(m_s[i + 3]))) {
          t.kind = Token::kHex;
          t.text = m_s.substr(i, 4);
          m_i = i + 4;
          return true;
        }
        m_i = i + 2;  // "\'" without two hex digits: dropped
        continue;
      }
      if (d >= 0x80 || d == 0) {  // a backslash before a byte beyond ASCII: dropped
        m_i = i + 1;
        continue;
      }
      t.kind = Token::kSymbol;
      t.text = m_s.substr(i, 2);
      m_i = i + 2;
      return true;
    }
    return false;
  }
  size_t Position() const { return m_i; }
  // The end of the run of plain text bytes (ASCII but NUL, braces and
  // backslash) that starts at the current position: each would come back as
  // a token of its own, standing for itself.
  // Sixteen bytes are looked at a time: most of a text is such runs.
  size_t PlainRunEnd() const {
    size_t j = m_i;
    const size_t n = m_s.size();
#if defined(__SSE2__)
    // NUL and the bytes from 0x80 (negative as signed bytes) are below 1.
    const __m128i one = _mm_set1_epi8(1), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'),
                  backslash = _mm_set1_epi8('\\');
    for (; j + 16 <= n; j += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_s.data() + j));
      const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, one), _mm_cmpeq_epi8(v, backslash)),
                                        _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)));
      const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(stop));
      if (bits) return j + static_cast<size_t>(__builtin_ctz(bits));
    }
#endif
    while (j < n && IsPlainByte(static_cast<unsigned char>(m_s[j]))) ++j;
    return j;
  }
  void SkipTo(size_t position) { m_i = position; }

 private:
  static bool IsPlainByte(unsigned char c) { return c != 0 && c < 0x80 && c != '{' && c != '}' && c != '\\'; }

  std::string_view m_s;
  size_t m_i = 0;
};

void AppendHexByte(std::string& out, unsigned char b) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\'";
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Bytes of text beyond ASCII from s[i]: a valid UTF-8 sequence as its
// character, any other byte as itself ("\'xx"). Returns the bytes used.
size_t AppendNonAscii(std::string& out, std::string_view s, size_t i) {
  uint32_t cp = 0;
  size_t len = QorUtf8Decode(s.data() + i, s.size() - i, &cp);
  if (len == 0) {
    AppendHexByte(out, static_cast<unsigned char>(s[i]));
    return 1;
  }
  QorAppendRtfNonAscii(out, static_cast<char32_t>(cp));
  return len;
}

// New numbers for the fonts, colours and styles of a part.
struct NumberMaps {
  std::map<long long, long long> fonts, colors, styles;
};

bool IsColorWord(std::string_view w) {
  static const char* const kWords[] = {"cf",      "cb",      "highlight", "chcbpat", "chcfpat", "clcbpat",
                                       "clcfpat", "brdrcf",  "cbpat",     "cfpat",   "trcbpat", "trcfpat"};
  for (const char* k : kWords)
    if (w == k) return true;
  return false;
}

// Walks RTF text, mending what could break the group it is put in, and, with
// maps, giving fonts, colours and styles their new numbers (a style without
// one is dropped). With closeRows, a table row that the text leaves open (a
// "\cell" after its last "\row") is ended, since a row, unlike formats, is
// not undone at the end of a group: the text that follows would become its
// last cell.
void RewriteInto(std::string& out, std::string_view in, const NumberMaps* maps, bool closeRows) {
  out.reserve(out.size() + in.size() + in.size() / 8 + 16);
  Tokenizer tokens(in);
  Token t;
  int depth = 0;
  bool rowOpen = false;
  // What goes over as it stands is not copied token by token: `kept` is
  // where the input not yet copied begins, and it is copied in one piece
  // whenever something in it is left out or written differently.
  size_t kept = 0;
  auto copyUpTo = [&](size_t end) {
    if (end > kept) out.append(in.data() + kept, end - kept);
    kept = end;
  };
  for (;;) {
    // Plain text goes over as it stands, a run at a time.
    tokens.SkipTo(tokens.PlainRunEnd());
    const size_t before = tokens.Position();
    if (!tokens.Next(t)) {
      copyUpTo(before);   // what the walk skipped at the end is left out
      break;
    }
    const size_t start = static_cast<size_t>(t.text.data() - in.data());
    const size_t end = tokens.Position();
    if (start > before) {
      copyUpTo(before);   // skipped bytes before the token are left out
      kept = start;
    }
    // Writes the token as `with` instead of as it stands.
    auto replace = [&](std::string_view with) {
      copyUpTo(start);
      out.append(with);
      kept = end;
    };
    switch (t.kind) {
      case Token::kOpen:
        ++depth;
        break;
      case Token::kClose:
        if (depth > 0) {
          --depth;
        } else {
          replace({});
        }
        break;
      case Token::kByte: {
        unsigned char c = static_cast<unsigned char>(t.text[0]);
        if (c == 0) {
          replace({});
        } else if (c >= 0x80) {
          // The whole sequence: the decoder takes it from the token on.
          copyUpTo(start);
          size_t used = AppendNonAscii(out, in, start);
          for (size_t k = 1; k < used; ++k) tokens.Next(t);  // skip its continuation bytes
          kept = tokens.Position();
        }
        break;
      }
      case Token::kBin: {
        std::string bin = "\\bin" + std::to_string(t.data.size()) + ' ';
        bin.append(t.data);
        replace(bin);
        break;
      }
      case Token::kWord: {
        if (t.word == "cell") rowOpen = true;
        if (t.word == "row") rowOpen = false;
        if (maps && t.hasParam && !t.negative) {
          const std::map<long long, long long>* map = nullptr;
          if (t.word == "f") map = &maps->fonts;
          else if (IsColorWord(t.word)) map = &maps->colors;
          else if (t.word == "s") map = &maps->styles;
          if (map) {
            auto it = map->find(t.param);
            if (it == map->end() && map == &maps->styles) {  // no such style here
              replace({});
              break;
            }
            if (it != map->end()) {
              std::string word = "\\";
              word.append(t.word);
              word += std::to_string(it->second);
              word += ' ';
              replace(word);
              break;
            }
          }
        }
        // Always with its blank: whatever follows (text after a dropped
        // brace or byte) cannot join the word and make another one.
        if (t.text.back() != ' ') {
          copyUpTo(end);
          out += ' ';
        }
        break;
      }
      case Token::kSymbol:
      case Token::kHex:
        break;
    }
  }
  out.append(static_cast<size_t>(depth), '}');
  if (closeRows && rowOpen) out += "\\row ";
}

std::string Rewrite(std::string_view in, const NumberMaps* maps, bool closeRows = false) {
  std::string out;
  RewriteInto(out, in, maps, closeRows);
  return out;
}

// The group that starts at s[open] ('{'): its end (one past its '}'), or
// npos when it does not close.
size_t GroupEnd(std::string_view s, size_t open) {
  Tokenizer tokens(s.substr(open));
  Token t;
  int depth = 0;
  while (tokens.Next(t)) {
    if (t.kind == Token::kOpen) ++depth;
    if (t.kind == Token::kClose && --depth == 0) return open + tokens.Position();
  }
  return std::string_view::npos;
}

// The groups whose first word is one of `keywords`, in one pass over `s`:
// for each keyword the first such group decides, found[k] when it closes,
// with [start[k], end[k]) including its braces.
template <size_t N>
void FindTableGroups(std::string_view s, const std::string_view (&keywords)[N], bool (&found)[N],
                     size_t (&start)[N], size_t (&end)[N]) {
  bool decided[N] = {};
  size_t open = N;
  for (size_t k = 0; k < N; ++k) found[k] = false;
  Tokenizer tokens(s);
  Token t;
  size_t lastOpen = std::string_view::npos;
  bool afterOpen = false;
  while (open > 0 && tokens.Next(t)) {
    if (t.kind == Token::kOpen) {
      lastOpen = tokens.Position() - 1;
      afterOpen = true;
      continue;
    }
    if (t.kind == Token::kWord && afterOpen) {
      for (size_t k = 0; k < N; ++k) {
        if (decided[k] || t.word != keywords[k]) continue;
        decided[k] = true;
        --open;
        const size_t e = GroupEnd(s, lastOpen);
        if (e == std::string_view::npos) continue;
        found[k] = true;
        start[k] = lastOpen;
        end[k] = e;
      }
    }
    // "{\*\keyword" counts too.
    afterOpen = afterOpen && t.kind == Token::kSymbol && t.text == "\\*";
  }
}

// The group whose first word is `keyword`: [start, end) including its
// braces; false when there is none that closes.
bool FindTableGroup(std::string_view s, std::string_view keyword, size_t& start, size_t& end) {
  const std::string_view keywords[1] = {keyword};
  bool found[1];
  size_t starts[1] = {}, ends[1] = {};
  FindTableGroups(s, keywords, found, starts, ends);
  if (found[0]) {
    start = starts[0];
    end = ends[0];
  }
  return found[0];
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string Lower(std::string s) {
  for (char& c : s) c = QorAsciiLower(c);
  return s;
}

// An entry of a font table or style sheet: the number after its first word
// `numberWord` (false when it has none, or its first word names another kind
// of style) and its name, the text at its own level up to ';'.
bool ReadEntry(std::string_view group, std::string_view numberWord, int& number, std::string& name) {
  Tokenizer tokens(group);
  Token t;
  int depth = 0;
  bool haveNumber = false, firstWord = true, done = false;
  number = 0;
  std::string text;
  while (tokens.Next(t)) {
    if (t.kind == Token::kOpen) {
      ++depth;
      continue;
    }
    if (t.kind == Token::kClose) {
      --depth;
      continue;
    }
    if (depth != 1) continue;
    if (t.kind == Token::kWord) {
      if (firstWord && numberWord == "s" && (t.word == "cs" || t.word == "ds" || t.word == "ts")) return false;
      if (!haveNumber && t.word == numberWord && t.hasParam) {
        number = static_cast<int>(std::clamp<long long>(t.param, 0, 1 << 30));
        haveNumber = true;
      }
      firstWord = false;
      continue;
    }
    if (t.kind == Token::kByte && !done) {
      if (t.text[0] == ';') done = true;
      else text += t.text[0];
    } else if (t.kind == Token::kHex && !done) {
      text += static_cast<char>(std::stoi(std::string(t.text.substr(2)), nullptr, 16));
    }
  }
  name = Lower(Trim(text));
  return haveNumber || numberWord == "s";  // a style without "\s" is style 0
}

// The child groups of the table group s[start, end).
std::vector<std::string_view> ChildGroups(std::string_view table) {
  std::vector<std::string_view> groups;
  Tokenizer tokens(table);
  Token t;
  int depth = 0;
  size_t open = 0;
  while (tokens.Next(t) && groups.size() < kMaxTableEntries) {
    if (t.kind == Token::kOpen) {
      if (++depth == 2) open = tokens.Position() - 1;
    } else if (t.kind == Token::kClose) {
      if (depth-- == 2) groups.push_back(table.substr(open, tokens.Position() - open));
    }
  }
  return groups;
}

std::vector<std::optional<uint32_t>> ReadColors(std::string_view table) {
  std::vector<std::optional<uint32_t>> colors;
  Tokenizer tokens(table);
  Token t;
  int depth = 0;
  long long rgb[3] = {0, 0, 0};
  bool any = false;
  while (tokens.Next(t) && colors.size() < kMaxTableEntries) {
    if (t.kind == Token::kOpen) ++depth;
    if (t.kind == Token::kClose) --depth;
    if (depth != 1) continue;
    if (t.kind == Token::kWord && t.hasParam) {
      int k = t.word == "red" ? 0 : t.word == "green" ? 1 : t.word == "blue" ? 2 : -1;
      if (k >= 0) {
        rgb[k] = std::clamp<long long>(t.param, 0, 255);
        any = true;
      }
    } else if (t.kind == Token::kByte && t.text[0] == ';') {
      if (any) colors.push_back(static_cast<uint32_t>(rgb[0] | rgb[1] << 8 | rgb[2] << 16));
      else colors.push_back(std::nullopt);
      rgb[0] = rgb[1] = rgb[2] = 0;
      any = false;
    }
  }
  return colors;
}

std::string ColorEntry(const std::optional<uint32_t>& c) {
  if (!c) return ";";
  return "\\red" + std::to_string(*c & 0xFF) + "\\green" + std::to_string((*c >> 8) & 0xFF) + "\\blue" +
         std::to_string((*c >> 16) & 0xFF) + ";";
}

// The definition of a font with another number ("\fN" of its first "\f"
// word replaced).
std::string RenumberFontDefinition(const std::string& definition, int number) {
  NumberMaps maps;
  int old = 0;
  std::string name;
  if (ReadEntry(definition, "f", old, name)) maps.fonts[old] = number;
  return Rewrite(definition, &maps);
}

// Twips of a length in centimetres.
long Twips(double cm) { return std::lround(cm * 1440.0 / 2.54); }

bool GoodSize(double cm) { return std::isfinite(cm) && cm > 0 && cm <= kMaxSizeCm; }

uint32_t Le32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint32_t Be32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}
uint32_t Be16(std::string_view b, size_t at) { return uint32_t(uint8_t(b[at])) << 8 | uint32_t(uint8_t(b[at + 1])); }

// Width and height of the picture in its own units (pixels; 0.01 mm for an
// EMF frame); false when the header does not give them.
bool PictureExtent(std::string_view b, PictureKind kind, long& w, long& h) {
  w = h = 0;
  switch (kind) {
    case PictureKind::kEmf: {
      int32_t l = int32_t(Le32(b, 24)), t = int32_t(Le32(b, 28)), r = int32_t(Le32(b, 32)), bo = int32_t(Le32(b, 36));
      w = long(int64_t(r) - l);
      h = long(int64_t(bo) - t);
      break;
    }
    case PictureKind::kPng:
      if (b.size() >= 24) {
        w = long(std::min<uint32_t>(Be32(b, 16), 1u << 30));
        h = long(std::min<uint32_t>(Be32(b, 20), 1u << 30));
      }
      break;
    case PictureKind::kBmp:
      if (b.size() >= 26) {
        int32_t bw = int32_t(Le32(b, 18)), bh = int32_t(Le32(b, 22));
        w = bw == INT32_MIN ? 0 : std::abs(bw);
        h = bh == INT32_MIN ? 0 : std::abs(bh);
      }
      break;
    case PictureKind::kJpeg: {
      // The frame header (SOF0..SOF15 but DHT, JPG and DAC) holds the size.
      size_t i = 2;
      while (i + 9 < b.size()) {
        if (uint8_t(b[i]) != 0xFF) return false;
        uint8_t marker = uint8_t(b[i + 1]);
        if (marker == 0xFF) {
          ++i;
          continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
          h = long(Be16(b, i + 5));
          w = long(Be16(b, i + 7));
          break;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
          i += 2;
          continue;
        }
        i += 2 + Be16(b, i + 2);
      }
      break;
    }
    case PictureKind::kNone:
      return false;
  }
  return w > 0 && h > 0;
}

}  // namespace

// ------------------------------------------------------------ tables

int RtfTables::FontByName(const std::string& lowerName) const {
  for (const Font& f : fonts)
    if (f.name == lowerName) return f.number;
  return -1;
}

int RtfTables::ColorIndex(uint32_t color) const {
  for (size_t i = 0; i < colors.size(); ++i)
    if (colors[i] && *colors[i] == color) return static_cast<int>(i);
  return -1;
}

int RtfTables::StyleByName(const std::string& lowerName) const {
  for (const Style& s : styles)
    if (s.name == lowerName) return s.number;
  return -1;
}

int RtfTables::NextFontNumber() const {
  int next = 0;
  for (const Font& f : fonts) next = std::max(next, f.number + 1);
  return next;
}

RtfTables ReadRtfTables(std::string_view rtf) {
  RtfTables tables;
  // Each table is the first group of its keyword: all are looked for in one
  // pass over the text (most texts have no style sheet, header or footer,
  // and each search of its own read the whole text).
  static constexpr std::string_view kTables[] = {"fonttbl", "colortbl", "stylesheet", "header", "footer"};
  bool found[5];
  size_t starts[5] = {}, ends[5] = {};
  FindTableGroups(rtf, kTables, found, starts, ends);
  size_t start = starts[0], end = ends[0];
  if (found[0]) {
    for (std::string_view group : ChildGroups(rtf.substr(start, end - start))) {
      RtfTables::Font font;
      if (!ReadEntry(group, "f", font.number, font.name)) continue;
      bool known = false;
      for (const RtfTables::Font& f : tables.fonts) known = known || f.number == font.number;
      if (known) continue;
      font.definition = Rewrite(group, nullptr);
      tables.fonts.push_back(std::move(font));
    }
    tables.hasFonts = !tables.fonts.empty();
  }
  if (found[1]) {
    start = starts[1], end = ends[1];
    tables.colors = ReadColors(rtf.substr(start, end - start));
    tables.hasColors = !tables.colors.empty();
  }
  if (found[2]) {
    start = starts[2], end = ends[2];
    std::string_view sheet = rtf.substr(start, end - start);
    for (std::string_view group : ChildGroups(sheet)) {
      RtfTables::Style style;
      if (ReadEntry(group, "s", style.number, style.name)) tables.styles.push_back(std::move(style));
    }
    tables.styleSheet = Rewrite(sheet, nullptr);
  }
  if (found[3]) tables.header = Rewrite(rtf.substr(starts[3], ends[3] - starts[3]), nullptr);
  if (found[4]) tables.footer = Rewrite(rtf.substr(starts[4], ends[4] - starts[4]), nullptr);
  return tables;
}

std::string FillFields(std::string_view group, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out;
  size_t done = 0;
  Tokenizer tokens(group);
  Token t;
  size_t lastOpen = std::string_view::npos;
  bool afterOpen = false;
  while (tokens.Next(t)) {
    if (t.kind == Token::kOpen) {
      lastOpen = tokens.Position() - 1;
      afterOpen = true;
      continue;
    }
    const bool fieldStart = afterOpen && t.kind == Token::kWord && t.word == "field" && lastOpen >= done;
    afterOpen = false;
    if (!fieldStart) continue;
    size_t end = GroupEnd(group, lastOpen);
    if (end == std::string_view::npos) break;
    std::string_view field = group.substr(lastOpen, end - lastOpen);
    // The instruction's first word, from the text of the "fldinst" group.
    size_t instStart = 0, instEnd = 0, resultStart = 0, resultEnd = 0;
    std::string word;
    if (FindTableGroup(field, "fldinst", instStart, instEnd)) {
      Tokenizer inst(field.substr(instStart, instEnd - instStart));
      Token it;
      while (inst.Next(it)) {
        if (it.kind != Token::kByte) continue;
        char c = it.text[0];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
          if (!word.empty()) break;
          continue;
        }
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
    }
    const std::string* value = nullptr;
    for (const auto& [name, text] : values)
      if (name == word) value = &text;
    if (!value) continue;
    out.append(group.substr(done, lastOpen - done));
    if (FindTableGroup(field, "fldrslt", resultStart, resultEnd)) {
      out.append(field.substr(0, resultStart));
      out += "{\\fldrslt " + *value + "}";
      out.append(field.substr(resultEnd));
    } else {
      out.append(field.substr(0, field.size() - 1));
      out += "{\\fldrslt " + *value + "}}";
    }
    done = end;
  }
  out.append(group.substr(done));
  return out;
}

RtfTables BuiltInTables() {
  RtfTables t;
  t.fonts = {{0, "arial", "{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}"},
             {1, "times new roman", "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}"},
             {2, "courier new", "{\\f2\\fmodern\\fprq1\\fcharset0 Courier New;}"},
             {3, "symbol", "{\\f3\\ftech\\fcharset2 Symbol;}"}};
  t.colors = {std::nullopt, 0x000000u, 0xFF0000u, 0x0000FFu, 0x008000u, 0xFF0D07u, 0x808080u};
  t.hasFonts = t.hasColors = true;
  return t;
}

std::string MendFragment(std::string_view rtf) { return Rewrite(rtf, nullptr, true); }
std::string MendCell(std::string_view rtf) { return Rewrite(rtf, nullptr); }

std::string EscapeText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\\line ";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c >= 0x80) {
      i += AppendNonAscii(out, text, i);
      continue;
    } else if (c >= 0x20) {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out;
}

PictureKind DetectPicture(std::string_view b) {
  if (b.size() >= 44 && Le32(b, 0) == 1 && b.substr(40, 4) == " EMF") return PictureKind::kEmf;
  if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return PictureKind::kPng;
  if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF)
    return PictureKind::kJpeg;
  // A file header and at least the core of a bitmap header.
  if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M' && Le32(b, 14) >= 12) return PictureKind::kBmp;
  return PictureKind::kNone;
}

double PictureAspect(std::string_view bytes) {
  long w = 0, h = 0;
  if (!PictureExtent(bytes, DetectPicture(bytes), w, h)) return 0;
  return double(w) / double(h);
}

// ------------------------------------------------------------ writer

void Writer::Reset() { *this = Writer(); }

bool Writer::SetFile(const char* path) {
  if (!path || !*path) return false;
  m_pendingFile = path;
  return true;
}

bool Writer::Begin(const char* fileName, int startPage, const char* options) {
  std::string file = fileName && *fileName ? std::string(fileName) : m_pendingFile;
  if (file.empty()) return false;
  std::string pending = fileName && *fileName ? m_pendingFile : std::string();
  Reset();
  m_pendingFile = pending;
  m_open = true;
  m_file = file;
  m_startPage = startPage > 0 ? startPage : 0;

  RtfTables builtIn = BuiltInTables();
  std::string templateText;
  std::string path = TemplatePath();
  if (!path.empty()) {
    // The document rests on the template as read: a calculation notes it.
    unsigned char print[16] = {};
    if (QorReadFileContents(QorToOsPath(path.c_str()).c_str(), &templateText))
      QorFingerPrintOfBytes(templateText.data(), templateText.size(), print);
    QorNoteFileRead(path.c_str(), print);
  }
  m_tables = ReadRtfTables(templateText);
  if (!m_tables.hasFonts) {
    m_tables.fonts = builtIn.fonts;
    m_tables.hasFonts = true;
  }
  if (!m_tables.hasColors) {
    m_tables.colors = builtIn.colors;
    m_tables.hasColors = true;
  }

  // The header line: "Name=", "Titel=" and "Version=" in this order.
  std::string name, title, version;
  const char* p = options;
  for (size_t k = 0; p && *p && k < kMaxOptions; ++k) {
    size_t len = strlen(p);
    std::string_view o(p, len);
    if (o.substr(0, 5) == "Name=") name = MendFragment(o.substr(5));
    else if (o.substr(0, 6) == "Titel=") title = MendFragment(o.substr(6));
    else if (o.substr(0, 8) == "Version=") version = MendFragment(o.substr(8));
    p += len + 1;
  }
  for (const std::string* part : {&name, &title, &version}) {
    if (part->empty()) continue;
    if (!m_headerLine.empty()) m_headerLine += "\\tab ";
    m_headerLine += "{" + *part + "}";
  }
  m_name = name;
  m_title = title;
  return true;
}

bool Writer::Paragraph(int kind, const char* rtf) {
  if (!m_open || !rtf) return false;
  CloseTable();
  m_body += "\\pard\\plain";
  if (kind < 0) {
    int heading = m_tables.StyleByName("heading 1");
    if (heading > 0) m_body += "\\s" + std::to_string(heading);
    m_body += kind == -2 || kind == -1 ? "\\keepn\\sb240\\sa120\\b\\fs28" : "\\keepn\\sb120\\sa60\\b\\fs24";
  } else {
    m_body += "\\fs20";
  }
  m_body += " {";
  RewriteInto(m_body, rtf, nullptr, true);
  m_body += "\\par}";
  m_body += kCrLf;
  return true;
}

bool Writer::BeginTable(int columns, const double* widths) {
  if (!m_open || m_tableOpen || !widths || columns < 1 || columns > kMaxColumns) return false;
  std::vector<long> right;
  long edge = 0;
  for (int i = 0; i < columns; ++i) {
    if (!GoodSize(widths[i])) return false;
    edge += Twips(widths[i]);
    right.push_back(edge);
  }
  m_cellRight = std::move(right);
  m_tableOpen = true;
  m_rowsStarted = false;
  m_cellsInRow = 0;
  return true;
}

bool Writer::StartRows() {
  if (!m_open || !m_tableOpen || m_rowsStarted) return false;
  m_rowsStarted = true;
  return true;
}

bool Writer::Cell(const char* rtf) {
  if (!m_open || !m_tableOpen || !m_rowsStarted || !rtf) return false;
  if (m_cellsInRow == 0) {
    m_body += "\\trowd\\trgaph70\\trleft0";
    for (long r : m_cellRight) m_body += "\\cellx" + std::to_string(r);
    m_body += kCrLf;
  }
  m_body += "\\pard\\plain\\intbl\\fs20 {" + MendCell(rtf) + "\\cell}";
  if (++m_cellsInRow == m_cellRight.size()) EndRow();
  return true;
}

void Writer::EndRow() {
  m_body += "\\row";
  m_body += kCrLf;
  m_cellsInRow = 0;
}

void Writer::CloseTable() {
  if (!m_tableOpen) return;
  if (m_cellsInRow > 0) {
    while (m_cellsInRow < m_cellRight.size()) {
      m_body += "\\pard\\plain\\intbl\\fs20 {\\cell}";
      ++m_cellsInRow;
    }
    EndRow();
  }
  m_body += "\\pard";
  m_body += kCrLf;
  m_tableOpen = m_rowsStarted = false;
  m_cellRight.clear();
}

bool Writer::EndTable() {
  if (!m_open || !m_tableOpen) return false;
  CloseTable();
  return true;
}

bool Writer::Picture(const char* path, double widthCm, double heightCm) {
  if (!m_open || !path || !*path || !GoodSize(widthCm) || !GoodSize(heightCm)) return false;
  std::string bytes;
  if (!QorReadFileContents(QorToOsPath(path).c_str(), &bytes)) return false;
  return PictureBytes(bytes, widthCm, heightCm);
}

bool Writer::PictureBytes(const std::string& bytes, double widthCm, double heightCm) {
  if (!m_open || !GoodSize(widthCm) || !GoodSize(heightCm) || bytes.size() > kMaxPictureBytes) return false;
  PictureKind kind = DetectPicture(bytes);
  if (kind == PictureKind::kNone) return false;
  std::string_view data = bytes;
  long w = 0, h = 0;
  bool extent = PictureExtent(bytes, kind, w, h);
  std::string header;
  switch (kind) {
    case PictureKind::kEmf:
      header = "\\emfblip";
      if (!extent) {  // the frame in 0.01 mm
        w = std::lround(widthCm * 1000);
        h = std::lround(heightCm * 1000);
      }
      break;
    case PictureKind::kPng:
      header = "\\pngblip";
      break;
    case PictureKind::kJpeg:
      header = "\\jpegblip";
      break;
    case PictureKind::kBmp:
      header = "\\dibitmap0";
      data = data.substr(14);  // without the file header
      break;
    case PictureKind::kNone:
      return false;
  }
  CloseTable();
  if (!extent && kind != PictureKind::kEmf) {
    w = Twips(widthCm) / 15;  // pixels at 96 per inch
    h = Twips(heightCm) / 15;
  }
  header += "\\picw" + std::to_string(w) + "\\pich" + std::to_string(h) + "\\picwgoal" +
            std::to_string(Twips(widthCm)) + "\\pichgoal" + std::to_string(Twips(heightCm));
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(data.size() * 2 + data.size() / 32 + 4);
  for (size_t i = 0; i < data.size(); ++i) {
    if (i % 64 == 0) hex += kCrLf;
    unsigned char b = static_cast<unsigned char>(data[i]);
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  m_body += "\\pard\\plain\\qc {\\pict" + header + hex + "}\\par" + kCrLf;
  return true;
}

bool Writer::InsertRtf(const char* rtf) {
  if (!m_open || !rtf) return false;
  CloseTable();
  m_body += '{';
  RewriteInto(m_body, rtf, nullptr, true);
  m_body += '}';
  m_body += kCrLf;
  return true;
}

bool Writer::InsertDocument(std::string_view rtf) {
  if (!m_open) return false;
  CQorRichDoc doc;
  if (!QorReadRtf(rtf.data(), rtf.size(), &doc)) return false;
  // A part without any text (a protocol with nothing to say) adds no empty
  // paragraph to the document.
  if (doc.Length() == 0) return true;
  std::string text = QorWriteRtf(doc);
  RtfTables own = ReadRtfTables(text);

  NumberMaps maps;
  for (const RtfTables::Font& f : own.fonts) {
    int number = m_tables.FontByName(f.name);
    if (number < 0) {
      number = m_tables.NextFontNumber();
      m_tables.fonts.push_back({number, f.name, RenumberFontDefinition(f.definition, number)});
    }
    maps.fonts[f.number] = number;
  }
  for (size_t i = 0; i < own.colors.size(); ++i) {
    if (!own.colors[i]) {
      maps.colors[static_cast<long long>(i)] = 0;
      continue;
    }
    int index = m_tables.ColorIndex(*own.colors[i]);
    if (index < 0) {
      index = static_cast<int>(m_tables.colors.size());
      m_tables.colors.push_back(own.colors[i]);
    }
    maps.colors[static_cast<long long>(i)] = index;
  }
  for (const RtfTables::Style& s : own.styles) {
    int number = m_tables.StyleByName(s.name);
    if (number >= 0) maps.styles[s.number] = number;
  }

  // The body: after the generator's group and "\viewkind4\uc1", up to the
  // document's closing brace.
  size_t start = 0, end = 0, body = 0;
  if (FindTableGroup(text, "generator", start, end)) body = end;
  else if (FindTableGroup(text, "stylesheet", start, end) || FindTableGroup(text, "colortbl", start, end) ||
           FindTableGroup(text, "fonttbl", start, end))
    body = end;
  else body = text.find('{') + 1;
  size_t close = text.rfind('}');
  if (close == std::string::npos || close < body) close = body;
  std::string_view content = std::string_view(text).substr(body, close - body);
  // A part whose last paragraph is ended needs no paragraph mark of ours.
  while (!content.empty() && (content.back() == '\r' || content.back() == '\n')) content.remove_suffix(1);
  // The writer's "\viewkind4\uc1" after the generator's group: the document has its own.
  if (content.substr(0, 14) == "\\viewkind4\\uc1") content.remove_prefix(14);
  // A part that ends with a paragraph mark or a table row needs no mark of ours.
  bool ended = false;
  for (std::string_view word : {std::string_view("\\par"), std::string_view("\\row")}) {
    if (content.size() < word.size() || content.substr(content.size() - word.size()) != word) continue;
    size_t slashes = 0;
    for (size_t k = content.size() - word.size(); k < content.size() && content[k] == '\\'; --k) ++slashes;
    ended = ended || slashes % 2 == 1;
  }

  CloseTable();
  std::string first;
  if (!own.fonts.empty()) first = "\\f" + std::to_string(maps.fonts[own.fonts.front().number]);
  m_body += "{\\pard\\plain" + first + " " + Rewrite(content, &maps, true) + (ended ? "}" : "\\par}") + kCrLf;
  return true;
}

std::string Writer::Compose() const {
  std::string out = ComposeHead();
  out.reserve(out.size() + m_body.size() + strlen(kDocumentEnd));
  out += m_body;
  out += kDocumentEnd;
  return out;
}

std::string Writer::ComposeHead() const {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720\\deflang1031{\\fonttbl";
  for (const RtfTables::Font& f : m_tables.fonts) out += f.definition;
  out += "}";
  out += kCrLf;
  if (!m_tables.colors.empty()) {
    out += "{\\colortbl ";
    for (const auto& c : m_tables.colors) out += ColorEntry(c);
    out += "}";
    out += kCrLf;
  }
  if (!m_tables.styleSheet.empty()) {
    out += m_tables.styleSheet;
    out += kCrLf;
  }
  out += "{\\*\\generator Msftedit 5.41.15.1503;}";
  // The document's properties: what the template's TITLE, SUBJECT and
  // COMMENTS fields show.
  if (!m_title.empty() || !m_name.empty() || !m_comment.empty() || !m_positionMark.empty()) {
    out += "{\\info";
    if (!m_title.empty()) out += "{\\title " + m_title + "}";
    if (!m_name.empty()) out += "{\\subject " + m_name + "}";
    if (!m_comment.empty()) out += "{\\doccomm " + m_comment + "}";
    out += m_positionMark;
    out += "}";
  }
  // The page, so that every office suite prints the document alike, and
  // widow and orphan control: no paragraph leaves a single line alone at
  // the foot or the head of a page.
  out += kPageSetup;
  out += "\\widowctrl";
  out += "\\viewkind4\\uc1";
  if (m_startPage > 0) out += "\\sectd\\pgnstarts" + std::to_string(m_startPage) + "\\pgnrestart";
  out += kCrLf;
  // The page header and footer: the report template's, with its property
  // fields filled in; without a template header the header line of the
  // options.
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"TITLE", m_title}, {"SUBJECT", m_name}, {"COMMENTS", m_comment}};
  if (!m_tables.header.empty()) {
    out += FillFields(m_tables.header, fields);
    out += kCrLf;
  } else if (!m_headerLine.empty()) {
    out += "{\\header\\pard\\plain\\fs16 " + m_headerLine + "\\par}";
    out += kCrLf;
  }
  if (!m_tables.footer.empty()) {
    out += FillFields(m_tables.footer, fields);
    out += kCrLf;
  }
  return out;
}

// A document whose last paragraph is a table row gets a paragraph of 1 pt
// after it: an office suite ends such a document with an empty paragraph
// in the default size, and a table that fills its page to the bottom would
// push that paragraph onto a page of its own, a page with nothing but the
// page header.
void Writer::EndAfterTable() {
  if (!m_open) return;
  CloseTable();
  std::string_view body = m_body;
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    while (!body.empty() && (body.back() == '}' || body.back() == '\r' || body.back() == '\n' || body.back() == ' ')) {
      body.remove_suffix(1);
      trimmed = true;
    }
    if (body.ends_with("\\pard")) {
      body.remove_suffix(5);
      trimmed = true;
    }
  }
  if (!body.ends_with("\\row")) return;
  m_body += "\\pard\\plain\\fs2\\sl-20\\slmult0\\par";
  m_body += kCrLf;
}

bool Writer::End() {
  if (!m_open) return false;
  CloseTable();
  // Head, body and end go to the file one after the other: the body, the
  // bulk of the document, is not copied once more.
  const std::string head = ComposeHead();
  QorFileReplacement file;
  const bool written = file.Begin(QorToOsPath(m_file.c_str()).c_str()) && file.Append(head.data(), head.size()) &&
                       file.Append(m_body.data(), m_body.size()) &&
                       file.Append(kDocumentEnd, strlen(kDocumentEnd)) && file.Commit();
  std::string pending = m_pendingFile;
  Reset();
  m_pendingFile = pending;
  return written;
}

bool Writer::EndInto(std::string* text) {
  if (!m_open) return false;
  CloseTable();
  *text = Compose();
  std::string pending = m_pendingFile;
  Reset();
  m_pendingFile = pending;
  return true;
}

std::string TemplatePath() {
  std::string path;
  if (ReadReportSetting("Vorlage", path) && !path.empty()) return path;
  // The common data folder: "qor" below the common application data, else
  // the program folder (the parent of the programs' folder).
  std::string common = QorShellFolderPath(CSIDL_COMMON_APPDATA);
  std::string dir;
  if (common.size() > 4) {
    dir = common + "\\qor";
    if (GetFileAttributesA(dir.c_str()) == INVALID_FILE_ATTRIBUTES) dir.clear();
  }
  if (dir.empty()) {
    std::string exe = QorExeDir();
    size_t slash = exe.rfind('\\');
    dir = slash == std::string::npos ? std::string() : exe.substr(0, slash);
  }
  return dir + "\\Standard Vorlage.rtf";
}

}  // namespace qorrtfx
