#include <afxstr.h>

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QOR_PRINTF_FORMAT(1, 2) CString Fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString s;
  s.FormatV(format, args);
  va_end(args);
  return s;
}

TEST(CStringFormat, PrintsLikePrintf) {
  long lv = -1234567890123L;
  const struct {
    CString got;
    const char* want;
  } cases[] = {
      {Fmt("%s %d %.2f", "abc", -7, 3.14159), "abc -7 3.14"},
      {Fmt("%ld|%5.1lf|%-4d|%04d", lv, 2.25, 5, 42), "-1234567890123|  2.2|5   |0042"},
      {Fmt("%x %X %o %c %%", 255u, 255u, 8u, 'z'), "ff FF 10 z %"},
      {Fmt("%g %e", 0.5, 1e10), "0.5 1.000000e+10"},
      {Fmt("%s", ""), ""},
      {Fmt("%s", "\xC3\xA4rger"), "\xC3\xA4rger"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  // Longer than any internal first-try buffer.
  std::string longText(1000, 'x');
  CString s;
  s.Format("<%s>%d", longText.c_str(), 9);
  EXPECT_EQ(s, ("<" + longText + ">9").c_str());
  EXPECT_EQ(s.GetLength(), 1003);
}

TEST(CStringFormat, ArgumentsMayPointIntoTheString) {
  CString s("abc");
  s.Format("%s-%s", s.GetString(), s.GetString());
  EXPECT_EQ(s, "abc-abc");
  s.AppendFormat("/%s/%d", s.GetString(), 1);
  EXPECT_EQ(s, "abc-abc/abc-abc/1");
}

TEST(CStringFormat, DecimalPointIgnoresTheLocale) {
  std::string saved = setlocale(LC_NUMERIC, nullptr);
  if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
  char probe[32];
  snprintf(probe, sizeof probe, "%.1f", 1.5);
  CString s;
  s.Format("%.2f %5.1lf", 3.25, 0.5);
  CString t("x");
  t.AppendFormat("%g", 1.5);
  setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_STREQ(probe, "1,5");   // the locale is really active for plain printf
  EXPECT_EQ(s, "3.25   0.5");
  EXPECT_EQ(t, "x1.5");
}

TEST(CString, ExtractionClampsOutOfRangeArguments) {
  const CString s("abcdef");
  const struct {
    CString got;
    const char* want;
  } cases[] = {
      {s.Mid(2), "cdef"},      {s.Mid(2, 3), "cde"},   {s.Mid(-3, 2), "ab"},
      {s.Mid(4, 100), "ef"},   {s.Mid(6), ""},         {s.Mid(99), ""},
      {s.Mid(99, 2), ""},      {s.Mid(1, -1), ""},     {s.Mid(2, 0x7fffffff), "cdef"},
      {s.Left(2), "ab"},       {s.Left(-1), ""},       {s.Left(99), "abcdef"},
      {s.Right(2), "ef"},      {s.Right(-1), ""},      {s.Right(99), "abcdef"},
      {s.SpanIncluding("cba"), "abc"}, {s.SpanIncluding("x"), ""},
      {s.SpanExcluding("dx"), "abc"},  {s.SpanExcluding("x"), "abcdef"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CString, Searching) {
  const CString s("a.b.c");
  EXPECT_EQ(s.Find('.'), 1);
  EXPECT_EQ(s.Find('.', 2), 3);
  EXPECT_EQ(s.Find('x'), -1);
  EXPECT_EQ(s.Find('.', 99), -1);
  EXPECT_EQ(s.Find('.', -1), -1);
  EXPECT_EQ(s.Find("b.c"), 2);
  EXPECT_EQ(s.Find("b.c", 3), -1);
  EXPECT_EQ(s.Find(""), 0);
  EXPECT_EQ(s.ReverseFind('.'), 3);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  EXPECT_EQ(s.FindOneOf("xc."), 1);
  EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CString, EditingReturnsCountsAndLengths) {
  CString s("aaa");
  EXPECT_EQ(s.Replace("aa", "b"), 1);
  EXPECT_EQ(s, "ba");

  s = "x--y--z";
  EXPECT_EQ(s.Replace("--", "+++"), 2);
  EXPECT_EQ(s, "x+++y+++z");
  EXPECT_EQ(s.Replace("", "q"), 0);
  EXPECT_EQ(s.Replace("+", nullptr), 6);
  EXPECT_EQ(s, "xyz");
  EXPECT_EQ(s.Replace('y', 'Y'), 1);
  EXPECT_EQ(s.Replace('Y', 'Y'), 0);
  EXPECT_EQ(s, "xYz");

  s = "a,b,,c";
  EXPECT_EQ(s.Remove(','), 3);
  EXPECT_EQ(s, "abc");

  EXPECT_EQ(s.Insert(1, '-'), 4);
  EXPECT_EQ(s.Insert(99, "!"), 5);
  EXPECT_EQ(s.Insert(-5, "<"), 6);
  EXPECT_EQ(s, "<a-bc!");
  EXPECT_EQ(s.Insert(0, s.GetString()), 12);   // text taken from the string itself
  EXPECT_EQ(s, "<a-bc!<a-bc!");

  s = "abcdef";
  EXPECT_EQ(s.Delete(1), 5);
  EXPECT_EQ(s.Delete(3, 99), 3);
  EXPECT_EQ(s.Delete(99, 1), 3);
  EXPECT_EQ(s.Delete(-2, 1), 2);
  EXPECT_EQ(s, "cd");
}

TEST(CString, TokenizeWalksTokensAndEndsWithMinusOne) {
  const CString s("  alpha,,beta; gamma ");
  std::vector<std::string> tokens;
  int pos = 0;
  for (CString t = s.Tokenize(" ,;", pos); pos != -1; t = s.Tokenize(" ,;", pos)) tokens.push_back(t.GetString());
  EXPECT_EQ(tokens, (std::vector<std::string>{"alpha", "beta", "gamma"}));

  pos = 0;
  EXPECT_EQ(CString(",,,").Tokenize(",", pos), "");
  EXPECT_EQ(pos, -1);
  pos = 0;
  EXPECT_EQ(CString("").Tokenize(",", pos), "");
  EXPECT_EQ(pos, -1);
  pos = 1;
  EXPECT_EQ(CString("abc").Tokenize("", pos), "bc");   // no delimiters: the rest
  EXPECT_EQ(CString("abc").Tokenize("", pos), "");
  EXPECT_EQ(pos, -1);
  pos = -3;
  EXPECT_EQ(CString("abc").Tokenize(",", pos), "");
  EXPECT_EQ(pos, -1);
}

TEST(CString, Trimming) {
  const struct {
    CString got;
    const char* want;
  } cases[] = {
      {CString(" \t\r\n x y \v\f").Trim(), "x y"},
      {CString("  x  ").TrimLeft(), "x  "},
      {CString("  x  ").TrimRight(), "  x"},
      {CString("--x--").Trim('-'), "x"},
      {CString("--x--").TrimLeft('-'), "x--"},
      {CString("-+x+-").Trim("+-"), "x"},
      {CString("-+x+-").TrimRight("+-"), "-+x"},
      {CString("\xC2\xA0x").Trim(), "\xC2\xA0x"},   // no-break space is not ASCII whitespace
      {CString("   ").Trim(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CString, CaseFoldingIsAsciiOnly) {
  EXPECT_EQ(CString("Abc").CompareNoCase("aBC"), 0);
  EXPECT_NE(CString("\xC3\x84").CompareNoCase("\xC3\xA4"), 0);   // "Ä" vs "ä"
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
  EXPECT_LT(CString("_").CompareNoCase("a"), 0);   // folds to lower case
  EXPECT_EQ(CString("\xC3\xA4x").MakeUpper(), "\xC3\xA4X");
  EXPECT_EQ(CString("\xC3\x84X").MakeLower(), "\xC3\x84x");
  EXPECT_EQ(CString("abc").MakeReverse(), "cba");
}

TEST(CString, ComparisonsAreBytewiseUnsigned) {
  EXPECT_GT(CString("\xC3\xA4").Compare("z"), 0);
  EXPECT_LT(CString("a").Compare("ab"), 0);
  EXPECT_EQ(CString("a").Compare(nullptr), 1);
  EXPECT_EQ(CString().Compare(nullptr), 0);
  EXPECT_EQ(CString("b").Collate("a"), 1);
  CString a("abc");
  EXPECT_TRUE(a == "abc" && "abc" == a && a == CString("abc"));
  EXPECT_TRUE(a != "abd" && a < "abd" && "abd" > a && a < CString("b") && CString("b") > a);
  EXPECT_NE(CString("a\0b", 3), CString("a\0c", 3));   // embedded NUL does not cut CString comparison
}

TEST(CString, ConstructionConcatenationAndAccess) {
  EXPECT_EQ(CString(nullptr), "");
  EXPECT_EQ(CString("abcdef", 3), "abc");
  EXPECT_EQ(CString('x', 3), "xxx");
  EXPECT_EQ(CString('x', -1), "");
  CString s = "ab";
  EXPECT_EQ(s + "c", "abc");
  EXPECT_EQ("c" + s, "cab");
  EXPECT_EQ(s + 'c', "abc");
  EXPECT_EQ('c' + s, "cab");
  EXPECT_EQ(s + s, "abab");
  s += s;
  s += '!';
  s += static_cast<const char*>(nullptr);
  EXPECT_EQ(s, "abab!");
  s = 'q';
  EXPECT_EQ(s, "q");
  s = s.GetString();   // self-assignment through the pointer
  EXPECT_EQ(s, "q");

  s = "xyz";
  EXPECT_EQ(s[0], 'x');
  EXPECT_EQ(s[3], '\0');
  EXPECT_EQ(s.GetAt(2), 'z');
  s.SetAt(1, 'Y');
  EXPECT_STREQ(s, "xYz");
  EXPECT_THROW(s.GetAt(3), std::out_of_range);
  EXPECT_THROW(s.SetAt(-1, 'a'), std::out_of_range);
  EXPECT_THROW(s[4], std::out_of_range);
  EXPECT_FALSE(s.IsEmpty());
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, BufferRoundTrip) {
  CString s("old");
  char* buf = s.GetBuffer(64);
  snprintf(buf, 65, "%s", "written through the buffer");
  s.ReleaseBuffer();
  EXPECT_EQ(s, "written through the buffer");
  EXPECT_EQ(s.GetLength(), 26);

  buf = s.GetBuffer();   // no growth, same text
  EXPECT_STREQ(buf, "written through the buffer");
  buf[0] = 'W';
  s.ReleaseBuffer(7);
  EXPECT_EQ(s, "Written");
  s.ReleaseBuffer(100);   // longer than the buffer: clamped
  EXPECT_EQ(s, "Written");

  buf = s.GetBufferSetLength(3);
  buf[2] = 'X';
  s.ReleaseBuffer();
  EXPECT_EQ(s, "WrX");

  s.GetBuffer(10)[0] = '\0';
  s.ReleaseBuffer();
  EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
