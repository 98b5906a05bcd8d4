// The position converter: the rows of the masonry-wall program and every
// kind of conversion, on position files in the test's folder.
#include <PosConverter.h>

#include <qrdom.h>
#include <qwinproc.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets a new fixture, so m_table starts as the built-in converter table. m_dir from
// QorTestFolder gives Windows-style (Win) and OS-style (Os) paths into the test's folder.
class Converter : public QorTestFolder {
 protected:
  // A position file: root strings, then whatever the builder adds.
  std::string Make(const char* name, const char* prog, const char* module,
                   const std::function<void(int doc, int root)>& build = nullptr) {
    // The document is created under the Windows-style path, and the same string goes to the
    // converter, so both sides name the same file.
    std::string path = m_dir.Win(name);
    int doc = QRDOM_CreateDoc(path.c_str());
    int root = QRDOM_GetRootElement(doc);
    QRDOM_SetString(root, "progname", prog);
    // With a null module the attribute is never written, which differs from writing an empty code.
    if (module) QRDOM_SetString(root, "modulename", module);
    if (build) build(doc, root);
    // Checking the save here makes a failing builder show up now rather than as a puzzling
    // conversion result later.
    EXPECT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
    return path;
  }
  static std::string Root(const std::string& path, const char* attr) {
    int doc = QRDOM_OpenDoc(path.c_str());
    // A fresh open reads only what the converter really saved. A document that cannot be opened
    // yields "<no document>", which matches no expected module code.
    std::string value = doc ? QRDOM_GetString(QRDOM_GetRootElement(doc), attr) : "<no document>";
    QRDOM_CloseDoc(doc);
    return value;
  }
  static int IntAt(const std::string& path, const char* elem, const char* attr) {
    int doc = QRDOM_OpenDoc(path.c_str());
    // -1 comes back when the element or attribute is absent, which the tests use to show that a
    // conversion wrote nothing there.
    int value = QRDOM_GetIntByPath(doc, elem, attr, -1);
    QRDOM_CloseDoc(doc);
    return value;
  }
  // Raw file bytes, compared before and after a conversion to prove the file was not rewritten at
  // all, not merely rewritten with equal values.
  std::string Bytes(const std::string& winPath) { return QorReadFile(QorToOsPath(winPath.c_str())); }

  // Runs a converter of one kind under the key "TEST".
  void Convert(CPosConverter::CBaseConverter* kind, const std::string& path, const char* version = "") {
    // The table takes ownership of kind, so each call passes a new object. The lookup joins
    // program and module code ("A" plus "B" finds "AB" below), so program "TEST" with an empty
    // code finds this row.
    m_table.AddConverter("TEST", kind);
    EXPECT_TRUE(m_table.ConvertFile(path.c_str(), "TEST", "", version));
  }

  CPosConverter m_table;
};

std::function<void(int, int)> Nago(int vereinfacht) {
  // Writes the flag that the masonry-wall row reads into element "input\nago".
  return [vereinfacht](int doc, int) { QRDOM_SetIntByPath(doc, "input\\nago", "vereinfacht", vereinfacht); };
}

std::function<void(int, int)> Modular(int flag) {
  // Adds an "info" element holding bModularisieren, the mark that several conversions set to 1.
  return [flag](int, int root) { QRDOM_SetInt(QRDOM_AddChildElement(root, "info"), "bModularisieren", flag); };
}

