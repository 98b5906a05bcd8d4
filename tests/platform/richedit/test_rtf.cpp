// The document model's RTF reader and writer: conventions, round trips to
// the same bytes, and input that is broken or hostile; its painting.
#include <qorrichdoc.h>
#include <qorrichpaint.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

CQorRichDoc Read(const std::string& rtf) {
  CQorRichDoc doc;
  EXPECT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &doc));
  return doc;
}

std::string Text(const CQorRichDoc& doc) { return doc.PlainText(0, doc.Length(), "|"); }

// Where the rich edit paints a character in the area.
POINT PointOfChar(HDC dc, const CQorRichDoc& doc, const RECT& area, LONG pos) {
  POINT pt{-1, -1};
  EXPECT_TRUE(QorRichPointOfChar(dc, doc, area, pos, &pt));
  return pt;
}

// Where a part of the plain text starts, in characters (paragraph and cell
// ends count one each, as in the plain text).
LONG CharAt(const std::string& text, const char* part) {
  const size_t bytes = text.find(part);
  EXPECT_NE(bytes, std::string::npos) << part;
  LONG pos = 0;
  for (size_t i = 0; i < bytes && i < text.size(); ++pos) QorNextUtf8(text.data(), text.size(), i);
  return pos;
}

// Writes what was read, reads that and writes again: the bytes must agree,
// and the second reading must show the same content as the first.
std::string StableWrite(const std::string& rtf) {
  CQorRichDoc first = Read(rtf);
  std::string once = QorWriteRtf(first);
  CQorRichDoc second = Read(once);
  EXPECT_TRUE(first.SameContent(second)) << rtf << "\n" << once;
  EXPECT_EQ(QorWriteRtf(second), once) << rtf;
  return once;
}

const char kHead[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                     "{\\f1\\froman\\fprq2\\fcharset2 Symbol;}}"
                     "{\\colortbl ;\\red0\\green0\\blue0;\\red7\\green13\\blue255;}";

TEST(RtfWriter, KeepsTheConventionsOthersSearchFor) {
  std::string rtf = StableWrite(std::string(kHead) +
                                "\\f0\\fs20 K\\'e4se \\cf2 x = 2,50\\cf0\\par\r\n\\cb1 \\u937?\\cb0 "
                                "{\\b fett}\\par}");
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\colortbl ;\\red7\\green13\\blue255;\\red0\\green0\\blue0;}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1"), std::string::npos);
  EXPECT_NE(rtf.find("K\\'e4se \\cf1 x = 2,50\\cf0\\par\r\n"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\cb2 \\u937?\\cb0"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("stylesheet"), std::string::npos);
  EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
  EXPECT_EQ(rtf.find('\0'), std::string::npos);
}

// Exactly the words that change: a format the text returns to, paragraph
// words that change after paragraphs that kept them, a table row after a
// paragraph, and a range that ends inside a paragraph.
TEST(RtfWriter, WritesOnlyTheWordsThatChange) {
  const std::string head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                           "{\\f1\\froman\\fcharset2 Symbol;}}{\\colortbl ;\\red7\\green13\\blue255;}";
  const std::string paras = "a\\par b\\par\\pard\\qc c\\par d\\par\\pard e\\par\\trowd\\cellx1000\\cellx2000"
                            "\\pard\\intbl x\\cell y\\cell\\row\\pard f\\par g}";
  struct Case {
    std::string body;
    LONG start, cut;   // the range written: [start, length - cut)
    const char* want;  // what follows "\\uc1"
  } cases[] = {
      {"\\fs20 N \\ul a\\ulnone b\\ul c\\super 2\\nosupersub d\\b e\\ul0 f\\b0 g\\par}", 0, 0,
       "\\pard\\fs20 N \\ul a\\ulnone b\\ul c\\super 2\\nosupersub d\\b e\\ulnone f\\b0 g\\par\r\n}\r\n"},
      {"\\cf1 a\\cf0 b\\f1 c\\f0 d\\cf1 e\\f1 f\\cf0\\f0 g\\par}", 0, 0,
       "\\pard\\cf1 a\\cf0 b\\f1 c\\f0 d\\cf1 e\\f1 f\\f0\\cf0 g\\par\r\n}\r\n"},
      {paras, 0, 0,
       "\\pard a\\par\r\nb\\par\r\n\\pard\\qc c\\par\r\nd\\par\r\n\\pard e\\par\r\n"
       "\\trowd\\cellx1000\\cellx2000\\pard\\intbl x\\cell y\\cell\\row\r\n\\pard f\\par\r\ng}\r\n"},
      {paras, 2, 3,
       "\\pard b\\par\r\n\\pard\\qc c\\par\r\nd\\par\r\n\\pard e\\par\r\n"
       "\\trowd\\cellx1000\\cellx2000\\pard\\intbl x\\cell y\\cell\\row\r\n}\r\n"},
  };
  for (const Case& c : cases) {
    CQorRichDoc doc = Read(head + c.body);
    std::string rtf = QorWriteRtf(doc, c.start, doc.Length() - c.cut);
    size_t at = rtf.find("\\uc1");
    ASSERT_NE(at, std::string::npos) << rtf;
    EXPECT_EQ(rtf.substr(at + 4), c.want) << c.body;
  }
}

// The header of a part lists the fonts and colours the part uses, in the
// order it first uses them (the font the part starts in first), and the
// style sheet only when a paragraph the part writes is a heading.
TEST(RtfWriter, HeaderListsWhatThePartUses) {
  const CQorRichDoc doc =
      Read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset2 Symbol;}"
           "{\\f2\\fmodern\\fprq1\\fcharset0 Courier New;}}{\\colortbl ;\\red7\\green13\\blue255;}"
           "{\\stylesheet{ Normal;}{\\s1 heading 1;}}\\pard\\s1 Title\\par\\pard a \\f1 b\\f0 c \\cf1 d\\cf0\\par"
           "\\pard x \\f2 f\\par}");
  const std::u32string text(doc.Text(), doc.Length());
  const auto at = [&](char32_t c) { return static_cast<LONG>(text.find(c)); };
  const std::string arial = "\\fswiss\\fcharset0 Arial;}", symbol = "\\froman\\fcharset2 Symbol;}";
  const std::string courier = "\\fmodern\\fprq1\\fcharset0 Courier New;}";
  struct Case {
    LONG start, end;
    std::string fonts;
    bool colours, styles;
  } cases[] = {
      {0, -1, "{\\f0" + arial + "{\\f1" + symbol + "{\\f2" + courier, true, true},
      {at(U'b'), -1, "{\\f0" + symbol + "{\\f1" + arial + "{\\f2" + courier, true, false},
      {at(U'x'), -1, "{\\f0" + arial + "{\\f1" + courier, false, false},
      {0, 3, "{\\f0" + arial, false, true},                // ends inside the heading
      {at(U'\r'), at(U'\r') + 1, "{\\f0" + arial, false, true},   // only the heading's end
      {3, 3, "{\\f0" + arial, false, false},
  };
  for (const Case& c : cases) {
    const std::string rtf = QorWriteRtf(doc, c.start, c.end);
    SCOPED_TRACE(rtf);
    EXPECT_NE(rtf.find("{\\fonttbl" + c.fonts + "}\r\n"), std::string::npos);
    EXPECT_EQ(rtf.find("{\\colortbl ;\\red7\\green13\\blue255;}") != std::string::npos, c.colours);
    EXPECT_EQ(rtf.find("{\\stylesheet{ Normal;}{\\s1 heading 1;}}") != std::string::npos, c.styles);
  }
}

