// Documents on disk: round trips, the file header, bad files, failed saves,
// paths.
#include <qrdom.h>
#include <qwinfileerrors.h>
#include <qwinbase.h>

#include <pugixml.hpp>

#include "qortest.h"
#include "qrdom_test_support.h"

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <qwinfile.h>

#include <cerrno>
#include <csignal>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class QrdomFiles : public QorTestFolder {
 protected:
  // Saves the document under `name` in the test folder, closes it and opens
  // the file again.
  int Reopen(int doc, const char* name = "pos.qrx") {
    EXPECT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win(name).c_str()));
    QRDOM_CloseDoc(doc);
    return QRDOM_OpenDoc(m_dir.Win(name).c_str());
  }
};

std::string Bits(double d) {
  char buf[64];
  snprintf(buf, sizeof buf, "%a (signbit %d)", d, int(std::signbit(d)));
  return buf;
}

std::string AnswerOf(const char* name, const std::string& text) {
  // The plain scan of a header reader: the name, then skip `="`, then up to
  // the next double quote.
  size_t at = text.find(name);
  if (at == std::string::npos) return "<absent>";
  size_t start = at + strlen(name) + 2;
  size_t end = text.find('"', start);
  return start > text.size() || end == std::string::npos ? "" : text.substr(start, end - start);
}

TEST_F(QrdomFiles, EveryTypeRoundTripsExactly) {
  const double doubles[] = {0.1,  1e-300,  -0.0,    9007199254740993.0, 123456789012345678.0,
                            1e22, DBL_MAX, -DBL_MAX, DBL_MIN,           std::numeric_limits<double>::denorm_min(),
                            -DBL_MIN / 3, 1.0 / 3.0, -2.5e-8, HUGE_VAL, -HUGE_VAL};
  const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 1000000007};
  const char* strings[] = {"", "plain", "  blanks kept  ", "quote \" amp & lt < gt > apos '",
                           "line\nbreak\ttab\rcr", ("Gr\xc3\xb6\xc3\x9f" "e \xe2\x82\xac"),
                           "&amp; stays text", "q.t=\"i\""};
  std::vector<std::vector<unsigned char>> blobs = {{}, {0}, {1, 2}, {1, 2, 3}, {0xFF, 0, 0x80, 0x7F}};
  std::vector<unsigned char> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
  blobs.push_back(all);

  int doc = QRDOM_CreateDoc("");
  int e = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "values");
  char name[16];
  int n = 0;
  for (double d : doubles) {
    snprintf(name, sizeof name, "d%d", n++);
    QRDOM_SetDouble(e, name, d);
  }
  QRDOM_SetDouble(e, "nan", std::nan(""));
  for (int i : ints) {
    snprintf(name, sizeof name, "i%d", n++);
    QRDOM_SetInt(e, name, i);
  }
  for (const char* s : strings) {
    snprintf(name, sizeof name, "s%d", n++);
    QRDOM_SetString(e, name, s);
  }
  for (auto& b : blobs) {
    snprintf(name, sizeof name, "b%d", n++);
    QRDOM_SetBinData(e, name, int(b.size()), b.data(), 1);
  }
  const std::string before = Fp(e);

  doc = Reopen(doc);
  ASSERT_NE(doc, 0);
  e = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "values");
  EXPECT_EQ(Fp(e), before);
  n = 0;
  for (double d : doubles) {
    snprintf(name, sizeof name, "d%d", n++);
    EXPECT_EQ(Bits(QRDOM_GetDouble(e, name)), Bits(d)) << name;
  }
  EXPECT_TRUE(std::isnan(QRDOM_GetDouble(e, "nan")));
  for (int i : ints) {
    snprintf(name, sizeof name, "i%d", n++);
    EXPECT_EQ(QRDOM_GetInt(e, name), i) << name;
  }
  for (const char* s : strings) {
    snprintf(name, sizeof name, "s%d", n++);
    EXPECT_STREQ(QRDOM_GetString(e, name), s) << name;
  }
  for (auto& b : blobs) {
    snprintf(name, sizeof name, "b%d", n++);
    ASSERT_EQ(QRDOM_GetBinDataLength(e, name), int(b.size())) << name;
    std::vector<unsigned char> back(b.size() + 1, 0xEE);
    EXPECT_EQ(QRDOM_GetBinData(e, name, back.data()), int(b.size()));
    back.pop_back();
    EXPECT_EQ(back, b) << name;
  }
  // Types survive too: the shortest double text, an int's text.
  EXPECT_STREQ(QRDOM_GetString(e, "d0"), "0.1");
  EXPECT_STREQ(QRDOM_GetString(e, "d2"), "-0");
  EXPECT_EQ(QRDOM_GetBinDataLength(e, "i15"), 0);  // an int is no binary
}

TEST_F(QrdomFiles, OrderNamesAndStructureSurviveReload) {
  int doc = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(doc);
  const char* order[] = {"zeta", "alpha", "mid", "data", "dataLength", "Beta"};
  int e = QRDOM_AddChildElement(root, "lu");
  for (const char* a : order) QRDOM_SetString(e, a, a);
  QRDOM_SetInt(e, "alpha", 1);  // replaced in place
  for (const char* raw : {"Wand 1", "2. OG", "\xc3\x9c" "berlagerung", "a:b"})
    QRDOM_AddChildElement(root, QRDOM_MakeValidElementName(raw));
  // Deep nesting costs no stack, in memory or in the file.
  int deep = QRDOM_AddChildElement(root, "deep");
  for (int i = 0; i < 20000; ++i) deep = QRDOM_AddChildElement(deep, "d");
  const std::string before = Fp(root);

  doc = Reopen(doc);
  ASSERT_NE(doc, 0);
  root = QRDOM_GetRootElement(doc);
  EXPECT_EQ(Fp(root), before);
  e = QRDOM_FindFirstChild(root, "lu");
  std::vector<std::string> names;
  for (int a = QRDOM_GetFirstAttrHandle(e); a; a = QRDOM_GetNextAttrHandle(a))
    names.push_back(QRDOM_GetAttrNameByHandle(a));
  EXPECT_EQ(names, std::vector<std::string>(std::begin(order), std::end(order)));
  std::vector<std::string> children;
  for (int c = QRDOM_GetFirstChild(root); c; c = QRDOM_GetNextChild(c))
    children.push_back(QRDOM_GetElementName(c));
  EXPECT_EQ(children, (std::vector<std::string>{"lu", "Wand_1", "_2._OG", "Ueberlagerung", "a_b", "deep"}));

  // A deep tree is written without blanks below the first levels: the
  // file holds little more than the tags themselves ("<d>" and "</d>").
  EXPECT_LT(QorReadFile(m_dir.Os("pos.qrx")).size(), 20000u * 8 + 1000);
}