TEST_F(Converter, MasonryWallGetsItsModuleFromTheSimplifiedFlag) {
  struct Case {
    const char* name;
    std::function<void(int, int)> build;
    const char* module;
  } cases[] = {
      {"one.qrx", Nago(1), "M1"},
      {"zero.qrx", Nago(0), "M2"},
      {"other.qrx", Nago(7), ""},
      {"none.qrx", nullptr, ""},  // a missing value reads as -999999
  };
  // Flag 1 gives M1 and 0 gives M2. Any other value, or no flag at all, gives an empty code.
  for (const Case& c : cases) {
    std::string path = Make(c.name, "WAND", nullptr, c.build);
    EXPECT_TRUE(m_table.ConvertFile(path.c_str(), "WAND", "", "2.0")) << c.name;
    EXPECT_EQ(Root(path, "modulename"), c.module) << c.name;
    // The file is neither marked nor tested for an old document.
    EXPECT_EQ(IntAt(path, "info", "bModularisieren"), -1) << c.name;
  }
  // An empty module code keeps the key "WAND": converted again, same result.
  std::string path = m_dir.Win("none.qrx");
  // The empty code read back still finds the "WAND" row, because "WAND" plus "" is the key.
  // Converting again leaves the code empty.
  EXPECT_TRUE(m_table.ConvertFile(path.c_str(), "WAND", Root(path, "modulename").c_str(), ""));
  EXPECT_EQ(Root(path, "modulename"), "");
}

TEST_F(Converter, MasonryWallB1IsMarkedOnlyOnce) {
  std::string old = Make("old.qrx", "WAND", "B1", Modular(0));
  // Only a mark of exactly 0 is raised to 1, and the B1 code stays.
  EXPECT_TRUE(m_table.ConvertFile(old.c_str(), "WAND", "B1", ""));
  EXPECT_EQ(IntAt(old, "info", "bModularisieren"), 1);
  EXPECT_EQ(Root(old, "modulename"), "B1");

  std::string marked = Make("marked.qrx", "WAND", "B1", Modular(1));
  std::string bare = Make("bare.qrx", "WAND", "B1", [](int, int root) { QRDOM_AddChildElement(root, "info"); });
  // A second pass, a mark already at 1, and an info element without the attribute all leave the
  // file byte for byte unchanged.
  for (const std::string& path : {old, marked, bare}) {
    std::string before = Bytes(path);
    EXPECT_TRUE(m_table.ConvertFile(path.c_str(), "WAND", "B1", ""));
    EXPECT_EQ(Bytes(path), before) << path;  // not written at all
  }
}

TEST_F(Converter, OnlyKeysOfTheTableConvert) {
  // Three built-in rows. The ownership test below reaches 5 after adding two keys, so this count
  // includes them.
  EXPECT_EQ(m_table.GetCount(), 3);
  std::string path = Make("de.qrx", "WAND", "DE", Nago(1));
  std::string before = Bytes(path);
  // "WAND" plus "DE" is a key whose conversion leaves this file alone. The call still returns true
  // because a row matched.
  EXPECT_TRUE(m_table.ConvertFile(path.c_str(), "WAND", "DE", ""));  // counts, changes nothing
  // Keys compare case-sensitively: "wand" matches nothing. A module code with no row, or null
  // arguments, also returns false.
  EXPECT_FALSE(m_table.ConvertFile(path.c_str(), "wand", "", ""));
  EXPECT_FALSE(m_table.ConvertFile(path.c_str(), "WAND", "M1", ""));
  EXPECT_FALSE(m_table.ConvertFile(path.c_str(), nullptr, nullptr, nullptr));
  EXPECT_EQ(Bytes(path), before);
  // A missing file: the converter still counts as called.
  EXPECT_TRUE(m_table.ConvertFile(m_dir.Win("missing.qrx").c_str(), "WAND", "", ""));
  EXPECT_FALSE(fs::exists(m_dir.Os("missing.qrx")));
}

TEST_F(Converter, FixedModuleCodes) {
  using Fixed = CPosConverter::CFixedModuleConverter;
  std::string plain = Make("plain.qrx", "TEST", "", Modular(0));
  // kPlain only sets the code and leaves the mark at 0. kMarked also raises the mark to 1.
  Convert(new Fixed("P1", Fixed::kPlain), plain);
  EXPECT_EQ(Root(plain, "modulename"), "P1");
  EXPECT_EQ(IntAt(plain, "info", "bModularisieren"), 0);

  std::string marked = Make("marked.qrx", "TEST", "", Modular(0));
  Convert(new Fixed("K1", Fixed::kMarked), marked);
  EXPECT_EQ(Root(marked, "modulename"), "K1");
  EXPECT_EQ(IntAt(marked, "info", "bModularisieren"), 1);

  // Marked without "info": nothing to mark, the code is still set.
  std::string noInfo = Make("noinfo.qrx", "TEST", "");
  Convert(new Fixed("K2", Fixed::kMarked), noInfo);
  EXPECT_EQ(Root(noInfo, "modulename"), "K2");
  EXPECT_EQ(IntAt(noInfo, "info", "bModularisieren"), -1);
}