// A row without a definition of its own takes the last one (with any cell
// added after it); a new definition starts afresh.
TEST(RtfReader, RowsWithoutDefinitionTakeTheLast) {
  const CQorRichDoc doc = Read("{\\rtf1 \\trowd\\trgaph5\\cellx100\\cellx200\\pard\\intbl a\\cell b\\cell\\row"
                               "\\pard\\intbl c\\cell d\\cell\\row\\cellx400\\pard\\intbl e\\cell\\row"
                               "\\trowd\\cellx300\\pard\\intbl g\\cell\\row}");
  std::vector<std::pair<std::string, std::vector<LONG>>> rows;
  for (LONG i = 0; i < doc.Length(); ++i) {
    if (!doc.At(i).extra) continue;
    const QorTableRow& row = doc.Row(doc.At(i).extra - 1);
    std::vector<LONG> rights;
    for (const QorTableCell& cell : row.cells) rights.push_back(cell.right);
    rows.emplace_back(row.props, rights);
  }
  const std::vector<std::pair<std::string, std::vector<LONG>>> want = {
      {"\\trgaph5", {100, 200}}, {"\\trgaph5", {100, 200}}, {"\\trgaph5", {100, 200, 400}}, {"", {300}}};
  EXPECT_EQ(rows, want);
  StableWrite("{\\rtf1 \\trowd\\cellx100\\pard\\intbl a\\cell\\row\\pard\\intbl b\\cell\\row}");
}

TEST(RtfReader, PositionsCountCodePointsAndMarks) {
  CQorRichDoc doc = Read("{\\rtf1 \\'e4\\u8364?b\\par\\trowd\\cellx1000\\cellx3000\\pard\\intbl x\\cell y\\par z\\cell\\row"
                         "\\pard\\page\\tab{\\pict\\pngblip 0a0b}}");
  EXPECT_EQ(Text(doc), "\xC3\xA4\xE2\x82\xAC" "b|x\ty|z|\f\t\xEF\xBF\xBC");
  ASSERT_EQ(doc.Length(), 13);
  EXPECT_EQ(doc.At(3).cp, U'\r');
  EXPECT_EQ(doc.At(5).cp, kQorCellEnd);
  EXPECT_EQ(doc.At(5).extra, 0u);
  EXPECT_EQ(doc.At(9).cp, kQorCellEnd);
  ASSERT_NE(doc.At(9).extra, 0u);
  const QorTableRow& row = doc.Row(doc.At(9).extra - 1);
  ASSERT_EQ(row.cells.size(), 2u);
  EXPECT_EQ(row.cells[1].right, 3000);
  EXPECT_TRUE(doc.ParaFormat(doc.At(7).para).inTable);
  ASSERT_EQ(doc.At(12).cp, kQorObjectChar);
  EXPECT_EQ(doc.Object(doc.At(12).extra - 1).data, std::string("\x0a\x0b"));
  EXPECT_EQ(doc.Object(doc.At(12).extra - 1).header, "\\pngblip");
}

