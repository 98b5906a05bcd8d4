// Numbers as people read them: rounded at a number of decimals half away
// from zero on the decimal value, as it was typed, not on its binary
// approximation (0.175 is stored as 0.17499999999999999, which "%.2f"
// prints as "0.17"; 15.3·1.41/2 comes out as 10.786499999999999). The
// value is first taken to 15 significant digits, which drops the binary
// noise of a typed or computed value, then its decimal digits are rounded.
// Every place that formats a number for people (sketch labels, result
// diagrams, grid cells, result texts, the engines' printouts) goes through
// here, so that the same value reads alike everywhere.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Room for any text of QorFixedChars: a sign, 309 digits before the point,
// the point and 40 decimals.
constexpr size_t kQorFixedTextSize = 360;

// The value (at least 1e-13 and below 1e15) to 15 significant digits as
// printf's "%.14e" rounds them (to the nearest, an exact tie to even):
// `digits` 10^14 to 10^15 - 1 and `exponent` the power of ten of the first.
// Exact in integers: the value times 10^k is its 53-bit mantissa times
// 5^k, shifted. False outside that range (the caller then asks
// std::to_chars, which rounds the same way at a few times the cost).
inline bool QorSignificant15(double magnitude, uint64_t* digits, int* exponent) {
  if (!(magnitude >= 1e-13 && magnitude < 1e15)) return false;
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int power2 = static_cast<int>(bits >> 52) - 1075;   // magnitude = mantissa * 2^power2
  // 5^0 to 5^27 (5^27 is below 2^63).
  static constexpr uint64_t kFives[28] = {
      1ull,           5ull,            25ull,            125ull,            625ull,            3125ull,
      15625ull,       78125ull,        390625ull,        1953125ull,        9765625ull,        48828125ull,
      244140625ull,   1220703125ull,   6103515625ull,    30517578125ull,    152587890625ull,   762939453125ull,
      3814697265625ull, 19073486328125ull, 95367431640625ull, 476837158203125ull, 2384185791015625ull,
      11920928955078125ull, 59604644775390625ull, 298023223876953125ull, 1490116119384765625ull,
      7450580596923828125ull};
  constexpr uint64_t kLow = 100000000000000ull, kHigh = 1000000000000000ull;
  // The first digit's power from the binary exponent; off by one at most,
  // which the loop mends.
  int e = ((power2 + 52) * 78913) >> 18;
  for (;;) {
    const int k = 14 - e;
    if (k < 0 || k > 27) return false;
    const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * kFives[k];
    const int shift = power2 + k;   // magnitude * 10^k = product * 2^shift
    uint64_t floor = 0;
    bool half = false, beyond = false;
    if (shift >= 0) {
      floor = static_cast<uint64_t>(product << shift);   // below 10^16: k is at most one too large
    } else {
      const int right = -shift;
      const unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << right) - 1);
      floor = static_cast<uint64_t>(product >> right);
      half = (rest >> (right - 1)) != 0;
      beyond = (rest & ((static_cast<unsigned __int128>(1) << (right - 1)) - 1)) != 0;
    }
    if (floor >= kHigh) {
      ++e;
      continue;
    }
    if (floor < kLow) {
      --e;
      continue;
    }
    if (half && (beyond || (floor & 1))) ++floor;
    if (floor == kHigh) {
      floor = kLow;
      ++e;
    }
    *digits = floor;
    *exponent = e;
    return true;
  }
}

// The value rounded to `decimals` decimals (0 to 40), as its digits: the
// value times 10^decimals, at least decimals + 1 digits (leading zeros
// where the value is below 1), and whether it is below zero (never for a
// value that rounds to zero). `digits` has room for kQorFixedTextSize.
inline size_t QorRoundedDigits(double finite, int decimals, char* digits, bool* negative) {
  // 15 significant digits and the exponent of the first.
  char sig[15];
  int exponent = 0;
  uint64_t whole = 0;
  if (QorSignificant15(std::fabs(finite), &whole, &exponent)) {
    for (int i = 14; i >= 0; --i, whole /= 10) sig[i] = static_cast<char>('0' + whole % 10);
  } else {
    char sci[32];
    const char* end = std::to_chars(sci, sci + sizeof sci, std::fabs(finite), std::chars_format::scientific, 14).ptr;
    sig[0] = sci[0];
    std::memcpy(sig + 1, sci + 2, 14);
    for (const char* p = sci + 18; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (sci[17] == '-') exponent = -exponent;
  }
  // The digits whose place is 10^-decimals or larger; the one after them
  // decides the rounding (15 digits hold no tail beyond it that could
  // tip a 4 over). One place is kept free in front for a carry.
  const long keep = static_cast<long>(exponent) + decimals + 1;
  char* kept = digits + 1;
  size_t n = 0;
  bool up = false;
  if (keep <= 0) {
    up = keep == 0 && sig[0] >= '5';
  } else {
    n = static_cast<size_t>(keep < 15 ? keep : 15);
    std::memcpy(kept, sig, n);
    if (keep < 15) up = sig[keep] >= '5';
    else {
      std::memset(kept + n, '0', static_cast<size_t>(keep - 15));
      n = static_cast<size_t>(keep);
    }
  }
  if (n == 0) kept[n++] = '0';
  if (up) {
    size_t i = n;
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      *--kept = '1';
      ++n;
    } else {
      ++kept[i - 1];
    }
  }
  bool zero = true;
  for (size_t i = 0; i < n && zero; ++i) zero = kept[i] == '0';
  *negative = std::signbit(finite) && !zero;
  // At least one digit before the point.
  const size_t width = static_cast<size_t>(decimals) + 1;
  const size_t pad = n < width ? width - n : 0;
  std::memmove(digits + pad, kept, n);
  std::memset(digits, '0', pad);
  return n + pad;
}