TEST_F(Converter, TwoWayChoice) {
  using TwoWay = CPosConverter::CTwoWayConverter;
  struct Case {
    TwoWay::Test test;
    int value;        // 12345: the attribute is missing
    const char* code;
  } cases[] = {
      {TwoWay::kNonZero, 1, "A"},    {TwoWay::kNonZero, 0, "B"},    {TwoWay::kNonZero, -3, "A"},
      {TwoWay::kNonZero, 12345, "A"}, {TwoWay::kAtLeastTwo, 1, "B"}, {TwoWay::kAtLeastTwo, 2, "A"},
      {TwoWay::kAtLeastTwo, 12345, "B"},
  };
  // kNonZero picks the first code for any value but 0, including -3 and a missing attribute.
  // kAtLeastTwo picks it only at 2 or more, and a missing attribute gives the second code.
  for (const Case& c : cases) {
    std::string path = Make("two.qrx", "TEST", "", [&](int doc, int root) {
      QRDOM_AddChildElement(root, "info");
      if (c.value != 12345) QRDOM_SetIntByPath(doc, "input\\art", "typ", c.value);
    });
    Convert(new TwoWay("input\\art", "typ", c.test, "A", "B"), path);
    EXPECT_EQ(Root(path, "modulename"), c.code) << c.value;
    EXPECT_EQ(IntAt(path, "info", "bModularisieren"), 1);
  }
}

TEST_F(Converter, ModuleCodeByValueAndByOldCode) {
  std::string byValue = Make("value.qrx", "TEST", "", [](int doc, int) { QRDOM_SetIntByPath(doc, "input", "k", 3); });
  // Value 3 maps to V3, and the optional program name replaces progname.
  Convert(new CPosConverter::CValueMapConverter("input", "k", {{3, "V3"}}, "NEWPROG"), byValue);
  EXPECT_EQ(Root(byValue, "modulename"), "V3");
  EXPECT_EQ(Root(byValue, "progname"), "NEWPROG");

  std::string outside = Make("outside.qrx", "TEST", "X", [](int doc, int) { QRDOM_SetIntByPath(doc, "input", "k", 4); });
  // Value 4 has no entry, so an empty code overwrites "X". Without a program name, progname stays
  // as it was.
  Convert(new CPosConverter::CValueMapConverter("input", "k", {{3, "V3"}}), outside);
  EXPECT_EQ(Root(outside, "modulename"), "");  // written like any other code
  EXPECT_EQ(Root(outside, "progname"), "TEST");

  for (auto [old, code] : {std::pair{"AB", "N1"}, std::pair{"ZZ", ""}}) {
    std::string path = Make("old.qrx", "TEST", old, Modular(0));
    // A mapped old code gets its new code and an unmapped one gets an empty code. Both files are
    // marked.
    Convert(new CPosConverter::COldModuleConverter({{"AB", "N1"}, {"CD", "N2"}}), path);
    EXPECT_EQ(Root(path, "modulename"), code) << old;
    EXPECT_EQ(IntAt(path, "info", "bModularisieren"), 1);
  }
}

