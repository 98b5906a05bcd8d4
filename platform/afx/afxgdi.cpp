/*
 * Wraps GDI objects and device contexts in MFC classes and links each handle to its C++ object
 * through two handle maps. Attach records an object as the permanent owner of a handle and Detach
 * removes that record. FromHandle finds the owner or has a factory build a temporary wrapper, and
 * DeleteTempMap frees those temporary wrappers. Each Create member refuses an object that already
 * holds a handle and succeeds only when Attach receives a non-NULL handle. Selection and
 * current-object queries return wrappers for handles this code may not have created, so those
 * pointers can be temporary. The window DC classes acquire a DC in their constructor and give it
 * back in their destructor.
 */
#include "afxgdi.h"

#include "afxhandlemap.h"

#include <qwinbase.h>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

namespace {

using GdiMap = CQorHandleMap<HGDIOBJ, CGdiObject>;
using DCMap = CQorHandleMap<HDC, CDC>;

// Allocated once and never freed, so that wrappers destroyed at exit still
// find their map.
GdiMap& GdiObjects() {
  // The map gets three functions: a check that a handle names a live GDI object, a way to read a
  // wrapper's handle, and a way to clear that handle.
  static GdiMap* map = new GdiMap([](HGDIOBJ h) { return ::GetObjectType(h) != 0; },
                                  [](const CGdiObject* p) { return p->m_hObject; },
                                  [](CGdiObject* p) { p->m_hObject = NULL; });
  return *map;
}

DCMap& DeviceContexts() {
  // The same for DCs. Clearing sets both the output handle and the attribute handle to NULL.
  static DCMap* map = new DCMap([](HDC h) { return ::GetObjectType(h) != 0; },
                                [](const CDC* p) { return p->m_hDC; },
                                [](CDC* p) { p->m_hDC = p->m_hAttribDC = NULL; });
  return *map;
}

// Registers a reset that frees the temporary wrappers of both maps.
const QorTestResetRegistrar s_gdiTestReset([] {
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
});

template <class T>
T* GdiFromHandle(HGDIOBJ h) {
  // When no wrapper is known, the factory makes a new T that holds the handle directly rather than
  // through Attach.
  return GdiObjects().FromHandle<T>(h, [](HGDIOBJ handle) {
    T* object = new T;
    object->m_hObject = handle;
    return object;
  });
}

}  // namespace

// ------------------------------------------------------------------ CGdiObject

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  // The object type picks the wrapper class so callers can downcast. A brush handle gives a
  // CBrush, and an unlisted type gives a plain CGdiObject.
  switch (::GetObjectType(hObject)) {
    case OBJ_FONT: return GdiFromHandle<CFont>(hObject);
    case OBJ_PEN: return GdiFromHandle<CPen>(hObject);
    case OBJ_BRUSH: return GdiFromHandle<CBrush>(hObject);
    case OBJ_BITMAP: return GdiFromHandle<CBitmap>(hObject);
    default: return GdiFromHandle<CGdiObject>(hObject);
  }
}

