// The calculation driver: when it runs the engine and the report library,
// what it reports, the fingerprints it keeps and the plausibility dialogs it
// shows on the way.
#include <BaseData.h>
#include <Catalogue.h>
#include <MainDlgBase.h>
#include <PlauCtrlV2.h>

#include <afxrich.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinui.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace {

struct PlauEntry {
  int kind;
  const char* text;
  int tab;
};

// A position of the test program: its input check is set by the test.
class TestPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray& messages, int) override {
    for (const char* m : inputMessages) messages.Add(m);
    return accept;
  }
  bool CheckPlausibility(CPlauCtrlV2* list, int) override {
    ++checks;
    list->m_pMainDlg = mainDlg;
    for (const PlauEntry& e : plau) list->AddGridMessage(e.kind, e.text, e.tab, nullptr, -1, -1);
    return accept;
  }
  void Draw2D(int) override { ++draws2D; }
  void WriteData(int doc) override {
    CBaseData::WriteData(doc);
    // A plug-in may leave parts of its result document in "rtfFiles".
    if (addRtfFiles) QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "rtfFiles");
  }

  bool accept = true;
  bool addRtfFiles = false;
  std::vector<const char*> inputMessages;
  std::vector<PlauEntry> plau;
  int checks = 0;
  int draws2D = 0;
  CMainDlgBase* mainDlg = nullptr;   // what the input check names as the main dialog
};

class CalcDriver : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    QorSetModuleFileNameForTests(QorFromOsPath(QorPrivateProgramFolder() + "/bin/host").c_str());
    AddProgram("TEST", "", "");
    AddProgram("TEST", "R", "BaseDataEngine.dll");
    m_doc = QRDOM_CreateDoc("Pos.QRX");
    m_root = QRDOM_GetRootElement(m_doc);
    pos = std::make_unique<TestPosition>();
    pos->m_hDoc = m_doc;
    pos->m_strProgName = "TEST";
    pos->m_bPlausibilityForm2 = true;
  }
  void TearDown() override {
    pos.reset();
    QRDOM_CloseDoc(m_doc);
    QorTestFolder::TearDown();
  }
  static void AddProgram(const char* prog, const char* module, const char* reportLibrary) {
    CProgDB::ProgEntry entry;
    entry.calcDLLName = "BaseDataEngine.dll";
    entry.calcProcName = "BDEngine";
    entry.rtfDLLName = reportLibrary;
    entry.rtfProcName = *reportLibrary ? "BDReport" : "";
    entry.progVersion = 2.0;
    GetProgDB().AddProgram(prog, module, entry);
  }
  int Info(const char* name) { return QRDOM_GetInt(QRDOM_FindFirstChild(m_root, "info"), name); }
  int Input() {
    int input = QRDOM_FindFirstChild(m_root, "input");
    return input ? input : QRDOM_AddChildElement(m_root, "input");
  }
  std::string RtfOsPath() { return QorToOsPath(pos->GetRtfFileName()); }
  bool RtfExists() { return GetFileAttributesA(pos->GetRtfFileName()) != INVALID_FILE_ATTRIBUTES; }
  CFingerPrint StoredInput() {
    CFingerPrint fp;
    fp.ReadAttr(QRDOM_FindFirstChild(m_root, "info"), "input_fingerprint");
    return fp;
  }
  static std::vector<int> Flags(const CalcState& s) {
    return {s.bResultOk, s.bInputAccepted, s.bNoResult, s.bCancelled};
  }

  std::unique_ptr<TestPosition> pos;   // made once the test folder and registry are set up
  int m_doc = 0;
  int m_root = 0;
};

