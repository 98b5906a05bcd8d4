#include <afxapp.h>
#include <afxobj.h>
#include <qwinbase.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

class CMyBase : public CObject {
  DECLARE_DYNAMIC(CMyBase)
 public:
  CMyBase() = default;
};
IMPLEMENT_DYNAMIC(CMyBase, CObject)

class CMyDlg : public CMyBase {
  DECLARE_DYNCREATE(CMyDlg)
 protected:
  CMyDlg() = default;   // dynamic creation reaches protected constructors
 public:
  int m_value = 42;
};
IMPLEMENT_DYNCREATE(CMyDlg, CMyBase)

class CMyItem : public CObject {
  DECLARE_SERIAL(CMyItem)
 public:
  CMyItem() = default;
};
IMPLEMENT_SERIAL(CMyItem, CObject, 2)

namespace {

TEST(RuntimeClass, NamesArePlainAndKindFollowsTheChain) {
  CObject* dlg = CRuntimeClass::CreateObject("CMyDlg");
  ASSERT_NE(dlg, nullptr);
  EXPECT_STREQ(dlg->GetRuntimeClass()->m_lpszClassName, "CMyDlg");
  EXPECT_EQ(dlg->GetRuntimeClass()->m_nObjectSize, (int)sizeof(CMyDlg));
  EXPECT_EQ(static_cast<CMyDlg*>(dlg)->m_value, 42);

  struct Case { CRuntimeClass* cls; bool kind; } cases[] = {
      {RUNTIME_CLASS(CMyDlg), true}, {RUNTIME_CLASS(CMyBase), true}, {RUNTIME_CLASS(CObject), true},
      {RUNTIME_CLASS(CMyItem), false}, {RUNTIME_CLASS(CException), false},
  };
  for (const Case& c : cases) EXPECT_EQ(dlg->IsKindOf(c.cls), c.kind) << c.cls->m_lpszClassName;
  EXPECT_FALSE(RUNTIME_CLASS(CMyBase)->IsDerivedFrom(RUNTIME_CLASS(CMyDlg)));

  EXPECT_EQ(DYNAMIC_DOWNCAST(CMyBase, dlg), dlg);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CMyItem, dlg), nullptr);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CMyBase, (CObject*)nullptr), nullptr);
  delete dlg;
}

TEST(RuntimeClass, CreationByNameOnlyForDynamicCreation) {
  struct Case { const char* name; bool found; bool created; } cases[] = {
      {"CMyDlg", true, true},
      {"CMyItem", true, true},          // serial classes are creatable too
      {"CMyBase", true, false},         // DYNAMIC only
      {"CObject", true, false},
      {"CFileException", true, false},  // classes of the platform library
      {"cmydlg", false, false},         // names compare exactly
      {"CMissing", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CRuntimeClass::FromName(c.name) != nullptr, c.found) << c.name;
    CObject* object = CRuntimeClass::CreateObject(c.name);
    EXPECT_EQ(object != nullptr, c.created) << c.name;
    if (object) {
      EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.name);
    }
    delete object;
  }
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CMyItem)->m_wSchema, 2u);
}

TEST(Exceptions, ThrownOnTheHeapCaughtAsCException) {
  struct Case { std::function<void()> thrower; CRuntimeClass* cls; } cases[] = {
      {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
      {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
      {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
      {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
      {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
      {[] { AfxThrowArchiveException(CArchiveException::badClass); }, RUNTIME_CLASS(CArchiveException)},
      {[] { AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "a.txt"); },
       RUNTIME_CLASS(CFileException)},
      {[] { AfxThrowOleException((SCODE)0x80004005); }, RUNTIME_CLASS(COleException)},
  };
  for (const Case& c : cases) {
    try {
      c.thrower();
      ADD_FAILURE() << "nothing thrown for " << c.cls->m_lpszClassName;
    } catch (CException* e) {
      EXPECT_EQ(e->GetRuntimeClass(), c.cls);
      EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
      e->Delete();   // frees it; ASan reports a leak otherwise
    }
  }
  try {
    CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, "\\tmp\\x.qrx");
    ADD_FAILURE();
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::sharingViolation);
    EXPECT_EQ(e->m_lOsError, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(e->m_strFileName, "\\tmp\\x.qrx");
    e->Delete();
  }
  EXPECT_NO_THROW(CFileException::ThrowOsError(NO_ERROR));
  CFileException onStack(CFileException::badPath, -1, NULL);
  onStack.m_bAutoDelete = FALSE;
  onStack.Delete();   // must not free a stack object
  EXPECT_EQ(onStack.m_cause, CFileException::badPath);
}

TEST(Exceptions, OsErrorsMapToCauses) {
  struct Case { LONG error; int cause; } cases[] = {
      {NO_ERROR, CFileException::none},
      {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
      {ERROR_PATH_NOT_FOUND, CFileException::badPath},
      {ERROR_INVALID_NAME, CFileException::badPath},
      {ERROR_BAD_PATHNAME, CFileException::badPath},
      {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
      {ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {ERROR_WRITE_PROTECT, CFileException::accessDenied},
      {ERROR_FILE_EXISTS, CFileException::accessDenied},
      {ERROR_INVALID_HANDLE, CFileException::invalidFile},
      {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
      {ERROR_CANNOT_MAKE, CFileException::directoryFull},
      {ERROR_SEEK, CFileException::badSeek},
      {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
      {ERROR_WRITE_FAULT, CFileException::hardIO},
      {ERROR_READ_FAULT, CFileException::hardIO},
      {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
      {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
      {ERROR_DISK_FULL, CFileException::diskFull},
      {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
      {ERROR_HANDLE_EOF, CFileException::endOfFile},
      {ERROR_INVALID_PARAMETER, CFileException::genericException},
      {-1, CFileException::genericException},
  };
  for (const Case& c : cases) EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << c.error;
}

TEST(Exceptions, ErrorMessagesAreCutAndTerminated) {
  CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "a.txt");
  char buffer[64];
  UINT help = 99;
  EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer, &help));
  EXPECT_STREQ(buffer, "'a.txt' was not found.");
  EXPECT_EQ(help, 0u);
  char small[5] = "xxxx";
  EXPECT_TRUE(e.GetErrorMessage(small, sizeof small));
  EXPECT_STREQ(small, "'a.t");
  EXPECT_TRUE(e.GetErrorMessage(small, 0));   // nothing written
  EXPECT_STREQ(small, "'a.t");

  CFileException outOfRange(99);
  EXPECT_TRUE(outOfRange.GetErrorMessage(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "An unexpected error occurred while accessing an unnamed file.");

  CUserException user;
  std::strcpy(buffer, "old");
  EXPECT_FALSE(user.GetErrorMessage(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
}

TEST(Exceptions, ReportErrorShowsTheMessage) {
  QorPlatformResetForTests();
  CQorUIDriver::Instance().ScriptMessageBoxAnswer(IDCANCEL);
  CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, "b.txt");
  EXPECT_EQ(e.ReportError(MB_OKCANCEL), IDCANCEL);
  CUserException user;
  user.ReportError();
  const auto& boxes = CQorUIDriver::Instance().MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Access to 'b.txt' was denied.");
  EXPECT_EQ(boxes[0].type, MB_OKCANCEL);
  EXPECT_EQ(boxes[1].text, "No error message is available.");
  QorPlatformResetForTests();
}

}  // namespace
