#include <afxdlgs.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class FileDialogTest : public QorTestFolder {
 protected:
  CQorUIDriver& Driver() { return CQorUIDriver::Instance(); }
  std::string CurrentDir() {
    char buffer[4096];
    GetCurrentDirectoryA(sizeof buffer, buffer);
    return buffer;
  }
};

TEST_F(FileDialogTest, OpenDialogRecordsWhatItShowsAndGivesTheScriptedChoice) {
  QorWriteFile(m_dir.Os("pics/Haus.EMF"), "x");
  CFileDialog dlg(TRUE, "*.emf", NULL, 12, "emf Dateien (*.emf)|*.emf|Alle Dateien (*.*)|*.*||");
  std::string folder = m_dir.Win("pics");
  dlg.m_ofn.lpstrInitialDir = folder.c_str();
  Driver().ScriptFileChoice("Haus.EMF");   // relative: taken in the initial folder
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), CString((folder + "\\Haus.EMF").c_str()));
  EXPECT_EQ(dlg.GetFileName(), "Haus.EMF");
  EXPECT_EQ(dlg.GetFileExt(), "EMF");
  EXPECT_EQ(dlg.GetFileTitle(), "Haus");
  ASSERT_EQ(Driver().FileDialogs().size(), 1u);
  const QorShownFileDialog& shown = Driver().FileDialogs()[0];
  EXPECT_FALSE(shown.save);
  EXPECT_EQ(shown.filter, "emf Dateien (*.emf)|*.emf|Alle Dateien (*.*)|*.*||");
  EXPECT_EQ(shown.initialDir, folder);
  EXPECT_EQ(shown.defExt, "*.emf");
  EXPECT_EQ(shown.flags, 12u);
  EXPECT_EQ(shown.result, folder + "\\Haus.EMF");
  // OFN_NOCHANGEDIR keeps the current folder.
  EXPECT_EQ(CurrentDir(), m_dir.WinPath());
}

TEST_F(FileDialogTest, WithoutScriptOrWithScriptedCancelTheDialogIsCancelled) {
  CFileDialog first(TRUE);
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  Driver().ScriptFileChoice(NULL);
  CFileDialog second(FALSE, "txt", "a.txt");
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  ASSERT_EQ(Driver().FileDialogs().size(), 2u);
  EXPECT_EQ(Driver().FileDialogs()[1].fileName, "a.txt");
  EXPECT_TRUE(Driver().FileDialogs()[1].save);
  EXPECT_EQ(Driver().FileDialogs()[1].result, "");
  EXPECT_EQ(Driver().PendingFileScripts(), 0u);
}

TEST_F(FileDialogTest, FlagChecksRefuseAChoiceAndTheNextOneIsTaken) {
  QorWriteFile(m_dir.Os("da.txt"), "x");
  struct Case {
    BOOL open;
    DWORD flags;
    const char* first;   // refused
    int answer;          // to the question the first choice raises, 0 none
    const char* boxText;
    size_t boxes;   // the second choice asks again when it exists too
  };
  const Case cases[] = {
      {TRUE, OFN_FILEMUSTEXIST, "fehlt.txt", 0, "File not found.", 1},
      {TRUE, OFN_PATHMUSTEXIST, "kein\\x.txt", 0, "Path does not exist.", 1},
      {TRUE, OFN_CREATEPROMPT, "neu.txt", IDNO, "Do you want to create it?", 1},
      {FALSE, OFN_OVERWRITEPROMPT, "da.txt", IDNO, "da.txt already exists.", 2},
  };
  for (const Case& c : cases) {
    Driver().Reset();
    if (c.answer) Driver().ScriptMessageBoxAnswer(c.answer);
    Driver().ScriptFileChoice(c.first);
    Driver().ScriptFileChoice("da.txt");
    CFileDialog dlg(c.open, NULL, NULL, c.flags | OFN_NOCHANGEDIR);
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.first;
    EXPECT_EQ(dlg.GetFileName(), "da.txt") << c.first;
    ASSERT_EQ(Driver().MessageBoxes().size(), c.boxes) << c.first;
    EXPECT_NE(Driver().MessageBoxes()[0].text.find(c.boxText), std::string::npos) << Driver().MessageBoxes()[0].text;
  }
  // The overwrite question answered Yes takes the file; its caption is the
  // title or "Save As".
  Driver().Reset();
  Driver().ScriptMessageBoxAnswer(IDYES);
  Driver().ScriptFileChoice("da.txt");
  CFileDialog save(FALSE, NULL, NULL, OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR);
  EXPECT_EQ(save.DoModal(), IDOK);
  ASSERT_EQ(Driver().MessageBoxes().size(), 1u);
  EXPECT_EQ(Driver().MessageBoxes()[0].caption, "Save As");
  // A missing file without checks is taken as it is.
  Driver().ScriptFileChoice("neu");
  CFileDialog open(TRUE, ".txt", NULL, OFN_NOCHANGEDIR);
  EXPECT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetFileName(), "neu.txt");   // the default extension without "*" and "."
}