// The first levels stand on lines of their own, one tab per level; deeper
// ones follow on their parent's line, and everything reads back.
TEST_F(QrdomFiles, IndentationStopsAtASmallDepth) {
  int doc = QRDOM_CreateDoc("");
  int elem = QRDOM_GetRootElement(doc);
  for (int i = 1; i <= 10; ++i) elem = QRDOM_AddChildElement(elem, ("e" + std::to_string(i)).c_str());
  QRDOM_SetInt(elem, "v", 1);
  doc = Reopen(doc);
  ASSERT_NE(doc, 0);
  EXPECT_EQ(QRDOM_GetIntByPath(doc, "e1\\e2\\e3\\e4\\e5\\e6\\e7\\e8\\e9\\e10", "v", -1), 1);
  const std::string text = QorReadFile(m_dir.Os("pos.qrx"));
  EXPECT_NE(text.find("\n\t\t\t\t\t\t<e6>\n\t\t\t\t\t\t\t<e7><e8><e9><e10 v=\"1\" q.t=\"i\"/></e9></e8></e7>\n"
                      "\t\t\t\t\t\t</e6>\n"),
            std::string::npos)
      << text;
  QRDOM_CloseDoc(doc);
}

TEST_F(QrdomFiles, RootAttributesStandInTheFirst127Bytes) {
  int doc = QRDOM_CreateDoc(m_dir.Win("wall.qrx").c_str());
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M1DIN");
  QRDOM_SetString(root, "version", "2012.02");
  QRDOM_SetInt(root, "norm", 5);
  int info = QRDOM_AddChildElement(root, "info");
  QRDOM_SetString(info, "version", "9.99");
  QRDOM_SetString(info, "progname", "OTHER");
  ASSERT_TRUE(QRDOM_SaveDoc(doc));

  std::string header = QorReadFile(m_dir.Os("wall.qrx")).substr(0, 127);
  EXPECT_EQ(AnswerOf("progname", header), "WAND");
  EXPECT_EQ(AnswerOf("modulename", header), "M1DIN");
  size_t root_at = header.find("root");
  ASSERT_NE(root_at, std::string::npos);
  EXPECT_EQ(AnswerOf("version", header.substr(root_at)), "2012.02");
  QRDOM_CloseDoc(doc);
}

TEST_F(QrdomFiles, FingerprintsSurviveSaveAndFilesHaveTheirOwn) {
  int doc = QRDOM_CreateDoc("");
  int input = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "input");
  QRDOM_SetDouble(input, "h", 2.75);
  QRDOM_SetString(input, "t", "a&b");
  float pts[4] = {1.5f, -2.0f, 0.0f, 3.25f};
  QRDOM_SetBinData(input, "data", sizeof pts, pts, 0);
  const std::string before = Fp(input);
  doc = Reopen(doc, "a.qrx");
  input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
  EXPECT_EQ(Fp(input), before);
  ASSERT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win("b.qrx").c_str()));

  unsigned char a[16], b[16], c[16];
  ASSERT_TRUE(QRDOM_GetFingerPrintOfFile(m_dir.Win("a.qrx").c_str(), a));
  ASSERT_TRUE(QRDOM_GetFingerPrintOfFile(m_dir.Win("b.qrx").c_str(), b));
  EXPECT_EQ(memcmp(a, b, 16), 0);
  QRDOM_SetDouble(input, "h", 2.5);
  ASSERT_TRUE(QRDOM_SaveDoc(doc));  // SaveDocAs made b.qrx the document's file
  ASSERT_TRUE(QRDOM_GetFingerPrintOfFile(m_dir.Win("b.qrx").c_str(), c));
  EXPECT_NE(memcmp(a, c, 16), 0);
  EXPECT_FALSE(QRDOM_GetFingerPrintOfFile(m_dir.Win("none.rtf").c_str(), c));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(c), 16), std::string(16, '\0'));
}

// The files a calculation reads: noted only while a record runs, each once
// with its first fingerprint, for every record open; judged as they are now
// (a change of the bytes, also of the same size, is seen; a pipe is no file
// and is not waited on).
TEST_F(QrdomFiles, FilesReadAreRecordedAndJudgedAsTheyAreNow) {
  const unsigned char one[16] = {1}, two[16] = {2};
  QorNoteFileRead("C:\\outside.dat", one);
  QorFileReadsBegin();
  QorNoteFileRead("C:\\a.dat", one);
  QorFileReadsBegin();
  QorNoteFileRead("C:\\b.dat", two);
  QorNoteFileRead("C:\\a.dat", two);
  const std::vector<QorFileRead> inner = QorFileReadsEnd();
  QorNoteFileRead("C:\\b.dat", one);
  const std::vector<QorFileRead> outer = QorFileReadsEnd();
  EXPECT_TRUE(QorFileReadsEnd().empty());
  ASSERT_EQ(inner.size(), 2u);
  EXPECT_EQ(inner[0].path, "C:\\b.dat");
  EXPECT_EQ(memcmp(inner[1].fingerprint, two, 16), 0);
  ASSERT_EQ(outer.size(), 2u);
  EXPECT_EQ(outer[0].path, "C:\\a.dat");
  EXPECT_EQ(memcmp(outer[0].fingerprint, one, 16), 0);
  EXPECT_EQ(memcmp(outer[1].fingerprint, two, 16), 0);

  QorWriteFile(m_dir.Os("lib.dat"), "fk\t2.4");
  unsigned char file[16], now[16], again[16];
  ASSERT_TRUE(QRDOM_GetFingerPrintOfFile(m_dir.Win("lib.dat").c_str(), file));
  ASSERT_TRUE(QorFingerPrintOfFileNow(m_dir.Win("lib.dat").c_str(), now));
  EXPECT_EQ(memcmp(file, now, 16), 0);
  QorWriteFile(m_dir.Os("lib.dat"), "fk\t2.6");
  ASSERT_TRUE(QorFingerPrintOfFileNow(m_dir.Win("lib.dat").c_str(), again));
  EXPECT_NE(memcmp(now, again, 16), 0);
  ASSERT_EQ(mkfifo(m_dir.Os("pipe.dat").c_str(), 0600), 0);
  EXPECT_FALSE(QorFingerPrintOfFileNow(m_dir.Win("pipe.dat").c_str(), again));
  EXPECT_FALSE(QorFingerPrintOfFileNow(m_dir.Win("none.dat").c_str(), again));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(again), 16), std::string(16, '\0'));
}