void CGdiObject::DeleteTempMap() { GdiObjects().DeleteTemp(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // Refuses a NULL handle, which is what a failed Create call passes in, and refuses an object
  // that already holds a handle.
  if (hObject == NULL || m_hObject != NULL) return FALSE;
  m_hObject = hObject;
  GdiObjects().SetPermanent(hObject, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ hObject = m_hObject;
  // After Detach the caller owns the handle, and the map no longer points at this object.
  if (hObject != NULL) GdiObjects().RemovePermanent(hObject, this);
  m_hObject = NULL;
  return hObject;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == NULL) return FALSE;
  // Detaches before deleting so that the map never refers to a deleted handle.
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
  if (m_hObject != NULL) return FALSE;
  // The stock handle is attached the same way as a created one.
  return Attach(::GetStockObject(nIndex));
}

// ------------------------------------------------------------------ CFont, CPen, CBrush, CBitmap

CFont* CFont::FromHandle(HFONT hFont) { return GdiFromHandle<CFont>(hFont); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                              nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

// nPointSize is in tenths of a point, as the divisor 720 in CreatePointFontIndirect shows.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT logFont{};
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfHeight = nPointSize;
  if (lpszFaceName) {
    size_t i = 0;
    // Copies at most one character less than lfFaceName holds, so the name always ends in a
    // terminator.
    for (; i + 1 < sizeof logFont.lfFaceName && lpszFaceName[i]; ++i) logFont.lfFaceName[i] = lpszFaceName[i];
    logFont.lfFaceName[i] = '\0';
  }
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (lpLogFont == NULL) return FALSE;
  // Reads the vertical resolution from the given DC's attribute DC, or from a screen DC that is
  // released right away. A value of 0 or less falls back to 96.
  HDC hDC = pDC ? pDC->m_hAttribDC : ::GetDC(NULL);
  int dpi = ::GetDeviceCaps(hDC, LOGPIXELSY);
  if (pDC == NULL) ::ReleaseDC(NULL, hDC);
  if (dpi <= 0) dpi = 96;
  LOGFONT logFont = *lpLogFont;
  // Converts tenths of a point to pixels. For example, 120 at 96 dpi gives MulDiv(96, 120, 720) =
  // 16, which is stored as -16 so that the font is matched by character height.
  int height = ::MulDiv(dpi, logFont.lfHeight, 720);
  logFont.lfHeight = height < 0 ? height : -height;
  return CreateFontIndirect(&logFont);
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  // A failed creation throws instead of leaving an empty pen.
  if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

CPen* CPen::FromHandle(HPEN hPen) { return GdiFromHandle<CPen>(hPen); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreatePenIndirect(lpLogPen));
}

CBrush::CBrush(COLORREF crColor) {
  // A failed creation throws instead of leaving an empty brush.
  if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
  if (!CreateHatchBrush(nIndex, crColor)) AfxThrowResourceException();
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return GdiFromHandle<CBrush>(hBrush); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreateSysColorBrush(int nIndex) {
  if (m_hObject != NULL) return FALSE;
  // Attaches the system's brush for that colour index.
  return Attach(::GetSysColorBrush(nIndex));
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return GdiFromHandle<CBitmap>(hBitmap); }

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
  if (m_hObject != NULL) return FALSE;
  // The bitmap is loaded from the module that AfxFindResourceHandle picks for the name.
  return Attach(::LoadBitmapA(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  if (m_hObject != NULL) return FALSE;
  return Attach(::CreateCompatibleBitmap(AfxDCHandleOf(pDC), nWidth, nHeight));
}

// ------------------------------------------------------------------ CDC

CDC::~CDC() {
  // A DC still held at destruction is detached and deleted.
  if (m_hDC != NULL) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) {
  return DeviceContexts().FromHandle<CDC>(hDC, [](HDC handle) {
    CDC* dc = new CDC;
    // Temporary wrappers use the same handle for output and for attribute queries.
    dc->m_hDC = dc->m_hAttribDC = handle;
    return dc;
  });
}

void CDC::DeleteTempMap() { DeviceContexts().DeleteTemp(); }

CDC* AfxDCFromHandle(HDC hDC) { return CDC::FromHandle(hDC); }

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

BOOL CDC::Attach(HDC hDC) {
  if (hDC == NULL || m_hDC != NULL) return FALSE;
  // Attribute queries such as GetTextExtent use m_hAttribDC, so both handles are set together.
  m_hDC = m_hAttribDC = hDC;
  DeviceContexts().SetPermanent(hDC, this);
  return TRUE;
}

HDC CDC::Detach() {
  HDC hDC = m_hDC;
  if (hDC != NULL) DeviceContexts().RemovePermanent(hDC, this);
  m_hDC = m_hAttribDC = NULL;
  return hDC;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == NULL) return FALSE;
  return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  if (m_hDC != NULL) return FALSE;
  return Attach(::CreateCompatibleDC(AfxDCHandleOf(pDC)));
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
  if (m_hDC != NULL) return FALSE;
  return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

CPen* CDC::SelectObject(CPen* pPen) {
  // Returns the wrapper of the object that was selected before, which may be a temporary one.
  return CPen::FromHandle((HPEN)::SelectObject(m_hDC, AfxGdiHandleOf(pPen)));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, AfxGdiHandleOf(pBrush)));
}
CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle((HFONT)::SelectObject(m_hDC, AfxGdiHandleOf(pFont)));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, AfxGdiHandleOf(pBitmap)));
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, AfxGdiHandleOf(pObject)));
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ hObject = ::GetStockObject(nIndex);
  // An unknown stock index gives NULL and selects nothing.
  return hObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, hObject)) : NULL;
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
  return CSize(size.cx, size.cy);
}

int CDC::GetTextFace(CString& rString) const {
  // The extra zeroed byte keeps the face name terminated.
  char face[LF_FACESIZE + 1] = {};
  int n = ::GetTextFaceA(m_hAttribDC, sizeof face, face);
  rString = face;
  return n;
}

// An opaque ExtTextOut with no text fills the rectangle with the background colour. That colour
// stays set on the DC afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor) {
  ::SetBkColor(m_hDC, crColor);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor) {
  RECT rect = {x, y, x + cx, y + cy};
  FillSolidRect(&rect, crColor);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // Top and left edges in the first colour, right and bottom in the second.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  // The second colour spans the full height and width, so it also covers the top-right and
  // bottom-left corners. For x=0, y=0, cx=10, cy=5, the top row runs from 0 to 8, and the right
  // column at x=9 covers all 5 rows.
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CPoint CDC::MoveTo(int x, int y) {
  POINT previous{0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return CPoint(previous.x, previous.y);
}

// ------------------------------------------------------------------ window DCs

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : NULL) {
  // A NULL window gives the screen's DC, and a failure throws.
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() {
  // Detach drops the map entry before the DC is given back to the window it came from.
  if (m_hDC != NULL) ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : NULL) {
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() {
  if (m_hDC != NULL) ::ReleaseDC(m_hWnd, Detach());
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd ? pWnd->m_hWnd : NULL) {
  // m_ps must stay intact because the destructor passes it to EndPaint.
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  if (m_hDC != NULL) {
    ::EndPaint(m_hWnd, &m_ps);
    // Only the map entry is removed here, because EndPaint has already given the DC back.
    Detach();
  }
}

// ------------------------------------------------------------------ CWnd's GDI members

CFont* CWnd::GetFont() const {
  HFONT hFont = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
  // A window that uses the system font answers 0, which gives NULL here.
  return hFont ? CFont::FromHandle(hFont) : NULL;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)AfxGdiHandleOf(pFont), bRedraw);
}

// The wrapper may be temporary, and the DC must be given back with ReleaseDC.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, AfxDCHandleOf(pDC)); }

// Pairs with EndPaint using the same PAINTSTRUCT, and the wrapper may be temporary.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
