// Document trees in memory: navigation, attributes, handles, names,
// fingerprints.
#include <qrdom.h>
#include <windows.h>

#include "qortest.h"
#include "qrdom_test_support.h"

#include <malloc.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

class QrdomTree : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_doc = QRDOM_CreateDoc("");
    m_root = QRDOM_GetRootElement(m_doc);
    ASSERT_NE(m_root, 0);
  }
  int m_doc = 0;
  int m_root = 0;
};

std::vector<std::string> AttrNames(int elem) {
  std::vector<std::string> names;
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a))
    names.push_back(QRDOM_GetAttrNameByHandle(a));
  return names;
}

TEST_F(QrdomTree, NewDocumentHasAnEmptyRootNamedRoot) {
  EXPECT_STREQ(QRDOM_GetElementName(m_root), "root");
  EXPECT_EQ(QRDOM_GetFirstChild(m_root), 0);
  EXPECT_EQ(QRDOM_GetFirstAttrHandle(m_root), 0);
  EXPECT_EQ(QRDOM_GetParentElement(m_root), 0);
  EXPECT_EQ(QRDOM_GetDocument(m_root), m_doc);
  EXPECT_STREQ(QRDOM_GetCompleteFileName(m_doc), "");
  EXPECT_FALSE(QRDOM_SaveDoc(m_doc));  // no file name yet
  EXPECT_FALSE(QRDOM_DeleteElement(m_root));
}

TEST_F(QrdomTree, ChildrenAreFoundByNameByAttributeAndInOrder) {
  int a1 = QRDOM_AddChildElement(m_root, "a");
  int b = QRDOM_AddChildElement(m_root, "b");
  int a2 = QRDOM_AddChildElement(m_root, "a");
  QRDOM_SetInt(a1, "num", 7);
  QRDOM_SetString(b, "num", "7");
  QRDOM_SetInt(a2, "num", 7);
  QRDOM_SetString(a2, "desc", "Wand");

  EXPECT_EQ(QRDOM_FindFirstChild(m_root, "a"), a1);
  EXPECT_EQ(QRDOM_FindNextChild(a1, "a"), a2);
  EXPECT_EQ(QRDOM_FindNextChild(a2, "a"), 0);
  EXPECT_EQ(QRDOM_FindFirstChild(m_root, "c"), 0);
  std::vector<int> all;
  for (int c = QRDOM_GetFirstChild(m_root); c; c = QRDOM_GetNextChild(c)) all.push_back(c);
  EXPECT_EQ(all, (std::vector<int>{a1, b, a2}));
  EXPECT_EQ(QRDOM_GetParentElement(b), m_root);

  // By attribute text: an int matches its decimal text; a name narrows.
  EXPECT_EQ(QRDOM_FindFirstChildWithAttr(m_root, "num", "7"), a1);
  EXPECT_EQ(QRDOM_FindNextChildWithAttr(a1, "num", "7"), b);
  EXPECT_EQ(QRDOM_FindFirstChildWithAttr(m_root, "b", "num", "7"), b);
  EXPECT_EQ(QRDOM_FindFirstChildWithAttr(m_root, "", "desc", "Wand"), a2);
  EXPECT_EQ(QRDOM_FindNextChildWithAttr(a1, "a", "num", "7"), a2);
  EXPECT_EQ(QRDOM_FindFirstChildWithAttr(m_root, "num", "8"), 0);

  EXPECT_EQ(QRDOM_DeleteAllElements(m_root, "a"), 2);
  EXPECT_EQ(QRDOM_GetFirstChild(m_root), b);
  EXPECT_EQ(QRDOM_GetNextChild(b), 0);
}

TEST_F(QrdomTree, ElementPaths) {
  EXPECT_FALSE(QRDOM_DoesPathExist(m_doc, "input\\quer"));
  EXPECT_EQ(QRDOM_GetIntByPath(m_doc, "info", "norm", -999999), -999999);
  EXPECT_TRUE(QRDOM_SetIntByPath(m_doc, "input\\quer", "n", 4));  // adds the elements
  EXPECT_TRUE(QRDOM_DoesPathExist(m_doc, "input\\quer"));
  EXPECT_TRUE(QRDOM_DoesPathExist(m_doc, ""));
  EXPECT_EQ(QRDOM_GetIntByPath(m_doc, "input\\quer", "n", -1), 4);
  EXPECT_EQ(QRDOM_GetIntByPath(m_doc, "input\\quer", "m", -1), -1);
  QRDOM_SetDouble(QRDOM_FindFirstChild(QRDOM_FindFirstChild(m_root, "input"), "quer"), "e", 2.5);
  EXPECT_EQ(QRDOM_GetDoubleByPath(m_doc, "input\\quer", "e", 0.0, 0), 2.5);
  EXPECT_EQ(QRDOM_GetDoubleByPath(m_doc, "input\\laengs", "e", 0.5, 0), 0.5);
  EXPECT_FALSE(QRDOM_SetIntByPath(m_doc, "bad name\\x", "n", 1));
  EXPECT_FALSE(QRDOM_DoesPathExist(m_doc, "bad name"));
}

