// The evaluator's function tables and the angle unit read from the registry.
#include <numbers>
#include <FormulaFunctions.h>
#include <QORParser.h>
#include <qortest.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>

namespace {


class FormulaFunctions : public QorTestFolder {
 protected:
  void SetAngleUnit(const char* unit) {
    HKEY key = NULL;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\QOR\\Borvik2005", 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                             &key, NULL),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "angleUnit", 0, REG_SZ, (const BYTE*)unit, (DWORD)strlen(unit) + 1),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  double Eval(const std::string& formula) {
    double value = NAN;
    EXPECT_TRUE(m_parser.Evaluate(formula.c_str(), &value))
        << formula << ": " << (m_parser.m_Warnings.GetSize() ? m_parser.m_Warnings[0].m_strText.GetString() : "");
    return value;
  }

  void ExpectFailure(const std::string& formula, int code, const char* text) {
    double value = 0;
    EXPECT_FALSE(m_parser.Evaluate(formula.c_str(), &value)) << formula;
    ASSERT_EQ(m_parser.m_Warnings.GetSize(), 1) << formula;
    EXPECT_EQ(m_parser.m_Warnings[0].m_nCode, code) << formula;
    EXPECT_STREQ(m_parser.m_Warnings[0].m_strText, text) << formula;
  }

  CQORParser m_parser;
};

TEST_F(FormulaFunctions, ValuesInRadians) {
  struct Case {
    const char* formula;
    double value;
  } cases[] = {
      {"abs(-2)", 2}, {"sin(pi/2)", 1}, {"cos(0)", 1}, {"tan(pi/4)", 1}, {"cot(pi/4)", 1},
      {"asin(1)", std::numbers::pi / 2}, {"acos(1)", 0}, {"atan(1)", std::numbers::pi / 4}, {"acot(0)", std::numbers::pi / 2},
      {"acot(-1)", 3 * std::numbers::pi / 4}, {"sinh(0)", 0}, {"cosh(0)", 1}, {"tanh(0)", 0},
      {"coth(1)", 1 / std::tanh(1.0)}, {"arsinh(0)", 0}, {"arcosh(1)", 0}, {"artanh(0)", 0},
      {"arcoth(2)", 0.5 * std::log(3.0)}, {"exp(1)", std::exp(1.0)}, {"log(e)", 1}, {"log10(1000)", 3},
      {"sqrt(16)", 4}, {"sqrt(-0)", 0}, {"ceil(-2.7)", -2}, {"floor(-2.7)", -3}, {"int(-2.7)", -2},
      {"int(1e300)", 2147483647}, {"rad(180)", std::numbers::pi}, {"grad(pi)", 180}, {"min(3;3)", 3}, {"min(4;3)", 3},
      {"max(1;2)", 2}, {"mod(-7;3)", -1}, {"mod(7,5;2)", 1.5}, {"pow(2;10)", 1024}, {"if(0;1;2)", 2},
      {"if(3;1;2)", 1}, {"if(1>2;1;2)", 2}, {"ndate(1;3;2000) - ndate(29;2;2000)", 1},
      {"ndate(29;2;2000) - ndate(1;1;2000)", 59}, {"ndate(1;1;2001) - ndate(31;12;2000)", 1},
      // A year beyond the int range saturates its day count without overflowing.
      {"ndate(1;1;20200000)", 2147483647.0 + 428 + 1 - 621049},
  };
  for (const auto& c : cases) EXPECT_NEAR(Eval(c.formula), c.value, 1e-12) << c.formula;
  EXPECT_EQ(Eval("log(0)"), -INFINITY);
  EXPECT_EQ(Eval("log10(0)"), -INFINITY);
  EXPECT_TRUE(std::isnan(Eval("arcosh(0.5)")));
}

TEST_F(FormulaFunctions, DomainErrorsAreReportedWithCode4) {
  ExpectFailure("asin(1.5)", 4, "Fehler in asin");
  ExpectFailure("acos(-2)", 4, "Fehler in acos");
  ExpectFailure("log(-1)", 4, "Fehler in log");
  ExpectFailure("log10(-1)", 4, "Fehler in log10");
  ExpectFailure("sqrt(-1)", 4, "Fehler in sqrt");
  ExpectFailure("mod(7;0)", 4, "Divide by zero in mod");
  // "roll" draws once per roll: a count beyond its limit fails at once
  // instead of drawing for seconds.
  ExpectFailure("roll(9e9;6)", 4, "Fehler in roll");
  ExpectFailure("roll(" + std::to_string(kMaxFormulaRolls + 1) + ";6)", 4, "Fehler in roll");
  EXPECT_EQ(Eval("roll(" + std::to_string(kMaxFormulaRolls) + ";1)"), kMaxFormulaRolls);
  m_parser.AddVariable("x", "", "", 0);
  ExpectFailure("if(x;1/x;0)", 64, "Division durch Null.");   // both branches are evaluated
}

TEST_F(FormulaFunctions, EveryFunctionTakesExactlyItsArgumentCount) {
  struct Table {
    std::vector<std::string> names;
    int count;
  } tables[3];
  for (const auto& f : GetOneArgFunctions()) tables[0].names.push_back(f.first);
  for (const auto& f : GetTwoArgFunctions()) tables[1].names.push_back(f.first);
  for (const auto& f : GetThreeArgFunctions()) tables[2].names.push_back(f.first);
  EXPECT_EQ(tables[0].names.size(), 28u);
  EXPECT_EQ(tables[1].names.size(), 5u);
  EXPECT_EQ(tables[2].names.size(), 2u);
  for (int t = 0; t < 3; ++t) {
    int count = t + 1;
    for (const std::string& name : tables[t].names) {
      std::string args = "0,5";
      for (int i = 1; i < count; ++i) args += ";2";
      double value = 0;
      m_parser.Evaluate((name + "(" + args + ")").c_str(), &value);
      for (INT_PTR i = 0; i < m_parser.m_Warnings.GetSize(); ++i)
        EXPECT_NE(m_parser.m_Warnings[i].m_nCode, 512) << name;
      ExpectFailure(name + "(" + args + ";1)", 512, "')' erwartet.");
      if (count > 1) ExpectFailure(name + "(1)", 512, "';' erwartet.");
      ExpectFailure(name + "()", 128, "Unerwartetes Symbol: )");
    }
  }
}

TEST_F(FormulaFunctions, RandomFunctionsStayInTheirRange) {
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(Eval("rand(1)"), 0);
    EXPECT_EQ(Eval("rand(0)"), 0);
    EXPECT_EQ(Eval("rand(-5)"), 0);
    double r = Eval("rand(6,9)");
    EXPECT_TRUE(r >= 0 && r <= 5 && r == std::floor(r)) << r;
    EXPECT_EQ(Eval("percent(100)"), 1);
    EXPECT_EQ(Eval("percent(1)"), 0);
    EXPECT_EQ(Eval("percent(0)"), 0);
    double p = Eval("percent(50)");
    EXPECT_TRUE(p == 0 || p == 1);
    double roll = Eval("roll(3;6)");
    EXPECT_TRUE(roll >= 3 && roll <= 18 && roll == std::floor(roll)) << roll;
    EXPECT_EQ(Eval("roll(2;0)"), 2);
    EXPECT_EQ(Eval("roll(0;6)"), 0);
  }
}

