// Result documents that are symbolic links (hostfixture.h): a link into
// another folder kept and paired again after a killed run, written through
// only to a document of its own position, the mark that names that
// position across moves and renames, the cost of the link check, loops of
// links, and a link changed while the engine runs.

#include "hostfixture.h"

#include <HostWindows.h>
#include <regex>
#include <windows.h>

namespace hostfixture {
namespace {

// A result document that is a symbolic link into another folder: the
// replacement writes the file the link leads to, and the calculation keeps
// the older document beside that file. A run killed between the two
// replacements is paired again by the next run of the position's folder
// (calc, and show alike): the older document back behind the link, the
// link kept, nothing left in either folder.
TEST_F(Host, AKilledCalculationWithALinkedDocumentIsPairedAgain) {
  const std::string program = StageHost();
  const std::string out = m_dir.Os("out.txt"), once = m_dir.Os("stop-once");
  fs::create_directories(m_dir.Os("docs"));
  QorWriteFile(m_dir.Os("docs/wand.rtf"), "{\\rtf1 vorher\\par}");
  fs::create_symlink("../docs/wand.rtf", Pos("wand.rtf"));
  Position("Wand.qrx");
  Position("Andere.qrx");
  ASSERT_EQ(RunProcess({program, "calc", "pos/Wand.qrx"}, out), 0) << QorReadFile(out);
  ASSERT_TRUE(fs::is_symlink(Pos("wand.rtf")));
  const std::string older = QorReadFile(m_dir.Os("docs/wand.rtf"));
  ASSERT_NE(older.find("Nachweis erbracht"), std::string::npos) << older;
  const std::string position = StopTheNextCalculationOnce(once);
  const pid_t pid = SpawnProcess({program, "calc", "pos/Wand.qrx"}, out);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status)) << QorReadFile(out);
  ASSERT_NE(QorReadFile(m_dir.Os("docs/wand.rtf")).find("Neue Fassung"), std::string::npos);
  kill(pid, SIGKILL);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  const std::string kept = ".wand.rtf." + std::to_string(pid) + ".0.older.tmp";
  ASSERT_TRUE(fs::exists(m_dir.Os("docs/" + kept))) << "kept beside the file the link leads to";
  ASSERT_EQ(Run({"list", m_dir.Os("docs")}), 0);
  EXPECT_EQ(LineOf(kept), kept + "  older wand.rtf kept by a calculation (process " + std::to_string(pid) +
                              " has ended) of a position in another folder whose result document is a link to it; "
                              "the next calc of that folder puts it back unless the position was saved with the new "
                              "wand.rtf, and removes this name")
      << m_out;

  ASSERT_EQ(RunProcess({program, "calc", "pos/Andere.qrx"}, out), 0) << QorReadFile(out);
  EXPECT_NE(QorReadFile(out).find(m_dir.Os("pos") +
                                  "  wand.rtf: the position's own result document again (its calculation was "
                                  "interrupted)\n"),
            std::string::npos)
      << QorReadFile(out);
  EXPECT_NE(QorReadFile(out).find(fs::canonical(m_dir.Os("docs")).string() +
                                  "  removed 1 temporary file(s) of an interrupted save\n"),
            std::string::npos)
      << QorReadFile(out);
  EXPECT_TRUE(fs::is_symlink(Pos("wand.rtf")));
  EXPECT_EQ(QorReadFile(m_dir.Os("docs/wand.rtf")), older);
  EXPECT_EQ(QorReadFile(Pos("Wand.qrx")), position);
  for (const char* folder : {"pos", "docs"})
    for (const auto& e : fs::directory_iterator(m_dir.Os(folder)))
      EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  EXPECT_EQ(LineOf("Wand.qrx"), "Wand.qrx  HTST/T1  2.00  changed since  -> wand.rtf (out of date)") << m_out;
}

