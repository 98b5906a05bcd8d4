// The calculation driver: the one place where a position is calculated.
#include "BaseData.h"

#include "BaseDataImpl.h"
#include "CalcDLL.h"
#include "Catalogue.h"

#include <MainDlgBase.h>
#include <PlauCtrlV2.h>
#include <PlausibilitaetDlg.h>
#include <ReportWriter.h>
#include <linguor.h>
#include <DomHelpers.h>
#include <qrdom.h>
#include <qwinfile.h>

#include <algorithm>

using namespace basedata;

namespace {

void DeleteChild(int parent, const char* name) {
  if (int child = QRDOM_FindFirstChild(parent, name)) QRDOM_DeleteElement(child);
}

// A new, empty file of a unique name in the temporary folder; it never
// stands for a file of the user's. Empty when none could be made.
CString MakeTempRtfFile() {
  char folder[MAX_PATH] = "";
  char name[MAX_PATH] = "";
  if (!GetTempPathA(MAX_PATH, folder) || !GetTempFileNameA(folder, "rtf", 0, name)) return CString();
  return CString(name);
}

// When a file was last written, and how long it is: a file replaced as a
// whole is a new file, whatever it holds. Not found: all zero.
struct DocumentStamp {
  bool exists = false;
  DWORD writtenLow = 0, writtenHigh = 0, sizeLow = 0, sizeHigh = 0;
  bool operator==(const DocumentStamp&) const = default;
};

DocumentStamp StampOfFile(const CString& path) {
  DocumentStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!path.IsEmpty() && GetFileAttributesExA(path, GetFileExInfoStandard, &data) &&
      !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    stamp.exists = true;
    stamp.writtenLow = data.ftLastWriteTime.dwLowDateTime;
    stamp.writtenHigh = data.ftLastWriteTime.dwHighDateTime;
    stamp.sizeLow = data.nFileSizeLow;
    stamp.sizeHigh = data.nFileSizeHigh;
  }
  return stamp;
}

// Whom the input check's dialog belongs to, so that it opens over that
// window and stays in front of it: the main dialog the check names (its
// top-level window, when it sits in the host's frame), else the window the
// person was working in when the calculation started (the host's frame);
// none in a calculation without windows.
CWnd* CheckDialogOwner(CMainDlgBase* mainDlg) {
  if (mainDlg && ::IsWindow(mainDlg->GetSafeHwnd())) return mainDlg;
  return CWnd::FromHandle(::GetActiveWindow());
}

// The source positions noted while a calculation runs (NoteSourcePositionRead).
std::vector<std::string>* g_sourceReads = nullptr;

// The files a calculation reads beside the position, as its readers note
// them (QorNoteFileRead), from its start to its end, whichever way it ends,
// and the source positions noted meanwhile.
class CFileReadsRecord {
 public:
  CFileReadsRecord() : m_outer(g_sourceReads) {
    QorFileReadsBegin();
    g_sourceReads = &m_sources;
  }
  ~CFileReadsRecord() {
    if (!m_ended) QorFileReadsEnd();
    g_sourceReads = m_outer;
  }
  CFileReadsRecord(const CFileReadsRecord&) = delete;
  CFileReadsRecord& operator=(const CFileReadsRecord&) = delete;
  std::vector<QorFileRead> End() {
    m_ended = true;
    return QorFileReadsEnd();
  }
  const std::vector<std::string>& Sources() const { return m_sources; }

 private:
  bool m_ended = false;
  std::vector<std::string> m_sources;
  std::vector<std::string>* m_outer;
};

// The files the calculation read, in place of those of an earlier one, and
// the source positions it took loads and values from, each by what it
// took: the take-over read them as they are now, while the position was
// read for this calculation.
void WriteFileReads(int root, const std::vector<QorFileRead>& reads, const std::vector<std::string>& noted) {
  DeleteChild(root, kCalcReads);
  std::vector<std::string> sources = PositionSourceFiles(root);
  for (const std::string& name : noted)
    if (std::find(sources.begin(), sources.end(), name) == sources.end()) sources.push_back(name);
  // A row naming the position itself takes nothing.
  const char* path = QRDOM_GetCompleteFileName(QRDOM_GetDocument(root));
  std::string own = path ? path : "";
  own.erase(0, own.find_last_of("\\/") + 1);
  std::erase_if(sources, [&](const std::string& name) { return CString(name.c_str()).CompareNoCase(own.c_str()) == 0; });
  if (reads.empty() && sources.empty()) return;
  const int element = QRDOM_AddChildElement(root, kCalcReads);
  for (const QorFileRead& read : reads) {
    const int file = QRDOM_AddChildElement(element, "file");
    QRDOM_SetString(file, "path", read.path.c_str());
    QRDOM_SetBinData(file, "fingerprint", CFingerPrint::kSize, read.fingerprint, 0);
  }
  for (const std::string& name : sources) {
    unsigned char print[CFingerPrint::kSize];
    SourcePositionPrint(root, name, print);
    const int source = QRDOM_AddChildElement(element, kCalcSource);
    QRDOM_SetString(source, "path", name.c_str());
    QRDOM_SetBinData(source, "fingerprint", CFingerPrint::kSize, print, 0);
  }
}

}  // namespace

