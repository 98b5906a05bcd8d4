/*
 * Tests of CWnd message handling and window lifetime, with a short CRect check at the end. Test
 * windows log into a shared vector, and each test compares the log with the order it expects.
 * CTestWnd inherits CBaseWnd's map, so the tests cover derived entries, inherited entries and
 * range entries. CReflectingCtrl takes reflected notifications ahead of its parent, and its log
 * pointer is pointed at the parent's log, so both write one sequence. The first test must register
 * s_registered before that message is sent, and the fixture resets s_classProcCalls before each
 * test.
 */
#include <afxwin.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Log = std::vector<std::string>;

enum {
  IDC_CHILD = 100,
  ID_CMD_BASE = 200,
  ID_CMD_OVERRIDDEN = 201,
  ID_CMD_RANGE_FIRST = 300,
  ID_CMD_RANGE_LAST = 309,
  WM_APP_ECHO = WM_APP + 1,
  WM_APP_ORDER = WM_APP + 2,
};

// Unsigned wraparound gives 4294966396 here and 4294966395 below, so the map has to match the full
// 32-bit code and not a truncated one.
const UINT NM_TEST = 0u - 900u;     // a 32-bit notification code
const UINT NM_TEST_EX = 0u - 901u;

// Stays 0 until the first test registers the message; ON_REGISTERED_MESSAGE refers to this
// variable, so the map uses the value it holds when the message arrives.
UINT s_registered = 0;

// A base window with handlers that a derived map inherits.
class CBaseWnd : public CWnd {
 public:
  // Filled by both the base and the derived handlers, so one vector shows which class answered.
  Log log;

