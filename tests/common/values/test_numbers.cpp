// Number, text and list helpers and the norm names.
#include <NormNames.h>
#include <NumberHelpers.h>
#include <TextHelpers.h>
#include <GridFormats.h>
#include <TextLists.h>
#include <qwinnumber.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Parts(const CStringArray& a) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a[i].GetString());
  return out;
}

TEST(NumberHelpers, InterpolationRoundingAndPowers) {
  const double xs[] = {1, 2, 4}, ys[] = {10, 20, 40};
  struct {
    double x, y;
  } cases[] = {{3, 30}, {1.5, 15}, {1, 0}, {0.5, 0}, {-1, 0}, {4, 40}, {9, 40}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(InterpolateLinear(3, xs, ys, c.x), c.y) << c.x;
  EXPECT_EQ(InterpolateLinear(1, xs, ys, 1), 10);
  EXPECT_EQ(InterpolateLinear(1, xs, ys, 0.5), 0);

  EXPECT_TRUE(IsEqualRounded(0.5, 0.9, 0));
  EXPECT_FALSE(IsEqualRounded(0.4, 0.5, 0));
  EXPECT_TRUE(IsEqualRounded(1.2, 0.9, -2));
  EXPECT_TRUE(IsEqualRounded(1.23449, 1.2341, 3));
  EXPECT_EQ(PowerN(2, 10), 1024);
  EXPECT_EQ(PowerN(2, 0), 1);
  EXPECT_EQ(PowerN(2, -3), 1);
  EXPECT_EQ(NotNegative(-3), 0);
  EXPECT_EQ(DivideByOneMinus(1, 0.5), 2);
  EXPECT_EQ(MakeRampWord(0), (250 << 8) | 50);
  EXPECT_EQ(MakeRampWord(1), (248 << 8) | 52);
  EXPECT_EQ(MakeRampWord(100), (50 << 8) | 250);
}

TEST(NumberHelpers, ListsAtFourDecimalsAndExtremes) {
  EXPECT_EQ(FindValue({3, 1.00004}, 1), 1);
  EXPECT_EQ(FindValue({1.0001}, 1), -1);
  DBLVector list = {1, 2, 1.00004, 3};
  RemoveValue(&list, 1);
  EXPECT_EQ(list, (DBLVector{2, 3}));
  INTVector ints = {4, 7};
  EXPECT_EQ(FindInt(&ints, 7), 1);
  EXPECT_EQ(FindInt(&ints, 5), -1);
  DBLVector distinct = {99};
  GetDistinctX({XY(1.0, 0.0), XY(2.0, 5.0), XY(1.00004, 7.0), XY(3.0, 1.0)}, &distinct);
  EXPECT_EQ(distinct, (DBLVector{1, 2, 3}));
  GetDistinctY({XY(1.0, 0.0), XY(2.0, 5.0), XY(1.0, 0.00001)}, &distinct);
  EXPECT_EQ(distinct, (DBLVector{0, 5}));

  EXPECT_EQ(GetMaxOfIntVector({}), 0);
  EXPECT_EQ(GetMinOfDblVector({4, -2.5, 9}), -2.5);
  EXPECT_EQ(GetMaxOfDblVector({4, -2.5, 9}), 9);
  EXPECT_EQ(GetMinOfIntVector({3, -1}), -1);
  EXPECT_EQ(GetMaxY({XY(1.0, 7.0)}), 7);
  XYVector pts = {XY(1.0, 5.0), XY(-2.0, 3.0)};
  EXPECT_EQ(GetMaxX(pts), 1);
  EXPECT_EQ(GetMinX(pts), -2);
  EXPECT_EQ(GetMinY(pts), 3);
  fXYVector fpts = {fXY(1.5f, 2.0f), fXY(-1.0f, 4.0f)};
  EXPECT_EQ(GetMaxXf(fpts), 1.5f);
  EXPECT_EQ(GetMinXf(fpts), -1.0f);
  EXPECT_EQ(GetMaxYf(fpts), 4.0f);
  EXPECT_EQ(GetMinYf(fpts), 2.0f);
  fXYVector copy = {fXY()};
  CopyPairList(fpts, &copy);
  ReversePairList(&copy);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].x, -1.0f);
}

