// The program catalogue: reading descriptions, built-in rows, installation
// tests, classic executable names, icons and labels.
#include <ProgDB.h>

#include <afxwin.h>
#include <qrdom.h>
#include <qwinproc.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

typedef std::vector<std::pair<std::string, std::string>> Attributes;

void SetAttr(Attributes& attrs, const std::string& name, const std::string& value) {
  for (auto& a : attrs)
    if (a.first == name) {
      a.second = value;
      return;
    }
  attrs.emplace_back(name, value);
}

void RemoveAttr(Attributes& attrs, const std::string& name) {
  std::erase_if(attrs, [&](const auto& a) { return a.first == name; });
}

// A plug-in description as a test writes it: a modular type-0 program
// without library, "WAND"/"M5", version 2.0.
struct Description {
  Attributes root = {{"shortProgName", "WAND"}, {"shortModuleName", "M5"}, {"progName", "Sturz"},
                     {"progType", "0"},         {"progVersion", "2.0"},      {"bModularisieren", "1"},
                     {"iconName", "IDI_WAND"}};
  Attributes iface;
  bool hasInterface = true, hasIcon = true, hasFiles = true;
  std::vector<std::string> masks;
  std::vector<std::pair<std::string, std::string>> menus;
};

class ProgDB : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    fs::create_directories(m_dir.Os("bin"));
    fs::create_directories(m_dir.Os("pi"));
    QorSetModuleFileNameForTests(m_dir.Win("bin\\host").c_str());
  }

  void Write(const std::string& file, const Description& d) {
    int doc = QRDOM_CreateDoc(m_dir.Win("pi\\" + file).c_str());
    int root = QRDOM_GetRootElement(doc);
    for (const auto& a : d.root) QRDOM_SetString(root, a.first.c_str(), a.second.c_str());
    if (d.hasInterface) {
      int iface = QRDOM_AddChildElement(root, "interface");
      for (const auto& a : d.iface) QRDOM_SetString(iface, a.first.c_str(), a.second.c_str());
    }
    if (d.hasIcon) QRDOM_AddChildElement(root, "icon");
    if (d.hasFiles) {
      int files = QRDOM_AddChildElement(root, "additionalFiles");
      QRDOM_SetInt(files, "num", static_cast<int>(d.masks.size()));
      for (size_t i = 0; i < d.masks.size(); ++i)
        QRDOM_SetString(files, ("mask_" + std::to_string(i)).c_str(), d.masks[i].c_str());
    }
    for (const auto& m : d.menus) {
      int menu = QRDOM_AddChildElement(root, "contextmenue");
      QRDOM_SetString(menu, "desc", m.first.c_str());
      QRDOM_SetString(menu, "command", m.second.c_str());
    }
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }

  void MakeExecutable(const std::string& relative) {
    QorWriteFile(m_dir.Os(relative), "#!/bin/sh\n");
    chmod(m_dir.Os(relative).c_str(), 0755);
  }

  void ClearDescriptions() {
    fs::remove_all(m_dir.Os("pi"));
    fs::create_directories(m_dir.Os("pi"));
  }
};

TEST_F(ProgDB, HigherVersionWinsWhateverTheOrderEqualVersionsKeepTheFirst) {
  const struct {
    const char* versionA;  // a.pi, listed first
    const char* versionB;
    const char* expected;
  } cases[] = {{"2.0", "2.5", "B"}, {"2.5", "2.0", "A"}, {"2.0", "2.0", "A"}, {"2.0", "2.00", "A"}};
  for (const auto& c : cases) {
    ClearDescriptions();
    Description a, b;
    SetAttr(a.root, "progVersion", c.versionA);
    SetAttr(a.root, "progName", "A");
    SetAttr(b.root, "progVersion", c.versionB);
    SetAttr(b.root, "progName", "B");
    Write("a.pi", a);
    Write("b.pi", b);
    CProgDB db;
    CProgDB::ProgEntry* entry = db.GetProgram("WAND", "M5");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->progName, c.expected) << c.versionA << " / " << c.versionB;
  }
}