TEST_F(QrdomTree, ValuesReadAcrossTypesAndMissingOnesReadAsDefaults) {
  int e = QRDOM_AddChildElement(m_root, "e");
  QRDOM_SetString(e, "version", "1.00");
  QRDOM_SetString(e, "word", "abc");
  QRDOM_SetInt(e, "i", -42);
  QRDOM_SetDouble(e, "d", 2.75);
  QRDOM_SetDouble(e, "big", 1e22);
  QRDOM_SetInt(e, "zero", 0);

  EXPECT_EQ(QRDOM_GetDouble(e, "version"), 1.0);
  EXPECT_EQ(QRDOM_GetInt(e, "version"), 1);
  EXPECT_EQ(QRDOM_GetInt(e, "word"), 0);
  EXPECT_STREQ(QRDOM_GetString(e, "i"), "-42");
  EXPECT_EQ(QRDOM_GetDouble(e, "i"), -42.0);
  EXPECT_STREQ(QRDOM_GetString(e, "d"), "2.75");
  EXPECT_EQ(QRDOM_GetInt(e, "d"), 0) << "a fraction is no int: never cut to one";
  EXPECT_EQ(QRDOM_GetInt(e, "big"), INT_MAX);

  EXPECT_EQ(QRDOM_GetInt(e, "none"), 0);
  EXPECT_EQ(QRDOM_GetDouble(e, "none"), 0.0);
  EXPECT_STREQ(QRDOM_GetString(e, "none"), "");
  EXPECT_EQ(QRDOM_GetIntWithDefault(e, "none", -999999, 1), -999999);
  EXPECT_EQ(QRDOM_GetDoubleWithDefault(e, "none", -99382822.0, 1), -99382822.0);
  // A present 0 is a value, whatever the last argument says.
  EXPECT_EQ(QRDOM_GetIntWithDefault(e, "zero", 5, 1), 0);
  EXPECT_EQ(QRDOM_GetDoubleWithDefault(e, "zero", 5.0, 1), 0.0);
  EXPECT_EQ(QRDOM_GetBinDataLength(e, "d"), 0);  // not binary

  EXPECT_TRUE(QRDOM_DeleteAttr(e, "i"));
  EXPECT_FALSE(QRDOM_DeleteAttr(e, "i"));
  EXPECT_EQ(QRDOM_GetIntWithDefault(e, "i", 9, 0), 9);
}

// A number attribute is read whole, with a decimal point or a decimal
// comma; a text that is no number reads as 0 (never as its leading digits)
// and its document notes it, once per attribute. An int (a count, a choice)
// is a whole number: a fraction, "nan" or an infinity reads as 0 and is
// noted too, never cut to its whole part; a blank one reads as the default,
// as a missing one does, and is noted (a blank choice is no choice).
TEST_F(QrdomTree, NumberTextsReadWholeWithPointOrCommaAndTheRestIsNoted) {
  const double nan = std::nan("");
  struct Case {
    const char* text;
    double asDouble;
    int asInt;          // read with the default -1
    bool noted;         // read as a double
    bool notedAsInt;
  } cases[] = {
      {"3,95", 3.95, 0, false, true},      {"-1,51", -1.51, 0, false, true}, {" 2.5 ", 2.5, 0, false, true},
      {"0.5", 0.5, 0, false, true},        {"nan", nan, 0, false, true},     {"inf", HUGE_VAL, 0, false, true},
      {"+7", 7, 7, false, false},          {"1e3", 1000, 1000, false, false}, {"1,5e3", 1500, 1500, false, false},
      {"12", 12, 12, false, false},        {"2.0", 2, 2, false, false},      {"-0", 0, 0, false, false},
      {"99999999999", 99999999999.0, INT_MAX, false, false},
      {"", 0, -1, false, true},            {"  ", 0, -1, false, true},
      {"abc", 0, 0, true, true},           {"3.9x", 0, 0, true, true},       {"12abc", 0, 0, true, true},
      {"1.234,5", 0, 0, true, true},       {"1,2,3", 0, 0, true, true},      {"3,", 0, 0, true, true},
      {",5", 0, 0, true, true},            {"3 4", 0, 0, true, true},        {"0x10", 0, 0, true, true},
  };
  int e = QRDOM_AddChildElement(QRDOM_AddChildElement(m_root, "input"), "nago");
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(QRDOM_SetString(e, "hoehe", c.text));
    QorQrdomTakeUnreadableNumbers(m_doc);
    EXPECT_TRUE(same(QRDOM_GetDouble(e, "hoehe"), c.asDouble));
    EXPECT_TRUE(same(QRDOM_GetDoubleWithDefault(e, "hoehe", -1, 1), c.asDouble));
    EXPECT_TRUE(same(QRDOM_GetDoubleByHandle(QRDOM_GetFirstAttrHandle(e)), c.asDouble));
    double strict = -1;
    const bool blank = std::string(c.text).find_first_not_of(' ') == std::string::npos;
    EXPECT_EQ(QorQrdomReadNumber(e, "hoehe", &strict), !c.noted && !blank) << "a blank text is no number either";
    // Read as a double, then as an int: each reading notes what is none.
    for (bool asInt : {false, true}) {
      if (asInt) {
        EXPECT_EQ(QRDOM_GetIntWithDefault(e, "hoehe", -1, 1), c.asInt);
        EXPECT_EQ(QRDOM_GetIntByPath(m_doc, "input\\nago", "hoehe", -1), c.asInt);
        EXPECT_EQ(QRDOM_GetInt(e, "hoehe"), c.asInt == -1 ? 0 : c.asInt);
        EXPECT_EQ(QRDOM_GetIntByHandle(QRDOM_GetFirstAttrHandle(e)), c.asInt == -1 ? 0 : c.asInt);
      }
      std::vector<QorUnreadableNumber> noted = QorQrdomTakeUnreadableNumbers(m_doc);
      if (!(asInt ? c.notedAsInt : c.noted)) {
        EXPECT_TRUE(noted.empty()) << asInt;
        continue;
      }
      ASSERT_EQ(noted.size(), 1u) << "one note however often it was read";
      EXPECT_EQ(noted[0].element, "input/nago");
      EXPECT_EQ(noted[0].attribute, "hoehe");
      EXPECT_EQ(noted[0].text, c.text);
      EXPECT_EQ(noted[0].integer, asInt);
      EXPECT_TRUE(QorQrdomTakeUnreadableNumbers(m_doc).empty()) << "taking empties the list";
    }
  }
  QRDOM_SetString(m_root, "version", "x");
  QRDOM_GetDouble(m_root, "version");
  std::vector<QorUnreadableNumber> noted = QorQrdomTakeUnreadableNumbers(m_doc);
  ASSERT_EQ(noted.size(), 1u);
  EXPECT_EQ(noted[0].element, "root") << "the root by its name";
  EXPECT_FALSE(QorQrdomReadNumber(e, "none", nullptr));
}

