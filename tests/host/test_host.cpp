// The host program: its commands driven through the host library on a
// program folder of the test's own (bin/ with the test plug-in, the test
// engine and the report library; pi/ with descriptions), and the staged
// program run once as a process.
#include <Host.h>

#include <BaseData.h>
#include <ProgDB.h>
#include <RegSettings.h>

#include <qorrichdoc.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinproc.h>

#include "hostprocess.h"
#include "qortest.h"
#include "wandtestposition.h"

#include <gtest/gtest.h>

#include <qwinfileerrors.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace test_host_sources {
void AddLoadRows(const std::string& winPath, std::vector<std::pair<const char*, bool>> rows);
}  // namespace test_host_sources

namespace {

using hosttest::BuildDir;
using hosttest::ExitCodeOf;
using hosttest::RunProcess;
using hosttest::SpawnProcess;

typedef std::map<std::string, std::string> Attrs;

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The examples of one wall plug-in: masonry-wall positions (modules M1, M2)
// for Murcheck, the others for Murdetail.
std::vector<fs::path> ExamplesOfPlugin(bool masonryWall) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(QOR_EXAMPLES_DIR)) {
    if (e.path().extension() != ".qrx") continue;
    int doc = QRDOM_OpenDoc(QorFromOsPath(e.path().string()).c_str());
    const char* module = doc ? QRDOM_GetString(QRDOM_GetRootElement(doc), "modulename") : nullptr;
    std::string code = module ? module : "";
    QRDOM_CloseDoc(doc);
    if ((code == "M1" || code == "M2") == masonryWall) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class Host : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    for (const char* d : {"bin", "pi", "pos"}) fs::create_directories(m_dir.Os(d));
    Link(QorTestBinDir() + "/HostTestPlugin.so", "bin/HostTestPlugin.so");
    Link(QorTestBinDir() + "/BaseDataEngine.so", "bin/BaseDataEngine.so");
    Link(BuildDir() + "/stage/bin/qorrtfx.so", "bin/qorrtfx.so");
    QorSetModuleFileNameForTests(m_dir.Win("bin\\borvik2005").c_str());
    Describe("T1", "HostTestPlugin.dll");
    // A module whose plug-in is present but no library: it does not load.
    QorWriteFile(m_dir.Os("bin/Broken.so"), "not a library");
    Describe("T2", "Broken.dll");
  }

  void Link(const std::string& target, const std::string& relative) {
    fs::create_symlink(target, m_dir.Os(relative));
  }

  void Describe(const char* module, const char* library) {
    int doc = QRDOM_CreateDoc(m_dir.Win(std::string("pi\\htst_") + module + ".pi").c_str());
    int root = QRDOM_GetRootElement(doc);
    for (const auto& [name, value] :
         Attrs{{"shortProgName", "HTST"}, {"shortModuleName", module}, {"progName", "Testwand"},
               {"progType", "0"}, {"progVersion", "2.0"}, {"bModularisieren", "1"}, {"iconName", "IDI_WAND"}})
      QRDOM_SetString(root, name.c_str(), value.c_str());
    int iface = QRDOM_AddChildElement(root, "interface");
    for (const auto& [name, value] :
         Attrs{{"DLLName", library}, {"ProcName", "interfaceFunc"}, {"calcDLLName", "BaseDataEngine.dll"},
               {"calcProcName", "BDEngine"}, {"rtfDLLName", "qorrtfx.dll"},
               {"rtfProcName", "QORRTFX_ResultDocument"}})
      QRDOM_SetString(iface, name.c_str(), value.c_str());
    QRDOM_AddChildElement(root, "icon");
    QRDOM_SetInt(QRDOM_AddChildElement(root, "additionalFiles"), "num", 0);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }

  // A position of the test program in pos/; `input` steers the plug-in and
  // the engine (see the fixtures).
  void Position(const std::string& name, Attrs input = {}, const char* prog = "HTST", const char* module = "T1") {
    int doc = QRDOM_CreateDoc(m_dir.Win("pos\\" + name).c_str());
    int root = QRDOM_GetRootElement(doc);
    QRDOM_SetString(root, "progname", prog);
    QRDOM_SetString(root, "modulename", module);
    QRDOM_SetString(root, "version", "2.0");
    QRDOM_AddChildElement(root, "info");
    int in = QRDOM_AddChildElement(root, "input");
    if (!input.count("printout")) input["printout"] = "{\\rtf1 Nachweis erbracht\\par}";
    for (const auto& [n, v] : input) {
      if (n == "vereinfacht") {
        QRDOM_SetInt(QRDOM_AddChildElement(in, "nago"), "vereinfacht", atoi(v.c_str()));
        continue;
      }
      if (n == "abbruch" || n == "noResult" || n == "throw") QRDOM_SetInt(in, n.c_str(), atoi(v.c_str()));
      else QRDOM_SetString(in, n.c_str(), v.c_str());
    }
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }

  int Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunHost(args, out, err);
    m_out = out.str();
    m_err = err.str();
    return code;
  }

  std::string Pos(const std::string& name) { return m_dir.Os("pos/" + name); }

  // The staged program in the test's program folder (a copy, so that the
  // program folder is the test's), beside the test plug-in and every
  // library of the stage; returns its path.
  std::string StageHost() {
    std::string stage = BuildDir() + "/stage/bin";
    for (const auto& e : fs::directory_iterator(stage)) {
      std::string name = e.path().filename();
      if (name.size() > 3 && name.find(".so") != std::string::npos && !fs::exists(m_dir.Os("bin/" + name)))
        Link(e.path(), "bin/" + name);
    }
    fs::copy_file(stage + "/borvik2005", m_dir.Os("bin/borvik2005"));
    return m_dir.Os("bin/borvik2005");
  }

  // Sets an int of a position's "input" (or of "info") and saves it.
  void SetInput(const std::string& name, const char* attr, int value, const char* element = "input") {
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\" + name).c_str());
    ASSERT_NE(doc, 0);
    QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), element), attr, value);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  int Info(const std::string& name, const char* attr) {
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\" + name).c_str());
    int value = QRDOM_GetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), attr);
    QRDOM_CloseDoc(doc);
    return value;
  }
  // The line of a file in the output or the errors ("" when none).
  std::string LineOf(const std::string& name) {
    std::istringstream in(m_out + m_err);
    for (std::string line; std::getline(in, line);)
      if (line.find(name + "  ") != std::string::npos) return line;
    return "";
  }

  std::string m_out, m_err;
};

TEST_F(Host, UsageErrorsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"list"}, 2},
      {{"list", "a", "b"}, 2},
      {{"calc"}, 2},
      {{"calc", "--force"}, 2},
      {{"programs", "x"}, 2},
      {{"--bogus", "programs"}, 2},
      {{"--force", "calc", "pos"}, 2},
      {{"calc", ""}, 2},
      {{"--help"}, 0},
      {{"help"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(Run(c.args), c.code);
    if (c.code == 0) {
      EXPECT_NE(m_out.find("calc [--force] FOLDER|FILE..."), std::string::npos);
    } else {
      EXPECT_NE(m_err.find("usage: borvik2005"), std::string::npos);
    }
  }
  HostArgs parsed;
  std::string error;
  ASSERT_TRUE(ParseHostArgs({"-v", "calc", "--force", "a", "--", "-b"}, parsed, error));
  EXPECT_TRUE(parsed.verbose);
  EXPECT_TRUE(parsed.force);
  EXPECT_EQ(parsed.paths, (std::vector<std::string>{"a", "-b"}));
}

TEST_F(Host, ProgramsListsTheCatalogueSortedWithInstallation) {
  ASSERT_EQ(Run({"programs"}), 0);
  // Each library as the description names it and the file that is loaded.
  size_t t1 = m_out.find("HTST/T1  \"Testwand\"  type 0  plug-in HostTestPlugin.dll = bin/HostTestPlugin.so (installed)  "
                         "calc BaseDataEngine.dll:BDEngine = bin/BaseDataEngine.so  "
                         "report qorrtfx.dll:QORRTFX_ResultDocument = bin/qorrtfx.so  version 2.00");
  size_t t2 = m_out.find("HTST/T2  \"Testwand\"  type 0  plug-in Broken.dll = bin/Broken.so (installed)");
  ASSERT_NE(t1, std::string::npos) << m_out;
  ASSERT_NE(t2, std::string::npos) << m_out;
  EXPECT_LT(t1, t2);
  EXPECT_LT(m_out.find("RTFPOS/"), m_out.find("VORRTF/"));

  // Without descriptions there is nothing to run.
  fs::remove_all(m_dir.Os("pi"));
  fs::create_directories(m_dir.Os("pi"));
  QorPlatformResetForTests();
  QorSetModuleFileNameForTests(m_dir.Win("bin\\borvik2005").c_str());
  EXPECT_EQ(Run({"programs"}), 3);
  EXPECT_EQ(Run({"calc", "pos"}), 3);
}

TEST_F(Host, ListShowsStatesAndChangesNothing) {
  Position("Calculated.qrx");
  Position("Changed.qrx");
  Position("Fresh.qrx");
  Position("Old.qrx", {{"vereinfacht", "1"}}, "WAND", "");
  Position("Alien.qrx", {}, "ZZZZ", "Q1");
  QorWriteFile(Pos("notes.txt"), "hello");
  QorWriteFile(Pos("Broken.qrx"), "<?xml version=\"1.0\"?>\n<root progname=\"HTST\" modulename=\"T1\" vers");
  QorWriteFile(Pos("free.rtf"), "{\\rtf1 x}");
  ASSERT_EQ(Run({"calc", Pos("Calculated.qrx"), Pos("Changed.qrx")}), 0) << m_out;
  {
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Changed.qrx").c_str());
    QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "edited", 1);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }

  std::map<std::string, std::string> before;
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos")))
    before[e.path().filename()] = QorReadFile(e.path());

  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  EXPECT_EQ(LineOf("Calculated.qrx"), "Calculated.qrx  HTST/T1  2.00  calculated  no checks  -> calculated.rtf");
  EXPECT_EQ(LineOf("Changed.qrx"), "Changed.qrx  HTST/T1  2.00  changed since  -> changed.rtf (out of date)");
  EXPECT_EQ(LineOf("Fresh.qrx"), "Fresh.qrx  HTST/T1  2.0  not calculated");
  EXPECT_EQ(LineOf("Old.qrx"), "Old.qrx  WAND/  old format: run convert");
  EXPECT_EQ(LineOf("Alien.qrx"), "Alien.qrx  ZZZZ/Q1  unknown program");
  // Unreadable says where the reader stopped and why.
  EXPECT_TRUE(LineOf("Broken.qrx").starts_with("Broken.qrx  HTST/T1  unreadable: byte ")) << LineOf("Broken.qrx");
  EXPECT_EQ(LineOf("notes.txt"), "notes.txt  not a position");
  EXPECT_EQ(LineOf("free.rtf"), "free.rtf  RTFPOS/  Freie Textposition");
  EXPECT_EQ(LineOf("calculated.rtf"), "") << "a position's result document shows in its row";

  for (const auto& [name, bytes] : before) EXPECT_EQ(QorReadFile(Pos(name)), bytes) << name;
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Os("pos")), fs::directory_iterator()),
            static_cast<long>(before.size()));

  EXPECT_EQ(Run({"list", m_dir.Os("nowhere")}), 2);
  EXPECT_EQ(m_err, "error: no such folder: " + m_dir.Os("nowhere") + "\n");
  // A file is no folder: list says so.
  EXPECT_EQ(Run({"list", Pos("notes.txt")}), 2);
  EXPECT_EQ(m_err, "error: " + Pos("notes.txt") + ": not a folder; list takes the folder of the files it shows\n");
}

// The temporary file of a save is named as what it is: of a save still
// running, or left by a killed one (which the next calc removes).
TEST_F(Host, ListNamesTheTemporaryFilesOfSaves) {
  Position("Wand.qrx");
  const std::string running = ".wand.rtf." + std::to_string(getpid()) + ".3.tmp";
  const std::string left = ".Wand.qrx.2147483647.0.tmp";
  QorWriteFile(Pos(running), "half");
  QorWriteFile(Pos(left), "half");
  // Named like them, but no file calc would remove: list promises nothing.
  const std::string pipe = ".wand.rtf.2147483647.1.tmp", link = ".wand.rtf.2147483647.2.tmp";
  ASSERT_EQ(mkfifo(Pos(pipe).c_str(), 0644), 0);
  fs::create_symlink("Wand.qrx", Pos(link));
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  EXPECT_EQ(LineOf(running), running + "  temporary file of a save in progress (process " + std::to_string(getpid()) + ")");
  EXPECT_EQ(LineOf(left), left + "  temporary file of an interrupted save (process 2147483647 has ended); "
                                 "the next calc of this folder removes it");
  EXPECT_EQ(LineOf(pipe), pipe + "  named as a temporary file of a save (process 2147483647 has ended), but not a "
                                 "regular file: a pipe (FIFO); calc leaves it");
  EXPECT_EQ(LineOf(link), link + "  named as a temporary file of a save (process 2147483647 has ended), but not a "
                                 "regular file: a symbolic link; calc leaves it");
  // calc does what list said.
  fs::last_write_time(Pos(left), fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_out << m_err;
  EXPECT_NE(m_out.find("removed 1 temporary file(s)"), std::string::npos) << m_out;
  EXPECT_FALSE(fs::exists(Pos(left)));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Pos(pipe))));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Pos(link))));
}

