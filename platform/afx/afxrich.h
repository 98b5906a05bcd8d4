// The class library's wrappers of the rich-edit library's two controls
// (header only; the controls themselves live in the rich-edit library, which
// a module that includes this header links): CRichEditCtrl, thin calls of the
// "RICHEDIT50W" control's messages, and CRichTextCtrl, the Rich Textbox with
// the members the system drives by dispatch id (37 LoadFile, 38 SaveFile,
// -501 BackColor, -517 Text, 8 selection start, 5 selection length),
// refresh, focus and move.
#pragma once

#include <afxwin.h>

#include <qorrichtextboxwnd.h>
#include <richedit.h>
#include <richole.h>

// Each member sends one control message to m_hWnd and returns the result cast to its own type;
// const members call ::SendMessageA on m_hWnd directly, the others go through CWnd::SendMessage.
class CRichEditCtrl : public CWnd {
 public:
  CRichEditCtrl() = default;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(MSFTEDIT_CLASS, "", dwStyle, rect, pParentWnd, nID);
  }

  void GetSel(CHARRANGE& cr) const { ::SendMessageA(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&cr); }
  // Zeroed so both outputs read 0 when the control does not fill the range, as when no window
  // exists yet.
  void GetSel(long& nStartChar, long& nEndChar) const {
    CHARRANGE cr = {};
    GetSel(cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
  }
  void SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr); }
  // A range of 0 to -1 selects all text; equal values place the caret with nothing selected.
  void SetSel(long nStartChar, long nEndChar) {
    CHARRANGE cr = {static_cast<LONG>(nStartChar), static_cast<LONG>(nEndChar)};
    SetSel(cr);
  }
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) { SendMessage(EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText); }
  long GetTextLength() const { return (long)::SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0); }
  // The control calls es.pfnCallback with es.dwCookie to read (StreamIn) or write (StreamOut) the
  // data in the SF_ format given; a failure is left in es.dwError.
  long StreamIn(int nFormat, EDITSTREAM& es) { return (long)SendMessage(EM_STREAMIN, nFormat, (LPARAM)&es); }
  long StreamOut(int nFormat, EDITSTREAM& es) { return (long)SendMessage(EM_STREAMOUT, nFormat, (LPARAM)&es); }
  // Each format call fills cbSize first, because the control tells CHARFORMAT2 from the smaller
  // CHARFORMAT, and PARAFORMAT2 from PARAFORMAT, by that field.
  DWORD GetDefaultCharFormat(CHARFORMAT2& cf) const {
    cf.cbSize = sizeof cf;
    return (DWORD)::SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
  }
  DWORD GetSelectionCharFormat(CHARFORMAT2& cf) const {
    cf.cbSize = sizeof cf;
    return (DWORD)::SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
  }
  BOOL SetDefaultCharFormat(CHARFORMAT2& cf) {
    cf.cbSize = sizeof cf;
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
  }
  BOOL SetSelectionCharFormat(CHARFORMAT2& cf) {
    cf.cbSize = sizeof cf;
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
  }
  // SCF_WORD makes an empty selection inside a word apply the format to that whole word.
  BOOL SetWordCharFormat(CHARFORMAT2& cf) {
    cf.cbSize = sizeof cf;
    return (BOOL)SendMessage(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, (LPARAM)&cf);
  }
  DWORD GetParaFormat(PARAFORMAT2& pf) const {
    pf.cbSize = sizeof pf;
    return (DWORD)::SendMessageA(m_hWnd, EM_GETPARAFORMAT, 0, (LPARAM)&pf);
  }
  BOOL SetParaFormat(PARAFORMAT2& pf) {
    pf.cbSize = sizeof pf;
    return (BOOL)SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf);
  }
  // With the default 0 the control falls back to its built-in limit rather than allowing no text.
  void LimitText(long nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
  long GetLimitText() const { return (long)::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0); }
  DWORD SetEventMask(DWORD dwEventMask) { return (DWORD)SendMessage(EM_SETEVENTMASK, 0, dwEventMask); }
  DWORD GetEventMask() const { return (DWORD)::SendMessageA(m_hWnd, EM_GETEVENTMASK, 0, 0); }
  // A null hDC with lLineWidth 0 wraps at the window's edge; 1 turns wrapping off.
  BOOL SetTargetDevice(HDC hDC, long lLineWidth) { return (BOOL)SendMessage(EM_SETTARGETDEVICE, (WPARAM)hDC, lLineWidth); }
  void GetRect(LPRECT lpRect) const { ::SendMessageA(m_hWnd, EM_GETRECT, 0, (LPARAM)lpRect); }
  void SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, (LPARAM)lpRect); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly, 0); }
  // A nonzero bSysColor selects the system window colour and ignores cr; the result is the
  // previous colour.
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) { return (COLORREF)SendMessage(EM_SETBKGNDCOLOR, bSysColor, cr); }
  BOOL CanUndo() const { return (BOOL)::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0); }
  BOOL CanRedo() const { return (BOOL)::SendMessageA(m_hWnd, EM_CANREDO, 0, 0); }
  BOOL Undo() { return (BOOL)SendMessage(EM_UNDO, 0, 0); }
  BOOL Redo() { return (BOOL)SendMessage(EM_REDO, 0, 0); }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER, 0, 0); }
  BOOL SetOLECallback(IRichEditOleCallback* pCallback) { return (BOOL)SendMessage(EM_SETOLECALLBACK, 0, (LPARAM)pCallback); }
  // Stays null if the control does not answer; a returned interface holds a reference the caller
  // must release.
  IRichEditOle* GetIRichEditOle() const {
    IRichEditOle* ole = nullptr;
    ::SendMessageA(m_hWnd, EM_GETOLEINTERFACE, 0, (LPARAM)&ole);
    return ole;
  }
  void Copy() { SendMessage(WM_COPY, 0, 0); }
  void Cut() { SendMessage(WM_CUT, 0, 0); }
  void Paste() { SendMessage(WM_PASTE, 0, 0); }
  void Clear() { SendMessage(WM_CLEAR, 0, 0); }
};

