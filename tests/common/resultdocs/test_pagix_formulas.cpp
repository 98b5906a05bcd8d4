// The formula engine of Pagix texts: finding formula lines in the RTF,
// classifying them, evaluating sums, checks, reinforcement and script
// functions, and writing the results back.
#include <PagixFormulas.h>
#include <QORParser.h>
#include <RegSettings.h>
#include <qortest.h>
#include <qrscript.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A Pagix text as the rich-edit control writes it: fonts Arial (0) and
// Symbol (1), colours black (1) and the formula colour (2).
std::string PagixDoc(const std::string& body) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset2 "
         "Symbol;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red7\\green13\\blue255;}\r\n"
         "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 " +
         body + "\\cf1 \\par\r\n}\r\n";
}

// One formula-coloured paragraph.
std::string Line(const std::string& rtf) { return "\\cf2 " + rtf + "\\par\r\n"; }

CPagixFormulaArray Find(const std::string& rtf) {
  CPagixFormulaArray formulas;
  FindFormulas(rtf.c_str(), formulas, RGB(7, 13, 255));
  return formulas;
}

CTextChunks Text(const std::string& rtf) {
  CTextChunks text;
  text.SetText(rtf.c_str());
  return text;
}

// Runs a pass with a parser of its own; the text afterwards.
std::string Pass(const std::string& rtf, CPagixFormulaArray* out = nullptr, int session = 0) {
  CTextChunks text = Text(rtf);
  CPagixFormulaArray formulas;
  CQORParser parser;
  RunFormulaPass(text, RGB(7, 13, 255), formulas, session, nullptr, &parser);
  if (out) *out = formulas;
  return text.GetText().GetString();
}

class PagixFormulas : public QorTestFolder {};

// ------------------------------------------------------------------ classification

TEST(PagixClassify, ShapesOfFormulaLines) {
  struct Case {
    const char* rtf;
    int kind;
    const char* name;
    const char* expression;
    int decimals;
    const char* shown;   // the text at resultPos, "" for none
  } cases[] = {
      {"x = 2,50", 2, "x", "2,50", 2, "2,50"},
      {"x = a*b", 2, "x", "a*b", 2, ""},
      {"a*b = 0,000", 3, "", "a*b", 3, "0,000"},
      {"x = a*b = #.#", 4, "x", "a*b", 1, "#.#"},
      {"a*b == 1", 3, "", "a*b", 0, "1"},
      {"a = b = c = 1", 0, "", "", 2, ""},
      {"12,5", 1, "", "", 2, ""},
      {"Summe1 = 3", 3, "", "Summe1", 0, "3"},   // no name may hold "summe"
      {"xsUMme = 3", 3, "", "xsUMme", 0, "3"},
      {"2x = 3", 3, "", "2x", 0, "3"},            // no name begins with a digit
      {"Moment M = 2,5", 3, "", "Moment M", 1, "2,5"},
      // An escaped letter is one character: "L\'e4nge l" defines l.
      {"L\\'e4nge l = 2,5", 2, "l", "2,5", 1, "2,5"},
      {"x = #.## [kN]", 2, "x", "#.##", 2, "#.##"},
  };
  for (const Case& c : cases) {
    CPagixFormulaArray formulas = Find(PagixDoc(Line(c.rtf)));
    ASSERT_EQ(formulas.GetSize(), 1) << c.rtf;
    CPagixRichEditCtrl::CFormula& f = formulas[0];
    EXPECT_EQ(ClassifyFormula(f), c.kind) << c.rtf;
    EXPECT_EQ(f.kind, c.kind) << c.rtf;
    if (c.kind < 2) continue;
    EXPECT_EQ(f.name, c.name) << c.rtf;
    EXPECT_EQ(f.expression, c.expression) << c.rtf;
    EXPECT_EQ(f.decimals, c.decimals) << c.rtf;
    if (*c.shown) {
      ASSERT_GE(f.resultPos, 0) << c.rtf;
      EXPECT_EQ(f.rtfText.Mid(f.resultPos, f.resultLen), c.shown) << c.rtf;
    } else {
      EXPECT_EQ(f.resultPos, -1) << c.rtf;
    }
  }
  CPagixFormulaArray number = Find(PagixDoc(Line("12,5")));
  ClassifyFormula(number[0]);
  EXPECT_EQ(number[0].result, "12,5");
}

TEST(PagixClassify, ResultDecimalsAndLongLines) {
  struct Case {
    const char* text;
    int decimals;
  } cases[] = {{"0,000", 3}, {"12", 0},  {"#.####", 4}, {"#", 2}, {"1.12345678901234567890", 15}, {"abc", 2},
               {" 7,25", 2}, {"0x", 2}, {"0x1.8", 1}, {"-0,5", 1}};
  for (const Case& c : cases) EXPECT_EQ(GetResultDecimals(c.text), c.decimals) << c.text;

  // A line far beyond 255 characters is classified in full.
  std::string longName(300, 'a');
  CPagixFormulaArray formulas = Find(PagixDoc(Line(longName + "x = 1 + " + std::string(400, '1') + "*0 = 0,0")));
  ASSERT_EQ(formulas.GetSize(), 1);
  EXPECT_EQ(ClassifyFormula(formulas[0]), 4);
  EXPECT_EQ(formulas[0].name.GetLength(), 301);
}