TEST_F(Converter, MoveToASiblingNeedsItsLibraryAndAFreeNorm) {
  fs::create_directories(m_dir.Os("bin"));
  // The library path is resolved from the host module's location. With the module in bin,
  // "\prog\roofmod1988.dll" is found as prog/roofmod1988.so in the test folder.
  QorSetModuleFileNameForTests(m_dir.Win("bin\\host").c_str());
  auto make = [&](int norm) {
    return Make("sib.qrx", "TEST", "", [norm](int doc, int) {
      QRDOM_SetIntByPath(doc, "input\\dach", "typ", 2);
      QRDOM_SetIntByPath(doc, "info", "norm", norm);
    });
  };
  auto sibling = [] {
    return new CPosConverter::CSiblingMoveConverter("ROOF", "input\\dach", "typ", {{2, "R2"}},
                                                    "\\prog\\roofmod1988.dll");
  };
  // Not installed: unchanged.
  std::string path = make(9);
  std::string before = Bytes(path);
  // While the library file is absent, the file is not rewritten.
  Convert(sibling(), path);
  EXPECT_EQ(Bytes(path), before);

  QorWriteFile(m_dir.Os("prog/roofmod1988.so"), "");
  // Each of these norms blocks the move, even with the library present.
  for (int norm : {3, 4, 5, 32}) {
    path = make(norm);
    before = Bytes(path);
    Convert(sibling(), path);
    EXPECT_EQ(Bytes(path), before) << norm;
  }
  // Norm 9 allows the move: the program becomes ROOF, type 2 maps to R2, and the norm is rewritten
  // to 5.
  path = make(9);
  Convert(sibling(), path);
  EXPECT_EQ(Root(path, "progname"), "ROOF");
  EXPECT_EQ(Root(path, "modulename"), "R2");
  EXPECT_EQ(IntAt(path, "info", "norm"), 5);

  // The second form asks for neither library nor norm.
  fs::remove(m_dir.Os("prog/roofmod1988.so"));
  path = make(5);
  // In this form type 2 has no entry in {1: R1}, so the code is empty, yet the program still moves
  // to ROOF.
  Convert(new CPosConverter::CSiblingMoveConverter("ROOF", "input\\dach", "typ", {{1, "R1"}}), path);
  EXPECT_EQ(Root(path, "progname"), "ROOF");
  EXPECT_EQ(Root(path, "modulename"), "");
}

class SplitConverter : public Converter {
 protected:
  // A negative argument leaves that flag out of the file.
  std::string MakeFlags(const char* name, int first, int second) {
    return Make(name, "TEST", "", [=](int doc, int) {
      if (first >= 0) QRDOM_SetIntByPath(doc, "input\\teile", "sturz", first);
      if (second >= 0) QRDOM_SetIntByPath(doc, "input\\teile", "wand", second);
    });
  }
  CPosConverter::CSplitConverter* Split() {
    // Arguments: the flag element, the two flag names, the suffix for each member's file, and each
    // member's module code.
    return new CPosConverter::CSplitConverter("input\\teile", "sturz", "wand", " (Sturz)", " (Wand)", "S1", "W1");
  }
};

TEST_F(SplitConverter, BothMembersBecomeTwoFilesAndTheOldOneGoes) {
  std::string path = MakeFlags("pos.qrx", 1, -1);  // a missing flag counts as set
  Convert(Split(), path);
  // With both members present, the old file is deleted. Each member gets its own copy, with the
  // suffix inserted before the extension.
  EXPECT_FALSE(fs::exists(m_dir.Os("pos.qrx")));
  EXPECT_EQ(Root(m_dir.Win("pos (Sturz).qrx"), "modulename"), "S1");
  EXPECT_EQ(Root(m_dir.Win("pos (Wand).qrx"), "modulename"), "W1");

  // Any letter case of the extension.
  path = MakeFlags("upper.QRX", 1, 1);
  Convert(Split(), path);
  EXPECT_FALSE(fs::exists(m_dir.Os("upper.QRX")));
  EXPECT_EQ(Root(m_dir.Win("upper (Sturz).QRX"), "modulename"), "S1");
}

TEST_F(SplitConverter, OneMemberOrNoneStaysInPlace) {
  struct Case {
    int first, second;
    const char* code;
  } cases[] = {{1, 0, "S1"}, {0, 1, "W1"}, {0, 0, "keep"}};
  // With one flag set, the file stays under its name with that member's code. With neither set,
  // nothing is written and "keep" survives.
  for (const Case& c : cases) {
    std::string path = MakeFlags("pos.qrx", c.first, c.second);
    int doc = QRDOM_OpenDoc(path.c_str());
    // A known code is set beforehand so an untouched file can be told apart from one given an
    // empty code.
    QRDOM_SetString(QRDOM_GetRootElement(doc), "modulename", "keep");
    QRDOM_SaveDoc(doc);
    QRDOM_CloseDoc(doc);
    Convert(Split(), path);
    EXPECT_EQ(Root(path, "modulename"), c.code);
    EXPECT_FALSE(fs::exists(m_dir.Os("pos (Sturz).qrx")));
  }
}