TEST_F(CalcDriver, UnchangedPositionRunsTheEngineOnceUntilTheFingerprintIsCleared) {
  EXPECT_EQ(Flags(pos->Calculate(0, 1)), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(Info("engineRuns"), 1);
  EXPECT_EQ(Info("engineFlag"), 0);
  EXPECT_EQ(pos->draws2D, 1);
  EXPECT_EQ(pos->IsCalcNeeded(), 0);
  EXPECT_EQ(pos->m_strResultMessage, "gerechnet");

  EXPECT_EQ(Flags(pos->Calculate(0, 0)), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Info("engineRuns"), 1);

  pos->ClearInputFingerprint();
  EXPECT_EQ(pos->IsCalcNeeded(), 1);
  pos->Calculate(0, 0);
  EXPECT_EQ(Info("engineRuns"), 2);

  // Without "result" the position counts as changed, whatever the fingerprints say.
  QRDOM_DeleteElement(QRDOM_FindFirstChild(m_root, "result"));
  pos->Calculate(0, 0);
  EXPECT_EQ(Info("engineRuns"), 3);
}

TEST_F(CalcDriver, EngineOutcomesGiveTheStateFlags) {
  struct Case {
    const char* attr;
    int value;
    std::vector<int> flags;
  } cases[] = {
      {"abbruch", 0, {1, 1, 0, 0}},
      {"abbruch", 3, {0, 1, 0, 0}},
      {"noResult", 1, {0, 1, 1, 0}},
      {"badResult", 1, {0, 1, 0, 0}},   // a faulty result document ends the driver
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attr) + "=" + std::to_string(c.value));
    QRDOM_SetInt(Input(), c.attr, c.value);
    pos->ClearInputFingerprint();
    EXPECT_EQ(Flags(pos->Calculate(0, 0)), c.flags);
    EXPECT_EQ(pos->m_bCalculating, 0);
    QRDOM_DeleteAttr(Input(), c.attr);
  }
}