TEST(RtfReader, FormatsOfCharactersAndParagraphs) {
  CQorRichDoc doc = Read(std::string(kHead) +
                         "{\\stylesheet{ Normal;}{\\s3 heading 2;}}\\pard\\s3\\qc\\fi-300\\li500\\ri20\\sb60\\sa80"
                         "\\sl360\\slmult1\\tx720\\tx1440 \\f1\\fs24\\b\\i\\ulwave\\super\\cf2\\cb1 a\\'e4\\par"
                         "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart3{\\pntxtb (}{\\pntxta )}}\\plain\\strike\\v x}");
  const QorCharFormat& a = doc.CharFormat(doc.At(0).fmt);
  EXPECT_EQ(a.face, "Symbol");
  EXPECT_EQ(a.charset, 2);
  EXPECT_EQ(a.height, 240);
  EXPECT_EQ(a.effects & 0xFFFF00FF, static_cast<DWORD>(QOR_CFE_BOLD | QOR_CFE_ITALIC | QOR_CFE_UNDERLINE | QOR_CFE_SUPERSCRIPT));
  EXPECT_EQ(a.underlineType, 8);
  EXPECT_EQ(a.color, 0xFF0D07u);
  EXPECT_EQ(a.backColor, 0u);
  EXPECT_EQ(doc.At(1).cp, 0xE4u) << "a symbol font keeps the byte";
  const QorParaFormat& p = doc.ParaFormat(doc.At(2).para);
  EXPECT_EQ(p.style, -3);
  EXPECT_EQ(p.alignment, 3);
  EXPECT_EQ(p.startIndent, 200);
  EXPECT_EQ(p.offset, 300);
  EXPECT_EQ(p.rightIndent, 20);
  EXPECT_EQ(p.spaceBefore, 60);
  EXPECT_EQ(p.spaceAfter, 80);
  EXPECT_EQ(p.lineSpacingRule, 1);
  EXPECT_EQ(p.tabs, (std::vector<LONG>{720, 1440}));
  const QorParaFormat& q = doc.ParaFormat(doc.FinalMark().para);
  EXPECT_EQ(q.numbering, 2);
  EXPECT_EQ(q.numberingStyle, 0x100);
  EXPECT_EQ(q.numberingStart, 3);
  EXPECT_EQ(q.numberingTab, 360);
  const QorCharFormat& x = doc.CharFormat(doc.At(3).fmt);
  EXPECT_EQ(x.face, "Arial");
  EXPECT_EQ(x.effects & 0xFFFF, static_cast<DWORD>(QOR_CFE_STRIKEOUT | QOR_CFE_HIDDEN));
}

// Documents of every feature: the bytes of the second writing equal those of
// the first.
// Groups nested in a font entry ("{\\*\\panose ...}", "{\\*\\falt ...}") belong to
// that entry: its number and name survive them.
TEST(RtfReader, FontEntriesKeepNumberAndNameAcrossNestedGroups) {
  CQorRichDoc doc = Read(
      "{\\rtf1{\\fonttbl{\\f0\\froman\\fcharset0{\\*\\panose 02020603050405020304}Tahoma;}"
      "{\\f2\\froman\\fcharset2\\fprq2{\\*\\panose 05050102010706020507}Symbol;}"
      "{\\f3{\\*\\falt Other}Times New Roman;}}\\f0 a\\f2 b\\f3 c}");
  EXPECT_EQ(doc.CharFormat(doc.At(0).fmt).face, "Tahoma");
  EXPECT_EQ(doc.CharFormat(doc.At(1).fmt).face, "Symbol");
  EXPECT_EQ(doc.CharFormat(doc.At(1).fmt).charset, 2);
  EXPECT_EQ(doc.CharFormat(doc.At(2).fmt).face, "Times New Roman");
}