// Names are told apart by every byte, not only by their first eight.
TEST_F(QrdomFiles, AttributeNamesDifferingLateAreTwoAttributes) {
  QorWriteFile(m_dir.Os("late.qrx"), "<root abcdefghij=\"1\" abcdefghik='2' abcdefgh=\"3\"/>");
  int doc = QRDOM_OpenDoc(m_dir.Win("late.qrx").c_str());
  ASSERT_NE(doc, 0);
  int root = QRDOM_GetRootElement(doc);
  EXPECT_EQ(QRDOM_GetInt(root, "abcdefghij"), 1);
  EXPECT_EQ(QRDOM_GetInt(root, "abcdefghik"), 2);
  EXPECT_EQ(QRDOM_GetInt(root, "abcdefgh"), 3);
  QRDOM_CloseDoc(doc);
}

TEST_F(QrdomFiles, BadFilesOpenAsNothing) {
  static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe<root>";
  int doc = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  int e = QRDOM_AddChildElement(root, "input");
  QRDOM_SetDouble(e, "h", 2.5);
  unsigned char bytes[5] = {1, 2, 3, 4, 5};
  QRDOM_SetBinData(e, "b", 5, bytes, 1);
  QRDOM_SaveDocAs(doc, m_dir.Win("good.qrx").c_str());
  QRDOM_CloseDoc(doc);
  const std::string good = QorReadFile(m_dir.Os("good.qrx"));
  ASSERT_NE(QRDOM_OpenDoc(m_dir.Win("good.qrx").c_str()), 0);

  struct Case { const char* what; std::string content; } cases[] = {
      {"empty", ""},
      {"truncated in the prolog", good.substr(0, 10)},
      {"truncated in an attribute", good.substr(0, good.find("2.5") + 2)},
      {"truncated before the end tag", good.substr(0, good.rfind("</root>"))},
      {"binary", std::string(kPng, sizeof kPng - 1)},
      {"foreign XML", "<?xml version=\"1.0\"?>\n<html><body/></html>\n"},
      {"two top elements", "<root/><root/>"},
      {"text only", "just text"},
      {"mismatched tags", "<root><a></b></root>"},
      {"unclosed attribute", "<root a=\"1/>"},
      {"duplicate attribute", "<root a=\"1\" a=\"2\"/>"},
      {"duplicate long attribute", "<root abcdefghij=\"1\" abcdefghij='2'/>"},
      {"duplicate after many", [] {
         std::string text = "<root";
         for (int i = 0; i < 40; ++i) text += " n" + std::to_string(i) + "=\"1\"";
         return text + " n3=\"2\"/>";
       }()},
      {"type list too long", "<root a=\"1\" q.t=\"ii\"/>"},
      {"unknown type letter", "<root a=\"1\" q.t=\"x\"/>"},
      {"binary that is no base64", "<root a=\"%%%\" q.t=\"b\"/>"},
      {"base64 with bad padding", "<root a=\"A=BC\" q.t=\"b\"/>"},
      {"stored string that is no base64", "<root a=\"%%%\" q.t=\"e\"/>"},
      {"stored string holding a NUL", "<root a=\"YQBi\" q.t=\"e\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QorWriteFile(m_dir.Os("bad.qrx"), c.content);
    EXPECT_EQ(QRDOM_OpenDoc(m_dir.Win("bad.qrx").c_str()), 0);
    // Every refusal says why, for the person who has to mend the file.
    EXPECT_STRNE(QorQrdomLoadError(), "");
  }
  // Where the reader stopped, and the reason, as a person reads them.
  struct Why { std::string content, says; } whys[] = {
      {"<root><a></b></root>", "byte 11: Start-end tags mismatch"},
      {"<html/>", "the top element is \"html\", not \"root\""},
      {"<root a=\"1\" q.t=\"ii\"/>", "element \"root\": its attribute types"},
  };
  for (const Why& w : whys) {
    QorWriteFile(m_dir.Os("bad.qrx"), w.content);
    EXPECT_EQ(QRDOM_OpenDoc(m_dir.Win("bad.qrx").c_str()), 0);
    EXPECT_NE(std::string(QorQrdomLoadError()).find(w.says), std::string::npos) << QorQrdomLoadError();
  }
  int opened = QRDOM_OpenDoc(m_dir.Win("good.qrx").c_str());
  EXPECT_STREQ(QorQrdomLoadError(), "");
  QRDOM_CloseDoc(opened);
  EXPECT_EQ(QRDOM_OpenDoc(m_dir.Win("missing.qrx").c_str()), 0);
  EXPECT_STREQ(QorQrdomLoadError(), strerror(ENOENT));
  EXPECT_EQ(QRDOM_OpenDoc(m_dir.WinPath().c_str()), 0);  // a folder
  EXPECT_STREQ(QorQrdomLoadError(), "not a regular file");
  EXPECT_EQ(QRDOM_OpenDoc(""), 0);
  EXPECT_EQ(QRDOM_OpenDoc(nullptr), 0);

  // What a reader of our files accepts: comments, other whitespace, entities,
  // no type list (all strings).
  QorWriteFile(m_dir.Os("hand.qrx"),
               "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- made by hand -->\r\n"
               "<root progname=\"A&amp;B\">\r\n  <x v=\"1.50\" w=\"line&#10;two\"/>\r\n</root>\r\n");
  doc = QRDOM_OpenDoc(m_dir.Win("hand.qrx").c_str());
  ASSERT_NE(doc, 0);
  root = QRDOM_GetRootElement(doc);
  EXPECT_STREQ(QRDOM_GetString(root, "progname"), "A&B");
  EXPECT_EQ(QRDOM_GetDouble(QRDOM_FindFirstChild(root, "x"), "v"), 1.5);
  EXPECT_STREQ(QRDOM_GetString(QRDOM_FindFirstChild(root, "x"), "w"), "line\ntwo");
}

// A small document with every kind of content a file can carry.
int BuildMixed() {
  int doc = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  std::string ascii;
  for (int c = 1; c < 128; ++c) ascii += char(c);
  QRDOM_SetString(root, "ascii", ascii.c_str());
  QRDOM_SetString(root, "utf8", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80 ]]> &amp;");
  QRDOM_SetString(root, "empty", "");
  QRDOM_SetString(root, "marks", "tab\there & <less> \"q\" 'a'\r\n");
  int e = QRDOM_AddChildElement(root, "a.b-c_1");
  QRDOM_SetInt(e, "i", -7);
  QRDOM_SetDouble(e, "d", -0.0);
  unsigned char bytes[4] = {0, 0xff, '<', '"'};
  QRDOM_SetBinData(e, "b", 4, bytes, 1);
  QRDOM_AddChildElement(QRDOM_AddChildElement(e, "inner"), "leaf");
  QRDOM_AddChildElement(root, "last");
  return doc;
}

