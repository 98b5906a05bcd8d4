// The settings object: typed settings stored as text, the settings read at
// construction, registry placeholders and the support information.
#include <RegSettings.h>
#include <Registry.h>

#include <qorrtfx.h>
#include <qrdom.h>
#include <qwinproc.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// SetUp points the module file name and the common data folder into the test folder. Paths derived
// from them then land there; for example, docjoin resolves to prog\bin. TearDown removes the
// variable before the base class cleans up.
class RegSettings : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    fs::create_directories(m_dir.Os("prog/bin"));
    // With the host at prog\bin\host, the program folder resolves to prog\bin and its parent to
    // prog.
    QorSetModuleFileNameForTests(m_dir.Win("prog\\bin\\host").c_str());
    fs::create_directories(m_dir.Os("common/qor"));
    // The last argument of 1 overwrites any value left in the environment.
    setenv("QOR_COMMON_DATA_DIR", m_dir.Win("common").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QOR_COMMON_DATA_DIR");
    QorTestFolder::TearDown();
  }
  // A value written as the host or a test setup would.
  static void Put(HKEY root, const char* key, const char* name, const char* text) {
    CRegistry reg;
    reg.Connect(root, NULL);
    ASSERT_TRUE(reg.Create(key));
    ASSERT_TRUE(reg.SetStringValue(name, CString(text)));
  }
  static void PutDword(const char* key, const char* name, DWORD value) {
    CRegistry reg;
    reg.Connect(HKEY_CURRENT_USER, NULL);
    ASSERT_TRUE(reg.Create(key));
    ASSERT_TRUE(reg.SetDWORDValue(name, value));
  }
  static std::string Stored(const char* key, const char* name, DWORD* type = nullptr) {
    HKEY hKey = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return "<no key>";
    char data[256] = {};
    DWORD size = sizeof data, kind = 0;
    LONG result = RegQueryValueExA(hKey, name, NULL, &kind, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(hKey);
    if (type) *type = kind;
    return result == ERROR_SUCCESS ? std::string(data) : "<none>";
  }
};

TEST_F(RegSettings, IntegersReadAsTextWithTheCallersDefault) {
  // Text is read like a number with optional leading blanks and sign, and trailing junk is
  // ignored. Non-numeric, empty or missing text gives the caller's default, -5. Overflow clamps to
  // INT_MAX or INT_MIN.
  struct Case {
    const char* text;  // null: no value
    int value;
  } cases[] = {
      {"12", 12},  {"12abc", 12}, {"abc", -5}, {"", -5},        {" -7", -7},
      {"+3", 3},   {nullptr, -5}, {"99999999999", INT_MAX},      {"-99999999999", INT_MIN},
  };
  for (const Case& c : cases) {
    // The key is deleted before each case, so a value left by the previous case cannot answer the
    // missing case.
    RegDeleteKeyA(HKEY_CURRENT_USER, QOR_SETTINGS_BASE_KEY "\\Pagix");
    if (c.text) Put(HKEY_CURRENT_USER, QOR_SETTINGS_BASE_KEY "\\Pagix", "iZoom", c.text);
    int value = 0;
    CRegSettings::GetIntSetting("Pagix", "iZoom", &value, -5);
    EXPECT_EQ(value, c.value) << (c.text ? c.text : "missing");
  }
  // The key itself with an empty subkey.
  Put(HKEY_CURRENT_USER, QOR_SETTINGS_BASE_KEY, "bPagix", "1");
  int value = 0;
  // An empty subkey reads from the base key itself.
  CRegSettings::GetIntSetting("", "bPagix", &value, 0);
  EXPECT_EQ(value, 1);
}