TEST(RtfRoundTrip, WriteReadWriteGivesTheSameBytes) {
  const std::string cases[] = {
      "{\\rtf1 }",
      "{\\rtf1 plain text}",
      std::string(kHead) + "\\pard\\f0\\fs20 one\\par\r\ntwo\\par\r\n}",
      std::string(kHead) + "{\\stylesheet{ Normal;}{\\s1 heading 1;}}\\pard\\s1\\b Title\\par\\pard\\s0\\b0 body\\par}",
      std::string(kHead) + "\\trowd\\trgaph28\\trpaddl28\\trpaddr28\\trpaddfl3\\trpaddfr3\\clbrdrt\\brdrs\\cellx1000"
                           "\\cellx3000\\pard\\intbl a\\cell\\cell\\row\\trowd\\cellx500\\pard\\intbl\\qc c\\par d\\cell\\row"
                           "\\pard after\\par}",
      std::string(kHead) + "\\pard{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360 bullet\\par"
                           "\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart4\\pnindent200{\\pntxta .}}roman\\par}",
      std::string(kHead) + "\\sl-300\\slmult0 exact\\par\\pard\\sl600\\slmult1 multiple\\par\\pard\\sl200\\slmult0 least}",
      std::string(kHead) + "a{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0105}{\\result{\\pict\\wmetafile8 00}}}b"
                           "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}c{\\pict\\emfblip\\picw10 "
                           "\\bin4 {}\\}",
      "{\\rtf1 \\u-10179?\\u-8704? \\u8364? \\'80\\'81 tab\\tab line\\line page\\page brace\\{\\}\\\\ \\~ end}",
      std::string(kHead) + "\\f1 abc\\'e4\\'c6\\f0 x\\par}",
      "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1 Times;}{\\f2\\fcharset0 K\\'f6ln;}}\\f1 a\\f2 b\\fs15 c\\fs0 d}",
  };
  for (const std::string& rtf : cases) StableWrite(rtf);
}

