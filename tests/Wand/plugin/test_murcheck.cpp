// Murcheck.so as a host sees it: the program descriptions in the catalogue,
// the library loaded by name beside Murdetail.so, every action through the
// host-side calls or a hand-made parameter document, WAND_Calc choosing its
// engine by norm, a silent calculation end to end with a stand-in engine
// and with the staged engines and report library.
#include <afxwin.h>

#include <ParamDoc.h>
#include <ProgDB.h>
#include <WandData.h>
#include <WandDlg.h>
#include <WandPreviewDlg.h>
#include <WandResultDiagrams.h>

#include <qorhandles.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinshell.h>
#include <qwinui.h>

#include "qorsnapshot.h"
#include "qortest.h"
#include "wandtestposition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

typedef int (*MurcheckInterface)(int);
typedef void (*MurcheckCalc)(int, int);

const char* const kMurcheckModules[] = {"M1", "M2"};
const char* const kMurcheckEngines[] = {"mccalc_a.so", "mccalc_b.so", "mccalc_e.so"};

std::string MurcheckStageDir() {
  const char* build = getenv("QOR_TEST_BUILD_DIR");
  return std::string(build ? build : ".") + "/stage";
}

// A program folder of the test's own: both plug-ins with their descriptions
// (Murdetail's of one module), the stand-in engine under the names of
// Murcheck's three engines.
class MurcheckPlugin : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    fs::create_directories(m_dir.Os("bin"));
    fs::create_directories(m_dir.Os("pi"));
    for (const char* plugin : {"Murcheck.so", "Murdetail.so"})
      fs::copy_file(MurcheckStageDir() + "/bin/" + plugin, m_dir.Os(std::string("bin/") + plugin));
    for (const char* engine : kMurcheckEngines)
      fs::copy_file(QorTestBinDir() + "/PluginTestEngine.so", m_dir.Os(std::string("bin/") + engine));
    for (const char* name : {"WANDM1.pi", "WANDM2.pi", "WANDM5.pi"})
      fs::copy_file(MurcheckStageDir() + "/pi/" + name, m_dir.Os(std::string("pi/") + name));
    QorSetModuleFileNameForTests(m_dir.Win("bin\\host").c_str());
    m_db = std::make_unique<CProgDB>();
    m_entry = m_db->GetProgram("WAND", "M2");
    ASSERT_NE(m_entry, nullptr);
  }
  void TearDown() override {
    m_db.reset();
    QorTestFolder::TearDown();
  }

  HMODULE Plugin(const char* name = "Murcheck.dll") {
    HMODULE module = LoadLibraryA(name);
    EXPECT_NE(module, nullptr);
    return module;
  }
  MurcheckInterface Interface(HMODULE module) {
    return reinterpret_cast<MurcheckInterface>(GetProcAddress(module, "interfaceFunc"));
  }
  MurcheckCalc Calc() { return reinterpret_cast<MurcheckCalc>(GetProcAddress(Plugin(), "WAND_Calc")); }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& box : CQorUIDriver::Instance().MessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // A parameter document: the action, the warning flag, typed arguments.
  static int ParamDoc(const char* action, BOOL warn, const std::vector<std::pair<const char*, int>>& args) {
    int doc = CreateParamDoc(action, warn);
    for (const auto& [type, value] : args) AddParamDocParam(doc, type, value);
    return doc;
  }
  int CallRaw(int doc) {
    int result = Interface(Plugin())(doc);
    QRDOM_CloseDoc(doc);
    return result;
  }
  // A masonry-wall position of the module whose input passes every check.
  static int WallPosition(const char* module, int norm, const char* fileName = "") {
    CWandData d;
    d.m_strProgName = "WAND";
    d.m_strModuleName = module;
    FillCompleteWandPosition(d, norm);
    d.steu.berart = 1;   // the position's own Eurocode material, not the library's classes
    // The simplified method checks the basement wall by the approximate
    // method, up to 2.60 m.
    if (IsWandModuleM1(module)) d.nago.hoehe = 2.5;
    int doc = QRDOM_CreateDoc(fileName);
    d.WriteData(doc);
    return doc;
  }
  static std::string ResultText(int doc, const char* attr) {
    int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "result");
    const char* text = result ? QRDOM_GetString(result, attr) : nullptr;
    return text ? text : "";
  }
  static std::string RootText(int doc, const char* attr) {
    const char* text = QRDOM_GetString(QRDOM_GetRootElement(doc), attr);
    return text ? text : "";
  }

  std::unique_ptr<CProgDB> m_db;
  CProgDB::ProgEntry* m_entry = nullptr;
};

TEST_F(MurcheckPlugin, DescriptionsNameThePluginItsEngineEntryAndTheReportLibrary) {
  for (const char* module : kMurcheckModules) {
    SCOPED_TRACE(module);
    CProgDB::ProgEntry* entry = m_db->GetProgram("WAND", module);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->DLLName, "Murcheck.dll");
    EXPECT_EQ(entry->ProcName, "interfaceFunc");
    EXPECT_EQ(entry->calcDLLName, "Murcheck.dll");
    EXPECT_EQ(entry->calcProcName, "WAND_Calc");
    EXPECT_EQ(entry->rtfDLLName, "qorrtfx.dll");
    EXPECT_EQ(entry->rtfProcName, "QORRTFX_ResultDocument");
    EXPECT_EQ(entry->progVersion, kWandLayoutVersion);
    EXPECT_EQ(entry->progType, CProgDB::kTypeModule);
    EXPECT_TRUE(entry->IsInstalled());
  }
}