TEST_F(ProgDB, DescriptionsThatAreNotModularInstalledOrCompleteAreSkipped) {
  QorWriteFile(m_dir.Os("bin/Present.so"), "");
  const struct {
    const char* what;
    void (*change)(Description&);
    bool listed;
  } cases[] = {
      {"as written", [](Description&) {}, true},
      {"bModularisieren missing", [](Description& d) { RemoveAttr(d.root, "bModularisieren"); }, false},
      {"bModularisieren 0", [](Description& d) { SetAttr(d.root, "bModularisieren", "0"); }, false},
      {"no icon child", [](Description& d) { d.hasIcon = false; }, false},
      {"no interface child", [](Description& d) { d.hasInterface = false; }, false},
      {"no additionalFiles child", [](Description& d) { d.hasFiles = false; }, false},
      {"library present", [](Description& d) { SetAttr(d.iface, "DLLName", "Present.dll"); }, true},
      {"library in other case", [](Description& d) { SetAttr(d.iface, "DLLName", "PRESENT.DLL"); }, true},
      {"library absent", [](Description& d) { SetAttr(d.iface, "DLLName", "Absent.dll"); }, false},
      {"outside program absent", [](Description& d) {
         SetAttr(d.root, "progType", "6");
         SetAttr(d.iface, "plugInExe", "tool.exe");
       }, false},
      {"outside program beside the host", [](Description& d) {
         SetAttr(d.root, "progType", "6");
         SetAttr(d.iface, "plugInExe", "tool.exe");
         SetAttr(d.iface, "DLLName", "Absent.dll");  // not looked at for type 6
       }, true},
      {"unknown type", [](Description& d) {
         SetAttr(d.root, "progType", "3");
         SetAttr(d.iface, "DLLName", "Absent.dll");
       }, true},
  };
  for (const auto& c : cases) {
    ClearDescriptions();
    fs::remove(m_dir.Os("bin/tool"));
    if (std::string(c.what) == "outside program beside the host") MakeExecutable("bin/tool");
    Description d;
    c.change(d);
    Write("p.pi", d);
    CProgDB db;
    EXPECT_EQ(db.GetProgram("WAND", "M5") != nullptr, c.listed) << c.what;
  }
}

TEST_F(ProgDB, FieldsAreReadFromTheDescription) {
  Description d;
  SetAttr(d.root, "progGroup", "Mauerwerk");
  SetAttr(d.root, "materialGroup", "MW");
  SetAttr(d.root, "versionDoc", "v.rtf");
  SetAttr(d.root, "bNeverDeleteWnds", "1");
  SetAttr(d.iface, "calcDLLName", "mdcalc_e.dll");
  SetAttr(d.iface, "calcProcName", "WADEN_Calc");
  SetAttr(d.iface, "ProcName", "interfaceFunc");
  SetAttr(d.iface, "plugInExe", "ignored for type 0");
  d.masks = {"%s.rtf", "%s.emf"};
  d.menus = {{"Öffnen", "open"}, {"Drucken", "print"}};
  Write("p.pi", d);
  CProgDB db;
  CProgDB::ProgEntry* e = db.GetProgram("WAND", "M5");
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->progName, "Sturz");
  EXPECT_STREQ(e->progNameUntranslated, "Sturz");
  EXPECT_STREQ(e->progGroup, "Mauerwerk");
  EXPECT_STREQ(e->materialGroup, "MW");
  EXPECT_STREQ(e->versionDoc, "v.rtf");
  EXPECT_STREQ(e->calcDLLName, "mdcalc_e.dll");
  EXPECT_STREQ(e->calcProcName, "WADEN_Calc");
  EXPECT_STREQ(e->ProcName, "interfaceFunc");
  EXPECT_STREQ(e->plugInExe, "");
  EXPECT_EQ(e->bNeverDeleteWnds, 1);
  EXPECT_EQ(e->iconId, 132);
  EXPECT_DOUBLE_EQ(e->progVersion, 2.0);
  EXPECT_GT(e->descriptionTime, 0);
  ASSERT_EQ(e->fileMasks.GetSize(), 2);
  EXPECT_STREQ(e->fileMasks[1], "%s.emf");
  ASSERT_EQ(e->menuTexts.GetSize(), 2);
  EXPECT_STREQ(e->menuTexts[0], "Öffnen");
  EXPECT_STREQ(e->menuCommands[1], "print");
  EXPECT_EQ(e->libraryHandle, nullptr);
  EXPECT_EQ(e->keptWnd1, nullptr);
}