TEST_F(FileDialogTest, WithoutNoChangeDirTheCurrentFolderFollowsTheChoice) {
  QorWriteFile(m_dir.Os("sub/b.dat"), "x");
  Driver().ScriptFileChoice(m_dir.Win("sub\\b.dat").c_str());
  CFileDialog dlg(TRUE, NULL, NULL, OFN_FILEMUSTEXIST);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(CurrentDir(), m_dir.Win("sub"));
}

TEST_F(FileDialogTest, Win32CallFillsTheStructureOrReportsASmallBuffer) {
  char filter[] = "Texte\0*.txt\0\0";
  char file[8] = "";
  char title[4];
  OPENFILENAMEA ofn;
  memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.Flags = OFN_NOCHANGEDIR;
  Driver().ScriptFileChoice("\\a\\langer.txt");
  EXPECT_FALSE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  WORD needed;
  memcpy(&needed, file, sizeof needed);
  EXPECT_EQ(needed, 14);
  EXPECT_EQ(Driver().FileDialogs()[0].filter, "Texte|*.txt||");
  EXPECT_EQ(Driver().FileDialogs()[0].result, "");

  char big[64] = "";
  ofn.lpstrFile = big;
  ofn.nMaxFile = sizeof big;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrDefExt = "dat";
  Driver().ScriptFileChoice("\\a\\x.txt");
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_STREQ(big, "\\a\\x.txt");
  EXPECT_EQ(ofn.nFileOffset, 3);
  EXPECT_EQ(ofn.nFileExtension, 5);
  EXPECT_STREQ(title, "x.t");   // cut to the title buffer
  EXPECT_EQ(ofn.nFilterIndex, 1u);
  EXPECT_TRUE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
  EXPECT_FALSE(GetOpenFileNameA(nullptr));
}

// A derived dialog that records its hooks and refuses names ending "x".
class HookedFileDialog : public CFileDialog {
 public:
  explicit HookedFileDialog(bool hooks) : CFileDialog(TRUE, NULL, NULL, OFN_HIDEREADONLY) {
    if (hooks) m_ofn.Flags |= OFN_ENABLEHOOK;
  }
  BOOL OnInitDialog() override {
    CFileDialog::OnInitDialog();
    CWnd* frame = GetParent();
    calls.push_back(std::string("init ") + (frame && frame->IsWindowVisible() ? "shown" : "none"));
    if (frame) frame->GetDlgItemText(IDOK, okText);
    return TRUE;
  }
  void OnFileNameChange() override { calls.push_back("change " + std::string(GetFileName().GetString())); }
  BOOL OnFileNameOK() override {
    calls.push_back("ok " + std::string(GetFileName().GetString()));
    return GetFileName().Right(1) == "x";
  }
  std::vector<std::string> calls;
  CString okText;
};

TEST_F(FileDialogTest, HooksRunOnlyForADialogThatAsksForThemAndMayRefuseAName) {
  QorWriteFile(m_dir.Os("a.x"), "1");
  QorWriteFile(m_dir.Os("b.y"), "2");
  {
    HookedFileDialog dlg(true);
    Driver().ScriptFileChoice(m_dir.Win("a.x").c_str());
    Driver().ScriptFileChoice(m_dir.Win("b.y").c_str());
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFileName(), "b.y");
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"init shown", "change a.x", "ok a.x", "change b.y", "ok b.y"}));
    EXPECT_EQ(dlg.okText, "&Open");
    EXPECT_EQ(dlg.m_hWnd, nullptr);
  }
  {
    HookedFileDialog dlg(true);
    Driver().ScriptFileChoice(NULL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"init shown"}));
  }
  {
    HookedFileDialog dlg(false);
    Driver().ScriptFileChoice(m_dir.Win("a.x").c_str());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.calls.empty());
  }
}

}  // namespace