// Every occurrence of `from` in text replaced by `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string RootFp(int doc) {
  unsigned char fp[16] = {};
  EXPECT_TRUE(QRDOM_GetFingerPrint(QRDOM_GetRootElement(doc), fp));
  return std::string(reinterpret_cast<char*>(fp), 16);
}

TEST_F(QrdomFiles, OtherSpellingsOfTheSameXmlReadTheSame) {
  int doc = BuildMixed();
  const std::string expected = RootFp(doc);
  ASSERT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win("mixed.qrx").c_str()));
  const std::string text = QorReadFile(m_dir.Os("mixed.qrx"));
  const std::string prolog = "<?xml version=\"1.0\"?>";
  ASSERT_EQ(text.compare(0, prolog.size(), prolog), 0);
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string spaced = text;
  for (std::string name : {"progname", "i", "b"}) {
    size_t at = spaced.find(" " + name + "=\"");
    ASSERT_NE(at, std::string::npos);
    spaced.replace(at + 1 + name.size(), 1, " = ");
  }

  struct Case { const char* what; std::string content; } cases[] = {
      {"as written", text},
      {"with a comment", prolog + "<!-- note -->" + text.substr(prolog.size())},
      {"with a byte order mark", "\xef\xbb\xbf" + text},
      {"with CR LF", crlf},
      {"with blanks around =", spaced},
      {"with another prolog", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text.substr(prolog.size())},
      {"with a full prolog", "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>" + text.substr(prolog.size())},
      {"without a prolog", text.substr(prolog.size())},
      {"with comments and instructions everywhere", Replace(text, ">\n", "><!-- c --><?app a=\"1\"?>\n")},
      {"with blanks inside tags", Replace(Replace(Replace(text, "\" ", "\"\r\n\t "), "/>", " />"), "</root>", "</root\t>")},
      {"in single quotes", Replace(Replace(text, "'", "&apos;"), "\"", "'")},
      // The own reader gives up at the end, after decoding values in place;
      // the XML parser reads the bytes as they were.
      {"with text at the end", text.substr(0, text.rfind("</root>")) + "text" + text.substr(text.rfind("</root>"))},
      {"in single quotes with text at the end",
       Replace(Replace(Replace(text, "'", "&apos;"), "\"", "'"), "</root>", "text</root>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QorWriteFile(m_dir.Os("variant.qrx"), c.content);
    int d = QRDOM_OpenDoc(m_dir.Win("variant.qrx").c_str());
    ASSERT_NE(d, 0);
    EXPECT_EQ(RootFp(d), expected);
    QRDOM_CloseDoc(d);
  }
}

// Spellings of other writers: both readers (ours, and the XML parser for
// what ours leaves to it) read them alike; raw blanks in a value read as
// spaces, as XML wants.
TEST_F(QrdomFiles, BothReadersReadForeignSpellingsAlike) {
  struct Case { const char* text; const char* a; } cases[] = {
      {"<root a=\"x\ty\nz\r\nw\rv\"></root>", "x y z w v"},
      {"<?xml version=\"1.0\"?><!--c--><?pi?><root\n a = 'x&amp;y&#x41;&#66;' b=\"'\" c='\"'>"
       "<e/><!-- - --></root ><!--e-->", "x&yAB"},
      {"\xef\xbb\xbf<root a=\"\"><a><b><c x=\"1\"/></b></a><a/></root>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QorWriteFile(m_dir.Os("own.qrx"), c.text);
    QorWriteFile(m_dir.Os("xml.qrx"), Replace(c.text, "</root", "text</root"));  // ours gives up
    int own = QRDOM_OpenDoc(m_dir.Win("own.qrx").c_str());
    int xml = QRDOM_OpenDoc(m_dir.Win("xml.qrx").c_str());
    ASSERT_NE(own, 0);
    ASSERT_NE(xml, 0);
    EXPECT_EQ(RootFp(own), RootFp(xml));
    EXPECT_STREQ(QRDOM_GetString(QRDOM_GetRootElement(own), "a"), c.a);
  }
}

// Whether a text holds only characters of XML 1.0.
bool IsXmlText(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp;
    size_t n = QorUtf8Decode(text.data() + i, text.size() - i, &cp);
    if (n == 0 || cp == 0xFFFE || cp == 0xFFFF || (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r'))
      return false;
    i += n;
  }
  return true;
}

// Strings that XML cannot carry as text (control characters, bytes that are
// no UTF-8) are saved in a form that a strict XML reader takes, and read back
// exactly, as strings.
TEST_F(QrdomFiles, StringsXmlCannotCarryAreSavedInAFormEveryReaderTakes) {
  std::string controls;
  for (int c = 1; c < 0x20; ++c) controls += char(c);
  const std::string strings[] = {controls, "bell\a escape\x1b", "Latin-1 Gr\xf6\xdf" "e", "cut \xe2\x82",
                                 "noncharacter \xef\xbf\xbf", "tab\tline\ncr\r & <kept> \"as text\""};
  int doc = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(doc);
  for (size_t k = 0; k < std::size(strings); ++k)
    ASSERT_TRUE(QRDOM_SetString(root, ("s" + std::to_string(k)).c_str(), strings[k].c_str()));
  QRDOM_SetInt(root, "after", 5);
  const std::string fp = Fp(root);
  ASSERT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win("c.qrx").c_str()));
  QRDOM_CloseDoc(doc);

  // XML 1.0 throughout: no such character in the bytes, none behind a
  // character reference either.
  const std::string text = QorReadFile(m_dir.Os("c.qrx"));
  EXPECT_TRUE(IsXmlText(text));
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_file(m_dir.Os("c.qrx").c_str()));
  for (pugi::xml_attribute a = xml.document_element().first_attribute(); a; a = a.next_attribute())
    EXPECT_TRUE(IsXmlText(a.value())) << a.name();
  EXPECT_STREQ(xml.document_element().attribute("s5").value(), strings[5].c_str());  // plain text stays text

  doc = QRDOM_OpenDoc(m_dir.Win("c.qrx").c_str());
  ASSERT_NE(doc, 0);
  root = QRDOM_GetRootElement(doc);
  for (size_t k = 0; k < std::size(strings); ++k) {
    std::string name = "s" + std::to_string(k);
    EXPECT_EQ(QRDOM_GetString(root, name.c_str()), strings[k]) << name;
    EXPECT_EQ(QRDOM_GetBinDataLength(root, name.c_str()), 0) << name;  // still a string
  }
  EXPECT_EQ(QRDOM_GetInt(root, "after"), 5);
  EXPECT_EQ(Fp(root), fp);

  // Files written before keep reading as they were.
  QorWriteFile(m_dir.Os("old.qrx"), "<?xml version=\"1.0\"?>\n<root a=\"x&#1;y&#31;\"/>\n");
  doc = QRDOM_OpenDoc(m_dir.Win("old.qrx").c_str());
  ASSERT_NE(doc, 0);
  EXPECT_STREQ(QRDOM_GetString(QRDOM_GetRootElement(doc), "a"), "x\x01y\x1f");
}