TEST_F(ProgDB, IconNamesMapToIds) {
  const struct {
    const char* name;
    int id;
  } cases[] = {{"-1", -1}, {"IDI_WAND", 132}, {"IDI_NOSUCH", 101}, {"idi_wand", 101}, {"", 101}};
  for (const auto& c : cases) {
    ClearDescriptions();
    Description d;
    SetAttr(d.root, "iconName", c.name);
    Write("p.pi", d);
    CProgDB db;
    ASSERT_NE(db.GetProgram("WAND", "M5"), nullptr);
    EXPECT_EQ(db.GetProgram("WAND", "M5")->iconId, c.id) << c.name;
  }
}

TEST_F(ProgDB, OutsideProgramReadsItsAttributesAndRegistryReference) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tools", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL),
            ERROR_SUCCESS);
  std::string folder = m_dir.Win("tools");
  RegSetValueExA(key, "Dir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 static_cast<DWORD>(folder.size() + 1));
  RegCloseKey(key);
  MakeExecutable("tools/viewer");

  Description d;
  SetAttr(d.root, "progType", "6");
  SetAttr(d.iface, "plugInExe", "[$HCU\\Software\\Tools\\Dir]\\viewer.exe");
  SetAttr(d.iface, "plugInExt", ".vwr");
  SetAttr(d.iface, "bNoQuotation", "1");
  SetAttr(d.iface, "bIncSubDir", "1");
  Write("p.pi", d);
  CProgDB db;
  CProgDB::ProgEntry* e = db.GetProgram("WAND", "M5");
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->plugInExe, (folder + "\\viewer.exe").c_str());
  EXPECT_STREQ(e->plugInExt, ".vwr");
  EXPECT_EQ(e->bNoQuotation, 1);
  EXPECT_EQ(e->bIncSubDir, 1);
}

// Files that are no descriptions, or are damaged, are skipped without a
// message; a good one beside them is still read.
TEST_F(ProgDB, DamagedDescriptionsAreSkipped) {
  Description good;
  Write("good.pi", good);
  std::string text = QorReadFile(m_dir.Os("pi/good.pi"));
  QorWriteFile(m_dir.Os("pi/a_empty.pi"), "");
  QorWriteFile(m_dir.Os("pi/b_truncated.pi"), text.substr(0, text.size() / 2));
  QorWriteFile(m_dir.Os("pi/c_binary.pi"), std::string("\x00\xff\xfe<root\x01", 9));
  QorWriteFile(m_dir.Os("pi/d_other.pi"), "<?xml version=\"1.0\"?><other/>");
  Description huge;
  SetAttr(huge.root, "shortModuleName", "M9");
  Write("e_huge.pi", huge);
  // A mask count far beyond the masks given is not followed.
  int doc = QRDOM_OpenDoc(m_dir.Win("pi\\e_huge.pi").c_str());
  QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "additionalFiles"), "num", 2000000000);
  QRDOM_SaveDoc(doc);
  QRDOM_CloseDoc(doc);

  CProgDB db;
  EXPECT_NE(db.GetProgram("WAND", "M5"), nullptr);
  ASSERT_NE(db.GetProgram("WAND", "M9"), nullptr);
  EXPECT_LE(db.GetProgram("WAND", "M9")->fileMasks.GetSize(), 2);
  EXPECT_TRUE(CQorUIDriver::Instance().MessageBoxes().empty());
}

