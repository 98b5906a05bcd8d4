// Dialog data exchange: UpdateData, CDataExchange, DDX_ and DDV_.
#include "afxwinint.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Prompt texts keyed by id; %1 and %2 are placeholders that Prompt fills in before a range or size
// message is shown.
const AFX_STRING_ENTRY kPrompts[] = {
    {AFX_IDP_PARSE_INT, "Please enter an integer."},
    {AFX_IDP_PARSE_REAL, "Please enter a number."},
    {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
    {AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2."},
    {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."},
    {AFX_IDP_PARSE_UINT, "Please enter a positive integer."},
};
// Registers the prompt table with the platform module state as a static object, so LoadString and
// AfxMessageBox can find these ids by number.
AfxStringTableRegistrar s_prompts(AfxGetPlatformModuleState(), kPrompts);

// Gives an empty string when the handle maps to no CWnd, so callers can always compare or parse
// the result.
CString WindowText(HWND hWnd) {
  CString text;
  if (CWnd* pWnd = CWnd::FromHandle(hWnd)) pWnd->GetWindowText(text);
  return text;
}

// Sets the text only when it differs, so that an unchanged control sends no
// change notification.
void SetWindowTextIfChanged(HWND hWnd, const char* text) {
  if (WindowText(hWnd) != text) ::SetWindowTextA(hWnd, text);
}

// Only these four characters count as blanks, so the parsers below reject input padded with other
// whitespace such as a form feed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A whole integer with optional blanks around it ("C" locale).
bool ParseInteger(const char* text, bool allowSign, long long* value) {
  while (IsBlank(*text)) ++text;
  // The sign and first-digit check runs before strtoll, so "", "-" and "+-5" fail here rather than
  // parsing as 0. A minus is accepted only with allowSign: "  -12 " gives -12 for a signed field
  // but fails for an unsigned one.
  const char* p = text;
  if (*p == '+' || (allowSign && *p == '-')) ++p;
  if (*p < '0' || *p > '9') return false;
  // errno is cleared so ERANGE reflects only this call; "99999999999999999999" then fails instead
  // of being clamped to the long long limit.
  errno = 0;
  char* end = NULL;
  *value = std::strtoll(text, &end, 10);
  if (errno == ERANGE) return false;
  while (IsBlank(*end)) ++end;
  // Trailing blanks are allowed, anything else is not: "12 " passes, "12a" fails.
  return *end == '\0';
}

// A whole decimal number with optional blanks around it: digits with an
// optional point and exponent; no hexadecimal, infinity or NaN, nothing
// beyond the double range.
bool ParseReal(const char* text, double* value) {
  while (IsBlank(*text)) ++text;
  // The grammar is checked by hand before strtod, because strtod alone would also accept
  // hexadecimal, "inf" and "nan".
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  bool digits = false;
  while (*p >= '0' && *p <= '9') { ++p; digits = true; }
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') { ++p; digits = true; }
  }
  // At least one digit on either side of the point is needed: "5." and ".5" pass, while "." and
  // "+" fail.
  if (!digits) return false;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    // An exponent needs a digit, so "1e" and "1e+" fail.
    if (*p < '0' || *p > '9') return false;
    while (*p >= '0' && *p <= '9') ++p;
  }
  const char* numberEnd = p;
  while (IsBlank(*p)) ++p;
  if (*p != '\0') return false;
  errno = 0;
  char* end = NULL;
  double result = std::strtod(text, &end);
  // strtod must stop exactly where the hand scan stopped; "1e999" overflows to infinity and is
  // rejected by the finiteness test.
  if (end != numberEnd || !std::isfinite(result)) return false;
  *value = result;
  return true;
}

// The prompt nID with %1 and %2 replaced.
CString Prompt(UINT nID, const char* arg1, const char* arg2 = "") {
  // For AFX_IDP_PARSE_INT_RANGE with "1" and "10" this yields "Please enter an integer between 1
  // and 10."; the empty default removes an unused %2.
  CString text;
  text.LoadString(nID);
  text.Replace("%1", arg1);
  text.Replace("%2", arg2);
  return text;
}

// Shows the prompt by id, then Fail throws, so the caller's next line runs only when validation
// passed.
[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt) {
  AfxMessageBox(nIDPrompt);
  pDX->Fail();
}

// Parsing happens in long long and the range test rejects values that fit there but not in T:
// "40000" for a short exceeds SHRT_MAX and fails. value is assigned only after every check, so on
// failure it keeps its old contents.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue,
                     UINT nIDPrompt) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long parsed = 0;
    // A negative minValue is what allows a minus sign, so for UINT (minimum 0) "-5" fails at parse
    // time and never wraps round.
    if (!ParseInteger(WindowText(hWnd), minValue < 0, &parsed) || parsed < minValue || parsed > maxValue)
      FailWith(pDX, nIDPrompt);
    value = static_cast<T>(parsed);
  } else {
    char text[32];
    // 32 bytes hold any long long in decimal, sign included.
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    SetWindowTextIfChanged(hWnd, text);
  }
}