TEST_F(RegSettings, WritesTextAndReadsItBack) {
  CRegSettings settings;
  settings.SetInt("", "formatOutput", -2);
  DWORD type = 0;
  // SetInt stores decimal text as REG_SZ, not as a DWORD.
  EXPECT_EQ(Stored(QOR_SETTINGS_BASE_KEY, "formatOutput", &type), "-2");
  EXPECT_EQ(type, (DWORD)REG_SZ);
  int value = 0;
  settings.GetInt("", "formatOutput", value, 0);
  EXPECT_EQ(value, -2);

  settings.SetInt("Pagix", "symbolH", 4);  // the subkey is created
  EXPECT_EQ(Stored(QOR_SETTINGS_BASE_KEY "\\Pagix", "symbolH"), "4");

  settings.SetDouble("", "factor", 0.1);
  double d = 0;
  settings.GetDouble("", "factor", &d, 5);
  // Exact equality means the stored text must carry enough digits to restore the same double.
  EXPECT_EQ(d, 0.1);  // exactly
  settings.GetDouble("", "missing", &d, 5);
  EXPECT_EQ(d, 5);

  CString text = "x";
  settings.SetString("Pagix", "qorMacroFile", "\\opt\\qor\\VBScriptQOR.bas");
  settings.GetString("Pagix", "qorMacroFile", &text, "default");
  EXPECT_STREQ(text, "\\opt\\qor\\VBScriptQOR.bas");
  settings.GetString("Pagix", "missing", &text, "default");
  EXPECT_STREQ(text, "default");
  // Another base key.
  settings.SetString("LOC", "QOR Eingabe", "english", "software\\QOR");
  EXPECT_EQ(Stored("software\\QOR\\LOC", "QOR Eingabe"), "english");
  settings.GetString("LOC", "QOR Eingabe", &text, "deutsch", "software\\QOR");
  EXPECT_STREQ(text, "english");
}

TEST_F(RegSettings, AWriteThatCannotCreateItsKeyTellsTheUser) {
  // The current-user registry lives in this file. Filling it with junk makes key creation fail.
  std::string file = std::string(getenv("QOR_REGISTRY_DIR")) + "/HKEY_CURRENT_USER.reg";
  QorWriteFile(file, "not a registry file");
  // Old records are cleared, so only the boxes from this write are checked.
  CQorUIDriver::Instance().ClearRecords();
  CRegSettings::GetGlobal().SetInt("", "bPagix", 1);
  const auto& boxes = CQorUIDriver::Instance().MessageBoxes();
  ASSERT_FALSE(boxes.empty());
  // The message names the value and the base key it was to go under.
  EXPECT_EQ(boxes.back().text, "Fehler beim Anlegen des Registry-Schlüssels 'bPagix' in 'software\\QOR\\Borvik2005'");
  // The unreadable file is not overwritten by the failed write.
  EXPECT_EQ(QorReadFile(file), "not a registry file");
}

TEST_F(RegSettings, ConstructionWritesNothing) {
  const std::string file = std::string(getenv("QOR_REGISTRY_DIR")) + "/HKEY_CURRENT_USER.reg";
  { CRegSettings fresh; }
  EXPECT_FALSE(fs::exists(file)) << "no key is created";
  // Keys there, the splitter positions missing: the settings read, the
  // file as it was.
  PutDword(QOR_SETTINGS_BASE_KEY, "dispFlags", 3);
  Put(HKEY_CURRENT_USER, QOR_STARTSYS_KEY, "Name", "Muster");
  // The file is taken after setup, and construction must leave it byte for byte the same.
  const std::string before = QorReadFile(file);
  CRegSettings settings;
  EXPECT_EQ(settings.m_dispFlags, 3);
  EXPECT_STREQ(settings.m_strUserName, "Muster");
  // The missing splitter positions take their defaults without being written back.
  EXPECT_EQ(settings.m_splitterPos[2], 210);
  EXPECT_EQ(QorReadFile(file), before);
}