TEST_F(ProgDB, BuiltInRowsReplaceDescriptionsAndClassicRowsNeedTheirProgram) {
  Description d;
  SetAttr(d.root, "shortProgName", "RTFPOS");
  SetAttr(d.root, "shortModuleName", "");
  SetAttr(d.root, "progName", "from description");
  Write("p.pi", d);
  MakeExecutable("bin/WANDDW");
  CProgDB db;
  CProgDB::ProgEntry* text = db.GetProgram("RTFPOS", "");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->progName, "Freie Textposition");
  EXPECT_STREQ(text->progNameUntranslated, "");
  EXPECT_EQ(text->progType, 1);
  EXPECT_EQ(text->iconId, 106);
  EXPECT_EQ(text->fileMasks.GetSize(), 0);
  ASSERT_NE(db.GetProgram("VORRTF", ""), nullptr);
  EXPECT_EQ(db.GetProgram("VORRTF", "")->progType, 4);
  EXPECT_STREQ(db.GetProgram("VORRTF", "")->progName, "Freier Text");

  CProgDB::ProgEntry* classic = db.GetProgram("WAND", "classic");
  ASSERT_NE(classic, nullptr);
  EXPECT_STREQ(classic->progName, "Mauerwerksnachweise");
  EXPECT_STREQ(classic->moduleName, "classic");
  EXPECT_EQ(classic->progType, 2);
  EXPECT_EQ(classic->iconId, 132);
  ASSERT_EQ(classic->fileMasks.GetSize(), 3);
  EXPECT_STREQ(classic->fileMasks[0], "%s.rtf");
  EXPECT_STREQ(classic->fileMasks[2], "%s.sdb");
  EXPECT_EQ(db.GetProgram("WAND/DE", "classic"), nullptr) << "WADEDW is not installed";
  EXPECT_EQ(db.GetProgram("wand", "classic"), nullptr) << "keys compare exactly";

  int walked = 0;
  for (POSITION pos = db.GetStartPosition(); pos;) {
    CProgDB::ProgEntry* entry = nullptr;
    db.GetNextProgram(pos, entry);
    ASSERT_NE(entry, nullptr);
    ++walked;
  }
  EXPECT_EQ(walked, db.GetCount());
  EXPECT_EQ(walked, 3);
}

TEST_F(ProgDB, MadeUpClassicRowsAreAddedWhenInstalled) {
  MakeExecutable("bin/ABCDDW");
  CProgDB db;
  const ClassicProgramRow rows[] = {{"ABCD", "Alpha", 140}, {"EFGH", "Missing", 141}};
  db.AddClassicPrograms(rows, 2);
  ASSERT_NE(db.GetProgram("ABCD", "classic"), nullptr);
  EXPECT_EQ(db.GetProgram("ABCD", "classic")->iconId, 140);
  EXPECT_EQ(db.GetProgram("EFGH", "classic"), nullptr);
}

TEST_F(ProgDB, ClassicExecutableNames) {
  EXPECT_STREQ(GetClassicExeName("WAND"), "WANDDW");
  EXPECT_STREQ(GetClassicExeName("WAND/DE"), "WADEDW");
  EXPECT_STREQ(GetClassicExeName("wand/de"), "WADEDW");
  const ClassicExeAlias aliases[] = {{"ABCD/XY", "EFGH"}, {"IJKL/ZZ", "MNOP"}};
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {
      {"XABCD/XY", "EFGHW"},   // the last seven characters match; EFGH takes "W"
      {"ijkl/zz", "MNOPDW"},   // letter case ignored
      {"IJKL/Z", "KL/ZDW"},    // no alias: the last four characters
      {"LONGNAME", "NAMEDW"},
      {"EFGH", "EFGHW"},
      {"AB", "ABDW"},
  };
  for (const auto& c : cases) EXPECT_STREQ(GetClassicExeName(c.key, aliases, 2, "EFGH"), c.expected) << c.key;
}

TEST_F(ProgDB, AddProgramStoresACopyUnderTheJoinedKey) {
  CProgDB db;
  CProgDB::ProgEntry entry;
  entry.shortProgName = "ZZ";
  entry.progName = "first";
  db.AddProgram("ZZ", "M1", entry);
  entry.progName = "second";
  EXPECT_STREQ(db.GetProgram("ZZ", "M1")->progName, "first");
  db.AddProgram("ZZ", "M1", entry);
  EXPECT_STREQ(db.GetProgram("ZZ", "M1")->progName, "second");
  EXPECT_EQ(db.GetProgram("ZZM", "1"), db.GetProgram("ZZ", "M1")) << "the key is the joined text";
  db.AddProgram("ZZ", "M1", *db.GetProgram("ZZ", "M1"));  // replacing with itself
  EXPECT_STREQ(db.GetProgram("ZZ", "M1")->progName, "second");
}