void NoteSourcePositionRead(const std::string& name) {
  if (g_sourceReads && !name.empty() &&
      std::find(g_sourceReads->begin(), g_sourceReads->end(), name) == g_sourceReads->end())
    g_sourceReads->push_back(name);
}

CalcState CBaseData::Calculate(int withOutput, int drawAfter) {
  const CalcState refused = {0, 1, 0, 0};
  if (m_bCalculating) return refused;
  m_bCalculating = 1;
  if (!m_hDoc) {
    m_bCalculating = 0;
    return refused;
  }
  try {
    CalcState state = RunCalculation(withOutput, drawAfter);
    m_bCalculating = 0;
    return state;
  } catch (...) {
    // The parts of the result document never outlive a calculation.
    if (int root = QRDOM_GetRootElement(m_hDoc)) DeleteChild(root, "rtfFiles");
    m_bCalculating = 0;
    return refused;
  }
}

CalcState CBaseData::RunCalculation(int withOutput, int drawAfter) {
  CalcState state;
  CFileReadsRecord fileReads;
  // A number that was no number read as 0: writing the input back would
  // store that 0 in its place, so the position is refused as it stands.
  NoteUnreadableNumbers(m_hDoc, CString());
  if (m_unreadableNumbers.GetSize() > 0) return RefuseUnreadableNumbers();
  int saveAlways = IntSetting("bSaveAlways");
  WriteData(m_hDoc);

  CProgDB::ProgEntry* program = GetProgDB().GetProgram(m_strProgName, m_strModuleName);
  if (!program) {
    CString text;
    text.Format(TranslateFormat("Unbekannte Programm-Kennung %s/%s"),
                m_strProgName.GetString(), m_strModuleName.GetString());
    AfxMessageBox(text, MB_OK);
    return state;
  }
  // Copies: the catalogue entry may not outlive dialogs and engines.
  const CString calcDLL = program->calcDLLName, calcProc = program->calcProcName;
  const CString rtfDLL = program->rtfDLLName, rtfProc = program->rtfProcName;

  int root = QRDOM_GetRootElement(m_hDoc);
  CFingerPrint stored, current;
  stored.ReadAttr(QRDOM_FindFirstChild(root, "info"), "input_fingerprint");
  current.FromPosition(root);
  bool changed = !QRDOM_FindFirstChild(root, "result") || stored != current;

  // Without a result document of its own (a name without ".qrx") nothing is
  // built. An out-of-date result document stays where it is until the new
  // one replaces it as a whole, so that a calculation stopped on the way,
  // refused or failing never leaves the position without the document it
  // had; the output fingerprint then says that it is out of date.
  const CString rtf = GetRtfFileName();
  bool outputChanged = false;
  if (withOutput && !rtf.IsEmpty()) {
    if (changed || !FileExists(rtf)) {
      outputChanged = true;
    } else {
      CFingerPrint storedOutput, currentOutput;
      storedOutput.ReadAttr(QRDOM_FindFirstChild(root, "info"), "output_fingerprint");
      currentOutput.FromFile(rtf);
      outputChanged = storedOutput != currentOutput;
    }
  }
  const bool outputDue = outputChanged;
  const DocumentStamp documentBefore = outputDue ? StampOfFile(rtf) : DocumentStamp();
  if (outputChanged && rtfDLL.IsEmpty() && rtfProc.IsEmpty()) changed = true;
  if (outputChanged) {
    m_LKData.StoreProtocols();
    StoreVarDefRtf();
  }

  if (changed) {
    if (saveAlways) QRDOM_SaveDoc(m_hDoc);
    bool accepted = false;
    CStringArray messages;
    if (m_bPlausibilityForm2) {
      CPlauCtrlV2 list;
      accepted = CheckPlausibility(&list, 0);
      if (!accepted || list.CountWarnings() > 0) {
        CPlauCtrlV2::CPlauDlg dialog(CheckDialogOwner(list.m_pMainDlg));
        dialog.SetMessages(&list);
        INT_PTR answer = dialog.DoModal();
        if (answer == IDOK) {
          list.GotoMessageTarget(dialog.GetSelectedMessage());
          accepted = false;
        } else if (answer == IDCANCEL) {
          state.bCancelled = 1;
        }
        ClearInputFingerprint();
      }
    } else {
      accepted = CheckInput(messages, 0);
    }
    state.bInputAccepted = accepted ? 1 : 0;

    if (accepted) {
      CCalcDLL engine(calcDLL, calcProc);
      DeleteChild(root, "result");
      DeleteChild(root, "results");
      DeleteChild(root, "exports");
      engine.Call(m_hDoc, withOutput && rtfDLL.IsEmpty() && !rtf.IsEmpty() ? 1 : 0);
      int result = QRDOM_FindFirstChild(root, "result");
      if (!result) result = QRDOM_FindFirstChild(root, "results");
      if (result)
        state.bResultOk = QRDOM_GetIntWithDefault(result, "abbruch", 0, 0) == 0 ? 1 : 0;
      else
        state.bNoResult = 1;
    } else if (m_bPlausibilityForm2) {
      // Refused input gets no result document: the results the document
      // holds belong to an earlier input.
      outputChanged = false;
    } else {
      outputChanged = false;
      state.bResultOk = 0;
      if (messages.GetSize() > 0) {
        CPlausibilitaetDlg dialog(CheckDialogOwner(nullptr));
        dialog.SetMessages(&messages);
        dialog.DoModal();
      }
      ClearInputFingerprint();
    }
  }

  if (outputChanged && !rtfDLL.IsEmpty() && !rtfProc.IsEmpty()) {
    CCalcDLL report(rtfDLL, rtfProc);
    report.Call(m_hDoc, 1);
  }
  // The fingerprint of the position as the engine and the report library
  // leave it: the whole position but its outcome (FromPosition).
  if (state.bInputAccepted && changed) {
    WriteFileReads(root, fileReads.End(), fileReads.Sources());
    StoreInputFingerprint();
  }

  // The Pagix document's evaluation stopped because its macros ran out of
  // their budget: its variables and its part of the result document are
  // incomplete, so the result counts as aborted, with the reason, and the
  // position as not calculated.
  if (IntSetting("bPagix") && !m_Pagix.stopMessage.IsEmpty()) {
    int result = QRDOM_FindFirstChild(root, "result");
    if (!result) result = QRDOM_FindFirstChild(root, "results");
    if (result && QRDOM_GetIntWithDefault(result, "abbruch", 0, 0) == 0) {
      QRDOM_SetInt(result, "abbruch", 1);
      QRDOM_SetString(result, "message", m_Pagix.stopMessage);
    }
    state.bResultOk = 0;
    ClearInputFingerprint();
  }

  // A result document that was due and not written anew is out of date. One
  // that was not due is current, and its stored fingerprint is the file's
  // already: it stays, also for a reader who may not write the document
  // (StoreOutputFingerprint takes only a document it could write).
  if (withOutput && outputDue && StampOfFile(rtf) == documentBefore)
    ClearOutputFingerprint();
  else if (withOutput && (outputDue || rtf.IsEmpty()))
    StoreOutputFingerprint();
  else if (changed)
    ClearOutputFingerprint();

  ReadResults(m_hDoc);
  if (!withOutput && drawAfter) Draw2D(0);
  DeleteChild(root, "rtfFiles");
  if (saveAlways) QRDOM_SaveDoc(m_hDoc);
  return state;
}