TEST_F(MurcheckPlugin, GlobalObjectsStartInTheirLoadOrder) {
  // The catalogue (with a settings object of its own), the settings object,
  // the material handler and the profile catalogue write checkpoints to the
  // log file while they start; unlike Murdetail's, the material handler
  // comes after the settings.
  fs::remove(m_dir.Os("startup.log"));
  Plugin();
  std::string log = QorReadFile(m_dir.Os("startup.log"));
  size_t from = 0;
  for (const char* checkpoint : {"CRegSettings():29", "CRegSettings():121", "CRegSettings():29",
                                 "CRegSettings():121", "CMateHandler():110", "CStdProfile():34"}) {
    size_t found = log.find(checkpoint, from);
    ASSERT_NE(found, std::string::npos) << checkpoint << "\n" << log;
    from = found + 1;
  }
  EXPECT_EQ(log.find("CRegSettings():29", from), std::string::npos);
}

TEST_F(MurcheckPlugin, BadParameterDocumentsAreRefusedWithTheirMessage) {
  struct Case {
    const char* name;
    int doc;
    std::vector<std::string> messages;
  };
  int missingSecond = ParamDoc("GetData", TRUE, {{"CWnd*", 0}});
  QRDOM_SetInt(QRDOM_GetRootElement(missingSecond), "numOfParams", 2);
  Case cases[] = {
      {"count", ParamDoc("Export", TRUE, {{"int", 0}}), {"Wrong number of parameters!"}},
      {"type", ParamDoc("CreateEmptyDoc", TRUE, {{"int", 0}}), {"Type mismatch!"}},
      {"third type", ParamDoc("CreatePreviewDlg", TRUE, {{"CWnd*", 0}, {"CWnd*", 0}, {"int", 0}}),
       {"Type mismatch!"}},
      {"missing param", missingSecond, {"Type mismatch!"}},
      {"letter case", ParamDoc("canExportTo", TRUE, {{"vecExportToStruct*", 0}, {"int", 0}}),
       {"Funktion 'canExportTo' nicht implementiert!"}},
      {"unknown, no warning", ParamDoc("Rename", FALSE, {}), {}},
      {"no document", 0, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQorUIDriver::Instance().ClearRecords();
    EXPECT_EQ(CallRaw(c.doc), 0);
    EXPECT_EQ(Messages(), c.messages);
  }
}

// Every action checks its own count and its types in order: one argument
// too many, and each typed argument in turn declared as another type.
TEST_F(MurcheckPlugin, EveryActionChecksItsCountAndTypes) {
  struct Signature {
    const char* action;
    std::vector<const char*> types;   // "" accepts any declared type
  } signatures[] = {
      {"PreTranslateMessage", {"MSG*"}},
      {"CreateInputDlg", {"CWnd*"}},
      {"CreatePreviewDlg", {"CWnd*", "CWnd*", "BOOL"}},
      {"SetData", {"CWnd*", "int"}},
      {"GetData", {"CWnd*", "int"}},
      {"CreateEmptyDoc", {"CWnd*"}},
      {"SilentCalc", {"int"}},
      {"Annotation", {"CWnd*", "CString*", "BOOL"}},
      {"PosAnnotation", {"CWnd*", "CString*", "BOOL"}},
      {"RegisterShowRtfTip", {"TYPE_SHOWRTFTIP"}},
      {"CanExportTo", {"vecExportToStruct*", ""}},
      {"Export", {"int", "CString*", "CString*", "CString*"}},
  };
  for (const Signature& sig : signatures) {
    SCOPED_TRACE(sig.action);
    std::vector<std::pair<const char*, int>> args;
    for (const char* type : sig.types) args.push_back({*type ? type : "int", 0});
    std::vector<std::pair<const char*, int>> tooMany = args;
    tooMany.push_back({"int", 0});
    CQorUIDriver::Instance().ClearRecords();
    EXPECT_EQ(CallRaw(ParamDoc(sig.action, TRUE, tooMany)), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Wrong number of parameters!"});
    for (size_t i = 0; i < args.size(); ++i) {
      if (!*sig.types[i]) continue;
      std::vector<std::pair<const char*, int>> mistyped = args;
      mistyped[i].first = std::string(sig.types[i]) == "int" ? "BOOL" : "int";
      CQorUIDriver::Instance().ClearRecords();
      EXPECT_EQ(CallRaw(ParamDoc(sig.action, TRUE, mistyped)), 0) << i;
      EXPECT_EQ(Messages(), std::vector<std::string>{"Type mismatch!"}) << i;
    }
  }
}

TEST_F(MurcheckPlugin, UnknownOrMistypedTokensTouchNothing) {
  vecExportToStruct targets{{"X", "Y"}};
  CString text = "unchanged";
  CQorScopedToken textToken(QOR_TOKEN_CSTRING, &text);
  CQorScopedToken vectorToken(QOR_TOKEN_EXPORT_VECTOR, &targets);
  CQorScopedToken released(QOR_TOKEN_CSTRING, &text);
  const int releasedToken = released.Token();
  QorTokenRelease(releasedToken);
  int source = WallPosition("M1", 36);
  struct Case {
    const char* name;
    int doc;
  } cases[] = {
      {"a text as the vector", ParamDoc("CanExportTo", TRUE, {{"vecExportToStruct*", textToken.Token()}, {"int", 0}})},
      {"an unknown number", ParamDoc("CanExportTo", TRUE, {{"vecExportToStruct*", 0x7654321}, {"int", 0}})},
      {"a vector as the program",
       ParamDoc("Export", TRUE,
                {{"int", source}, {"CString*", vectorToken.Token()}, {"CString*", textToken.Token()},
                 {"CString*", textToken.Token()}})},
      {"a released text", ParamDoc("Annotation", TRUE, {{"CWnd*", 0}, {"CString*", releasedToken}, {"BOOL", 0}})},
      {"a text as the window", ParamDoc("SetData", TRUE, {{"CWnd*", textToken.Token()}, {"int", source}})},
      {"a text as the message", ParamDoc("PreTranslateMessage", TRUE, {{"MSG*", textToken.Token()}})},
      {"a text as the callback", ParamDoc("RegisterShowRtfTip", TRUE, {{"TYPE_SHOWRTFTIP", textToken.Token()}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CallRaw(c.doc), 0);
  }
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].prog, "X");
  EXPECT_EQ(text, "unchanged");
  EXPECT_TRUE(Messages().empty());
  QRDOM_CloseDoc(source);
}

TEST_F(MurcheckPlugin, CanExportToReplacesTheVectorWithTheTwoModules) {
  vecExportToStruct targets{{"A", "B"}, {"C", "D"}, {"E", "F"}};
  CString unused;
  EXPECT_EQ(m_entry->CanExportTo(&targets, &unused), 1);
  ASSERT_EQ(targets.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(targets[i].prog, "WAND");
    EXPECT_EQ(targets[i].module, kMurcheckModules[i]);
  }
  // The second argument may be declared as anything.
  CQorScopedToken token(QOR_TOKEN_EXPORT_VECTOR, &targets);
  EXPECT_EQ(CallRaw(ParamDoc("CanExportTo", TRUE, {{"vecExportToStruct*", token.Token()}, {"BOOL", 1}})), 1);
  EXPECT_EQ(targets.size(), 2u);
}

// Until the dialogs are built the plug-in creates no window, so the actions
// on a main dialog do nothing: a window that is no main dialog fails the
// class test, and the main dialog's class passes it but has no pages yet.
// Windows that are no main dialog (another class, or a main dialog object
// without its window) are left alone; without a parent window no main
// dialog is made, and no preview without a main dialog.
TEST_F(MurcheckPlugin, DialogActionsLeaveOtherWindowsAlone) {
  CWnd otherWindow;
  CWandDlg mainDialog;
  ASSERT_STREQ(mainDialog.GetRuntimeClass()->m_lpszClassName, "CWandDlg");
  ASSERT_EQ(mainDialog.GetData().GetMainDlg(), &mainDialog);
  int doc = WallPosition("M2", 36);
  BOOL flag = TRUE;
  EXPECT_EQ(m_entry->CreateInputDlg(NULL), 0);
  EXPECT_EQ(m_entry->CreatePreviewDlg(NULL, NULL, &flag), 0);
  EXPECT_EQ(m_entry->CreatePreviewDlg(&otherWindow, &mainDialog, &flag), 0);
  for (CWnd* wnd : {static_cast<CWnd*>(&otherWindow), static_cast<CWnd*>(&mainDialog)}) {
    SCOPED_TRACE(wnd->GetRuntimeClass()->m_lpszClassName);
    CString text = "Text";
    EXPECT_EQ(m_entry->SetData(wnd, doc), 1);
    EXPECT_EQ(m_entry->GetData(wnd, doc), 1);
    EXPECT_EQ(m_entry->Annotation(wnd, &text, FALSE), 1);
    EXPECT_EQ(m_entry->Annotation(wnd, &text, TRUE), 1);
    EXPECT_EQ(m_entry->PosAnnotation(wnd, &text, FALSE), 1);
    EXPECT_EQ(m_entry->CreateEmptyDoc(wnd), 0);
    EXPECT_EQ(text, "Text");
  }
  EXPECT_EQ(m_entry->RegisterShowRtfTip(NULL), 1);
  MSG msg{};
  EXPECT_EQ(m_entry->PreTranslateMessage(&msg), 0);
  EXPECT_TRUE(Messages().empty());
  // The position is as it was: nothing read into a dialog, nothing written.
  EXPECT_FALSE(QRDOM_DoesPathExist(doc, "result"));
  EXPECT_EQ(RootText(doc, "modulename"), "M2");
  QRDOM_CloseDoc(doc);
}

// The simplified method knows only the line loads at the supports: an
// export to it carries the area loads into them (hinged far end: half the
// load times the span); the detailed method keeps the way as it is.
TEST_F(MurcheckPlugin, ExportToTheSimplifiedMethodCarriesTheSlabLoads) {
  CWandData d;
  d.m_strProgName = "WAND";
  d.m_strModuleName = "M2";
  FillCompleteWandPosition(d, 10);
  d.geso.last_ermittlung = 0;
  d.geso.decke_l_spannw = 4.0;
  d.geso.decke_l_ende = 1;
  d.geso.last_genau_gl = 6.5;
  d.geso.last_genau_ql = 2.0;
  int source = QRDOM_CreateDoc("");
  d.WriteData(source);
  for (const char* module : {"M1", "M2"}) {
    SCOPED_TRACE(module);
    CString prog = "WAND", mod = module, path = m_dir.Win(std::string(module) + ".qrx").c_str();
    ASSERT_EQ(m_entry->Export(source, &prog, &mod, &path), 1);
    int written = QRDOM_OpenDoc(path);
    ASSERT_NE(written, 0);
    const bool simplified = std::string(module) == "M1";
    EXPECT_EQ(QRDOM_GetIntByPath(written, "input\\geso", "last_ermittlung", -1), simplified ? 1 : 0);
    EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(written, "input\\geso", "last_nahe_gl", -1, 0), simplified ? 13.0 : 0.0);
    EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(written, "input\\geso", "last_nahe_ql", -1, 0), simplified ? 4.0 : 0.0);
    QRDOM_CloseDoc(written);
  }
  QRDOM_CloseDoc(source);
}

