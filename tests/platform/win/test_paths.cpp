#include <windows.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// A position's result document stands in the folder the position is
// opened from; only its file name is lower-cased, all of it. Two positions of a folder
// whose names map to one document get none.
TEST_F(Paths, ResultDocumentInThePositionsOwnFolder) {
  for (const char* file : {"Proj/Pos.qrx", "proj/pos.qrx", "One/Sturz.qrx", "One/sturz.QRX", "One/Wand.qrx",
                           "One/wand.rtf", "Two/A.qrx.qrx", "Two/b.dat", "Two/c.qrx", "Drei/Pfeiler Tür Über.qrx",
                           "Drei/TÜR.qrx", "Drei/tür.qrx", "Drei/ÄRGER.qrx"})
    QorWriteFile(m_dir.Os(file), "<root/>");
  std::filesystem::create_directories(m_dir.Os("Two/C.qrx"));                 // a folder is no position
  std::filesystem::create_symlink("c.qrx", m_dir.Os("Two/C.QRX"));            // the position itself
  struct Case {
    std::string position, rtf, clash;
  } cases[] = {
      {m_dir.Win("Proj\\Pos.qrx"), m_dir.Win("Proj\\pos.rtf"), ""},
      {m_dir.Win("proj\\pos.qrx"), m_dir.Win("proj\\pos.rtf"), ""},
      {m_dir.Win("PROJ\\POS.QRX"), m_dir.Win("Proj\\pos.rtf"), ""},       // the folder found on disk
      {m_dir.Win("One\\Sturz.qrx"), "", "sturz.QRX"},
      {m_dir.Win("One\\sturz.QRX"), "", "Sturz.qrx"},
      {m_dir.Win("One\\Wand.qrx"), m_dir.Win("One\\wand.rtf"), ""},       // its own document is no clash
      {m_dir.Win("One\\New.qrx"), m_dir.Win("One\\new.rtf"), ""},         // not saved yet
      {m_dir.Win("Two\\A.qrx.qrx"), m_dir.Win("Two\\a.rtf.rtf"), ""},
      {m_dir.Win("Two\\c.qrx"), m_dir.Win("Two\\c.rtf"), ""},
      {m_dir.Win("Two\\b.dat"), "", ""},                                    // no ".qrx": none
      {"Rel.qrx", "rel.rtf", ""},
      // The whole name lower-cased, its non-ASCII letters too; names that
      // differ only there share a document as well.
      {m_dir.Win("Drei\\Pfeiler Tür Über.qrx"), m_dir.Win("Drei\\pfeiler tür über.rtf"), ""},
      {m_dir.Win("Drei\\TÜR.qrx"), "", "tür.qrx"},
      {m_dir.Win("Drei\\tür.qrx"), "", "TÜR.qrx"},
      {m_dir.Win("Drei\\ÄRGER.qrx"), m_dir.Win("Drei\\ärger.rtf"), ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string clash = "old";
    EXPECT_EQ(QorResultDocumentPath(c.position.c_str(), &clash), c.rtf) << c.position;
    EXPECT_EQ(clash, c.clash) << c.position;
  }
  EXPECT_EQ(QorResultDocumentPath(nullptr), "");
}

// The listings behind the case-insensitive look-ups are kept for the run;
// entries created, renamed or removed after a look-up show in the next, with
// the folder watches and with the modification times alone.
TEST_F(Paths, FolderListingsFollowChanges) {
  struct NoWatches {
    explicit NoWatches(bool on) {
      on ? (void)setenv("QOR_NO_FOLDER_WATCHES", "1", 1) : (void)unsetenv("QOR_NO_FOLDER_WATCHES");
      QorPlatformResetForTests();
    }
    ~NoWatches() { unsetenv("QOR_NO_FOLDER_WATCHES"); }
  };
  for (bool watches : {true, false}) {
    SCOPED_TRACE(watches ? "watches" : "modification times");
    NoWatches mode(!watches);
    const std::string name = watches ? "w" : "t";
    const std::string d = m_dir.Os(name);
    QorWriteFile(d + "/Keep.txt", "k");
    QorWriteFile(d + "/Ab", "upper");
    QorWriteFile(d + "/aB", "lower");
    struct Case { const char* name; const char* entry; } cases[] = {
        {"KEEP.TXT", "Keep.txt"}, {"ab", "Ab"}, {"aB", "aB"}, {"AB", "Ab"}, {"new.txt", ""},
        {"", ""}, {".", ""}, {"..", ""}, {"x/Keep.txt", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QorFindInFolder(d, c.name), c.entry) << c.name;
    EXPECT_EQ(QorFindInFolder(m_dir.Os("missing"), "x"), "");

    QorWriteFile(d + "/New.txt", "n");   // within the same clock tick as the listing, as a rule
    EXPECT_EQ(QorFindInFolder(d, "new.txt"), "New.txt");
    EXPECT_EQ(QorToOsPath(m_dir.Win(name + "\\NEW.TXT").c_str()), d + "/New.txt");
    ASSERT_EQ(rename((d + "/New.txt").c_str(), (d + "/Other.txt").c_str()), 0);
    EXPECT_EQ(QorFindInFolder(d, "NEW.txt"), "");
    EXPECT_EQ(QorToOsPath(m_dir.Win(name + "\\NEW.TXT").c_str()), d + "/NEW.TXT");
    EXPECT_EQ(QorFindInFolder(d, "other.TXT"), "Other.txt");
    ASSERT_EQ(unlink((d + "/Ab").c_str()), 0);
    EXPECT_EQ(QorFindInFolder(d, "AB"), "aB");

    // A folder whose time lies well in the past: its listing is kept, and
    // the next change still shows.
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, d.c_str(), past, 0), 0);
    EXPECT_EQ(QorFindInFolder(d, "keep.txt"), "Keep.txt");
    ASSERT_EQ(unlink((d + "/Keep.txt").c_str()), 0);
    EXPECT_EQ(QorFindInFolder(d, "keep.txt"), "");
    ASSERT_EQ(utimensat(AT_FDCWD, d.c_str(), past, 0), 0);
    EXPECT_EQ(QorFindInFolder(d, "keep.txt"), "");
    QorWriteFile(d + "/KEEP.txt", "again");
    EXPECT_EQ(QorFindInFolder(d, "keep.txt"), "KEEP.txt");

    // The folder moved away and another made in its place.
    ASSERT_EQ(rename(d.c_str(), (d + "-old").c_str()), 0);
    QorWriteFile(d + "/Fresh.txt", "f");
    EXPECT_EQ(QorFindInFolder(d, "keep.txt"), "");
    EXPECT_EQ(QorFindInFolder(d, "FRESH.TXT"), "Fresh.txt");
    EXPECT_EQ(QorFindInFolder(d + "-old", "keep.txt"), "KEEP.txt");
  }
}