// Plain decimals, nearly every number of a position, read to the bit as the
// C library's full parse reads them: up to and past fifteen digits, every
// number of decimals, a point at either end, signed zero.
TEST_F(QrdomTree, PlainDecimalsReadToTheBit) {
  std::vector<std::string> texts = {"0",   "-0",  "-0.0", "5.",   ".5",  "-.5",  "007",   "0.1",   "0.3",
                                    "-2.675", "123456789012345", "1234567890123456", "999999999999999.9",
                                    "0.000000000000001", "0.0000000000000001", "9007199254740993", "4.35"};
  std::mt19937_64 rng(62);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-8, 12);
  char text[64];
  for (int i = 0; i < 3000; ++i) {
    snprintf(text, sizeof text, "%.*f", i % 17, mantissa(rng) * std::pow(10.0, exponent(rng)));
    texts.push_back(text);
  }
  int e = QRDOM_AddChildElement(m_root, "n");
  for (const std::string& t : texts) {
    ASSERT_TRUE(QRDOM_SetString(e, "v", t.c_str()));
    const double got = QRDOM_GetDouble(e, "v"), want = strtod(t.c_str(), nullptr);
    EXPECT_EQ(memcmp(&got, &want, sizeof got), 0) << t << ": " << got << " != " << want;
  }
  EXPECT_TRUE(QorQrdomTakeUnreadableNumbers(m_doc).empty());
}

TEST_F(QrdomTree, AttributesKeepInsertionOrderAndReplacedOnesKeepTheirPlace) {
  int e = QRDOM_AddChildElement(m_root, "EinwSrc2DestMax");
  QRDOM_SetInt(e, "dataLength", 3);
  int data[3] = {0, 5, -6};
  QRDOM_SetBinData(e, "data", sizeof data, data, 0);
  QRDOM_SetString(e, "z", "x");
  QRDOM_SetDouble(e, "dataLength", 3.0);  // replaced: stays first
  EXPECT_EQ(AttrNames(e), (std::vector<std::string>{"dataLength", "data", "z"}));

  int a = QRDOM_GetFirstAttrHandle(e);
  EXPECT_EQ(QRDOM_GetIntByHandle(a), 3);
  a = QRDOM_GetNextAttrHandle(a);
  ASSERT_EQ(QRDOM_GetBinDataLengthByHandle(a), 12);
  int back[3] = {};
  EXPECT_EQ(QRDOM_GetBinDataByHandle(a, back), 12);
  EXPECT_EQ(memcmp(back, data, sizeof data), 0);
  EXPECT_STREQ(QRDOM_GetStringByHandle(QRDOM_GetNextAttrHandle(a)), "x");

  QRDOM_DeleteAttr(e, "data");
  QRDOM_SetString(e, "data", "again");  // a new attribute goes last
  EXPECT_EQ(AttrNames(e), (std::vector<std::string>{"dataLength", "z", "data"}));
}

