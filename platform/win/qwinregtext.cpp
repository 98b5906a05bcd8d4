// The .reg text form of the registry files: writing a tree of keys and
// reading it back, byte for byte.
#include "qwinreg_internal.h"

#include "qwinbase.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qorreg {

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// ---------------------------------------------------------------- text

// UTF-8 bytes to code points by the layer's one UTF-8 rule. An invalid byte
// becomes U+DC00 + byte (a lone low surrogate), so that any byte string
// survives the trip through UTF-16 and back.
std::vector<uint32_t> DecodeUtf8(const std::vector<BYTE>& in) {
  // Each step takes the length QorUtf8Decode reports for one sequence. A zero length means the
  // byte is invalid, so that one byte is mapped and the next byte is tried. For example, a lone
  // trailing 0xC3 becomes U+DCC3.
  std::vector<uint32_t> out;
  const char* text = reinterpret_cast<const char*>(in.data());
  for (size_t i = 0; i < in.size();) {
    uint32_t cp = 0;
    size_t len = QorUtf8Decode(text + i, in.size() - i, &cp);
    if (len) {
      out.push_back(cp);
      i += len;
    } else {
      out.push_back(0xDC00 + in[i]);
      ++i;
    }
  }
  return out;
}

bool IsValidUtf8(const std::vector<BYTE>& in) {
  return QorUtf8Valid(reinterpret_cast<const char*>(in.data()), in.size());
}