 protected:
  // Chains to CWnd after logging so the default destroy work still runs.
  afx_msg void OnDestroy() {
    log.push_back("base destroy");
    CWnd::OnDestroy();
  }
  afx_msg void OnBaseCommand() { log.push_back("base command"); }
  afx_msg void OnOverridden() { log.push_back("base overridden"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_WM_DESTROY()
  ON_COMMAND(ID_CMD_BASE, &CBaseWnd::OnBaseCommand)
  ON_COMMAND(ID_CMD_OVERRIDDEN, &CBaseWnd::OnOverridden)
END_MESSAGE_MAP()

class CTestWnd : public CBaseWnd {
 public:
  BOOL exAnswer = FALSE;

 protected:
  // Logs the name passed at creation; CreateTop's name argument shows up here as "create main".
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    log.push_back(std::string("create ") + cs->lpszName);
    return CBaseWnd::OnCreate(cs);
  }
  afx_msg void OnSize(UINT type, int cx, int cy) {
    log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  afx_msg void OnTimer(UINT_PTR id) { log.push_back("timer " + std::to_string(id)); }
  // Encodes both parameters in the result: wParam 4 and lParam 2 give 42, and 1 and 2 give 12.
  afx_msg LRESULT OnEcho(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w * 10 + l); }
  afx_msg LRESULT OnOrder(WPARAM w, LPARAM) {
    log.push_back("order " + std::to_string(w));
    return 0;
  }
  // Adds 1000 to wParam, so a send with 1 returns 1001.
  afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { return static_cast<LRESULT>(w + 1000); }
  afx_msg void OnOverridden() { log.push_back("derived overridden"); }
  afx_msg void OnRange(UINT id) { log.push_back("range " + std::to_string(id)); }
  afx_msg void OnChildClicked() { log.push_back("clicked"); }
  // The 77 written through result becomes SendMessage's return value when no reflection handler
  // stops the notification first.
  afx_msg void OnChildNote(NMHDR* hdr, LRESULT* result) {
    log.push_back("notify " + std::to_string(hdr->idFrom));
    *result = 77;
  }
  // Returning FALSE lets routing go on to the ON_NOTIFY_RANGE entry for the same code; TRUE ends
  // routing here.
  afx_msg BOOL OnNotifyEx(UINT id, NMHDR*, LRESULT*) {
    log.push_back("notify ex " + std::to_string(id));
    return exAnswer;
  }
  afx_msg void OnNotifyRange(UINT id, NMHDR*, LRESULT*) { log.push_back("notify range " + std::to_string(id)); }
  DECLARE_MESSAGE_MAP()
};

// The ON_COMMAND for ID_CMD_OVERRIDDEN shadows the base entry with the same id; ID_CMD_BASE is
// still found in CBaseWnd's map, and the notify range covers ids 100 to 105.
BEGIN_MESSAGE_MAP(CTestWnd, CBaseWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_MESSAGE(WM_APP_ECHO, &CTestWnd::OnEcho)
  ON_MESSAGE(WM_APP_ORDER, &CTestWnd::OnOrder)
  ON_REGISTERED_MESSAGE(s_registered, &CTestWnd::OnRegistered)
  ON_COMMAND(ID_CMD_OVERRIDDEN, &CTestWnd::OnOverridden)
  ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, &CTestWnd::OnRange)
  ON_BN_CLICKED(IDC_CHILD, &CTestWnd::OnChildClicked)
  ON_NOTIFY(NM_TEST, IDC_CHILD, &CTestWnd::OnChildNote)
  ON_NOTIFY_EX(NM_TEST_EX, IDC_CHILD, &CTestWnd::OnNotifyEx)
  ON_NOTIFY_RANGE(NM_TEST_EX, IDC_CHILD, IDC_CHILD + 5, &CTestWnd::OnNotifyRange)
END_MESSAGE_MAP()

// A control class whose own map takes reflected notifications.
class CReflectingCtrl : public CWnd {
 public:
  // Has to be set before any notification is reflected, because the handlers dereference it
  // without checking.
  Log* log = nullptr;
  BOOL passOn = FALSE;

 protected:
  // Writing 5 and returning ends the notification at the control, so the parent's ON_NOTIFY entry
  // and its 77 are never reached.
  afx_msg void OnReflectedNotify(NMHDR*, LRESULT* result) {
    log->push_back("reflected notify");
    *result = 5;
  }
  // Returns TRUE to end routing, or FALSE when passOn is set so the parent's entries are also
  // tried.
  afx_msg BOOL OnReflectedNotifyEx(NMHDR*, LRESULT*) {
    log->push_back("reflected notify ex");
    return !passOn;
  }
  afx_msg void OnReflectedClick() { log->push_back("reflected click"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingCtrl, CWnd)
  ON_NOTIFY_REFLECT(NM_TEST, &CReflectingCtrl::OnReflectedNotify)
  ON_NOTIFY_REFLECT_EX(NM_TEST_EX, &CReflectingCtrl::OnReflectedNotifyEx)
  ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingCtrl::OnReflectedClick)
END_MESSAGE_MAP()

LRESULT SendNotify(HWND parent, HWND from, UINT id, UINT code) {
  // The header lives on this stack frame, which is enough because SendMessage returns only after
  // the notification has been handled.
  NMHDR hdr{from, id, code};
  return ::SendMessage(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr));
}

// A Win32 class of the test whose procedure counts what reaches it.
int s_classProcCalls = 0;
// Answers only WM_APP_ECHO and counts it, so the tests can see whether a message reached the class
// procedure or stopped in an MFC map.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_APP_ECHO) {
    ++s_classProcCalls;
    return 1;
  }
  return ::DefWindowProc(hwnd, msg, w, l);
}
// Registers the class and returns its name for CreateWindowEx.
const char* CountingClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = CountingProc;
  wc.lpszClassName = "QorCountingWnd";
  AfxRegisterClass(&wc);
  return "QorCountingWnd";
}

class WndTest : public QorTestFolder {
 protected:
  // Resets the counter because it is a global shared by all tests.
  void SetUp() override {
    QorTestFolder::SetUp();
    s_classProcCalls = 0;
  }
  // A top-level window of a class from AfxRegisterWndClass.
  void CreateTop(CWnd& wnd, const char* name = "top") {
    // AfxRegisterWndClass(0) supplies a class with no extra styles; a popup with no parent makes a
    // top-level window.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), name, WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
  }
};