TEST(NormNames, Table) {
  EXPECT_STREQ(GetNormName(9, 0), "DIN 1053");
  EXPECT_STREQ(GetNormName(10, 0), "DIN 1053 100");
  EXPECT_STREQ(GetNormName(15, 0), "SIA 266:2003");
  EXPECT_STREQ(GetNormName(28, 0), "EC7");
  EXPECT_STREQ(GetNormName(32, 1), "EC5");
  EXPECT_STREQ(GetNormName(32, 0), "EC5 NA (DE)");
  EXPECT_STREQ(GetNormName(31, 0), "EC3 NA (DE)");
  EXPECT_STREQ(GetNormName(30, 1), "EC2");
  for (int code : {1, 29, 33, 36, -1}) EXPECT_STREQ(GetNormName(code, code == 29), "DIN 1045-1") << code;
}

TEST(TextLists, NumberTexts) {
  EXPECT_STREQ(DoubleToString(2.5, 2), "2.50");
  EXPECT_STREQ(DoubleToString(2.5, 0), "3");
  EXPECT_EQ(DoubleToInt(2.5), 3);
  EXPECT_EQ(DoubleToInt(3.5), 4);
  EXPECT_STREQ(IntToString(-255, 10), "-255");
  EXPECT_STREQ(IntToString(255, 16), "ff");
  EXPECT_STREQ(IntToString(-1, 16), "ffffffff");
  EXPECT_STREQ(IntToString(5, 2), "101");
  EXPECT_STREQ(Int64ToString(-9000000000LL, 10), "-9000000000");
  EXPECT_STREQ(Int64ToString(INT64_MIN, 10), "-9223372036854775808");
  EXPECT_EQ(StringToDouble("1,5"), 1.5);
  EXPECT_EQ(StringToDouble("abc"), 0);
  EXPECT_EQ(StringToInt(" 42x"), 42);
  EXPECT_STREQ(ReplaceText("a-b-c", "-", "--"), "a--b--c");
  EXPECT_TRUE(IsDigits(""));
  EXPECT_FALSE(IsDigits("12a"));
  EXPECT_FALSE(IsDigits("-1"));
  EXPECT_STREQ(LoadText(999999), "");
}

