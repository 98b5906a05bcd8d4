// Value texts, base64, XML names and escaping of QRDOM.
#include "qrdomimpl.h"

#include "qwinbase.h"
#include "wintypes.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qrdom {

namespace {

const char* SkipSpace(const char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
  return s;
}

// The numeric part of a value text: leading blanks and a "+" dropped (the
// parsers below take "-" themselves; trailing blanks they drop).
const char* NumberStart(const char* text) {
  const char* s = SkipSpace(text);
  if (*s == '+' && s[1] != '-' && s[1] != '+') ++s;
  return s;
}

// XML 1.0 name characters, without ":" (no namespaces here).
constexpr bool IsNameStartChar(uint32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool IsNameChar(uint32_t c) {
  return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each base64 character, -1 for any other byte.
struct Base64Table {
  signed char value[256] = {};
  constexpr Base64Table() {
    for (int i = 0; i < 256; ++i) value[i] = -1;
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kBase64[i])] = static_cast<signed char>(i);
  }
};
constexpr Base64Table kBase64Table;

inline int Base64Value(unsigned char c) { return kBase64Table.value[c]; }

}  // namespace

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The whole of [s, end) as a double by the "C" rules: true only when the
// range holds one number and nothing else.
bool WholeDouble(const char* s, const char* end, double* value) {
  if (s == end) return false;
  auto [stop, ec] = std::from_chars(s, end, *value);
  if (stop != end) return false;
  if (ec == std::errc::result_out_of_range) {
    // ±HUGE_VAL or 0, as the "C" library reads it; the range is copied so
    // that nothing beyond it is read.
    *value = strtod(std::string(s, end).c_str(), nullptr);
    return true;
  }
  return ec == std::errc();
}

// [s, end) as a plain decimal: an optional "-", at most 15 digits and at
// most one point, the form nearly every number of a document has. The
// digits make an integer below 2^53 and the power of ten is exact, so the
// one division rounds as a full parse does: the same double. False for any
// other text, which the full parse reads.
bool PlainDecimal(const char* s, const char* end, double* value) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = s < end && *s == '-';
  const char* p = s + (negative ? 1 : 0);
  uint64_t n = 0;
  int digits = 0, fraction = -1;   // -1: no point
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (++digits > 15) return false;
      n = n * 10 + uint64_t(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  double v = static_cast<double>(n);
  if (fraction > 0) v /= kPow10[fraction];
  *value = negative ? -v : v;
  return true;
}

}  // namespace

NumberText ReadNumberText(const char* text, double* value) {
  *value = 0.0;
  if (!text) return NumberText::kBlank;
  const char* s = NumberStart(text);
  const char* end = s + strlen(s);
  while (end > s && IsBlank(end[-1])) --end;
  if (s == end) return NumberText::kBlank;
  if (PlainDecimal(s, end, value) || WholeDouble(s, end, value)) return NumberText::kNumber;
  // A decimal comma: one comma between digits and no point.
  const char* comma = static_cast<const char*>(memchr(s, ',', size_t(end - s)));
  if (comma && comma > s && comma + 1 < end && comma[-1] >= '0' && comma[-1] <= '9' && comma[1] >= '0' &&
      comma[1] <= '9' && !memchr(s, '.', size_t(end - s)) && !memchr(comma + 1, ',', size_t(end - comma - 1))) {
    std::string pointed(s, end);
    pointed[size_t(comma - s)] = '.';
    if (WholeDouble(pointed.data(), pointed.data() + pointed.size(), value)) return NumberText::kNumber;
  }
  *value = 0.0;
  return NumberText::kNotANumber;
}

double ParseDouble(const char* text) {
  double value = 0.0;
  ReadNumberText(text, &value);
  return value;
}

int ParseInt(const char* text) {
  if (!text) return 0;
  const char* s = NumberStart(text);
  const char* stop = s + strlen(s);
  while (stop > s && IsBlank(stop[-1])) --stop;
  long long value = 0;
  auto [end, ec] = std::from_chars(s, stop, value);
  if (ec == std::errc() && end == stop) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
  }
  // A fraction, an exponent, a decimal comma, an overlong integer, "inf" or
  // "nan"; a text that is no number reads as 0.
  return SaturatingDoubleToInt(ParseDouble(s));
}

std::string FormatInt(int value) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string FormatDouble(double value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);  // shortest exact form, C locale
  return std::string(buf, r.ptr);
}

std::string Base64Encode(const unsigned char* data, size_t length) {
  // Written in place: binary attributes carry the pictures and the parts of
  // result documents, tens of kilobytes each.
  std::string out((length + 2) / 3 * 4, '=');
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= length; i += 3, o += 4) {
    uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
    o[0] = kBase64[v >> 18];
    o[1] = kBase64[(v >> 12) & 63];
    o[2] = kBase64[(v >> 6) & 63];
    o[3] = kBase64[v & 63];
  }
  if (i < length) {
    uint32_t v = uint32_t(data[i]) << 16;
    if (i + 1 < length) v |= uint32_t(data[i + 1]) << 8;
    o[0] = kBase64[v >> 18];
    o[1] = kBase64[(v >> 12) & 63];
    if (i + 1 < length) o[2] = kBase64[(v >> 6) & 63];
  }
  return out;
}