TEST_F(SplitConverter, AFailedSaveKeepsTheOldFile) {
  std::string path = MakeFlags("pos.qrx", 1, 1);
  fs::create_directories(m_dir.Os("pos (Wand).qrx"));  // the second save cannot replace a folder
  Convert(Split(), path);
  // The old file survives with its empty code. The copy saved before the failure stays on disk.
  EXPECT_EQ(Root(path, "modulename"), "");
  EXPECT_EQ(Root(m_dir.Win("pos (Sturz).qrx"), "modulename"), "S1");

  // No ".qrx" to put the suffixes in front of: both saves would hit the old
  // file, so nothing is saved and nothing deleted.
  std::string other = MakeFlags("pos.dat", 1, 1);
  std::string before = Bytes(other);
  Convert(Split(), other);
  EXPECT_EQ(Bytes(other), before);
  // The suffix goes before every ".qrx" in any letter case, in folder names too. So "a.qrx\b.Qrx"
  // with " (x)" becomes "a (x).qrx\b (x).Qrx".
  EXPECT_EQ(CPosConverter::CSplitConverter::SplitPath("a.qrx\\b.Qrx", " (x)"), "a (x).qrx\\b (x).Qrx");
}

TEST_F(Converter, VersionSuffixOnlyStrictlyInsideTheBounds) {
  struct Case {
    const char* version;
    const char* module;
  } cases[] = {{"2012.019", "M"}, {"1", "M"}, {"1.0", "M"}, {"2012.0189", "MDIN"},
               {"1.5", "MDIN"},    {"abc", "M"}, {"", "M"},   {"3000", "M"}};
  // The suffix is appended only when the version reads as a number strictly between 1.0 and
  // 2012.019. So "1.5" and "2012.0189" give MDIN. The bounds themselves, "abc", "" and "3000" keep
  // M.
  for (const Case& c : cases) {
    std::string path = Make("v.qrx", "TEST", "M");
    Convert(new CPosConverter::CVersionSuffixConverter(1.0, 2012.019, "DIN"), path, c.version);
    EXPECT_EQ(Root(path, "modulename"), c.module) << c.version;
  }
}

// Counts its own destructions in a caller's counter and copies the version the table gave it into
// m_seen.
struct Counting : CPosConverter::CBaseConverter {
  explicit Counting(int& deaths) : m_deaths(deaths) {}
  ~Counting() override { ++m_deaths; }
  void Convert(const char*) override { m_seen = m_version; }
  int& m_deaths;
  CString m_seen;
};

TEST(PosConverterTable, OwnsItsConvertersAndHandsThemTheVersion) {
  int deaths = 0;
  {
    CPosConverter table;
    auto* first = new Counting(deaths);
    table.AddConverter("AB", first);
    // "A" plus "B" forms the key "AB". The version "2.5" reaches the converter before Convert
    // runs.
    EXPECT_TRUE(table.ConvertFile("x.qrx", "A", "B", "2.5"));
    EXPECT_STREQ(first->m_seen, "2.5");
    // Adding the pointer already stored must not delete it, or the table would hold a dangling
    // converter.
    table.AddConverter("AB", first);  // the same object again: kept
    EXPECT_EQ(deaths, 0);
    table.AddConverter("AB", new Counting(deaths));  // replaces and deletes the first
    EXPECT_EQ(deaths, 1);
    table.AddConverter("CD", new Counting(deaths));
    EXPECT_EQ(table.GetCount(), 5);
  }
  // The replaced first converter, plus the second "AB" and the "CD" converters freed when the
  // table is destroyed, gives 3.
  EXPECT_EQ(deaths, 3);
}

}  // namespace