TEST_F(WndTest, MessageMapReachesHandlersAndChainsToTheBase) {
  s_registered = ::RegisterWindowMessage("QorAfxTestMessage");
  CTestWnd wnd;
  CreateTop(wnd, "main");
  // A wrapper that created its window is the permanent entry for that handle.
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_EQ(wnd.log.front(), "create main");

  wnd.log.clear();
  // Moving the window to 120 x 80 sends WM_SIZE with type 0, which is logged as "size 0 120x80".
  wnd.MoveWindow(0, 0, 120, 80);
  EXPECT_EQ(wnd.log, Log({"size 0 120x80"}));
  EXPECT_EQ(wnd.SendMessage(WM_APP_ECHO, 4, 2), 42);
  EXPECT_EQ(wnd.SendMessage(s_registered, 1), 1001);

  // Commands: the derived entry wins, the base's entries still answer.
  wnd.log.clear();
  wnd.SendMessage(WM_COMMAND, ID_CMD_OVERRIDDEN);
  wnd.SendMessage(WM_COMMAND, ID_CMD_BASE);
  wnd.SendMessage(WM_COMMAND, ID_CMD_RANGE_LAST);
  // Id 310 lies one past the range, so no entry matches and OnCmdMsg reports it unhandled.
  EXPECT_FALSE(wnd.OnCmdMsg(ID_CMD_RANGE_LAST + 1, CN_COMMAND, NULL, NULL));
  EXPECT_EQ(wnd.log, Log({"derived overridden", "base command", "range 309"}));

  // Posted messages run in order; timers when the clock passes them.
  wnd.log.clear();
  // Posted messages only wait in the queue; nothing is logged until the pump runs them in order.
  for (WPARAM i = 1; i <= 3; ++i) wnd.PostMessage(WM_APP_ORDER, i);
  EXPECT_TRUE(wnd.log.empty());
  QorPumpMessages();
  wnd.SetTimer(7, 100);
  // A 100 ms timer with the clock moved 250 ms fires at 100 and 200, so it is logged twice.
  CQorUIDriver::Instance().AdvanceClock(250);
  EXPECT_EQ(wnd.log, Log({"order 1", "order 2", "order 3", "timer 7", "timer 7"}));

  wnd.log.clear();
  HWND hwnd = wnd.m_hWnd;
  // Only CBaseWnd handles WM_DESTROY, so a single entry is logged; the wrapper then loses its
  // handle and its place in the permanent map.
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.log, Log({"base destroy"}));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(WndTest, ControlNotificationsReachTheParentAfterReflection) {
  CTestWnd parent;
  CreateTop(parent);
  CReflectingCtrl child;
  child.log = &parent.log;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "child", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, IDC_CHILD));
  HWND hChild = child.m_hWnd;
  parent.log.clear();

  // Reflected notifications that the control handles stop there.
  EXPECT_EQ(SendNotify(parent.m_hWnd, hChild, IDC_CHILD, NM_TEST), 5);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_CLICKED), reinterpret_cast<LPARAM>(hChild));
  EXPECT_EQ(parent.log, Log({"reflected notify", "reflected click"}));

  // A control without a wrapper of its own: the parent's map answers.
  child.UnsubclassWindow();
  parent.log.clear();
  EXPECT_EQ(SendNotify(parent.m_hWnd, hChild, IDC_CHILD, NM_TEST), 77);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_CLICKED), reinterpret_cast<LPARAM>(hChild));
  EXPECT_EQ(parent.log, Log({"notify 100", "clicked"}));

  // An _EX handler that declines passes the notification on.
  ASSERT_TRUE(child.SubclassWindow(hChild));
  child.passOn = TRUE;
  parent.exAnswer = FALSE;
  parent.log.clear();
  SendNotify(parent.m_hWnd, hChild, IDC_CHILD, NM_TEST_EX);
  // With both _EX handlers returning FALSE, the notification goes from the control to the parent's
  // _EX entry and then to its range entry.
  EXPECT_EQ(parent.log, Log({"reflected notify ex", "notify ex 100", "notify range 100"}));
  parent.exAnswer = TRUE;
  parent.log.clear();
  // The parent's _EX handler now returns TRUE, so the range entry never runs.
  SendNotify(parent.m_hWnd, hChild, IDC_CHILD, NM_TEST_EX);
  EXPECT_EQ(parent.log, Log({"reflected notify ex", "notify ex 100"}));
}