TEST_F(MurcheckPlugin, ExportWritesOnlyTheTwoMethods) {
  int source = WallPosition("M1", 36);
  struct Case {
    const char* prog;
    const char* module;
    const char* file;
    int result;
    const char* modulename;   // null: no file
    int simplified;
  } cases[] = {
      {"wand", "m2", "Genauer.qrx", 1, "M2", 0},
      {"WAND", "M1", "Einfach.qrx", 1, "M1", 1},
      {"Wand", "M5", "Sturz.qrx", 0, nullptr, 0},
      {"WANDM", "1", "Split.qrx", 1, "M1", 1},   // the key is the two texts together
      {"ZOLT", "M1", "Other.qrx", 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CString prog = c.prog, module = c.module, path = m_dir.Win(c.file).c_str();
    EXPECT_EQ(m_entry->Export(source, &prog, &module, &path), c.result);
    if (!c.modulename) {
      EXPECT_FALSE(fs::exists(m_dir.Os(c.file)));
      continue;
    }
    int written = QRDOM_OpenDoc(path);
    ASSERT_NE(written, 0);
    EXPECT_EQ(RootText(written, "modulename"), c.modulename);
    EXPECT_EQ(QRDOM_GetIntByPath(written, "input\\nago", "vereinfacht", -1), c.simplified);
    EXPECT_EQ(QRDOM_GetIntByPath(written, "info", "norm", -1), 36);
    QRDOM_CloseDoc(written);
  }
  // An existing file of another program is left as it was.
  QorWriteFile(m_dir.Os("Kept.qrx"), "<root/>");
  CString prog = "WAND", module = "M7", path = m_dir.Win("Kept.qrx").c_str();
  EXPECT_EQ(m_entry->Export(source, &prog, &module, &path), 0);
  EXPECT_EQ(QorReadFile(m_dir.Os("Kept.qrx")), "<root/>");
  // The source is only read.
  EXPECT_EQ(RootText(source, "modulename"), "M1");
  QRDOM_CloseDoc(source);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MurcheckPlugin, WandCalcRunsTheEngineOfTheNorm) {
  MurcheckCalc calc = Calc();
  ASSERT_NE(calc, nullptr);
  struct Case {
    int norm;   // -1: "info" without "norm"
    int flag;
    const char* library;
    const char* entry;
  } cases[] = {
      {9, 0, "mccalc_a.so", "WAND_Calc"},  {10, 1, "mccalc_b.so", "WANDN_Calc"},
      {36, 0, "mccalc_e.so", "WAND_Calc"}, {15, 7, "mccalc_e.so", "WAND_Calc"},
      {35, 1, "mccalc_e.so", "WAND_Calc"}, {-1, 0, "mccalc_e.so", "WAND_Calc"},
      {9, 3, "mccalc_a.so", "WAND_Calc"},   // again, through the engine kept loaded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    int doc = QRDOM_CreateDoc("");
    int info = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "info");
    if (c.norm >= 0) QRDOM_SetInt(info, "norm", c.norm);
    calc(doc, c.flag);
    EXPECT_EQ(ResultText(doc, "library"), c.library);
    EXPECT_EQ(ResultText(doc, "entry"), c.entry);
    EXPECT_EQ(QRDOM_GetIntByPath(doc, "result", "flag", -1), c.flag);
    QRDOM_CloseDoc(doc);
  }
  EXPECT_TRUE(Messages().empty());
}

