// The expression evaluator through CQORParser::Evaluate: grammar, operator
// rewriting and every kind of malformed input.
#include <CDouble.h>
#include <FormulaEvaluator.h>
#include <QORParser.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Outcome {
  bool ok = false;
  double value = 0;
  std::vector<int> codes;
  std::vector<std::string> texts;
};

Outcome EvalFormula(CQORParser& parser, const std::string& formula) {
  Outcome out;
  double value = -12345;
  out.ok = parser.Evaluate(formula.c_str(), &value) != FALSE;
  out.value = value;
  for (INT_PTR i = 0; i < parser.m_Warnings.GetSize(); ++i) {
    out.codes.push_back(parser.m_Warnings[i].m_nCode);
    out.texts.push_back(parser.m_Warnings[i].m_strText.GetString());
  }
  if (!out.ok) {
    EXPECT_EQ(value, -12345) << formula << ": a failed evaluation must not write the result";
  }
  return out;
}

struct Good {
  const char* formula;
  double value;
  std::vector<int> codes;
};

TEST(FormulaEvaluator, ValuesOfWellFormedFormulas) {
  const Good cases[] = {
      // precedence and associativity
      {"2+3*4", 14, {}},
      {"(2+3)*4", 20, {}},
      {"10-4-3", 3, {}},
      {"8/4/2", 1, {}},
      {"2^3^2", 64, {}},
      {"2*3^2", 18, {}},
      // unary minus binds looser than ^, there is no unary plus
      {"-2^2", -4, {}},
      {"2^-1", 0.5, {}},
      {"--3", 3, {}},
      {"3--2", 5, {}},
      {"-(1+2)*2", -6, {}},
      // decimal commas and points
      {"2,5*2", 5, {}},
      {"max(1,5;2)", 2, {}},
      {".5*4", 2, {}},
      {"1e5", 100000, {}},
      {"1E2+1", 101, {}},
      {"0/0.5", 0, {}},
      // statements, groups and assignments
      {"1;2;3", 3, {}},
      {"(a=2; a*3)", 6, {32}},
      {"x=5; x*2", 10, {32}},
      {"a = b = 3; a+b", 6, {32, 32}},
      {"a=3; a*=2", 6, {32}},
      {"a=8; a/=2", 4, {32}},
      // comparisons chain on their 0/1 results; logic is 0/1
      {"2 < 3 == 1", 1, {}},
      {"1 < 2 < 3", 1, {}},
      {"3 > 2 > 1", 0, {}},
      {"2 <= 2", 1, {}},
      {"2 >= 3", 0, {}},
      {"1 != 1", 0, {}},
      {"2 && 3", 1, {}},
      {"0 && 1", 0, {}},
      {"0 || 0", 0, {}},
      {"0 || 7", 1, {}},
      {"!0", 1, {}},
      {"!5", 0, {}},
      {"!0+1", 2, {}},
      // Fortran-style operators in the two spellings that are rewritten
      {"1.lt.2", 1, {}},
      {"2 .GE. 3 .OR. .TRUE.", 1, {}},
      {"1 .EQ. 1 .and. .false.", 0, {}},
      {"3.ne.3", 0, {}},
      // constants and undefined names
      {"pi", 3.141592653589793, {}},
      {"e", 2.718281828459045, {}},
      {"sin", 0, {32}},
      {"a_1 + A_1", 0, {32, 32}},
      {"b*2", 0, {32}},
      // overflow of a result is no error
      {"10^400", std::numeric_limits<double>::infinity(), {}},
  };
  for (const Good& c : cases) {
    CQORParser parser;
    Outcome out = EvalFormula(parser, c.formula);
    EXPECT_TRUE(out.ok) << c.formula << (out.texts.empty() ? "" : ": " + out.texts.back());
    EXPECT_DOUBLE_EQ(out.value, c.value) << c.formula;
    EXPECT_EQ(out.codes, c.codes) << c.formula;
  }
}

struct Bad {
  std::string formula;
  std::vector<int> codes;
  const char* lastText;
};