TEST_F(QrdomTree, InvalidNamesAreRefused) {
  for (const char* name : {"", "a b", "1x", "-x", ".x", "a:b", "a<b", "a\"b", "\xff"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(QRDOM_AddChildElement(m_root, name), 0);
    EXPECT_FALSE(QRDOM_SetInt(m_root, name, 1));
  }
  EXPECT_EQ(QRDOM_AddChildElement(m_root, nullptr), 0);
  EXPECT_FALSE(QRDOM_SetString(m_root, "q.t", "idsb"));  // the type list's own name
  EXPECT_NE(QRDOM_AddChildElement(m_root, "_x.y-1"), 0);
  EXPECT_NE(QRDOM_AddChildElement(m_root, "Mauerwerksfestigkeit_\xc3\xa4"), 0);
  EXPECT_EQ(QRDOM_GetFirstAttrHandle(m_root), 0);
}

TEST_F(QrdomTree, MakeValidElementNameGivesNamesThatWork) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"Wand 1", "Wand_1"},
      {"1. Obergeschoss", "_1._Obergeschoss"},
      {"Gr\xc3\xb6\xc3\x9f" "e \xc3\x84nderung \xc3\xbc" "ber", "Groesse_Aenderung_ueber"},
      {"ns:name", "ns_name"},
      {"", "_"},
      {"-x", "_-x"},
      {"\xe2\x82\xac/m\xc2\xb2", "__m_"},  // other characters become one "_" each
      {"a.b-c_D9", "a.b-c_D9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string name = QRDOM_MakeValidElementName(c.in);
    EXPECT_EQ(name, c.out);
    EXPECT_EQ(name, QRDOM_MakeValidElementName(c.in));  // deterministic
    EXPECT_NE(QRDOM_AddChildElement(m_root, name.c_str()), 0);
  }
  EXPECT_STREQ(QRDOM_MakeValidElementName(nullptr), "_");
}

TEST_F(QrdomTree, StaleHandlesReadAsAbsentAndAreNeverHandedOutAgain) {
  std::set<int> seen = {m_doc, m_root};
  auto fresh = [&](int h) {
    EXPECT_NE(h, 0);
    EXPECT_TRUE(seen.insert(h).second) << "handle " << h << " handed out twice";
    return h;
  };
  int doc2 = fresh(QRDOM_CreateDoc(""));
  int root2 = fresh(QRDOM_GetRootElement(doc2));
  int sub = fresh(QRDOM_AddChildElement(root2, "sub"));
  int leaf = fresh(QRDOM_AddChildElement(sub, "leaf"));
  QRDOM_SetInt(leaf, "v", 1);
  int attr = fresh(QRDOM_GetFirstAttrHandle(leaf));

  // A deleted element takes its subtree and attributes with it.
  ASSERT_TRUE(QRDOM_DeleteElement(sub));
  for (int h : {sub, leaf}) {
    EXPECT_STREQ(QRDOM_GetElementName(h), "");
    EXPECT_EQ(QRDOM_GetDocument(h), 0);
    EXPECT_EQ(QRDOM_AddChildElement(h, "x"), 0);
    EXPECT_FALSE(QRDOM_SetInt(h, "v", 2));
    EXPECT_FALSE(QRDOM_DeleteElement(h));
  }
  EXPECT_STREQ(QRDOM_GetAttrNameByHandle(attr), "");
  EXPECT_EQ(QRDOM_GetIntByHandle(attr), 0);
  EXPECT_EQ(QRDOM_GetNextAttrHandle(attr), 0);
  EXPECT_EQ(QRDOM_GetFirstChild(root2), 0);

  // Many new elements and attributes, in this document and others.
  for (int i = 0; i < 200; ++i) {
    int e = fresh(QRDOM_AddChildElement(i % 2 ? root2 : m_root, "n"));
    QRDOM_SetInt(e, "i", i);
    fresh(QRDOM_GetFirstAttrHandle(e));
  }
  int kept = QRDOM_GetFirstChild(root2);
  int keptAttr = QRDOM_GetFirstAttrHandle(kept);
  ASSERT_TRUE(QRDOM_CloseDoc(doc2));
  EXPECT_FALSE(QRDOM_CloseDoc(doc2));
  EXPECT_EQ(QRDOM_GetRootElement(doc2), 0);
  EXPECT_EQ(QRDOM_GetFirstChild(root2), 0);
  EXPECT_STREQ(QRDOM_GetElementName(kept), "");
  EXPECT_STREQ(QRDOM_GetAttrNameByHandle(keptAttr), "");
  int doc3 = fresh(QRDOM_CreateDoc(""));
  fresh(QRDOM_GetRootElement(doc3));
  fresh(QRDOM_AddChildElement(QRDOM_GetRootElement(doc3), "n"));
  // Handles of one kind do not work as another.
  EXPECT_EQ(QRDOM_GetRootElement(m_root), 0);
  EXPECT_EQ(QRDOM_GetFirstChild(m_doc), 0);
  EXPECT_EQ(QRDOM_GetFirstAttrHandle(keptAttr), 0);
  EXPECT_EQ(QRDOM_GetFirstChild(0), 0);
  EXPECT_EQ(QRDOM_GetFirstChild(-5), 0);
}

