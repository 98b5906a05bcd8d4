/*
 * Reads the Pagix text out of position files for the insert dialog's preview and its result.
 * FindPagixTextElement finds the text element, and ReadPagixTextOfFile pulls its RTF bytes for the
 * preview on each file change. OnFileNameOK builds m_Text on confirming, from the preview
 * selection or from the whole text once input values were asked for. DoModal clears m_Text on both
 * sides of the run, so a cancelled dialog leaves no text behind.
 */
#include "PagixDlgImportDoc.h"

#include "PagixSubDlg.h"
#include "PagixTexts.h"

#include <PagixSubData.h>
#include <linguor.h>
#include <qrdom.h>

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CPagixDlgImportDoc, CFileDialog)

namespace pagixdlgimportdoc {

// An open document that closes itself.
class ScopedDoc {
 public:
  explicit ScopedDoc(const char* path) : m_doc(QRDOM_OpenDoc(path)) {}
  // Closing here covers every early return of the readers below; copying is deleted so that no
  // handle is closed twice.
  ~ScopedDoc() {
    if (m_doc) QRDOM_CloseDoc(m_doc);
  }
  ScopedDoc(const ScopedDoc&) = delete;
  ScopedDoc& operator=(const ScopedDoc&) = delete;
  int Get() const { return m_doc; }

 private:
  int m_doc;
};

bool IsPositionFile(const CString& path) {
  // The dot must come after the last backslash, so a dot in a folder name does not count: for
  // C:\a.b\plan the dot at 4 lies before the backslash at 6 and the path is rejected. The
  // extension is compared without case, so .QRX passes.
  const int slash = path.ReverseFind('\\');
  const int dot = path.ReverseFind('.');
  return dot > slash && path.Mid(dot + 1).CompareNoCase("qrx") == 0;
}

}  // namespace pagixdlgimportdoc

int FindPagixTextElement(int doc) {
  const int root = doc ? QRDOM_GetRootElement(doc) : 0;
  const int input = root ? QRDOM_FindFirstChild(root, "input") : 0;
  if (!input) return 0;
  const char* prog = QRDOM_GetString(root, "progname");
  // Old standalone Pagix files keep the text in "input" itself; other files keep it in its "Pagix"
  // child. A missing version reads as 0.0 and so counts as old.
  const bool old = prog && strcmp(prog, "Pagix") == 0 && QRDOM_GetDoubleWithDefault(root, "version", 0.0, 0) < 2.099;
  return old ? input : QRDOM_FindFirstChild(input, "Pagix");
}

BOOL ReadPagixTextOfFile(const char* path, CTextChunks& text) {
  text.Clear();
  pagixdlgimportdoc::ScopedDoc doc(path);
  const int element = FindPagixTextElement(doc.Get());
  const int length = element ? QRDOM_GetBinDataLength(element, "rtfData") : 0;
  if (length <= 0) return FALSE;
  std::string bytes(static_cast<size_t>(length), '\0');
  const int read = QRDOM_GetBinData(element, "rtfData", bytes.data());
  // The text ends at the first NUL within the bytes read: 10 bytes read with a NUL at index 6
  // leave six bytes. A negative count leaves nothing, and the call returns FALSE.
  bytes.resize(strnlen(bytes.data(), static_cast<size_t>(read > 0 ? read : 0)));
  if (bytes.empty()) return FALSE;
  text.Append(bytes.data(), static_cast<int>(bytes.size()));
  return TRUE;
}

CPagixDlgImportDoc::CPagixDlgImportDoc(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                                       LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {
  // The hook and explorer flags let the base class deliver the init, file-change and file-OK
  // notifications to this class.
  m_ofn.Flags |= OFN_ENABLEHOOK | OFN_EXPLORER;
}

INT_PTR CPagixDlgImportDoc::DoModal() {
  m_Text.Clear();
  const INT_PTR result = CFileDialog::DoModal();
  if (result != IDOK) m_Text.Clear();
  return result;
}

BOOL CPagixDlgImportDoc::OnInitDialog() {
  CFileDialog::OnInitDialog();
  CWnd* frame = GetParent();
  if (!frame) return TRUE;
  CRect rect;
  frame->GetWindowRect(&rect);
  const int width = rect.Width(), height = rect.Height();
  // The frame grows by 100 by 500. The preview starts 50 above the old bottom and reaches 510 down
  // into the new space.
  frame->SetWindowPos(NULL, 0, 0, width + 100, height + 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN | ES_NOHIDESEL |
                      ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
  if (m_Preview.Create(style, CRect(8, height - 50, 8 + width + 77, height - 50 + 510), frame,
                       IDC_PAGIX_IMPORT_PREVIEW)) {
    m_Preview.NewDocument();
    m_Preview.SetReadOnly(TRUE);
  }
  frame->SetDlgItemText(IDOK, LOC_Translate(qorpagix::kApp, qorpagix::kDictionary, "DlgImportDoc",
                                            m_bSelectOnly ? "Auswählen" : "Importieren"));
  return TRUE;
}

void CPagixDlgImportDoc::OnFileNameChange() {
  if (!m_Preview.m_hWnd) return;
  m_Preview.NewDocument();
  const CString path = GetPathName();
  if (!pagixdlgimportdoc::IsPositionFile(path)) return;
  CTextChunks text;
  if (!ReadPagixTextOfFile(path, text)) return;
  m_Preview.SetRtf(text, FALSE);
  CRect format;
  m_Preview.GetRect(&format);
  // Fits the page to the control: a format rectangle 520 wide gives 520 / 650 * 100 = 80 percent.
  m_Preview.SetZoomPercent(int(format.Width() / 650.0 * 100));
  m_Preview.EnableWindow(TRUE);
}

BOOL CPagixDlgImportDoc::OnFileNameOK() {
  const CString path = GetPathName();
  if (!m_bSelectOnly) {
    m_Text.Clear();
    pagixdlgimportdoc::ScopedDoc doc(pagixdlgimportdoc::IsPositionFile(path) ? path.GetString() : "");
    const int element = FindPagixTextElement(doc.Get());
    if (element && m_Preview.m_hWnd) {
      long start = 0, end = 0;
      RichEditGetSel(m_Preview, &start, &end);
      // A selection made in the preview is taken as it is; only an empty selection falls through
      // to the whole text.
      BOOL hasText = start != end;
      if (!hasText) {
        // The whole text, with the document's input values asked for. Its
        // macro loads into the temporary document's own session; without
        // an owner position no document hook runs.
        CPagixSubData imported;
        imported.ReadData(element);
        hasText = imported.GetMode() == 1;
        if (hasText) {
          if (m_pOwner) m_pOwner->AskInputValues(TRUE, &imported);
          m_Preview.SetRtf(imported.GetText(), FALSE);
          // Selecting everything lets the GetRtf below take the whole text the same way it takes a
          // user selection.
          m_Preview.SetSel(0, -1);
        }
      }
      if (hasText) m_Preview.GetRtf(m_Text, TRUE);
    }
  }
  m_strPath = path;
  return CFileDialog::OnFileNameOK();
}