TEST(FormulaEvaluator, MalformedFormulasFailWithTheirCodeAndMessage) {
  const Bad cases[] = {
      {"", {128}, "Unerwartetes Symbol: <end of expression>"},
      {"   ", {128}, "Unerwartetes Symbol: <end of expression>"},
      {"2+", {128}, "Unerwartetes Symbol: <end of expression>"},
      {"+3", {128}, "Unerwartetes Symbol: +"},
      {"a=1;", {32, 128}, "Unerwartetes Symbol: <end of expression>"},
      {"*2", {128}, "Unerwartetes Symbol: *"},
      {"3 4", {256}, "Unerwartete Zeichen: 4"},
      {"(1))", {256}, "Unerwartete Zeichen: )"},
      {"(1;2", {512}, "')' erwartet."},
      {"((1)", {512}, "')' erwartet."},
      {"sin(1;2)", {512}, "')' erwartet."},
      {"max(1)", {512}, "';' erwartet."},
      {"if(1;2)", {512}, "';' erwartet."},
      {"foo(1)", {16}, "'foo' nicht implementiert."},
      {"Sin(1)", {16}, "'Sin' nicht implementiert."},
      {"1/0", {64}, "Division durch Null."},
      {"0 && 1/0", {64}, "Division durch Null."},
      {"a=1; a/=0", {32, 64}, "Division durch Null."},
      // the rewrite puts blanks around every sign, which splits "+=" and "-="
      {"a=2; a+=3", {32, 128}, "Unerwartetes Symbol: ="},
      {"a=2; a-=3", {32, 128}, "Unerwartetes Symbol: ="},
      {"1e-5", {4}, "Fehlerhaftes Zahlenformat: '1e'"},
      {"1.2.3", {4}, "Fehlerhaftes Zahlenformat: '1.2.3'"},
      {"1e999", {4}, "Fehlerhaftes Zahlenformat: '1e999'"},
      {"a.Lt.b", {8}, "Unerlaubtes Zeichen ('.')"},
      {"_a", {8}, "Unerlaubtes Zeichen ('_')"},
      {"Gruppe\\x", {8}, "Unerlaubtes Zeichen ('\\')"},
      {"1 % 2", {8}, "Unerlaubtes Zeichen ('%')"},
      {"1 & 2", {8}, "Unerlaubtes Zeichen ('&')"},
      {"1 | 2", {8}, "Unerlaubtes Zeichen ('|')"},
      {"a[1]", {8}, "Unerlaubtes Zeichen ('[')"},
      {"2 \xC3\xA4 3", {8}, "Unerlaubtes Zeichen ('\xC3\xA4')"},
      {"2\x80", {8}, "Unerlaubtes Zeichen ('\x80')"},
      {"1\x01", {8}, "Unerlaubtes Zeichen (ASCII 1)"},
      {"sqrt(0-4)", {4}, "Fehler in sqrt"},
  };
  for (const Bad& c : cases) {
    CQORParser parser;
    Outcome out = EvalFormula(parser, c.formula);
    EXPECT_FALSE(out.ok) << c.formula;
    EXPECT_EQ(out.codes, c.codes) << c.formula;
    ASSERT_FALSE(out.texts.empty()) << c.formula;
    EXPECT_EQ(out.texts.back(), c.lastText) << c.formula;
  }
}

TEST(FormulaEvaluator, VeryLongAndDeeplyNestedTextsNeverCrash) {
  CQORParser parser;
  std::string sum = "1";
  for (int i = 0; i < 100000; ++i) sum += "+1";
  Outcome out = EvalFormula(parser, sum);
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.value, 100001);

  std::string nested = std::string(200, '(') + "1" + std::string(200, ')');
  out = EvalFormula(parser, nested);
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.value, 1);

  for (const std::string& deep : {std::string(100000, '(') + "1" + std::string(100000, ')'),
                                  std::string(100000, '-') + "1", std::string(100000, '!') + "1",
                                  std::string(100000, '(')}) {
    out = EvalFormula(parser, deep);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.codes, std::vector<int>{128});
  }

  std::string names;
  for (int i = 0; i < 2000; ++i) names += "v" + std::to_string(i) + "=" + std::to_string(i) + ";";
  out = EvalFormula(parser, names + "v1999+v1");
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.value, 2000);
  EXPECT_EQ(out.codes.size(), 2000u);
}

TEST(FormulaEvaluator, RaisesEnglishTextsAndKeepsStateAcrossTexts) {
  struct Case {
    const char* text;
    const char* raised;
  } cases[] = {
      {"", "Unexpected token: <end of expression>"},
      {"3 4", "Unexpected text at end of expression: 4"},
      {"(1", "')' expected."},
      {"foo(1)", "Function 'foo' not implemented."},
      {"1/0", "Divide by zero"},
      {"1.2.3", "Bad numeric literal: 1.2.3"},
      {"1 $", "Unexpected character: $"},
      {"1\x02", "Unexpected character (decimal 2)"},
  };
  for (const Case& c : cases) {
    CFormulaEvaluator evaluator(c.text);
    try {
      evaluator.Evaluate();
      ADD_FAILURE() << c.text << " did not raise";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.raised) << c.text;
    }
  }

  CFormulaEvaluator evaluator("a = 4");
  EXPECT_EQ(evaluator.Evaluate(), 4);
  EXPECT_EQ(evaluator.Evaluate("a * 2"), 8);
  EXPECT_EQ(evaluator.m_codes, std::vector<int>{32});
  EXPECT_EQ(evaluator.Evaluate("a += 1; a -= 3; a"), 2);
  // A sign directly before a digit starts a number where an operand is due.
  EXPECT_EQ(CFormulaEvaluator("-2^2").Evaluate(), 4);
}

TEST(FormulaEvaluator, RewritesOperatorsBeforeEvaluation) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"1-2+3", "1 - 2 + 3"},
      {"x*.5", "x*0.5"},
      {".5", "0.5"},
      {"1,5", "1.5"},
      {"a#b", "a0.b"},
      {"a.lt.b.AND.c.GE.d", "a<b&&c>=d"},
      {"a.Lt.b", "a0.Lt0.b"},
      {"1e-5", "1e - 5"},
  };
  for (const Case& c : cases) {
    CString text = c.in;
    RewriteFormulaOperators(text);
    EXPECT_STREQ(text, c.out) << c.in;
  }
}

}  // namespace