TEST_F(FormulaFunctions, DegreesFromTheRegistry) {
  SetAngleUnit("1");
  EXPECT_EQ(GetAngleUnit(), 1);
  EXPECT_NEAR(Eval("sin(90)"), 1, 1e-12);
  EXPECT_NEAR(Eval("atan(1)"), 45, 1e-12);
  EXPECT_NEAR(Eval("acot(0)"), 90, 1e-12);
  EXPECT_NEAR(Eval("cot(45)"), 1, 1e-12);
  EXPECT_NEAR(Eval("grad(pi)"), 180, 1e-12);
  EXPECT_NEAR(Eval("rad(180)"), std::numbers::pi, 1e-12);
  // Read once: a later change shows only after the cache is reset.
  SetAngleUnit("2");
  EXPECT_EQ(GetAngleUnit(), 1);
  QorPlatformResetForTests();
  EXPECT_EQ(GetAngleUnit(), 2);
}

TEST_F(FormulaFunctions, GonFromTheRegistry) {
  SetAngleUnit("2");
  EXPECT_NEAR(Eval("cos(200)"), -1, 1e-12);
  EXPECT_NEAR(Eval("asin(1)"), 100, 1e-12);
  EXPECT_NEAR(Eval("tan(50)"), 1, 1e-12);
}

TEST_F(FormulaFunctions, RadiansWithoutOrWithAnUnknownValue) {
  EXPECT_EQ(GetAngleUnit(), 0);
  EXPECT_NEAR(Eval("sin(pi/2)"), 1, 1e-12);
  QorPlatformResetForTests();
  SetAngleUnit("7");
  EXPECT_EQ(GetAngleUnit(), 7);
  EXPECT_NEAR(Eval("sin(pi/2)"), 1, 1e-12);
  QorPlatformResetForTests();
  SetAngleUnit("Grad");
  EXPECT_EQ(GetAngleUnit(), 0);
}

TEST_F(FormulaFunctions, ARegistryTheUserCannotWriteStillGivesItsUnit) {
  SetAngleUnit("1");
  std::string file = m_dir.Os("registry") + "/HKEY_CURRENT_USER.reg";
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(chmod(m_dir.Os("registry").c_str(), 0555), 0);
  QorPlatformResetForTests();
  EXPECT_EQ(GetAngleUnit(), 1);
  EXPECT_NEAR(Eval("sin(90)"), 1, 1e-12);
  chmod(m_dir.Os("registry").c_str(), 0755);
  chmod(file.c_str(), 0644);
}

}  // namespace
