// The report library's ordinals: its report settings, kept in the registry,
// and the document calls, which drive one writer.
#include "qorrtfx.h"

#include "qorrtfxwriter.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Compares only the first strlen(prefix) bytes of text, ignoring letter case; strnlen stops at
// text's own terminator, so for "gets" against "gets/" it compares "gets" with "gets/" and returns
// false.
bool HasPrefix(const char* text, const char* prefix) {
  return QorCompareNoCase(std::string(text, strnlen(text, strlen(prefix))), prefix) == 0;
}

// The stored text of the key; false when there is none.
bool ReadSetting(const char* key, std::string& text) {
  HKEY hKey = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, QORRTFX_SETTINGS_KEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return false;
  DWORD type = 0, size = 0;
  // The first query passes no buffer and only learns the stored size in bytes; any value that is
  // not a string type is treated as no setting.
  bool ok = RegQueryValueExA(hKey, key, NULL, &type, NULL, &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ);
  if (ok) {
    // One zeroed byte is added beyond the stored size, so a value stored without its terminator
    // still ends in NUL; strnlen below stops at the first NUL inside size.
    std::vector<char> data(size + 1, '\0');
    ok = RegQueryValueExA(hKey, key, NULL, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
         ERROR_SUCCESS;
    if (ok) text.assign(data.data(), strnlen(data.data(), size));
  }
  RegCloseKey(hKey);
  return ok;
}

bool WriteSetting(const char* key, const char* text) {
  HKEY hKey = NULL;
  // Creates the settings key when it is missing, so storing works before anything has been read.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, QORRTFX_SETTINGS_KEY, 0, NULL, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, NULL, &hKey, NULL) != ERROR_SUCCESS)
    return false;
  // The length includes the terminating NUL.
  bool ok = RegSetValueExA(hKey, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           static_cast<DWORD>(strlen(text) + 1)) == ERROR_SUCCESS;
  RegCloseKey(hKey);
  return ok;
}

int GetSetting(const char* key, char* buffer, int size) {
  std::string text;
  if (!buffer || size < 1 || !ReadSetting(key, text)) return 0;
  // At most size - 1 bytes are copied, which leaves room for the terminator; with size 1 the
  // buffer gets an empty string and the result is still 1.
  size_t length = QorUtf8CutLength(text.data(), text.size(), static_cast<size_t>(size - 1));
  memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 1;
}

// The document that the ordinals write (the host's user-interface thread
// is the only caller).
qorrtfx::Writer& OrdinalWriter() {
  // Created on first use and shared by every ordinal, so only one document can be open through
  // them at a time.
  static qorrtfx::Writer writer;
  return writer;
}

// Tests start every case without an open document.
[[maybe_unused]] const bool kResetRegistered = (QorRegisterTestReset([] { OrdinalWriter().Reset(); }), true);

}  // namespace

bool qorrtfx::ReadReportSetting(const char* key, std::string& text) { return ReadSetting(key, text); }

extern "C" int QORRTFX_Reset(void) {
  OrdinalWriter().Reset();
  return 1;
}

extern "C" int QORRTFX_SetFile(const char* path) { return OrdinalWriter().SetFile(path) ? 1 : 0; }

extern "C" int QORRTFX_Begin(const char* fileName, int, int, int startPage, const char* options) {
  return OrdinalWriter().Begin(fileName, startPage, options) ? 1 : 0;
}

extern "C" int QORRTFX_Paragraph(int kind, const char* rtf) { return OrdinalWriter().Paragraph(kind, rtf) ? 1 : 0; }

extern "C" int QORRTFX_BeginTable(int columns, const double* widths) {
  return OrdinalWriter().BeginTable(columns, widths) ? 1 : 0;
}

extern "C" int QORRTFX_StartRows(int) { return OrdinalWriter().StartRows() ? 1 : 0; }

extern "C" int QORRTFX_Cell(const char* rtf) { return OrdinalWriter().Cell(rtf) ? 1 : 0; }

extern "C" int QORRTFX_EndTable(void) { return OrdinalWriter().EndTable() ? 1 : 0; }

extern "C" int QORRTFX_Picture(const char* path, int, double width, double height) {
  return OrdinalWriter().Picture(path, width, height) ? 1 : 0;
}

extern "C" int QORRTFX_InsertRtf(const char* rtf) { return OrdinalWriter().InsertRtf(rtf) ? 1 : 0; }

extern "C" int QORRTFX_End(int) { return OrdinalWriter().End() ? 1 : 0; }

extern "C" const char* QORRTFX_EndToText(int* length) {
  // Static so the returned pointer stays valid after return, until the next call overwrites it.
  static std::string text;
  if (!OrdinalWriter().EndInto(&text)) return nullptr;
  if (length) *length = static_cast<int>(text.size());
  return text.c_str();
}

extern "C" int QORRTFX_Settings(const char* command, char* buffer, int size) {
  if (!command) return 0;
  // The bare command "vorlage" is checked before the prefixes and reads the same key as
  // "gets/Vorlage".
  if (QorCompareNoCase(command, "vorlage") == 0) return GetSetting("Vorlage", buffer, size);
  bool get = HasPrefix(command, "gets/"), set = HasPrefix(command, "sets/");
  // Both prefixes are five bytes long, so command[5] is the first byte of the key; "gets/" with
  // nothing after it returns 0.
  if ((!get && !set) || !command[5]) return 0;
  const char* key = command + 5;
  if (get) return GetSetting(key, buffer, size);
  return WriteSetting(key, buffer ? buffer : "") ? 1 : 0;
}
