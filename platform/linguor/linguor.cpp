#include "linguor.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

namespace {

const char kLocKey[] = "software\\QOR\\LOC";
const char kSourceLanguage[] = "deutsch";

// section -> source text -> translation
typedef std::map<std::string, std::map<std::string, std::string>> Dictionary;

struct LinguorState {
  std::mutex mutex;
  bool languageRead = false;
  std::string language;
  std::map<std::string, std::unique_ptr<Dictionary>> dictionaries;  // by dictionary name
};

LinguorState& State() {
  static LinguorState state;
  return state;
}

void ResetState() {
  LinguorState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.languageRead = false;
  s.language.clear();
  s.dictionaries.clear();
}
QorTestResetRegistrar g_reset(ResetState);

std::string ReadLanguage(const char* application) {
  std::string language = kSourceLanguage;
  HKEY key = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kLocKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return language;
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, application, NULL, &type, NULL, &size) == ERROR_SUCCESS &&
      type == REG_SZ && size > 1) {
    std::string value(size, '\0');
    if (RegQueryValueExA(key, application, NULL, &type, reinterpret_cast<BYTE*>(value.data()),
                         &size) == ERROR_SUCCESS) {
      value.resize(value.find('\0') == std::string::npos ? value.size() : value.find('\0'));
      if (!value.empty()) language = value;
    }
  }
  RegCloseKey(key);
  return language;
}

// The folder that holds the language folders, in Windows form.
std::string LanguageRoot() {
  if (const char* dir = std::getenv("QOR_LOC_DIR"); dir && *dir) return dir;
  char exe[4096] = "";
  DWORD n = GetModuleFileNameA(NULL, exe, sizeof exe);
  if (n == 0 || n >= sizeof exe) return std::string();
  std::string path(exe, n);
  for (int i = 0; i < 2; ++i) {  // strip the file name, then the exe folder
    size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos) return std::string();
    path.erase(cut);
  }
  return path + "\\loc";
}

std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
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

std::unique_ptr<Dictionary> LoadDictionary(const std::string& language, const char* dictionary) {
  auto dict = std::make_unique<Dictionary>();
  std::string root = LanguageRoot();
  if (root.empty()) return dict;
  std::ifstream in(QorToOsPath((root + "\\" + language + "\\" + dictionary + ".dic").c_str()),
                   std::ios::binary);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;  // not an entry: skipped
    (*dict)[section][Unescape(line.substr(0, tab))] = Unescape(line.substr(tab + 1));
  }
  return dict;
}

// The printf conversions of a format text, in order ("%%" is no conversion).
std::string Placeholders(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') { ++i; continue; }
    size_t j = i + 1;
    while (j < text.size() && std::strchr("-+ #0123456789.*hlLqjzt", text[j])) ++j;
    if (j < text.size()) ++j;
    out.append(text, i, j - i).push_back('|');
    i = j - 1;
  }
  return out;
}

}  // namespace

const char* LOC_Translate(const char* application, const char* dictionary,
                          const char* section, const char* text) {
  if (!text) return "";
  if (!application || !dictionary || !section) return text;
  LinguorState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.languageRead) {
    s.language = ReadLanguage(application);
    s.languageRead = true;
  }
  if (s.language == kSourceLanguage) return text;
  std::unique_ptr<Dictionary>& dict = s.dictionaries[dictionary];
  if (!dict) dict = LoadDictionary(s.language, dictionary);
  auto sec = dict->find(section);
  if (sec == dict->end()) return text;
  auto entry = sec->second.find(text);
  if (entry == sec->second.end()) return text;
  if (Placeholders(entry->second) != Placeholders(text)) return text;
  return entry->second.c_str();
}

namespace {

const char kTranslatedProp[] = "QorLocTranslated";

// Windows whose text is what the user entered or picked, not a label.
bool HoldsContent(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  static const char* const kContentClasses[] = {"Edit", "ComboBox", "ComboBoxEx32", "ListBox"};
  for (const char* cls : kContentClasses)
    if (strcasecmp(name, cls) == 0) return true;
  return strncasecmp(name, "RichEdit", 8) == 0;
}

void TranslateWindow(const char* application, const char* dictionary, const char* section,
                     HWND window) {
  if (GetPropA(window, kTranslatedProp)) return;
  SetPropA(window, kTranslatedProp, reinterpret_cast<HANDLE>(1));
  if (HoldsContent(window)) return;
  int length = GetWindowTextLengthA(window);
  if (length <= 0) return;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), length + 1)));
  const char* translated = LOC_Translate(application, dictionary, section, text.c_str());
  if (text != translated) SetWindowTextA(window, std::string(translated).c_str());
}

}  // namespace

BOOL LOC_HWNDTranslate(const char* application, const char* dictionary, const char* section,
                       HWND window) {
  if (!IsWindow(window)) return FALSE;
  // Collect first, so that a window procedure that adds or removes windows
  // when its text changes cannot upset the walk.
  std::vector<HWND> windows{window};
  EnumChildWindows(window, [](HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&windows));
  for (HWND w : windows)
    if (IsWindow(w)) TranslateWindow(application, dictionary, section, w);
  return TRUE;
}
