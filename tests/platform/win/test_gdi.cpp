#include <windows.h>

#include <gtest/gtest.h>
#include "win_test_support.h"
#include "qwinrender.h"

#include <cairo.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <thread>
#include <string>
#include <algorithm>
#include <vector>

namespace {

// The colour of a pixel of an RGB image surface, as 0xRRGGBB.
uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
}

// A visible pop-up of a window class of its own, painted by `proc`.
HWND PopupOfItsOwnClass(WNDPROC proc, const char* className, int width, int height) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  if (!RegisterClassA(&wc)) return NULL;
  return CreateWindowExA(0, className, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, NULL, NULL, NULL, NULL);
}

class Gdi : public ::testing::Test {
 protected:
  void SetUp() override {
    QorPlatformResetForTests();
    dc = CreateCompatibleDC(NULL);
  }
  void TearDown() override {
    DeleteDC(dc);
    QorPlatformResetForTests();
  }
  std::vector<std::string> Drawn() const {
    std::vector<std::string> lines;
    for (const QorDrawRecord& r : QorDCDrawing(dc)) lines.push_back(r.Text());
    return lines;
  }
  HDC dc = NULL;
};

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeWindow(int width, int height) {
  static const ATOM atom = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "QorGdiTestWindow";
    return RegisterClassA(&wc);
  }();
  EXPECT_NE(atom, 0);
  return CreateWindowExA(0, "QorGdiTestWindow", "w", WS_POPUP, 0, 0, width, height, NULL, NULL, NULL, NULL);
}

TEST_F(Gdi, FontMetricsFollowOneRule) {
  struct Case { LONG height, width, weight; LONG tmHeight, tmAveCharWidth, tmInternalLeading; } cases[] = {
      {-11, 0, FW_NORMAL, 13, 6, 2},   // the dialog font: the 6 x 13 base units
      {0, 0, FW_DONTCARE, 13, 6, 2},   // 0 is the default height
      {-22, 0, FW_NORMAL, 26, 12, 4},  // widths scale with the height
      {13, 0, FW_NORMAL, 13, 7, 0},    // positive: the cell height
      {-11, 0, FW_BOLD, 13, 7, 2},     // bold: one pixel wider per character
      {-11, 9, FW_NORMAL, 13, 9, 2},   // an explicit width wins
      {INT_MIN, 0, FW_NORMAL, 120000, 54545, 20000},   // clamped, no overflow
  };
  for (const Case& c : cases) {
    LOGFONTA lf{};
    lf.lfHeight = c.height;
    lf.lfWidth = c.width;
    lf.lfWeight = c.weight;
    TEXTMETRICA tm;
    QorFontMetrics(lf, &tm);
    EXPECT_EQ(tm.tmHeight, c.tmHeight) << c.height;
    EXPECT_EQ(tm.tmAveCharWidth, c.tmAveCharWidth) << c.height << " " << c.weight;
    EXPECT_EQ(tm.tmInternalLeading, c.tmInternalLeading) << c.height;
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  }
}

TEST_F(Gdi, TextExtentAddsTheLettersInTheSelectedFont) {
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "Gr\xC3\xB6\xC3\x9F" "e", 7, &size));   // "Größe": ö and ß are letters
  EXPECT_EQ(size.cx, 29);
  EXPECT_EQ(size.cy, 13);
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "abcdef", 2, &size));   // only the first `count` bytes
  EXPECT_EQ(size.cx, 11);
  // Narrow and wide letters; the letters keep the font's average width.
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "iiii", 4, &size));
  EXPECT_EQ(size.cx, 9);
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "mmmm", 4, &size));
  EXPECT_EQ(size.cx, 34);
  const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  ASSERT_TRUE(GetTextExtentPoint32A(dc, letters, 52, &size));
  EXPECT_EQ(size.cx, 52 * 6);
  // A fixed-pitch font: every character its average width.
  HFONT fixed = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            PROOF_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  HGDIOBJ previous = SelectObject(dc, fixed);
  for (const char* text : {"iiii", "mmmm"}) {
    ASSERT_TRUE(GetTextExtentPoint32A(dc, text, 4, &size));
    EXPECT_EQ(size.cx, 24) << text;
  }
  SelectObject(dc, previous);
  EXPECT_TRUE(DeleteObject(fixed));

  HFONT bold = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           PROOF_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
  HGDIOBJ old = SelectObject(dc, bold);
  EXPECT_EQ(old, GetStockObject(SYSTEM_FONT));   // a DC starts with the system font
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "abcde", 5, &size));
  EXPECT_EQ(size.cx, 33);   // the average 7
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  char face[LF_FACESIZE];
  EXPECT_EQ(GetTextFaceA(dc, sizeof face, face), 13);
  EXPECT_STREQ(face, "MS Sans Serif");
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(bold));
}