// ------------------------------------------------------------------ finding

TEST(PagixFind, RunsLinesRowsAndColours) {
  // Two paragraphs in one run, then black text, then a table row.
  const std::string body = "\\cf2 a = 1\\par\r\nb = 2\\par\r\n\\cf1 no formula\\par\r\n"
                           "\\trowd\\cellx1000\\cellx2000\\pard\\intbl\\cf2 c\\cell = 3\\cell\\row\\cf1\r\n\\pard end";
  std::string rtf = PagixDoc(body);
  CPagixFormulaArray formulas = Find(rtf);
  ASSERT_EQ(formulas.GetSize(), 3);
  EXPECT_EQ(formulas[0].plainText, "a = 1");
  EXPECT_EQ(formulas[1].plainText, "b = 2");
  EXPECT_EQ(formulas[2].plainText, "c = 3") << "a cell end leaves one blank";
  for (INT_PTR i = 0; i < formulas.GetSize(); ++i)
    EXPECT_EQ(rtf.substr(static_cast<size_t>(formulas[i].start), formulas[i].end - formulas[i].start),
              formulas[i].rtfText.GetString());
  EXPECT_EQ(formulas[0].arialFont, 0);
  EXPECT_EQ(formulas[0].symbolFont, 1);

  // An escaped backslash before "cf2" and another colour "\cf21" start no run.
  EXPECT_EQ(Find(PagixDoc("\\\\cf2 a = 1\\par\r\n\\cf21 b = 2\\par\r\n")).GetSize(), 0);

  // A table holding the formula colour twice uses the later entry; one
  // without it looks for colour 1.
  std::string twice = PagixDoc(Line("x = 1") + "\\cf3 y = 2\\par\r\n");
  twice.replace(twice.find("\\blue255;}"), 10, "\\blue255;\\red7\\green13\\blue255;}");
  CPagixFormulaArray later = Find(twice);
  ASSERT_EQ(later.GetSize(), 1);
  EXPECT_EQ(later[0].plainText, "y = 2");
  std::string none = "{\\rtf1{\\colortbl ;\\red1\\green2\\blue3;}\\cf1 z = 3\\par\r\n\\cf0 }";
  ASSERT_EQ(Find(none).GetSize(), 1);

  // The unit: the last bracketed part, its escaped characters read.
  CPagixFormulaArray unit = Find(PagixDoc(Line("q = 2,5 [kN/m\\'b2]")));
  ASSERT_EQ(unit.GetSize(), 1);
  EXPECT_EQ(unit[0].unit, "kN/m\xC2\xB2");
  CPagixFormulaArray unicode = Find(PagixDoc(Line("\\u8364?x = 1")));
  EXPECT_EQ(unicode[0].plainText, "\xE2\x82\xAC" "x = 1");
}

TEST(PagixFind, SymbolRunsAndSumRegions) {
  CPagixFormulaArray greek = Find(PagixDoc(Line("\\f1 s\\f0  = \\f1 V\\f0 *2 = 0,0") + Line("s = 1")));
  ASSERT_EQ(greek.GetSize(), 2);
  EXPECT_EQ(greek[0].plainText, "sigma = sigma*2 = 0,0");
  EXPECT_EQ(greek[1].plainText, "s = 1") << "outside Symbol runs letters stay";

  const std::string region = Line("/*S+*/") + Line("1") + Line("/*S-*/") + Line("2");
  CPagixFormulaArray paired = Find(PagixDoc(region));
  ASSERT_EQ(paired.GetSize(), 4);
  EXPECT_EQ(paired[1].inSumRegion, 1);
  EXPECT_EQ(paired[3].inSumRegion, 0);
  CPagixFormulaArray unpaired = Find(PagixDoc(region + Line("/*S-*/")));
  for (INT_PTR i = 0; i < unpaired.GetSize(); ++i) EXPECT_EQ(unpaired[i].inSumRegion, 0);
}

// ------------------------------------------------------------------ evaluation

