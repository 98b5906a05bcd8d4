#include <afxapp.h>
#include <afxwin.h>
#include <afxfixture.h>
#include <qwinbase.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The test program's own strings: id 101 also exists in the fixture module.
const AFX_STRING_ENTRY kStrings[] = {
    {101, "program 101"},
    {303, "program 303"},
};
AfxStringTableRegistrar s_strings(AfxGetStaticModuleState(), kStrings);

}  // namespace

// The fixture module has a class of this name as well.
class CSharedName : public CObject {
  DECLARE_DYNCREATE(CSharedName)
 public:
  CSharedName() = default;
};
IMPLEMENT_DYNCREATE(CSharedName, CObject)

namespace {

class ModuleState : public ::testing::Test {
 protected:
  void SetUp() override {
    QorPlatformResetForTests();
    ASSERT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  }
  void TearDown() override { QorPlatformResetForTests(); }
  CQorUIDriver& ui = CQorUIDriver::Instance();
};

CString LoadHere(UINT id) {
  CString text;
  return text.LoadString(id) ? text : CString("<missing>");
}

TEST_F(ModuleState, ProgramAndLibraryHaveTheirOwnStates) {
  AFX_MODULE_STATE* fixture = AfxFixtureModuleState();
  EXPECT_EQ(AfxGetStaticModuleState(), AfxGetAppModuleState());   // the program is the application
  EXPECT_NE(fixture, AfxGetAppModuleState());
  EXPECT_NE(fixture, AfxGetPlatformModuleState());
  EXPECT_EQ(fixture->m_strModuleName, "AfxFixture.so");
  EXPECT_EQ(AfxGetAppModuleState()->m_strModuleName, "test_qorafx");
  EXPECT_EQ(AfxGetPlatformModuleState()->m_strModuleName, "libqorafx.so");

  HINSTANCE handles[] = {AfxGetAppModuleState()->m_hCurrentInstanceHandle, fixture->m_hCurrentInstanceHandle,
                         AfxGetPlatformModuleState()->m_hCurrentInstanceHandle};
  for (HINSTANCE h : handles) ASSERT_NE(h, nullptr);
  EXPECT_NE(handles[0], handles[1]);
  EXPECT_NE(handles[1], handles[2]);
  EXPECT_EQ(AfxModuleStateFromHandle(handles[1]), fixture);
  EXPECT_EQ(AfxModuleStateFromHandle(handles[0]), AfxGetAppModuleState());
  EXPECT_EQ(AfxGetInstanceHandle(), handles[0]);
  {
    AFX_MANAGE_STATE(fixture);
    EXPECT_EQ(AfxGetInstanceHandle(), handles[1]);
    EXPECT_EQ(AfxGetResourceHandle(), handles[1]);
  }
}

TEST_F(ModuleState, StringTablesWithTheSameIdsStayApart) {
  struct Case { UINT id; const char* program; const char* fixture; } cases[] = {
      {101, "program 101", "fixture 101"},
      {202, "<missing>", "fixture 202"},
      {303, "program 303", "<missing>"},
      {404, "<missing>", "<missing>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadHere(c.id), c.program) << c.id;
    EXPECT_EQ(AfxFixtureLoadString(c.id), c.fixture) << c.id;   // switches inside the module
    EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState()) << "state restored after the call";
    AFX_MANAGE_STATE(AfxFixtureModuleState());
    EXPECT_EQ(LoadHere(c.id), c.fixture) << c.id;   // the current module decides, not the caller
  }
  CString kept("unchanged");
  EXPECT_FALSE(kept.LoadString(404));
  EXPECT_EQ(kept, "unchanged");
}

TEST_F(ModuleState, ManageStateRestoresOnScopeExitAndException) {
  AFX_MODULE_STATE* fixture = AfxFixtureModuleState();
  {
    AFX_MANAGE_STATE(fixture);
    EXPECT_EQ(AfxGetModuleState(), fixture);
    {
      AFX_MANAGE_STATE(AfxGetAppModuleState());
      EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
    }
    EXPECT_EQ(AfxGetModuleState(), fixture);
    try {
      AFX_MANAGE_STATE(AfxGetPlatformModuleState());
      throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(AfxGetModuleState(), fixture);
  }
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
}

TEST_F(ModuleState, ResourcesAreKeyedByKindAndId) {
  static const char dialog[] = "dialog 101";
  static const char rtf[] = "{\\rtf1}";
  AFX_MODULE_STATE* fixture = AfxFixtureModuleState();
  fixture->RegisterResource(RT_DIALOG, 101, dialog, sizeof dialog);
  fixture->RegisterResource("rtf", 7, rtf, sizeof rtf - 1);
  size_t size = 0;
  EXPECT_EQ(fixture->LookupResource(RT_DIALOG, 101, &size), dialog);
  EXPECT_EQ(size, sizeof dialog);
  EXPECT_EQ(fixture->LookupResource("#5", 101), dialog);   // "#5" is kind 5
  EXPECT_STREQ(fixture->LookupString(101), "fixture 101");   // same id, other kind
  EXPECT_EQ(fixture->LookupResource("RTF", 7, &size), rtf);
  EXPECT_EQ(size, sizeof rtf - 1);
  EXPECT_EQ(fixture->LookupResource(RT_RCDATA, 7), nullptr);
  EXPECT_EQ(AfxGetAppModuleState()->LookupResource(RT_DIALOG, 101), nullptr);

  AFX_MANAGE_STATE(fixture);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(101), RT_DIALOG), fixture->m_hCurrentResourceHandle);
  EXPECT_EQ(AfxFindResourceHandle("#101", RT_DIALOG), fixture->m_hCurrentResourceHandle);
}

