// Identifying project files by their headers: the three probes on crafted
// files and the catalogue entry that CProgDB::GetProgramOfFile finds.
#include <FileIdentification.h>
#include <PosConverter.h>
#include <ProgDB.h>

#include <qrdom.h>
#include <qwinproc.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Identify : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    fs::create_directories(m_dir.Os("bin"));
    fs::create_directories(m_dir.Os("pi"));
    QorSetModuleFileNameForTests(m_dir.Win("bin\\host").c_str());
  }
  void TearDown() override {
    g_pPosConverter = nullptr;
    QorTestFolder::TearDown();
  }

  std::string File(const std::string& name, const std::string& content) {
    QorWriteFile(m_dir.Os(name), content);
    return m_dir.Win(name);
  }

  // A zip container with the entries in order.
  std::string Zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zip = zipOpen(m_dir.Os(name).c_str(), APPEND_STATUS_CREATE);
    EXPECT_TRUE(zip != nullptr);
    for (const auto& [entry, content] : entries) {
      zipOpenNewFileInZip(zip, entry.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION);
      zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
      zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return m_dir.Win(name);
  }
};

TEST(HeaderAttribute, ValueBetweenTheSkippedQuoteAndTheNextQuote) {
  struct Case {
    const char* text;
    const char* name;
    const char* value;
  } cases[] = {
      {"<root progname=\"WAND\" modulename=\"M1\">", "progname", "WAND"},
      {"<root progname=\"WAND\" modulename=\"M1\">", "modulename", "M1"},
      {"<root xprogname=\"X\" progname=\"WAND\">", "progname", "X"},  // a longer name ending in it
      {"<root modulename=\"\">", "modulename", ""},
      {"<root progname=\"WA", "progname", ""},                       // no closing quote
      {"<root progname", "progname", ""},                            // start beyond the end
      {"<root progname=", "progname", ""},                           // start at the end
      {"<root version='2'>", "version", ""},                         // no double quote at all
      {"<root>", "progname", ""},
      {nullptr, "progname", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(GetHeaderAttribute(c.text, c.name), c.value) << (c.text ? c.text : "null");
}

TEST_F(Identify, PositionHeaderReadsOnlyTheFirst127Bytes) {
  // The closing quote of "modulename" as the 128th byte: the value is cut.
  std::string head = "<?xml version=\"1.0\"?>\n<root progname=\"WAND\" modulename=\"";
  std::string cut = head + std::string(127 - head.size(), 'M') + "\" version=\"2.5\">";
  ASSERT_EQ(cut[127], '"');
  struct Case {
    const char* name;
    std::string content;
    const char* prog;
    const char* module;
    const char* version;
  } cases[] = {
      {"plain.qrx", "<?xml version=\"1.0\"?>\n<root progname=\"WAND\" modulename=\"M4\" version=\"2012.02\">",
       "WAND", "M4", "2012.02"},
      {"cut.qrx", cut, "WAND", "", ""},
      {"noroot.qrx", "<doc progname=\"WAND\" version=\"3\">", "WAND", "", ""},
      {"binary.qrx", std::string("\0progname=\"X\"", 13), "", "", ""},
  };
  for (const Case& c : cases) {
    CString prog = "p", module = "m", version = "v";
    EXPECT_EQ(ReadPositionHeader(File(c.name, c.content).c_str(), prog, module, &version), 1);
    EXPECT_STREQ(prog, c.prog) << c.name;
    EXPECT_STREQ(module, c.module) << c.name;
    EXPECT_STREQ(version, c.version) << c.name;
  }
  // Without a version output only the two names are read.
  CString prog, module;
  ReadPositionHeader(m_dir.Win("plain.qrx").c_str(), prog, module, nullptr);
  EXPECT_STREQ(module, "M4");
}

TEST_F(Identify, UnreadablePositionFilesLeaveTheOutputsAlone) {
  fs::create_directories(m_dir.Os("folder.qrx"));
  for (std::string path : {m_dir.Win("missing.qrx"), File("empty.qrx", ""), m_dir.Win("folder.qrx"), std::string()}) {
    CString prog = "p", module = "m", version = "v";
    EXPECT_EQ(ReadPositionHeader(path.c_str(), prog, module, &version), 1) << path;
    EXPECT_STREQ(prog, "p");
    EXPECT_STREQ(module, "m");
    EXPECT_STREQ(version, "v");
  }
  CString prog = "p", module = "m";
  EXPECT_EQ(ReadPositionHeader(nullptr, prog, module, nullptr), 1);
}

TEST_F(Identify, PipesNeitherBlockNorIdentify) {
  for (const char* name : {"pipe.qrx", "pipe.qr1", "pipe.vtcx"}) ASSERT_EQ(mkfifo(m_dir.Os(name).c_str(), 0600), 0);
  CString prog = "p", module = "m";
  ReadPositionHeader(m_dir.Win("pipe.qrx").c_str(), prog, module, nullptr);
  EXPECT_STREQ(prog, "p");
  EXPECT_STREQ(GetClassicModuleId(m_dir.Win("pipe.qr1").c_str()), "");
  EXPECT_EQ(GetExchangeModuleType(m_dir.Win("pipe.vtcx").c_str()), 0);
}

TEST_F(Identify, ClassicModuleIdFromTheFirstLine) {
  const OldModuleCode oldCodes[] = {{"OLDA", "QR-WAND/M7"}, {"OLDB", "QR-DECK/B2"}};
  SetOldModuleCodes(oldCodes, 2, "BARE");
  struct Case {
    const char* name;
    std::string content;
    const char* id;
  } cases[] = {
      {"apostrophe.qr1", "Position 'QR-ABCD Decke\r\nrest", "QR-ABCD"},
      {"hyphen.qr1", "Pos 3 QR-WXYZ Stuetze\n", "QR-WXYZ"},
      {"short.qr1", "x 'QR-AB", "QR-AB"},
      {"hyphenfirst.qr1", "-ABCDEFG\n", ""},   // the id would start ahead of the text
      {"hyphensecond.qr1", "Q-ABCDEF\n", ""},
      {"hyphenthird.qr1", "QR-AB", "QR-AB"},
      {"secondline.qr1", "Titel ohne Kennung\n'QR-ABCD", ""},
      {"bare.qr1", "Titel BARE Position", "QR-BARE"},
      {"old.qr1", "'QR-olda", "QR-WAND/M7"},      // old codes ignore case
      {"oldhyphen.qr1", "ab QR-OLDB\n", "QR-DECK/B2"},
      {"beyond88.qr1", std::string(90, 'x') + "'QR-ABCD", ""},
      {"empty.qr1", "", ""},
      {"nul.qr1", std::string("x\0'QR-ABCD", 10), ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(GetClassicModuleId(File(c.name, c.content).c_str()), c.id) << c.name;
  EXPECT_STREQ(GetClassicModuleId(m_dir.Win("missing.qr1").c_str()), "");

  // Without tables the bare code names nothing and old codes stay.
  SetOldModuleCodes(nullptr, 0, nullptr);
  EXPECT_STREQ(GetClassicModuleId(m_dir.Win("bare.qr1").c_str()), "");
  EXPECT_STREQ(GetClassicModuleId(m_dir.Win("old.qr1").c_str()), "QR-olda");
}

TEST_F(Identify, ExchangeContainerModuleTypeFromTheFirstModelEntry) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    int type;
  } cases[] = {
      {"six.vtcx", {{"readme.txt", "x"}, {"VBimModel.xml", "<m ModuleType=\"6\"/>"}}, 6},
      {"four.vtcx", {{"VBimModel.xml", "<m ModuleType=\"1234\"/>"}}, 123},
      {"negative.vtcx", {{"VBimModel.xml", "<m ModuleType=\"-12\"/>"}}, -12},
      {"firstwins.vtcx", {{"VBimModel1.xml", "<m/>"}, {"VBimModel2.xml", "<m ModuleType=\"6\"/>"}}, 0},
      {"shortname.vtcx", {{"VBim.x", "ModuleType=\"5\""}, {"VBimModel.xml", "ModuleType=\"7\""}}, 7},
      {"lowercase.vtcx", {{"vbimmodel.xml", "ModuleType=\"7\""}}, 0},
      {"atend.vtcx", {{"VBimModel.xml", "ModuleType=\""}}, 0},
      {"letters.vtcx", {{"VBimModel.xml", "ModuleType=\"ab\""}}, 0},
      {"empty.vtcx", {{"VBimModel.xml", ""}}, 0},
      {"late.vtcx", {{"VBimModel.xml", std::string(8200, ' ') + "ModuleType=\"6\""}}, 0},
      {"none.vtcx", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetExchangeModuleType(Zip(c.name, c.entries).c_str()), c.type) << c.name;
  for (std::string path : {File("text.vtcx", "ModuleType=\"6\""), File("zero.vtcx", ""), m_dir.Win("missing.vtcx"),
                           std::string()})
    EXPECT_EQ(GetExchangeModuleType(path.c_str()), 0) << path;
  // A container cut short.
  std::string whole = QorReadFile(m_dir.Os("six.vtcx"));
  EXPECT_EQ(GetExchangeModuleType(File("cut.vtcx", whole.substr(0, whole.size() / 2)).c_str()), 0);
}

class CatalogueOfFiles : public Identify {
 protected:
  void SetUp() override {
    Identify::SetUp();
    m_db = std::make_unique<CProgDB>();
    Add("WAND", "M1");
    Add("WAND", "M4");
    Add("WAND", "classic");
    Add("EXCH", "");
    Add("", "");
    Add("CAD", "", CProgDB::kTypeOutside, ".DWG");
    Add("ZIPCAD", "", CProgDB::kTypeOutside, ".vtcx");
  }
  void Add(const char* prog, const char* module, int type = CProgDB::kTypeModule, const char* ext = "") {
    CProgDB::ProgEntry entry;
    entry.shortProgName = prog;
    entry.shortModuleName = module;
    entry.progType = type;
    entry.plugInExt = ext;
    m_db->AddProgram(prog, module, entry);
  }
  std::string Found(const std::string& path) {
    CProgDB::ProgEntry* entry = m_db->GetProgramOfFile(path.c_str());
    return entry ? std::string(entry->shortProgName) + "/" + std::string(entry->shortModuleName) : "none";
  }
  static std::string Header(const char* prog, const char* module) {
    return std::string("<?xml version=\"1.0\"?>\n<root progname=\"") + prog + "\" modulename=\"" + module + "\">";
  }

  std::unique_ptr<CProgDB> m_db;
};

TEST_F(CatalogueOfFiles, ExtensionsPickTheProbeWhateverTheirCase) {
  const ExchangeProgramKey keys[] = {{6, "EXCH"}, {9, "NOPE"}};
  SetExchangeProgramKeys(keys, 2);
  struct Case {
    std::string path;
    const char* found;
  } cases[] = {
      {File("pos.qrx", Header("WAND", "M4")), "WAND/M4"},
      {File("POS2.QRX", Header("WAND", "M1")), "WAND/M1"},
      {File("unknown.qrx", Header("DECK", "M1")), "none"},
      {File("classic.qr1", "'QR-WAND"), "WAND/classic"},
      {File("text.RTF", ""), "RTFPOS/"},
      {File("drawing.dwg", ""), "CAD/"},
      {Zip("model.vtcx", {{"VBimModel.xml", "ModuleType=\"6\""}}), "EXCH/"},
      {Zip("other.vtcx", {{"VBimModel.xml", "ModuleType=\"7\""}}), "/"},  // no key: the empty program
      {Zip("unlisted.vtcx", {{"VBimModel.xml", "ModuleType=\"9\""}}), "none"},
      {File("notes.txt", ""), "/"},
      {File("noextension", ""), "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.path), c.found) << c.path;
  // Paths find their files without regard to case, like the rest of the platform.
  EXPECT_EQ(Found(m_dir.Win("PoS.QrX")), "WAND/M4");
}

TEST_F(CatalogueOfFiles, OldPositionsAreConvertedInPlaceWhileIdentified) {
  CPosConverter converter;
  g_pPosConverter = &converter;
  int doc = QRDOM_CreateDoc(m_dir.Win("old.qrx").c_str());
  QRDOM_SetString(QRDOM_GetRootElement(doc), "progname", "WAND");
  QRDOM_SetIntByPath(doc, "input\\nago", "vereinfacht", 1);
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);
  EXPECT_EQ(Found(m_dir.Win("old.qrx")), "WAND/M1");
  CString prog, module;
  ReadPositionHeader(m_dir.Win("old.qrx").c_str(), prog, module, nullptr);
  EXPECT_STREQ(module, "M1");

  // A split leaves no file to read again: the first header's codes count.
  converter.AddConverter("WANDM4", new CPosConverter::CSplitConverter("input", "a", "b", " (1)", " (2)", "X", "Y"));
  doc = QRDOM_CreateDoc(m_dir.Win("split.qrx").c_str());
  QRDOM_SetString(QRDOM_GetRootElement(doc), "progname", "WAND");
  QRDOM_SetString(QRDOM_GetRootElement(doc), "modulename", "M4");
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);
  EXPECT_EQ(Found(m_dir.Win("split.qrx")), "WAND/M4");
  EXPECT_FALSE(fs::exists(m_dir.Os("split.qrx")));
  EXPECT_TRUE(fs::exists(m_dir.Os("split (2).qrx")));
}

}  // namespace