CalcState CBaseData::RefuseUnreadableNumbers() {
  CalcState state;
  m_bNumbersRefused = true;
  if (m_bPlausibilityForm2) {
    CPlauCtrlV2 list;
    for (INT_PTR i = 0; i < m_unreadableNumbers.GetSize(); ++i)
      list.AddGridMessage(CPlauCtrlV2::kError, m_unreadableNumbers[i], -1, nullptr, -1, -1);
    CPlauCtrlV2::CPlauDlg dialog(CheckDialogOwner(nullptr));
    dialog.SetMessages(&list);
    if (dialog.DoModal() == IDCANCEL) state.bCancelled = 1;
  } else {
    CPlausibilitaetDlg dialog(CheckDialogOwner(nullptr));
    dialog.SetMessages(&m_unreadableNumbers);
    dialog.DoModal();
  }
  // Shown once: a later calculation takes the values as they are now.
  m_unreadableNumbers.RemoveAll();
  ClearInputFingerprint();
  return state;
}

void CBaseData::SilentCalc() {
  m_VarDef.CheckImportedValues();
  UpdateVariables();
  m_bNumbersRefused = false;
  Calculate(1, 1);
  // Refused for its numbers: nothing of the data object goes into the document.
  if (m_bNumbersRefused) return;
  int root = m_hDoc ? QRDOM_GetRootElement(m_hDoc) : 0;
  int input = root ? QRDOM_FindFirstChild(root, "input") : 0;
  if (!input) return;
  // The calculation may have changed the Pagix export values (one whose
  // variable the text does not define is dropped), and they are written
  // into the input below: an input that the calculation left current stays
  // current with what is saved.
  const bool current = !IsCalcNeeded();
  int exports = QorFindOrAddChild(root, "exports");
  m_VarDef.WriteExports(exports);
  // Only the Pagix data goes into the input: otherwise a current input's
  // stored fingerprint is its fingerprint already.
  if (m_Pagix.GetMode() == 1) {
    m_Pagix.WriteData(QorFindOrAddChild(input, "Pagix"), exports);
    if (current) StoreInputFingerprint();
  }
}