TEST_F(Gdi, LogFontRoundTripsThroughGetObject) {
  LOGFONTA in{};
  in.lfHeight = -16;
  in.lfWeight = FW_BOLD;
  in.lfItalic = TRUE;
  in.lfUnderline = TRUE;
  in.lfCharSet = SYMBOL_CHARSET;
  in.lfQuality = PROOF_QUALITY;
  in.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
  std::strcpy(in.lfFaceName, "Symbol");
  HFONT font = CreateFontIndirectA(&in);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetObjectA(font, 0, NULL), static_cast<int>(sizeof(LOGFONTA)));
  LOGFONTA out;
  std::memset(&out, 0x55, sizeof out);
  ASSERT_EQ(GetObjectA(font, sizeof out, &out), static_cast<int>(sizeof out));
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));

  // A face name of 40 characters is cut to 31 and NUL-terminated.
  HFONT longName = CreateFontA(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::string(40, 'x').c_str());
  ASSERT_EQ(GetObjectA(longName, sizeof out, &out), static_cast<int>(sizeof out));
  EXPECT_EQ(std::string(out.lfFaceName), std::string(31, 'x'));

  ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof out, &out), static_cast<int>(sizeof out));
  EXPECT_STREQ(out.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(out.lfHeight, -11);
  DeleteObject(font);
  DeleteObject(longName);
}

TEST_F(Gdi, DrawTextLaysOutByFormat) {
  struct Case {
    const char* text;
    UINT format;
    RECT rect;
    int result;
    std::vector<std::string> drawn;
  } cases[] = {
      {"abc", DT_LEFT, {10, 20, 110, 60}, 13, {"DrawText 10,20 \"abc\""}},
      {"abc", DT_CENTER, {10, 20, 110, 60}, 13, {"DrawText 51,20 \"abc\""}},
      {"abc", DT_RIGHT, {10, 20, 110, 60}, 13, {"DrawText 93,20 \"abc\""}},   // 17 wide
      // DT_VCENTER / DT_BOTTOM work on single lines and return the text bottom's offset
      {"abc", DT_SINGLELINE | DT_VCENTER | DT_CENTER, {10, 20, 110, 60}, 26, {"DrawText 51,33 \"abc\""}},
      {"abc", DT_SINGLELINE | DT_BOTTOM, {10, 20, 110, 60}, 40, {"DrawText 10,47 \"abc\""}},
      {"abc", DT_VCENTER, {10, 20, 110, 60}, 13, {"DrawText 10,20 \"abc\""}},
      // prefixes
      {"&File", 0, {0, 0, 100, 20}, 13, {"DrawText 0,0 \"File\""}},
      {"Save && E&xit&", 0, {0, 0, 100, 20}, 13, {"DrawText 0,0 \"Save & Exit\""}},
      {"&File", DT_NOPREFIX, {0, 0, 100, 20}, 13, {"DrawText 0,0 \"&File\""}},
      // lines and word breaks
      {"a\r\nbb\n\nc", 0, {0, 0, 100, 20}, 52, {"DrawText 0,0 \"a\"", "DrawText 0,13 \"bb\"", "DrawText 0,39 \"c\""}},
      {"a\nb", DT_SINGLELINE, {0, 0, 100, 20}, 13, {"DrawText 0,0 \"a\nb\""}},
      {"one two three", DT_WORDBREAK, {0, 0, 50, 40}, 26, {"DrawText 0,0 \"one two\"", "DrawText 0,13 \"three\""}},
      {"unbreakable word", DT_WORDBREAK, {0, 0, 30, 40}, 26, {"DrawText 0,0 \"unbreakable\"", "DrawText 0,13 \"word\""}},
      // ellipsis
      {"abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 42, 13}, 13, {"DrawText 0,0 \"abcdef...\""}},
      {"abcdefg", DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 42, 13}, 13, {"DrawText 0,0 \"abcdefg\""}},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F" "abc", DT_END_ELLIPSIS, {0, 0, 36, 13}, 13,
       {"DrawText 0,0 \"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F...\""}},   // cut between code points
      {"", DT_SINGLELINE, {0, 0, 42, 13}, 0, {}},
  };
  for (const Case& c : cases) {
    HDC memory = CreateCompatibleDC(NULL);
    RECT rect = c.rect;
    EXPECT_EQ(DrawTextA(memory, c.text, -1, &rect, c.format), c.result) << c.text;
    EXPECT_TRUE(EqualRect(&rect, &c.rect)) << c.text;
    std::vector<std::string> drawn;
    for (const QorDrawRecord& r : QorDCDrawing(memory)) drawn.push_back(r.Text());
    EXPECT_EQ(drawn, c.drawn) << c.text;
    DeleteDC(memory);
  }
}

