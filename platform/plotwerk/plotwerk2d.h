// The 2D sketch control: a window of the global class "QorPlotwerk2D"
// (dialog templates name it; DDX_Control binds the wrapper) that keeps a
// display list in drawing units (y up, angles in degrees counter-clockwise),
// shows it fitted into its client area, raises its events (ElementClicked 3,
// the drag event 2, MenuCommand 7) to its parent, and saves what it shows
// as EMF, PNG or BMP. CPlotwerk2D is the automation wrapper: one method per
// dispatch id under the operation's name. The state lives with the window;
// a wrapper without a window does nothing and answers 0.
#pragma once

#include "afxwin.h"
#include "plotlog.h"

#include <vector>

#define QOR_PLOTWERK2D_CLASS "QorPlotwerk2D"

class CPlotwerk2D : public CWnd {
  DECLARE_DYNAMIC(CPlotwerk2D)
 public:
  CPlotwerk2D() = default;
  ~CPlotwerk2D() override = default;

  // Creates the control window as a child (or, without a parent, a hidden
  // popup) of the given client size.
  BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Pixels the picture keeps free at every edge of the client area: the
  // view is fitted into the rest, and a title stands that far from the top
  // and the sides.
  static constexpr double kEdgeMargin = plotwerk::kEdgeMargin;
 protected:
  using CWnd::Create;   // the general window form, for derived classes only

 public:

  // Dispatch ids in parentheses.
  void Clear();                                              // (1) drawing, title and menu
  void LockView(BOOL bLock);                                 // (2)
  void DrawLine(double x1, double y1, double x2, double y2);  // (3)
  void DrawPolygon(LONG n, const double* x, const double* y);  // (5) closed
  void DrawRectangle(double x1, double y1, double x2, double y2);  // (6)
  void DrawText(double x, double y, double angle, double height, LPCTSTR text);  // (7)
  // The text as DrawText draws it in a frame a quarter of its height away
  // from it, turned with it; the frame is a line of the current style,
  // never filled, and it counts for the extents and for clicks.
  void DrawTextInBox(double x, double y, double angle, double height, LPCTSTR text);  // (9)
  // A dimension line at `offset` to the right of the direction from the
  // first to the second point (negative: to the left), extension lines of
  // the overhang `offset2` (0 or less: the tick size) about it, ticks and
  // the text on the line's left.
  void DrawDimension(double x1, double y1, double x2, double y2, double offset, double offset2,
                     double textHeight, double tickSize, LPCTSTR text, short s1, BOOL b, short s2);  // (11)
  void Refresh();                                            // (15)
  void Reposition(short left, short top, short width, short height);  // (16)
  void EnablePositionEvents(BOOL bEnable);                   // (17)
  void SetElementCode(LONG code, LONG mode);                 // (21)
  void DrawPointLoad(float x, float y, float u, float v, float length, LPCTSTR label);  // (22)
  void DrawLineLoad(float x1, float y1, float x2, float y2, float u, float v, float q1, float q2,
                    LPCTSTR label1, LPCTSTR label2);         // (23)
  void DrawArc(double cx, double cy, double sx, double sy, double ex, double ey);  // (24)
  void DrawPoint(double x, double y, double size);           // (29)
  void SetTitle(LPCTSTR text, short placement, short size);  // (30)
  double GetTextWidth(double height, LPCTSTR text);          // (31)
  void SetZoomWindow(double x1, double y1, double x2, double y2);  // (34) zeros end zooming
  void SetStyle(LONG colour, LONG lineStyle, LONG fillStyle, BOOL flag = TRUE);  // (35)
  void SetElementStyle(LONG code, LONG colour, LONG lineStyle, LONG fillStyle);  // (37)
  BOOL SaveEmf(LPCTSTR path);                                // (38)
  void DrawArrow(double x, double y, double dx, double dy, double headSize, LONG side, LONG reserved,
                 BOOL filled);                               // (45)
  void GetExtents(double* xmin, double* ymin, double* xmax, double* ymax);  // (51) the view
  void AddMenuItem(LPCTSTR text, LONG id, BOOL enabled, BOOL ticked);  // (53)
  void FitView();                                            // (55)

  // Further saves of the same picture (no dispatch ids).
  BOOL SavePng(LPCTSTR path);
  BOOL SaveBitmap(LPCTSTR path);

  // The call log (tests): off at creation; switching it on empties it.
  void EnableCallLog(BOOL bOn);
  std::vector<PlotCall> GetCallLog() const;
  std::vector<std::string> GetCallLogLines() const;
  void ClearCallLog();
  // Number of primitives kept (refused ones are not kept).
  LONG GetPrimitiveCount() const;
  // Where a point of the drawing lands in a picture of the window's size
  // (pixels, y downwards): the view fitted below the title's band.
  void ToPicture(double x, double y, double* px, double* py) const;
  // The texts, the title included, as a picture of the window's size
  // shows them, in drawing order: the part of each text's box that its
  // glyphs take.
  std::vector<PlotTextBox> GetTextBoxes() const;
  // The same picture's texts, stroked lines and filled areas.
  PlotLayout GetLayout() const;

  // The control of a window: pWnd itself when it is a 2D control window
  // (its wrapper), else NULL.
  static CPlotwerk2D* FromWnd(CWnd* pWnd);
  // How many drawings the 2D controls of the process began (a Clear on a
  // control window): what a window costs to show is counted by it (tests).
  static unsigned long GetDrawingCount();

  struct State;   // the window's state (internal)

 private:
  State* Impl() const;
  mutable HWND m_hWndChecked = NULL;
};