bool Base64Valid(const char* text) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  size_t n = 0;
  while (Base64Value(s[n]) >= 0) ++n;
  // "=" only as padding: one or two at the end of a multiple of four.
  size_t pad = 0;
  while (pad < 2 && s[n + pad] == '=') ++pad;
  return s[n + pad] == 0 && (n + pad) % 4 == 0;
}

size_t Base64DecodedLength(const char* text) {
  size_t n = strlen(text);
  if (n == 0) return 0;
  size_t pad = (text[n - 1] == '=') + (n >= 2 && text[n - 2] == '=');
  return n / 4 * 3 - pad;
}

size_t Base64Decode(const char* text, unsigned char* out) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  size_t written = 0;
  // Four characters, three bytes at a time; each character is looked at
  // only after the one before it was found to be none of the end.
  for (;;) {
    const int a = Base64Value(s[0]);
    if (a < 0) break;
    const int b = Base64Value(s[1]);
    if (b < 0) break;
    const int c = Base64Value(s[2]);
    if (c < 0) break;
    const int d = Base64Value(s[3]);
    if (d < 0) break;
    const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
    out[written] = static_cast<unsigned char>(v >> 16);
    out[written + 1] = static_cast<unsigned char>(v >> 8);
    out[written + 2] = static_cast<unsigned char>(v);
    written += 3;
    s += 4;
  }
  // The rest, up to the padding or the first character that is none.
  uint32_t acc = 0;
  int bits = 0;
  for (; *s; ++s) {
    int v = Base64Value(*s);
    if (v < 0) break;  // padding
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[written++] = static_cast<unsigned char>(acc >> bits);
    }
  }
  return written;
}

bool IsValidName(const char* name) {
  if (!name || !*name) return false;
  // ASCII, nearly every name: one byte, one character, judged by table, up
  // to the end or the first byte of another character.
  static constexpr struct AsciiNames {
    bool start[128] = {}, other[128] = {};
    constexpr AsciiNames() {
      for (uint32_t c = 0; c < 128; ++c) {
        start[c] = IsNameStartChar(c);
        other[c] = IsNameChar(c);
      }
    }
  } kAscii;
  size_t i = 0;
  for (;; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == 0) return true;
    if (c >= 0x80) break;
    if (!(i == 0 ? kAscii.start[c] : kAscii.other[c])) return false;
  }
  const size_t size = i + strlen(name + i);
  while (i < size) {
    uint32_t cp = static_cast<unsigned char>(name[i]);
    if (cp < 0x80) {
      if (!(i == 0 ? kAscii.start[cp] : kAscii.other[cp])) return false;
      ++i;
      continue;
    }
    size_t n = QorUtf8Decode(name + i, size - i, &cp);
    if (n == 0 || !(i == 0 ? IsNameStartChar(cp) : IsNameChar(cp))) return false;
    i += n;
  }
  return true;
}

// ASCII letters, digits, "_", "-" and "." stay; German umlauts and "ß" are
// spelt out ("ä" = "ae"); every other character (blank, ":", any other
// non-ASCII character as a whole) becomes "_"; a name that would begin with
// a digit, "-" or "." gets a leading "_". The result is plain ASCII.
std::string MakeValidName(const char* text) {
  std::string out;
  if (!text) text = "";
  size_t size = strlen(text);
  for (size_t i = 0; i < size;) {
    uint32_t cp;
    size_t n = QorUtf8Decode(text + i, size - i, &cp);  // an invalid byte is U+FFFD
    i += n ? n : 1;
    switch (cp) {
      case 0xE4: out += "ae"; continue;
      case 0xF6: out += "oe"; continue;
      case 0xFC: out += "ue"; continue;
      case 0xC4: out += "Ae"; continue;
      case 0xD6: out += "Oe"; continue;
      case 0xDC: out += "Ue"; continue;
      case 0xDF: out += "ss"; continue;
      default: break;
    }
    bool keep = cp < 0x80 && IsNameChar(cp);
    out += keep ? static_cast<char>(cp) : '_';
  }
  if (out.empty() || !IsNameStartChar(static_cast<unsigned char>(out[0]))) out.insert(0, 1, '_');
  return out;
}

bool AppendEscaped(std::string& out, const char* text) {
  const char* run = text;
  for (const char* s = text;; ++s) {
    unsigned char c = static_cast<unsigned char>(*s);
    if (c >= 0x80) {
      uint32_t cp;
      size_t n = QorUtf8Decode(s, strnlen(s, 4), &cp);
      if (n == 0 || cp == 0xFFFE || cp == 0xFFFF) return false;
      s += n - 1;
      continue;
    }
    if (c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"') continue;
    out.append(run, s);
    switch (c) {
      case 0: return true;
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // Blanks other than the space survive as references, which readers
      // do not turn into spaces.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: return false;  // XML 1.0 has no other control character
    }
    run = s + 1;
  }
}

}  // namespace qrdom