// The id space near its end: documents keep opening, growing and closing
// far beyond it, because the ids of closed documents come back; the handles
// they had still read as absent.
TEST_F(QrdomTree, IdsOfClosedDocumentsComeBackButTheirOldHandlesStayAbsent) {
  int big = QRDOM_CreateDoc(m_dir.Win("big.qrx").c_str());
  int broot = QRDOM_GetRootElement(big);
  for (int i = 0; i < 1000; ++i) {
    int e = QRDOM_AddChildElement(broot, "load");
    QRDOM_SetInt(e, "lc", i);
    QRDOM_SetDouble(e, "q", i * 0.5);
  }
  ASSERT_TRUE(QRDOM_SaveDoc(big));
  ASSERT_TRUE(QRDOM_CloseDoc(big));

  QRDOM_SetIdsLeftForTests(300 * 64);  // room for a few open copies at once
  struct Stale { int doc, root, elem, attr; };
  std::vector<Stale> stale;
  for (int cycle = 0; cycle < 120; ++cycle) {
    int doc = QRDOM_OpenDoc(m_dir.Win("big.qrx").c_str());
    ASSERT_NE(doc, 0) << "cycle " << cycle;
    int root = QRDOM_GetRootElement(doc);
    int last = QRDOM_GetFirstChild(root);
    for (int i = 0; i < 100; ++i) {  // an edit that grows the document
      last = QRDOM_AddChildElement(root, "added");
      ASSERT_NE(last, 0);
      ASSERT_TRUE(QRDOM_SetInt(last, "n", i));
    }
    for (const Stale& s : stale) {
      ASSERT_EQ(QRDOM_GetRootElement(s.doc), 0) << "cycle " << cycle;
      ASSERT_EQ(QRDOM_GetDocument(s.root), 0);
      ASSERT_STREQ(QRDOM_GetElementName(s.elem), "");
      ASSERT_STREQ(QRDOM_GetAttrNameByHandle(s.attr), "");
    }
    EXPECT_EQ(QRDOM_GetDocument(last), doc);
    stale.push_back({doc, root, last, QRDOM_GetFirstAttrHandle(last)});
    ASSERT_TRUE(QRDOM_CloseDoc(doc));
  }

  // With every id in use, opening fails cleanly, and works again once a
  // document is closed.
  std::vector<int> open;
  for (int doc; (doc = QRDOM_OpenDoc(m_dir.Win("big.qrx").c_str())) != 0;) {
    open.push_back(doc);
    ASSERT_LT(open.size(), 20u);
  }
  ASSERT_FALSE(open.empty());
  ASSERT_TRUE(QRDOM_CloseDoc(open.back()));
  int again = QRDOM_OpenDoc(m_dir.Win("big.qrx").c_str());
  EXPECT_NE(again, 0);
  EXPECT_EQ(QRDOM_GetIntByPath(again, "load", "lc", -1), 0);
}

// Documents belong to the UI thread: another thread can neither open one nor
// reach one by its handles.
// A long run opens and closes documents one after another: what it keeps of
// them (the freed handle pages waiting to come back) stops growing, while a
// closed document's handles still read as absent.
TEST_F(QrdomTree, DocumentsOpenedAndClosedInTurnKeepMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator keeps freed blocks";
#endif
  const int first = QRDOM_CreateDoc("");
  const int firstRoot = QRDOM_GetRootElement(first);
  ASSERT_TRUE(QRDOM_CloseDoc(first));
  auto cycles = [](int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(QRDOM_CloseDoc(QRDOM_CreateDoc("")));
  };
  auto heap = [] { return mallinfo2().uordblks; };
  cycles(20000);   // two pages each: past the pages that wait before they come back
  const size_t before = heap();
  cycles(20000);
  const size_t after = heap();
  EXPECT_LT(after > before ? after - before : 0, 32u * 1024) << before << " -> " << after;
  EXPECT_EQ(QRDOM_GetRootElement(first), 0);
  EXPECT_STREQ(QRDOM_GetElementName(firstRoot), "");
}

TEST_F(QrdomTree, AnotherThreadReachesNoDocument) {
  ASSERT_TRUE(QorCheckUIThread());   // this thread is the UI thread
  int doc = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(doc);
  ASSERT_TRUE(QRDOM_SetInt(root, "a", 1));
  std::thread([doc, root] {
    EXPECT_EQ(QRDOM_CreateDoc(""), 0);
    EXPECT_EQ(QRDOM_GetRootElement(doc), 0);
    EXPECT_EQ(QRDOM_GetIntWithDefault(root, "a", 7, 0), 7);
    EXPECT_FALSE(QRDOM_SetInt(root, "a", 2));
    EXPECT_FALSE(QRDOM_CloseDoc(doc));
  }).join();
  EXPECT_EQ(QRDOM_GetInt(root, "a"), 1);
  EXPECT_TRUE(QRDOM_CloseDoc(doc));
}

