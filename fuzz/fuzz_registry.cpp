// Registry files: the input is the file of HKEY_CURRENT_USER. Every key and
// value is enumerated with the buffer sizes RegQueryInfoKey reports, a value
// is written through and read back, and the root is exported.
#include <windows.h>

#include "qorfuzz.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace fuzz_registry {

// A name must be what it says it is: no NUL inside its length, no line
// break (no registry file can hold those).
void CheckName(const char* name, DWORD length) {
  if (std::strlen(name) != length) QOR_FUZZ_FAIL();
  if (std::memchr(name, '\n', length) || std::memchr(name, '\r', length)) QOR_FUZZ_FAIL();
}

void ReadKey(HKEY key, std::vector<std::string>& subkeys) {
  DWORD nKeys = 0, maxKey = 0, nValues = 0, maxName = 0, maxData = 0;
  if (RegQueryInfoKeyA(key, NULL, NULL, NULL, &nKeys, &maxKey, NULL, &nValues, &maxName, &maxData, NULL,
                       NULL) != ERROR_SUCCESS)
    QOR_FUZZ_FAIL();
  std::vector<char> name(maxKey + 1 > maxName + 1 ? maxKey + 1 : maxName + 1);
  std::vector<BYTE> value(maxData + 1);
  for (DWORD i = 0; i < nKeys; ++i) {
    DWORD length = maxKey + 1;
    if (RegEnumKeyExA(key, i, name.data(), &length, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) QOR_FUZZ_FAIL();
    CheckName(name.data(), length);
    subkeys.emplace_back(name.data(), length);
  }
  for (DWORD i = 0; i < nValues; ++i) {
    DWORD length = maxName + 1, type = 0, size = maxData;
    if (RegEnumValueA(key, i, name.data(), &length, NULL, &type, value.data(), &size) != ERROR_SUCCESS)
      QOR_FUZZ_FAIL();
    CheckName(name.data(), length);
    DWORD size2 = 0;
    if (RegQueryValueExA(key, name.data(), NULL, NULL, NULL, &size2) != ERROR_SUCCESS || size2 != size)
      QOR_FUZZ_FAIL();
  }
}

void Walk() {
  std::vector<std::pair<std::string, int>> pending{{"", 0}};
  while (!pending.empty()) {
    auto [path, depth] = pending.back();
    pending.pop_back();
    HKEY key = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.empty() ? NULL : path.c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
      QOR_FUZZ_FAIL();   // every enumerated key opens
    std::vector<std::string> subkeys;
    ReadKey(key, subkeys);
    RegCloseKey(key);
    for (const auto& sub : subkeys) pending.emplace_back(path.empty() ? sub : path + "\\" + sub, depth + 1);
  }
}

}  // namespace fuzz_registry

QOR_FUZZ_TARGET(registry) {
  QorFuzzScratch scratch;
  scratch.Write("registry/HKEY_CURRENT_USER.reg", data, size);
  Walk();

  // A change is written through; read from the file again it is there.
  HKEY key = NULL;
  const char text[] = "fuzz \xc3\xa4 \"quoted\" \\ back";
  bool written = false;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QOR\\Fuzz", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL) ==
      ERROR_SUCCESS) {
    written = RegSetValueExA(key, "Value", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text) ==
              ERROR_SUCCESS;
    RegCloseKey(key);
  }
  QorPlatformResetForTests();
  if (written) {
    char back[sizeof text + 8] = {};
    DWORD type = 0, length = sizeof back;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\QOR\\Fuzz", 0, KEY_READ, &key) != ERROR_SUCCESS) QOR_FUZZ_FAIL();
    if (RegQueryValueExA(key, "Value", NULL, &type, reinterpret_cast<BYTE*>(back), &length) != ERROR_SUCCESS ||
        type != REG_SZ || length != sizeof text || std::memcmp(back, text, sizeof text) != 0)
      QOR_FUZZ_FAIL();
    RegCloseKey(key);
    Walk();
  }
  (void)QorRegExportKey(scratch.Win("export.reg").c_str(), "HKEY_CURRENT_USER");
  return 0;
}