TEST_F(QrdomFiles, DamagedFilesNeverOpenHalfway) {
  int doc = BuildMixed();
  ASSERT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win("mixed.qrx").c_str()));
  const std::string text = QorReadFile(m_dir.Os("mixed.qrx"));
  // Every shorter file is refused, up to the final line break.
  for (size_t n = 0; n + 1 < text.size(); ++n) {
    QorWriteFile(m_dir.Os("cut.qrx"), text.substr(0, n));
    int d = QRDOM_OpenDoc(m_dir.Win("cut.qrx").c_str());
    EXPECT_EQ(d, 0) << "opened at length " << n;
    QRDOM_CloseDoc(d);
  }
  // A changed byte anywhere gives either no document or one that saves and
  // reads back as itself.
  for (size_t at = 0; at < text.size(); ++at) {
    for (char c : {'<', '"', '&', '\0'}) {
      std::string bad = text;
      bad[at] = c;
      QorWriteFile(m_dir.Os("bad.qrx"), bad);
      int d = QRDOM_OpenDoc(m_dir.Win("bad.qrx").c_str());
      if (!d) continue;
      std::string fp = RootFp(d);
      ASSERT_TRUE(QRDOM_SaveDocAs(d, m_dir.Win("again.qrx").c_str())) << at << " " << int(c);
      QRDOM_CloseDoc(d);
      d = QRDOM_OpenDoc(m_dir.Win("again.qrx").c_str());
      ASSERT_NE(d, 0) << at << " " << int(c);
      EXPECT_EQ(RootFp(d), fp) << at << " " << int(c);
      QRDOM_CloseDoc(d);
    }
  }
}