TEST_F(WndTest, HandleMapGivesTemporaryAndPermanentWrappers) {
  HWND hwnd = ::CreateWindowEx(0, AfxRegisterWndClass(0), "plain", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                               AfxGetInstanceHandle(), NULL);
  ASSERT_NE(hwnd, nullptr);
  // A handle with no permanent wrapper gets a temporary plain CWnd, and asking again returns the
  // same object.
  CWnd* temp = CWnd::FromHandle(hwnd);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), temp);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  EXPECT_STREQ(temp->GetRuntimeClass()->m_lpszClassName, "CWnd");
  EXPECT_EQ(CWnd::FromHandle(NULL), nullptr);

  CWnd wnd;
  ASSERT_TRUE(wnd.Attach(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), &wnd);
  CWnd other;
  // The handle already has a permanent wrapper in wnd, so a second Attach fails.
  EXPECT_FALSE(other.Attach(hwnd));   // one permanent wrapper per window
  EXPECT_EQ(wnd.Detach(), hwnd);
  EXPECT_EQ(wnd.m_hWnd, nullptr);

  // A window destroyed behind an attached wrapper's back leaves it empty.
  ASSERT_TRUE(wnd.Attach(hwnd));
  ::DestroyWindow(hwnd);
  // Destroying the window directly still clears the wrapper's handle and removes it from the
  // handle map.
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);

  // A wrapper that dies destroys its window.
  HWND owned;
  {
    CWnd scoped;
    CreateTop(scoped);
    owned = scoped.m_hWnd;
  }
  // The wrapper's destructor destroyed the window it created when the scope ended.
  EXPECT_FALSE(::IsWindow(owned));
}

TEST_F(WndTest, SubclassedWindowsKeepTheirOwnProcedure) {
  HWND hwnd = ::CreateWindowEx(0, CountingClass(), "counted", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                               AfxGetInstanceHandle(), NULL);
  CWnd plain;
  ASSERT_TRUE(plain.SubclassWindow(hwnd));
  // Subclassing puts AfxWndProc in the window, and messages with no map entry are passed on to the
  // old procedure.
  EXPECT_EQ(::GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
  // No map entry: the message goes on to the class procedure.
  EXPECT_EQ(plain.SendMessage(WM_APP_ECHO), 1);
  EXPECT_EQ(s_classProcCalls, 1);

  // Detached without unsubclassing, the window still reaches its procedure.
  plain.Detach();
  // Detach leaves AfxWndProc in place, yet the message still reaches CountingProc, so the count
  // rises to 2.
  EXPECT_EQ(::SendMessage(hwnd, WM_APP_ECHO, 0, 0), 1);
  EXPECT_EQ(s_classProcCalls, 2);

  CTestWnd mapped;
  ASSERT_TRUE(mapped.SubclassWindow(hwnd));
  // CTestWnd's map answers WM_APP_ECHO itself (1 * 10 + 2), so the class procedure is not called
  // and the count stays at 2.
  EXPECT_EQ(mapped.SendMessage(WM_APP_ECHO, 1, 2), 12);
  EXPECT_EQ(s_classProcCalls, 2);
  EXPECT_EQ(mapped.UnsubclassWindow(), hwnd);
  // UnsubclassWindow puts back the procedure that was in place before mapped subclassed the
  // window.
  EXPECT_EQ(::GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&CountingProc));
  EXPECT_EQ(::SendMessage(hwnd, WM_APP_ECHO, 0, 0), 1);
}

// A heap wrapper that deletes itself once its window is gone.
class CSelfDeletingWnd : public CWnd {
 public:
  // Reports its own deletion through the caller's flag, because the object is gone by the time the
  // test checks.
  explicit CSelfDeletingWnd(bool* deleted) : m_deleted(deleted) {}
  ~CSelfDeletingWnd() override { *m_deleted = true; }
  // Only valid for objects made with new; a stack instance would be deleted twice.
  void PostNcDestroy() override { delete this; }

 private:
  bool* m_deleted;
};