TEST_F(Gdi, DrawTextCalcRectMeasuresWithoutDrawing) {
  struct Case { const char* text; UINT format; RECT in; RECT out; int result; } cases[] = {
      {"abc\nlonger", 0, {5, 5, 10, 10}, {5, 5, 34, 31}, 26},                // widened to the widest line
      {"one two three", DT_WORDBREAK, {0, 0, 50, 0}, {0, 0, 36, 26}, 26},    // wrapped at the width
      {"a&&b&c", DT_SINGLELINE, {0, 0, 100, 100}, {0, 0, 23, 13}, 13},      // prefixes do not count
      {"abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 42, 0}, {0, 0, 39, 13}, 13},
      {"", 0, {3, 4, 50, 50}, {3, 4, 3, 4}, 0},
  };
  for (const Case& c : cases) {
    RECT rect = c.in;
    EXPECT_EQ(DrawTextA(dc, c.text, -1, &rect, c.format | DT_CALCRECT), c.result) << c.text;
    EXPECT_TRUE(EqualRect(&rect, &c.out)) << c.text << ": " << rect.left << "," << rect.top << "," << rect.right
                                          << "," << rect.bottom;
  }
  EXPECT_TRUE(Drawn().empty());
  // Counted text: only the first bytes.
  RECT rect{0, 0, 0, 0};
  EXPECT_EQ(DrawTextA(dc, "abcdef", 3, &rect, DT_CALCRECT | DT_SINGLELINE), 13);
  EXPECT_EQ(rect.right, 17);
}

TEST_F(Gdi, DrawingIsRecordedWithArgumentsAndColours) {
  SetTextColor(dc, RGB(255, 0, 0));
  EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  TextOutA(dc, 10, 20, "abc", 3);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, 1, 2, NULL);
  LineTo(dc, 3, 4);
  RECT r{0, 0, 8, 6};
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  FillRect(dc, &r, brush);
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));   // a system-colour brush value
  POINT triangle[] = {{0, 0}, {4, 0}, {0, 3}};
  Polygon(dc, triangle, 3);
  HDC source = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 16, 14);
  HGDIOBJ oldBitmap = SelectObject(source, bitmap);
  BitBlt(dc, 1, 1, 16, 14, source, 0, 0, SRCCOPY);
  SelectObject(source, oldBitmap);
  DeleteDC(source);
  DrawIcon(dc, 5, 6, LoadIconA(NULL, IDI_WARNING));

  std::vector<std::string> expected = {
      "TextOut 10,20 \"abc\"",
      "LineTo 1,2 3,4",
      "FillRect 0,0,8,6 #008000",
      "FillRect 0,0,8,6 #ffffff",
      "Polygon 0,0 4,0 0,3",
      "BitBlt 1,1 16,14 bitmap 16x14 0,0 SRCCOPY",
      "Polygon 21,6 37,37 5,37",   // the system's warning icon: a triangle with "!"
      "DrawText 18,11 \"!\"",
      "DrawIcon 5,6 32x32",
  };
  EXPECT_EQ(Drawn(), expected);
  std::vector<QorDrawRecord> records = QorDCDrawing(dc);
  EXPECT_EQ(records[0].color, RGB(255, 0, 0));
  EXPECT_EQ(records[1].color, RGB(0, 0, 255));
  EXPECT_EQ(records[2].color, RGB(0, 128, 0));
  SelectObject(dc, oldPen);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(Gdi, FrameControlsAndEdgesAdjustTheRectangle) {
  RECT r{0, 0, 20, 20};
  EXPECT_TRUE(DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
  EXPECT_TRUE(SameRect(r, {2, 2, 18, 18}));
  RECT thin{0, 0, 20, 20};
  EXPECT_TRUE(DrawEdge(dc, &thin, BDR_SUNKENOUTER, BF_LEFT | BF_TOP | BF_ADJUST));
  EXPECT_TRUE(SameRect(thin, {1, 1, 20, 20}));
  RECT check{0, 0, 13, 13};
  EXPECT_TRUE(DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
  EXPECT_FALSE(DrawFrameControl(dc, &check, 9, 0));
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"DrawEdge 0,0,20,20 0xa 0x200f", "DrawEdge 0,0,20,20 0x2 0x2003",
                                               "DrawFrameControl 0,0,13,13 button 0x400"}));
}