TEST_F(QrdomFiles, AFailedSaveLeavesTheOldFileAsItWas) {
  int doc = QRDOM_CreateDoc(m_dir.Win("pos.qrx").c_str());
  QRDOM_SetString(QRDOM_GetRootElement(doc), "progname", "WAND");
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  const std::string old = QorReadFile(m_dir.Os("pos.qrx"));
  QRDOM_SetString(QRDOM_GetRootElement(doc), "progname", "CHANGED");

  // A read-only file is refused, as on Windows.
  chmod(m_dir.Os("pos.qrx").c_str(), 0444);
  EXPECT_FALSE(QRDOM_SaveDoc(doc));
  EXPECT_EQ(QorReadFile(m_dir.Os("pos.qrx")), old);
  chmod(m_dir.Os("pos.qrx").c_str(), 0640);

  // A folder that takes no new file (the temporary one cannot be made).
  if (geteuid() != 0) {
    chmod(m_dir.OsPath().c_str(), 0555);
    EXPECT_FALSE(QRDOM_SaveDoc(doc));
    chmod(m_dir.OsPath().c_str(), 0755);
    EXPECT_EQ(QorReadFile(m_dir.Os("pos.qrx")), old);
  }
  // A full disk, as the file size limit makes it.
  {
    QRDOM_SetString(QRDOM_GetRootElement(doc), "big", std::string(4096, 'x').c_str());
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    small.rlim_cur = 1024;
    sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_FALSE(QRDOM_SaveDoc(doc));
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(QorReadFile(m_dir.Os("pos.qrx")), old);
    QRDOM_DeleteAttr(QRDOM_GetRootElement(doc), "big");
  }
  // A write error that surfaces only on closing the new file.
  QorFailNextCloseForTests(EIO);
  EXPECT_FALSE(QRDOM_SaveDoc(doc));
  EXPECT_EQ(QorReadFile(m_dir.Os("pos.qrx")), old);
  EXPECT_FALSE(QRDOM_SaveDocAs(doc, m_dir.Win("no\\such\\folder\\pos.qrx").c_str()));
  EXPECT_FALSE(QRDOM_SaveDocAs(doc, m_dir.WinPath().c_str()));  // a folder
  EXPECT_STREQ(QRDOM_GetCompleteFileName(doc), m_dir.Win("pos.qrx").c_str());  // unchanged

  // A save that succeeds keeps the file's mode and leaves no temporary file.
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  struct stat st;
  ASSERT_EQ(stat(m_dir.Os("pos.qrx").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  int files = 0;
  for (auto& entry : fs::directory_iterator(m_dir.OsPath())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
  QRDOM_CloseDoc(doc);
  doc = QRDOM_OpenDoc(m_dir.Win("pos.qrx").c_str());
  EXPECT_STREQ(QRDOM_GetString(QRDOM_GetRootElement(doc), "progname"), "CHANGED");
}

TEST_F(QrdomFiles, PathsInWindowsForm) {
  fs::create_directories(m_dir.Os("Projekt/Dach"));
  const std::string winPath = m_dir.Win("Projekt\\Dach\\pos 1.qrx");
  int doc = QRDOM_CreateDoc(winPath.c_str());
  EXPECT_EQ(std::string(QRDOM_GetCompleteFileName(doc)), winPath);
  QRDOM_SetInt(QRDOM_GetRootElement(doc), "n", 1);
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  EXPECT_TRUE(fs::exists(m_dir.Os("Projekt/Dach/pos 1.qrx")));
  QRDOM_CloseDoc(doc);

  // Opened in other letter case, with "/" and relative to the current folder.
  for (std::string path : {m_dir.Win("PROJEKT\\dach\\POS 1.QRX"), m_dir.OsPath() + "/Projekt/Dach/pos 1.qrx",
                           std::string("Projekt\\Dach\\pos 1.qrx")}) {
    SCOPED_TRACE(path);
    doc = QRDOM_OpenDoc(path.c_str());
    ASSERT_NE(doc, 0);
    EXPECT_EQ(QRDOM_GetInt(QRDOM_GetRootElement(doc), "n"), 1);
    std::string full = QRDOM_GetCompleteFileName(doc);
    EXPECT_EQ(full.front(), '\\');
    EXPECT_EQ(full.find('/'), std::string::npos);
    QRDOM_CloseDoc(doc);
  }
  doc = QRDOM_CreateDoc("dummy");
  EXPECT_EQ(std::string(QRDOM_GetCompleteFileName(doc)), m_dir.Win("dummy"));
}

TEST_F(QrdomFiles, StoreFileInAttrKeepsTheBytes) {
  std::string bytes = "{\\rtf1\\ansi \\'e4}\r\n";
  bytes += std::string("\0\x01\xff", 3);
  QorWriteFile(m_dir.Os("part.rtf"), bytes);
  int doc = QRDOM_CreateDoc("");
  int files = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "rtfFiles");
  ASSERT_TRUE(QRDOM_StoreFileInAttr(files, "vardef", m_dir.Win("part.rtf").c_str(), 1));
  EXPECT_FALSE(QRDOM_StoreFileInAttr(files, "other", m_dir.Win("none.rtf").c_str(), 1));
  doc = Reopen(doc);
  files = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "rtfFiles");
  std::string back(size_t(QRDOM_GetBinDataLength(files, "vardef")), '\0');
  QRDOM_GetBinData(files, "vardef", back.data());
  EXPECT_EQ(back, bytes);
  EXPECT_STREQ(QRDOM_GetString(files, "other"), "");
}

TEST_F(QrdomFiles, StoreFileInAttrRefusesFoldersAndPipes) {
  ASSERT_EQ(mkdir(m_dir.Os("folder.rtf").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(m_dir.Os("pipe.rtf").c_str(), 0644), 0);
  int doc = QRDOM_CreateDoc("");
  int files = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "rtfFiles");
  EXPECT_FALSE(QRDOM_StoreFileInAttr(files, "a", m_dir.Win("folder.rtf").c_str(), 1));
  EXPECT_FALSE(QRDOM_StoreFileInAttr(files, "b", m_dir.Win("pipe.rtf").c_str(), 1)) << "must not wait";
  EXPECT_EQ(QRDOM_GetFirstAttrHandle(files), 0);
  QRDOM_CloseDoc(doc);
}

// Reading costs time linear in the file and memory of a few times its size,
// and the limit on elements and attributes holds while the file is read.
// Memory is measured as the peak of a child that reads the file; time is
// compared, with a wide margin for a busy machine, with a file of the same
// size read in the same run:
// 200,000 attributes on one element (names alike in their first eight
// bytes) with as many spread ten to an element, where no element has more
// than a few to tell apart; files of more elements than any document holds,
// in the form this library writes and in one only the XML parser takes
// (text between the elements), with a file at the limit in the same form.
TEST_F(QrdomFiles, ReadingIsLinearAndTheItemLimitHoldsWhileItReads) {
  auto attributes = [](int n, int perElement, bool twice) {
    std::string text = "<root progname=\"HTST\">\n<info";
    text.reserve(size_t(n) * 24 + 64);
    for (int i = 0; i < n; ++i) {
      if (i > 0 && i % perElement == 0) text += "/>\n<info";
      text += " attribut" + std::to_string(i) + "=\"1\"";
    }
    if (twice) text += " attribut7=\"2\"";
    return text + "/>\n</root>\n";
  };
  // The least time of a few readings, in seconds; whether it opened.
  auto readingTime = [&](const std::string& file, bool& opened) {
    double least = 1e9;
    for (int round = 0; round < 3; ++round) {
      const auto start = std::chrono::steady_clock::now();
      const int doc = QRDOM_OpenDoc(m_dir.Win(file).c_str());
      least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      opened = doc != 0;
      QRDOM_CloseDoc(doc);
    }
    return least;
  };
  bool opened = false;
  QorWriteFile(m_dir.Os("one.qrx"), attributes(200000, 200000, false));
  QorWriteFile(m_dir.Os("spread.qrx"), attributes(200000, 10, false));
  const double one = readingTime("one.qrx", opened);
  EXPECT_TRUE(opened) << QorQrdomLoadError();
  const double spread = readingTime("spread.qrx", opened);
  EXPECT_LT(one, 40 * spread) << "on one element " << one << " s, ten to an element " << spread << " s";
  QorWriteFile(m_dir.Os("twice.qrx"), attributes(100000, 100000, true));
  EXPECT_EQ(QRDOM_OpenDoc(m_dir.Win("twice.qrx").c_str()), 0) << "a name given twice";

  // The peak memory of a child that opens the file (to be taken over that of
  // one that opens a small one, forked just before); whether it opened.
  auto childReads = [&](const std::string& file, long& peakKb) {
    const pid_t pid = fork();
    if (pid == 0) _exit(QRDOM_OpenDoc(m_dir.Win(file).c_str()) ? 0 : 1);
    int status = 0;
    struct rusage usage {};
    EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  long baseKb = 0, peakKb = 0;
  QorWriteFile(m_dir.Os("tiny.qrx"), "<root progname=\"HTST\"><info/></root>");
  ASSERT_TRUE(childReads("tiny.qrx", baseKb));
  const long oneKb = long(fs::file_size(m_dir.Os("one.qrx")) / 1024);
  EXPECT_TRUE(childReads("one.qrx", peakKb));
  EXPECT_LT(peakKb - baseKb, 16 * oneKb) << "a file of " << oneKb << " KB";

  // Files of more elements than any document holds: refusing one costs no
  // more than reading one at the limit, in time and, but for its bytes, in
  // memory.
  struct Form {
    const char* what;
    const char* between;   // what stands between the elements
  } forms[] = {{"the form this library writes", ""}, {"text between the elements", "x"}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.what);
    const std::string element = std::string("<e/>") + f.between;
    auto elements = [&](int count) {
      std::string text = "<root>";
      text.reserve(element.size() * size_t(count) + 32);
      for (int i = 0; i < count; ++i) text += element;
      return text + "</root>";
    };
    // The limit counts the root, and a text beside each element.
    const int atLimit = f.between[0] ? (1 << 17) - 1 : (1 << 18) - 1;
    QorWriteFile(m_dir.Os("limit.qrx"), elements(atLimit));
    const size_t size = element.size() * 3000000;
    QorWriteFile(m_dir.Os("elements.qrx"), elements(3000000));

    long limitKb = 0;
    ASSERT_TRUE(childReads("tiny.qrx", baseKb));
    EXPECT_TRUE(childReads("limit.qrx", limitKb));
    EXPECT_FALSE(childReads("elements.qrx", peakKb));
    EXPECT_LT(peakKb - baseKb, limitKb - baseKb + 2 * long(size / 1024)) << "a file of " << size / 1024 << " KB";
    const double refused = readingTime("elements.qrx", opened);
    EXPECT_FALSE(opened);
    EXPECT_NE(std::string(QorQrdomLoadError()).find(": more than 262144 elements and attributes"), std::string::npos)
        << QorQrdomLoadError();
    const double limit = readingTime("limit.qrx", opened);
    EXPECT_TRUE(opened) << QorQrdomLoadError();
    EXPECT_LT(refused, 4 * limit) << "refused after " << refused << " s, the file at the limit read in " << limit << " s";
  }
}

}  // namespace

