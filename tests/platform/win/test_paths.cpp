#include <windows.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <string>

class Paths : public QorTestFolder {};

TEST_F(Paths, ToOsPathMatchesComponentsWithoutCase) {
  QorWriteFile(m_dir.Os("x/y/z.txt"), "z");
  QorWriteFile(m_dir.Os("dup/Ab"), "upper");
  QorWriteFile(m_dir.Os("dup/aB"), "lower");
  struct Case { std::string in, out; } cases[] = {
      {m_dir.Win("X\\Y\\Z.TXT"), m_dir.Os("x/y/z.txt")},
      {m_dir.Win("x\\y\\z.txt"), m_dir.Os("x/y/z.txt")},
      {"C:" + m_dir.Win("X\\y\\z.txt"), m_dir.Os("x/y/z.txt")},         // drive dropped
      {m_dir.OsPath() + "/X/Y/z.txt", m_dir.Os("x/y/z.txt")},           // "/" accepted
      {m_dir.Win("X\\Y\\New.txt"), m_dir.Os("x/y/New.txt")},            // missing leaf kept
      {m_dir.Win("X\\New\\Y\\z.txt"), m_dir.Os("x/New/Y/z.txt")},       // rest kept as written
      {m_dir.Win("X\\Y\\"), m_dir.Os("x/y/")},
      {"X\\Y\\Z.txt", "x/y/z.txt"},                                     // relative stays relative
      {m_dir.Win("DUP\\ab"), m_dir.Os("dup/Ab")},                       // smallest of two matches
      {m_dir.Win("dup\\aB"), m_dir.Os("dup/aB")},                       // exact spelling first
      {"\\", "/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QorToOsPath(c.in.c_str()), c.out) << c.in;
  EXPECT_EQ(QorFromOsPath("/tmp/a/b.txt"), "\\tmp\\a\\b.txt");
}

TEST(WildcardMatch, MatchesLikeFindFirstFile) {
  struct Case { const char* pattern; const char* name; bool match; } cases[] = {
      {"*.QRX", "a.qrx", true},      {"*.qrx", "A.QRX", true},       {"*.qrx", "a.qrx.bak", false},
      {"*.pi", "x.pix", false},      {"*.*", "noext", true},         {"*.*", "a.b.c", true},
      {"*", "anything", true},       {"a?c", "ABC", true},           {"a?c", "ac", false},
      {"*a*b", "xxaYYb", true},      {"*a*b", "xxaYYbc", false},     {"abc", "ABC", true},
      {"a*", "b", false},            {"**x", "x", true},             {"gesamt*.rtf", "Gesamtdokument.RTF", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QorWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}