TEST_F(RegSettings, ConstructionReadsHostAndReportSettings) {
  Put(HKEY_CURRENT_USER, QOR_STARTSYS_KEY, "defaultNorm", "");
  Put(HKEY_CURRENT_USER, QOR_STARTSYS_KEY, "Name", "Muster");
  PutDword(QOR_SETTINGS_BASE_KEY, "dispFlags", 3);
  // Report settings are stored under QORRTFX_SETTINGS_KEY, as the deletion below shows.
  QORRTFX_Settings("sets/Lister", const_cast<char*>("\\opt\\lister.exe"), 0);
  QORRTFX_Settings("sets/Customer2", const_cast<char*>("Musterstadt"), 0);
  // The document goes to prog\pi; its folder must exist before SaveDoc. Construction reads
  // progVersion from it.
  int doc = QRDOM_CreateDoc(m_dir.Win("prog\\pi\\Werkhaus.pi").c_str());
  QRDOM_SetDouble(QRDOM_GetRootElement(doc), "progVersion", 3.5);
  fs::create_directories(m_dir.Os("prog/pi"));
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);

  CRegSettings settings;
  EXPECT_STREQ(settings.m_strDefaultNorm, "DIN");  // empty reads as "DIN"
  EXPECT_STREQ(settings.m_strUserName, "Muster");
  EXPECT_EQ(settings.m_dispFlags, 3);
  EXPECT_EQ(settings.m_posListCol, 31);
  EXPECT_STREQ(settings.m_strLister, "\\opt\\lister.exe");
  // docjoin is expected beside the host program, in prog\bin.
  EXPECT_STREQ(settings.m_strDocJoin, (m_dir.Win("prog\\bin") + "\\docjoin.exe").c_str());
  EXPECT_STREQ(settings.m_strCustomer[2], "Musterstadt");
  EXPECT_FALSE(settings.m_strCustomer[0].IsEmpty());
  // The template path is built from the common data folder set in SetUp.
  EXPECT_STREQ(settings.m_strTemplate, (m_dir.Win("common") + "\\qor\\Standard Vorlage.rtf").c_str());
  EXPECT_DOUBLE_EQ(settings.m_progVersion, 3.5);
  // Missing splitter positions: the defaults.
  EXPECT_EQ(settings.m_splitterPos[1], 540);
  EXPECT_TRUE(settings.m_bShowInfoScreen);

  // The log is written to the program's parent folder. Each search starts where the previous
  // marker was found, so the markers must appear in this order.
  std::string log = QorReadFile(m_dir.Os("prog/startup.log"));
  size_t at = 0;
  for (const char* line : {"CRegSettings():29", "CRegSettings():50", "CRegSettings():66", "CRegSettings():86",
                           "CRegSettings():121"}) {
    at = log.find(line, at);
    EXPECT_NE(at, std::string::npos) << line;
  }

  // Without report settings the output program stays docjoin.
  QORRTFX_Settings("sets/Lister", const_cast<char*>(""), 0);
  CRegistry reg;
  reg.Connect(HKEY_CURRENT_USER, NULL);
  ASSERT_TRUE(reg.Open(QORRTFX_SETTINGS_KEY));
  reg.DeleteValue("Lister");
  Put(HKEY_CURRENT_USER, QOR_STARTSYS_KEY, "defaultNorm", "EC");
  CRegSettings again;
  // Without a Lister setting, the output program falls back to the docjoin path.
  EXPECT_STREQ(again.m_strLister, again.m_strDocJoin);
  EXPECT_STREQ(again.m_strDefaultNorm, "EC");
}

TEST_F(RegSettings, ExpandsTheFirstRegistryPlaceholder) {
  Put(HKEY_LOCAL_MACHINE, "Software\\Vendor\\Cad", "Path", "\\opt\\cad");
  Put(HKEY_CURRENT_USER, "Software\\Vendor\\Cad", "Path", "\\home\\cad");
  // The HLM or HCU prefix picks the root, and no prefix reads HKEY_CURRENT_USER. A missing value
  // expands to nothing. Only the first placeholder is replaced. Without a closing bracket, the
  // text stays as it was.
  struct Case {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"[$HLM\\Software\\Vendor\\Cad\\Path]\\cad.exe", "\\opt\\cad\\cad.exe"},
      {"[$HCU\\Software\\Vendor\\Cad\\Path]\\cad.exe", "\\home\\cad\\cad.exe"},
      {"[$Software\\Vendor\\Cad\\Path]", "\\home\\cad"},
      {"[$HLM\\Software\\Vendor\\Cad\\Missing]\\cad.exe", "\\cad.exe"},
      {"x [$HCU\\Software\\Vendor\\Cad\\Path] [$HLM\\Software\\Vendor\\Cad\\Path]",
       "x \\home\\cad [$HLM\\Software\\Vendor\\Cad\\Path]"},
      {"plain.exe", "plain.exe"},
      {"[$HLM\\unterminated", "[$HLM\\unterminated"},
  };
  CRegSettings settings;
  for (const Case& c : cases) {
    CString text = c.text;
    settings.ExpandRegistryRefs(&text);
    EXPECT_STREQ(text, c.expanded) << c.text;
  }
}