TEST_F(PagixFormulas, DefinitionsChecksReinforcementAndSums) {
  struct Case {
    std::string lines;
    const char* expected;   // found in the text after the pass
  } cases[] = {
      {Line("x = 2") + Line("y = x*3 = #.##"), "y = x*3 = 6.00"},
      {Line("sigma = 1,5") + Line("@checkmax(sigma; 2) = 0,00"), "1.50[<2.00]"},
      {Line("sigma = 2,2") + Line("@checkmax(sigma; 2) = 0,00"), "2.20[<2.00 Nicht erf\\'fcllt!]"},
      {Line("@checkmax(2.004; 2) = 0,00"), "2.00[<2.00]"},   // within the tolerance of the decimals
      {Line("@checkmin(3; 2) = 0,0"), "3.0[>2.0]"},
      {Line("@druckeas(4; 12) = 0,00"), "4.52[gew\\'e4hlt: 4 \\f1 \\'c6\\f0  12]"},
      {Line("@druckeasb(2; 10; 15) = 0,00"), "10.47[2-schnittig, \\f1 \\'c6\\f0  10 alle 15.0 cm]"},
      {Line("@max(1; 4; 2) + @min(3; -1) = 0"), "= 3"},
      {Line("/*S+*/") + Line("1") + Line("2") + Line("3") + Line("/*S-*/") + Line("SUMME = 0,00"), "= 6.00"},
      {Line("1") + Line("2") + Line("3") + Line("SUMME(2) = 0,00"), "= 5.00"},
      {Line("SUMME(99) = 0,00"), "= 0.00"},   // only existing formulas count
      // A decimal comma in a summed result counts in full.
      {Line("1,5") + Line("2,25") + Line("Summe(2) = 0,00"), "= 3.75"},
  };
  for (const Case& c : cases) {
    const std::string out = Pass(PagixDoc(c.lines));
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.lines << "\n" << out;
    EXPECT_EQ(out.find("\\ulwave"), std::string::npos) << c.lines << "\n" << out;
  }
  // Without the fonts the reinforcement mark carries the placeholder.
  const std::string plain = "{\\rtf1{\\colortbl ;\\red0\\green0\\blue0;\\red7\\green13\\blue255;}" +
                            Line("@druckeas(4; 12) = 0,00") + "\\cf1 }";
  EXPECT_NE(Pass(plain).find("4.52[gew\\'e4hlt: 4 $SYMBOL_D$ 12]"), std::string::npos);
}

TEST_F(PagixFormulas, WarningsAreMarkedAndRenewedByTheNextPass) {
  const std::string doc = PagixDoc(Line("y = unknown*2 = 0,00") + Line("x = 1") + Line("x = 2") +
                                   Line("@checkmax() = 0,0") + Line("z = 1 [(no warning") + Line("@checkmax(3; 2) = 0"));
  CPagixFormulaArray formulas;
  const std::string first = Pass(doc, &formulas);
  ASSERT_EQ(formulas.GetSize(), 6);
  EXPECT_EQ(formulas[0].warning.m_nCode, 32);
  EXPECT_NE(first.find("\\cf2\\ulwave y = unknown*2 = 0.00[("), std::string::npos) << first;
  EXPECT_EQ(formulas[2].warning.m_nCode, 1) << "a second definition with another value";
  EXPECT_FALSE(formulas[3].warning.m_strText.IsEmpty()) << "a check short of arguments";
  EXPECT_NE(first.find("= 0.0[(Zu wenige Argumente f\\'fcr @checkmax)]"), std::string::npos) << first;
  EXPECT_NE(first.find("z = 1 [(no warning"), std::string::npos) << "a \"[(\" without \")]\" stays";

  // A second pass over the marked text removes the old marks first.
  EXPECT_EQ(Pass(first), first);
  // A third pass whose definitions now agree still shows the same.
  EXPECT_EQ(Pass(Pass(first)), first);

  CRegSettings::GetGlobal().SetInt("Pagix", "bUnknownVar", 0);
  const std::string silent = Pass(first);
  EXPECT_EQ(silent.find("\\ulwave y"), std::string::npos) << silent;
  EXPECT_NE(silent.find("\\cf2 y = unknown*2 = 0.00\\par"), std::string::npos) << silent;
  EXPECT_NE(silent.find("\\cf2\\ulwave x = 2"), std::string::npos) << "other warnings stay";
}

TEST_F(PagixFormulas, ResultsMoveWithMarksBeforeThem) {
  // The unit's bracket stands before the shown result: the check mark takes
  // its place and the result is still written where it was.
  const std::string out = Pass(PagixDoc(Line("@checkmax(1; 2) [kN] = 0,00")));
  EXPECT_NE(out.find("[<2.00] = 1.00"), std::string::npos) << out;
}

TEST_F(PagixFormulas, ParentAndOwnParser) {
  CQORParser parent;
  parent.AddVariable("Pos\\a", "a", "m", 4);
  CTextChunks text = Text(PagixDoc(Line("b = a*2 = 0") + Line("b = 0")));
  CPagixFormulaArray formulas;
  RunFormulaPass(text, RGB(7, 13, 255), formulas, 0, &parent, nullptr);
  EXPECT_NE(text.GetText().Find("b = a*2 = 8"), -1) << text.GetText().GetString();
  EXPECT_EQ(parent.m_Variables.GetCount(), 1) << "the pass's own parser takes the definitions";

  // A text of several blocks is left alone.
  CTextChunks split;
  split.Append("{\\rtf1", 6);
  split.Append("}", 1);
  RunFormulaPass(split, RGB(7, 13, 255), formulas, 0, nullptr, nullptr);
  EXPECT_EQ(split.GetCount(), 2);
  EXPECT_EQ(formulas.GetSize(), 0);
}

}  // namespace