TEST_F(QrdomTree, CloneCopiesAttributesAndChildrenAcrossDocuments) {
  int src = QRDOM_AddChildElement(m_root, "material");
  QRDOM_SetString(src, "Name", "C20/25");
  QRDOM_SetDouble(src, "fck", 20.0);
  int child = QRDOM_AddChildElement(src, "Eigenschaft");
  QRDOM_SetInt(child, "Prioritaet", 1);
  QRDOM_AddChildElement(child, "leer");

  int other = QRDOM_CreateDoc("");
  int target = QRDOM_AddChildElement(QRDOM_GetRootElement(other), "material");
  ASSERT_TRUE(QRDOM_CloneElementTree(src, target));
  EXPECT_EQ(Fp(target), Fp(src));

  // Into its own subtree: copies what was there when the copy began.
  ASSERT_TRUE(QRDOM_CloneElementTree(src, child));
  int copy = QRDOM_FindFirstChild(child, "Eigenschaft");
  ASSERT_NE(copy, 0);
  EXPECT_EQ(QRDOM_FindFirstChild(copy, "Eigenschaft"), 0);
  EXPECT_EQ(QRDOM_GetDouble(child, "fck"), 20.0);
  EXPECT_FALSE(QRDOM_CloneElementTree(src, 0));
}

TEST_F(QrdomTree, FingerprintsFollowContent) {
  auto build = [](int parent) {
    int e = QRDOM_AddChildElement(parent, "input");
    QRDOM_SetInt(e, "n", 3);
    QRDOM_SetDouble(e, "x", 0.5);
    QRDOM_SetString(e, "s", "text");
    unsigned char bytes[3] = {1, 2, 3};
    QRDOM_SetBinData(e, "b", 3, bytes, 1);
    QRDOM_SetDouble(QRDOM_AddChildElement(e, "p"), "z", -1.0);
    QRDOM_AddChildElement(e, "q");
    return e;
  };
  const std::string base = Fp(build(m_root));
  EXPECT_EQ(Fp(build(m_root)), base);  // equal content, other element

  struct Change { const char* what; void (*apply)(int); } changes[] = {
      {"int value", [](int e) { QRDOM_SetInt(e, "n", 4); }},
      {"same value as double", [](int e) { QRDOM_SetDouble(e, "n", 3.0); }},
      {"same text as string", [](int e) { QRDOM_SetString(e, "n", "3"); }},
      {"double by one ulp", [](int e) { QRDOM_SetDouble(e, "x", 0.5000000000000001); }},
      {"binary byte", [](int e) { unsigned char b[3] = {1, 2, 4}; QRDOM_SetBinData(e, "b", 3, b, 1); }},
      {"attribute order", [](int e) { QRDOM_DeleteAttr(e, "n"); QRDOM_SetInt(e, "n", 3); }},
      {"attribute added", [](int e) { QRDOM_SetString(e, "t", ""); }},
      {"attribute removed", [](int e) { QRDOM_DeleteAttr(e, "s"); }},
      {"child attribute", [](int e) { QRDOM_SetDouble(QRDOM_FindFirstChild(e, "p"), "z", 1.0); }},
      {"child added", [](int e) { QRDOM_AddChildElement(QRDOM_FindFirstChild(e, "q"), "r"); }},
      {"child removed", [](int e) { QRDOM_DeleteElement(QRDOM_FindFirstChild(e, "q")); }},
      {"children swapped", [](int e) {
         QRDOM_DeleteElement(QRDOM_FindFirstChild(e, "p"));
         QRDOM_SetDouble(QRDOM_AddChildElement(e, "p"), "z", -1.0);
       }},
  };
  std::set<std::string> prints = {base};
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    int e = build(m_root);
    c.apply(e);
    EXPECT_TRUE(prints.insert(Fp(e)).second);
  }
  // A differently named element with the same content.
  int renamed = QRDOM_AddChildElement(m_root, "inputs");
  QRDOM_CloneElementTree(QRDOM_FindFirstChild(m_root, "input"), renamed);
  EXPECT_TRUE(prints.insert(Fp(renamed)).second);

  unsigned char fp[16];
  memset(fp, 0xAB, sizeof fp);
  EXPECT_FALSE(QRDOM_GetFingerPrint(0, fp));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(fp), 16), std::string(16, '\0'));
}