// Without "info" no engine is loaded and nothing is said: the call ends
// before the engine is chosen, so even a missing engine stays silent.
TEST_F(MurcheckPlugin, WandCalcWithoutInfoLoadsNothing) {
  for (const char* engine : kMurcheckEngines) fs::remove(m_dir.Os(std::string("bin/") + engine));
  int doc = QRDOM_CreateDoc("");
  QRDOM_AddChildElement(QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "input"), "nago");
  Calc()(doc, 1);
  EXPECT_FALSE(QRDOM_DoesPathExist(doc, "result"));
  EXPECT_TRUE(Messages().empty());
  QRDOM_CloseDoc(doc);
}

// An engine that is not installed is reported by the calculation binding,
// on every call, and the position gets no result.
TEST_F(MurcheckPlugin, AMissingEngineIsReportedEachTime) {
  fs::remove(m_dir.Os("bin/mccalc_e.so"));
  int doc = QRDOM_CreateDoc("");
  QRDOM_SetInt(QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "info"), "norm", 36);
  Calc()(doc, 0);
  Calc()(doc, 0);
  const std::vector<std::string> once = {
      "Die dll 'mccalc_e.dll' wurde nicht gefunden!",
      "Fehler beim Aufruf der Berechnungsroutine.\nPosition kann nicht gerechnet werden!"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Messages(), twice);
  EXPECT_FALSE(QRDOM_DoesPathExist(doc, "result"));
  QRDOM_CloseDoc(doc);
}

