// Linguor dictionaries: the input is the dictionary "fuzz" of the language
// "english". Every entry's source text is looked up in its section. A
// translation that is used keeps the source's printf conversions exactly
// (position, flags, width, precision, length and conversion; in order unless
// every conversion names its argument), and
// an entry holding a NUL byte is never used.
#include <linguor.h>
#include <windows.h>

#include "qorfuzz.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_linguor {

const char kApp[] = "QOR Eingabe";

// The printf conversions of a format, each as written, in order; "%%" is no
// conversion. Syntax: %[n$][flags][width|*[m$]][.precision|.*[m$]][length]conversion.
std::vector<std::string> Conversions(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    auto digits = [&] { while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j; };
    auto position = [&] {   // "m$" (m >= 1) after a "*" or at the start
      size_t k = j;
      if (j < text.size() && text[j] == '0') return;   // "%0$" names no argument
      digits();
      if (j < text.size() && text[j] == '$' && j > k) ++j; else j = k;
    };
    position();
    while (j < text.size() && std::strchr("-+ #0'I", text[j])) ++j;
    if (j < text.size() && text[j] == '*') { ++j; position(); } else digits();
    if (j < text.size() && text[j] == '.') {
      ++j;
      if (j < text.size() && text[j] == '*') { ++j; position(); } else digits();
    }
    // One length modifier, "hh" and "ll" doubled, as printf reads it.
    if (j + 1 < text.size() && (text.compare(j, 2, "hh") == 0 || text.compare(j, 2, "ll") == 0))
      j += 2;
    else if (j < text.size() && std::strchr("hlLqjzZt", text[j]))
      ++j;
    if (j < text.size()) ++j;
    out.push_back(text.substr(i, j - i));
    i = j - 1;
  }
  return out;
}

// Whether every conversion names its argument ("%2$d").
bool AllPositional(const std::vector<std::string>& conversions) {
  for (const std::string& c : conversions) {
    size_t k = 1;
    while (k < c.size() && c[k] >= '0' && c[k] <= '9') ++k;
    if (k == 1 || k >= c.size() || c[k] != '$') return false;
  }
  return true;
}

// The dictionary's escapes: "\t", "\n", "\\" (any other escaped character
// stands for itself).
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace fuzz_linguor

QOR_FUZZ_TARGET(linguor) {
  QorFuzzScratch scratch;
  scratch.Write("loc/english/fuzz.dic", data, size);
  HKEY key = NULL;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QOR\\LOC", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL) !=
      ERROR_SUCCESS)
    QOR_FUZZ_FAIL();
  RegSetValueExA(key, kApp, 0, REG_SZ, reinterpret_cast<const BYTE*>("english"), 8);
  RegCloseKey(key);

  // The entries as the dictionary lists them: (section, source) and whether
  // an entry for them is free of NUL bytes.
  std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::pair<std::string, std::string>, bool> entries;
  std::string section;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    bool clean = line.find('\0') == std::string::npos;
    bool& anyClean = entries[{section, Unescape(line.substr(0, tab))}];
    anyClean = anyClean || clean;
  }

  for (const auto& [entry, anyClean] : entries) {
    const std::string& sec = entry.first;
    std::string source = entry.second.c_str();   // as a caller can pass it
    if (sec.find('\0') != std::string::npos) continue;
    const char* result = LOC_Translate(kApp, "fuzz", sec.c_str(), source.c_str());
    if (result == source.c_str()) continue;   // not translated
    // The same conversions; in another order only where each names its
    // argument ("%2$d of %1$s").
    std::vector<std::string> used = Conversions(result), wanted = Conversions(source);
    if (AllPositional(wanted)) {
      std::sort(used.begin(), used.end());
      std::sort(wanted.begin(), wanted.end());
    }
    if (used != wanted) QOR_FUZZ_FAIL();
    // Only entries without NUL bytes may be used.
    bool cleanSource = entries.count({sec, source}) && entries.at({sec, source});
    if (!cleanSource) QOR_FUZZ_FAIL();
  }
  (void)LOC_Translate(kApp, "fuzz", "", "");
  (void)LOC_Translate(kApp, "missing", "x", "y");
  return 0;
}