// Paints a red square at its top left, then, drawing with cairo itself
// moved 20 to the right and clipped to 5 wide, fills the same square blue.
LRESULT CALLBACK SquaresProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
  static HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
  PAINTSTRUCT ps;
  HDC paint = BeginPaint(hwnd, &ps);
  const RECT square{0, 0, 10, 10};
  FillRect(paint, &square, red);
  QorDCDrawCairo(paint, [&](cairo_t* cr) {
    cairo_translate(cr, 20, 0);
    cairo_rectangle(cr, 0, 0, 5, 10);
    cairo_clip(cr);
    FillRect(paint, &square, blue);
  });
  EndPaint(hwnd, &ps);
  return 0;
}

// Solid rectangles go straight into the pixels where they can: where the
// context of the paint was moved and clipped before, and where a window's
// own cairo drawing moves and clips it in the middle of the paint.
TEST_F(Gdi, FillsLandWhereTheContextPutsThem) {
  HWND window = PopupOfItsOwnClass(SquaresProc, "QorGdiSquares", 40, 12);
  ASSERT_NE(window, nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 50, 20);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, 3, 2);
  cairo_rectangle(cr, 0, 0, 40, 8);   // cuts the squares' last two rows
  cairo_clip(cr);
  EXPECT_TRUE(QorPaintWindow(window, cr, nullptr));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  auto at = [&](int x, int y) { return PixelAt(surface, x, y); };
  const uint32_t white = 0xFFFFFF, red = 0xFF0000, blue = 0x0000FF;
  const struct {
    int x, y;
    uint32_t colour;
  } expected[] = {{3, 2, red}, {12, 9, red}, {12, 10, white}, {2, 2, white}, {13, 5, white},
                  {23, 2, blue}, {27, 9, blue}, {28, 5, white}, {27, 10, white}, {22, 5, white}};
  for (const auto& e : expected) EXPECT_EQ(at(e.x, e.y), e.colour) << e.x << "," << e.y;
  cairo_surface_destroy(surface);
  DestroyWindow(window);
}

// Three fields: the selection's colour, white, white again; a focus frame
// in each, the third drawn twice.
LRESULT CALLBACK FocusFramesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC paint = BeginPaint(hwnd, &ps);
  const RECT chosen{0, 0, 20, 20}, plain{20, 0, 60, 20};
  FillRect(paint, &chosen, GetSysColorBrush(COLOR_HIGHLIGHT));
  FillRect(paint, &plain, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (const RECT& frame : {RECT{3, 3, 17, 17}, RECT{23, 3, 37, 17}, RECT{43, 3, 57, 17}}) DrawFocusRect(paint, &frame);
  const RECT again{43, 3, 57, 17};
  DrawFocusRect(paint, &again);
  EndPaint(hwnd, &ps);
  return 0;
}

