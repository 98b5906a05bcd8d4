// The soil menu, the default template path, the document version of a
// program and the address texts.
#include <Catalogue.h>
#include <HostPaths.h>
#include <ProgramTexts.h>
#include <UrlTexts.h>

#include <qwinproc.h>

#include "qortest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class SoilMenu : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    ASSERT_NE(m_owner, nullptr);
  }
  CQorUIDriver& Driver() { return CQorUIDriver::Instance(); }
  HWND m_owner = NULL;
};

TEST_F(SoilMenu, ChosenEntryGivesTheMiddleOfItsRange) {
  struct Case {
    UINT id;
    double modulus;
  } cases[] = {{1, 0.7}, {2, 1.75}, {8, 6}, {10, 28}, {15, 150}, {16, 150}, {17, 225}};
  for (const Case& c : cases) {
    Driver().ScriptMenuCommand(c.id);
    EXPECT_DOUBLE_EQ(ChooseSoilModulus(m_owner), c.modulus) << c.id;
  }
  Driver().ScriptMenuCancel();   // Esc
  EXPECT_EQ(ChooseSoilModulus(m_owner), 0.0);
}

TEST_F(SoilMenu, SeventeenPlainEntriesAtTheCursor) {
  SetCursorPos(33, 44);
  Driver().ScriptMenuItem("Schluff \t(3.0-8.0 MN/m²)");
  EXPECT_DOUBLE_EQ(ChooseSoilModulus(m_owner), 5.5);
  ASSERT_EQ(Driver().Menus().size(), 1u);
  const QorShownMenu& shown = Driver().Menus()[0];
  EXPECT_EQ(shown.owner, m_owner);
  EXPECT_EQ(shown.x, 33);
  EXPECT_EQ(shown.y, 44);
  ASSERT_EQ(shown.lines.size(), 17u);
  EXPECT_EQ(shown.lines[0], "Torf \t(0.4-1.0 MN/m²) [1]");
  EXPECT_EQ(shown.lines[7], "Lehm, weich Lößlehm \t(4.0-8.0 MN/m²) [8]");
  EXPECT_EQ(shown.lines[16], "Naturschotter, scharfkantig \t(150.0-300.0 MN/m²) [17]");
  for (size_t i = 0; i < shown.lines.size(); ++i)   // ids 1..17 in order, no separators, no check marks
    EXPECT_TRUE(shown.lines[i].ends_with(" [" + std::to_string(i + 1) + "]")) << shown.lines[i];
}

class ProgramTexts : public QorTestFolder {};

TEST_F(ProgramTexts, DefaultTemplatePath) {
  setenv("QOR_COMMON_DATA_DIR", m_dir.Win("common").c_str(), 1);
  const CString folder = GetCommonDataDir() + "\\Vorlagen\\";
  EXPECT_EQ(GetDefaultTemplatePath("WAND", "M4"), folder + "QR-WAND_M4 Vorbelegung.qrx");
  EXPECT_EQ(GetDefaultTemplatePath("WAND", ""), folder + "QR-WAND Vorbelegung.qrx");
  EXPECT_EQ(GetDefaultTemplatePath("WAND", nullptr), folder + "QR-WAND Vorbelegung.qrx");
  // Names that are no plain file name would reach outside the folder.
  struct Bad {
    const char* program;
    const char* module;
  } bad[] = {{"", "M4"}, {nullptr, ""}, {"..\\x", ""}, {"WAND", ".."}, {"a/b", ""}, {"WAND", "M\\4"}, {".", ""}};
  for (const Bad& b : bad)
    EXPECT_TRUE(GetDefaultTemplatePath(b.program, b.module).IsEmpty())
        << (b.program ? b.program : "null") << " / " << (b.module ? b.module : "null");
  unsetenv("QOR_COMMON_DATA_DIR");
}

TEST_F(ProgramTexts, VersionDocOfTheCatalogue) {
  std::filesystem::create_directories(m_dir.Os("bin"));
  QorSetModuleFileNameForTests(m_dir.Win("bin\\host").c_str());
  CProgDB::ProgEntry entry;
  entry.shortProgName = "WAND";
  entry.shortModuleName = "M4";
  entry.versionDoc = "2.07";
  GetProgDB().AddProgram("WAND", "M4", entry);
  entry.shortModuleName = "";
  entry.versionDoc = "1.00";
  GetProgDB().AddProgram("WAND", "", entry);
  struct Case {
    const char* program;
    const char* module;
    const char* doc;
  } cases[] = {
      {"QR-WAND", "M4", "2.07"}, {"WAND", "M4", "2.07"}, {"QR-WAND", "", "1.00"},
      {"QR-QR-WAND", "M4", "2.07"},   // every "QR-" goes
      {"wand", "M4", ""},        {"WAND", "m4", ""},     {"DECK", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetVersionDoc(c.program, c.module), CString(c.doc)) << c.program << " " << c.module;
}

TEST(UrlTexts, NormalizeUrl) {
  struct Case {
    const char* text;
    const char* normalized;
  } cases[] = {
      {"www.example.de/dir/a%20b.txt", "http://www.example.de/dir/a b.txt"},
      {"FTP.example.de/pub/x.zip", "ftp://FTP.example.de/pub/x.zip"},
      {"ftp://user:secret@example.de:2121/pub/x.zip", "ftp://example.de/pub/x.zip"},   // no port, no login
      {"http://example.de:8080", "http://example.de"},
      {"HTTP://example.de/a%5Cb\\c", "http://example.de/a/b/c"},
      {"https://example.de/x", "example.de/x"},   // other services get no prefix
      {"example.de\\dir\\x.txt", "example.de/dir/x.txt"},   // no address: the text itself
      {"  www.x.de", "www.x.de"},                   // blanks go last: no prefix
      {"", ""},
      {"%20www.x.de", "www.x.de"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeUrl(c.text), CString(c.normalized)) << c.text;
}

TEST(UrlTexts, GetUrlPath) {
  struct Case {
    const char* text;
    const char* path;
  } cases[] = {
      {"ftp://example.de/dir%5Cfile.txt", "/dir\\file.txt"},
      {"C:\\\\data\\\\a.txt", "C:\\data\\a.txt"},
      {"http://example.de/a%20b/c.txt", "/a b/c.txt"},
      {"http://example.de", "http://example.de"},    // no object path: the whole text
      {"\\\\\\x", "\\\\x"},                            // pairs, left to right
      {"  \\tmp\\a.txt", "\\tmp\\a.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUrlPath(c.text), CString(c.path)) << c.text;
}

}  // namespace