namespace {

// The XML parser's own count of what it built: elements, attributes, texts.
size_t BuiltByTheParser(const std::string& text) {
  std::string copy = text;
  pugi::xml_document xml;
  xml.load_buffer_inplace(copy.data(), copy.size(),
                          pugi::parse_minimal | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol,
                          pugi::encoding_utf8);
  size_t n = 0;
  std::vector<pugi::xml_node> pending{xml};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    n += node.type() == pugi::node_element || node.type() == pugi::node_pcdata;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) ++n;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) pending.push_back(c);
  }
  return n;
}

// The count a large file gets before the XML parser reads it is what the
// parser builds, by its rules for a name (":" and any byte from 0x80 begin
// one), never less, also for what it refuses halfway.
TEST(QrdomItemCount, IsWhatTheXmlParserBuilds) {
  const std::string wellFormed[] = {
      "<root/>",
      "<:a :b='1' \xc3\xa9='2'><\xc3\xa9/><\xff\xfe x=\"\"/></:a>",
      "<root a=\"1\" q.t=\"i\">text<e/> more &lt; text <e>  \n\t</e>x</root>",
      "<?xml version=\"1.0\"?><!DOCTYPE root [<!ELEMENT root ANY><!ATTLIST root a CDATA #IMPLIED>]><root/>",
      "<root><!-- <e a=''/> --><![CDATA[<e/>]]><?pi <e/>?>t<e b='>' c=\"<e/>\"/></root>  text after",
      "<root><a><b><c d='1'/></b>tail</a>\r\n</root>",
      "<_x-1.2 y.z='' :='' \xe2\x82\xac='&#x41;'>\xc3\xa9</_x-1.2>",
      // A document type's literals, comments, processing instructions and
      // sections hold markup that opens nothing outside them.
      "<!DOCTYPE r \"<!--\"><r><a/></r>",
      "<!DOCTYPE r '<![CDATA['><r a='1'/>",
      "<!DOCTYPE r \"<?\"><r><a/>t</r>",
      "<!DOCTYPE r [<!-- > \" --><?pi > ' ?><!ENTITY e \"<!-- >\"><!ELEMENT r (#PCDATA)>]><r><a/></r>",
      "<!DOCTYPE r [<![IGNORE[ <![ x ]]> > \" ]]>]><r><a/></r>",
  };
  for (const std::string& text : wellFormed) {
    SCOPED_TRACE(text);
    EXPECT_EQ(QorQrdomParserItemsForTests(text.data(), text.size()), BuiltByTheParser(text));
  }
  const std::string refused[] = {
      "<root a='1' b></root>", "<root a='1'b='2'/>", "<root><a></b></root>", "<root><\xc3\xa9 x='' y=",
      "<root>x<!-- open", "<root><a b='c", "<root><?9?><e/></root>", "<root>\0<e/><e/></root>",
      "<a><b><c>t<d/", "<!DOCTYPE r \"<r><a/></r>", "<!DOCTYPE r [<x>]><r><a/></r>", "<r><!DOCTYPE r><a/></r>",
      "<!DOCTYPE r [<![ <r/>", "<!DOCTYPE r [<!ELEMENT r ANY]><r/>",
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    EXPECT_GE(QorQrdomParserItemsForTests(text.data(), text.size()), BuiltByTheParser(text));
  }
}

