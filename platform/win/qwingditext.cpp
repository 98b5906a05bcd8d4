// Widths of text in a font: each letter its own width, deterministic and
// independent of the fonts installed (see qwingdi.h, "Text metrics").
#include "qwingdi.h"

#include "qwinbase.h"

#include <algorithm>

namespace {

// Advances in thousandths of the em of a sans face (the proportions of the
// common sans faces), printable ASCII from the blank on.
constexpr short kAscii[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,   //  !"#$%&'()*+,-./
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,   // 0-9 :;<=>?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @A-O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // P-Z [\]^_
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // `a-o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};       // p-z {|}~

// Latin-1 from U+00A0.
constexpr short kLatin1[96] = {
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,    // nbsp..¯
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,    // °..¿
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,   // À..Ï
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,    // Ð..ß
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,    // à..ï
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500};   // ð..ÿ

// The sum of the advances of a-z and A-Z: a font's average width is the
// average of its letters.
constexpr int64_t kLetterSum = [] {
  int64_t sum = 0;
  for (int c = 'A'; c <= 'Z'; ++c) sum += kAscii[c - ' '] + kAscii[c - 'A' + 'a' - ' '];
  return sum;
}();

int Advance(uint32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return kAscii[cp - 0x20];
  if (cp >= 0xA0 && cp <= 0xFF) return kLatin1[cp - 0xA0];
  if (cp == 0x2030 || cp == 0x2014 || cp == 0x2026) return 1000;   // ‰ — …
  if (cp >= 0x391 && cp <= 0x3A9) return 667;                      // Greek capitals
  return 556;   // Greek small letters, signs, anything else: a digit's width
}

// Walks the characters of text[0, size): an invalid byte is one character.
template <typename Fn>
void EachCharacter(const char* text, size_t size, Fn fn) {
  for (size_t i = 0; i < size;) {
    uint32_t cp = static_cast<unsigned char>(text[i]);
    size_t n = 1;
    if (cp >= 0x80) {
      n = QorUtf8Decode(text + i, size - i, &cp);
      if (n == 0) {
        n = 1;
        cp = 0xFFFD;
      }
    }
    if (!fn(cp, i + n)) return;
    i += n;
  }
}

// The width in pixels of the characters added so far.
class Measure {
 public:
  explicit Measure(const LOGFONTA& lf) : m_fixed((lf.lfPitchAndFamily & 3) == FIXED_PITCH) {
    TEXTMETRICA tm;
    QorFontMetrics(lf, &tm);
    m_average = std::max<LONG>(tm.tmAveCharWidth, 1);
  }
  void Add(uint32_t cp) {
    m_units += Advance(cp);
    ++m_chars;
  }
  // Scaled so that the letters keep the font's average width.
  int64_t Pixels() const {
    if (m_fixed) return m_chars * m_average;
    // In 128 bits: an average of up to 200001 pixels times a long text.
    return static_cast<int64_t>((static_cast<__int128>(m_units) * m_average * 52 + kLetterSum / 2) / kLetterSum);
  }

 private:
  bool m_fixed;
  int64_t m_average = 1, m_units = 0, m_chars = 0;
};

}  // namespace

int64_t QorTextWidth(const LOGFONTA& logFont, const char* text, size_t size) {
  if (!text) return 0;
  Measure measure(logFont);
  EachCharacter(text, size, [&](uint32_t cp, size_t) {
    measure.Add(cp);
    return true;
  });
  return measure.Pixels();
}

size_t QorTextFit(const LOGFONTA& logFont, const char* text, size_t size, int64_t width) {
  if (!text) return 0;
  Measure measure(logFont);
  size_t fits = 0;
  EachCharacter(text, size, [&](uint32_t cp, size_t end) {
    measure.Add(cp);
    if (measure.Pixels() > width) return false;
    fits = end;
    return true;
  });
  return fits;
}