// A kept listing costs a few dozen bytes an entry (three tables of 8-byte
// slots), whatever the names' length, and one folder has one listing: a run
// over a folder of thousands of positions keeps its memory flat.
TEST_F(Paths, FolderListingsKeepNoNames) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator pads every block";
#endif
  const std::string d = m_dir.Os("many");
  std::filesystem::create_directories(d);
  constexpr int kEntries = 10000;
  auto name = [](int i) { return "Position " + std::to_string(i) + " Sturz über dem Kellerfenster.qrx"; };
  for (int i = 0; i < kEntries; ++i) close(open((d + "/" + name(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  QorPlatformResetForTests();
  auto heap = [] {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;   // in use, on the heap and mapped
  };
  const size_t before = heap();
  EXPECT_EQ(QorFindInFolder(d, "POSITION 7 STURZ über DEM KELLERFENSTER.QRX"), name(7));   // reads the listing
  EXPECT_EQ(QorFindInFolder(d, "Position 7.qrx"), "");
  const size_t after = heap();
  EXPECT_LT((after - before) / kEntries, 48u) << (after - before) << " bytes for " << kEntries << " entries";
  // The folder named with a closing "/" is the same folder: one listing.
  EXPECT_EQ(QorFindInFolder(d + "/", "position 8 sturz über dem kellerfenster.qrx"), name(8));
  EXPECT_LT(heap() - after, size_t(kEntries)) << "a second listing of the folder";
}

// One name spelled otherwise on disk, looked up again and again (as a
// document is during its calculation), reads the folder once; the answer
// still follows the folder: a renamed entry, a second spelling beside it.
TEST_F(Paths, ASpellingFoundOnceIsNotSearchedForAgain) {
  const std::string d = m_dir.Os("spelled");
  std::filesystem::create_directories(d);
  for (int i = 0; i < 50; ++i) QorWriteFile(d + "/P" + std::to_string(i) + ".RTF", "r");
  QorPlatformResetForTests();
  const size_t before = QorFolderSearchCount();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(QorFindInFolder(d, "p7.rtf"), "P7.RTF");
    EXPECT_EQ(QorToOsPath(QorFromOsPath(d + "/p7.rtf").c_str()), d + "/P7.RTF");
  }
  EXPECT_EQ(QorFolderSearchCount() - before, 1u);

  ASSERT_EQ(rename((d + "/P7.RTF").c_str(), (d + "/p7.Rtf").c_str()), 0);
  EXPECT_EQ(QorFindInFolder(d, "p7.rtf"), "p7.Rtf");
  QorWriteFile(d + "/P7.rtf", "beside");
  EXPECT_EQ(QorFindInFolder(d, "p7.rtf"), "P7.rtf");   // the smallest of two
  ASSERT_EQ(unlink((d + "/P7.rtf").c_str()), 0);
  EXPECT_EQ(QorFindInFolder(d, "p7.rtf"), "p7.Rtf");
  ASSERT_EQ(unlink((d + "/p7.Rtf").c_str()), 0);
  EXPECT_EQ(QorFindInFolder(d, "p7.rtf"), "");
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

// Entry names become parts of picture file names: whatever a user typed,
// the part names one file inside the folder, and names of one list never
// share a file.
TEST(FileNameParts, NamesStayInTheirFolderAndApart) {
  struct Case { std::string in, out; } cases[] = {
      {"G1", "G1"},
      {"Gew\xF6lbe 1.2", "Gew\xF6lbe 1.2"},   // other bytes and single dots kept
      {"a/b\\c:d", "a_b_c_d"},
      {"*?\"<>|", "______"},
      {"..", "__"},
      {"../../etc/passwd", "______etc_passwd"},
      {"x...y.", "x___y."},
      {std::string("t\tn\x7F", 4), "t_n_"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string part = QorFileNamePart(c.in.c_str());
    EXPECT_EQ(part, c.out) << c.in;
    EXPECT_TRUE(part.empty() || QorIsPlainFileName(("pos_" + part + "2D.emf").c_str())) << c.in;
  }
  EXPECT_EQ(QorFileNamePart(nullptr), "");

  // Repeats, letter case aside, and names that come out alike get the first
  // free suffix; a name that looks like a suffixed one is not taken twice.
  std::vector<std::string> names = {"G1", "g1", "G/1", "G:1", "G1_2", "G_1", "", ""};
  std::vector<std::string> expected = {"G1", "g1_2", "G_1", "G_1_2", "G1_2_2", "G_1_3", "", "_2"};
  EXPECT_EQ(QorUniqueFileNameParts(names), expected);
  EXPECT_TRUE(QorUniqueFileNameParts({}).empty());
}