// QorFixedText into `text` (kQorFixedTextSize chars, no terminating zero);
// gives the length.
inline size_t QorFixedChars(double value, int decimals, char* text) {
  if (decimals < 0) decimals = 0;
  if (decimals > 40) decimals = 40;
  if (!std::isfinite(value)) {
    return static_cast<size_t>(std::snprintf(text, kQorFixedTextSize, "%f", value));
  }
  bool negative = false;
  char digits[kQorFixedTextSize];
  const size_t n = QorRoundedDigits(value, decimals, digits, &negative);
  // The point goes `decimals` from the right.
  const size_t whole = n - static_cast<size_t>(decimals);
  char* out = text;
  if (negative) *out++ = '-';
  std::memcpy(out, digits, whole);
  out += whole;
  if (decimals > 0) {
    *out++ = '.';
    std::memcpy(out, digits + whole, static_cast<size_t>(decimals));
    out += decimals;
  }
  return static_cast<size_t>(out - text);
}

// The value with exactly `decimals` decimals (0 to 40; outside, the nearer
// bound), rounded half away from zero; a value that rounds to zero has no
// sign ("0.00", never "-0.00"). Not finite: as printf writes it ("nan",
// "inf", "-inf").
inline std::string QorFixedText(double value, int decimals) {
  char text[kQorFixedTextSize];
  return std::string(text, QorFixedChars(value, decimals, text));
}

// The double nearest to the value rounded as QorFixedText rounds it: for
// formatters that print with printf's "%.<decimals>f", which then writes
// the decimal digits rounded so.
inline double QorRoundDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;
  if (decimals > 40) decimals = 40;
  bool negative = false;
  char digits[kQorFixedTextSize];
  const size_t n = QorRoundedDigits(value, decimals, digits, &negative);
  if (n <= 15 && decimals <= 22) {
    // Digits and power of ten both exact doubles (below 2^53, at most
    // 10^22): their quotient is the nearest double, as strtod reads it.
    static constexpr double kTens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    uint64_t whole = 0;
    for (size_t i = 0; i < n; ++i) whole = whole * 10 + static_cast<uint64_t>(digits[i] - '0');
    const double rounded = static_cast<double>(whole) / kTens[decimals];
    return negative ? -rounded : rounded;
  }
  char text[kQorFixedTextSize + 1];
  text[QorFixedChars(value, decimals, text)] = '\0';
  return std::strtod(text, nullptr);
}

// The most decimals a utilisation takes to read above 1.
constexpr int kQorUtilisationMostDecimals = 12;

// The decimals a utilisation is shown with: `decimals`, and for one above 1
// that would read 1 (or 100 %) at them, more, until it reads above 1, up
// to kQorUtilisationMostDecimals. A utilisation at or below 1 keeps
// `decimals`.
inline int QorUtilisationDecimals(double utilisation, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kQorUtilisationMostDecimals) decimals = kQorUtilisationMostDecimals;
  while (utilisation > 1.0 && decimals < kQorUtilisationMostDecimals && QorRoundDecimal(utilisation, decimals) <= 1.0)
    ++decimals;
  return decimals;
}

// A utilisation as every output shows it to people (printouts, results
// pages, result diagrams, the host's verdict lines): `decimals` decimals,
// rounded as QorFixedText rounds, and never 1 for one above 1: it takes the
// decimals it needs to read above 1 (1.000002 at 2 decimals is
// "1.000002", not "1.00", beside a check that is not met); one above 1 by
// less than the most decimals show reads 1 and the last of them up
// ("1.000000000001"). `percent`: in per cent, `decimals` the places of the
// per cent ("100.0002" for 1.000002 at 1). Not finite: as QorFixedText.
inline std::string QorUtilisationText(double utilisation, int decimals, bool percent = false) {
  const int shift = percent ? 2 : 0;
  if (!std::isfinite(utilisation)) return QorFixedText(percent ? utilisation * 100.0 : utilisation, decimals);
  const int places = QorUtilisationDecimals(utilisation, (decimals < 0 ? 0 : decimals) + shift);
  double shown = QorRoundDecimal(utilisation, places);
  if (utilisation > 1.0 && shown <= 1.0) shown = 1.0 + std::pow(10.0, -places);
  // The rounded value times 100 is the per cent to the same digits: its
  // binary noise lies far below the 15 digits QorFixedText keeps.
  return QorFixedText(percent ? shown * 100.0 : shown, places - shift);
}