// Names that share their first letters, up to and past eight bytes, name
// different attributes, in a document made in memory and in one read from
// its file.
TEST_F(QrdomTree, AttributesSharingTheirFirstLettersStayApart) {
  const char* names[] = {"a", "au", "ausnutz", "ausnutzu", "ausnutzung", "ausnutzung1", "ausnutzung2", "ausnutzunG2"};
  int e = QRDOM_AddChildElement(m_root, "e");
  for (size_t i = 0; i < sizeof names / sizeof *names; ++i) ASSERT_TRUE(QRDOM_SetInt(e, names[i], int(i)));
  ASSERT_TRUE(QRDOM_SetInt(e, "ausnutzung1", 100));   // replaced in place
  const std::string path = m_dir.Win("names.qrx");
  ASSERT_TRUE(QRDOM_SaveDocAs(m_doc, path.c_str()));
  int reread = QRDOM_OpenDoc(path.c_str());
  ASSERT_NE(reread, 0);
  for (int elem : {e, QRDOM_FindFirstChild(QRDOM_GetRootElement(reread), "e")}) {
    EXPECT_EQ(AttrNames(elem).size(), sizeof names / sizeof *names);
    for (size_t i = 0; i < sizeof names / sizeof *names; ++i)
      EXPECT_EQ(QRDOM_GetInt(elem, names[i]), i == 5 ? 100 : int(i)) << names[i];
    for (const char* absent : {"ausnutzung3", "ausnutzun", "b", "ausnutzung12"})
      EXPECT_EQ(QRDOM_GetIntWithDefault(elem, absent, -1, 0), -1) << absent;
    // In the document read from its file, the attribute read last and the one
    // after it deleted: neither is found.
    if (elem != e) {
      EXPECT_EQ(QRDOM_GetInt(elem, "ausnutzung"), 4);
      ASSERT_TRUE(QRDOM_DeleteAttr(elem, "ausnutzung"));
      ASSERT_TRUE(QRDOM_DeleteAttr(elem, "ausnutzung1"));
      EXPECT_EQ(QRDOM_GetIntWithDefault(elem, "ausnutzung1", -1, 0), -1);
      EXPECT_EQ(QRDOM_GetIntWithDefault(elem, "ausnutzung", -1, 0), -1);
      QRDOM_SetInt(elem, "ausnutzung", 4);
      QRDOM_SetInt(elem, "ausnutzung1", 100);
      EXPECT_EQ(AttrNames(elem).back(), "ausnutzung1");
      continue;
    }
    // In the one made in memory, read backwards, then every other one
    // deleted (the one read last among them) and read again in order: each
    // finds its own or nothing.
    for (size_t i = std::size(names); i-- > 0;) EXPECT_EQ(QRDOM_GetInt(elem, names[i]), i == 5 ? 100 : int(i));
    for (size_t i = 0; i < std::size(names); i += 2) ASSERT_TRUE(QRDOM_DeleteAttr(elem, names[i]));
    for (size_t i = 0; i < std::size(names); ++i)
      EXPECT_EQ(QRDOM_GetIntWithDefault(elem, names[i], -1, 0), i % 2 ? (i == 5 ? 100 : int(i)) : -1) << names[i];
    // All gone, one back: the others stay gone.
    for (size_t i = 1; i < std::size(names); i += 2) ASSERT_TRUE(QRDOM_DeleteAttr(elem, names[i]));
    ASSERT_TRUE(QRDOM_SetInt(elem, "ausnutzung2", 7));
    for (size_t i = 0; i < std::size(names); ++i)
      EXPECT_EQ(QRDOM_GetIntWithDefault(elem, names[i], -1, 0), i == 6 ? 7 : -1) << names[i];
  }
  QRDOM_CloseDoc(reread);
}

// Binary values are kept as base64 text (the standard alphabet, padded):
// each length of the last group, and bytes of every high bit.
TEST_F(QrdomTree, BinaryValuesAreKeptAsPaddedBase64) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00\x80\x7f", 5), "//4AgH8="},
      {std::string("\xfb\xff\xbf\x00\x00\x00\x3e", 7), "+/+/AAAAPg=="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(QRDOM_SetBinData(m_root, "b", int(c.bytes.size()), c.bytes.data(), 1));
    EXPECT_EQ(QRDOM_GetString(m_root, "b"), c.text);
    ASSERT_EQ(QRDOM_GetBinDataLength(m_root, "b"), int(c.bytes.size()));
    std::string back(c.bytes.size() + 1, '#');
    EXPECT_EQ(QRDOM_GetBinData(m_root, "b", back.data()), int(c.bytes.size()));
    EXPECT_EQ(back, c.bytes + "#");
  }
}

