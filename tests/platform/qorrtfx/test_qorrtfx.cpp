// The report library's settings, kept in each test's own registry.
#include <qorrtfx.h>
#include <windows.h>

#include "qortest.h"

#include <cstring>
#include <string>

namespace {

class ReportSettingsTest : public QorTestFolder {
 protected:
  // "gets/<key>" into a buffer preset with "preset"; returns the buffer.
  std::string Get(const char* command, int size = 255, int* result = nullptr) {
    char buffer[300];
    strcpy(buffer, "preset");
    int r = QORRTFX_Settings(command, buffer, size);
    if (result) *result = r;
    return buffer;
  }
  int Set(const char* key, const char* text) {
    std::string command = std::string("sets/") + key;
    return QORRTFX_Settings(command.c_str(), const_cast<char*>(text), 0);
  }
};

TEST_F(ReportSettingsTest, StoresTextsInTheRegistryAndReadsThemBack) {
  EXPECT_EQ(Set("Lister", "\\opt\\qor\\bin\\lister.exe"), 1);
  EXPECT_EQ(Set("Customer0", "Ingenieurbüro Muster"), 1);
  EXPECT_EQ(Set("Vorlage", "\\data\\Standard Vorlage.rtf"), 1);
  int r = 0;
  EXPECT_EQ(Get("gets/Lister", 255, &r), "\\opt\\qor\\bin\\lister.exe");
  EXPECT_EQ(r, 1);
  EXPECT_EQ(Get("GETS/customer0"), "Ingenieurbüro Muster");
  EXPECT_EQ(Get("vorlage", 260), "\\data\\Standard Vorlage.rtf");

  // Kept as text values of the library's key.
  HKEY key = NULL;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, QORRTFX_SETTINGS_KEY, 0, KEY_READ, &key), ERROR_SUCCESS);
  char text[64] = {};
  DWORD type = 0, size = sizeof text;
  EXPECT_EQ(RegQueryValueExA(key, "Customer0", NULL, &type, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  RegCloseKey(key);

  // A later "sets" replaces the text; a null text stores "".
  EXPECT_EQ(Set("Lister", "other"), 1);
  EXPECT_EQ(Get("gets/Lister"), "other");
  EXPECT_EQ(QORRTFX_Settings("sets/Lister", nullptr, 0), 1);
  EXPECT_EQ(Get("gets/Lister"), "");
}

TEST_F(ReportSettingsTest, MissingKeysAndBadCommandsLeaveTheBufferAlone) {
  struct Case {
    const char* command;
    int size;
  } cases[] = {
      {"gets/Customer4", 255},  // nothing stored
      {"vorlage", 260},         // nothing stored
      {"gets/", 255},           // empty key
      {"sets/", 255},
      {"get", 255},             // shorter than a command word
      {"", 255},
      {"list/Lister", 255},
      {"gets/Lister", 0},       // no room, even for the terminator
  };
  ASSERT_EQ(Set("Lister", "x"), 1);
  for (const Case& c : cases) {
    int r = -1;
    EXPECT_EQ(Get(c.command, c.size, &r), "preset") << c.command;
    EXPECT_EQ(r, 0) << c.command;
  }
  EXPECT_EQ(QORRTFX_Settings(nullptr, nullptr, 0), 0);
  EXPECT_EQ(QORRTFX_Settings("gets/Lister", nullptr, 255), 0);
}

TEST_F(ReportSettingsTest, LongTextsAreCutToTheBufferWithoutSplittingACharacter) {
  ASSERT_EQ(Set("Customer1", "abcdäf"), 1);  // "ä" takes bytes 4 and 5
  EXPECT_EQ(Get("gets/Customer1", 7), "abcdä");
  EXPECT_EQ(Get("gets/Customer1", 6), "abcd");  // would end inside "ä"
  EXPECT_EQ(Get("gets/Customer1", 1), "");
  std::string longText(400, 'x');
  ASSERT_EQ(Set("Customer2", longText.c_str()), 1);
  EXPECT_EQ(Get("gets/Customer2", 255), std::string(254, 'x'));
}

}  // namespace