// Forms that the writing once changed: each is read, written and read again
// to the same model, and the model holds what the form says.
TEST(RtfRoundTrip, ReadingTheWritingGivesTheSameModel) {
  const std::string head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                           "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fmodern\\fcharset128 \\u1052?\\u1057? Gothic;}"
                           "{\\f3\\fnil A\\u710180?B\\u-10179?C;}}";
  struct Case {
    const char* body;
    std::function<void(const CQorRichDoc&)> check;
  };
  const auto para = [](const CQorRichDoc& d, LONG pos) { return d.ParaFormat(d.At(pos).para); };
  const Case cases[] = {
      // Symbol fonts: bytes are the characters of their number, everything
      // else (symbols of the private-use area too) stays itself.
      {"\\f1 \\u-3928?\\'a8\\u8212?\\u8217?\\u8364?\\u339?\\'97a}",
       [](const CQorRichDoc& d) {
         EXPECT_EQ(std::u32string(d.Text(), d.Length()), U"\uF0A8\u00A8\u2014\u2019\u20AC\u0153\u0097a");
       }},
      // Multiples of a line: 1.5 lines a twip off, twice, 1.25 and 0.5.
      {"\\sl361\\slmult1 a\\par\\pard\\sl480\\slmult1 b\\par\\pard\\sl300\\slmult1 c\\par"
       "\\pard\\sl120\\slmult1 d\\par\\pard\\sl240\\slmult1 e\\par}",
       [&](const CQorRichDoc& d) {
         EXPECT_EQ(para(d, 1).lineSpacingRule, 1);
         EXPECT_EQ(para(d, 3).lineSpacingRule, 2);
         EXPECT_EQ(para(d, 5).lineSpacingRule, 5);
         EXPECT_EQ(para(d, 5).lineSpacing, 25);
         EXPECT_EQ(para(d, 7).lineSpacing, 10);
         EXPECT_EQ(para(d, 9).lineSpacingRule, 0);
       }},
      // Table paragraphs with no row after them are in no table; those
      // before a row's first cell are in it.
      {"\\intbl a\\par b\\par\\pard c\\par\\intbl d\\par\\trowd\\cellx900\\intbl e\\cell\\row\\pard f\\par"
       "\\intbl g\\par}",
       [&](const CQorRichDoc& d) {
         EXPECT_FALSE(para(d, 1).inTable);
         EXPECT_FALSE(para(d, 3).inTable);
         EXPECT_TRUE(para(d, 7).inTable);
         EXPECT_FALSE(para(d, 13).inTable);
       }},
      // Numbering groups: without a kind nothing is numbered; a bullet has no
      // start or style.
      {"{\\*\\pn\\pnstart5\\pnindent300{\\pntxta .}}a\\par\\pard{\\*\\pn\\pnlvlblt\\pnstart7{\\pntxta .}}b\\par}",
       [&](const CQorRichDoc& d) {
         EXPECT_EQ(para(d, 1), QorParaFormat());
         EXPECT_EQ(para(d, 3).numbering, 1);
         EXPECT_EQ(para(d, 3).numberingStart, QorParaFormat().numberingStart);
         EXPECT_EQ(para(d, 3).numberingStyle, 0);
       }},
      // Keep with the next paragraph holds until "\\pard" and "\\keepn0"
      // (a heading kept on the page of what follows it).
      {"\\keepn a\\par b\\par\\pard c\\par\\keepn\\keepn0 d\\par}",
       [&](const CQorRichDoc& d) {
         EXPECT_TRUE(para(d, 1).keepNext);
         EXPECT_TRUE(para(d, 3).keepNext);
         EXPECT_FALSE(para(d, 5).keepNext);
         EXPECT_FALSE(para(d, 7).keepNext);
       }},
      // A face beyond cp1252.
      {"\\f2 x}",
       [](const CQorRichDoc& d) { EXPECT_EQ(d.CharFormat(d.At(0).fmt).face, "\xd0\x9c\xd0\xa1 Gothic"); }},
      // Values no unit holds and halves of pairs are no part of a face.
      {"\\f3 y}", [](const CQorRichDoc& d) { EXPECT_EQ(d.CharFormat(d.At(0).fmt).face, "ABC"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string rtf = head + c.body;
    CQorRichDoc first = Read(rtf);
    const std::string once = QorWriteRtf(first);
    CQorRichDoc second = Read(once);
    EXPECT_TRUE(first.SameContent(second)) << once;
    c.check(first);
    c.check(second);
  }
}

TEST(RtfRoundTrip, ObjectsAndFieldsStayInertData) {
  std::string rtf = StableWrite("{\\rtf1 a{\\object\\objautlink{\\*\\objdata 01}}b{\\field{\\*\\fldinst INCLUDETEXT "
                                "\"\\\\\\\\server\\\\x.rtf\"}{\\fldrslt old}}}");
  CQorRichDoc doc = Read(rtf);
  EXPECT_EQ(doc.Length(), 4);
  EXPECT_EQ(doc.Object(doc.At(1).extra - 1).kind, QorRichObject::kRawGroup);
  EXPECT_EQ(doc.Object(doc.At(1).extra - 1).data, "{\\object\\objautlink{\\*\\objdata 01}}");
  EXPECT_NE(rtf.find("{\\field{\\*\\fldinst INCLUDETEXT"), std::string::npos);
}

TEST(RtfRoundTrip, SelectionWritesOnlyItsPart) {
  CQorRichDoc doc = Read("{\\rtf1 first\\par {\\b second}\\par third}");
  std::string part = QorWriteRtf(doc, 6, 12);
  CQorRichDoc back = Read(part);
  EXPECT_EQ(Text(back), "second");
  EXPECT_TRUE(back.CharFormat(back.At(0).fmt).effects & QOR_CFE_BOLD);
}

// Broken and hostile input: read without harm, and what is read writes
// stably.
TEST(RtfReader, SurvivesBadInput) {
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 5000; ++i) deep += "{\\b ";
  deep += "deep\\b0 text";
  for (int i = 0; i < 5000; ++i) deep += "}";
  std::string longWord = "{\\rtf1 \\" + std::string(100000, 'a') + " x}";
  std::string hex = "{\\rtf1 {\\pict " + std::string(200001, 'f') + "}}";
  std::string rows = "{\\rtf1 ";
  for (int i = 0; i < 2000; ++i) rows += "\\trowd\\cellx1\\cellx2\\pard\\intbl a\\cell b\\cell\\row";
  rows += "}";
  // An "\object" behind a group of its own is no destination.
  std::string lateObject = "{\\rtf1 {{x}\\object y}}";
  const std::string cases[] = {
      "{\\rtf",
      "{\\rtf1 text",
      "{\\rtf1 {\\b bold",
      "{\\rtf1 a}}}}} b",
      "{\\rtf1 \\bin99999999999 abc}",
      "{\\rtf1 {\\pict \\bin-5 ab}}",
      "{\\rtf1 \\'",
      "{\\rtf1 \\'zz\\'4",
      "{\\rtf1 \\u",
      "{\\rtf1 \\u99999999999? \\u-99999999999? \\u55296 x\\u56320 \\u0 }",
      "{\\rtf1 \\uc99999999999 \\u65 abc}",
      "{\\rtf1 \\uc-3 \\u65 b}",
      "{\\rtf1 \\fs99999999999 \\f-1 \\cf99999 \\cb-4 \\s99 x}",
      "{\\rtf1 {\\colortbl ;\\red999\\green-1\\blue7;}\\cf1 x}",
      "{\\rtf1 {\\fonttbl{\\f0\\fcharset2 {\\*\\panose 00}Sym;}{\\f1 NoEnd",
      "{\\rtf1 \\cell x\\row \\row \\cellx5 \\cell}",
      "{\\rtf1 \\trowd\\cellx100 \\pard\\intbl a\\cell b",
      "{\\rtf1 \\intbl a\\par b\\cell\\pard c\\par}",
      "{\\rtf1 {\\object\\objemb{\\*\\objdata 0",
      "{\\rtf1 {\\object\\bin3 }}}x}",
      "{\\rtf1 {\\*\\pn{\\pntxta",
      "{\\rtf1 \\\\\\{\\}\\",
      std::string("{\\rtf1 a\0b\x01\xff}", 13),
      "{\\rtf1 x\\'07y\\par z\\'0dw\\u65532?v}",
      deep,
      longWord,
      hex,
      rows,
      lateObject,
  };
  for (const std::string& rtf : cases) StableWrite(rtf);
  CQorRichDoc d = Read(deep);
  EXPECT_EQ(Text(d), "deeptext") << "text of too deep groups is kept";
  EXPECT_EQ(Read(rows).Length(), 8000);
  EXPECT_EQ(Text(Read(lateObject)), "xy");
  EXPECT_EQ(Read(hex).Object(0).data.size(), 100001u);
  // Characters written as text never make a cell, a paragraph or an object.
  EXPECT_EQ(Text(Read("{\\rtf1 x\\'07y\\'0dz\\u65532?w\\'09v}")), "xyz\xEF\xBF\xBDw\tv");
}

// The reader finds special bytes by blocks of 64 and a control word's
// letters from one load of 16 bytes, falling back to byte by byte near the
// end of the input, for words of 16 letters or more and for numbers of ten
// digits or more. Every kind of token, shifted over every place in those
// blocks and up to the very end of the input (the document left unclosed),
// reads alike.
TEST(RtfReader, ReadsAlikeAtEveryPlaceInItsBlocks) {
  const std::string body =
      "\\b bold\\b0 \\fs-20 x\\fs30 y\\'e4\\\\\\{\\}z\\u8364?w{\\i it}\\par\r\nq\\tab"
      "\\cf2 c{\\pict\\pngblip 0a0\r\nb}\\bin2 }}\\ulnone e\\abcdefghijklmnopqrstuvwxyz12345678901 f"
      "\\u000000065?\\u0000000066?\\u1234567890?\\abcdefghijklmno5 g\\abcdefghijklmnop5 h|~\\fs123456789 i";
  const CQorRichDoc ref = Read(kHead + body);
  ASSERT_EQ(Text(ref), "boldxy\xC3\xA4\\{}z\xE2\x82\xAC" "wit|q\tc\xEF\xBF\xBC" "efAB\xEF\xBF\xBDgh|~i");
  ASSERT_EQ(ref.CharFormat(ref.At(ref.Length() - 1).fmt).height, 1234567890);
  for (size_t pad = 0; pad < 140; ++pad) {
    for (const char* end : {"", "}"}) {
      const CQorRichDoc doc = Read(kHead + std::string(pad, 'p') + body + end);
      ASSERT_EQ(Text(doc), std::string(pad, 'p') + Text(ref)) << pad << end;
      for (LONG k = 0; k <= ref.Length(); ++k) {
        ASSERT_EQ(doc.CharFormat(doc.At(static_cast<LONG>(pad) + k).fmt), ref.CharFormat(ref.At(k).fmt)) << pad << " " << k;
      }
      ASSERT_EQ(doc.Object(0).data, "\x0a\x0b") << pad;
    }
  }
}

TEST(RtfReader, RefusesWhatIsNoRtf) {
  CQorRichDoc doc = Read("{\\rtf1 keep}");
  EXPECT_FALSE(QorReadRtf("plain", 5, &doc));
  EXPECT_FALSE(QorReadRtf(nullptr, 0, &doc));
  EXPECT_EQ(Text(doc), "keep");
}

TEST(TextCodecs, BadUtf8BecomesReplacementCharacters) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"a\xC3\xA4", U"a\u00E4"},
      {"\xC3", U"\uFFFD"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
  };
  for (const auto& [in, want] : cases) {
    std::u32string got;
    for (size_t i = 0; i < in.size();) got += QorNextUtf8(in.data(), in.size(), i);
    EXPECT_EQ(got, want) << in;
  }
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(QorUnicodeToCp1252(QorCp1252ToUnicode(static_cast<unsigned char>(b))), b);
}