TEST_F(WndTest, PostNcDestroyRunsAfterTheLastMessage) {
  bool deleted = false;
  CWnd parent;
  CreateTop(parent);
  auto* child = new CSelfDeletingWnd(&deleted);
  ASSERT_TRUE(child->Create(AfxRegisterWndClass(0), "", WS_VISIBLE, CRect(0, 0, 5, 5), &parent, IDC_CHILD));
  // Destroying the parent destroys the child as well, and the child's PostNcDestroy deletes the
  // wrapper, which sets the flag.
  parent.DestroyWindow();   // children go with it
  EXPECT_TRUE(deleted);
}

// A handler that throws: the user is told, the window system goes on.
class CThrowingWnd : public CWnd {
 protected:
  // Never returns normally, so the map's dispatch code has to catch the exception.
  afx_msg LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowResourceException(); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
  ON_MESSAGE(WM_APP_ECHO, &CThrowingWnd::OnThrow)
END_MESSAGE_MAP()

TEST_F(WndTest, ExceptionsInHandlersAreReportedNotPropagated) {
  CThrowingWnd wnd;
  CreateTop(wnd);
  // The exception shows as one message box and a result of 0, and the window is not destroyed.
  EXPECT_EQ(wnd.SendMessage(WM_APP_ECHO), 0);
  ASSERT_EQ(CQorUIDriver::Instance().MessageBoxes().size(), 1u);
  EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
}

TEST_F(WndTest, StylesOwnersAndGeometry) {
  CWnd top;
  CreateTop(top);
  CWnd child;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "", WS_VISIBLE, CRect(10, 20, 60, 40), &top, IDC_CHILD));
  EXPECT_EQ(child.GetDlgCtrlID(), IDC_CHILD);
  EXPECT_EQ(top.GetDlgItem(IDC_CHILD), &child);
  EXPECT_EQ(top.GetDescendantWindow(IDC_CHILD), &child);
  EXPECT_EQ(child.GetParent(), &top);
  EXPECT_EQ(child.GetTopLevelParent(), &top);
  EXPECT_TRUE(top.IsChild(&child));
  // A child cannot own a pop-up: its top-level parent does.
  EXPECT_EQ(CWnd::GetSafeOwner(&child), &top);
  // No main window: the active window (the top-level one just made).
  EXPECT_EQ(CWnd::GetSafeOwner(NULL), CWnd::GetActiveWindow());

  EXPECT_TRUE(child.ModifyStyle(0, WS_BORDER));
  // Adding a style bit that is already set returns FALSE.
  EXPECT_FALSE(child.ModifyStyle(0, WS_BORDER));   // nothing changes
  EXPECT_TRUE(child.GetStyle() & WS_BORDER);
  // SWP_FRAMECHANGED is passed so the extended edge is applied to the frame along with the style
  // bit.
  EXPECT_TRUE(child.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED));
  EXPECT_TRUE(child.GetExStyle() & WS_EX_CLIENTEDGE);

  CRect rc;
  child.GetWindowRect(&rc);
  top.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(10, 20, 60, 40));
  // SWP_NOSIZE moves the window without resizing it, so the 50 x 20 size from the first rectangle
  // is kept.
  child.SetWindowPos(NULL, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  child.GetWindowRect(&rc);
  top.ScreenToClient(&rc);
  EXPECT_EQ(rc.TopLeft(), CPoint(5, 6));
  EXPECT_EQ(rc.Size(), CSize(50, 20));

  child.SetWindowText("text");
  CString text;
  child.GetWindowText(text);
  EXPECT_EQ(text, "text");
  EXPECT_EQ(child.GetWindowTextLength(), 4);
}