TEST_F(Host, CalcBuildsResultsThenLeavesUnchangedPositionsAloneUnlessForced) {
  Position("Wand A.qrx", {{"messageBox", "Werte übernehmen?"}});
  Position("Wand B.qrx", {{"plauWarning", "Wand\\Dicke knapp"}});
  ASSERT_EQ(Run({"-v", "calc", m_dir.Os("pos")}), 0) << m_out;
  EXPECT_NE(m_out.find("help text: hosttest_help.rtf"), std::string::npos);
  std::string rtfA = m_dir.Os("pos/wand a.rtf");
  EXPECT_EQ(LineOf("Wand A.qrx"),
            "[1/2] " + m_dir.Os("pos") + "/Wand A.qrx  HTST/T1  calculated  no checks  -> " + rtfA);
  EXPECT_NE(m_out.find("    message box \"") , std::string::npos);
  EXPECT_NE(m_out.find(": Werte übernehmen?  [No]"), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("    plausibility: 0 error(s), 1 warning(s)  [Berechnung starten]\n"
                       "      warning: Wand\\Dicke knapp\n"),
            std::string::npos)
      << m_out;
  EXPECT_NE(m_out.find("2 position(s): 2 ok, 0 failed; checks: 0 met, 0 NOT MET, 2 no checks\nresults in " +
                       m_dir.Os("pos") + "\n"),
            std::string::npos)
      << m_out;
  std::string rtf = QorReadFile(rtfA);
  EXPECT_NE(rtf.find("Nachweis erbracht"), std::string::npos);
  EXPECT_EQ(Info("Wand A.qrx", "engineRuns"), 1);
  CFingerPrint fp;
  int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Wand A.qrx").c_str());
  fp.ReadAttr(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "input_fingerprint");
  QRDOM_CloseDoc(doc);
  EXPECT_FALSE(fp.IsZero());

  // A second run calculates nothing and rewrites nothing.
  std::string bytes = QorReadFile(Pos("Wand A.qrx"));
  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "up to date"), 2) << m_out;
  EXPECT_EQ(QorReadFile(Pos("Wand A.qrx")), bytes);
  EXPECT_EQ(Info("Wand A.qrx", "engineRuns"), 1);

  ASSERT_EQ(Run({"calc", "--force", Pos("Wand A.qrx")}), 0) << m_out;
  EXPECT_NE(LineOf("Wand A.qrx").find("  calculated  no checks  -> "), std::string::npos) << m_out;
  EXPECT_EQ(Info("Wand A.qrx", "engineRuns"), 2);
}

// With the setting "bPagix" on, the variable part of the result document is
// the position's Pagix text, calculated: a definition, a result computed
// from it, a sum and a check.
TEST_F(Host, PagixTextBecomesTheCalculatedVariablePart) {
  CRegSettings::GetGlobal().SetInt("", "bPagix", 1);
  Position("Pagix.qrx");
  const std::string text =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset2 "
      "Symbol;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red7\\green13\\blue255;}\r\n"
      "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 Lastannahmen\\par\r\n"
      "\\cf2 /*S+*/\\par\r\ng = 4,25\\par\r\nq = g*2 = 0,00\\par\r\n/*S-*/\\par\r\n"
      "SUMME = 0,00\\par\r\n@checkmax(q; 10) = 0,0\\par\r\n\\cf1\\par\r\n}\r\n";
  int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Pagix.qrx").c_str());
  ASSERT_NE(doc, 0);
  int pagix = QRDOM_AddChildElement(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "Pagix");
  QRDOM_SetBinData(pagix, "rtfData", static_cast<int>(text.size()), text.data(), 1);
  QRDOM_SetInt(pagix, "isEmpty", 0);
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);

  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_out << m_err;
  const std::string rtf = QorReadFile(m_dir.Os("pos/pagix.rtf"));
  CQorRichDoc read;
  ASSERT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &read));
  const std::string plain = read.PlainText(0, read.Length(), "\n");
  for (const char* shown : {"q = g*2 = 8.50", "SUMME = 12.75", "@checkmax(q; 10) = 8.5[<10.0]", "Nachweis erbracht"})
    EXPECT_NE(plain.find(shown), std::string::npos) << shown << "\n" << plain;
}

// Macros that loop in every formula of a Pagix text: the document's
// evaluation stops at its budget of steps for all calls and the position is
// reported aborted with the reason, not calculated; the result document
// that says so belongs to no saved position and is not left.
TEST_F(Host, EndlessMacrosStopAtTheDocumentsBudget) {
  CRegSettings::GetGlobal().SetInt("", "bPagix", 1);
  Position("Pagix.qrx");
  std::string text =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
      "{\\colortbl ;\\red0\\green0\\blue0;\\red7\\green13\\blue255;}\r\n\\pard\\f0\\fs20 ";
  for (int line = 1; line <= 40; ++line) text += "\\cf2 x" + std::to_string(line) + " = @Ewig(" + std::to_string(line) + ") = 0\\par\r\n";
  text += "\\cf1\\par\r\n}\r\n";
  const char macro[] = "Function Ewig(n)\r\n  Do\r\n  Loop\r\nEnd Function\r\n";
  int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Pagix.qrx").c_str());
  ASSERT_NE(doc, 0);
  int pagix = QRDOM_AddChildElement(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "Pagix");
  QRDOM_SetBinData(pagix, "rtfData", static_cast<int>(text.size()), text.data(), 1);
  QRDOM_SetBinData(pagix, "VBScript", static_cast<int>(sizeof macro - 1), macro, 1);
  QRDOM_SetInt(pagix, "isEmpty", 0);
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);

  const char kStop[] = "Berechnung abgebrochen: Step budget exceeded (100000000 steps for all calls)";
  Run({"calc", m_dir.Os("pos")});
  EXPECT_NE(LineOf("Pagix.qrx").find("  aborted"), std::string::npos) << m_out << m_err;
  EXPECT_NE((m_out + m_err).find(std::string("engine: ") + kStop), std::string::npos) << m_out << "\n---\n" << m_err;
  EXPECT_FALSE(fs::exists(m_dir.Os("pos/pagix.rtf")));
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  EXPECT_EQ(LineOf("Pagix.qrx").find("  calculated"), std::string::npos) << m_out;
}

TEST_F(Host, BadInputGetsItsLineAndTheRunGoesOn) {
  Position("a_ok.qrx");
  Position("b_refused.qrx", {{"plauError", "Wand zu dünn"}});
  Position("c_aborted.qrx", {{"abbruch", "3"}});
  Position("d_noresult.qrx", {{"noResult", "1"}});
  Position("e_unknown.qrx", {}, "ZZZZ", "Q1");
  Position("f_noplugin.qrx", {}, "HTST", "T2");
  Position("g_readonly.qrx");
  chmod(Pos("g_readonly.qrx").c_str(), 0444);
  Position("h_rtfblocked.qrx");
  fs::create_directories(Pos("h_rtfblocked.rtf"));   // the result document cannot be written
  QorWriteFile(Pos("i_truncated.qrx"), "<?xml version=\"1.0\"?>\n<root progname=\"HTST\" modulename=\"T1\" ve");
  QorWriteFile(Pos("j_garbage.qrx"), std::string("\x00\xff\x01garbage", 10));
  std::string odd = std::string("k_\xff\xfe") + ".qrx";   // a name that is no UTF-8
  Position(odd);
  Position("m_throws.qrx", {{"throw", "1"}});
  // "\\" in a Linux file name: the platform would read it as a separator.
  QorWriteFile(Pos("l_back\\slash.qrx"), "<root/>");
  fs::create_directories(m_dir.Os("empty"));
  // No "info": the plug-in would read nothing beyond the root and save the
  // position without its input's parts.
  const std::string noInfo =
      "<?xml version=\"1.0\"?>\n<root progname=\"HTST\" modulename=\"T1\" version=\"1\">"
      "<input><lk norm=\"3\"/></input></root>\n";
  QorWriteFile(Pos("n_noinfo.qrx"), noInfo);
  // No "input": the plug-in would calculate its defaults and save them as
  // the position's input.
  const std::string noInput =
      "<?xml version=\"1.0\"?>\n<root progname=\"HTST\" modulename=\"T1\" version=\"1\"><info/></root>\n";
  QorWriteFile(Pos("o_noinput.qrx"), noInput);
  Position("p_infinite.qrx", {{"ausnutzung", "inf"}});
  std::map<std::string, std::string> before;
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos")))
    if (e.is_regular_file()) before[e.path().filename()] = QorReadFile(e.path());

  int code = Run({"calc", m_dir.Os("pos"), m_dir.Os("empty")});
  EXPECT_EQ(code, 1) << m_out;
  // Failed positions are errors: their lines go to stderr, the others' to stdout.
  EXPECT_NE(m_out.find("a_ok.qrx  HTST/T1  calculated"), std::string::npos) << m_out;
  EXPECT_NE(m_err.find("b_refused.qrx  HTST/T1  refused\n    plausibility:"), std::string::npos) << m_err;
  EXPECT_EQ(m_out.find("refused"), std::string::npos) << m_out;
  struct Expect {
    const char* file;
    std::string tail;   // the end of its line
  } expects[] = {
      {"a_ok.qrx", "HTST/T1  calculated  no checks  -> " + Pos("a_ok.rtf")},
      {"b_refused.qrx", "HTST/T1  refused"},
      {"c_aborted.qrx", "HTST/T1  aborted"},
      {"d_noresult.qrx", "HTST/T1  no result"},
      {"e_unknown.qrx", "ZZZZ/Q1  unknown program"},
      {"f_noplugin.qrx", "HTST/T2  no plug-in"},
      {"g_readonly.qrx", "HTST/T1  not saved: the position file is read-only"},
      {"h_rtfblocked.qrx", "HTST/T1  no result document: the result document is a folder"},
      {"i_truncated.qrx", "HTST/T1  unreadable: byte 62: Error parsing element attribute"},
      {"j_garbage.qrx", "not a position"},
      {"m_throws.qrx", "HTST/T1  error: the plug-in failed"},
      {"l_back\\slash.qrx", "error: a path holding \"\\\" cannot be used"},
      {"n_noinfo.qrx", "HTST/T1  damaged: no \"info\" element"},
      {"o_noinput.qrx", "HTST/T1  damaged: no \"input\" element"},
      {"p_infinite.qrx", "HTST/T1  aborted: the engine's value result/gruppe/ausnutzung = inf is not a finite number"},
  };
  for (const Expect& e : expects) {
    std::string line = LineOf(e.file);
    EXPECT_TRUE(line.ends_with(std::string(e.file) + "  " + e.tail)) << line << "\n" << m_out;
    // A position that failed is left as it was, byte for byte: what the
    // calculation wrote into it belongs to no result.
    if (std::string(e.file) != "a_ok.qrx" && before.count(e.file)) {
      EXPECT_EQ(QorReadFile(Pos(e.file)), before[e.file]) << e.file;
    }
  }
  EXPECT_NE(LineOf(odd).find("HTST/T1  calculated  no checks  -> "), std::string::npos) << m_out;
  EXPECT_NE(m_err.find("    plausibility: 1 error(s), 0 warning(s)  [Abbrechen]\n      error: Wand zu dünn\n"),
            std::string::npos)
      << m_err;
  // An empty folder is no error.
  EXPECT_NE(m_out.find(m_dir.Os("empty") + "  no positions\n"), std::string::npos);
  EXPECT_NE(m_out.find("16 position(s): 2 ok, 14 failed; checks: 0 met, 0 NOT MET, 2 no checks"), std::string::npos)
      << m_out;
  EXPECT_EQ(QorReadFile(Pos("n_noinfo.qrx")), noInfo);
  EXPECT_EQ(QorReadFile(Pos("o_noinput.qrx")), noInput);
  EXPECT_EQ(Info("b_refused.qrx", "engineRuns"), 0);

  // A missing path is a usage error, but the rest is still calculated.
  EXPECT_EQ(Run({"calc", m_dir.Os("missing"), Pos("a_ok.qrx")}), 2);
  EXPECT_NE(m_out.find("a_ok.qrx  HTST/T1  up to date  no checks"), std::string::npos) << m_out;
  EXPECT_NE(m_err.find(m_dir.Os("missing") + "  error: no such file or folder"), std::string::npos) << m_err;
  EXPECT_NE(m_out.find("1 position(s): 1 ok, 0 failed, 1 path error(s)"), std::string::npos) << m_out;

  // Folders with nothing to calculate: nothing failed.
  EXPECT_EQ(Run({"calc", m_dir.Os("empty")}), 0);
  EXPECT_EQ(m_out, m_dir.Os("empty") + "  no positions\n0 position(s): 0 ok, 0 failed; checks: 0 met, 0 NOT MET, 0 no checks\n");
}