// A child's peak memory in KB while it opens the file; whether it opened.
// The child starts with this process's pages, so peaks are compared with
// one taken just before; freed memory is given back first.
bool ChildOpens(const std::string& win, long& peakKb) {
  malloc_trim(0);
  const pid_t pid = fork();
  if (pid == 0) _exit(QRDOM_OpenDoc(win.c_str()) ? 0 : 1);
  int status = 0;
  struct rusage usage {};
  EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
  peakKb = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Files of the largest size the limits admit (2^18 elements and attributes;
// the elements' in 16 MiB), whose names begin with ":" or a non-ASCII
// letter, in the form this library writes and in one only the XML parser
// takes (a text in the root): each opens, in memory bounded against a plain
// file of 16 MiB read in the same run, and one item or byte more is refused.
TEST_F(QrdomFiles, FilesAtTheLimitsOpenInBoundedMemoryWhateverTheirNames) {
  constexpr size_t kBytes = size_t{16} << 20, kItems = size_t{1} << 18;
  // `items` elements and attributes: the root, then either elements or
  // attributes of the root; a text in the root takes the place of one. The
  // root's value "pad" fills the file up to `size` bytes.
  auto make = [](size_t items, bool elements, bool text, size_t size) {
    std::string body;
    const size_t own = items - 2 - (text ? 1 : 0);   // the root and "pad" are two
    body.reserve(own * 12 + 64);
    std::string attributes;
    for (size_t i = 0; i < own; ++i) {
      const char* name = i % 2 ? ":e" : "\xc3\xa9";
      if (elements)
        body += std::string("<") + name + "/>";
      else
        attributes += std::string(" ") + name + std::to_string(i) + "=\"\"";
    }
    if (text) body += "x";
    const std::string head = "<root" + attributes + " pad=\"", close = "\">" + body + "</root>";
    EXPECT_LE(head.size() + close.size(), size);
    return head + std::string(size - head.size() - close.size(), 'p') + close;
  };
  long baseKb = 0, plainKb = 0, peakKb = 0;
  QorWriteFile(m_dir.Os("tiny.qrx"), "<root/>");
  QorWriteFile(m_dir.Os("plain.qrx"), make(2, true, false, kBytes));
  ASSERT_TRUE(ChildOpens(m_dir.Win("tiny.qrx"), baseKb));
  ASSERT_TRUE(ChildOpens(m_dir.Win("plain.qrx"), plainKb));
  plainKb -= baseKb;
  const long fileKb = long(kBytes / 1024);
  for (bool text : {false, true})
    for (bool elements : {true, false}) {
      SCOPED_TRACE(std::string(text ? "read by the XML parser, " : "in our own form, ") +
                   (elements ? "elements" : "attributes"));
      // The elements' files at the byte limit too.
      QorWriteFile(m_dir.Os("limit.qrx"), make(kItems, elements, text, elements ? kBytes : 12 * kItems));
      ASSERT_TRUE(ChildOpens(m_dir.Win("tiny.qrx"), baseKb));
      EXPECT_TRUE(ChildOpens(m_dir.Win("limit.qrx"), peakKb));
      EXPECT_LT(peakKb - baseKb, 4 * fileKb) << "plain: " << plainKb << " KB";
      EXPECT_LT(peakKb - baseKb, 4 * plainKb) << "plain: " << plainKb << " KB";

      // One item more, without the padding.
      QorWriteFile(m_dir.Os("over.qrx"), make(kItems + 1, elements, text, 12 * kItems));
      EXPECT_EQ(QRDOM_OpenDoc(m_dir.Win("over.qrx").c_str()), 0);
      EXPECT_NE(std::string(QorQrdomLoadError()).find(": more than 262144 elements and attributes"),
                std::string::npos)
          << QorQrdomLoadError();
    }
  // One byte more.
  fs::resize_file(m_dir.Os("plain.qrx"), kBytes + 1);
  EXPECT_EQ(QRDOM_OpenDoc(m_dir.Win("plain.qrx").c_str()), 0);
  EXPECT_STREQ(QorQrdomLoadError(), "the file holds 16777217 bytes, more than any document (at most 16777216)");
}

// What no reader would open again is not saved: the file keeps what it held.
TEST_F(QrdomFiles, ADocumentBeyondTheLimitsIsNotSaved) {
  QorWriteFile(m_dir.Os("pos.qrx"), "<root/>");
  int doc = QRDOM_OpenDoc(m_dir.Win("pos.qrx").c_str());
  ASSERT_NE(doc, 0);
  int root = QRDOM_GetRootElement(doc);
  ASSERT_TRUE(QRDOM_SetString(root, "big", std::string(size_t{16} << 20, 'x').c_str()));
  EXPECT_FALSE(QRDOM_SaveDoc(doc));
  // The reason a caller tells a person: too large for a position file.
  EXPECT_EQ(QorLastReplacementError(m_dir.Os("pos.qrx").c_str()), EFBIG);
  QRDOM_DeleteAttr(root, "big");
  for (int i = 0; i < (1 << 18); ++i) QRDOM_AddChildElement(root, "e");
  EXPECT_FALSE(QRDOM_SaveDoc(doc));
  EXPECT_EQ(QorLastReplacementError(m_dir.Os("pos.qrx").c_str()), EFBIG);
  EXPECT_EQ(QorReadFile(m_dir.Os("pos.qrx")), "<root/>");
  QRDOM_DeleteElement(QRDOM_GetFirstChild(root));
  EXPECT_TRUE(QRDOM_SaveDoc(doc)) << "at the limit";
  EXPECT_EQ(QorLastReplacementError(m_dir.Os("pos.qrx").c_str()), 0);
  QRDOM_CloseDoc(doc);
  doc = QRDOM_OpenDoc(m_dir.Win("pos.qrx").c_str());
  EXPECT_NE(doc, 0) << QorQrdomLoadError();
  QRDOM_CloseDoc(doc);
}

}  // namespace