TEST(TextLists, FitText) {
  struct {
    const char* text;
    int width, alignment;
    bool cut, mark;
    const char* result;
  } cases[] = {
      {"ab", 5, 0, false, false, "ab..."}, {"ab", 5, 1, false, false, "...ab"},
      {"ab", 5, 2, false, false, "..ab."}, {"ab", 6, 2, false, false, "..ab.."},
      {"ab", 5, -3, false, false, "ab..."}, {"abcdef", 4, 0, true, true, "abc~"},
      {"abcdef", 4, 0, true, false, "abcd"}, {"abcdef", 4, 0, false, true, "abcdef"},
      {"abcd", 4, 1, true, true, "abcd"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(FitText(c.text, c.width, c.alignment, '.', c.cut, c.mark), c.result) << c.text << c.width;
}

TEST(TextLists, SplittingAndLists) {
  struct {
    const char* text;
    char sep;
    std::vector<std::string> parts;
  } cases[] = {
      {"a, b,,c", ',', {"a", "b", "", "c"}}, {"a;", ';', {"a"}}, {";a", ';', {"", "a"}},
      {"  ", ';', {"  "}}, {"", ';', {}}, {" a ; b ", ';', {" a ", "b"}},
  };
  for (const auto& c : cases) {
    CStringArray parts;
    parts.Add("old");
    SplitString(c.text, c.sep, &parts);
    EXPECT_EQ(Parts(parts), c.parts) << c.text;
    EXPECT_EQ(CountTokens(c.text, c.sep), (int)c.parts.size()) << c.text;
  }
  EXPECT_EQ(CountTokens("x|y|z", '|'), 3);

  CStringArray list;
  AddStrings(&list, "A", "b", "A", "a");
  EXPECT_EQ(RemoveDuplicates(&list), 3);
  EXPECT_EQ(Parts(list), (std::vector<std::string>{"A", "b", "a"}));
  SortTextArray(&list, false);
  EXPECT_EQ(Parts(list), (std::vector<std::string>{"A", "a", "b"}));
  SortTextArray(&list, true);
  EXPECT_EQ(Parts(list), (std::vector<std::string>{"b", "a", "A"}));
  STRVector strings = MakeStringVector("x", "y", "z");
  EXPECT_EQ(strings.size(), 3u);
  STRVector target = {"old"};
  EXPECT_TRUE(CopyVector(strings, &target));
  EXPECT_EQ(target.size(), 3u);
  EXPECT_TRUE(ContainsInt(3, {1, 3}));
  EXPECT_FALSE(ContainsInt(2, {}));
}

TEST(TextHelpers, SearchTrimAndNumbers) {
  CStringArray names;
  AddStrings(&names, "IPE", "HEB");
  CString heb = "heb";
  EXPECT_EQ(FindNoCase(&names, &heb), 1);
  std::vector<const char*> cnames = {"IPE", "HEB"};
  EXPECT_EQ(FindText(&cnames, "heb", 1), -1);
  EXPECT_EQ(FindText(&cnames, "heb", 0), 1);
  std::vector<const char*> none;
  EXPECT_EQ(FindText(&none, "heb", 0), -1);

  EXPECT_STREQ(TrimLeadingBlanks("  a b "), "a b ");
  EXPECT_STREQ(TrimLeadingBlanks("\t a"), "\t a");
  EXPECT_STREQ(TrimLeadingBlanks("   "), "");

  CString letters;
  int number = -1;
  SplitTextAndNumber("L 100x50x10", &letters, &number);
  EXPECT_STREQ(letters, "L xx");
  EXPECT_EQ(number, 1005010);
  SplitTextAndNumber("abc", &letters, &number);
  EXPECT_EQ(number, 0);
  DigitsToInt("a1b2", &number);
  EXPECT_EQ(number, 12);
  DigitsToInt("none", &number);
  EXPECT_EQ(number, 0);

  DBLVector numbers = {7};
  ExtractNumbers("3,5 m; 12 kN", &numbers);
  EXPECT_EQ(numbers, (DBLVector{3.5, 12}));
  ExtractNumbers("-2,5 and 1.2.3 and ,.", &numbers);
  EXPECT_EQ(numbers, (DBLVector{2.5, 1.2, 0}));
  ExtractNumbers("kein Wert", &numbers);
  EXPECT_TRUE(numbers.empty());
}

class TextHelperFiles : public QorTestFolder {};

TEST_F(TextHelperFiles, FileNamesFoldersAndExistence) {
  EXPECT_STREQ(GetFileName("C:\\a\\b.txt"), "b.txt");
  EXPECT_STREQ(GetFileName("b"), "b");
  EXPECT_STREQ(GetFileFolder("C:\\a\\b.txt"), "C:\\a\\");
  EXPECT_STREQ(GetFileFolder("b.txt"), "");

  QorWriteFile(m_dir.Os("file.txt"), "x");
  EXPECT_TRUE(FileExists(m_dir.Win("file.txt").c_str()));
  EXPECT_TRUE(FileExists("file.txt"));
  EXPECT_FALSE(FileExists(m_dir.Win("missing.txt").c_str()));
  EXPECT_FALSE(FileExists(m_dir.WinPath().c_str()));   // a folder is no file
  EXPECT_FALSE(FileExists(""));
  QorWriteFile(m_dir.Os("secret.txt"), "x");
  chmod(m_dir.Os("secret.txt").c_str(), 0);
  if (geteuid() != 0) {
    EXPECT_FALSE(FileExists("secret.txt"));
  }

  EXPECT_TRUE(CreateFolderPath("D:\\"));
  EXPECT_TRUE(CreateFolderPath(m_dir.WinPath().c_str()));
  EXPECT_TRUE(CreateFolderPath(m_dir.Win("x\\y\\z").c_str()));
  struct stat st;
  EXPECT_EQ(stat(m_dir.Os("x/y/z").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_TRUE(CreateFolderPath("rel\\sub"));
  EXPECT_EQ(stat(m_dir.Os("rel/sub").c_str(), &st), 0);
  EXPECT_FALSE(CreateFolderPath(m_dir.Win("file.txt\\sub").c_str()));
}

}  // namespace

// Numbers shown to people round half away from zero on the decimal value
// they were typed or computed as, not on their binary approximation
// (0.175 is stored just below 0.175, 15.3·1.41/2 comes out just below
// 10.7865): the one rule of QorFixedText, which the number texts, the grid
// cells and the sketch labels all take.
TEST(TextLists, NumbersRoundHalfAwayFromZeroOnTheirDecimalValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{0.175, 2, "0.18"},   {0.365, 2, "0.37"},      {10.7865, 3, "10.787"}, {15.3 * 1.41 / 2, 3, "10.787"},
               {-0.175, 2, "-0.18"}, {2.675, 2, "2.68"},      {1.005, 2, "1.01"},     {0.125, 2, "0.13"},
               {2.5, 0, "3"},        {-2.5, 0, "-3"},         {999.995, 2, "1000.00"}, {0.005, 2, "0.01"},
               // No x.xx5: as before.
               {0.174, 2, "0.17"},   {0.1749, 2, "0.17"},     {1.0049, 2, "1.00"},    {-0.176, 2, "-0.18"},
               {12.0, 2, "12.00"},   {0.0, 2, "0.00"},        {-0.001, 2, "0.00"},    {-0.0, 1, "0.0"},
               {1e-20, 2, "0.00"},   {123456.789, 1, "123456.8"}, {7.0, 0, "7"},
               // The 15 digits round to the nearest, a binary tie to even,
               // before the decimals round half away from zero.
               {123456789012345.5, 0, "123456789012346"}, {123456789012344.5, 0, "123456789012344"},
               {999999999999999.5, 0, "1000000000000000"}, {999999999999999.4, 0, "999999999999999"},
               {-99999999999999.95, 1, "-100000000000000.0"}, {0.1 + 0.2, 15, "0.300000000000000"},
               {1e-13, 13, "0.0000000000001"},             {9.9999999999999e-14, 13, "0.0000000000001"},
               {4.9e-324, 2, "0.00"},                        {-1e22, 1, "-10000000000000000000000.0"},
               {1234567890123456789.0, 0, "1234567890123460000"}, {5e-324, 323, "0.0000000000000000000000000000000000000000"}};
  const CGridNumberFormat cell("%.2lf m", true), wide("%.3lf kN", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(QorFixedText(c.value, c.decimals), c.text);
    EXPECT_STREQ(DoubleToString(c.value, c.decimals), c.text);
    if (c.decimals == 2) {
      EXPECT_STREQ(cell.PrintDouble(c.value), (std::string(c.text) + " m").c_str());
    }
    if (c.decimals == 3) {
      EXPECT_STREQ(wide.PrintDouble(c.value), (std::string(c.text) + " kN").c_str());
    }
  }
  EXPECT_EQ(QorFixedText(NAN, 2), "nan");
  EXPECT_EQ(QorFixedText(-INFINITY, 2), "-inf");
  EXPECT_EQ(QorFixedText(1e300, 2).size(), 304u);
  EXPECT_EQ(QorFixedText(DBL_MAX, 0), "179769313486232" + std::string(294, '0'));
  EXPECT_EQ(QorRoundDecimal(0.175, 2), 0.18);
  EXPECT_EQ(QorRoundDecimal(-2.675, 2), -2.68);
  EXPECT_FALSE(std::signbit(QorRoundDecimal(-0.001, 2)));
  EXPECT_EQ(QorRoundDecimal(1e300, 2), 1e300);
  EXPECT_EQ(QorRoundDecimal(123456789.123456789, 30), 123456789.123457);
}

// A utilisation above 1 never reads 1 or less: it takes the places it
// needs to read above 1, as a fraction and in per cent; at 1 and below it
// keeps its places (0.99995 rounds to 1.0000, which is no utilisation
// above 1 shown as 1); beyond the most places it reads 1 and the last place
// up. Every output formats its utilisations here.
TEST(TextLists, AUtilisationAboveOneNeverReadsAsOne) {
  const struct {
    double value;
    int decimals;
    const char* text;
    const char* percent;   // at decimals - 2 places of the per cent, 1 at least
  } cases[] = {
      {0.44, 2, "0.44", "44.0"},
      {0.99995, 4, "1.0000", "100.00"},
      {0.996, 2, "1.00", "99.6"},
      {1.0, 2, "1.00", "100.0"},
      {1.0, 4, "1.0000", "100.00"},
      {1.000002, 2, "1.000002", "100.0002"},
      {1.000002, 4, "1.000002", "100.0002"},
      {1.0002, 2, "1.0002", "100.02"},
      {1.0001953125, 2, "1.0002", "100.02"},
      {1.0001953125, 3, "1.0002", "100.02"},
      {1.00049, 3, "1.0005", "100.05"},
      {1.005, 2, "1.01", "100.5"},
      {1.317723, 4, "1.3177", "131.77"},
      {1.000000000004, 2, "1.000000000004", "100.0000000004"},
      // Above 1 by less than the twelfth place: 1 and the last place up.
      {1.0000000000000002, 2, "1.000000000001", "100.0000000001"},
      {std::nextafter(1.0, 2.0), 4, "1.000000000001", "100.0000000001"},
      {1000.0, 2, "1000.00", "100000.0"},
      {0.0, 2, "0.00", "0.0"},
      {-0.5, 2, "-0.50", "-50.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(QorUtilisationText(c.value, c.decimals), c.text);
    EXPECT_EQ(QorUtilisationText(c.value, std::max(c.decimals - 2, 1), true), c.percent);
    // Read back, the text is above 1 exactly where the value is.
    EXPECT_EQ(std::strtod(c.text, nullptr) > 1.0, c.value > 1.0);
    EXPECT_EQ(std::strtod(c.percent, nullptr) > 100.0, c.value > 1.0);
  }
  EXPECT_EQ(QorUtilisationText(NAN, 2), "nan");
  EXPECT_EQ(QorUtilisationText(INFINITY, 1, true), "inf");
}

// The rule against a second reckoning of it in whole numbers, from
// printf's 15 digits, on values of every kind the rounding meets: typed
// decimals and their halves, products of them, 15-digit numbers and a half
// (a binary tie at the 16th digit), and any mantissa from 1e-16 to 1e15.
TEST(TextLists, NumbersRoundAsTheirFifteenDigitsSay) {
  auto expected = [](double value, int decimals, std::string* text) {
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.14e", std::fabs(value));
    uint64_t digits = 0;
    const char* p = sci;
    for (; *p != 'e'; ++p)
      if (*p != '.') digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    const int shift = std::atoi(p + 1) - 14 + decimals;   // value * 10^decimals = digits * 10^shift
    if (shift > 4) return false;                            // beyond 64 bits
    uint64_t whole = 0;
    if (shift >= 0) {
      whole = digits;
      for (int i = 0; i < shift; ++i) whole *= 10;
    } else if (shift >= -15) {
      uint64_t unit = 1;
      for (int i = 0; i < -shift; ++i) unit *= 10;
      whole = digits / unit + ((digits % unit) * 2 >= unit ? 1 : 0);
    }
    std::string s = std::to_string(whole);
    if (s.size() <= static_cast<size_t>(decimals)) s.insert(0, static_cast<size_t>(decimals) + 1 - s.size(), '0');
    if (decimals > 0) s.insert(s.size() - static_cast<size_t>(decimals), ".");
    *text = (value < 0 && whole != 0 ? "-" : "") + s;
    return true;
  };
  std::mt19937_64 random(20261215);
  auto below = [&](uint64_t n) { return random() % n; };
  auto tens = [](int n) { return std::pow(10.0, n); };
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    double value = 0;
    switch (i % 5) {
      case 0: value = static_cast<double>(below(2000000000)) / tens(static_cast<int>(below(8))); break;
      case 1: value = (static_cast<double>(below(200000)) + 0.5) / tens(static_cast<int>(below(6))); break;
      case 2: value = static_cast<double>(below(100000)) / 100 * static_cast<double>(below(1000)) / 100 / static_cast<double>(1 + below(4)); break;
      case 3: value = static_cast<double>(below(1000000000000000)) + 0.5; break;
      default: value = std::ldexp(static_cast<double>(random() >> 11), -53) * tens(static_cast<int>(below(32)) - 16); break;
    }
    if (random() & 1) value = -value;
    const int decimals = static_cast<int>(below(21));
    std::string text;
    if (!expected(value, decimals, &text)) continue;
    ++compared;
    const std::string ours = QorFixedText(value, decimals);
    if (ours != text) {
      ADD_FAILURE() << std::setprecision(17) << value << " to " << decimals << ": " << ours << ", not " << text;
      break;
    }
    const double rounded = QorRoundDecimal(value, decimals), read = std::strtod(text.c_str(), nullptr);
    if (std::memcmp(&rounded, &read, sizeof read) != 0) {
      ADD_FAILURE() << std::setprecision(17) << value << " to " << decimals << ": " << rounded << ", not " << read;
      break;
    }
  }
  EXPECT_GT(compared, 120000);
}