// precision only affects the displayed text; reading back always parses a full double.
template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int precision) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double parsed = 0;
    if (!ParseReal(WindowText(hWnd), &parsed)) FailWith(pDX, AFX_IDP_PARSE_REAL);
    if constexpr (std::is_same_v<T, float>) {
      // This bound is the largest finite float; "3.5e38" is a valid double but would become
      // infinity when narrowed, so it fails.
      if (std::fabs(parsed) > 3.4028234663852886e38) FailWith(pDX, AFX_IDP_PARSE_REAL);
    }
    value = static_cast<T>(parsed);
  } else {
    char text[64];
    // %g with 6 digits for float and 15 for double shows 0.1 as "0.1" and 1e20 as "1e+20".
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    SetWindowTextIfChanged(hWnd, text);
  }
}

// The low two style bits give the combo box type; a drop list has no edit part to hold free text.
bool IsDropList(HWND hWnd) { return (::GetWindowLongA(hWnd, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST; }

// Asks for the item length first, sizes the buffer to it, then copies; a negative length such as
// an error for a bad index gives an empty string.
CString ListText(HWND hWnd, UINT getLenMessage, UINT getTextMessage, int index) {
  CString text;
  LRESULT length = ::SendMessageA(hWnd, getLenMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return text;
  LRESULT copied = ::SendMessageA(hWnd, getTextMessage, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(text.GetBufferSetLength(static_cast<int>(length))));
  text.ReleaseBuffer(copied < 0 ? 0 : static_cast<int>(copied));
  return text;
}

// Radio buttons are recognised by the dialog code they report, not by their class name.
bool IsRadioButton(HWND hWnd) { return (::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

}  // namespace

// --------------------------------------------------------------- UpdateData

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  // Saves the shared lockout window, points it at this window for the exchange and restores it on
  // every exit, exceptions included, so nested UpdateData calls give back the outer value.
  struct Lockout {
    HWND previous;
    explicit Lockout(HWND hWnd) : previous(AfxWndInternals::LockoutNotifyWindow()) {
      AfxWndInternals::LockoutNotifyWindow() = hWnd;
    }
    ~Lockout() { AfxWndInternals::LockoutNotifyWindow() = previous; }
  } lockout(m_hWnd);
  try {
    DoDataExchange(&dx);
    return TRUE;
  } catch (CUserException* e) {
    // A CUserException comes from Fail after its message box, so it is deleted without a second
    // report.
    e->Delete();   // the user has been told
  } catch (CException* e) {
    // Other exceptions, such as the not-supported exception for a missing control id, are reported
    // here.
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
  }
  // FALSE means the exchange stopped at the failing control; members exchanged before it keep
  // their new values.
  return FALSE;
}

// With no override the exchange touches no controls and UpdateData returns TRUE.
void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

// ----------------------------------------------------------- CDataExchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Records the control so that Fail can focus it and DDV_MaxChars can limit it; a DDV call
// therefore applies to the DDX call just before it.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWnd = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (!hWnd) AfxThrowNotSupportedException();
  m_hWndLastControl = hWnd;
  m_idLastControl = static_cast<UINT>(nIDC);
  m_bEditLastControl = FALSE;
  return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  // Set after PrepareCtrl because PrepareCtrl clears this flag.
  m_bEditLastControl = TRUE;
  return hWnd;
}

// Focus moves only while saving; for an edit control its whole text is selected so the user can
// retype. Either way it throws.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

// -------------------------------------------------------------------- DDX_

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // A control already attached is left alone, so repeated UpdateData calls subclass it only once.
  if (rControl.m_hWnd) return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWnd)) AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
  ExchangeInteger(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  // UINT_MAX fits in long long, so the range test covers the full unsigned range.
  ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, AFX_IDP_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, 6); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, 15); }

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = WindowText(hWnd);
  else
    SetWindowTextIfChanged(hWnd, value);
}