TEST(Codecs, NonAsciiAsRtfText) {
  const struct {
    char32_t cp;
    const char* rtf;
  } cases[] = {
      {U'\u00e9', "\\'e9"}, {U'\u20ac', "\\'80"}, {U'\u0100', "\\u256?"},
      {U'\u03a9', "\\u937?"}, {U'\uffff', "\\u-1?"}, {U'\U0001F600', "\\u-10179?\\u-8704?"},
  };
  for (const auto& c : cases) {
    std::string out;
    QorAppendRtfNonAscii(out, c.cp);
    EXPECT_EQ(out, c.rtf) << static_cast<uint32_t>(c.cp);
  }
}

}  // namespace

// The fuzz target over its seed corpus and over seeded mutations of it: a
// bounded replay that runs in every build, sanitizers included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> Corpus() {
  std::vector<std::string> out;
  for (int i = 1; i < 100; ++i) {
    char name[32];
    snprintf(name, sizeof name, "/seed%02d.rtf", i);
    std::string path = std::string(QOR_RTF_CORPUS_DIR) + name;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) break;
    std::string data;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    fclose(f);
    out.push_back(data);
  }
  return out;
}

TEST(RtfFuzzTarget, ReplaysCorpusAndSeededMutations) {
  std::vector<std::string> corpus = Corpus();
  ASSERT_GE(corpus.size(), 5u);
  for (const std::string& seed : corpus)
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
  static const char* const kTokens[] = {"{", "}", "\\", "\\par ", "\\cell ", "\\row ", "\\trowd ", "\\cellx100 ",
                                        "\\intbl ", "\\pard ", "\\'", "\\u", "\\uc0 ", "\\bin3 ", "{\\pict ",
                                        "{\\object ", "{\\*\\pn ", "\\f1 ", "\\cf2 ", "\\s1 ", "-", "9999999999"};
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string data = corpus[next() % corpus.size()];
    int edits = 1 + static_cast<int>(next() % 8);
    for (int e = 0; e < edits && !data.empty(); ++e) {
      size_t at = next() % data.size();
      switch (next() % 5) {
        case 0: data[at] = static_cast<char>(next()); break;
        case 1: data.erase(at, 1 + next() % 16); break;
        case 2: data.insert(at, kTokens[next() % std::size(kTokens)]); break;
        case 3: data.resize(at); break;
        default: data.insert(at, data.substr(next() % data.size(), 1 + next() % 32)); break;
      }
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  }
}

}  // namespace