// Without a stored folder that exists the user is asked; cancelling takes
// the documents folder, made when missing.
TEST_F(RegSettings, AMissingProjectFolderIsAskedForOrFallsBackToTheDocuments) {
  fs::create_directories(m_dir.Os("Projekte"));
  // The documents folder does not exist yet; the fallback must create it.
  setenv("QOR_DOCUMENTS_DIR", m_dir.Os("docs").c_str(), 1);
  CQorUIDriver& ui = CQorUIDriver::Instance();
  {
    CRegSettings settings;
    settings.m_strProjectDir = m_dir.Win("gone").c_str();
    // The scripted choice answers the next folder dialog.
    ui.ScriptFolderChoice(m_dir.Win("Projekte").c_str());
    EXPECT_STREQ(settings.GetProjectDir(), m_dir.Win("Projekte").c_str());
    ASSERT_EQ(ui.FolderBrowsers().size(), 1u);
    EXPECT_EQ(ui.FolderBrowsers()[0].title,
              "Wählen Sie bitte das Verzeichnis, unter dem Ihre Projekte abgelegt werden sollen");
    // An existing folder is taken without asking.
    EXPECT_STREQ(settings.GetProjectDir(), m_dir.Win("Projekte").c_str());
    EXPECT_EQ(ui.FolderBrowsers().size(), 1u);
  }
  {
    CRegSettings settings;
    settings.m_strProjectDir = "";
    EXPECT_STREQ(settings.GetProjectDir(), m_dir.Win("docs").c_str());  // no script: cancelled
    EXPECT_TRUE(fs::is_directory(m_dir.Os("docs")));
  }
  unsetenv("QOR_DOCUMENTS_DIR");
}

TEST_F(RegSettings, ProjectFolderAndRecentProjects) {
  CRegSettings settings;
  settings.m_strProjectDir = "\\data\\Projekte\\";
  struct Case {
    const char* path;
    BOOL stripped;
    const char* rest;
  } cases[] = {
      {"\\data\\projekte\\Haus 1", TRUE, "Haus 1"},
      {"\\data\\Projekte2\\Haus", FALSE, "\\data\\Projekte2\\Haus"},
      {"\\data\\Projekte", FALSE, "\\data\\Projekte"},
      {"\\other\\Haus", FALSE, "\\other\\Haus"},
  };
  for (const Case& c : cases) {
    CString path = c.path;
    EXPECT_EQ(settings.StripProjectDir(&path), c.stripped) << c.path;
    EXPECT_STREQ(path, c.rest) << c.path;
  }
  CString name = "Haus";
  // With no trailing backslash in the folder, MakeProjectPath inserts one.
  settings.m_strProjectDir = "\\data\\Projekte";
  settings.MakeProjectPath(&name);
  EXPECT_STREQ(name, "\\data\\Projekte\\Haus");

  // "\P\a" matches "\p\A" ignoring case, so it replaces that entry and moves to the front, leaving
  // two entries.
  settings.AddRecentProject("\\p\\A");
  settings.AddRecentProject("\\p\\B");
  settings.AddRecentProject("\\P\\a");
  CStringArray recent;
  ASSERT_EQ(settings.GetRecentProjects(&recent), 2);
  EXPECT_STREQ(recent[0], "\\P\\a");
  EXPECT_STREQ(recent[1], "\\p\\B");

  // A project folder that exists is returned as it is.
  settings.m_strProjectDir = m_dir.WinPath().c_str();
  EXPECT_STREQ(settings.GetProjectDir(), m_dir.WinPath().c_str());
}