TEST_F(ModuleState, RuntimeClassesBelongToTheirModule) {
  CRuntimeClass* here = CRuntimeClass::FromName("CSharedName");
  EXPECT_EQ(here, RUNTIME_CLASS(CSharedName));
  CRuntimeClass* there;
  {
    AFX_MANAGE_STATE(AfxFixtureModuleState());
    there = CRuntimeClass::FromName("CSharedName");
    CObject* object = CRuntimeClass::CreateObject("CSharedName");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), there);
    EXPECT_FALSE(object->IsKindOf(RUNTIME_CLASS(CSharedName)));
    delete object;
    EXPECT_EQ(CRuntimeClass::FromName("CWinApp"), RUNTIME_CLASS(CWinApp));   // platform classes
  }
  ASSERT_NE(there, nullptr);
  EXPECT_NE(there, here);
  EXPECT_STREQ(there->m_lpszClassName, "CSharedName");
  EXPECT_EQ(CRuntimeClass::FromName("CFileException"), RUNTIME_CLASS(CFileException));
}

TEST_F(ModuleState, ApplicationObjectAndMessageBoxCaption) {
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  EXPECT_EQ(AfxMessageBox("no app"), IDOK);
  {
    CWinApp app("Test App");
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STREQ(app.m_pszExeName, "test_qorafx");
    EXPECT_EQ(app.m_hInstance, AfxGetInstanceHandle());
    AfxMessageBox("with app", MB_YESNO | MB_ICONQUESTION);
    AfxMessageBox(303);
    AfxMessageBox(404);
    {
      // The library's application object registered itself in the library
      // while it loaded, although no state was switched then.
      AFX_MANAGE_STATE(AfxFixtureModuleState());
      ASSERT_NE(AfxGetApp(), nullptr);
      EXPECT_NE(AfxGetApp(), &app);
      EXPECT_STREQ(AfxGetApp()->m_pszExeName, "AfxFixture");
      AfxMessageBox(101, MB_OKCANCEL);
    }
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  CWinApp unnamed;
  EXPECT_STREQ(unnamed.m_pszAppName, "test_qorafx");

  struct Shown { const char* caption; const char* text; UINT type; } expected[] = {
      {"", "no app", MB_OK},
      {"Test App", "with app", MB_YESNO | MB_ICONQUESTION},
      {"Test App", "program 303", MB_OK},
      {"Test App", "", MB_OK},
      {"Fixture App", "fixture 101", MB_OKCANCEL},
  };
  const auto& boxes = ui.MessageBoxes();
  ASSERT_EQ(boxes.size(), std::size(expected));
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].caption, expected[i].caption) << i;
    EXPECT_EQ(boxes[i].text, expected[i].text) << i;
    EXPECT_EQ(boxes[i].type, expected[i].type) << i;
  }
}

// A window of the test program that answers the module state its WM_APP
// handler runs under.
class CProgramStateWnd : public CWnd {
 protected:
  LRESULT OnAskState(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(AfxGetModuleState()); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProgramStateWnd, CWnd)
  ON_MESSAGE(WM_APP, &CProgramStateWnd::OnAskState)
END_MESSAGE_MAP()

// A message reaches a window under the module of the window's instance,
// whatever module the sender runs in; the sender's state comes back.
TEST_F(ModuleState, MessagesRunUnderTheModuleOfTheirWindow) {
  AFX_MODULE_STATE* fixture = AfxFixtureModuleState();
  HWND page = AfxFixtureCreateStringPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(AfxGetModuleState(), AfxGetAppModuleState());

  // Sent from the program, as a host sends a click to a plug-in's page.
  EXPECT_EQ(reinterpret_cast<AFX_MODULE_STATE*>(::SendMessageA(page, WM_APP, 0, 0)), fixture);
  char caption[64] = {};
  ::GetWindowTextA(page, caption, sizeof caption);
  EXPECT_STREQ(caption, "fixture 101");
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  EXPECT_EQ(AfxSetModuleState(NULL), nullptr);   // the default, not the program's state set by hand

  // And the other way: a program window, sent from inside the module.
  CProgramStateWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "program", WS_POPUP, 0, 0, 50, 20, NULL, NULL));
  {
    AFX_MANAGE_STATE(fixture);
    EXPECT_EQ(reinterpret_cast<AFX_MODULE_STATE*>(wnd.SendMessage(WM_APP)), AfxGetAppModuleState());
    EXPECT_EQ(AfxGetModuleState(), fixture);
  }
  ::DestroyWindow(page);
  EXPECT_FALSE(::IsWindow(page));
}

TEST_F(ModuleState, ApplicationLetsMessagesPass) {
  CWinApp app;
  MSG msg{};
  EXPECT_FALSE(app.PreTranslateMessage(&msg));
  EXPECT_TRUE(app.IsKindOf(RUNTIME_CLASS(CWinThread)));
}

}  // namespace