// A document keeps the fingerprint bytes of its parts between calls; every
// change made after a fingerprint was taken shows in the next one, at any
// depth. The changed document reads as a document built afresh with the
// change (nothing kept), and a change undone gives the first fingerprint.
TEST_F(QrdomTree, KeptFingerprintsFollowLaterChanges) {
  // root > input > wall > layer > row: deeper than the parts kept whole.
  auto build = [](int root) {
    int input = QRDOM_AddChildElement(root, "input");
    QRDOM_SetInt(input, "n", 3);
    int wall = QRDOM_AddChildElement(input, "wall");
    QRDOM_SetDouble(wall, "h", 2.5);
    int layer = QRDOM_AddChildElement(wall, "layer");
    QRDOM_SetDouble(QRDOM_AddChildElement(layer, "row"), "x", 0.25);
    QRDOM_SetString(QRDOM_AddChildElement(root, "info"), "s", "text");
    return input;
  };
  auto row = [](int input) {
    return QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_FindFirstChild(input, "wall"), "layer"), "row");
  };
  struct Change {
    const char* what;
    void (*apply)(int input, int row);
  } changes[] = {
      {"attribute of the part", [](int input, int) { QRDOM_SetInt(input, "n", 4); }},
      {"type only", [](int input, int) { QRDOM_SetString(input, "n", "3"); }},
      {"attribute four levels down", [](int, int row) { QRDOM_SetDouble(row, "x", 0.5); }},
      {"attribute added deep", [](int, int row) { QRDOM_SetInt(row, "y", 1); }},
      {"attribute deleted deep", [](int, int row) { QRDOM_DeleteAttr(row, "x"); }},
      {"element added deep", [](int, int row) { QRDOM_AddChildElement(row, "cell"); }},
      {"element deleted", [](int, int row) { QRDOM_DeleteElement(QRDOM_GetParentElement(row)); }},
      {"elements deleted by name", [](int input, int) { QRDOM_DeleteAllElements(input, "wall"); }},
      {"tree cloned in", [](int input, int row) { QRDOM_CloneElementTree(input, row); }},
      {"path added", [](int input, int) { QRDOM_SetIntByPath(QRDOM_GetDocument(input), "input\\wall\\k", "v", 2); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    int doc = QRDOM_CreateDoc(""), fresh = QRDOM_CreateDoc("");
    int root = QRDOM_GetRootElement(doc), input = build(root);
    int info = QRDOM_FindFirstChild(root, "info");
    // Every level asked once, so each has bytes kept.
    const std::string rootBefore = Fp(root), inputBefore = Fp(input), infoBefore = Fp(info);
    Fp(row(input));
    c.apply(input, row(input));
    int freshInput = build(QRDOM_GetRootElement(fresh));
    c.apply(freshInput, row(freshInput));
    EXPECT_NE(Fp(root), rootBefore);
    EXPECT_NE(Fp(input), inputBefore);
    EXPECT_EQ(Fp(root), Fp(QRDOM_GetRootElement(fresh)));
    EXPECT_EQ(Fp(input), Fp(freshInput));
    EXPECT_EQ(Fp(info), infoBefore);   // a part beside the change keeps its fingerprint
    if (int r = row(input)) {
      EXPECT_EQ(Fp(r), Fp(row(freshInput)));
    }
    QRDOM_CloseDoc(doc);
    QRDOM_CloseDoc(fresh);
  }

  // The same bytes as before give the same fingerprint: a value changed and
  // set back, a value set to what it is, a part deleted and built again.
  int input = build(m_root);
  const std::string rootBefore = Fp(m_root), inputBefore = Fp(input);
  QRDOM_SetDouble(row(input), "x", 7.0);
  EXPECT_NE(Fp(m_root), rootBefore);
  QRDOM_SetDouble(row(input), "x", 0.25);
  EXPECT_EQ(Fp(m_root), rootBefore);
  EXPECT_EQ(Fp(input), inputBefore);
  QRDOM_SetInt(input, "n", 3);
  EXPECT_EQ(Fp(input), inputBefore);
  QRDOM_DeleteElement(input);
  QRDOM_DeleteElement(QRDOM_FindFirstChild(m_root, "info"));
  input = build(m_root);
  EXPECT_EQ(Fp(input), inputBefore);
  EXPECT_EQ(Fp(m_root), rootBefore);

  // Saved and read again (nothing kept): the same fingerprints.
  const std::string path = m_dir.Win("kept.qrx");
  ASSERT_TRUE(QRDOM_SaveDocAs(m_doc, path.c_str()));
  int reread = QRDOM_OpenDoc(path.c_str());
  ASSERT_NE(reread, 0);
  EXPECT_EQ(Fp(QRDOM_GetRootElement(reread)), rootBefore);
  EXPECT_EQ(Fp(QRDOM_FindFirstChild(QRDOM_GetRootElement(reread), "input")), inputBefore);
  QRDOM_CloseDoc(reread);
}

// Positions keep their input's fingerprint: the bytes of a fingerprint may
// not change from one version to the next, or every stored position would
// read as changed. Numbers count in their shortest form, fixed or with an
// exponent, whichever is shorter.
TEST_F(QrdomTree, FingerprintsStoredByEarlierVersionsStayValid) {
  int e = QRDOM_AddChildElement(m_root, "input");
  const double values[] = {0.0, -0.0, 1.0, -7.0, 12.0, 1200.0, 100000.0, 1e15, 123456789012345.0, 9007199254740992.0,
                           9007199254740994.0, 1e21, 0.1, -7.25, 2.5e-8, 4503599627370497.0};
  char name[16];
  for (size_t i = 0; i < sizeof values / sizeof *values; ++i) {
    snprintf(name, sizeof name, "d%zu", i);
    QRDOM_SetDouble(e, name, values[i]);
  }
  QRDOM_SetInt(e, "n", -2147483647);
  QRDOM_SetString(e, "s", "Wand \xc3\xa4");
  unsigned char fp[16];
  ASSERT_TRUE(QRDOM_GetFingerPrint(e, fp));
  char hex[33];
  for (int i = 0; i < 16; ++i) snprintf(hex + 2 * i, 3, "%02x", fp[i]);
  EXPECT_STREQ(hex, "5f7e10fd77e5401a2dde7e3973dfa570");
}

}  // namespace