TEST_F(MurcheckPlugin, SilentCalcRunsTheEngineThroughTheCatalogue) {
  struct Case {
    const char* module;
    int norm;
    const char* library;
    const char* entry;
  } cases[] = {{"M1", 36, "mccalc_e.so", "WAND_Calc"}, {"M2", 10, "mccalc_b.so", "WANDN_Calc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    int doc = WallPosition(c.module, c.norm);
    EXPECT_EQ(m_db->GetProgram("WAND", c.module)->SilentCalc(doc), 1);
    EXPECT_EQ(ResultText(doc, "library"), c.library);
    EXPECT_EQ(ResultText(doc, "entry"), c.entry);
    // The position names a report library, so the engine builds no document.
    EXPECT_EQ(QRDOM_GetIntByPath(doc, "result", "flag", -1), 0);
    QRDOM_CloseDoc(doc);
  }
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(MurcheckPlugin, SilentCalcOfADocumentThatIsNoPositionCalculatesNothing) {
  int bare = QRDOM_CreateDoc("");
  EXPECT_EQ(m_entry->SilentCalc(bare), 1);
  EXPECT_FALSE(QRDOM_DoesPathExist(bare, "result"));
  EXPECT_EQ(m_entry->SilentCalc(0), 1);
  QRDOM_CloseDoc(bare);
}

// Murdetail and Murcheck in one process: each has its own application
// object (which names its boxes), its own action answers and its own engines.
TEST_F(MurcheckPlugin, BothPluginsKeepTheirGlobalsApart) {
  HMODULE murcheck = Plugin("Murcheck.dll");
  HMODULE murdetail = Plugin("Murdetail.dll");
  ASSERT_NE(murcheck, murdetail);
  for (HMODULE module : {murcheck, murdetail}) {
    int doc = ParamDoc("Nothing", TRUE, {});
    EXPECT_EQ(Interface(module)(doc), 0);
    QRDOM_CloseDoc(doc);
  }
  const auto& boxes = CQorUIDriver::Instance().MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Murcheck");
  EXPECT_EQ(boxes[1].caption, "Murdetail");

  vecExportToStruct targets;
  EXPECT_EQ(m_db->GetProgram("WAND", "M5")->CanExportTo(&targets, nullptr), 1);
  EXPECT_EQ(targets.size(), 7u);
  EXPECT_EQ(m_entry->CanExportTo(&targets, nullptr), 1);
  EXPECT_EQ(targets.size(), 2u);

  // Each plug-in's calculation export is its own, not the other's.
  EXPECT_EQ(GetProcAddress(murcheck, "WADE_Calc"), nullptr);
  EXPECT_EQ(GetProcAddress(murdetail, "WAND_Calc"), nullptr);
}

// A section of a position's "input".
int InputSection(int doc, const char* name) {
  return QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), name);
}

// The main dialog as the host makes it: a child of the host's window, known
// to the host by its window's token.
class MurcheckMainDialog {
 public:
  explicit MurcheckMainDialog(CProgDB::ProgEntry* entry) : m_entry(entry) {
    m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, NULL, NULL);
    const int token = m_entry->CreateInputDlg(&m_host);
    m_dlg = static_cast<CWnd*>(QorTokenResolve(QOR_TOKEN_CWND, token));
    if (m_dlg) m_hwnd = m_dlg->m_hWnd;
    ::ShowWindow(m_hwnd, SW_SHOW);   // the host shows the window it embeds
  }
  ~MurcheckMainDialog() {
    if (::IsWindow(m_hwnd)) ::DestroyWindow(m_hwnd);   // the dialog deletes itself
    m_host.DestroyWindow();
  }
  MurcheckMainDialog(const MurcheckMainDialog&) = delete;
  MurcheckMainDialog& operator=(const MurcheckMainDialog&) = delete;

  int Tab() const { return static_cast<int>(::SendMessage(::GetDlgItem(m_hwnd, 28001), TCM_GETCURSEL, 0, 0)); }
  bool PickTab(int tab) { return QorPickTab(m_hwnd, 28001, tab); }

  CProgDB::ProgEntry* m_entry;
  CWnd m_host;
  CWnd* m_dlg = nullptr;
  HWND m_hwnd = NULL;
};

TEST_F(MurcheckPlugin, CreateInputDlgAnswersTheTokenOfAChildOfTheHostWindow) {
  MurcheckMainDialog main(m_entry);
  ASSERT_NE(main.m_dlg, nullptr);
  EXPECT_STREQ(main.m_dlg->GetRuntimeClass()->m_lpszClassName, "CWandDlg");
  EXPECT_EQ(::GetParent(main.m_hwnd), main.m_host.m_hWnd);
  // Handing over a position selects the verified storey, and "GetData"
  // writes the pages back into it.
  int doc = WallPosition("M2", 10);
  EXPECT_EQ(m_entry->SetData(main.m_dlg, doc), 1);
  EXPECT_EQ(main.Tab(), 2);
  QRDOM_SetDouble(InputSection(doc, "nago"), "hoehe", 9.0);
  EXPECT_EQ(m_entry->GetData(main.m_dlg, doc), 1);
  EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(doc, "input\\nago", "hoehe", -1, 0), 2.75);
  // Destroying the window ends the dialog: its token is gone.
  const int token = QorWindowToken(main.m_hwnd);
  ::DestroyWindow(main.m_hwnd);
  EXPECT_EQ(QorTokenResolve(QOR_TOKEN_CWND, token), nullptr);
  QRDOM_CloseDoc(doc);
}