// A focus frame shows on any background, as the inverted dots of Windows
// do: light on the selection's dark colour (a pressed tab with the focus
// showed black dots on it, which nobody sees), dark on white; drawn again
// in the same place, it takes itself away.
TEST_F(Gdi, AFocusFrameShowsOnAnyBackgroundAndTwiceTakesItselfAway) {
  HWND window = PopupOfItsOwnClass(FocusFramesProc, "QorGdiFocusFrames", 60, 20);
  ASSERT_NE(window, nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 60, 20);
  cairo_t* cr = cairo_create(surface);
  EXPECT_TRUE(QorPaintWindow(window, cr, nullptr));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  auto at = [&](int x, int y) { return PixelAt(surface, x, y); };
  // How far a pixel lies from a colour: the sum of its channels' differences.
  auto apart = [](uint32_t pixel, COLORREF colour) {
    return std::abs(static_cast<int>(pixel >> 16 & 0xFF) - GetRValue(colour)) +
           std::abs(static_cast<int>(pixel >> 8 & 0xFF) - GetGValue(colour)) +
           std::abs(static_cast<int>(pixel & 0xFF) - GetBValue(colour));
  };
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), white = RGB(255, 255, 255);
  // The most any pixel of a frame's top edge stands apart from its field.
  auto contrast = [&](int left, COLORREF field) {
    int most = 0;
    for (int x = left; x < left + 14; ++x) most = std::max(most, apart(at(x, 3), field));
    return most;
  };
  EXPECT_GE(contrast(3, highlight), 300) << "on the selection's colour";
  EXPECT_GE(contrast(23, white), 300) << "on white";
  EXPECT_EQ(contrast(43, white), 0) << "drawn twice";
  cairo_surface_destroy(surface);
  DestroyWindow(window);
}

// A window given a rectangular region (SetWindowRgn) paints, and takes the
// mouse, only inside it: a lower sibling that overlaps a higher one (and
// so paints over it) shows the higher one where its region leaves it out;
// without a region again, it covers it.
TEST_F(Gdi, AWindowRegionLimitsWhereAWindowPaintsAndTakesTheMouse) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "QorGdiRed";
  wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
  ASSERT_NE(RegisterClassA(&wc), 0);
  wc.lpszClassName = "QorGdiBlue";
  wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND parent = CreateWindowExA(0, "QorGdiRed", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, NULL, NULL, NULL, NULL);
  HWND row = CreateWindowExA(0, "QorGdiRed", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 10, parent, NULL, NULL, NULL);
  HWND page = CreateWindowExA(0, "QorGdiBlue", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, parent, NULL, NULL, NULL);
  auto colourAt = [&](int x, int y) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
    cairo_t* cr = cairo_create(surface);
    QorPaintWindow(parent, cr, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const uint32_t colour = PixelAt(surface, x, y);
    cairo_surface_destroy(surface);
    return colour;
  };
  const uint32_t red = 0xFF0000, blue = 0x0000FF;
  EXPECT_EQ(colourAt(5, 5), blue);   // the page covers the row
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), row);
  ASSERT_TRUE(SetWindowRgn(page, CreateRectRgn(0, 10, 40, 40), TRUE));
  RECT box{};
  EXPECT_EQ(GetWindowRgnBox(page, &box), SIMPLEREGION);
  EXPECT_EQ(box.top, 10);
  EXPECT_EQ(colourAt(5, 5), red);
  EXPECT_EQ(colourAt(5, 20), blue);
  // The page takes the mouse only in its region (the row above is made
  // to let it through, as a tab control's row beside its tabs does).
  ShowWindow(row, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), parent);
  EXPECT_EQ(WindowFromPoint(POINT{5, 20}), page);
  ASSERT_TRUE(SetWindowRgn(page, NULL, TRUE));
  EXPECT_EQ(GetWindowRgnBox(page, &box), ERROR);
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), page);
  ShowWindow(row, SW_SHOW);
  EXPECT_EQ(colourAt(5, 5), blue);
  DestroyWindow(parent);
}

// Draws each of a few words on its own row of 16 pixels, in the dialogs'
// font, where the real face runs wider than the font's metrics, into a box
// exactly its measured width (not clipped there, so that what runs over
// shows): the words are narrowed to their metric width.
const char* const kNarrowWords[] = {"vorh.sigma", "Normalkraft", "MN/m\xC2\xB2", "zul.sigma r", "Festigkeitsklasse",
                                    "1:Sturz Innent\xC3\xBCr", "Bewehrtes Mauerwerk", "Ausgabesteuerung",
                                    "NAGE Stockwerksh\xC3\xB6he nicht definiert", "Teilfl\xC3\xA4\x63henpressung"};