// Records what the icon map asks of the list: ids that are missing give -1,
// every other icon the next index.
class RecordingIcons : public CProgDB::IconSource {
 public:
  std::vector<std::string> calls;
  int AddResourceIcon(int id) override {
    calls.push_back(std::to_string(id));
    return id == 105 || id == 777 ? -1 : m_next++;
  }
  int AddProgramIcon(const CString& exe) override {
    calls.push_back(std::string("exe:") + exe.GetString());
    return exe.Find("noicon") >= 0 ? -1 : m_next++;
  }

 private:
  int m_next = 0;
};

TEST_F(ProgDB, IconMapFollowsTheListOrder) {
  CProgDB db;  // RTFPOS and VORRTF with icon 106
  CProgDB::ProgEntry e;
  e.iconId = 200;
  db.AddProgram("A", "", e);
  e.iconId = 777;  // a resource that does not exist
  db.AddProgram("B", "", e);
  e.iconId = -1;
  e.plugInExe = "tools\\view.exe";
  db.AddProgram("C", "", e);
  e.plugInExe = "\\abs\\noicon.exe";
  db.AddProgram("D", "", e);

  RecordingIcons icons;
  db.FillIconMap(icons);
  std::vector<std::string> expected = {"104", "105", "106", "107", "163", "165", "169", "174"};
  for (const char* key : {"RTFPOS", "VORRTF", "A", "B", "C", "D"}) {
    int id = key[0] == 'A' ? 200 : key[0] == 'B' ? 777 : 0;
    if (id) expected.push_back(std::to_string(id));
    if (key[0] == 'C') expected.push_back("exe:" + m_dir.Win("bin\\tools\\view.exe"));
    if (key[0] == 'D') expected.push_back("exe:\\abs\\noicon.exe");
  }
  for (const char* id : {"521", "519", "520", "530"}) expected.push_back(id);
  // The map is walked in an order of its own; compare as sets of calls
  // between the fixed head and tail.
  ASSERT_EQ(icons.calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(icons.calls.begin(), icons.calls.begin() + 8),
            std::vector<std::string>(expected.begin(), expected.begin() + 8));
  std::vector<std::string> middle(icons.calls.begin() + 8, icons.calls.end() - 4);
  std::vector<std::string> wanted(expected.begin() + 8, expected.end() - 4);
  std::sort(middle.begin(), middle.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(middle, wanted);
  EXPECT_EQ(std::vector<std::string>(icons.calls.end() - 4, icons.calls.end()),
            std::vector<std::string>(expected.end() - 4, expected.end()));

  EXPECT_EQ(db.GetImageIndex(104), 0);
  EXPECT_EQ(db.GetImageIndex(105), 105) << "an icon that could not be added has no image";
  EXPECT_EQ(db.GetImageIndex(106), 1);
  EXPECT_EQ(db.GetImageIndex(174), 6);
  EXPECT_EQ(db.GetImageIndex(777), 777);
  EXPECT_EQ(db.GetImageIndex(4242), 4242);
  EXPECT_GE(db.GetProgram("C", "")->iconId, 7) << "takes its program's image index";
  EXPECT_EQ(db.GetProgram("D", "")->iconId, -1);
  EXPECT_EQ(db.GetImageIndex(-1), -1);
}

// The image list over the window system: icons come from this module's
// resources; outside programs carry no icons on this platform.
TEST_F(ProgDB, ImageListHoldsTheIconsThatExist) {
  static const QOR_ICONRES kIcon = {16, 16};
  for (UINT id : {104u, 106u, 132u, 521u})
    AfxGetStaticModuleState()->RegisterResource(RT_ICON, id, &kIcon, sizeof kIcon);
  CProgDB db;
  CProgDB::ProgEntry e;
  e.iconId = 132;
  db.AddProgram("A", "", e);
  e.iconId = -1;
  e.plugInExe = "viewer.exe";
  db.AddProgram("B", "", e);
  HIMAGELIST list = db.GetImageList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(db.GetImageList(), list) << "built once";
  EXPECT_EQ(ImageList_GetImageCount(list), 4);
  EXPECT_EQ(ImageList_GetBkColor(list), GetSysColor(COLOR_WINDOW));
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);
  EXPECT_EQ(db.GetImageIndex(104), 0);
  EXPECT_EQ(db.GetImageIndex(106), 1);
  EXPECT_EQ(db.GetImageIndex(132), 2);
  EXPECT_EQ(db.GetImageIndex(521), 3);
  EXPECT_EQ(db.GetImageIndex(105), 105);
  EXPECT_EQ(db.GetProgram("B", "")->iconId, -1);
}