// A result document that is a symbolic link is written through only where
// it leads to a result document of that position alone. A link to a
// position, to a file that is no result document, to the result document
// (or its name) of another position, or to a file another position's link
// leads to is refused by name: calc writes nothing (the position, the
// file the link leads to and the link stay as they were) and list says the
// same. A link to a result document of its own is written through and
// stays a link.
TEST_F(Host, ALinkedResultDocumentIsWrittenThroughOnlyToADocumentOfItsOwn) {
  for (const char* folder : {"other", "docs"}) fs::create_directories(m_dir.Os(folder));
  const std::string older = "{\\rtf1 vorher\\par}";
  Position("B.qrx");
  ASSERT_EQ(Run({"calc", Pos("B.qrx")}), 0) << m_out << m_err;
  QorWriteFile(m_dir.Os("other/notes.txt"), "Notizen\n");
  QorWriteFile(m_dir.Os("other/k.rtf"), "Notizen, kein RTF\n");
  QorWriteFile(m_dir.Os("docs/x.rtf"), older);
  QorWriteFile(m_dir.Os("docs/own.rtf"), older);
  fs::copy_file(Pos("B.qrx"), m_dir.Os("docs/E.qrx"));
  QorWriteFile(m_dir.Os("docs/e.rtf"), older);
  struct Case {
    const char* position;
    const char* link;   // pos/<position's document> -> link
    const char* said;   // after "no result document: "; empty where it is written through
  } cases[] = {
      {"A.qrx", "B.qrx", "a.rtf is a symbolic link to B.qrx, a position"},
      {"C.qrx", "../other/notes.txt", "c.rtf is a symbolic link to ../other/notes.txt, which is no result document"},
      {"K.qrx", "../other/k.rtf", "k.rtf is a symbolic link to ../other/k.rtf, which is no result document"},
      {"D.qrx", "b.rtf", "d.rtf is a symbolic link to b.rtf, the name of the result document of B.qrx"},
      {"F.qrx", "../docs/e.rtf", "f.rtf is a symbolic link to ../docs/e.rtf, the name of the result document of "},
      {"G.qrx", "../docs/x.rtf", "g.rtf is a symbolic link to ../docs/x.rtf, where the result document of H.qrx leads too"},
      {"H.qrx", "../docs/x.rtf", "h.rtf is a symbolic link to ../docs/x.rtf, where the result document of G.qrx leads too"},
      {"Own.qrx", "../docs/own.rtf", ""},
  };
  std::map<std::string, std::string> before;   // every file but the positions' documents
  for (const Case& c : cases) {
    Position(c.position);
    std::string document = c.position;
    std::transform(document.begin(), document.end(), document.begin(), ::tolower);
    document.replace(document.size() - 4, 4, ".rtf");
    fs::create_symlink(c.link, Pos(document));
  }
  // What a killed calculation of another program would have kept beside
  // the file a link leads to: never put back through a refused link.
  QorWriteFile(m_dir.Os("other/.notes.txt.4194305.0.older.tmp"), "fremd\n");
  QorWriteFile(m_dir.Os("docs/.x.rtf.4194305.0.older.tmp"), "{\\rtf1 fremd\\par}");
  for (const char* folder : {"pos", "other", "docs"})
    for (const auto& e : fs::directory_iterator(m_dir.Os(folder)))
      if (!fs::is_symlink(e.symlink_status())) before[e.path().string()] = QorReadFile(e.path().string());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const std::string line = "[1/1] " + Pos(c.position) + "  HTST/T1  ";
    if (*c.said) {
      EXPECT_EQ(Run({"calc", Pos(c.position)}), 1);
      EXPECT_NE(m_err.find(line + "no result document: " + c.said), std::string::npos) << m_err;
      EXPECT_NE(m_err.find("; nothing is written through it\n"), std::string::npos) << m_err;
    } else {
      EXPECT_EQ(Run({"calc", Pos(c.position)}), 0) << m_err;
      EXPECT_NE(m_out.find(line + "calculated  "), std::string::npos) << m_out;
    }
  }
  // The same settling for a folder named as the current one, as show and
  // edit name it for a position given by its name alone.
  fs::current_path(m_dir.Os("pos"));
  HostRemoveStaleTemporaries(".", nullptr);
  fs::current_path(m_dir.OsPath());
  for (const auto& [path, bytes] : before) {
    if (path == m_dir.Os("docs/own.rtf") || path == Pos("Own.qrx")) continue;
    const bool position = path.ends_with(".qrx");
    EXPECT_EQ(QorReadFile(path), bytes) << path << (position ? " (a position refused stays as it was)" : "");
  }
  for (const Case& c : cases) {
    std::string document = c.position;
    std::transform(document.begin(), document.end(), document.begin(), ::tolower);
    EXPECT_TRUE(fs::is_symlink(Pos(document.replace(document.size() - 4, 4, ".rtf")))) << document;
  }
  EXPECT_NE(QorReadFile(m_dir.Os("docs/own.rtf")).find("Nachweis erbracht"), std::string::npos);

  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const std::string line = LineOf(c.position);
    if (*c.said)
      EXPECT_TRUE(line.starts_with(std::string(c.position) + "  HTST/T1  2.0  no result document: " + c.said) &&
                  line.ends_with("; nothing is written through it"))
          << m_out;
    else
      EXPECT_EQ(line, std::string(c.position) + "  HTST/T1  2.00  calculated  no checks  -> own.rtf") << m_out;
  }

  // In one run no two positions write one file through links, wherever
  // they stand.
  for (const char* folder : {"eins", "zwei"}) {
    fs::create_directories(m_dir.Os(folder));
    fs::copy_file(Pos("Own.qrx"), m_dir.Os(std::string(folder) + "/Y.qrx"));
    fs::create_symlink("../docs/y.rtf", m_dir.Os(std::string(folder) + "/y.rtf"));
  }
  QorWriteFile(m_dir.Os("docs/y.rtf"), older);
  // A position named twice (in two spellings) is one position.
  EXPECT_EQ(Run({"calc", m_dir.Os("eins"), "eins/Y.qrx"}), 0) << m_err;
  EXPECT_EQ(Run({"calc", m_dir.Os("eins"), m_dir.Os("zwei")}), 1);
  EXPECT_NE(m_out.find("[1/2] " + m_dir.Os("eins/Y.qrx") + "  HTST/T1  up to date  "), std::string::npos) << m_out;
  EXPECT_NE(m_err.find("[2/2] " + m_dir.Os("zwei/Y.qrx") +
                       "  HTST/T1  no result document: y.rtf is a symbolic link to ../docs/y.rtf, where the result "
                       "document of " + m_dir.Os("eins/Y.qrx") + " leads too in this run; nothing is written through it"),
            std::string::npos)
      << m_err;
}