// nMaxLen counts the terminating null; a length of zero or less leaves the buffer untouched.
void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    if (nMaxLen > 0) ::GetWindowTextA(hWnd, value, nMaxLen);
  } else {
    SetWindowTextIfChanged(hWnd, value);
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageA(hWnd, BM_GETCHECK, 0, 0));
  } else {
    // 0, 1 and 2 are unchecked, checked and indeterminate; any other value is reset to 0 in the
    // caller's variable too.
    if (value < 0 || value > 2) value = 0;   // not a check state
    ::SendMessageA(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// Walks siblings from the first control until the next WS_GROUP. index counts only radio buttons,
// so other controls in the group take no number. Saving gives the index of the first checked
// button, or -1 when none is checked; loading -1 or a number past the last button unchecks them
// all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndFirst = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND hWnd = hWndFirst; hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    // The first control is exempt because it normally carries WS_GROUP itself.
    if (hWnd != hWndFirst && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_GROUP)) break;
    if (!IsRadioButton(hWnd)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (value == -1 && ::SendMessageA(hWnd, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = index;
    } else {
      ::SendMessageA(hWnd, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

// Saving gives CB_ERR (-1) when nothing is selected; loading -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(hWnd, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// A drop list yields its selected item's text, and an empty string with no selection; other combo
// boxes yield their edit text. Loading selects the first item that starts with value, searching
// from the top: "Ap" selects "Apple".
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    if (IsDropList(hWnd)) {
      int sel = static_cast<int>(::SendMessageA(hWnd, CB_GETCURSEL, 0, 0));
      value = sel == CB_ERR ? CString() : ListText(hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, sel);
    } else {
      value = WindowText(hWnd);
    }
  } else if (::SendMessageA(hWnd, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == CB_ERR) {
    // No item starts with it: an edit part shows the text, a drop list
    // keeps its selection.
    if (!IsDropList(hWnd)) SetWindowTextIfChanged(hWnd, value);
  }
}

// Saving matches DDX_CBString; loading needs a whole-string match, so "Ap" does not select
// "Apple".
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate) {
    DDX_CBString(pDX, nIDC, value);
    return;
  }
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  LRESULT index = ::SendMessageA(hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
  if (index != CB_ERR)
    ::SendMessageA(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  else if (!IsDropList(hWnd))
    SetWindowTextIfChanged(hWnd, value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(hWnd, LB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// When loading finds no item starting with value, the selection is cleared rather than kept.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    int sel = static_cast<int>(::SendMessageA(hWnd, LB_GETCURSEL, 0, 0));
    value = sel == LB_ERR ? CString() : ListText(hWnd, LB_GETTEXTLEN, LB_GETTEXT, sel);
  } else if (::SendMessageA(hWnd, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) == LB_ERR) {
    ::SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate) {
    DDX_LBString(pDX, nIDC, value);
    return;
  }
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  LRESULT index = ::SendMessageA(hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value)));
  ::SendMessageA(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index == LB_ERR ? -1 : index), 0);
}

// -------------------------------------------------------------------- DDV_

namespace {
// nIDPrompt serves both for the message text and as the help id of the box.
[[noreturn]] void FailRange(CDataExchange* pDX, UINT nIDPrompt, const char* minText, const char* maxText) {
  AfxMessageBox(Prompt(nIDPrompt, minText, maxText), MB_ICONEXCLAMATION, nIDPrompt);
  pDX->Fail();
}
}  // namespace

// Loading never validates; while saving, an out-of-range value shows both bounds in the prompt and
// fails on the control from the preceding DDX call.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  char minText[16], maxText[16];
  std::snprintf(minText, sizeof minText, "%d", minVal);
  std::snprintf(maxText, sizeof maxText, "%d", maxVal);
  FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, minText, maxText);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  char minText[16], maxText[16];
  std::snprintf(minText, sizeof minText, "%u", minVal);
  std::snprintf(maxText, sizeof maxText, "%u", maxVal);
  // Unsigned bounds use the integer prompt, printed with %u so they appear without a sign.
  FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, minText, maxText);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  char minText[32], maxText[32];
  // 15 significant digits, matching what DDX_Text shows for a double.
  std::snprintf(minText, sizeof minText, "%.15g", minVal);
  std::snprintf(maxText, sizeof maxText, "%.15g", maxVal);
  FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, minText, maxText);
}

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  char minText[32], maxText[32];
  std::snprintf(minText, sizeof minText, "%.6g", static_cast<double>(minVal));
  std::snprintf(maxText, sizeof maxText, "%.6g", static_cast<double>(maxVal));
  FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, minText, maxText);
}

// Saving fails when value is longer than nChars. After a passing check, and always while loading,
// the limit is also applied to the last prepared control: combo boxes by class name, edit controls
// by the flag from PrepareEditCtrl; other controls get no limit.
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
  HWND hWnd = pDX->m_hWndLastControl;
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() <= nChars) return;
    char count[16];
    std::snprintf(count, sizeof count, "%d", nChars);
    AfxMessageBox(Prompt(AFX_IDP_PARSE_STRING_SIZE, count), MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
  }
  if (!hWnd) return;
  // A class name too long for the buffer comes back truncated and so never equals the combo box
  // name.
  char className[32] = "";
  ::GetClassNameA(hWnd, className, sizeof className);
  if (CString(className).CompareNoCase(WC_COMBOBOX) == 0)
    ::SendMessageA(hWnd, CB_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  else if (pDX->m_bEditLastControl)
    ::SendMessageA(hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}