// The handle maps belong to the UI thread: another thread finds no wrapper
// and cannot detach one.
TEST_F(WndTest, HandleMapsRefuseAnotherThread) {
  CWnd top;
  CreateTop(top);
  HWND hwnd = top.m_hWnd;
  // This thread did not create the window, so it finds no wrapper for the handle and cannot detach
  // it.
  std::thread([&top, hwnd] {
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(top.Detach(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
  }).join();
  // The failed Detach on the other thread left the wrapper and its map entry as they were.
  EXPECT_EQ(top.m_hWnd, hwnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &top);
}

// A module's window classes and wrapper factories go with the module: after
// it is unloaded nothing leads into its code, and the factories it replaced
// are back.
TEST_F(WndTest, UnloadingAModuleReleasesItsClassesAndWrapperFactories) {
  std::string path = QorFromOsPath(QorTestBinDir()) + "\\UnloadFixture.so";
  HMODULE lib = LoadLibraryA(path.c_str());
  ASSERT_TRUE(lib) << path;
  auto create = reinterpret_cast<HWND (*)(int)>(GetProcAddress(lib, "UnloadFixtureCreate"));
  auto instanceOf = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(lib, "UnloadFixtureInstance"));
  ASSERT_TRUE(create && instanceOf);
  HINSTANCE instance = instanceOf();
  // The argument 0 makes a window of the module's own class "FixtureCtl", and 1 one of the class
  // "FixtureGlobal"; the plain Button below picks up the button wrapper factory the module
  // installs.
  HWND local = create(0), global = create(1);
  HWND button = ::CreateWindowExA(0, "Button", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(local && global && button);
  EXPECT_STREQ(CWnd::FromHandle(local)->GetRuntimeClass()->m_lpszClassName, "CFixtureCtl");
  EXPECT_STREQ(CWnd::FromHandle(button)->GetRuntimeClass()->m_lpszClassName, "CFixtureButton");
  EXPECT_EQ(::SendMessageA(global, WM_USER, 0, 0), 42);

  // After the unload neither class can be found or used, the windows left over fall back to
  // DefWindowProc, and the wrappers go back to CWnd and CButton.
  ASSERT_TRUE(FreeLibrary(lib));
  WNDCLASSA wc = {};
  EXPECT_FALSE(::GetClassInfoA(instance, "FixtureCtl", &wc));
  EXPECT_FALSE(::GetClassInfoA(NULL, "FixtureGlobal", &wc));
  EXPECT_EQ(::CreateWindowExA(0, "FixtureGlobal", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL), nullptr);
  for (HWND left : {local, global}) {
    EXPECT_EQ(::SendMessageA(left, WM_USER, 0, 0), 0) << "the window's procedure is DefWindowProc now";
    EXPECT_STREQ(CWnd::FromHandle(left)->GetRuntimeClass()->m_lpszClassName, "CWnd");
  }
  EXPECT_STREQ(CWnd::FromHandle(button)->GetRuntimeClass()->m_lpszClassName, "CButton");
  // Each of the three windows is destroyed, so none outlives the test.
  for (HWND hwnd : {local, global, button}) EXPECT_TRUE(::DestroyWindow(hwnd));
}

// Each value can be checked by hand, for example the 20 x 40 rectangle centred at (20, 40).
TEST(RectTest, MembersFollowWin32) {
  CRect r(10, 20, 30, 60);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  // Right and bottom edges are exclusive, so x = 30 falls outside.
  EXPECT_FALSE(r.PtInRect(CPoint(30, 40)));   // right edge is outside
  CRect moved = r + CPoint(1, 2);
  EXPECT_EQ(moved, CRect(11, 22, 31, 62));
  CRect inflated = r;
  inflated.InflateRect(1, 2);
  // InflateRect(1, 2) grows each side, giving (9, 18, 31, 62); DeflateRect(1, 2, 3, 4) then
  // shrinks left, top, right and bottom separately, giving (10, 20, 28, 58).
  EXPECT_EQ(inflated, CRect(9, 18, 31, 62));
  inflated.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(inflated, CRect(10, 20, 28, 58));
  CRect none;
  // The two rectangles only share the edge at x = 5, so they do not intersect, and the result is
  // left empty.
  EXPECT_FALSE(none.IntersectRect(CRect(0, 0, 5, 5), CRect(5, 0, 9, 5)));
  EXPECT_TRUE(none.IsRectNull());
  EXPECT_EQ(r & CRect(0, 0, 15, 25), CRect(10, 20, 15, 25));
  EXPECT_EQ(r | CRect(), r);   // empty rectangles do not count
  CRect flipped(30, 60, 10, 20);
  EXPECT_TRUE(flipped.IsRectEmpty());
  flipped.NormalizeRect();
  EXPECT_EQ(flipped, r);
  // The low word of MAKELPARAM(-5, 7) is read back as a signed value, so x comes back as -5.
  EXPECT_EQ(CPoint(MAKELPARAM(-5, 7)), CPoint(-5, 7));
  EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
}

}  // namespace