// A result document that is a link to another ".rtf" of its folder, which
// no other position names: calc writes through it, and list shows that file
// as the position's document, not as a free text position of its own; a
// free text position beside it stays one.
TEST_F(Host, ADocumentALinkLeadsToInTheSameFolderIsThePositionsDocument) {
  Position("A.qrx");
  QorWriteFile(Pos("a.doc.rtf"), "{\\rtf1 vorher\\par}");
  QorWriteFile(Pos("notiz.rtf"), "{\\rtf1 Notiz\\par}");
  fs::create_symlink("a.doc.rtf", Pos("a.rtf"));
  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_err;
  EXPECT_NE(QorReadFile(Pos("a.doc.rtf")).find("Nachweis erbracht"), std::string::npos);
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0) << m_err;
  EXPECT_EQ(LineOf("A.qrx"), "A.qrx  HTST/T1  2.00  calculated  no checks  -> a.rtf") << m_out;
  EXPECT_EQ(LineOf("a.doc.rtf"), "") << m_out;
  EXPECT_EQ(LineOf("notiz.rtf"), "notiz.rtf  RTFPOS/  Freie Textposition") << m_out;
}

// A position file that is a symbolic link is judged as a linked result
// document is: "a.qrx -> b.qrx" in one folder is b.qrx by another name,
// calculated once, by its own name (also where the link alone is named);
// "c.qrx -> ../other/x.qrx" is refused by name, and nothing of the other
// folder is written.
TEST_F(Host, APositionFileThatIsALinkIsCalculatedOnceAndNeverIntoAnotherFolder) {
  Position("b.qrx");
  fs::create_symlink("b.qrx", Pos("a.qrx"));
  Position("x.qrx");
  fs::create_directories(m_dir.Os("other"));
  fs::rename(Pos("x.qrx"), m_dir.Os("other/x.qrx"));
  fs::create_symlink("../other/x.qrx", Pos("c.qrx"));
  const std::string other = QorReadFile(m_dir.Os("other/x.qrx"));
  const std::string byOtherName = "the position b.qrx by another name (a symbolic link)";
  const std::string refused = "c.qrx is a symbolic link to ../other/x.qrx, a file of another folder";

  EXPECT_EQ(Run({"calc", m_dir.Os("pos")}), 1) << m_out << m_err;
  EXPECT_EQ(CountOf(m_out, "  calculated  "), 1) << m_out;
  EXPECT_NE(LineOf("b.qrx").find("  HTST/T1  calculated  "), std::string::npos) << m_out;
  EXPECT_NE(LineOf("a.qrx").find(byOtherName + "; calculated once, by its own name"), std::string::npos) << m_out;
  EXPECT_NE(LineOf("c.qrx").find("  not calculated: " + refused + "; nothing is calculated through it"),
            std::string::npos)
      << m_err;
  EXPECT_NE(m_out.find("2 position(s): 1 ok, 1 failed"), std::string::npos) << m_out;
  EXPECT_EQ(QorReadFile(m_dir.Os("other/x.qrx")), other);
  for (const char* written : {"other/x.rtf", "pos/a.rtf", "pos/c.rtf"}) EXPECT_FALSE(fs::exists(m_dir.Os(written))) << written;
  EXPECT_TRUE(fs::is_symlink(Pos("a.qrx")));

  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0) << m_err;
  EXPECT_NE(LineOf("b.qrx").find("  calculated  "), std::string::npos) << m_out;
  EXPECT_EQ(LineOf("a.qrx"), "a.qrx  " + byOtherName + "; calc calculates it by its own name") << m_out;
  EXPECT_EQ(LineOf("c.qrx"), "c.qrx  " + refused + "; calc calculates nothing through it") << m_out;

  // Named alone, the link is its position; the refused one writes nothing.
  EXPECT_EQ(Run({"calc", Pos("a.qrx")}), 0) << m_err;
  EXPECT_NE(m_out.find("[1/1] " + Pos("b.qrx") + "  HTST/T1  up to date  "), std::string::npos) << m_out;
  EXPECT_EQ(Run({"calc", Pos("c.qrx")}), 1);
  EXPECT_EQ(QorReadFile(m_dir.Os("other/x.qrx")), other);
  EXPECT_FALSE(fs::exists(m_dir.Os("other/x.rtf")));
}

// A linked document is read once by list, for its check and for whether
// it is current: a change of its bytes (of the same size, as its check
// read them) still shows as out of date, and a document past the size
// read whole is judged as well.
TEST_F(Host, ALinkedDocumentReadOnceStillShowsItsChanges) {
  fs::create_directories(m_dir.Os("docs"));
  QorWriteFile(m_dir.Os("docs/wand.rtf"), "{\\rtf1 vorher\\par}");
  Position("Wand.qrx");
  fs::create_symlink("../docs/wand.rtf", Pos("wand.rtf"));
  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_err;
  ASSERT_TRUE(fs::is_symlink(Pos("wand.rtf")));
  const std::string written = QorReadFile(m_dir.Os("docs/wand.rtf"));
  const std::string calculated = "Wand.qrx  HTST/T1  2.00  calculated  ";
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  EXPECT_EQ(LineOf("Wand.qrx").substr(0, calculated.size()), calculated) << m_out;

  struct Case {
    const char* what;
    std::string bytes;
    const char* line;
  } cases[] = {
      {"one byte changed", std::string(written).replace(written.size() - 3, 1, "X"), "  out of date  "},
      {"larger than read whole", written.substr(0, written.size() - 1) + std::string(1 << 21, ' ') + "}",
       "  out of date  "},
      {"as written", written, "  calculated  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QorWriteFile(m_dir.Os("docs/wand.rtf"), c.bytes);
    ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0) << m_err;
    EXPECT_NE(LineOf("Wand.qrx").find(c.line), std::string::npos) << m_out;
  }
}