const int kWordsLeft = 2;
LRESULT CALLBACK WordsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC paint = BeginPaint(hwnd, &ps);
  LOGFONTA lf{};
  lf.lfHeight = -11;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(paint, font);
  SetBkMode(paint, TRANSPARENT);
  int y = 0;
  for (const char* word : kNarrowWords) {
    SIZE size{};
    GetTextExtentPoint32A(paint, word, static_cast<int>(std::strlen(word)), &size);
    RECT row{kWordsLeft, y, kWordsLeft + size.cx, y + 16};
    DrawTextA(paint, word, -1, &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    y += 16;
  }
  SelectObject(paint, old);
  DeleteObject(font);
  EndPaint(hwnd, &ps);
  return 0;
}

// A word narrowed to the width its font's metrics give it keeps its letters
// together: no gap inside it is wider than its letters' own spacing (the
// glyphs placed for the full width and then squeezed fell a pixel apart:
// "vorh.sigm a"), and its ink ends inside the box it was measured for (the
// glyphs shaped narrower kept their whole-pixel advances, the line its
// natural width, and a control's edge cut its last letter: "Innent\xC3\xBC").
TEST_F(Gdi, NarrowedWordsKeepTheirLettersTogether) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = WordsProc;
  wc.lpszClassName = "QorGdiWords";
  ASSERT_NE(RegisterClassA(&wc), 0);
  const int rows = static_cast<int>(std::size(kNarrowWords));
  HWND window = CreateWindowExA(0, "QorGdiWords", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 16 * rows, NULL, NULL, NULL, NULL);
  ASSERT_NE(window, nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 16 * rows);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  EXPECT_TRUE(QorPaintWindow(window, cr, nullptr));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  for (int row = 0; row < rows; ++row) {
    // Columns with ink: a pixel darker than mid-grey.
    std::vector<bool> ink(200, false);
    for (int y = row * 16; y < row * 16 + 16; ++y) {
      const unsigned char* line = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
      for (int x = 0; x < 200; ++x) {
        const uint32_t p = reinterpret_cast<const uint32_t*>(line)[x];
        if (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 128) ink[static_cast<size_t>(x)] = true;
      }
    }
    int first = -1, last = -1, widest = 0, run = 0;
    for (int x = 0; x < 200; ++x) {
      if (!ink[static_cast<size_t>(x)]) {
        ++run;
        continue;
      }
      if (first >= 0) widest = std::max(widest, run);
      if (first < 0) first = x;
      last = x;
      run = 0;
    }
    ASSERT_GE(first, 0) << kNarrowWords[row];
    const std::string word = kNarrowWords[row];
    // A blank inside the word is the one place a wide gap belongs; between
    // letters the spacing leaves two columns at most.
    if (word.find(' ') == std::string::npos) {
      EXPECT_LE(widest, 2) << word;
    }
    SIZE size{};
    HDC dc = GetDC(window);
    LOGFONTA lf{};
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32A(dc, word.data(), static_cast<int>(word.size()), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(window, dc);
    EXPECT_LT(last, kWordsLeft + size.cx) << word << ": drawn past its box of " << size.cx;
  }
  cairo_surface_destroy(surface);
  DestroyWindow(window);
}

TEST_F(Gdi, WindowDrawingCollectsEveryDcOfTheWindowAndDiesWithIt) {
  HWND window = MakeWindow(200, 100);
  ASSERT_NE(window, nullptr);
  HDC first = GetDC(window);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(WindowFromDC(first), window);
  TextOutA(first, 1, 2, "one", 3);
  EXPECT_EQ(ReleaseDC(window, first), 1);
  EXPECT_FALSE(TextOutA(first, 1, 2, "late", 4));   // released: the handle is dead

  PAINTSTRUCT ps;
  HDC paint = BeginPaint(window, &ps);
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(ps.hdc, paint);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_TRUE(EqualRect(&ps.rcPaint, &client));
  TextOutA(paint, 3, 4, "two", 3);
  EXPECT_EQ(ReleaseDC(window, paint), 0);   // a paint DC ends with EndPaint
  EXPECT_TRUE(EndPaint(window, &ps));

  HDC memory = CreateCompatibleDC(NULL);
  TextOutA(memory, 0, 0, "elsewhere", 9);   // not the window's
  DeleteDC(memory);

  std::vector<std::string> drawn;
  for (const QorDrawRecord& r : QorWindowDrawing(window)) drawn.push_back(r.Text());
  EXPECT_EQ(drawn, (std::vector<std::string>{"TextOut 1,2 \"one\"", "TextOut 3,4 \"two\""}));
  QorClearDrawing(window);
  EXPECT_TRUE(QorWindowDrawing(window).empty());

  HDC open = GetWindowDC(window);
  TextOutA(open, 0, 0, "x", 1);
  EXPECT_EQ(QorWindowDrawing(window).size(), 1u);
  DestroyWindow(window);
  EXPECT_TRUE(QorWindowDrawing(window).empty());
  EXPECT_FALSE(TextOutA(open, 0, 0, "x", 1));   // the DC died with its window
  EXPECT_EQ(GetDC(window), nullptr);
}