// Painted, a tab steps to the paragraph's next tab stop (from the left
// margin), past the last stop to the next half inch: the printouts' values
// stand in one column whatever their labels' widths.
TEST(RtfPaint, TabsStepToTheParagraphsStops) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16"
      "\\pard\\tx2880 a\\tab b\\par"                        // the stop at 2 inches
      "\\pard\\tx2880 Lastfl\\'e4che l\\'e4ngs\\tab c\\par"   // a longer label, the same stop
      "\\pard\\tx720 abcdefghijklm\\tab d\\par"                // past the last stop
      "\\pard a\\tab e\\par}";                               // no stop: half an inch
  CQorRichDoc doc;
  ASSERT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &doc));
  HDC dc = CreateCompatibleDC(NULL);
  RECT area{0, 0, 600, 400};
  QorPaintRichDoc(dc, doc, area, RGB(255, 255, 255));
  std::map<std::string, int> xOf;
  for (const QorDrawRecord& r : QorDCDrawing(dc))
    if (r.op == "TextOut") xOf[r.args.substr(r.args.find('"'))] = std::atoi(r.args.c_str());
  DeleteDC(dc);
  EXPECT_EQ(xOf.at("\"b\""), 192);
  EXPECT_EQ(xOf.at("\"c\""), 192);
  EXPECT_EQ(xOf.at("\"d\"") % 48, 0);
  EXPECT_GT(xOf.at("\"d\""), 48);
  EXPECT_EQ(xOf.at("\"e\""), 48);
}

// A printout as the engines write it, laid out at the widths of the preview
// panes (the Rich Textbox's text area in the wall details' pane and the
// masonry wall's) and at a page's: a label and its value stand on one line,
// the values of one stop in one column (at the stop itself where the page
// has the room), a label wider than its column wraps within it, a variable
// row's name and value stand in their cells side by side, and a long line,
// even a word wider than the whole line, wraps whole: nothing reaches past
// the right edge.
TEST(RtfPaint, PrintoutRowsKeepNameAndValueOnOneLineAtEveryWidth) {
  const std::string rtf = std::string(kHead) +
      "\\f0\\fs20\\trowd\\trgaph70\\trleft0\\cellx3402\\cellx9071\\pard\\intbl Lichte Breite\\cell "
      "b_licht = 1.01 m\\cell\\row"
      "\\pard\\tx6400 Breite b\\tab 0.240 m\\par"
      "\\pard\\tx6400 Gesamtlast (Bemessung) \\'b7gk + \\'b7qk\\tab 21.000 kN/m\\par"
      "\\pard\\tx6400 Verh\\'e4ltnis der Knickl\\'e4nge zur Wanddicke hk/t nach Anhang A der Norm\\tab 12.5\\par"
      "\\pard Systeml\\'e4nge L = lcl + max(2/3\\'b7la; min(la; h)): mindestens ln + a1 + a2 mit "
      "ai = min(h/2; t/2) (DIN EN 1992-1-1 5.3.2.2 (5.8))\\par"
      "\\pard Quelle:Wandnachweis_nach_DIN_EN_1996-3_mit_nationalem_Anhang_und_Tabelle_NA.A.1.2(B)\\par}";
  const CQorRichDoc doc = Read(rtf);
  const std::string text = doc.PlainText(0, doc.Length(), "\n");
  auto at = [&](const char* part) { return CharAt(text, part); };
  // Each label with its value.
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"Lichte Breite", "b_licht"}, {"Breite b", "0.240"}, {"Gesamtlast", "21.000"}, {"Verhältnis", "12.5"}};
  struct Width {
    LONG right;
    bool pageWide;   // the stop (6400 twips, 426 pixels) leaves the values room
  };
  for (const Width& w : {Width{446, false}, Width{302, false}, Width{760, true}}) {
    SCOPED_TRACE(w.right);
    const RECT area{2, 2, w.right, 4000};
    HDC dc = CreateCompatibleDC(NULL);
    auto place = [&](LONG pos) { return PointOfChar(dc, doc, area, pos); };
    for (const auto& [label, value] : rows) {
      const POINT name = place(at(label)), number = place(at(value));
      EXPECT_EQ(number.y, name.y) << label;
      EXPECT_GT(number.x, name.x + 40) << label;
    }
    // The values of the stop's rows in one column, at the stop where it fits.
    const LONG column = place(at("0.240")).x;
    EXPECT_EQ(place(at("21.000")).x, column);
    EXPECT_EQ(place(at("12.5")).x, column);
    if (w.pageWide) {
      EXPECT_EQ(column, area.left + 426);
    }
    // Nothing past the right edge, and the long lines wrapped in the panes.
    for (LONG pos = 0; pos <= doc.Length(); ++pos) EXPECT_LE(place(pos).x, area.right) << pos;
    if (!w.pageWide) {
      EXPECT_GT(place(at("(5.8))")).y, place(at("Systemlänge")).y);
      EXPECT_GT(place(at("NA.A.1.2")).y, place(at("Quelle")).y);
    }
    DeleteDC(dc);
  }
}