// calc, list and convert judge a file one way and say the same of it, one
// judgement a row, and show (and edit, by the same checks) in the same words: a file that is no position (empty, a PDF, a text), one
// nobody may read (without its owner's read bit, for the administrator
// too), a pipe or a folder named like a position, a position cut short or
// holding a zero byte, one of an unknown program, a link that leads nowhere
// or into a loop, and files beyond any position's size (by bytes, refused
// before they are read; by elements, refused as they are read). A pipe is
// never opened, itself or as the source of another position: its reader
// would wait for a writer for ever. The staged program runs with a time
// limit, so that a hang fails the test.
TEST_F(Host, CalcListAndConvertSayTheSameOfEveryOddFile) {
  const std::string program = StageHost();
  QorWriteFile(Pos("leer.qrx"), "");
  QorWriteFile(Pos("plan.qrx"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
  QorWriteFile(Pos("text.qrx"), "Notizen zur Wand\n");
  ASSERT_EQ(mkfifo(Pos("rohr.qrx").c_str(), 0644), 0);
  Position("geheim.qrx");
  ASSERT_EQ(chmod(Pos("geheim.qrx").c_str(), 0), 0);
  Position("kurz.qrx");
  const std::string whole = QorReadFile(Pos("kurz.qrx"));
  QorWriteFile(Pos("kurz.qrx"), whole.substr(0, whole.size() - 20));
  std::string zero = whole;
  zero.insert(zero.find("printout=\"") + 12, std::string(1, '\0'));
  QorWriteFile(Pos("null.qrx"), zero);
  Position("fremd.qrx", {}, "ZZZZ", "Q1");
  fs::create_symlink("nirgends.qrx", Pos("weg.qrx"));
  fs::create_symlink("kreis2.qrx", Pos("kreis1.qrx"));
  fs::create_symlink("kreis1.qrx", Pos("kreis2.qrx"));
  fs::create_directory(Pos("ordner.qrx"));
  // 64 MiB and a byte: its bytes beyond the position are zeros (a sparse file).
  Position("gross.qrx");
  fs::resize_file(Pos("gross.qrx"), (size_t{64} << 20) + 1);
  // More elements than any document holds, in a file well below the bytes.
  {
    std::string many = whole.substr(0, whole.rfind("</root>"));
    many.reserve(many.size() + 4 * ((size_t{1} << 22) + 8));
    for (size_t i = 0; i < (size_t{1} << 22) + 8; ++i) many += "<a/>";
    QorWriteFile(Pos("viele.qrx"), many + "</root>\n");
  }
  Position("Decke.qrx");
  test_host_sources::AddLoadRows(m_dir.Win("pos\\Decke.qrx"), {{"rohr", true}});
  struct Case {
    const char* file;
    std::string said;   // the judgement, or its beginning when it ends in "…"
  } cases[] = {
      {"leer.qrx", "not a position"},
      {"plan.qrx", "not a position"},
      {"text.qrx", "not a position"},
      {"rohr.qrx", "not a regular file: a pipe (FIFO)"},
      {"ordner.qrx", "not a regular file: a folder"},
      {"geheim.qrx", "unreadable: Permission denied"},
      {"kurz.qrx", "HTST/T1  unreadable: byte …"},
      {"null.qrx", "HTST/T1  unreadable: byte …"},
      {"fremd.qrx", "ZZZZ/Q1  unknown program"},
      {"weg.qrx", "unreadable: a symbolic link to a missing file (No such file or directory)"},
      {"kreis1.qrx", "unreadable: a loop of symbolic links"},
      {"kreis2.qrx", "unreadable: a loop of symbolic links"},
      {"gross.qrx", "HTST/T1  unreadable: the file holds 67108865 bytes, more than any document (at most 67108864)"},
      {"viele.qrx", "HTST/T1  unreadable: byte …: more than 4194304 elements and attributes, more than any document holds"},
  };
  // Whether `line` ends in the judgement (with "…" standing for a text
  // without a blank pair, as the reader's byte and message).
  auto judged = [](const std::string& line, const std::string& prefix, const std::string& said) {
    const size_t dots = said.find("…");
    if (dots == std::string::npos) return line == prefix + said;
    const std::string head = prefix + said.substr(0, dots), tail = said.substr(dots + strlen("…"));
    return line.starts_with(head) && line.ends_with(tail) && line.size() > head.size() + tail.size();
  };
  const std::string out = m_dir.Os("out.txt");
  auto run = [&](std::vector<std::string> args) {
    const int code = hosttest::ExitCodeWithin(SpawnProcess(args, out), 60);
    m_out = QorReadFile(out);
    m_err.clear();
    return code;
  };
  // The line of a file: the one whose path ends in "/" + name, or that begins with it.
  auto lineOf = [&](const std::string& name) {
    std::istringstream in(m_out);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(name + "  ") || line.find("pos/" + name + "  ") != std::string::npos) return line;
    return std::string();
  };

  EXPECT_EQ(run({program, "list", "pos"}), 0) << m_out;
  for (const Case& c : cases) EXPECT_TRUE(judged(lineOf(c.file), std::string(c.file) + "  ", c.said)) << lineOf(c.file);
  EXPECT_NE(lineOf("Decke.qrx").find("sources: rohr.qrx"), std::string::npos) << m_out;

  EXPECT_EQ(run({program, "calc", "pos"}), 1) << m_out;
  for (const Case& c : cases) {
    const std::string line = lineOf(c.file);
    const std::string prefix = line.substr(0, line.find("pos/") + 4) + c.file + "  ";
    EXPECT_TRUE(line.starts_with("[") && judged(line, prefix, c.said)) << line;
  }
  EXPECT_NE(lineOf("Decke.qrx").find("HTST/T1  calculated"), std::string::npos) << m_out;

  EXPECT_EQ(run({program, "convert", "pos"}), 1) << m_out;
  for (const Case& c : cases) EXPECT_TRUE(judged(lineOf(c.file), std::string("pos/") + c.file + "  ", c.said)) << lineOf(c.file);
  EXPECT_NE(lineOf("Decke.qrx").find("HTST/T1  current"), std::string::npos) << m_out;

  // show (as edit, by the same checks) says it in the same words, without
  // the program its message does not repeat, and paints nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string core = c.said.find("  ") == std::string::npos ? c.said : c.said.substr(c.said.find("  ") + 2);
    const size_t dots = core.find("…");
    const std::string head = core.substr(0, dots), tail = dots == std::string::npos ? "" : core.substr(dots + strlen("…"));
    const int code = run({program, "show", std::string("pos/") + c.file, "--png", "bilder"});
    EXPECT_TRUE(code == 1 || code == 2) << m_out;
    const size_t at = m_out.find("error: pos/" + std::string(c.file) + ": ");
    ASSERT_NE(at, std::string::npos) << m_out;
    const std::string line = m_out.substr(at, m_out.find('\n', at) - at);
    EXPECT_NE(line.find(head), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(tail + "; no picture written")) << line;
    EXPECT_FALSE(fs::exists(m_dir.Os("bilder")));
  }

  // Named on the command line too.
  for (const char* named : {"rohr.qrx", "weg.qrx"}) {
    EXPECT_EQ(run({program, "calc", std::string("pos/") + named}), 1) << m_out;
    for (const Case& c : cases) {
      if (std::string(c.file) == named) {
        EXPECT_NE(m_out.find("[1/1] pos/" + std::string(named) + "  " + c.said + "\n"), std::string::npos) << m_out;
      }
    }
  }
}

// A full disk (every file written from some moment on fails as it is
// closed, as on a disk that has filled up): the calc line says why, and the
// position and its older result document stay whole.
TEST_F(Host, AFullDiskSaysWhyAndLeavesTheFilesWhole) {
  Position("Wand.qrx");
  ASSERT_EQ(Run({"calc", Pos("Wand.qrx")}), 0) << m_out << m_err;
  {
    // A new printout, so that a document of a later run differs from this one.
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Wand.qrx").c_str());
    QRDOM_SetString(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "printout", "{\\rtf1 Neue Fassung\\par}");
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  const std::string position = QorReadFile(Pos("Wand.qrx")), document = QorReadFile(Pos("wand.rtf"));
  struct Case {
    int closesBefore;   // files written before the disk is full
    std::string said;
  } cases[] = {
      {0, "HTST/T1  no result document: the result document cannot be written (No space left on device)"},
      {1, "HTST/T1  not saved: the position file cannot be written (No space left on device)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closesBefore);
    QorFailClosesForTests(ENOSPC, c.closesBefore);
    EXPECT_EQ(Run({"calc", Pos("Wand.qrx")}), 1);
    QorFailClosesForTests(0);
    EXPECT_TRUE(LineOf("Wand.qrx").ends_with(c.said)) << m_out << m_err;
    EXPECT_EQ(QorReadFile(Pos("Wand.qrx")), position);
    EXPECT_EQ(QorReadFile(Pos("wand.rtf")), document) << "the position and its document stay in step";
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Os("pos")), fs::directory_iterator()), 2) << "no file left over";
  }
  EXPECT_EQ(Run({"calc", Pos("Wand.qrx")}), 0) << m_out << m_err;
}

// An integer (a count or a choice) is read whole: a storey kind or an
// earth-pressure flag that is no whole number or is left blank refuses the
// position, naming element and attribute; none is read as 0 or cut to its
// whole part (a basement wall whose storey kind or earth-pressure flag read
// as 0 would be calculated without its earth pressure).
TEST_F(Host, IntegerChoicesAreReadWholeOrRefuse) {
  const std::string stage = QorPrivateStage() + "/bin";
  const std::string wall = QorReadFile(std::string(QOR_EXAMPLES_DIR) + "/M1 Kellerwand Erddruck.qrx");
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = wall;
    EXPECT_NE(text.find(from), std::string::npos) << from;
    if (text.find(from) != std::string::npos) text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* file;
    std::string text;
    const char* said;   // the end of its line; then a message below it
    const char* message;
  } cases[] = {
      {"Wand.qrx", wall, nullptr, nullptr},
      {"Ganz.qrx", with("geschossart=\"2\"", "geschossart=\"2.0\""), nullptr, nullptr},
      {"ArtNan.qrx", with("geschossart=\"2\"", "geschossart=\"nan\""), "WAND/M1  refused",
       "error: Element \"input/nago\", Attribut \"geschossart\": \"nan\" ist keine ganze Zahl"},
      {"ArtLeer.qrx", with("geschossart=\"2\"", "geschossart=\" \""), "WAND/M1  refused",
       "error: Element \"input/nago\", Attribut \"geschossart\": \" \" ist keine ganze Zahl"},
      {"ErdLeer.qrx", with("erd_vorhanden=\"1\"", "erd_vorhanden=\"\""), "WAND/M1  refused",
       "error: Element \"input/hobe\", Attribut \"erd_vorhanden\": \"\" ist keine ganze Zahl"},
      {"ErdHalb.qrx", with("erd_vorhanden=\"1\"", "erd_vorhanden=\"0.5\""), "WAND/M1  refused",
       "error: Element \"input/hobe\", Attribut \"erd_vorhanden\": \"0.5\" ist keine ganze Zahl"},
      {"ErdNan.qrx", with("erd_vorhanden=\"1\"", "erd_vorhanden=\"nan\""), "WAND/M1  refused",
       "error: Element \"input/hobe\", Attribut \"erd_vorhanden\": \"nan\" ist keine ganze Zahl"},
  };
  for (const Case& c : cases) QorWriteFile(Pos(c.file), c.text);
  const std::string out = m_dir.Os("out.txt");
  EXPECT_EQ(RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out), 1) << QorReadFile(out);
  m_out = QorReadFile(out);
  auto verdict = [&](const std::string& name) {
    const std::string line = LineOf(name);
    const size_t from = line.find("calculated  ");
    return from == std::string::npos ? line : line.substr(from, line.find("  -> ") - from);
  };
  EXPECT_NE(verdict("Wand.qrx").find("largest utilisation"), std::string::npos) << m_out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.said) {
      EXPECT_EQ(verdict(c.file), verdict("Wand.qrx")) << m_out;
      continue;
    }
    const std::string line = LineOf(c.file);
    EXPECT_TRUE(line.ends_with(c.said)) << m_out;
    const size_t below = m_out.find(line);
    EXPECT_NE(m_out.find(std::string("      ") + c.message + "\n", below), std::string::npos) << m_out;
    EXPECT_EQ(QorReadFile(Pos(c.file)), c.text);
  }
}