// "CreatePreviewDlg": the preview of a main dialog, a child of the host's
// window; a window that is no main dialog makes none. Handing a position
// over shows its 2D sketch; the preview going first leaves the data object
// without it.
TEST_F(MurcheckPlugin, CreatePreviewDlgShowsTheWallOfThePosition) {
  MurcheckMainDialog main(m_entry);
  ASSERT_NE(main.m_dlg, nullptr);
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, 0, 0, 40, 30, NULL, NULL));
  BOOL flag = TRUE;
  EXPECT_EQ(m_entry->CreatePreviewDlg(&main.m_host, &other, &flag), 0);
  other.DestroyWindow();

  const int token = m_entry->CreatePreviewDlg(&main.m_host, main.m_dlg, &flag);
  ASSERT_NE(token, 0);
  CWnd* previewWnd = static_cast<CWnd*>(QorTokenResolve(QOR_TOKEN_CWND, token));
  ASSERT_NE(previewWnd, nullptr);
  const HWND previewWindow = previewWnd->m_hWnd;
  EXPECT_EQ(QorDialogTemplateId(previewWindow), 9506u);
  EXPECT_EQ(::GetParent(previewWindow), main.m_host.m_hWnd);
  ::SetWindowPos(previewWindow, NULL, 0, 0, 760, 350, SWP_NOZORDER | SWP_NOMOVE);

  // The plug-in's objects, read through the same class layout.
  CWandData& data = static_cast<CWandDlg*>(main.m_dlg)->GetData();
  CWandPreviewDlg* preview = static_cast<CWandPreviewDlg*>(previewWnd);
  EXPECT_EQ(data.GetPreviewDlg(), preview);
  EXPECT_EQ(data.graph2D, &preview->m_Page2D.m_Sketch);

  int doc = WallPosition("M2", 10);
  EXPECT_EQ(m_entry->SetData(main.m_dlg, doc), 1);
  EXPECT_EQ(::SendMessage(::GetDlgItem(previewWindow, 28003), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_GT(preview->m_Page2D.m_Sketch.GetPrimitiveCount(), 0);
  const std::string pictures = QorTestPictureDir("murcheck");
  if (!pictures.empty()) {
    EXPECT_TRUE(QorSnapshotWindow(previewWindow, pictures + "wandvorschau_2d.png"));
    ASSERT_TRUE(QorPickTab(previewWindow, 28003, 2));
    EXPECT_TRUE(QorSnapshotWindow(previewWindow, pictures + "wandvorschau_ausgabe.png"));
  }

  ::DestroyWindow(previewWindow);
  EXPECT_EQ(data.GetPreviewDlg(), nullptr);
  EXPECT_EQ(data.graph2D, nullptr);
  EXPECT_EQ(data.graph3D, nullptr);
  EXPECT_EQ(data.graphResult, nullptr);
  QRDOM_CloseDoc(doc);
}

// "Speichern als Geschoss darunter": calculated (the stand-in engine), shifted
// and saved into the chosen folder, which the opener gets; the position
// itself keeps its input. A cancelled save dialog saves nothing.
TEST_F(MurcheckPlugin, SaveAsStoreyBelowWritesTheShiftedPositionWhereChosen) {
  setenv("QOR_OPENER", "/bin/true", 1);
  fs::create_directories(m_dir.Os("unten"));
  MurcheckMainDialog main(m_entry);
  ASSERT_NE(main.m_dlg, nullptr);
  int doc = WallPosition("M2", 10, m_dir.Win("pos.qrx").c_str());
  QRDOM_SetDouble(InputSection(doc, "gesu"), "wand_hoehe", 3.1);
  ASSERT_EQ(m_entry->SetData(main.m_dlg, doc), 1);
  for (const char* choice : {static_cast<const char*>(nullptr), "unten\\neu.qrx"}) {
    SCOPED_TRACE(choice ? choice : "cancelled");
    const std::string path = choice ? m_dir.Win(choice) : "";
    CQorUIDriver& driver = CQorUIDriver::Instance();
    driver.ScriptMenuCommand(5);
    driver.ScriptMessageBoxAnswer(IDYES, "Soll diese Aktion");
    driver.ScriptMessageBoxAnswer(IDYES, "anderen Namen");
    driver.ScriptFileChoice(choice ? path.c_str() : nullptr);
    const size_t shellCalls = QorShellCalls().size();
    ASSERT_TRUE(QorClick(main.m_hwnd, 28124));
    EXPECT_EQ(driver.PendingMessageBoxAnswers(), 0u);
    ASSERT_FALSE(driver.FileDialogs().empty());
    EXPECT_EQ(driver.FileDialogs().back().filter, "QR-BORVIK Position|*.qrx||");
    EXPECT_EQ(m_entry->GetData(main.m_dlg, doc), 1);
    EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(doc, "input\\nago", "hoehe", -1, 0), 2.75);
    if (!choice) {
      EXPECT_EQ(QorShellCalls().size(), shellCalls);
      continue;
    }
    ASSERT_TRUE(fs::exists(m_dir.Os("unten/neu.qrx")));
    int saved = QRDOM_OpenDoc(path.c_str());
    ASSERT_NE(saved, 0);
    EXPECT_EQ(RootText(saved, "progname"), "WAND");
    EXPECT_EQ(RootText(saved, "modulename"), "M2");
    // The storey below became the verified one; the verified one moved up.
    EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(saved, "input\\nago", "hoehe", -1, 0), 3.1);
    EXPECT_DOUBLE_EQ(QRDOM_GetDoubleByPath(saved, "input\\geso", "wand_hoehe", -1, 0), 2.75);
    QRDOM_CloseDoc(saved);
    ASSERT_EQ(QorShellCalls().size(), shellCalls + 1);
    EXPECT_EQ(QorShellCalls().back().verb, "open");
    EXPECT_EQ(QorShellCalls().back().file, path);
  }
  QRDOM_CloseDoc(doc);
}