TEST_F(CalcDriver, ResultsInsteadOfResultFollowAbbruchButCountAsChangedAgain) {
  QRDOM_SetInt(Input(), "useResults", 1);
  EXPECT_EQ(Flags(pos->Calculate(0, 0)), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(Flags(pos->Calculate(0, 0)), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(Info("engineRuns"), 2);
}

TEST_F(CalcDriver, RefusedStartsAndUnknownProgram) {
  pos->m_bCalculating = 1;
  EXPECT_EQ(Flags(pos->Calculate(0, 0)), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(pos->m_bCalculating, 1) << "the flag stays set";
  pos->m_bCalculating = 0;

  TestPosition noDoc;
  EXPECT_EQ(Flags(noDoc.Calculate(0, 0)), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(noDoc.m_bCalculating, 0);

  pos->m_strProgName = "NOPE";
  pos->m_strModuleName = "M9";
  EXPECT_EQ(Flags(pos->Calculate(0, 0)), (std::vector<int>{0, 0, 0, 0}));
  ASSERT_EQ(CQorUIDriver::Instance().MessageBoxes().size(), 1u);
  EXPECT_EQ(CQorUIDriver::Instance().MessageBoxes()[0].text, "Unbekannte Programm-Kennung NOPE/M9");
}

TEST_F(CalcDriver, ExceptionPathDeletesRtfFilesAndClearsTheFlag) {
  pos->addRtfFiles = true;
  QRDOM_SetInt(Input(), "badResult", 1);
  EXPECT_EQ(Flags(pos->Calculate(1, 0)), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(QRDOM_FindFirstChild(m_root, "rtfFiles"), 0);
  EXPECT_EQ(pos->m_bCalculating, 0);
  QRDOM_DeleteAttr(Input(), "badResult");
  pos->Calculate(1, 0);
  EXPECT_EQ(QRDOM_FindFirstChild(m_root, "rtfFiles"), 0) << "also on the normal path";
}

TEST_F(CalcDriver, OutputWithoutReportLibraryRebuildsAMissingDocumentThroughTheEngine) {
  pos->Calculate(1, 1);
  EXPECT_EQ(Info("engineFlag"), 1);
  EXPECT_EQ(pos->draws2D, 0) << "no drawing after a calculation with output";
  ASSERT_TRUE(RtfExists());
  EXPECT_EQ(QorReadFile(RtfOsPath()), "{\\rtf1 engine}");
  EXPECT_FALSE(pos->IsOutputChanged());

  DeleteFileA(pos->GetRtfFileName());
  pos->Calculate(1, 0);
  EXPECT_EQ(Info("engineRuns"), 2) << "input unchanged, but the missing document counts";
  EXPECT_TRUE(RtfExists());

  // A calculation of a changed position without output zeroes the output fingerprint.
  pos->ClearInputFingerprint();
  pos->Calculate(0, 0);
  EXPECT_TRUE(pos->IsOutputChanged());
}

TEST_F(CalcDriver, AMissingResultDocumentIsNotCreatedByTheFingerprint) {
  QRDOM_SetInt(Input(), "noResult", 1);
  EXPECT_EQ(Flags(pos->Calculate(1, 0)), (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(Info("engineFlag"), 1);
  EXPECT_FALSE(RtfExists());
  CFingerPrint stored;
  stored.ReadAttr(QRDOM_FindFirstChild(m_root, "info"), "output_fingerprint");
  EXPECT_TRUE(stored.IsZero());
  pos->StoreOutputFingerprint();
  EXPECT_FALSE(RtfExists());
}

TEST_F(CalcDriver, OutputWithReportLibrary) {
  pos->m_strModuleName = "R";
  pos->Calculate(1, 0);
  EXPECT_EQ(Info("engineRuns"), 1);
  EXPECT_EQ(Info("engineFlag"), 0) << "the report library builds the document";
  EXPECT_EQ(Info("reportRuns"), 1);
  CFingerPrint stored;
  stored.ReadAttr(QRDOM_FindFirstChild(m_root, "info"), "output_fingerprint");
  EXPECT_FALSE(stored.IsZero());

  // Unchanged and current: neither runs; the fingerprint is stored again.
  pos->Calculate(1, 0);
  EXPECT_EQ(Info("engineRuns"), 1);
  EXPECT_EQ(Info("reportRuns"), 1);
  CFingerPrint again;
  again.ReadAttr(QRDOM_FindFirstChild(m_root, "info"), "output_fingerprint");
  EXPECT_TRUE(again == stored);

  // A user-edited result document is replaced by the report library only.
  QorWriteFile(RtfOsPath(), "{\\rtf1 edited by hand}");
  pos->Calculate(1, 0);
  EXPECT_EQ(Info("engineRuns"), 1);
  EXPECT_EQ(Info("reportRuns"), 2);
  EXPECT_EQ(QorReadFile(RtfOsPath()), "{\\rtf1 report}");
}

// The result document that is out of date stays until its successor
// replaces it; when none comes (refused input, a report library that writes
// nothing) the old one is kept and its output fingerprint says that it is
// out of date.
TEST_F(CalcDriver, TheOldResultDocumentStaysUntilANewOneReplacesIt) {
  pos->m_strModuleName = "R";
  pos->Calculate(1, 0);
  ASSERT_EQ(QorReadFile(RtfOsPath()), "{\\rtf1 report}");
  QorWriteFile(RtfOsPath(), "{\\rtf1 earlier}");

  pos->ClearInputFingerprint();
  pos->Calculate(1, 0);
  EXPECT_EQ(Info("engineRuns"), 2);
  EXPECT_EQ(Info("documentAtRun"), 1) << "the old document is still there while the engine runs";
  EXPECT_EQ(QorReadFile(RtfOsPath()), "{\\rtf1 report}");
  EXPECT_FALSE(pos->IsOutputChanged());

  struct Case {
    const char* name;
    std::function<void()> prepare;
    int engineRuns, reportRuns;
  } cases[] = {
      {"refused input",
       [this] {
         pos->plau = {{CPlauCtrlV2::kError, "E", 1}};
         pos->accept = false;
         CQorUIDriver::Instance().ScriptDialog([](HWND d) { QorClick(d, IDCANCEL); }, IDD_PLAU_DLG);
       },
       0, 0},
      {"report writes nothing", [this] { QRDOM_SetInt(Input(), "noReport", 1); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorWriteFile(RtfOsPath(), "{\\rtf1 earlier}");
    pos->StoreOutputFingerprint();
    c.prepare();
    pos->ClearInputFingerprint();
    int engine = Info("engineRuns"), report = Info("reportRuns");
    pos->Calculate(1, 0);
    EXPECT_EQ(Info("engineRuns") - engine, c.engineRuns);
    EXPECT_EQ(Info("reportRuns") - report, c.reportRuns);
    EXPECT_EQ(QorReadFile(RtfOsPath()), "{\\rtf1 earlier}");
    EXPECT_TRUE(pos->IsOutputChanged()) << "kept, and out of date";
    pos->plau.clear();
    pos->accept = true;
    QRDOM_DeleteAttr(Input(), "noReport");
  }
}

TEST_F(CalcDriver, ResultDocumentNameAndAPositionWithoutQrx) {
  EXPECT_EQ(pos->GetRtfFileName().Right(8), "\\pos.rtf");

  // A position file without ".qrx" has no result document: it is neither
  // deleted nor replaced, and nothing else is built.
  QRDOM_SaveDocAs(m_doc, "Position.dat");
  std::string before = QorReadFile(QorToOsPath(QRDOM_GetCompleteFileName(m_doc)));
  pos->m_strModuleName = "R";
  EXPECT_TRUE(pos->GetRtfFileName().IsEmpty());
  pos->Calculate(1, 0);
  EXPECT_EQ(Info("engineRuns"), 1);
  EXPECT_EQ(Info("engineFlag"), 0);
  EXPECT_EQ(Info("reportRuns"), 0);
  EXPECT_EQ(QorReadFile(QorToOsPath(QRDOM_GetCompleteFileName(m_doc))), before);
}

TEST_F(CalcDriver, PlausibilityForm2Dialog) {
  const int kErr = CPlauCtrlV2::kError, kWarn = CPlauCtrlV2::kWarning;
  struct Case {
    const char* name;
    std::vector<PlauEntry> messages;
    bool accept;
    std::function<void(HWND)> answer;   // null: no dialog expected
    std::vector<int> flags;
    int engineRuns;
  } cases[] = {
      {"no messages", {}, true, nullptr, {1, 1, 0, 0}, 1},
      {"warning, start", {{kWarn, "W", 1}}, true, [](HWND d) { EXPECT_TRUE(QorClick(d, 3)); }, {1, 1, 0, 0}, 1},
      {"warning, escape", {{kWarn, "W", 1}}, true, [](HWND d) { QorPressKey(d, VK_ESCAPE); }, {1, 1, 0, 1}, 1},
      {"warning, jump", {{kWarn, "W", 1}}, true, [](HWND d) { EXPECT_TRUE(QorClick(d, IDC_PLAU_JUMP)); },
       {0, 0, 0, 0}, 0},
      {"error, cancel", {{kErr, "E", 1}}, false, [](HWND d) { EXPECT_TRUE(QorClick(d, IDCANCEL)); },
       {0, 0, 0, 1}, 0},
      {"error, start is hidden", {{kErr, "E", 1}}, false, [](HWND d) { EXPECT_FALSE(QorClick(d, 3)); },
       {0, 0, 0, 1}, 0},
      {"refused without messages, start", {}, false, [](HWND d) { EXPECT_TRUE(QorClick(d, 3)); }, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQorUIDriver::Instance().ClearRecords();
    pos->plau = c.messages;
    pos->accept = c.accept;
    pos->ClearInputFingerprint();
    int runsBefore = Info("engineRuns");
    if (c.answer) CQorUIDriver::Instance().ScriptDialog(c.answer, IDD_PLAU_DLG);
    EXPECT_EQ(Flags(pos->Calculate(0, 0)), c.flags);
    EXPECT_EQ(Info("engineRuns") - runsBefore, c.engineRuns);
    EXPECT_EQ(CQorUIDriver::Instance().Dialogs().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(StoredInput().IsZero(), c.engineRuns == 0) << "stored after a run, cleared after the dialog";
  }
}

// A number of the input whose text is none read as 0: the position is
// refused as it stands, nothing written back, the engine not run; the list
// names element and attribute and is shown once.
TEST_F(CalcDriver, ANumberThatIsNoneRefusesThePositionWithoutWritingItBack) {
  for (bool form2 : {true, false}) {
    SCOPED_TRACE(form2);
    pos->m_bPlausibilityForm2 = form2;
    if (!QRDOM_FindFirstChild(m_root, "info")) QRDOM_AddChildElement(m_root, "info");
    QRDOM_SetString(Input(), "nPage", "2x");
    QRDOM_SetString(m_root, "progname", "TEST");
    pos->ReadData(m_doc);
    CQorUIDriver::Instance().ClearRecords();
    if (form2) CQorUIDriver::Instance().ScriptDialog([](HWND d) { EXPECT_TRUE(QorClick(d, IDCANCEL)); }, IDD_PLAU_DLG);
    const int runsBefore = Info("engineRuns");
    CalcState state = pos->Calculate(0, 0);
    EXPECT_EQ(state.bInputAccepted, 0);
    EXPECT_EQ(state.bResultOk, 0);
    EXPECT_EQ(Info("engineRuns"), runsBefore);
    EXPECT_STREQ(QRDOM_GetString(Input(), "nPage"), "2x") << "the input as it was";
    EXPECT_EQ(CQorUIDriver::Instance().Dialogs().size(), 1u);
    EXPECT_EQ(pos->m_unreadableNumbers.GetSize(), 0) << "shown and emptied";
    EXPECT_TRUE(StoredInput().IsZero());
    // Shown once: the next calculation takes the value the data object holds.
    EXPECT_EQ(Flags(pos->Calculate(0, 0)), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(Info("engineRuns"), runsBefore + 1);
    QRDOM_DeleteAttr(Input(), "nPage");
  }
}

// A variable of the variables page whose text is no finite number, in
// either layout, is named once by description and name when the position is
// read, and the calculation refuses the position without writing it back.
// Before, "1e400" was calculated (and printed) as "inf" and written back so,
// "nan" as NaN.
TEST_F(CalcDriver, AVariableThatIsNoFiniteNumberRefusesThePosition) {
  if (!QRDOM_FindFirstChild(m_root, "info")) QRDOM_AddChildElement(m_root, "info");
  QRDOM_SetString(m_root, "progname", "TEST");
  for (bool older : {false, true}) {
    for (const char* text : {"nan", "inf", "-inf", "1e400", "abc"}) {
      SCOPED_TRACE(std::string(text) + (older ? " older layout" : ""));
      QRDOM_DeleteAllElements(Input(), "vardef");
      const int vardef = QRDOM_AddChildElement(Input(), "vardef");
      const int entry = QRDOM_AddChildElement(vardef, older ? "var" : "entry");
      QRDOM_SetInt(entry, "idx", 0);
      if (older) {
        QRDOM_SetInt(vardef, "numOfVars", 1);
        QRDOM_SetString(entry, "name", "Lichte Breite");
        QRDOM_SetString(entry, "shortName", "b_licht");
      } else {
        QRDOM_SetDouble(vardef, "version", 1.1);
        QRDOM_SetInt(vardef, "numOfEntries", 1);
        QRDOM_SetInt(entry, "type", 0);
        QRDOM_SetString(entry, "desc", "Lichte Breite");
        QRDOM_SetString(entry, "varName", "b_licht");
      }
      QRDOM_SetString(entry, "val", text);
      pos->ReadData(m_doc);
      ASSERT_EQ(pos->m_unreadableNumbers.GetSize(), 1);
      EXPECT_EQ(std::string(pos->m_unreadableNumbers[0]),
                std::string("Vortexttabelle Lichte Breite b_licht: \"") + text +
                    "\" ist keine Zahl (in der Datei: Element \"input/vardef/" + (older ? "var" : "entry") +
                    "\", Attribut \"val\")");
      CQorUIDriver::Instance().ClearRecords();
      CQorUIDriver::Instance().ScriptDialog([](HWND d) { EXPECT_TRUE(QorClick(d, IDCANCEL)); }, IDD_PLAU_DLG);
      const int runsBefore = Info("engineRuns");
      EXPECT_EQ(pos->Calculate(0, 0).bInputAccepted, 0);
      EXPECT_EQ(Info("engineRuns"), runsBefore);
      EXPECT_STREQ(QRDOM_GetString(QRDOM_FindFirstChild(QRDOM_FindFirstChild(Input(), "vardef"), older ? "var" : "entry"),
                                   "val"),
                   text);
    }
  }
  QRDOM_DeleteAllElements(Input(), "vardef");
}

// The input check's dialogs (either form, and the list of numbers that are
// none) belong to the window the calculation started from, so that they
// open over it and stay in front of it: the frame of the main dialog the
// check names, else the active window (the host's frame).
TEST_F(CalcDriver, InputCheckDialogsBelongToTheWindowTheyWereOpenedFrom) {
  CWnd frame, other;
  for (CWnd* w : {&frame, &other})
    ASSERT_TRUE(w->CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 400, 300,
                            NULL, NULL));
  CMainDlgBase main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, frame.m_hWnd,
                            NULL));
  if (!QRDOM_FindFirstChild(m_root, "info")) QRDOM_AddChildElement(m_root, "info");
  QRDOM_SetString(m_root, "progname", "TEST");
  struct Case {
    const char* what;
    bool form2, numberThatIsNone, namesMainDlg;
  } cases[] = {
      {"list", true, false, false},
      {"list naming the main dialog", true, false, true},
      {"form 1", false, false, false},
      {"numbers, list", true, true, false},
      {"numbers, form 1", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::SetActiveWindow(c.namesMainDlg ? other.m_hWnd : frame.m_hWnd);
    pos->m_bPlausibilityForm2 = c.form2;
    pos->mainDlg = c.namesMainDlg ? &main : nullptr;
    pos->accept = false;
    pos->plau = {{CPlauCtrlV2::kError, "Wand zu dünn", -1}};
    pos->inputMessages = {"Wand zu dünn"};
    if (c.numberThatIsNone) {
      QRDOM_SetString(Input(), "nPage", "2x");
      pos->ReadData(m_doc);
    }
    pos->ClearInputFingerprint();
    HWND owner = NULL;
    int shown = 0;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND d) {
          ++shown;
          owner = ::GetWindow(d, GW_OWNER);
          QorClick(d, IDCANCEL);
        },
        GetPlauDialogTemplateId());
    pos->Calculate(0, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(owner, frame.m_hWnd);
    QRDOM_DeleteAttr(Input(), "nPage");
  }
  main.DestroyWindow();
  other.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(CalcDriver, PlausibilityForm1RefusalKeepsTheOldResult) {
  pos->m_bPlausibilityForm2 = false;
  pos->Calculate(0, 0);
  ASSERT_EQ(Info("engineRuns"), 1);

  struct Case {
    std::vector<const char*> messages;
    size_t dialogs;
  } cases[] = {{{"Wand zu dünn", "Last fehlt"}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    CQorUIDriver::Instance().ClearRecords();
    pos->accept = false;
    pos->inputMessages = c.messages;
    pos->ClearInputFingerprint();
    EXPECT_EQ(Flags(pos->Calculate(0, 0)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Info("engineRuns"), 1);
    EXPECT_EQ(CQorUIDriver::Instance().Dialogs().size(), c.dialogs);
    EXPECT_TRUE(StoredInput().IsZero());
    EXPECT_NE(QRDOM_FindFirstChild(m_root, "result"), 0);
    EXPECT_EQ(pos->m_strResultMessage, "gerechnet") << "read again";
  }
}

TEST_F(CalcDriver, FingerprintsCountOnlyAtSixteenBytes) {
  pos->Calculate(0, 0);
  int info = QRDOM_FindFirstChild(m_root, "info");
  CFingerPrint fp;
  fp.ReadAttr(info, "input_fingerprint");
  ASSERT_FALSE(fp.IsZero());
  unsigned char longer[17] = {};
  memcpy(longer, fp.data, 16);
  QRDOM_SetBinData(info, "input_fingerprint", 17, longer, 0);
  CFingerPrint read;
  read.ReadAttr(info, "input_fingerprint");
  EXPECT_TRUE(read.IsZero());
  EXPECT_EQ(pos->IsCalcNeeded(), 1);
  QRDOM_SetBinData(info, "input_fingerprint", 15, longer, 0);
  EXPECT_EQ(pos->IsCalcNeeded(), 1);
}

// Every value of the position outside "input" but the calculation's
// outcome and the fingerprints: changed, made empty or removed, the position
// is out of date; put back, it is current again. A value added anywhere
// counts too. A position whose stored fingerprint is that of its input alone
// (as an earlier build stored it) counts as changed.
TEST_F(CalcDriver, AnyValueOutsideTheInputMakesThePositionOutOfDate) {
  QRDOM_SetString(QRDOM_AddChildElement(m_root, "colors"), "rgb4", "255");
  pos->Calculate(0, 0);
  ASSERT_EQ(pos->IsCalcNeeded(), 0);
  std::vector<std::pair<int, std::string>> values;
  for (const int elem : {m_root, QRDOM_FindFirstChild(m_root, "info"), QRDOM_FindFirstChild(m_root, "colors")})
    for (int attr = QRDOM_GetFirstAttrHandle(elem); attr; attr = QRDOM_GetNextAttrHandle(attr))
      if (const std::string name = QRDOM_GetAttrNameByHandle(attr);
          name.find("fingerprint") == std::string::npos && name != "bIsTemplate")
        values.push_back({elem, name});
  ASSERT_GE(values.size(), 15u);
  for (const auto& [elem, name] : values) {
    SCOPED_TRACE(std::string(QRDOM_GetElementName(elem)) + " " + name);
    const std::string before = QRDOM_GetString(elem, name.c_str());
    for (const char* changed : {"9", "", "x"}) {
      if (before == changed) continue;
      QRDOM_SetString(elem, name.c_str(), changed);
      EXPECT_EQ(pos->IsCalcNeeded(), 1) << '"' << changed << '"';
    }
    QRDOM_DeleteAttr(elem, name.c_str());
    EXPECT_EQ(pos->IsCalcNeeded(), 1) << "removed";
    // Put back as a text, last: the position as it is now is the calculated one.
    QRDOM_SetString(elem, name.c_str(), before.c_str());
    pos->StoreInputFingerprint();
  }
  const int info = QRDOM_FindFirstChild(m_root, "info");
  const std::string comment = QRDOM_GetString(info, "comment");
  QRDOM_SetString(info, "comment", "anders");
  EXPECT_EQ(pos->IsCalcNeeded(), 1);
  QRDOM_SetString(info, "comment", comment.c_str());
  EXPECT_EQ(pos->IsCalcNeeded(), 0) << "put back";
  QRDOM_SetString(QRDOM_FindFirstChild(m_root, "info"), "neu", "");
  EXPECT_EQ(pos->IsCalcNeeded(), 1) << "added";
  QRDOM_DeleteAttr(QRDOM_FindFirstChild(m_root, "info"), "neu");
  // The outcome and the fingerprints are not read by the calculation.
  QRDOM_SetInt(QRDOM_FindFirstChild(m_root, "result"), "abbruch", 5);
  QRDOM_SetString(QRDOM_AddChildElement(m_root, "exports"), "a", "1");
  CFingerPrint().WriteAttr(QRDOM_FindFirstChild(m_root, "info"), "output_fingerprint");
  EXPECT_EQ(pos->IsCalcNeeded(), 0);

  CFingerPrint ofInputAlone;
  ofInputAlone.FromElement(QRDOM_FindFirstChild(m_root, "input"));
  ofInputAlone.WriteAttr(QRDOM_FindFirstChild(m_root, "info"), "input_fingerprint");
  EXPECT_EQ(pos->IsCalcNeeded(), 1);
  pos->Calculate(0, 0);
  EXPECT_EQ(Info("engineRuns"), 2);
  EXPECT_EQ(pos->IsCalcNeeded(), 0);
}

TEST_F(CalcDriver, SilentCalcCalculatesWithOutput) {
  pos->SilentCalc();
  EXPECT_EQ(Info("engineRuns"), 1);
  EXPECT_EQ(Info("engineFlag"), 1);
  EXPECT_NE(QRDOM_FindFirstChild(m_root, "exports"), 0);
}

// The calculation drops a Pagix export whose variable the text does not
// define, and the silent calculation then writes the export values into the
// input: the position is still calculated with what is saved.
TEST_F(CalcDriver, SilentCalcLeavesAPagixPositionCurrentWhenAnExportIsDropped) {
  CRegSettings::GetGlobal().SetInt("", "bPagix", 1);
  pos->m_Pagix.GetText().SetText(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;"
      "\\red7\\green13\\blue255;}\r\n\\pard\\f0\\fs20 \\cf2 a = 3\\par\r\n\\cf1\\par\r\n}\r\n");
  pos->m_Pagix.SetEmpty(false);
  for (const char* name : {"a", "undefiniert"}) {
    CPagixSubData::CVariableDef value;
    value.desc = name;
    value.varName = name;
    value.val = 7;
    pos->m_Pagix.exportValues.Add(value);
  }
  pos->SilentCalc();
  EXPECT_EQ(Info("engineRuns"), 1);
  ASSERT_EQ(pos->m_Pagix.exportValues.GetSize(), 1);
  EXPECT_EQ(pos->IsCalcNeeded(), 0) << "the fingerprint is of the input as saved";
  // And it stays so when the position is read and calculated again.
  pos->SilentCalc();
  EXPECT_EQ(Info("engineRuns"), 1);
  EXPECT_EQ(pos->IsCalcNeeded(), 0);
}

TEST_F(CalcDriver, ShowOutputOnAWindowWithoutHandleDoesNothing) {
  CWnd window;
  pos->ShowOutput(&window);
  pos->ShowOutput(nullptr);
  EXPECT_EQ(QRDOM_FindFirstChild(m_root, "info"), 0) << "not even written";
}

TEST_F(CalcDriver, ShowOutputLoadsTheResultDocumentOrSaysItIsMissing) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  CRichTextCtrl box;
  ASSERT_TRUE(box.Create(WS_CHILD, CRect(0, 0, 200, 100), &parent, 1));
  pos->ShowOutput(&box);
  EXPECT_EQ(Info("engineFlag"), 1);
  EXPECT_NE(box.GetTextRTF().Find("engine"), -1);

  QRDOM_SetInt(Input(), "noResult", 1);
  QRDOM_SaveDocAs(m_doc, "NoOutput.dat");   // no result document of its own
  pos->ShowOutput(&box);
  EXPECT_EQ(box.GetText(), "\n\nAusgabedatei nicht vorhanden!");
}

}  // namespace