// Every whole-number choice of the examples, left blank, refuses its
// position and names it, as a fraction does: for each attribute of an
// example's "input" that holds a whole number, a copy with "0.5" shows
// whether the plug-ins read it as an int (they then name it "… ist keine
// ganze Zahl"); the copy with a blank must then be refused naming element
// and attribute, never calculated with the choice read as 0.
TEST_F(Host, EveryBlankWholeNumberChoiceOfTheExamplesRefusesItsPosition) {
  const std::string stage = QorPrivateStage() + "/bin";
  struct Variant {
    std::string example, element, attribute;
  };
  std::map<std::string, Variant> variants;   // by file name, without "-half"/"-blank"
  int number = 0;
  for (const auto& e : fs::directory_iterator(QOR_EXAMPLES_DIR)) {
    if (e.path().extension() != ".qrx") continue;
    const std::string example = e.path().filename();
    const int doc = QRDOM_OpenDoc(QorFromOsPath(e.path().string()).c_str());
    ASSERT_NE(doc, 0) << example;
    // The attributes of "input" with a whole-number text, with their path.
    struct Found {
      int elem;
      std::string path, name;
    };
    std::vector<Found> found;
    std::vector<std::pair<int, std::string>> open{{QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "input"}};
    while (!open.empty()) {
      auto [elem, path] = open.back();
      open.pop_back();
      for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
        const std::string text = QRDOM_GetString(elem, QRDOM_GetAttrNameByHandle(a));
        if (std::regex_match(text, std::regex("-?[0-9]+"))) found.push_back({elem, path, QRDOM_GetAttrNameByHandle(a)});
      }
      for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c))
        open.push_back({c, path + "/" + QRDOM_GetElementName(c)});
    }
    for (const Found& f : found) {
      const std::string name = "v" + std::to_string(++number);
      const std::string before = QRDOM_GetString(f.elem, f.name.c_str());
      for (const char* kind : {"half", "blank"}) {
        QRDOM_SetString(f.elem, f.name.c_str(), std::string(kind) == "half" ? "0.5" : "");
        ASSERT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win("pos\\" + name + "-" + kind + ".qrx").c_str()));
      }
      QRDOM_SetString(f.elem, f.name.c_str(), before.c_str());
      variants[name] = {example, f.path, f.name};
    }
    QRDOM_CloseDoc(doc);
  }
  ASSERT_GT(variants.size(), 500u);
  const std::string out = m_dir.Os("out.txt");
  RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out);
  // Each position's line with the lines indented below it.
  std::map<std::string, std::string> said;
  {
    std::istringstream in(QorReadFile(out));
    std::string current;
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("[")) {
        const size_t from = line.find("pos/") + 4;
        current = line.substr(from, line.find(".qrx") - from);
      }
      said[current] += line + "\n";
    }
  }
  size_t choices = 0;
  for (const auto& [name, v] : variants) {
    const std::string naming = "Element \"" + v.element + "\", Attribut \"" + v.attribute + "\": ";
    if (said[name + "-half"].find(naming + "\"0.5\" ist keine ganze Zahl") == std::string::npos) continue;
    ++choices;
    EXPECT_NE(said[name + "-blank"].find("  refused\n"), std::string::npos)
        << v.example << " " << v.element << "/" << v.attribute << "\n" << said[name + "-blank"];
    EXPECT_NE(said[name + "-blank"].find(naming + "\"\" ist keine ganze Zahl"), std::string::npos)
        << v.example << " " << v.element << "/" << v.attribute << "\n" << said[name + "-blank"];
  }
  EXPECT_GT(choices, 100u) << "the choices of the examples are found";
}

// A template ("bIsTemplate" not 0) takes the norm of the settings as the
// plug-in reads it and is saved as a position ("bIsTemplate" 0): calc
// calculates it as the same position under that norm would be, and its
// line says that it took the norm of the settings and is now a position. A
// position that is no template says nothing of the kind.
TEST_F(Host, ATemplateTakesTheNormOfTheSettingsAndItsLineSaysSo) {
  const std::string stage = QorPrivateStage() + "/bin";
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    const char* example;
    const char* file;
    const char* said;   // the end of the template's line
  } cases[] = {
      {"M1 Innenwand Obergeschoss.qrx", "Innenwand",
       "  template: took the norm of the settings, DIN 1053 100 (it named DIN 1053), now a position"},
      {"M6 Ringbalken Giebel.qrx", "Ringbalken",
       "  template: took the norm of the settings, DIN 1053 100 (it named DIN 1053), now a position"},
      {"M7 Bewehrter Pfeiler.qrx", "Pfeiler",
       "  template: took the norm of the settings, DIN 1053 100, as it named, now a position"},
  };
  for (const Case& c : cases) {
    const std::string text = QorReadFile(std::string(QOR_EXAMPLES_DIR) + "/" + c.example);
    QorWriteFile(Pos(std::string(c.file) + " Vorlage.qrx"), replaced(text, "bIsTemplate=\"0\"", "bIsTemplate=\"1\""));
    // The same position under the settings' norm, and as it is.
    const size_t norm = text.find(" norm=\"");
    QorWriteFile(Pos(std::string(c.file) + " Norm.qrx"),
                 text.substr(0, norm) + replaced(text.substr(norm), text.substr(norm, text.find('"', norm + 7) + 1 - norm),
                                                 " norm=\"10\""));
    QorWriteFile(Pos(std::string(c.file) + ".qrx"), text);
  }
  const std::string out = m_dir.Os("out.txt");
  RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out);
  m_out = QorReadFile(out);
  auto verdict = [&](const std::string& line) {
    const size_t from = line.find("calculated  ");
    return from == std::string::npos ? line : line.substr(from, line.find("  -> ") - from);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string line = LineOf(std::string(c.file) + " Vorlage.qrx");
    EXPECT_TRUE(line.ends_with(c.said)) << m_out;
    EXPECT_EQ(verdict(line), verdict(LineOf(std::string(c.file) + " Norm.qrx"))) << m_out;
    EXPECT_EQ(LineOf(std::string(c.file) + ".qrx").find("template"), std::string::npos) << m_out;
    const int doc = QRDOM_OpenDoc(m_dir.Win("pos\\" + std::string(c.file) + " Vorlage.qrx").c_str());
    const int info = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info");
    EXPECT_EQ(QRDOM_GetInt(info, "bIsTemplate"), 0);
    EXPECT_EQ(QRDOM_GetInt(info, "norm"), 10);
    QRDOM_CloseDoc(doc);
  }
}

// Folders whose names differ only in letter case are two folders: each
// position's result document stands in the folder it was opened from.
TEST_F(Host, ResultDocumentStaysInThePositionsOwnFolder) {
  for (const char* folder : {"Proj", "proj"}) fs::create_directories(Pos(folder));
  Position("Proj\\Wand.qrx");
  Position("proj\\Wand.qrx");
  QorWriteFile(Pos("proj/wand.rtf"), "{\\rtf1 unrelated}");
  ASSERT_EQ(Run({"calc", Pos("Proj")}), 0) << m_out;
  EXPECT_EQ(LineOf("Wand.qrx"),
            "[1/1] " + Pos("Proj") + "/Wand.qrx  HTST/T1  calculated  no checks  -> " + Pos("Proj/wand.rtf"));
  EXPECT_NE(QorReadFile(Pos("Proj/wand.rtf")).find("Nachweis erbracht"), std::string::npos);
  EXPECT_EQ(QorReadFile(Pos("proj/wand.rtf")), "{\\rtf1 unrelated}");
  ASSERT_EQ(Run({"list", Pos("Proj")}), 0) << m_out;
  EXPECT_EQ(LineOf("Wand.qrx"), "Wand.qrx  HTST/T1  2.00  calculated  no checks  -> wand.rtf");
}

// Two positions of one folder whose names differ only in letter case would
// share one result document: neither gets one, nothing of an earlier one
// is deleted or rebuilt, no sketch picture is written, and the calc line
// says why; the other positions of the folder are calculated as usual.
TEST_F(Host, PositionsSharingAResultDocumentNameGetNone) {
  const std::string stage = QorPrivateStage() + "/bin";
  const std::string examples = QOR_EXAMPLES_DIR;
  fs::copy_file(examples + "/M5 Sturz Innentuer.qrx", Pos("Sturz.qrx"));
  fs::copy_file(examples + "/M9 Teilflaeche Stuetze.qrx", Pos("sturz.qrx"));
  fs::copy_file(examples + "/M7 Bewehrter Pfeiler.qrx", Pos("Pfeiler.qrx"));
  QorWriteFile(Pos("sturz.rtf"), "{\\rtf1 earlier}");
  const std::string out = m_dir.Os("out.txt");
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out), 1) << QorReadFile(out);
    m_out = QorReadFile(out);
    EXPECT_TRUE(LineOf("Sturz.qrx").ends_with(
        "/Sturz.qrx  WAND/M5  no result document: \"sturz.qrx\" in the same folder has the same name"))
        << m_out;
    EXPECT_TRUE(LineOf("sturz.qrx").ends_with(
        "/sturz.qrx  WAND/M9  no result document: \"Sturz.qrx\" in the same folder has the same name"))
        << m_out;
    const std::string state = run == 0 ? "calculated" : "up to date";
    EXPECT_NE(LineOf("Pfeiler.qrx").find("WAND/M7  " + state + "  met, largest utilisation "), std::string::npos)
        << m_out;
    EXPECT_TRUE(LineOf("Pfeiler.qrx").ends_with("  -> " + Pos("pfeiler.rtf"))) << m_out;
    EXPECT_NE(m_out.find("3 position(s): 1 ok, 2 failed"), std::string::npos) << m_out;
    EXPECT_EQ(QorReadFile(Pos("sturz.rtf")), "{\\rtf1 earlier}");
    for (const auto& e : fs::directory_iterator(m_dir.Os("pos"))) {
      std::string name = e.path().filename();
      if (name == "Sturz.qrx" || name == "sturz.qrx" || name == "sturz.rtf") continue;
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      EXPECT_NE(name.rfind("sturz", 0), 0u) << e.path();
    }
  }
}

// A result document that cannot be written says why: its folder cannot be
// written, or the document itself is read-only (refused for the
// administrator too, as Windows refuses it).
TEST_F(Host, AResultDocumentThatCannotBeWrittenSaysWhy) {
  Position("Wand.qrx");
  ASSERT_EQ(Run({"calc", Pos("Wand.qrx")}), 0) << m_out << m_err;
  SetInput("Wand.qrx", "edited", 1);
  ASSERT_EQ(chmod(Pos("wand.rtf").c_str(), 0444), 0);
  EXPECT_EQ(Run({"calc", Pos("Wand.qrx")}), 1);
  EXPECT_TRUE(LineOf("Wand.qrx").ends_with("HTST/T1  no result document: the result document is read-only")) << m_err;
  ASSERT_EQ(chmod(Pos("wand.rtf").c_str(), 0644), 0);

  // The administrator writes into any folder; everyone else is refused.
  if (geteuid() == 0) return;
  SetInput("Wand.qrx", "edited", 2);
  ASSERT_EQ(chmod(m_dir.Os("pos").c_str(), 0555), 0);
  EXPECT_EQ(Run({"calc", Pos("Wand.qrx")}), 1);
  chmod(m_dir.Os("pos").c_str(), 0755);
  EXPECT_TRUE(LineOf("Wand.qrx").ends_with("HTST/T1  no result document: the folder cannot be written (Permission denied)"))
      << m_err;
}

