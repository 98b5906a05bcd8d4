// Handing files to the desktop's opener, and the shell folders.
#include <qwinshell.h>
#include <windows.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// ShellExecuteA answers with an HINSTANCE that is really a number, above 32 on success and an
// SE_ERR_ code otherwise; this turns it into an integer for comparison.
INT_PTR Result(HINSTANCE h) { return reinterpret_cast<INT_PTR>(h); }

class Shell : public QorTestFolder {
 protected:
  // Clears the environment overrides these tests set, so a later test falls back to its defaults.
  void TearDown() override {
    for (const char* name : {"QOR_OPENER", "QOR_USER_DATA_DIR", "QOR_COMMON_DATA_DIR"}) unsetenv(name);
    QorTestFolder::TearDown();
  }
};

// The argument-recording fixture as opener writes its current folder into
// its first argument: the opened file itself, which shows that the name
// arrived whole, blanks, quotes and shell characters included.
TEST_F(Shell, OpenHandsTheFileToTheOpenerAsOneArgument) {
  // QOR_OPENER names the program the shell hands files to; here it is the argument-recording
  // fixture from the test bin folder.
  setenv("QOR_OPENER", (QorTestBinDir() + "/qorargdump").c_str(), 1);
  // Blanks, quotes, a semicolon, $() and * would each split or expand the name if it passed
  // through a shell.
  const std::string name = "my \"odd\" name; $(x) *.txt";
  QorWriteFile(m_dir.Os(name), "original");

  // The directory argument is the scratch folder in Windows form, which the opener writes back as
  // its current folder; a result above 32 means success.
  EXPECT_GT(Result(ShellExecuteA(NULL, "open", name.c_str(), "/topic.htm", m_dir.WinPath().c_str(),
                                 SW_SHOWNORMAL)),
            32);
  // The opener runs apart from the test, so polling against a 10 second deadline lets a slow start
  // pass and keeps a hung one from blocking forever.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The opener runs on its own and rewrites the file; wait until it has written
  // its whole first line, not just truncated the file.
  while (QorReadFile(m_dir.Os(name)).rfind(m_dir.OsPath() + "\n", 0) != 0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // rfind(..., 0) == 0 is a prefix test: the file must start with the folder and a newline.
  EXPECT_EQ(QorReadFile(m_dir.Os(name)).rfind(m_dir.OsPath() + "\n", 0), 0u);
  // QorShellCalls records each ShellExecuteA call with its verb, parameters and result.
  ASSERT_EQ(QorShellCalls().size(), 1u);
  EXPECT_EQ(QorShellCalls()[0].verb, "open");
  EXPECT_EQ(QorShellCalls()[0].parameters, "/topic.htm");
}

TEST_F(Shell, FailuresAnswerAtMost32AndAreRecorded) {
  setenv("QOR_OPENER", "/bin/true", 1);
  QorWriteFile(m_dir.Os("doc.rtf"), "x");
  struct Case {
    const char* verb;
    std::string file;
    const char* opener;
    // SE_ERR_ values are all at most 32, so 0 cannot be confused with an expected failure code.
    INT_PTR expected;  // 0: success (> 32)
  } cases[] = {
      {"open", m_dir.Win("doc.rtf"), "/bin/true", 0},
      {NULL, m_dir.Os("doc.rtf"), "/bin/true", 0},  // Linux form, default verb
      {"open", m_dir.Win("missing.rtf"), "/bin/true", SE_ERR_FNF},
      {"print", m_dir.Win("doc.rtf"), "/bin/true", SE_ERR_NOASSOC},
      {"open", m_dir.Win("doc.rtf"), "/no/such/opener", SE_ERR_NOASSOC},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE names the case in any failure from this iteration.
    SCOPED_TRACE(c.file + " " + (c.verb ? c.verb : "NULL") + " " + c.opener);
    // Each case sets its own opener, so a missing opener affects only its row.
    setenv("QOR_OPENER", c.opener, 1);
    INT_PTR r = Result(ShellExecuteA(NULL, c.verb, c.file.c_str(), NULL, NULL, SW_HIDE));
    if (c.expected == 0) EXPECT_GT(r, 32); else EXPECT_EQ(r, c.expected);
  }
  // All five calls are recorded, failures included.
  ASSERT_EQ(QorShellCalls().size(), 5u);
  // The NULL verb of the second case is recorded as "open".
  EXPECT_EQ(QorShellCalls()[1].verb, "open");
  EXPECT_EQ(QorShellCalls()[3].verb, "print");
  EXPECT_EQ(QorShellCalls()[3].result, SE_ERR_NOASSOC);
}

// Data folders come from the QOR_* overrides first, else from the XDG variables and HOME, and are
// returned in Windows form.
TEST_F(Shell, FoldersFollowOverridesThenXdg) {
  // The trailing slash of "user/" is gone in the answer.
  setenv("QOR_USER_DATA_DIR", m_dir.Os("user/").c_str(), 1);
  setenv("QOR_COMMON_DATA_DIR", m_dir.Os("common").c_str(), 1);
  EXPECT_EQ(QorShellFolderPath(CSIDL_APPDATA), m_dir.Win("user"));
  EXPECT_EQ(QorShellFolderPath(CSIDL_COMMON_APPDATA), m_dir.Win("common"));
  EXPECT_EQ(QorShellFolderPath(CSIDL_COMMON_DOCUMENTS), m_dir.Win("common"));
  // The x86 program folder maps to /opt, shown in Windows form.
  EXPECT_EQ(QorShellFolderPath(CSIDL_PROGRAM_FILESX86), "\\opt");
  // 0x7f, a CSIDL with no mapping here, gives an empty string.
  EXPECT_EQ(QorShellFolderPath(0x7f), "");
  setenv("QOR_DOCUMENTS_DIR", m_dir.Os("docs").c_str(), 1);
  EXPECT_EQ(QorShellFolderPath(CSIDL_PERSONAL), m_dir.Win("docs"));
  unsetenv("QOR_DOCUMENTS_DIR");

  char path[MAX_PATH];
  EXPECT_EQ(SHGetFolderPathA(NULL, CSIDL_APPDATA, NULL, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_STREQ(path, m_dir.Win("user").c_str());
  // A folder that does not fit MAX_PATH fails instead of being cut.
  setenv("QOR_USER_DATA_DIR", ("/" + std::string(300, 'u')).c_str(), 1);
  // 301 characters exceed MAX_PATH (260), so the call reports E_FAIL.
  EXPECT_EQ(SHGetFolderPathA(NULL, CSIDL_APPDATA, NULL, SHGFP_TYPE_CURRENT, path), E_FAIL);

  // Without overrides: the XDG variables.
  unsetenv("QOR_USER_DATA_DIR");
  unsetenv("QOR_COMMON_DATA_DIR");
  // HOME and the XDG variables are saved for restoring at the end; an XDG variable that was unset
  // is unset again rather than set empty.
  std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  const char* oldDataHome = getenv("XDG_DATA_HOME");
  std::string savedDataHome = oldDataHome ? oldDataHome : "";
  const char* oldDataDirs = getenv("XDG_DATA_DIRS");
  std::string savedDataDirs = oldDataDirs ? oldDataDirs : "";
  setenv("XDG_DATA_DIRS", "/first/share:/second/share", 1);
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/someone", 1);
  // The first entry of XDG_DATA_DIRS wins.
  EXPECT_EQ(QorShellFolderPath(CSIDL_COMMON_APPDATA), "\\first\\share");
  // Without XDG_DATA_HOME, the user folder is HOME/.local/share.
  EXPECT_EQ(QorShellFolderPath(CSIDL_APPDATA), "\\home\\someone\\.local\\share");
  const char* oldDocuments = getenv("XDG_DOCUMENTS_DIR");
  std::string savedDocuments = oldDocuments ? oldDocuments : "";
  unsetenv("XDG_DOCUMENTS_DIR");
  // Without XDG_DOCUMENTS_DIR, documents fall back to HOME/Documents.
  EXPECT_EQ(QorShellFolderPath(CSIDL_PERSONAL), "\\home\\someone\\Documents");
  if (oldDocuments) setenv("XDG_DOCUMENTS_DIR", savedDocuments.c_str(), 1);
  setenv("XDG_DATA_HOME", "/data/home", 1);
  unsetenv("XDG_DATA_DIRS");
  EXPECT_EQ(QorShellFolderPath(CSIDL_APPDATA), "\\data\\home");
  // With XDG_DATA_DIRS unset, the common folder is /usr/local/share.
  EXPECT_EQ(QorShellFolderPath(CSIDL_COMMON_APPDATA), "\\usr\\local\\share");
  setenv("HOME", oldHome.c_str(), 1);
  if (oldDataHome) setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldDataDirs) setenv("XDG_DATA_DIRS", savedDataDirs.c_str(), 1); else unsetenv("XDG_DATA_DIRS");
}

}  // namespace