int g_windowsDeleted = 0;
struct CountedWnd : CWnd {
  ~CountedWnd() override { ++g_windowsDeleted; }
};

TEST_F(ProgDB, KeptWindowsAreDestroyedOnceUnlessTheProgramKeepsThem) {
  g_windowsDeleted = 0;
  CountedWnd* shared = new CountedWnd;
  CountedWnd* own = new CountedWnd;
  CountedWnd* kept = new CountedWnd;
  {
    CProgDB db;
    CProgDB::ProgEntry e;
    e.keptWnd1 = e.keptWnd2 = shared;
    db.AddProgram("A", "", e);
    e.keptWnd2 = own;
    db.AddProgram("B", "", e);
    e.keptWnd1 = kept;
    e.keptWnd2 = NULL;
    e.bNeverDeleteWnds = 1;
    db.AddProgram("C", "", e);
  }
  EXPECT_EQ(g_windowsDeleted, 2);
  delete kept;
}

TEST_F(ProgDB, GroupNameFollowsTheSetting) {
  CProgDB::ProgEntry e;
  e.progGroup = "alt";
  e.progGroupNew = "neu";
  EXPECT_STREQ(e.GetGroupName(), "alt");
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "software\\QOR\\Borvik2005", 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                            &key, NULL),
            ERROR_SUCCESS);
  RegSetValueExA(key, "bProgGroupNew", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
  RegCloseKey(key);
  EXPECT_STREQ(e.GetGroupName(), "neu");
  e.progGroupNew = "";
  EXPECT_STREQ(e.GetGroupName(), "alt");
}

TEST_F(ProgDB, Labels) {
  const struct {
    const char* prog;
    const char* module;
    const char* label;
  } cases[] = {{"WAND", "M5", "QR-WAND/M5"}, {"WAND", "classic", "QR-WAND Classic"}, {"WAND", "", "QR-WAND"},
               {"_Tool", "", "Tool"},        {"RTFPOS", "", "QR-BORVIK"},           {"VORRTF", "", "QR-BORVIK"}};
  for (const auto& c : cases) {
    CProgDB::ProgEntry e;
    e.shortProgName = c.prog;
    e.shortModuleName = c.module;
    EXPECT_STREQ(e.GetLabel(), c.label) << c.prog << "/" << c.module;
  }
}

TEST_F(ProgDB, UserDescriptionIsWrittenFromTheTemplate) {
  int doc = QRDOM_CreateDoc(m_dir.Win("pi\\Plugin_pi.vor").c_str());
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetInt(root, "bModularisieren", 1);
  QRDOM_SetInt(root, "progType", 6);
  QRDOM_AddChildElement(root, "interface");
  QRDOM_AddChildElement(root, "icon");
  QRDOM_AddChildElement(root, "additionalFiles");
  QRDOM_SaveDoc(doc);
  QRDOM_CloseDoc(doc);

  CProgDB::ProgEntry e;
  e.shortProgName = "USR";
  e.progName = "Betrachter";
  e.plugInExe = "viewer.exe";
  e.plugInExt = ".vwr";
  e.WritePlugInDescription("user.pi");
  EXPECT_FALSE(fs::exists(m_dir.Os("pi/user.pi"))) << "only outside programs";
  e.progType = 6;
  e.WritePlugInDescription("user.pi");
  MakeExecutable("bin/viewer");
  CProgDB db;
  CProgDB::ProgEntry* read = db.GetProgram("USR", "");
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->progName, "Betrachter");
  EXPECT_STREQ(read->plugInExt, ".vwr");
  EXPECT_EQ(read->bUserPlugIn, 1);
}

}  // namespace