TEST_F(Host, ConvertBringsOldFilesUpToDateAndCalcConvertsBeforeReading) {
  Position("old_m1.qrx", {{"vereinfacht", "1"}}, "WAND", "");
  Position("old_bad.qrx", {{"vereinfacht", "7"}}, "WAND", "");
  Position("current.qrx");
  EXPECT_EQ(Run({"convert", m_dir.Os("pos")}), 1) << m_out;
  EXPECT_NE(m_out.find("old_m1.qrx  WAND/ -> WAND/M1\n"), std::string::npos) << m_out;
  EXPECT_NE(m_err.find("old_bad.qrx  WAND/ -> WAND/  error: no module code"), std::string::npos) << m_err;
  EXPECT_NE(m_out.find("current.qrx  HTST/T1  current"), std::string::npos) << m_out;

  // calc converts an old file right before reading it; WAND/M2 has no
  // program here, so it ends as unknown, but the file is converted.
  Position("old_m2.qrx", {{"vereinfacht", "0"}}, "WAND", "");
  EXPECT_EQ(Run({"calc", Pos("old_m2.qrx")}), 1);
  EXPECT_NE(m_err.find("WAND/M2  unknown program"), std::string::npos) << m_err;
}

// The verdict of each position comes from the utilisations its engine wrote;
// a check that is not met is no failure of the host, but it has its own exit
// code. The positions are the shipped examples, calculated through Murdetail.
TEST_F(Host, EachCalcLineCarriesTheVerdictOfTheChecks) {
  const std::string stage = QorPrivateStage() + "/bin";
  const std::string examples = QOR_EXAMPLES_DIR;
  const std::string m9 = QorReadFile(examples + "/M9 Teilflaeche Stuetze.qrx");
  std::string overloaded = m9;
  ASSERT_NE(overloaded.find("paufg=\"40\""), std::string::npos);
  overloaded.replace(overloaded.find("paufg=\"40\""), 10, "paufg=\"400\"");
  QorWriteFile(Pos("Stuetze.qrx"), m9);
  QorWriteFile(Pos("Ueberlast.qrx"), overloaded);
  fs::copy_file(examples + "/M3 Bogen Kellertuer.qrx", Pos("Bogen.qrx"));
  const std::string out = m_dir.Os("out.txt");

  EXPECT_EQ(RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out), 4) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_NE(LineOf("Stuetze.qrx").find("WAND/M9  calculated  met, largest utilisation 0.81  -> "), std::string::npos)
      << m_out;
  EXPECT_NE(LineOf("Ueberlast.qrx").find("WAND/M9  calculated  NOT MET, largest utilisation "), std::string::npos)
      << m_out;
  EXPECT_NE(LineOf("Bogen.qrx").find("WAND/M3  calculated  no checks  -> "), std::string::npos) << m_out;
  EXPECT_NE(m_out.find("3 position(s): 3 ok, 0 failed; checks: 1 met, 1 NOT MET, 1 no checks\n"), std::string::npos)
      << m_out;
  // The result document says the same.
  EXPECT_NE(QorReadFile(Pos("ueberlast.rtf")).find("nicht erf"), std::string::npos);

  // Up to date, the verdict is read again from the stored result.
  EXPECT_EQ(RunProcess({stage + "/borvik2005", "calc", Pos("Stuetze.qrx"), Pos("Bogen.qrx")}, out), 0)
      << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_NE(LineOf("Stuetze.qrx").find("  up to date  met, largest utilisation 0.81"), std::string::npos) << m_out;

  // A load no number can carry (a span as large is refused by the input
  // check): the position aborts, with the engine's message, which names
  // the entry and the value it could not form.
  std::string lintel = QorReadFile(examples + "/M5 Sturz Innentuer.qrx");
  ASSERT_NE(lintel.find("ggk=\"3.5\""), std::string::npos);
  lintel.replace(lintel.find("ggk=\"3.5\""), 9, "ggk=\"1e308\"");
  QorWriteFile(Pos("Sturz.qrx"), lintel);
  EXPECT_EQ(RunProcess({stage + "/borvik2005", "calc", Pos("Sturz.qrx")}, out), 1) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_TRUE(LineOf("Sturz.qrx").ends_with("WAND/M5  aborted")) << m_out;
  EXPECT_NE(m_out.find("\n    engine: Sturz 1 \"Sturz Innent\xc3\xbcr\": Ausnutzung "), std::string::npos) << m_out;

  // The aborted position is left as it was.
  EXPECT_EQ(QorReadFile(Pos("Sturz.qrx")), lintel);

  // list says of each what calc said: the verdict; an aborted or unmet
  // position is never just "calculated".
  ASSERT_EQ(RunProcess({stage + "/borvik2005", "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_EQ(LineOf("Stuetze.qrx"), "Stuetze.qrx  WAND/M9  2020.02  calculated  met, largest utilisation 0.81  -> stuetze.rtf")
      << m_out;
  EXPECT_NE(LineOf("Ueberlast.qrx").find("  calculated  NOT MET, largest utilisation "), std::string::npos) << m_out;
  EXPECT_NE(LineOf("Bogen.qrx").find("  calculated  no checks  -> bogen.rtf"), std::string::npos) << m_out;
  EXPECT_NE(LineOf("Sturz.qrx").find("  not calculated"), std::string::npos) << m_out;
}

// Numbers typed with a decimal comma are those numbers, calculated and
// stored by value; a number that is none refuses the position, which keeps
// its text. Never is a number read as its leading digits.
TEST_F(Host, DecimalCommasCountAndTextsThatAreNoNumbersRefuseThePosition) {
  const std::string stage = QorPrivateStage() + "/bin";
  const std::string examples = QOR_EXAMPLES_DIR;
  auto with = [](std::string text, const std::string& from, const std::string& to) {
    EXPECT_NE(text.find(from), std::string::npos) << from;
    if (text.find(from) != std::string::npos) text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string wall = QorReadFile(examples + "/M2 Aussenwand Wind.qrx");
  const std::string nago = "<nago geschossart=\"1\" hoehe=\"2.75\"";
  auto height = [&](const char* h) { return with(wall, nago, "<nago geschossart=\"1\" hoehe=\"" + std::string(h) + "\""); };
  const std::string lintel = QorReadFile(examples + "/M5 Sturz Innentuer.qrx");
  QorWriteFile(Pos("WandPunkt.qrx"), height("3.95"));
  QorWriteFile(Pos("WandKomma.qrx"), height("3,95"));
  QorWriteFile(Pos("WandText.qrx"), height("abc"));
  QorWriteFile(Pos("SturzPunkt.qrx"), with(lintel, "lw=\"1.01\"", "lw=\"1.51\""));
  QorWriteFile(Pos("SturzKomma.qrx"), with(lintel, "lw=\"1.01\"", "lw=\"1,51\""));
  QorWriteFile(Pos("SturzRest.qrx"), with(lintel, "lw=\"1.01\"", "lw=\"1.5x\""));
  const std::string out = m_dir.Os("out.txt");

  EXPECT_EQ(RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out), 1) << QorReadFile(out);
  m_out = QorReadFile(out);
  // The same verdict and utilisation with the point and with the comma.
  auto verdict = [&](const std::string& name) {
    std::string line = LineOf(name);
    size_t from = line.find("calculated  ");
    return from == std::string::npos ? line : line.substr(from, line.find("  -> ") - from);
  };
  EXPECT_EQ(verdict("WandKomma.qrx"), verdict("WandPunkt.qrx")) << m_out;
  EXPECT_EQ(verdict("SturzKomma.qrx"), verdict("SturzPunkt.qrx")) << m_out;
  EXPECT_NE(verdict("WandKomma.qrx").find("largest utilisation"), std::string::npos) << m_out;
  const int doc = QRDOM_OpenDoc(m_dir.Win("pos\\WandKomma.qrx").c_str());
  ASSERT_NE(doc, 0);
  EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(doc, "input\\nago", "hoehe", -1, 0), 3.95);
  QRDOM_CloseDoc(doc);
  EXPECT_NE(QorReadFile(Pos("SturzKomma.qrx")).find("lw=\"1.51\""), std::string::npos) << "kept by value";

  EXPECT_TRUE(LineOf("WandText.qrx").ends_with("WAND/M2  refused")) << m_out;
  EXPECT_NE(m_out.find("      error: Element \"input/nago\", Attribut \"hoehe\": \"abc\" ist keine Zahl\n"),
            std::string::npos)
      << m_out;
  EXPECT_TRUE(LineOf("SturzRest.qrx").ends_with("refused")) << m_out;
  EXPECT_NE(m_out.find("Attribut \"lw\": \"1.5x\" ist keine Zahl"), std::string::npos) << m_out;
  // The refused positions are left as they were, byte for byte.
  EXPECT_EQ(QorReadFile(Pos("WandText.qrx")), height("abc"));
  EXPECT_EQ(QorReadFile(Pos("SturzRest.qrx")), with(lintel, "lw=\"1.01\"", "lw=\"1.5x\""));

  // Listed: the comma positions are calculated, the refused ones are not.
  ASSERT_EQ(RunProcess({stage + "/borvik2005", "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_NE(LineOf("WandKomma.qrx").find("  calculated"), std::string::npos) << m_out;
  EXPECT_NE(LineOf("SturzKomma.qrx").find("  calculated"), std::string::npos) << m_out;
  EXPECT_EQ(LineOf("WandText.qrx").find("  calculated"), std::string::npos) << m_out;
}

// A result document that is out of date stays until the new one replaces
// it: a run stopped inside the calculation and killed there leaves the old
// document and the old position. What a killed save leaves behind is
// removed by the next run of that folder: only the temporary files of the
// platform's file replacement whose writer is gone, older than the run.
TEST_F(Host, AKilledCalculationLeavesTheOldResultDocument) {
  const std::string program = StageHost();
  const std::string out = m_dir.Os("out.txt");
  Position("Wand.qrx");
  ASSERT_EQ(RunProcess({program, "calc", "pos"}, out), 0) << QorReadFile(out);
  const std::string document = QorReadFile(Pos("wand.rtf"));
  ASSERT_FALSE(document.empty());

  SetInput("Wand.qrx", "stopInEngine", 1);   // changed, and stops in the engine
  const std::string position = QorReadFile(Pos("Wand.qrx"));
  pid_t pid = SpawnProcess({program, "calc", "pos"}, out);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status)) << QorReadFile(out);
  EXPECT_EQ(QorReadFile(Pos("wand.rtf")), document) << "still there while the engine runs";
  kill(pid, SIGKILL);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(QorReadFile(Pos("wand.rtf")), document);
  EXPECT_EQ(QorReadFile(Pos("Wand.qrx")), position);

  // Left by killed saves, and files that only look alike.
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const std::string stale[] = {".wand.rtf.2147483647.0.tmp", ".Wand.qrx.2147483647.3.tmp"};
  const std::string kept[] = {
      ".wand.rtf." + std::to_string(getpid()) + ".0.tmp",   // its writer still runs
      ".wand.rtf.x.0.tmp", "wand.rtf.2147483647.0.tmp", "notes.tmp", ".wand.rtf.2147483647.tmp",
  };
  for (const std::string& name : stale) QorWriteFile(Pos(name), "half");
  for (const std::string& name : kept) QorWriteFile(Pos(name), "half");
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos"))) fs::last_write_time(e.path(), hourAgo);
  // Newer than the run: not left by an earlier one.
  QorWriteFile(Pos(".wand.rtf.2147483646.0.tmp"), "half");
  fs::last_write_time(Pos(".wand.rtf.2147483646.0.tmp"), fs::file_time_type::clock::now() + std::chrono::hours(1));

  SetInput("Wand.qrx", "stopInEngine", 0);
  EXPECT_EQ(RunProcess({program, "calc", "pos"}, out), 0) << QorReadFile(out);
  // The two above, and the second name under which the killed run kept the
  // older result document.
  EXPECT_NE(QorReadFile(out).find(m_dir.Os("pos") + "  removed 3 temporary file(s) of an interrupted save\n"),
            std::string::npos)
      << QorReadFile(out);
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(Pos(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(Pos(name))) << name;
  EXPECT_TRUE(fs::exists(Pos(".wand.rtf.2147483646.0.tmp")));
  EXPECT_NE(QorReadFile(Pos("wand.rtf")), "");
}

// Two runs on the same positions at once: each replaces the result
// documents as a whole, so neither ever finds one missing.
TEST_F(Host, ConcurrentRunsNeverMissTheResultDocument) {
  const std::string program = StageHost();
  for (const char* name : {"A.qrx", "B.qrx", "C.qrx"}) Position(name);
  const std::string out1 = m_dir.Os("out1.txt"), out2 = m_dir.Os("out2.txt");
  for (int round = 0; round < 8; ++round) {
    pid_t first = SpawnProcess({program, "calc", "--force", "pos"}, out1);
    pid_t second = SpawnProcess({program, "calc", "--force", "pos"}, out2);
    EXPECT_EQ(ExitCodeOf(first), 0) << QorReadFile(out1);
    EXPECT_EQ(ExitCodeOf(second), 0) << QorReadFile(out2);
    for (const std::string& out : {out1, out2})
      EXPECT_EQ(QorReadFile(out).find("no result document"), std::string::npos) << QorReadFile(out);
  }
}

// list says "calculated" only for a result document the last calculation
// wrote. A refused position keeps its older document, which list marks.
TEST_F(Host, ListTellsWhetherTheResultDocumentIsCurrent) {
  for (const char* name : {"Kept.qrx", "Gone.qrx", "Edited.qrx"}) Position(name);
  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_out;
  const std::string kept = QorReadFile(Pos("kept.rtf"));

  {
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Kept.qrx").c_str());
    QRDOM_SetString(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "plauError", "Spannweite 0");
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  EXPECT_EQ(Run({"calc", Pos("Kept.qrx")}), 1);
  EXPECT_TRUE(LineOf("Kept.qrx").ends_with("HTST/T1  refused")) << m_err;
  EXPECT_EQ(QorReadFile(Pos("kept.rtf")), kept) << "no new result document for refused input";
  fs::remove(Pos("gone.rtf"));
  QorWriteFile(Pos("edited.rtf"), "{\\rtf1 edited}");

  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  EXPECT_EQ(LineOf("Kept.qrx"), "Kept.qrx  HTST/T1  2.00  changed since  -> kept.rtf (out of date)");
  EXPECT_EQ(LineOf("Gone.qrx"), "Gone.qrx  HTST/T1  2.00  result document missing  no checks");
  EXPECT_EQ(LineOf("Edited.qrx"), "Edited.qrx  HTST/T1  2.00  out of date  no checks  -> edited.rtf");

  ASSERT_EQ(Run({"calc", Pos("Gone.qrx"), Pos("Edited.qrx")}), 0) << m_out << m_err;
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  EXPECT_EQ(LineOf("Gone.qrx"), "Gone.qrx  HTST/T1  2.00  calculated  no checks  -> gone.rtf");
  EXPECT_EQ(LineOf("Edited.qrx"), "Edited.qrx  HTST/T1  2.00  calculated  no checks  -> edited.rtf");
}

// A position and its result document are replaced together or not at all:
// a calculation that fails after the document was written (the engine
// aborted, the position could not be saved) puts the older document back,
// or takes away the one it made where there was none, and list shows the
// position as it was before that run.
TEST_F(Host, AFailedCalculationKeepsThePositionAndItsDocumentInStep) {
  struct Case {
    const char* name;
    bool calculatedBefore;   // a good calculation first, with its document
    const char* attr;        // the change of the input that makes the run fail
    bool readOnly;           // the position file is read-only
    std::string said, listed;
  } cases[] = {
      {"Abort.qrx", true, "abbruch", false, "HTST/T1  aborted",
       "Abort.qrx  HTST/T1  2.00  changed since  -> abort.rtf (out of date)"},
      {"ReadOnly.qrx", true, "edited", true, "HTST/T1  not saved: the position file is read-only",
       "ReadOnly.qrx  HTST/T1  2.00  changed since  -> readonly.rtf (out of date)"},
      {"FirstAbort.qrx", false, "abbruch", false, "HTST/T1  aborted", "FirstAbort.qrx  HTST/T1  2.0  not calculated"},
      {"FirstReadOnly.qrx", false, "edited", true, "HTST/T1  not saved: the position file is read-only",
       "FirstReadOnly.qrx  HTST/T1  2.0  not calculated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Position(c.name);
    std::string rtf = c.name;
    std::transform(rtf.begin(), rtf.end(), rtf.begin(), [](unsigned char ch) { return std::tolower(ch); });
    rtf = rtf.substr(0, rtf.size() - 4) + ".rtf";
    if (c.calculatedBefore) {
      ASSERT_EQ(Run({"calc", Pos(c.name)}), 0) << m_out << m_err;
      ASSERT_TRUE(fs::exists(Pos(rtf)));
    }
    // A new printout too, so that a document of this run differs from the older one.
    {
      int doc = QRDOM_OpenDoc(m_dir.Win(std::string("pos\\") + c.name).c_str());
      int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
      QRDOM_SetString(input, "printout", "{\\rtf1 Neue Fassung\\par}");
      QRDOM_SetInt(input, c.attr, 3);
      ASSERT_TRUE(QRDOM_SaveDoc(doc));
      QRDOM_CloseDoc(doc);
    }
    if (c.readOnly) {
      ASSERT_EQ(chmod(Pos(c.name).c_str(), 0444), 0);
    }
    const std::string position = QorReadFile(Pos(c.name));
    const std::string document = c.calculatedBefore ? QorReadFile(Pos(rtf)) : "";

    EXPECT_EQ(Run({"calc", Pos(c.name)}), 1);
    EXPECT_TRUE(LineOf(c.name).ends_with(c.said)) << m_out << m_err;
    EXPECT_EQ(QorReadFile(Pos(c.name)), position);
    EXPECT_EQ(fs::exists(Pos(rtf)), c.calculatedBefore);
    if (c.calculatedBefore) {
      EXPECT_EQ(QorReadFile(Pos(rtf)), document);
    }
    ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
    EXPECT_EQ(LineOf(c.name), c.listed) << m_out;
    chmod(Pos(c.name).c_str(), 0644);
  }
  // Nothing left beside them: the older documents were kept under no second name.
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos"))) {
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
}

// list sends to convert only the files convert changes: after convert, no
// file is sent there again.
TEST_F(Host, ListSendsToConvertOnlyWhatConvertChanges) {
  Position("old_m1.qrx", {{"vereinfacht", "1"}}, "WAND", "");
  Position("b1_unmarked.qrx", {}, "WAND", "B1");
  SetInput("b1_unmarked.qrx", "bModularisieren", 0, "info");
  Position("b1.qrx", {}, "WAND", "B1");
  Position("de.qrx", {}, "WAND", "DE");
  struct Case {
    const char* file;
    bool convertible;
  } cases[] = {{"old_m1.qrx", true}, {"b1_unmarked.qrx", true}, {"b1.qrx", false}, {"de.qrx", false}};
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  const std::string bytes = QorReadFile(Pos("de.qrx"));
  for (const Case& c : cases)
    EXPECT_EQ(LineOf(c.file).ends_with("old format: run convert"), c.convertible) << LineOf(c.file);
  EXPECT_EQ(QorReadFile(Pos("de.qrx")), bytes) << "list changes nothing";

  Run({"convert", m_dir.Os("pos")});
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0);
  EXPECT_EQ(m_out.find("old format"), std::string::npos) << m_out;
}

// A position with a deep tree of elements nobody knows is saved at about
// the size it had: indentation stops at a small depth.
TEST_F(Host, SavingAPositionNeverInflatesIt) {
  const int depth = 100000;
  std::string text =
      "<?xml version=\"1.0\"?>\n<root progname=\"HTST\" modulename=\"T1\" version=\"2.0\"><info/><input/>";
  for (int i = 0; i < depth; ++i) text += "<j>";
  for (int i = 0; i < depth; ++i) text += "</j>";
  text += "</root>\n";
  QorWriteFile(Pos("Tief.qrx"), text);
  ASSERT_EQ(Run({"calc", Pos("Tief.qrx")}), 0) << m_out << m_err;
  const size_t after = fs::file_size(Pos("Tief.qrx"));
  EXPECT_GT(after, text.size()) << "saved with its result";
  EXPECT_LT(after, text.size() + 4096);
}

// A masonry-wall position reaches Murcheck.so through its description like a
// wall-details position reaches Murdetail.so; with no masonry-wall engine in
// the program folder the calculation binding names the missing engine and
// the position gets no result.
TEST_F(Host, MurcheckPositionsReachThePluginThroughTheirDescriptions) {
  const std::string stage = BuildDir() + "/stage";
  Link(stage + "/bin/Murcheck.so", "bin/Murcheck.so");
  for (const char* name : {"WANDM1.pi", "WANDM2.pi"}) fs::copy_file(stage + "/pi/" + name, m_dir.Os(std::string("pi/") + name));
  {
    CWandData wall;
    wall.m_strProgName = "WAND";
    wall.m_strModuleName = "M1";
    FillCompleteWandPosition(wall, 36);
    wall.steu.berart = 1;   // the position's own Eurocode material: the folder has no masonry-unit library
    int doc = QRDOM_CreateDoc(m_dir.Win("pos\\Wand M1.qrx").c_str());
    wall.WriteData(doc);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  ASSERT_EQ(Run({"programs"}), 0);
  EXPECT_NE(m_out.find("WAND/M1  \"Mauerwerksnachweise\"  type 0  plug-in Murcheck.dll = bin/Murcheck.so (installed)  "
                       "calc Murcheck.dll:WAND_Calc = bin/Murcheck.so  "
                       "report qorrtfx.dll:QORRTFX_ResultDocument = bin/qorrtfx.so"),
            std::string::npos)
      << m_out;
  EXPECT_EQ(Run({"calc", Pos("Wand M1.qrx")}), 1);
  EXPECT_TRUE(LineOf("Wand M1.qrx").ends_with("WAND/M1  no result")) << m_out;
  EXPECT_NE(m_err.find("    message box \"Murcheck\": Die dll 'mccalc_e.dll' wurde nicht gefunden!  [OK]\n"),
            std::string::npos)
      << m_err;
}

// The staged program as a process: its own copy in a program folder of the
// test (the program folder is the parent of the real program file).
TEST_F(Host, StagedProgramRunsAsAProcess) {
  std::string program = StageHost();
  Position("Wand 1.qrx");
  std::string out = m_dir.Os("out.txt");
  // Paths print as a person writes them: without "./" segments, the
  // result document in the form of its position.
  EXPECT_EQ(RunProcess({program, "calc", "./pos/"}, out), 0) << QorReadFile(out);
  EXPECT_NE(QorReadFile(out).find("[1/1] pos/Wand 1.qrx  HTST/T1  calculated  no checks  -> pos/wand 1.rtf\n"),
            std::string::npos)
      << QorReadFile(out);
  EXPECT_EQ(QorReadFile(out).find("./"), std::string::npos) << QorReadFile(out);
  EXPECT_FALSE(QorReadFile(m_dir.Os("pos/wand 1.rtf")).empty());

  // Started through a link, the program folder is still the real file's.
  fs::create_directories(m_dir.Os("elsewhere"));
  Link(program, "elsewhere/borvik2005");
  EXPECT_EQ(RunProcess({m_dir.Os("elsewhere/borvik2005"), "programs"}, out), 0) << QorReadFile(out);
  EXPECT_NE(QorReadFile(out).find("HTST/T1"), std::string::npos);

  EXPECT_EQ(RunProcess({program, "list"}, out), 2);
  EXPECT_NE(QorReadFile(out).find("usage: borvik2005"), std::string::npos);
}

// The main job: the shipped examples, one position per wall-details kind,
// calculated by the staged host through Murdetail, its engines and the report
// library; each gets its result document with the verdict of its checks.
TEST_F(Host, ExamplesCalculateThroughMurdetail) {
  const std::string stage = QorPrivateStage() + "/bin";
  for (const fs::path& example : ExamplesOfPlugin(false))
    fs::copy_file(example, m_dir.Os("pos") + "/" + example.filename().string());
  std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  const std::string log = QorReadFile(out);
  EXPECT_EQ(CountOf(log, "  calculated  met, largest utilisation "), 6) << log;
  EXPECT_EQ(CountOf(log, "  calculated  no checks  -> "), 1) << log;
  EXPECT_NE(log.find("7 position(s): 7 ok, 0 failed; checks: 6 met, 0 NOT MET, 1 no checks"), std::string::npos) << log;
  for (const char* module : {"M3", "M4", "M5", "M6", "M7", "M8", "M9"}) EXPECT_NE(log.find(std::string("WAND/") + module), std::string::npos);
  // Every check is met; the arch (M3) is a system calculation without a verdict.
  int documents = 0, met = 0;
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos"))) {
    if (e.path().extension() != ".rtf") continue;
    ++documents;
    const std::string rtf = QorReadFile(e.path().string());
    EXPECT_EQ(rtf.find("nicht erf"), std::string::npos) << e.path();
    met += rtf.find("Nachweis erf\\'fcllt") != std::string::npos;
  }
  EXPECT_EQ(documents, 7);
  EXPECT_EQ(met, 6);
  // The documents read as an engineer reads them: one decimal separator in
  // the body (the comment in the page header is the user's own text), and
  // the factors "nach DIN 1055-100" only where the design follows them
  // (norm 10), not for the global safety concept (norm 9) or the Eurocode
  // (norm 36, whose positions name DIN 1055-100 as their combination norm).
  const std::regex comma("[0-9],[0-9]");
  for (const auto& [name, factors] : std::map<std::string, bool>{{"m3 bogen kellertuer", false},
                                                                {"m4 flachsturz fenster", true},
                                                                {"m5 sturz innentuer", false},
                                                                {"m6 ringbalken giebel", false},
                                                                {"m8 auflager unterzug", false},
                                                                {"m9 teilflaeche stuetze", true}}) {
    const std::string rtf = QorReadFile(m_dir.Os("pos/" + name + ".rtf"));
    CQorRichDoc doc;
    ASSERT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &doc)) << name;
    const std::string body = doc.PlainText(0, doc.Length(), "\n");
    EXPECT_FALSE(std::regex_search(body, comma)) << name << "\n" << body;
    EXPECT_EQ(body.find("nach DIN 1055-100") != std::string::npos, factors) << name << "\n" << body;
  }
  // The lintel example's variable part stands before the engine's printout.
  const std::string lintel = QorReadFile(m_dir.Os("pos/m5 sturz innentuer.rtf"));
  const size_t variables = lintel.find("b_licht = 1.01 m"), printout = lintel.find("Nachweise nach");
  EXPECT_NE(variables, std::string::npos);
  EXPECT_LT(variables, printout);

  // Calculated now: listing says so and a second run changes nothing.
  ASSERT_EQ(RunProcess({stage + "/borvik2005", "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  EXPECT_EQ(CountOf(QorReadFile(out), "calculated"), 7) << QorReadFile(out);
}

// The main job's masonry-wall examples: listed as not calculated, calculated
// by the staged host through Murcheck, its engines and the report library
// (each with a result document whose checks are all met), then left alone
// by a second run.
TEST_F(Host, ExamplesCalculateThroughMurcheck) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  const std::vector<fs::path> examples = ExamplesOfPlugin(true);
  ASSERT_GE(examples.size(), 4u);
  for (const fs::path& example : examples) fs::copy_file(example, m_dir.Os("pos") + "/" + example.filename().string());
  std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({program, "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  for (const fs::path& example : examples) {
    const std::string line = LineOf(example.filename().string());
    EXPECT_TRUE(line.find("WAND/M1  ") != std::string::npos || line.find("WAND/M2  ") != std::string::npos) << m_out;
    EXPECT_TRUE(line.ends_with("not calculated")) << m_out;
  }

  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_EQ(CountOf(m_out, "  calculated  met, largest utilisation "), static_cast<int>(examples.size())) << m_out;
  std::map<std::string, std::string> bytes;
  for (const fs::path& example : examples) {
    std::string name = example.filename().string();
    bytes[name] = QorReadFile(Pos(name));
    std::string rtfName = example.stem().string() + ".rtf";
    std::transform(rtfName.begin(), rtfName.end(), rtfName.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string rtf = QorReadFile(Pos(rtfName));
    EXPECT_FALSE(rtf.empty()) << rtfName;
    EXPECT_NE(rtf.find("gr\\'f6\\'dfte Ausnutzung"), std::string::npos) << rtfName;
    EXPECT_EQ(rtf.find("nicht erf"), std::string::npos) << rtfName;
  }
  // The calculation writes the positions and their result documents, and no
  // wall picture: nothing reads one.
  EXPECT_FALSE(fs::exists(Pos("wand.emf")));
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos")))
    EXPECT_TRUE(e.path().extension() == ".qrx" || e.path().extension() == ".rtf") << e.path();

  // Calculated now: a second run recalculates and rewrites nothing.
  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_EQ(CountOf(m_out, "up to date"), static_cast<int>(examples.size())) << m_out;
  EXPECT_EQ(CountOf(m_out, "  calculated  "), 0) << m_out;
  for (const auto& [name, before] : bytes) EXPECT_EQ(QorReadFile(Pos(name)), before) << name;
}

// Every example's result document as a checking engineer reads it: the
// norm named by its document (never by its code), the inputs each result
// is formed from beside it, the formula of each strength a check uses, and
// a page layout without a page that would hold only the page header.
TEST_F(Host, ExampleResultDocumentsNameWhatTheirResultsAreFormedFrom) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  std::vector<fs::path> examples = ExamplesOfPlugin(false);
  for (const fs::path& wall : ExamplesOfPlugin(true)) examples.push_back(wall);
  for (const fs::path& example : examples) fs::copy_file(example, Pos(example.filename().string()));
  const std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);

  struct Expect {
    const char* name;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::vector<Expect> expects = {
      {"m1 innenwand obergeschoss",
       {"Wandnachweis nach DIN 1053-1, vereinfachtes Verfahren (6.9.1)",
        "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel IIa",
        "Grundwert der zul. Druckspannung σ0 (Eingabe)\t1.600 MN/m²", "k2 = (25 − hk/t)/15\t0.9792",
        "k = min(k1·k2; k1·k3)", "zul σD = k·σ0\t1.5667 MN/m²", "max N: zul σD\t1.5667 MN/m²", "Knicklänge hk\t2.475 m"},
       {"zul σ\t"}},
      {"m1 kellerwand erddruck",
       {"Wandnachweis nach DIN EN 1996-3 mit nationalem Anhang", "Näherungsnachweis nach DIN EN 1996-3/NA 4.5",
        "Feuerwiderstand: kein Brandschutznachweis gefordert.", "Material: HLz A/B, Festigkeitsklasse ",
        "Φ1 = min(1.6 − l/6; 0.9·a/t)", "Φ2 = 0.85·a/t − 0.0011·(hk/t)²\t", "Φ = min(Φ1; Φ2)",
        "Bibliothekswert: Mauersteinbibliothek (lapisdat.dat), HLz A/B, Festigkeitsklasse 4, NM IIa",
        "Druckfestigkeit fk (Bibliothekswert)\t2.400 MN/m²"},
       {"MEd", "DIN EN 1996-1-1", "; ein Brandschutznachweis wird nicht geführt"}},
      {"m2 aussenwand wind",
       {"Wandnachweis nach DIN 1053-100, genaueres Verfahren", "fvlt = 0.45·fbt,cal·√(1 + σ/fbt,cal)",
        "fvd = min(fvk0 + 0.6·σ; fvlt)/γM", "fbt,cal = 0.032·fst", "exzentrisch: wie max N.",
        "keine Decke am Wandfuß", "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel IIa",
        "Druckfestigkeit fk (Eingabe)\t5.000 MN/m²", "Φ = 1 − 2·e/t mit e = |M|/N", "max N: e = |M|/N\t",
        "Φm = min(1.14·(1 − 2·em/t) − 0.024·hk/t; 1 − 2·em/t)", "max N: em = e + hk/450\t", "max N: Φm\t",
        "zentrisch: wie max N.", "ungewollte Ausmitte ea = hk/450\t0.0055 m"},
       {"exzentrisch: NEd", "zentrisch: NEd", "Moment am Wandfuß, ständig"}},
      {"m2 giebelwand wind",
       {"Wandnachweis nach DIN EN 1996-1-1 mit nationalem Anhang (6.1.2.2)", "fvd = min(", "Material: KS",
        "η = 1 − km/4\t", "fd = ζ·fk/γM\t", "max N: NRd = Φ·A·fd\t", "Knicklänge hk\t2.750 m",
        "Ausmitte am Wandkopf > 0.25 t: ρ2 = 1.", "Abminderung der Knicklänge ρ2\t1.0000",
        "Material: KS L, Festigkeitsklasse 12, NM IIa", "Φ = 1 − 2·ei/t mit ei = max(|M|/N + hk/450; 0.05·t)",
        "max N: ei = max(e + hk/450; 0.05·t)\t", "Φm = min(1.14·(1 − 2·emk/t) − 0.024·hk/t; 1 − 2·emk/t)",
        "max N: emk = max(em + ek; 0.05·t)\t", "Endkriechzahl φ∞\t", "E Mauerwerk der Wand\t", "E Decke\t30000 MN/m²",
        "Decke rechts: n = 3, n·E·d³/(12·l)\t", "km = Σ Decken/Σ Wände ≤ 2\t", "Baustoff\nBibliothekswert: Mauersteinbibliothek (lapisdat.dat), KS L, Festigkeitsklasse 12, NM IIa; fk nach DIN "
        "EN 1996-3/NA Tabelle NA.D.1\nDruckfestigkeit fk (Bibliothekswert)\t5.000 MN/m²\nBeiwert ζ\t0.85",
        "E-Modul E (Bibliothekswert)\t4750 MN/m²", "fvk0 (Bibliothekswert)\t0.180 MN/m²"},
       {"Formfaktor\t", "Belastungsbreite\t", "0.000 m\nBeiwert ζ", "Lasten aus dem Geschoss darüber\nFeuerwiderstand"}},
      {"m3 bogen kellertuer",
       {"Nachweise nach DIN 1053-1", "DIN 1053-1 8.5.3", "lichte Weite lw\t", "Auflagerbreite la\t",
        "Wanddicke t\t0.240 m", "Deckenlast (charakteristisch) pd\t", "Höhe der Deckenlast über der Öffnung yd\t",
        "Einzellast (charakteristisch) pe\t", "Höhe der Einzellast über der Öffnung ye\t"},
       {"(Bemessung)", " cm\n"}},
      {"m4 flachsturz fenster",
       {"Nachweise nach DIN 1053-100", "lichte Weite lw\t", "Auflagerlänge la\t", "ständige Last gk\t",
        "veränderliche Last qk\t", "Gesamtlast (Bemessung) γG·gk + γQ·qk\t", "Material: ", "Höhe h\t",
        "stat. Nutzhöhe d\t", "VRd,c1 = CRd,c/γc·k·(100·ρl·fck)^(1/3)·b·d (6.2a)\t",
        "VRd,c2 = 0.035·k^1.5·√fck·b·d (6.2b)\t", "VRd,c = max(VRd,c1; VRd,c2)\t16.45 kN",
        "k = 1 + √(200/d[mm]) ≤ 2\t", "ρl = As/(b·d) ≤ 0.02\t", "fck\t20.00 MN/m²", "fcd = 0.85·fck/1.5\t",
        "VRd,max = b·zl·ν1·fcd/2\t", "ν2 = min(1.1 − fck/500; 1)\t", "Hebelarm zl = min(d·(1 − ka·ξ); 0.95·d)\t0.209 m"},
       {"Höhe d\t", "Nutzhöhe h\t", "fk\t", "fd = ", "0.2090"}},
      {"m5 sturz innentuer",
       {"Nachweise nach DIN EN 1996-1-1 mit nationalem Anhang", "Auflagerlänge la\t", "ständige Last gk\t",
        "Ausnutzung Auflager A = A/(b·la·f)\t", "zul. τ = min(fvk0; 0.45·fbt,cal)/1.5\t", "fbt,cal (Eingabe)\t", "Material: ",
        "Auflagerfestigkeit f\t2.833 MN/m²", "Hebelarm zl = min(d·(1 − ka·ξ); 0.95·d)\t0.304 m", "h_licht = 2.135 m",
        "Material: HLz A/B, Festigkeitsklasse 10, NM III",
        "Bibliothekswert: Mauersteinbibliothek (lapisdat.dat), HLz A/B, Festigkeitsklasse 10, NM III",
        "fk (Bibliothekswert)\t5.000 MN/m²", "fvk0 (Bibliothekswert)\t0.220 MN/m²"},
       {"h_licht = 2.13 "}},
      {"m6 ringbalken giebel",
       {"lichte Weite lw\t", "Obergrenze max τ = 0.014·βNSt\t", "zul. τ = min(σ0HS; max τ)\t",
        "Horizontallast (charakteristisch) w\t", "Winddruck q\t", "Belastungsbreite bh\t", "μ = Md/(b·d²·βR)\t",
        "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel III", "βR (Eingabe)\t5.000 MN/m²",
        "ξlim = εcu/(εcu + βS/Es)\t", "Stahlspannung σs = min(βS; Es·εs)\t500.0 MN/m²"},
       {"(Bemessung)", "max τ (Scheibenschub)", "fyd", "(b·d²·fd)"}},
      {"m7 bewehrter pfeiler",
       {"zul. τ = min(fvk0 + 0.", "fvlt = 0.45·fbt,cal·√(1 + σDd/fbt,cal)\t", "fbt,cal = 0.032·fst",
        "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel III", "fk (Eingabe)\t5.000 MN/m²",
        "Normalkraft ständig ng\t40.000 kN", "Normalkraft veränderlich nq\t10.000 kN",
        "Normalkraft N = γG·ng + γQ·nq (Bemessung)\t69.000 kN", "Querkraft ständig qg\t", "Querkraft veränderlich qq\t",
        "Querkraft V = γG·qg + γQ·qq (Bemessung)\t", "Moment ständig mg\t20.000 kNm", "Moment veränderlich mq\t30.000 kNm",
        "Moment M = γG·mg + γQ·mq (Bemessung)\t72.000 kNm",
        "Ms = |M| + N·(d − h/2)\t", "Druckzone x = ξ·d\t0.226 m", "Hebelarm zl\t0.810 m"},
       {"0.2262", "0.8095", "ohne Bezeichnung"}},
      {"m8 auflager unterzug",
       {"Material Wand: ", "Wichte γw\t", "Länge der Untermauerung lu\t", "Höhe der Untermauerung hu\t",
        "Länge der Betonschwelle lk\t", "Höhe der Betonschwelle hk\t", "NEd = A + pl·l\t", "NRd = β·b·l·f\t",
        "Lastverteilungsfläche nach DIN EN 1992-1-1 6.7 (2), (3)", "wirksame Länge k·l\t",
        "Abminderungsbeiwert ρ2 (0.175 m < t ≤ 0.250 m)\t0.90", "NRd = Φm·s·t·f\t530.453 kN",
        "Festigkeit Untermauerung fu = ζ·fk/1.5\t", "Verteilbreite unter der Untermauerung s\t0.589 m",
        "Bibliothekswert: Mauersteinbibliothek (lapisdat.dat), HLz W, Festigkeitsklasse 8, NM IIa",
        "fk (Bibliothekswert)\t3.200 MN/m²",
        "Bibliothekswert: Mauersteinbibliothek (lapisdat.dat), HLz A/B, Festigkeitsklasse 20, NM II",
        "fk Untermauerung (Bibliothekswert)\t5.300 MN/m²"},
       {"Ned", "Nrd", " cm", "Φ·s·t·f", "β·l·b·f"}},
      {"m9 teilflaeche stuetze",
       {"Nachweise nach DIN 1053-100", "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel III",
        "Teilflächenpressung nach DIN 1053-100", "β = min(1 + 0.1·a1/l; 1.5)\t1.300", "fk (Eingabe)\t3.200 MN/m²"},
       {"ohne Bezeichnung"}},
  };
  const std::regex normCode("Norm -?[0-9]+");
  // The RTF with the space that ends a control word left out where a
  // control word or the "?" of a "\\uN" follows, as writers differ in it.
  const std::regex wordSpace(R"((\\[a-z]+-?[0-9]*) (?=[\\?]))");
  ASSERT_EQ(expects.size(), examples.size());
  for (const Expect& e : expects) {
    const std::string written = QorReadFile(Pos(std::string(e.name) + ".rtf"));
    ASSERT_FALSE(written.empty()) << e.name;
    CQorRichDoc doc;
    ASSERT_TRUE(QorReadRtf(written.data(), written.size(), &doc)) << e.name;
    const std::string text = doc.PlainText(0, doc.Length(), "\n");
    for (const std::string& row : e.present) EXPECT_NE(text.find(row), std::string::npos) << e.name << ": " << row << "\n" << text;
    for (const std::string& row : e.absent) EXPECT_EQ(text.find(row), std::string::npos) << e.name << ": " << row << "\n" << text;
    EXPECT_FALSE(std::regex_search(text, normCode)) << e.name << "\n" << text;
    // A formula's minus is the minus sign "−", never the hyphen.
    EXPECT_EQ(text.find(" - "), std::string::npos) << e.name << "\n" << text;
    const std::string rtf = std::regex_replace(written, wordSpace, "$1");
    // No page that holds only the header: no page break, and a document
    // that ends with a table ends with a paragraph of 1 pt of its own, not
    // with the empty paragraph of the default size that an office suite
    // adds after a last table (a table filling its page pushes that one
    // onto a page of its own). No line of a paragraph alone at a page's
    // foot or head (widow and orphan control).
    EXPECT_EQ(text.find('\f'), std::string::npos) << e.name;
    const size_t lastRow = rtf.rfind("\\row");
    if (lastRow != std::string::npos) {
      const std::string tail = rtf.substr(lastRow + 4);
      EXPECT_NE(tail.find("\\fs2"), std::string::npos) << e.name << ": " << tail;
      EXPECT_NE(tail.find("\\par"), std::string::npos) << e.name << ": " << tail;
    }
    EXPECT_LT(rtf.find("\\widowctrl"), rtf.find("\\pard")) << e.name;
    // A heading stays with what follows it; a table stays whole on one
    // page under its header row (every row but the last kept with the
    // next), which also an office suite that repeats no header row shows.
    auto headingKeepsWithNext = [&rtf](const std::string& heading) {
      const size_t at = rtf.find(heading), start = rtf.rfind("\\pard", at);
      return at != std::string::npos && start != std::string::npos &&
             rtf.substr(start, at - start).find("\\keepn") != std::string::npos;
    };
    EXPECT_TRUE(headingKeepsWithNext(e.name[1] <= '2' ? "Eingabe" : "Nachweise nach")) << e.name;
    if (text.find("Teilsicherheitsbeiwerte \xce\xb3\n") == std::string::npos) continue;
    EXPECT_TRUE(headingKeepsWithNext("Teilsicherheits- und Kombinationsbeiwerte")) << e.name;
    EXPECT_TRUE(headingKeepsWithNext("Teilsicherheitsbeiwerte \\u947?\\b0")) << e.name;
    // The last row is kept with a note under the table ("* ...").
    std::vector<std::vector<std::string>> tables;
    std::vector<bool> noted;
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1)) {
      const size_t end = rtf.find("\\row", at);
      ASSERT_NE(end, std::string::npos) << e.name;
      const std::string row = rtf.substr(at, end - at);
      if (row.find("\\trhdr") != std::string::npos) tables.emplace_back();
      ASSERT_FALSE(tables.empty()) << e.name << ": " << row;
      tables.back().push_back(row);
      noted.resize(tables.size());
      noted.back() = rtf.compare(rtf.find("\\pard", end), 8, "\\pard * ") == 0;
    }
    EXPECT_EQ(tables.size(), 2u) << e.name;
    for (size_t t = 0; t < tables.size(); ++t)
      for (size_t i = 0; i < tables[t].size(); ++i)
        EXPECT_EQ(tables[t][i].find("\\keepn") != std::string::npos, i + 1 < tables[t].size() || noted[t])
            << e.name << ": " << tables[t][i];
  }
}

// The host's memory stays flat as a folder of new positions grows: a run
// over five times the positions, each calculated for the first time, peaks
// at about the same size (it grew by some 100 KB a position when the large
// blocks of the report writer were taken from the heap).
TEST_F(Host, MemoryStaysFlatAsNewPositionsGrow) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator keeps freed blocks in quarantine and pads every
  // block, so its peaks say nothing about the program's own heap.
  GTEST_SKIP() << "peak memory is not the program's own under the address sanitizer";
#endif
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  std::vector<fs::path> examples = ExamplesOfPlugin(false);
  for (const fs::path& wall : ExamplesOfPlugin(true)) examples.push_back(wall);
  std::sort(examples.begin(), examples.end());
  ASSERT_GE(examples.size(), 11u);
  auto peakKb = [&](int count) {
    const std::string folder = m_dir.Os("pos/" + std::to_string(count));
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
      const fs::path& example = examples[static_cast<size_t>(i) % examples.size()];
      fs::copy_file(example, folder + "/" + std::to_string(i) + " " + example.filename().string());
    }
    pid_t pid = SpawnProcess({program, "calc", folder}, m_dir.Os("out.txt"));
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << QorReadFile(m_dir.Os("out.txt"));
    return usage.ru_maxrss;
  };
  const long few = peakKb(30), many = peakKb(150);
  EXPECT_LT(many - few, 4096) << "peak " << few << " KB at 30 positions, " << many << " KB at 150";
}

// An old masonry-wall file (no module code; the method in "vereinfacht") is
// brought up to date by convert and then calculated through Murcheck.
TEST_F(Host, OldMasonryWallFileConvertsThenCalculates) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  const std::vector<fs::path> examples = ExamplesOfPlugin(true);
  ASSERT_FALSE(examples.empty());
  {
    int doc = QRDOM_OpenDoc(QorFromOsPath(examples.front().string()).c_str());
    ASSERT_NE(doc, 0);
    int root = QRDOM_GetRootElement(doc);
    const std::string module = QRDOM_GetString(root, "modulename");
    ASSERT_EQ(QRDOM_GetIntByPath(doc, "input\\nago", "vereinfacht", -1), module == "M1" ? 1 : 0);
    QRDOM_SetString(root, "modulename", "");
    ASSERT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win("pos\\Alte Wand.qrx").c_str()));
    QRDOM_CloseDoc(doc);
  }
  std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({program, "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_EQ(LineOf("Alte Wand.qrx"), "Alte Wand.qrx  WAND/  old format: run convert") << m_out;

  ASSERT_EQ(RunProcess({program, "convert", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_NE(m_out.find("Alte Wand.qrx  WAND/ -> WAND/M"), std::string::npos) << m_out;

  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_NE(LineOf("Alte Wand.qrx").find("  calculated  met, "), std::string::npos) << m_out;
  EXPECT_TRUE(LineOf("Alte Wand.qrx").ends_with("-> " + Pos("alte wand.rtf"))) << m_out;
  EXPECT_FALSE(QorReadFile(Pos("alte wand.rtf")).empty());
}

}  // namespace

namespace test_host_sources {

// Adds load-transfer rows (active unless told) to a position of pos/.
void AddLoadRows(const std::string& winPath, std::vector<std::pair<const char*, bool>> rows) {
  int doc = QRDOM_OpenDoc(winPath.c_str());
  ASSERT_NE(doc, 0);
  const int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
  const int list = QRDOM_AddChildElement(input, "lastUebernahme");
  for (const auto& [position, active] : rows) {
    const int lu = QRDOM_AddChildElement(list, "lu");
    QRDOM_SetString(lu, "position", position);
    QRDOM_SetString(lu, "auflager", "A");
    QRDOM_SetInt(lu, "aktiv", active ? 1 : 0);
  }
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);
}

}  // namespace test_host_sources

// Sources are calculated before the positions that take loads from them;
// positions that depend on each other keep their name order with a note.
TEST_F(Host, CalcTakesSourcesFirstAndListShowsThem) {
  Position("A Decke.qrx");
  Position("B Wand.qrx");
  Position("C Wand.qrx");
  Position("Z Stuetze.qrx");
  Position("Y Alt.qrx");
  test_host_sources::AddLoadRows(m_dir.Win("pos\\A Decke.qrx"), {{"Z Stuetze", true}, {"Y Alt", false}});
  test_host_sources::AddLoadRows(m_dir.Win("pos\\B Wand.qrx"), {{"C:\\Projekt\\C Wand", true}});
  test_host_sources::AddLoadRows(m_dir.Win("pos\\C Wand.qrx"), {{"B Wand", true}, {"Fehlt", true}});

  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0) << m_out;
  EXPECT_EQ(LineOf("A Decke.qrx"), "A Decke.qrx  HTST/T1  2.0  not calculated  sources: Z Stuetze.qrx");
  EXPECT_EQ(LineOf("C Wand.qrx"),
            "C Wand.qrx  HTST/T1  2.0  not calculated  sources: B Wand.qrx, Fehlt.qrx (missing)");
  EXPECT_EQ(LineOf("Y Alt.qrx"), "Y Alt.qrx  HTST/T1  2.0  not calculated");

  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_out << m_err;
  std::vector<std::string> order;
  std::istringstream lines(m_out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("[")) order.push_back(line.substr(line.find(m_dir.Os("pos")) + m_dir.Os("pos").size() + 1));
  ASSERT_EQ(order.size(), 5u) << m_out;
  const std::vector<std::string> names = {"Z Stuetze.qrx", "A Decke.qrx", "B Wand.qrx", "C Wand.qrx", "Y Alt.qrx"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(order[i].starts_with(names[i])) << i << ": " << order[i];
  EXPECT_EQ(CountOf(m_out, "note: "), 1) << m_out;
  EXPECT_NE(m_out.find("note: " + m_dir.Os("pos") + "/B Wand.qrx, " + m_dir.Os("pos") +
                       "/C Wand.qrx take loads or values from each other; calculated in name order\n"),
            std::string::npos)
      << m_out;
}