// The staged engines and report library in place of the stand-in: a silent
// calculation through the catalogue, and WAND_Calc called directly, give an
// example position of each norm family its printout.
class MurcheckWithEngines : public MurcheckPlugin {
 protected:
  void SetUp() override {
    MurcheckPlugin::SetUp();
    // Links, not copies: a copy of the report library would be a second
    // instance beside the one the process already holds.
    for (const char* engine : kMurcheckEngines) {
      fs::remove(m_dir.Os(std::string("bin/") + engine));
      fs::create_symlink(MurcheckStageDir() + "/bin/" + engine, m_dir.Os(std::string("bin/") + engine));
    }
    fs::create_symlink(MurcheckStageDir() + "/bin/qorrtfx.so", m_dir.Os("bin/qorrtfx.so"));
  }
};

TEST_F(MurcheckWithEngines, SilentCalcAndWandCalcPrintEachNorm) {
  // The shipped examples, one of each norm family.
  const struct {
    const char* file;
    const char* module;
    int norm;
  } cases[] = {{"M1 Innenwand Obergeschoss.qrx", "M1", 9},
               {"M2 Aussenwand Wind.qrx", "M2", 10},
               {"M2 Giebelwand Wind.qrx", "M2", 36}};
  const std::string marker = "gr\\'f6\\'dfte Ausnutzung";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string folder = std::to_string(c.norm);
    fs::create_directories(m_dir.Os(folder));
    fs::copy_file(std::string(QOR_EXAMPLES_DIR "/") + c.file, m_dir.Os(folder + "/" + c.file));
    int doc = QRDOM_OpenDoc(m_dir.Win(folder + "\\" + c.file).c_str());
    ASSERT_NE(doc, 0);
    ASSERT_EQ(QRDOM_GetIntByPath(doc, "info", "norm", -1), c.norm);

    // Through the catalogue: the plug-in calculates with the engine of the
    // norm and the report library writes the result document beside the
    // position.
    EXPECT_EQ(m_db->GetProgram("WAND", c.module)->SilentCalc(doc), 1);
    EXPECT_EQ(QRDOM_GetIntByPath(doc, "result", "abbruch", -1), 0) << ResultText(doc, "message");
    QRDOM_CloseDoc(doc);
    std::string rtf;
    for (const auto& e : fs::directory_iterator(m_dir.Os(folder)))
      if (e.path().extension() == ".rtf") rtf = QorReadFile(e.path().string());
    EXPECT_NE(rtf.find(marker), std::string::npos) << rtf.substr(0, 2000);

    // WAND_Calc on its own with flag 0: the engine's printout in the result.
    int bare = QRDOM_OpenDoc((std::string(QOR_EXAMPLES_DIR "/") + c.file).c_str());
    ASSERT_NE(bare, 0);
    Calc()(bare, 0);
    int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(bare), "result");
    ASSERT_NE(result, 0);
    EXPECT_EQ(QRDOM_GetInt(result, "abbruch"), 0);
    std::string printout(static_cast<size_t>(std::max(QRDOM_GetBinDataLength(result, "rtf"), 0)), '\0');
    if (!printout.empty()) QRDOM_GetBinData(result, "rtf", printout.data());
    EXPECT_NE(printout.find(marker), std::string::npos);
    QRDOM_CloseDoc(bare);
  }
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// The results tab calculates the position with the real engine, once while
// the input stays as it is; a position whose input check is refused goes
// back to the verified storey.
TEST_F(MurcheckWithEngines, TheResultsTabCalculatesOnce) {
  fs::copy_file(std::string(QOR_EXAMPLES_DIR "/") + "M2 Aussenwand Wind.qrx", m_dir.Os("wind.qrx"));
  int doc = QRDOM_OpenDoc(m_dir.Win("wind.qrx").c_str());
  ASSERT_NE(doc, 0);
  MurcheckMainDialog main(m_entry);
  ASSERT_NE(main.m_dlg, nullptr);
  ASSERT_EQ(m_entry->SetData(main.m_dlg, doc), 1);
  ASSERT_TRUE(main.PickTab(5));
  EXPECT_EQ(main.Tab(), 5);
  const int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "result");
  ASSERT_NE(result, 0);
  EXPECT_EQ(QRDOM_GetIntWithDefault(result, "abbruch", -1, 0), 0);
  // Again without a change: the engine does not run (the engine's "result"
  // element is the one of the first run).
  ASSERT_TRUE(main.PickTab(2));
  ASSERT_TRUE(main.PickTab(5));
  ASSERT_TRUE(main.PickTab(5));
  EXPECT_EQ(main.Tab(), 5);
  EXPECT_EQ(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "result"), result);

  // A wall without height: the input check is refused (the plausibility
  // list is cancelled) and the verified storey is shown again.
  int bad = WallPosition("M2", 10, m_dir.Win("bad.qrx").c_str());
  QRDOM_SetDouble(InputSection(bad, "nago"), "hoehe", 0.0);
  ASSERT_EQ(m_entry->SetData(main.m_dlg, bad), 1);
  ASSERT_TRUE(main.PickTab(5));
  EXPECT_EQ(main.Tab(), 2);
  QRDOM_CloseDoc(bad);
  QRDOM_CloseDoc(doc);
}