// A table wider than the pane (the factor table of the masonry wall's
// printout: a wide name column and three narrow number columns, 8640 twips)
// is narrowed so that no number breaks: each column keeps the room of its
// widest word, taken from the name column, which wraps; the columns of the
// header and of every row stay at the same edges. Narrowed alike, as before,
// a 0.70 stood as "0.7" above "0" in the preview beside the dialog. Where
// even the words do not fit the area, the table is narrowed alike.
TEST(RtfPaint, NarrowedTablesBreakNoNumber) {
  std::string rows;
  auto row = [&](const char* name, const char* a, const char* b, const char* c, bool bold) {
    rows += "\\trowd\\trgaph70\\trleft0\\cellx6000\\cellx6880\\cellx7760\\cellx8640";
    for (const char* cell : {name, a, b, c}) {
      rows += cell == name ? "\\pard\\intbl\\ql\\fs18 " : "\\pard\\intbl\\qr\\fs18 ";
      rows += bold ? std::string("\\b ") + cell + "\\b0" : std::string(cell);
      rows += "\\cell ";
    }
    rows += "\\row\r\n";
  };
  row("Kategorie", "p0", "p1", "p2", true);
  row("Kategorie A/B: Wohn-, Aufenthalts-, B\\'fcror\\'e4ume", "0.70", "0.50", "0.30", false);
  row("Kategorie E: Lagerr\\'e4ume", "1.00", "0.90", "0.80", false);
  row("Windlasten", "0.60", "0.50", "0.00", false);
  row("Kranlasten", "1.00", "0.90", "0.00 *", false);   // a value with its note mark
  const CQorRichDoc doc = Read(std::string(kHead) + "\\f0\\fs20 " + rows + "\\pard\\par}");
  const std::string text = doc.PlainText(0, doc.Length(), "\n");
  auto at = [&](const char* part) { return CharAt(text, part); };
  const char* numbers[][3] = {{"0.70", "0.50", "0.30"}, {"1.00", "0.90", "0.80"}, {"0.60", "0.50", "0.00"}};
  const char* heads[] = {"p0", "p1", "p2"};
  struct Width {
    LONG right;
    bool room;   // the words fit the area side by side
  };
  // 290 pixels: the masonry wall's preview at 1280 x 800; 600: a page; 120:
  // narrower than the number columns' words with the name's.
  for (const Width& w : {Width{292, true}, Width{230, true}, Width{602, true}, Width{122, false}}) {
    SCOPED_TRACE(w.right);
    const RECT area{2, 2, w.right, 4000};
    HDC dc = CreateCompatibleDC(NULL);
    auto place = [&](LONG pos) { return PointOfChar(dc, doc, area, pos); };
    for (int k = 0; k < 3; ++k) {
      // The right-aligned numbers and heads of a column end at one edge.
      const LONG head = place(at(heads[k]) + 2).x;
      for (const auto& line : numbers) {
        const LONG first = at(line[k]);
        if (w.room) {
          EXPECT_EQ(place(first).y, place(first + 3).y) << line[k] << " broken";
          EXPECT_EQ(place(first + 4).x, head) << line[k];
        }
        EXPECT_LE(place(first + 4).x, area.right) << line[k];
      }
    }
    // A number and its note mark stay together.
    if (w.room) {
      EXPECT_EQ(place(at("0.00 *")).y, place(at("0.00 *") + 5).y);
    }
    // The name column wraps where it must and keeps at least what it had.
    if (w.room) {
      EXPECT_GT(place(at("0.70")).x, place(at("Wohn-")).x);
    }
    DeleteDC(dc);
  }
}