std::vector<BYTE> Utf8ToUtf16(const std::vector<BYTE>& in) {
  std::vector<BYTE> out;
  // Each UTF-16 unit is appended low byte first (little-endian), the layout the hex(…) lists
  // carry.
  auto unit = [&](uint32_t u) { out.push_back(BYTE(u)); out.push_back(BYTE(u >> 8)); };
  for (uint32_t cp : DecodeUtf8(in)) {
    // Code points above the BMP become a surrogate pair. For example, U+1F600 gives 0xF600 after
    // subtracting 0x10000, so 0xD800+0x3D = D83D and 0xDC00+0x200 = DE00.
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

void AppendUtf8(std::vector<BYTE>& out, uint32_t cp) {
  char bytes[4];
  size_t n = QorUtf8Encode(cp, bytes);
  out.insert(out.end(), bytes, bytes + n);
}

// UTF-16LE to UTF-8; U+DC80..U+DCFF give back the raw byte, other unpaired
// surrogates become U+FFFD. False for an odd number of bytes.
bool Utf16ToUtf8(const std::vector<BYTE>& in, std::vector<BYTE>* out) {
  if (in.size() % 2) return false;
  out->clear();
  for (size_t i = 0; i < in.size(); i += 2) {
    uint32_t u = in[i] | (uint32_t(in[i + 1]) << 8);
    // A high surrogate pairs only when a whole next unit follows (i + 3 < size) and that unit is a
    // low surrogate; otherwise it falls through as unpaired.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < in.size()) {
      uint32_t low = in[i + 2] | (uint32_t(in[i + 3]) << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(*out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // This reverses DecodeUtf8's mapping of invalid bytes, so a string holding stray bytes reads
    // back with the same bytes it was written with.
    if (u >= 0xDC80 && u <= 0xDCFF) out->push_back(BYTE(u - 0xDC00));
    else AppendUtf8(*out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return true;
}

bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// ---------------------------------------------------------------- writing .reg text

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// A REG_SZ value is written as "text" when that gives back exactly its bytes.
bool HasPlainTextForm(const Value& v) {
  // Only REG_SZ data ending in exactly one NUL, with no NUL or line break inside and valid UTF-8,
  // qualifies. For example, "abc\0" is written as "abc". Anything else falls through to hex(1) so
  // that no byte is lost.
  if (v.type != REG_SZ || v.data.empty() || v.data.back() != 0) return false;
  std::string_view text(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1);
  return text.find('\0') == std::string_view::npos && !HasLineBreak(text) && IsValidUtf8(v.data);
}

void AppendValue(std::string& out, const Value& v) {
  size_t lineStart = out.size();
  if (v.name.empty()) out += '@';
  else AppendQuoted(out, v.name);
  out += '=';
  if (HasPlainTextForm(v)) {
    AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1));
    out += '\n';
    return;
  }
  char buf[32];
  // Only exactly four bytes give the dword form, read little-endian. A REG_DWORD of any other size
  // is written as hex(4).
  if (v.type == REG_DWORD && v.data.size() == 4) {
    DWORD d = v.data[0] | (DWORD(v.data[1]) << 8) | (DWORD(v.data[2]) << 16) | (DWORD(v.data[3]) << 24);
    snprintf(buf, sizeof buf, "dword:%08x\n", d);
    out += buf;
    return;
  }
  if (v.type == REG_BINARY) out += "hex:";
  else {
    // The type is written in hex without padding, e.g. REG_EXPAND_SZ (2) as "hex(2):", which
    // ParseHexNumber reads back.
    snprintf(buf, sizeof buf, "hex(%x):", v.type);
    out += buf;
  }
  // Long lists are folded after a comma with a trailing "\", as an export does.
  const std::vector<BYTE> bytes = IsTextType(v.type) ? Utf8ToUtf16(v.data) : v.data;
  for (size_t i = 0; i < bytes.size(); ++i) {
    snprintf(buf, sizeof buf, "%02x", bytes[i]);
    out += buf;
    if (i + 1 == bytes.size()) break;
    out += ',';
    // Once the line is past 76 characters, a backslash and a two-space indent are added. lineStart
    // is set 2 back so the indent counts toward the next line. The reader trims and joins these
    // lines, so folding never changes the bytes.
    if (out.size() - lineStart > 76) {
      out += "\\\n  ";
      lineStart = out.size() - 2;
    }
  }
  out += '\n';
}

}  // namespace

void AppendKey(std::string& out, const Key& key, const std::string& path, bool isRoot) {
  // Non-root keys always get a section line, even without values, so that empty keys survive a
  // round trip.
  if (!isRoot || !key.values.empty()) {
    out += '[' + path + "]\n";
    for (const auto& entry : key.values) AppendValue(out, entry.second);
    out += '\n';
  }
  // Subkeys come in the maps' order of folded names, while paths keep each key's stored spelling.
  for (const auto& entry : key.subkeys) AppendKey(out, *entry.second, path + '\\' + entry.second->name, false);
}

std::string Serialize(const Key& tree, const char* rootName) {
  std::string out(kHeader);
  out += "\n\n";
  AppendKey(out, tree, rootName, true);
  return out;
}

namespace {

// ---------------------------------------------------------------- reading .reg text

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexNumber(std::string_view s, DWORD* out) {
  // At most 8 digits, so the value fits a DWORD without overflow.
  if (s.empty() || s.size() > 8) return false;
  DWORD v = 0;
  for (char c : s) {
    if (HexDigit(c) < 0) return false;
    v = (v << 4) | DWORD(HexDigit(c));
  }
  *out = v;
  return true;
}

std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A quoted text with \\ and \" escapes, starting at s[*pos] == '"'; *pos ends
// after the closing quote.
bool ParseQuoted(std::string_view s, size_t* pos, std::string* out) {
  out->clear();
  for (size_t i = *pos + 1; i < s.size(); ++i) {
    if (s[i] == '"') {
      *pos = i + 1;
      return true;
    }
    if (s[i] == '\\') {
      if (++i == s.size() || (s[i] != '\\' && s[i] != '"')) return false;
    }
    *out += s[i];
  }
  return false;
}

bool ParseHexBytes(std::string_view list, std::vector<BYTE>* out) {
  out->clear();
  list = TrimSpace(list);
  // An empty list is valid and gives zero bytes, e.g. "hex:" for empty binary data.
  if (list.empty()) return true;
  while (true) {
    size_t comma = list.find(',');
    std::string_view item = TrimSpace(list.substr(0, comma));
    // Each item must be exactly two hex digits: "0a" is read, "a" or "00a" fails.
    if (item.size() != 2 || HexDigit(item[0]) < 0 || HexDigit(item[1]) < 0) return false;
    out->push_back(BYTE(HexDigit(item[0]) * 16 + HexDigit(item[1])));
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

class RegParser {
 public:
  RegParser(std::string_view text, const char* rootName, Key* tree, FILETIME time)
      : m_text(text), m_root(rootName), m_tree(tree), m_time(time) {}

  bool Run() {
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_text.remove_prefix(3);
    // A file that does not end with a line break was cut short.
    if (m_text.empty() || m_text.back() != '\n') return false;
    for (size_t start = 0; start < m_text.size();) {
      size_t end = m_text.find('\n', start);
      // A CR before the LF is dropped, so CRLF and LF files read the same.
      std::string_view line = m_text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      m_lines.push_back(line);
      start = end + 1;
    }
    // m_lines has at least one entry here, since the text is non-empty.
    if (m_lines[0] != kHeader) return false;
    Key* current = nullptr;
    for (m_index = 1; m_index < m_lines.size(); ++m_index) {
      std::string_view line = m_lines[m_index];
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        if (!(current = Section(line))) return false;
      } else if (!current || !ValueLine(line, current)) {
        return false;
      }
    }
    return true;
  }

 private:
  Key* Section(std::string_view line) {
    line = TrimSpace(line);
    if (line.size() < 2 || line.back() != ']') return nullptr;
    std::string_view path = line.substr(1, line.size() - 2);
    size_t slash = path.find('\\');
    // The path's first component is folded before comparing, so it matches only when rootName is
    // already upper case, as kRootNames are.
    if (!IsStorableName(path) || FoldRegName(path.substr(0, slash)) != m_root) return nullptr;
    Key* key = m_tree;
    size_t depth = 0;
    while (slash != std::string_view::npos) {
      path.remove_prefix(slash + 1);
      slash = path.find('\\');
      std::string_view name = path.substr(0, slash);
      // An empty component, from a doubled or trailing backslash, fails, as does a path deeper
      // than kMaxDepth.
      if (name.empty() || ++depth > kMaxDepth) return nullptr;
      // AddChild reuses existing keys, so a section repeated later in the file adds to the same
      // key.
      key = key->AddChild(name, m_time);
    }
    return key;
  }

  bool ValueLine(std::string_view line, Key* key) {
    Value v;
    size_t pos = 0;
    // '@' names the default value, which keeps an empty name.
    if (line[0] == '@') pos = 1;
    else if (line[0] != '"' || !ParseQuoted(line, &pos, &v.name) || !IsStorableName(v.name)) return false;
    // '=' must follow the name directly, with no spaces in between.
    if (pos >= line.size() || line[pos] != '=') return false;
    std::string_view data = line.substr(pos + 1);
    if (data.substr(0, 1) == "\"") {
      std::string text;
      size_t end = 0;
      // The quoted text must reach the end of the line; anything after the closing quote fails.
      if (!ParseQuoted(data, &end, &text) || end != data.size()) return false;
      v.type = REG_SZ;
      v.data.assign(text.begin(), text.end());
      v.data.push_back(0);
    } else if (data.substr(0, 6) == "dword:") {
      DWORD d;
      // This means exactly eight hex digits: 6 for "dword:" plus 8 makes 14.
      if (data.size() != 14 || !ParseHexNumber(data.substr(6), &d)) return false;
      v.type = REG_DWORD;
      v.data = {BYTE(d), BYTE(d >> 8), BYTE(d >> 16), BYTE(d >> 24)};
    } else if (!HexValue(data, &v)) {
      return false;
    }
    // A later line with the same folded name replaces the earlier value.
    key->values[FoldRegName(v.name)] = std::move(v);
    return true;
  }

  // "hex:" (REG_BINARY) or "hex(<type>):", the byte list possibly continued
  // on the following lines after a trailing "\".
  bool HexValue(std::string_view data, Value* v) {
    size_t colon = data.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view kind = data.substr(0, colon);
    if (kind == "hex") {
      v->type = REG_BINARY;
    } else if (kind.size() < 6 || kind.substr(0, 4) != "hex(" || kind.back() != ')' ||
               !ParseHexNumber(kind.substr(4, kind.size() - 5), &v->type)) {
      return false;
    }
    std::string list(TrimSpace(data.substr(colon + 1)));
    // Each trailing backslash pulls in the next line. m_index moves forward so that Run does not
    // read the consumed line again. A backslash on the last line fails.
    while (!list.empty() && list.back() == '\\') {
      list.pop_back();
      if (++m_index >= m_lines.size()) return false;
      list += TrimSpace(m_lines[m_index]);
    }
    std::vector<BYTE> bytes;
    if (!ParseHexBytes(list, &bytes)) return false;
    if (!IsTextType(v->type)) {
      v->data = std::move(bytes);
      return true;
    }
    // Text types are stored as UTF-8, and an odd byte count fails here.
    return Utf16ToUtf8(bytes, &v->data);
  }

  std::string_view m_text;
  std::string m_root;
  Key* m_tree;
  FILETIME m_time;
  std::vector<std::string_view> m_lines;
  // The current line, shared by Run and HexValue: HexValue moves it past continuation lines.
  size_t m_index = 0;
};

}  // namespace

bool ParseRegText(std::string_view text, const char* rootName, Key* tree, FILETIME time) {
  return RegParser(text, rootName, tree, time).Run();
}

}  // namespace qorreg