// The preview with the real engine: the 3D page shows the wall, the results
// tab calculates, a picked result item shows its diagram on the preview's
// result page, and "Ergebnisdokument erzeugen" writes every wanted diagram
// whose results are there beside the position before the output is made.
TEST_F(MurcheckWithEngines, ResultDiagramsShowAndGoIntoTheResultDocument) {
  fs::copy_file(std::string(QOR_EXAMPLES_DIR "/") + "M1 Innenwand Obergeschoss.qrx", m_dir.Os("innen.qrx"));
  int doc = QRDOM_OpenDoc(m_dir.Win("innen.qrx").c_str());
  ASSERT_NE(doc, 0);
  MurcheckMainDialog main(m_entry);
  ASSERT_NE(main.m_dlg, nullptr);
  BOOL flag = TRUE;
  const int token = m_entry->CreatePreviewDlg(&main.m_host, main.m_dlg, &flag);
  ASSERT_NE(token, 0);
  const HWND previewWindow = static_cast<CWnd*>(QorTokenResolve(QOR_TOKEN_CWND, token))->m_hWnd;
  ::SetWindowPos(previewWindow, NULL, 0, 0, 760, 350, SWP_NOZORDER | SWP_NOMOVE);
  // The plug-in's objects, read through the same class layout.
  CWandDlg& dialog = *static_cast<CWandDlg*>(main.m_dlg);
  CWandData& data = dialog.GetData();
  CWandPreviewDlg& preview = *data.GetPreviewDlg();
  ASSERT_EQ(m_entry->SetData(main.m_dlg, doc), 1);

  // The 3D page: the wall with its units.
  preview.m_Page3D.m_Sketch.EnableCallLog(TRUE);
  ASSERT_TRUE(QorPickTab(previewWindow, 28003, 0));
  bool extruded = false;
  for (const std::string& line : preview.m_Page3D.m_Sketch.GetCallLogLines())
    extruded |= line.rfind("ExtrudeOutline(", 0) == 0;
  EXPECT_TRUE(extruded);

  // The results tab calculates; the preview's result page follows it.
  ASSERT_TRUE(main.PickTab(5));
  ASSERT_EQ(QRDOM_GetIntByPath(doc, "result", "abbruch", -1), 0) << ResultText(doc, "message");
  ASSERT_TRUE(QorPickTab(previewWindow, 28003, 3));
  CPlotwerk2D& resultSketch = preview.m_PageResu.m_Sketch;
  resultSketch.EnableCallLog(TRUE);
  // The stress item of the foot picked in the tree draws its diagram.
  CTreeCtrl& tree = dialog.m_ResuDlg.m_Tree;
  HTREEITEM picked = NULL;
  std::vector<HTREEITEM> pending{tree.GetRootItem()};
  while (!pending.empty() && !picked) {
    HTREEITEM item = pending.back();
    pending.pop_back();
    for (; item; item = tree.GetNextSiblingItem(item)) {
      if (tree.GetItemData(item) == 0x120 && !tree.GetChildItem(item)) picked = item;
      if (HTREEITEM child = tree.GetChildItem(item)) pending.push_back(child);
    }
  }
  ASSERT_NE(picked, nullptr);
  ASSERT_TRUE(QorPickTreeItem(dialog.m_ResuDlg.m_hWnd, IDC_RESULTS_TREE, picked));
  std::vector<std::string> log = resultSketch.GetCallLogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "SetTitle(\"Spannung (Fuß)\", 36, 25)"), log.end());
  EXPECT_GT(resultSketch.GetPrimitiveCount(), 0);
  const std::string pictures = QorTestPictureDir("murcheck");
  if (!pictures.empty()) {
    EXPECT_TRUE(QorSnapshotWindow(previewWindow, pictures + "wandvorschau_ergebnis.png"));
  }

  // Every picture wanted: those whose results are there are written.
  for (const WandResultPictureRow& row : kWandResultPictures) data.steu.*row.wanted = 1;
  ASSERT_TRUE(QorClick(dialog.m_ResuDlg.m_hWnd, IDC_RESULTS_CREATE_DOC));
  std::vector<std::string> want, written;
  for (const WandResultPictureRow& row : kWandResultPictures)
    if (WandResultPicturePresent(data.results, row.picture)) want.push_back(std::string("innen") + row.suffix + ".emf");
  for (const auto& entry : fs::directory_iterator(m_dir.OsPath()))
    if (entry.path().filename().string().rfind("innen_", 0) == 0) written.push_back(entry.path().filename().string());
  std::sort(want.begin(), want.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, want);
  EXPECT_GT(want.size(), 2u);   // more than the two pictures written from zeros
  EXPECT_TRUE(fs::exists(m_dir.Os("innen.rtf")));
  // The output takes the 3D sketch too.
  EXPECT_TRUE(fs::exists(m_dir.Os("innen3D.bmp")));
  // The result page shows the picked item's diagram again.
  EXPECT_EQ(data.lastDrawnResultCode, 0x120);
  ::DestroyWindow(previewWindow);
  QRDOM_CloseDoc(doc);
}

}  // namespace