TEST_F(Gdi, DeadAndMisusedHandlesFailCleanly) {
  HFONT font = CreateFontA(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  EXPECT_FALSE(DeleteObject(font));   // still selected: kept
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SelectObject(dc, font), nullptr);
  EXPECT_EQ(GetObjectA(font, 0, NULL), 0);
  EXPECT_EQ(GetObjectType(font), 0u);

  // Stock objects survive deletion; a bitmap cannot go into a window DC.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
  HDC screen = GetDC(NULL);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, NULL);
  EXPECT_EQ(SelectObject(screen, bitmap), nullptr);
  // A bitmap sits in one memory DC at a time.
  HDC other = CreateCompatibleDC(NULL);
  EXPECT_NE(SelectObject(dc, bitmap), nullptr);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  DeleteDC(other);
  EXPECT_EQ(ReleaseDC(NULL, screen), 1);

  // Handles of other kinds are refused.
  HMENU menu = CreateMenu();
  EXPECT_FALSE(DeleteObject(menu));
  EXPECT_EQ(SelectObject(dc, menu), nullptr);
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
  DestroyMenu(menu);

  HDC gone = CreateCompatibleDC(NULL);
  EXPECT_TRUE(DeleteDC(gone));
  EXPECT_FALSE(DeleteDC(gone));
  RECT r{0, 0, 1, 1};
  EXPECT_FALSE(TextOutA(gone, 0, 0, "x", 1));
  EXPECT_EQ(DrawTextA(gone, "x", 1, &r, 0), 0);
  EXPECT_EQ(SetTextColor(gone, 0), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(gone, LOGPIXELSX), 0);
  EXPECT_TRUE(QorDCDrawing(gone).empty());
}

// GDI objects may be deleted on one thread while another reads them: a
// reader holds what it looked up until it is done with it, so it reads the
// object whole or finds the handle dead, never freed memory (the sanitizer
// build shows a use after free here when the table hands out raw pointers).
TEST_F(Gdi, ObjectsDeletedMeanwhileAreReadWholeOrNotAtAll) {
  std::atomic<HGDIOBJ> current{nullptr};
  std::atomic<bool> done{false};
  std::thread deleter([&] {
    LOGFONTA lf = {};
    lf.lfHeight = -11;
    for (int i = 0; i < 100000; ++i) {
      HFONT font = CreateFontIndirectA(&lf);
      current.store(font);
      DeleteObject(font);
    }
    done = true;
  });
  while (!done) {
    LOGFONTA lf = {};
    if (GetObjectA(current.load(), sizeof lf, &lf) == (int)sizeof lf) {
      EXPECT_EQ(lf.lfHeight, -11);
    }
  }
  deleter.join();
}

// A bitmap's pixels come back as they were given, rows of bmWidthBytes; a
// bitmap made without pixels has none to give.
TEST_F(Gdi, BitmapBitsComeBackAsGiven) {
  // 3 x 2 at 8 bits: rows of 4 bytes (whole WORDs).
  const uint8_t rows[8] = {1, 2, 3, 0, 4, 5, 6, 0};
  std::vector<uint8_t> given(rows, rows + 8);
  HBITMAP bitmap = CreateBitmap(3, 2, 1, 8, given.data());
  std::vector<uint8_t> back(10, 0xEE);
  EXPECT_EQ(GetBitmapBits(bitmap, 10, back.data()), 8);
  EXPECT_TRUE(std::equal(rows, rows + 8, back.begin()));
  EXPECT_EQ(back[8], 0xEE);
  EXPECT_EQ(GetBitmapBits(bitmap, 3, back.data()), 3);   // a short buffer takes what fits
  EXPECT_EQ(GetBitmapBits(bitmap, 10, NULL), 0);
  HBITMAP empty = CreateBitmap(3, 2, 1, 32, NULL);
  EXPECT_EQ(GetBitmapBits(empty, 10, back.data()), 0);
  DeleteObject(bitmap);
  DeleteObject(empty);
  EXPECT_EQ(GetBitmapBits(bitmap, 10, back.data()), 0);
}