// The Rich Textbox: a "QorRichTextBox" window and the model behind it.
class CRichTextCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(QOR_RICHTEXTBOX_CLASS, "", dwStyle, rect, pParentWnd, nID);
  }
  // May be null; every member below that reads the model checks it and falls back to FALSE, 0,
  // white or an empty string.
  CQorRichTextBox* GetModel() const { return QorRichTextBoxOf(m_hWnd); }

  // 37 and 38: file type 0 rich text, 1 plain text.
  BOOL LoadFile(LPCTSTR path, short type = CQorRichTextBox::kFileRtf) {
    // Redraws only after a successful load; a failed one leaves the display as it was.
    CQorRichTextBox* box = GetModel();
    if (!box || !box->LoadFile(path, type)) return FALSE;
    Refresh();
    return TRUE;
  }
  BOOL SaveFile(LPCTSTR path, short type = CQorRichTextBox::kFileRtf) {
    CQorRichTextBox* box = GetModel();
    return box ? box->SaveFile(path, type) : FALSE;
  }
  // -517.
  void SetText(LPCTSTR text) { SetWindowText(text); }
  CString GetText() const {
    CQorRichTextBox* box = GetModel();
    // Built through c_str(), so the copy ends at the first NUL in the model's text.
    return box ? CString(box->GetPlainText().c_str()) : CString();
  }
  CString GetTextRTF() const {
    CQorRichTextBox* box = GetModel();
    return box ? CString(box->GetTextRTF().c_str()) : CString();
  }
  // -501.
  void SetBackColor(COLORREF color) {
    // Refresh still runs without a model, so the window repaints either way.
    if (CQorRichTextBox* box = GetModel()) box->SetBackColor(color);
    Refresh();
  }
  COLORREF GetBackColor() const {
    CQorRichTextBox* box = GetModel();
    // 0xFFFFFF is white as a COLORREF.
    return box ? box->GetBackColor() : 0xFFFFFF;
  }
  // 8 and 5.
  void SetSelStart(long start) {
    // Selection start and length are model properties; without a model the setters do nothing and
    // the getters give 0.
    if (CQorRichTextBox* box = GetModel()) box->SetProperty(CQorRichTextBox::kDispSelStart, start);
  }
  long GetSelStart() const {
    CQorRichTextBox* box = GetModel();
    return box ? box->GetProperty(CQorRichTextBox::kDispSelStart) : 0;
  }
  void SetSelLength(long length) {
    if (CQorRichTextBox* box = GetModel()) box->SetProperty(CQorRichTextBox::kDispSelLength, length);
  }
  long GetSelLength() const {
    CQorRichTextBox* box = GetModel();
    return box ? box->GetProperty(CQorRichTextBox::kDispSelLength) : 0;
  }
  // Redraws at once.
  void Refresh() {
    // The model refreshes first so that the synchronous repaint (Invalidate marks the client area,
    // UpdateWindow paints it now) shows its new state; the handle check skips painting while no
    // window exists.
    if (CQorRichTextBox* box = GetModel()) box->Refresh();
    if (m_hWnd) {
      Invalidate();
      UpdateWindow();
    }
  }
};