int CBaseData::IsCalcNeeded() {
  int root = m_hDoc ? QRDOM_GetRootElement(m_hDoc) : 0;
  if (!root || !QRDOM_FindFirstChild(root, "result")) return 1;
  CFingerPrint stored, current;
  stored.ReadAttr(QRDOM_FindFirstChild(root, "info"), "input_fingerprint");
  current.FromPosition(root);
  return stored != current ? 1 : 0;
}

void CBaseData::ClearInputFingerprint() {
  int root = m_hDoc ? QRDOM_GetRootElement(m_hDoc) : 0;
  int info = root ? QRDOM_FindFirstChild(root, "info") : 0;
  if (info) CFingerPrint().WriteAttr(info, "input_fingerprint");
}

void CBaseData::GetInputFingerprint(CFingerPrint& fp) {
  int root = m_hDoc ? QRDOM_GetRootElement(m_hDoc) : 0;
  fp.FromPosition(root);
}

void CBaseData::StoreInputFingerprint() {
  int root = m_hDoc ? QRDOM_GetRootElement(m_hDoc) : 0;
  int info = root ? QRDOM_FindFirstChild(root, "info") : 0;
  if (!info) return;
  // With each file the calculation read as it read it: one changed since
  // makes the position out of date at once.
  CFingerPrint fp;
  fp.FromPositionAsRead(root);
  fp.WriteAttr(info, "input_fingerprint");
}

void CBaseData::StoreVarDefRtf() {
  if (m_strProgName == "Pagix") return;
  int root = m_hDoc ? QRDOM_GetRootElement(m_hDoc) : 0;
  if (!root) return;
  int pagix = IntSetting("bPagix");
  if (pagix && m_strProgName != kVariablesProgram) {
    if (m_Pagix.IsEmpty() || m_Pagix.GetMode() != 1) return;
    int code = CalculatePagixDocument(m_Pagix.GetText(), RGB(7, 13, 255), &m_Pagix, -1);
    // The export writes its path less four characters plus ".rtf": a unique
    // name ending ".tmp.rtf" is that same file.
    CString reserved = MakeTempRtfFile();
    if (reserved.IsEmpty()) return;
    CString temp = reserved + ".rtf";
    BOOL written = code <= 9 && ExportPagixRtf(temp, code, m_Pagix.iPage, nullptr, m_Pagix.GetText());
    int rtfFiles = QorFindOrAddChild(root, "rtfFiles");
    if (!written || !QRDOM_StoreFileInAttr(rtfFiles, "vardef", temp, 1)) QRDOM_DeleteAttr(rtfFiles, "vardef");
    DeleteFileA(temp);
    DeleteFileA(reserved);
    return;
  }
  if (m_VarDef.GetEntryCount() < 1) return;
  // Written in memory: the part goes into the document without a file.
  std::string text;
  CReportLibraryWriter writer(&text);
  m_VarDef.WriteRtf(writer, "vardef.rtf", 0);
  QRDOM_SetBinData(QorFindOrAddChild(root, "rtfFiles"), "vardef", static_cast<int>(text.size()), text.data(), 1);
}