TEST_F(RegSettings, SupportFilesWithAndWithoutSystemInformation) {
  Put(HKEY_CURRENT_USER, QOR_STARTSYS_KEY, "usermatdoc", "\\data\\user.material.dat");
  QORRTFX_Settings("sets/Vorlage", const_cast<char*>("\\data\\Vorlage.rtf"), 0);
  CRegSettings settings;
  // Without system information there are three files: the template, the user material file and
  // userProfil.qzw in the program's parent folder.
  settings.SetInt("", "bAddInfo", 0);
  CStringArray files;
  settings.CollectSupportFiles(&files);
  ASSERT_EQ(files.GetSize(), 3);
  EXPECT_STREQ(files[0], "\\data\\Vorlage.rtf");
  EXPECT_STREQ(files[1], "\\data\\user.material.dat");
  EXPECT_STREQ(files[2], (m_dir.Win("prog") + "\\userProfil.qzw").c_str());

  // The 7-byte host file gives the listing line size 7.
  QorWriteFile(m_dir.Os("prog/bin/host"), "program");
  settings.SetInt("", "bAddInfo", 1);
  // A stored userProfil path replaces the default path at index 2.
  Put(HKEY_CURRENT_USER, "Software\\QOR\\StartSys", "userProfil", "\\data\\userProfil.qzw");
  CQorUIDriver::Instance().ClearRecords();
  files.RemoveAll();
  settings.CollectSupportFiles(&files);
  ASSERT_EQ(files.GetSize(), 6);
  EXPECT_STREQ(files[2], "\\data\\userProfil.qzw");
  // The registry exports and the listing are written into the test folder, where the reads below
  // find them.
  EXPECT_STREQ(files[3], "localMachine.reg");
  EXPECT_STREQ(files[4], "currentUser.reg");
  EXPECT_STREQ(files[5], "version.dat");
  // Exactly one message box is shown while collecting.
  EXPECT_EQ(CQorUIDriver::Instance().MessageBoxes().size(), 1u);
  EXPECT_NE(QorReadFile(m_dir.Os("currentUser.reg")).find("Vorlage.rtf"), std::string::npos);
  std::string listing = QorReadFile(m_dir.Os("version.dat"));
  EXPECT_NE(listing.find(m_dir.Win("prog\\bin") + "\n"), std::string::npos);
  // A file line is a tab, the date and time, the size padded to the right, and the name.
  EXPECT_TRUE(std::regex_search(listing, std::regex("\t\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d    +7 host\n")))
      << listing;
}

// The folder line comes first, then its files, then each subfolder. The link is not followed, so
// b.txt appears only once, for 4 lines in all.
TEST(FileListing, FilesFirstThenSubfoldersWithoutFollowingLinks) {
  QorTempDir dir;
  QorWriteFile(dir.Os("a.txt"), "12345");
  QorWriteFile(dir.Os("sub/b.txt"), "");
  fs::create_directory_symlink(dir.Os("sub"), dir.Os("link"));
  CStringArray lines;
  ListFilesRecursive(dir.WinPath().c_str(), &lines);
  ASSERT_EQ(lines.GetSize(), 4);
  EXPECT_STREQ(lines[0], dir.WinPath().c_str());
  // The 18 characters are the date and time field, followed by the padded size.
  EXPECT_TRUE(std::regex_match(std::string(lines[1]), std::regex("\t.{18}        5 a\\.txt")));
  EXPECT_STREQ(lines[2], dir.Win("sub").c_str());
  EXPECT_TRUE(std::regex_match(std::string(lines[3]), std::regex("\t.{18}        0 b\\.txt")));
}

TEST(ScaleColor, ClassesOnARampOrInGrey) {
  struct Case {
    double value;
    BOOL grey;
    COLORREF colour;
    int cls;
  } cases[] = {
      {0, FALSE, RGB(0, 0, 255), 0},    {-5, FALSE, RGB(0, 0, 255), 0}, {10, FALSE, RGB(255, 0, 0), 4},
      {99, FALSE, RGB(255, 0, 0), 4},   {2.9, FALSE, RGB(0, 255, 255), 1},   {5, FALSE, RGB(255, 255, 0), 3},  {0, TRUE, RGB(64, 64, 64), 0},
      {10, TRUE, RGB(234, 234, 234), 4},
  };
  for (const Case& c : cases) {
    int cls = -1;
    EXPECT_EQ(GetScaleColor(0, 10, 5, c.value, c.grey, &cls), c.colour) << c.value;
    EXPECT_EQ(cls, c.cls) << c.value;
  }
  // Degenerate scales give the first class, without dividing by zero.
  int cls = -1;
  GetScaleColor(3, 3, 5, 3, FALSE, &cls);
  EXPECT_EQ(cls, 0);
  // A single class also always gives class 0.
  GetScaleColor(0, 10, 1, 7, TRUE, &cls);
  EXPECT_EQ(cls, 0);
}

}  // namespace
