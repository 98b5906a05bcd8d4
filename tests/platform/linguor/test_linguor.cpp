#include <linguor.h>
#include <windows.h>

#include "qortest.h"

#include <cstdlib>
#include <cstring>

namespace {

const char kApp[] = "QOR Eingabe";

class LinguorTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    setenv("QOR_LOC_DIR", m_dir.Win("loc").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QOR_LOC_DIR");
    QorTestFolder::TearDown();
  }
  void SetLanguage(const char* language) {
    HKEY key = NULL;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QOR\\LOC", 0, NULL, 0, KEY_ALL_ACCESS,
                              NULL, &key, NULL), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, kApp, 0, REG_SZ, reinterpret_cast<const BYTE*>(language),
                             static_cast<DWORD>(strlen(language) + 1)), ERROR_SUCCESS);
    RegCloseKey(key);
    QorPlatformResetForTests();  // the language is read once per process
  }
};

const char kEnglishCommon[] =
    "# framework texts\n"
    "[CalcDLL]\n"
    "Die dll '%s' wurde nicht gefunden!\tThe dll '%s' was not found!\n"
    "Fehler in der Rechenroutine.\tError in the calculation routine.\n"
    "[ImportData]\n"
    "Wert %s: %.2lf\\tneu\tValue %s: %.2lf\\tnew\n"
    "Alt %s %d\tOld %d %s\n"
    "Zeile\\nzwei\tLine\\ntwo\r\n";

TEST_F(LinguorTest, GermanReturnsTheTextItself) {
  const char* text = "Fehler in der Rechenroutine.";
  EXPECT_EQ(LOC_Translate(kApp, "borvik_i_common", "CalcDLL", text), text);  // no language set
  SetLanguage("deutsch");
  QorWriteFile(m_dir.Os("loc/deutsch/borvik_i_common.dic"), kEnglishCommon);
  EXPECT_EQ(LOC_Translate(kApp, "borvik_i_common", "CalcDLL", text), text);
}

TEST_F(LinguorTest, OtherLanguageReadsTheDictionaryBySection) {
  QorWriteFile(m_dir.Os("loc/english/borvik_i_common.dic"), kEnglishCommon);
  SetLanguage("english");
  struct Case { const char* section; const char* text; const char* expected; } cases[] = {
      {"CalcDLL", "Die dll '%s' wurde nicht gefunden!", "The dll '%s' was not found!"},
      {"CalcDLL", "Fehler in der Rechenroutine.", "Error in the calculation routine."},
      {"ImportData", "Wert %s: %.2lf\tneu", "Value %s: %.2lf\tnew"},
      {"ImportData", "Zeile\nzwei", "Line\ntwo"},
      // the same text in another section, an unknown text and an unknown section stay
      {"ImportData", "Fehler in der Rechenroutine.", "Fehler in der Rechenroutine."},
      {"CalcDLL", "Unbekannt", "Unbekannt"},
      {"Nirgends", "Fehler in der Rechenroutine.", "Fehler in der Rechenroutine."},
      // a translation that reorders the placeholders is refused
      {"ImportData", "Alt %s %d", "Alt %s %d"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(LOC_Translate(kApp, "borvik_i_common", c.section, c.text), c.expected) << c.text;
  // a dictionary that does not exist leaves every text unchanged
  EXPECT_STREQ(LOC_Translate(kApp, "borvik_i_wand", "WandDEData", "in Sturz"), "in Sturz");
}

TEST_F(LinguorTest, MissingArgumentsAreHarmless) {
  EXPECT_STREQ(LOC_Translate(kApp, "borvik_i_common", "CalcDLL", nullptr), "");
  EXPECT_STREQ(LOC_Translate(nullptr, nullptr, nullptr, "Text"), "Text");
}

}  // namespace