// Positions of two folders whose result documents are links to one file,
// calculated apart: the document says which position it was written for
// (its information block, the position file's resolved path), and the
// other folder's calc refuses by name to write through it: nothing is
// written, the first position's document stays and that position stays
// calculated. A document written for the position itself is written through
// again, as is one written for no position (empty, an RTF of an older build
// or of another program) or for a position file no longer there.
TEST_F(Host, ALinkedDocumentWrittenForAPositionOfAnotherFolderIsNotWrittenThrough) {
  for (const char* folder : {"A", "B", "shared"}) fs::create_directories(m_dir.Os(folder));
  Position("W.qrx");
  fs::copy_file(Pos("W.qrx"), m_dir.Os("A/a.qrx"));
  fs::copy_file(Pos("W.qrx"), m_dir.Os("B/b.qrx"));
  fs::create_symlink("../shared/s.rtf", m_dir.Os("A/a.rtf"));
  fs::create_symlink("../shared/s.rtf", m_dir.Os("B/b.rtf"));
  const std::string shared = m_dir.Os("shared/s.rtf");
  const std::string a = fs::canonical(m_dir.Os("A/a.qrx")).string(), b = fs::canonical(m_dir.Os("B/b.qrx")).string();
  QorWriteFile(shared, "");
  ASSERT_EQ(Run({"calc", m_dir.Os("A")}), 0) << m_err;
  const std::string written = QorReadFile(shared), position = QorReadFile(m_dir.Os("B/b.qrx"));
  // The mark names the position from the document's folder, nothing above.
  EXPECT_NE(written.find("{\\*\\qorposition ../A/a.qrx}"), std::string::npos) << written.substr(0, 2000);
  EXPECT_EQ(written.find(m_dir.OsPath()), std::string::npos) << written.substr(0, 2000);

  EXPECT_EQ(Run({"calc", m_dir.Os("B")}), 1);
  EXPECT_NE(m_err.find("b.qrx  HTST/T1  no result document: b.rtf is a symbolic link to ../shared/s.rtf, the result "
                       "document written for " + a + "; nothing is written through it\n"),
            std::string::npos)
      << m_err;
  EXPECT_EQ(QorReadFile(shared), written);
  EXPECT_EQ(QorReadFile(m_dir.Os("B/b.qrx")), position);
  ASSERT_EQ(Run({"list", m_dir.Os("A")}), 0);
  EXPECT_EQ(LineOf("a.qrx"), "a.qrx  HTST/T1  2.00  calculated  no checks  -> a.rtf") << m_out;
  EXPECT_EQ(Run({"calc", "--force", m_dir.Os("A")}), 0) << m_err;
  EXPECT_NE(m_out.find("a.qrx  HTST/T1  calculated  "), std::string::npos) << m_out;

  const struct {
    const char* what;
    std::string bytes;
  } none[] = {
      {"an empty file", ""},
      {"an RTF naming no position", "{\\rtf1 vorher\\par}"},
      {"a document of a position file no longer there",
       "{\\rtf1{\\info{\\*\\qorposition " + m_dir.Os("weg/a.qrx") + "}}\\viewkind4 vorher\\par}"},
  };
  for (const auto& c : none) {
    SCOPED_TRACE(c.what);
    QorWriteFile(shared, c.bytes);
    EXPECT_EQ(Run({"calc", "--force", m_dir.Os("B")}), 0) << m_err;
    EXPECT_NE(QorReadFile(shared).find("{\\*\\qorposition ../B/b.qrx}"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(m_dir.Os("B/b.rtf")));
  }
  // A document of an earlier build names its position by its full path:
  // written for A, it stays A's.
  QorWriteFile(shared, "{\\rtf1{\\info{\\*\\qorposition " + a + "}}\\viewkind4 vorher\\par}");
  EXPECT_EQ(Run({"calc", "--force", m_dir.Os("B")}), 1);
  EXPECT_NE(m_err.find("the result document written for " + a + "; nothing is written through it"), std::string::npos)
      << m_err;
}

// A project whose positions share a document through links, moved and
// renamed as a whole between two calculations: the document still names
// the position it was written for, so the other position is refused and
// the position itself writes it again.
TEST_F(Host, ALinkedDocumentKeepsItsPositionWhenTheProjectMoves) {
  for (const char* folder : {"projekt/A", "projekt/B", "projekt/shared", "anderswo"})
    fs::create_directories(m_dir.Os(folder));
  Position("W.qrx");
  fs::copy_file(Pos("W.qrx"), m_dir.Os("projekt/A/a.qrx"));
  fs::copy_file(Pos("W.qrx"), m_dir.Os("projekt/B/b.qrx"));
  fs::create_symlink("../shared/s.rtf", m_dir.Os("projekt/A/a.rtf"));
  fs::create_symlink("../shared/s.rtf", m_dir.Os("projekt/B/b.rtf"));
  QorWriteFile(m_dir.Os("projekt/shared/s.rtf"), "");
  ASSERT_EQ(Run({"calc", m_dir.Os("projekt/A")}), 0) << m_err;
  fs::rename(m_dir.Os("projekt"), m_dir.Os("anderswo/Projekt 2"));
  const std::string moved = m_dir.Os("anderswo/Projekt 2"), shared = moved + "/shared/s.rtf";
  const std::string written = QorReadFile(shared);
  ASSERT_NE(written.find("Nachweis erbracht"), std::string::npos);

  EXPECT_EQ(Run({"calc", moved + "/B"}), 1);
  EXPECT_NE(m_err.find("b.qrx  HTST/T1  no result document: b.rtf is a symbolic link to ../shared/s.rtf, the result "
                       "document written for " + fs::canonical(moved + "/A/a.qrx").string() +
                       "; nothing is written through it\n"),
            std::string::npos)
      << m_err;
  EXPECT_EQ(QorReadFile(shared), written);
  EXPECT_EQ(Run({"calc", "--force", moved + "/A"}), 0) << m_err;
  EXPECT_NE(m_out.find("a.qrx  HTST/T1  calculated  "), std::string::npos) << m_out;
}

// A position renamed keeps the document its link leads to: the document's
// mark carries the identity the position file keeps beside the path, so a
// renamed position (or one whose folder was renamed) still writes it, and
// its next document names it by its new name, while another position whose
// document leads there too is refused. A copy carries the same identity,
// but its original is still there under the marked name and keeps the
// document. Documents of earlier builds (a path without identity, no mark)
// of a position no longer there are written through as before.
TEST_F(Host, ARenamedPositionKeepsItsLinkedDocument) {
  for (const char* folder : {"A", "B", "C", "shared"}) fs::create_directories(m_dir.Os(folder));
  Position("W.qrx");
  fs::copy_file(Pos("W.qrx"), m_dir.Os("A/a.qrx"));
  fs::copy_file(Pos("W.qrx"), m_dir.Os("B/b.qrx"));
  for (const char* link : {"A/a.rtf", "B/b.rtf", "C/c.rtf"}) fs::create_symlink("../shared/s.rtf", m_dir.Os(link));
  const std::string shared = m_dir.Os("shared/s.rtf");
  QorWriteFile(shared, "");
  ASSERT_EQ(Run({"calc", m_dir.Os("A")}), 0) << m_err;
  const std::string written = QorReadFile(shared);
  // The identity is 32 hexadecimal digits of chance, in the position file and
  // in the mark before the path: nothing of the machine, the user or the path.
  std::smatch identity;
  const std::string positionText = QorReadFile(m_dir.Os("A/a.qrx"));
  ASSERT_TRUE(std::regex_search(positionText, identity, std::regex("position_identity=\"([0-9a-f]{32})\"")))
      << positionText;
  EXPECT_NE(written.find("{\\*\\qorpositionid " + identity[1].str() + "}{\\*\\qorposition ../A/a.qrx}"),
            std::string::npos)
      << written.substr(0, 2000);
  // Kept in the position, it is no input: the position stays calculated.
  ASSERT_EQ(Run({"list", m_dir.Os("A")}), 0);
  EXPECT_EQ(LineOf("a.qrx"), "a.qrx  HTST/T1  2.00  calculated  no checks  -> a.rtf") << m_out;

  // A copy elsewhere of the calculated position: a.qrx is still there.
  fs::copy_file(m_dir.Os("A/a.qrx"), m_dir.Os("C/c.qrx"));
  const std::string a = fs::canonical(m_dir.Os("A/a.qrx")).string();
  EXPECT_EQ(Run({"calc", "--force", m_dir.Os("C")}), 1);
  EXPECT_NE(m_err.find("c.qrx  HTST/T1  no result document: c.rtf is a symbolic link to ../shared/s.rtf, the result "
                       "document written for " + a + "; nothing is written through it\n"),
            std::string::npos)
      << m_err;
  fs::remove(m_dir.Os("C/c.qrx"));

  // The position renamed, its link with it; then its folder renamed too.
  fs::rename(m_dir.Os("A/a.qrx"), m_dir.Os("A/a2.qrx"));
  fs::rename(m_dir.Os("A/a.rtf"), m_dir.Os("A/a2.rtf"));
  for (const char* folder : {"A", "A2"}) {
    SCOPED_TRACE(folder);
    const std::string here = m_dir.Os(folder);
    ASSERT_EQ(Run({"list", here}), 0);
    EXPECT_EQ(LineOf("a2.qrx"), "a2.qrx  HTST/T1  2.00  calculated  no checks  -> a2.rtf") << m_out;
    // The refusal says how the document is freed, in calc and in list.
    const std::string refusal = "no result document: b.rtf is a symbolic link to ../shared/s.rtf, the result document "
                                "written for " + a + ", a position renamed or removed since (emptying or removing " +
                                fs::canonical(shared).string() + " frees it); nothing is written through it";
    EXPECT_EQ(Run({"calc", m_dir.Os("B")}), 1);
    EXPECT_NE(m_err.find("b.qrx  HTST/T1  " + refusal + "\n"), std::string::npos) << m_err;
    ASSERT_EQ(Run({"list", m_dir.Os("B")}), 0);
    EXPECT_EQ(LineOf("b.qrx"), "b.qrx  HTST/T1  2.0  " + refusal) << m_out;
    EXPECT_EQ(QorReadFile(shared), written);
    EXPECT_EQ(Run({"calc", here}), 0) << m_err;
    EXPECT_NE(m_out.find("a2.qrx  HTST/T1  up to date  "), std::string::npos) << m_out;
    EXPECT_EQ(QorReadFile(shared), written);
    if (std::string(folder) == "A") fs::rename(m_dir.Os("A"), m_dir.Os("A2"));
  }
  // Written anew, the document names the position by its new name.
  EXPECT_EQ(Run({"calc", "--force", m_dir.Os("A2")}), 0) << m_err;
  EXPECT_NE(QorReadFile(shared).find("{\\*\\qorpositionid " + identity[1].str() + "}{\\*\\qorposition ../A2/a2.qrx}"),
            std::string::npos);
  EXPECT_EQ(Run({"calc", "--force", m_dir.Os("B")}), 1);
  // Removed, the position still holds its document against every other
  // position, until the document is emptied.
  fs::remove(m_dir.Os("A2/a2.qrx"));
  EXPECT_EQ(Run({"calc", "--force", m_dir.Os("B")}), 1);
  EXPECT_NE(m_err.find("a position renamed or removed since (emptying or removing"), std::string::npos) << m_err;
  QorWriteFile(shared, "");
  EXPECT_EQ(Run({"calc", m_dir.Os("B")}), 0) << m_err;
  EXPECT_NE(QorReadFile(shared).find("{\\*\\qorposition ../B/b.qrx}"), std::string::npos);

  // Documents of earlier builds for a position no longer there.
  for (const std::string& mark : {std::string("{\\*\\qorposition ../A/a.qrx}"), "{\\*\\qorposition " + m_dir.Os("A/a.qrx") + "}",
                                 std::string()}) {
    SCOPED_TRACE(mark);
    QorWriteFile(shared, "{\\rtf1{\\info" + mark + "}\\viewkind4 vorher\\par}");
    EXPECT_EQ(Run({"calc", "--force", m_dir.Os("B")}), 0) << m_err;
    EXPECT_NE(QorReadFile(shared).find("{\\*\\qorposition ../B/b.qrx}"), std::string::npos);
  }
}

// A copy never takes its original's document, whichever of the two is
// renamed or moved, and whether the copy is made before or after: the copy
// carries the identity, but not the link it was kept beside. Each order
// runs the copy first (refused, the document as it was), then the original
// (calculated: it keeps its document), then the copy again (refused).
// Projects of the table: T/P/A/a.qrx whose a.rtf leads to T/shared/s.rtf.
TEST_F(Host, ACopyNeverTakesItsOriginalsLinkedDocument) {
  Position("W.qrx");
  struct Order {
    const char* name;
    std::vector<std::pair<const char*, const char*>> moves;   // (from, to); to "" copies the project P to Q
    const char* original;
    const char* copy;
  };
  // "+" copies a folder (as cp -a does: its links made anew), else renamed.
  const Order orders[] = {
      {"copy, then the original renamed", {{"+P/A", "P/C"}, {"P/A/a.qrx", "P/A/a2.qrx"}, {"P/A/a.rtf", "P/A/a2.rtf"}},
       "P/A/a2.qrx", "P/C/a.qrx"},
      {"copy, then the copy renamed", {{"+P/A", "P/C"}, {"P/C/a.qrx", "P/C/c.qrx"}, {"P/C/a.rtf", "P/C/c.rtf"}},
       "P/A/a.qrx", "P/C/c.qrx"},
      {"copy, then both renamed",
       {{"+P/A", "P/C"}, {"P/C/a.qrx", "P/C/c.qrx"}, {"P/C/a.rtf", "P/C/c.rtf"}, {"P/A/a.qrx", "P/A/a2.qrx"},
        {"P/A/a.rtf", "P/A/a2.rtf"}},
       "P/A/a2.qrx", "P/C/c.qrx"},
      {"copy, then the original moved to another folder",
       {{"+P/A", "P/C"}, {"P/A", "P/B"}}, "P/B/a.qrx", "P/C/a.qrx"},
      {"the project copied, then the original project renamed", {{"+P", "Q"}, {"P", "P2"}}, "P2/A/a.qrx",
       "Q/A/a.qrx"},
      {"the project copied, then the copy renamed", {{"+P", "Q"}, {"Q", "Q2"}}, "P/A/a.qrx", "Q2/A/a.qrx"},
      {"the project copied, then a position of the original renamed",
       {{"+P", "Q"}, {"P/A/a.qrx", "P/A/a2.qrx"}, {"P/A/a.rtf", "P/A/a2.rtf"}}, "P/A/a2.qrx", "Q/A/a.qrx"},
      {"the original renamed, then copied", {{"P/A/a.qrx", "P/A/a2.qrx"}, {"P/A/a.rtf", "P/A/a2.rtf"}, {"+P/A", "P/C"}},
       "P/A/a2.qrx", "P/C/a2.qrx"},
  };
  int n = 0;
  for (const Order& order : orders) {
    SCOPED_TRACE(order.name);
    const std::string t = "t" + std::to_string(++n) + "/";
    fs::create_directories(m_dir.Os(t + "P/A"));
    fs::create_directories(m_dir.Os(t + "shared"));
    fs::copy_file(Pos("W.qrx"), m_dir.Os(t + "P/A/a.qrx"));
    fs::create_symlink("../../shared/s.rtf", m_dir.Os(t + "P/A/a.rtf"));
    const std::string shared = m_dir.Os(t + "shared/s.rtf");
    QorWriteFile(shared, "");
    ASSERT_EQ(Run({"calc", m_dir.Os(t + "P/A")}), 0) << m_err;
    const std::string written = QorReadFile(shared);
    for (const auto& [from, to] : order.moves) {
      if (from[0] == '+')
        fs::copy(m_dir.Os(t + (from + 1)), m_dir.Os(t + to), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
      else
        fs::rename(m_dir.Os(t + from), m_dir.Os(t + to));
    }
    const std::string original = m_dir.Os(t + order.original), copy = m_dir.Os(t + order.copy);
    const std::string copyName = fs::path(copy).filename(), originalName = fs::path(original).filename();
    EXPECT_EQ(Run({"calc", "--force", copy}), 1) << m_out;
    EXPECT_NE(LineOf(copyName).find("no result document: " + copyName.substr(0, copyName.size() - 4) +
                                    ".rtf is a symbolic link to ../../shared/s.rtf, the result document written for "),
              std::string::npos)
        << m_err;
    EXPECT_EQ(QorReadFile(shared), written);
    EXPECT_EQ(Run({"calc", "--force", original}), 0) << m_err;
    EXPECT_NE(LineOf(originalName).find("calculated"), std::string::npos) << m_out;
    EXPECT_EQ(Run({"calc", "--force", copy}), 1) << m_out;
    EXPECT_NE(QorReadFile(shared).find("{\\*\\qorposition ../" + std::string(order.original) + "}"), std::string::npos);
    // Its link aimed at a document of its own, the copy draws an identity
    // of its own.
    const std::string copyLink = copy.substr(0, copy.size() - 4) + ".rtf";
    fs::remove(copyLink);
    fs::create_symlink("../../shared/kopie.rtf", copyLink);
    QorWriteFile(m_dir.Os(t + "shared/kopie.rtf"), "");
    EXPECT_EQ(Run({"calc", copy}), 0) << m_err;
    const std::regex kept("position_identity=\"([0-9a-f]{32})\"");
    std::smatch ofCopy, ofOriginal;
    const std::string copyText = QorReadFile(copy), originalText = QorReadFile(original);
    ASSERT_TRUE(std::regex_search(copyText, ofCopy, kept));
    ASSERT_TRUE(std::regex_search(originalText, ofOriginal, kept));
    EXPECT_NE(ofCopy[1].str(), ofOriginal[1].str());
    EXPECT_NE(QorReadFile(m_dir.Os(t + "shared/kopie.rtf")).find("{\\*\\qorpositionid " + ofCopy[1].str() + "}"),
              std::string::npos);
  }
}

// The link check costs a position the same in a folder of any size: each
// folder's positions are indexed by their documents once a run, not looked
// at again for every position whose document is a link (which made list
// and calc of a folder of linked documents quadratic). Counted as the
// host's resolutions of links, per position, for `list` and `calc` of 10
// and of 40 positions, half of whose links are spelled otherwise than the
// host's lower-case name (found by the platform as it finds files). Those
// are found in each folder's names, read once a run: the folders read whole
// by `list` and `calc` are as many for 40 positions as for 10.
TEST_F(Host, TheLinkCheckCostsAPositionTheSameInAFolderOfAnySize) {
  std::map<std::string, double> perPosition;   // "list 10" -> resolutions a position
  std::map<std::string, size_t> folderReads;   // "list 10" -> folders read whole in the run
  for (const int count : {10, 40}) {
    fs::remove_all(m_dir.Os("pos"));
    fs::remove_all(m_dir.Os("docs"));
    fs::create_directories(m_dir.Os("pos"));
    fs::create_directories(m_dir.Os("docs"));
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      Position("P" + n + ".qrx");
      QorWriteFile(m_dir.Os("docs/p" + n + ".rtf"), "{\\rtf1 vorher\\par}");
      fs::create_symlink("../docs/p" + n + ".rtf", Pos(i % 2 ? "P" + n + ".RTF" : "p" + n + ".rtf"));
    }
    for (const char* command : {"calc", "list"}) {
      const size_t before = HostResolutionCount(), readsBefore = HostFolderReadCount();
      EXPECT_EQ(Run({command, m_dir.Os("pos")}), 0) << m_out << m_err;
      perPosition[std::string(command) + " " + std::to_string(count)] =
          double(HostResolutionCount() - before) / count;
      folderReads[std::string(command) + " " + std::to_string(count)] = HostFolderReadCount() - readsBefore;
      EXPECT_EQ(m_err, "");
    }
    EXPECT_NE(QorReadFile(m_dir.Os("docs/p1.rtf")).find("Nachweis erbracht"), std::string::npos);
  }
  for (const char* command : {"calc", "list"}) {
    const double small = perPosition[std::string(command) + " 10"], large = perPosition[std::string(command) + " 40"];
    EXPECT_LE(large, small + 0.5) << command << ": " << small << " resolutions a position of 10, " << large << " of 40";
  }
  // Neither reads a folder whole more often for more positions (calc
  // looks for what an interrupted save left beside each linked document
  // once a folder, and the report library finds each document spelled
  // otherwise without reading its folder).
  for (const char* command : {"calc", "list"})
    EXPECT_LE(folderReads[std::string(command) + " 40"], folderReads[std::string(command) + " 10"]) << command;
  EXPECT_LE(folderReads["list 40"], 2u);
}

// A result document that is a loop of links (two links to each other, a
// link to itself) is named by every command as the other links calc does
// not write through: calc and list in the position's line, show and edit
// refused in calc's words with calc's exit code (show paints nothing, edit
// asks for no display). Nothing is written, the links stay.
TEST_F(Host, ALoopOfLinksForAResultDocumentIsJudgedByEveryCommand) {
  const std::string program = StageHost();
  const std::string out = m_dir.Os("out.txt");
  Position("L.qrx");
  Position("S.qrx");
  fs::create_symlink("l2.rtf", Pos("l.rtf"));
  fs::create_symlink("l.rtf", Pos("l2.rtf"));
  fs::create_symlink("s.rtf", Pos("s.rtf"));
  const std::pair<const char*, const char*> loops[] = {
      {"L.qrx", "no result document: l.rtf is a symbolic link to l2.rtf, which leads into a loop of symbolic links; "
                "nothing is written through it"},
      {"S.qrx", "no result document: s.rtf is a symbolic link to s.rtf, which leads into a loop of symbolic links; "
                "nothing is written through it"},
  };
  for (const auto& [position, said] : loops) {
    SCOPED_TRACE(position);
    const std::string file = Pos(position), before = QorReadFile(file);
    EXPECT_EQ(RunProcess({program, "calc", file}, out), 1);
    EXPECT_NE(QorReadFile(out).find("[1/1] " + file + "  HTST/T1  " + said + "\n"), std::string::npos)
        << QorReadFile(out);
    EXPECT_EQ(RunProcess({program, "show", file, "--png", m_dir.Os("bilder")}, out), 1);
    EXPECT_EQ(QorReadFile(out), "error: " + file + ": " + said + "; no picture written\n");
    EXPECT_FALSE(fs::exists(m_dir.Os("bilder")));
    EXPECT_EQ(RunProcess({"/usr/bin/env", "-u", "DISPLAY", program, "edit", file}, out), 1);
    EXPECT_EQ(QorReadFile(out), "error: " + file + ": " + said + "; unchanged\n");
    EXPECT_EQ(QorReadFile(file), before);
  }
  EXPECT_EQ(RunProcess({program, "list", m_dir.Os("pos")}, out), 0);
  const std::string listed = QorReadFile(out);
  for (const auto& [position, said] : loops)
    EXPECT_NE(listed.find(std::string(position) + "  HTST/T1  2.0  " + said + "\n"), std::string::npos) << listed;
  for (const char* link : {"l.rtf", "l2.rtf", "s.rtf"}) EXPECT_TRUE(fs::is_symlink(Pos(link))) << link;
}

// A result document's name changed while its position is calculated (the
// run stopped inside the engine, the link flipped, the run let go on) never
// has the document written anywhere but into the file judged before the
// calculation: not into another position, a file outside the folder or
// another position's document, neither through a link the run judged nor
// through a link made where the document was a file of its own. A link
// flipped away and back before the document is due is written through, as
// it leads where it was judged.
TEST_F(Host, ALinkChangedDuringTheCalculationNeverAimsTheDocumentElsewhere) {
  const std::string program = StageHost();
  const std::string out = m_dir.Os("out.txt");
  for (const char* folder : {"other", "docs"}) fs::create_directories(m_dir.Os(folder));
  Position("B.qrx");
  ASSERT_EQ(RunProcess({program, "calc", Pos("B.qrx")}, out), 0) << QorReadFile(out);
  QorWriteFile(m_dir.Os("other/notes.txt"), "Notizen\n");
  QorWriteFile(m_dir.Os("docs/c.rtf"), "{\\rtf1 von C\\par}");
  Position("A.qrx");
  SetInput("A.qrx", "stopInEngine", 1);
  const std::string older = "{\\rtf1 vorher\\par}";
  const struct {
    const char* judged;   // pos/a.rtf -> judged (null: a file of its own)
    const char* during;   // the link made while the engine runs
    bool back;            // flipped back to `judged` before the engine ends
  } cases[] = {
      {"../docs/a.rtf", "B.qrx", false},
      {"../docs/a.rtf", "../other/notes.txt", false},
      {"../docs/a.rtf", "../docs/c.rtf", false},
      {"../docs/a.rtf", "b.rtf", false},
      {nullptr, "../other/notes.txt", false},
      {nullptr, "B.qrx", false},
      {"../docs/a.rtf", "B.qrx", true},
      {"../docs/a.rtf", "../other/notes.txt", true},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.judged ? c.judged : "(a file)") + " -> " + c.during + (c.back ? " -> back" : ""));
      fs::remove(Pos("a.rtf"));
      QorWriteFile(m_dir.Os("docs/a.rtf"), older);
      if (c.judged)
        fs::create_symlink(c.judged, Pos("a.rtf"));
      else
        QorWriteFile(Pos("a.rtf"), older);
      std::map<std::string, std::string> before;   // every file but A's position and its judged document
      for (const char* folder : {"pos", "other", "docs"})
        for (const auto& e : fs::directory_iterator(m_dir.Os(folder)))
          if (!fs::is_symlink(e.symlink_status()) && e.path().filename() != "A.qrx" &&
              e.path() != (c.judged ? m_dir.Os("docs/a.rtf") : Pos("a.rtf")))
            before[e.path().string()] = QorReadFile(e.path().string());
      const std::string position = QorReadFile(Pos("A.qrx"));

      const pid_t pid = SpawnProcess({program, "calc", "--force", Pos("A.qrx")}, out);
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
      ASSERT_TRUE(WIFSTOPPED(status)) << QorReadFile(out);
      fs::remove(Pos("a.rtf"));
      fs::create_symlink(c.during, Pos("a.rtf"));
      if (c.back) {
        fs::remove(Pos("a.rtf"));
        fs::create_symlink(c.judged, Pos("a.rtf"));
      }
      kill(pid, SIGCONT);
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status));
      const std::string said = QorReadFile(out);
      for (const auto& [path, bytes] : before) EXPECT_EQ(QorReadFile(path), bytes) << path << "\n" << said;
      if (c.back) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << said;
        EXPECT_NE(QorReadFile(m_dir.Os("docs/a.rtf")), older) << said;
      } else {
        EXPECT_EQ(WEXITSTATUS(status), 1) << said;
        EXPECT_NE(said.find("  HTST/T1  no result document: a.rtf changed during the run: it is now a symbolic link "
                            "to " + std::string(c.during) + "; nothing is written through it\n"),
                  std::string::npos)
            << said;
        EXPECT_EQ(QorReadFile(m_dir.Os("docs/a.rtf")), older);
        EXPECT_EQ(QorReadFile(Pos("A.qrx")), position) << "a position that failed stays as it was";
      }
      // A link stays a link; a document of its own is its own again (the
      // older one put back, as after any failed calculation).
      if (c.judged)
        EXPECT_TRUE(fs::is_symlink(Pos("a.rtf")));
      else
        EXPECT_EQ(QorReadFile(Pos("a.rtf")), older);
    }
  }
}

}  // namespace
}  // namespace hostfixture