TEST_F(Gdi, SaveAndRestoreDcState) {
  SetTextColor(dc, RGB(1, 2, 3));
  int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  SetTextColor(dc, RGB(4, 5, 6));
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(7, 8, 9));
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_FALSE(RestoreDC(dc, 1));   // nothing saved any more
}

TEST_F(Gdi, NumbersColoursAndDeviceCaps) {
  struct Case { int a, b, c, result; } cases[] = {
      {8, 96, 72, 11},          // 8 pt at 96 dpi
      {7, 3, 2, 11},            // 10.5 rounds away from zero
      {-7, 3, 2, -11},
      {7, -3, -2, 11},
      {5, 1, 0, -1},            // division by zero
      {INT_MAX, 2, 1, -1},      // overflow
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(999), 0u);
  LOGBRUSH lb;
  ASSERT_EQ(GetObjectA(GetSysColorBrush(COLOR_BTNFACE), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(Gdi, ImageListsCountTheirImages) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 1, 4);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_EQ(ImageList_SetBkColor(list, GetSysColor(COLOR_WINDOW)), CLR_NONE);
  EXPECT_EQ(ImageList_GetBkColor(list), RGB(255, 255, 255));
  HICON icon = LoadIconA(NULL, IDI_WARNING);
  EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
  EXPECT_EQ(ImageList_AddIcon(list, icon), 1);
  HBITMAP strip = CreateBitmap(48, 16, 1, 8, NULL);   // three images side by side
  EXPECT_EQ(ImageList_Add(list, strip, NULL), 2);
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(0, 255, 0)), 5);
  EXPECT_EQ(ImageList_GetImageCount(list), 8);
  EXPECT_EQ(ImageList_ReplaceIcon(list, 7, icon), 7);
  EXPECT_EQ(ImageList_ReplaceIcon(list, 8, icon), -1);
  EXPECT_EQ(ImageList_Add(list, reinterpret_cast<HBITMAP>(icon), NULL), -1);   // not a bitmap
  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_FALSE(ImageList_Remove(list, 7));
  EXPECT_EQ(ImageList_GetImageCount(list), 7);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 16);
  EXPECT_TRUE(ImageList_Draw(list, 6, dc, 2, 3, ILD_TRANSPARENT));
  EXPECT_FALSE(ImageList_Draw(list, 7, dc, 2, 3, ILD_NORMAL));
  // Image 6 is the warning icon put at 7 before the first image went: it
  // shows as the system's warning icon.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Polygon 10,3 18,18 2,18", "DrawText 8,5 \"!\"",
                                                "ImageList_Draw 6 2,3 16x16 1"}));
  EXPECT_TRUE(ImageList_RemoveAll(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);

  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_EQ(ImageList_AddIcon(list, icon), -1);
  EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR8, 1, 1), nullptr);
  DeleteObject(strip);
}

TEST_F(Gdi, RectangleHelpers) {
  RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, far{30, 30, 40, 40}, empty{3, 3, 3, 8}, out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_TRUE(SameRect(out, {5, 5, 10, 10}));
  EXPECT_FALSE(IntersectRect(&out, &a, &far));
  EXPECT_TRUE(SameRect(out, {0, 0, 0, 0}));
  EXPECT_TRUE(UnionRect(&out, &a, &empty));   // empty rectangles do not count
  EXPECT_TRUE(EqualRect(&out, &a));
  EXPECT_FALSE(UnionRect(&out, &empty, &empty));
  RECT top{0, 0, 10, 4};
  EXPECT_TRUE(SubtractRect(&out, &a, &top));   // a full-width strip cuts
  EXPECT_TRUE(SameRect(out, {0, 4, 10, 10}));
  EXPECT_TRUE(SubtractRect(&out, &a, &b));     // a corner does not
  EXPECT_TRUE(EqualRect(&out, &a));
  EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));   // right and bottom are outside
  EXPECT_TRUE(IsRectEmpty(&empty));
  EXPECT_TRUE(IsRectEmpty(NULL));
  EXPECT_FALSE(InflateRect(NULL, 1, 1));
}

}  // namespace
