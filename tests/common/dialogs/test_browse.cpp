#include <BrowseForFolder.h>

#include "qortest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

const AFX_STRING_ENTRY kStrings[] = {{7001, "Projektordner wählen"}};
AfxStringTableRegistrar s_strings(AfxGetStaticModuleState(), kStrings);

// Records what the dialog reports and talks back to it while it is open.
class CRecordingBrowser : public CBrowseForFolder {
 public:
  using CBrowseForFolder::CBrowseForFolder;
  mutable std::vector<std::string> calls;

 protected:
  void OnInit() const override {
    calls.push_back("init");
    SetStatusText("Bitte wählen");
    EnableOK(FALSE);
  }
  void OnSelChanged(LPCITEMIDLIST item) const override {
    char path[MAX_PATH] = "";
    SHGetPathFromIDListA(item, path);
    calls.push_back(std::string("sel ") + path);
    EnableOK(TRUE);
  }
};

class BrowseTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    std::filesystem::create_directories(m_dir.Os("proj/pos1"));
  }
  CQorUIDriver& Driver() { return CQorUIDriver::Instance(); }
};

TEST_F(BrowseTest, ChosenFolderWithCallbacks) {
  CRecordingBrowser browser(NULL, NULL, 7001);
  EXPECT_EQ(browser.GetTitle(), "Projektordner wählen");
  browser.SetFlags(BIF_RETURNONLYFSDIRS);
  const std::string chosen = m_dir.Win("proj\\pos1");
  Driver().ScriptFolderChoice(chosen.c_str());
  ASSERT_TRUE(browser.SelectFolder());
  EXPECT_EQ(browser.GetFolderPath(), chosen.c_str());
  EXPECT_EQ(browser.calls, (std::vector<std::string>{"init", "sel " + chosen}));
  EXPECT_EQ(QorFolderBrowserMessages(),
            (std::vector<std::string>{"SetStatusText Bitte wählen", "EnableOK 0", "EnableOK 1"}));
  ASSERT_EQ(Driver().FolderBrowsers().size(), 1u);
  EXPECT_EQ(Driver().FolderBrowsers()[0].title, "Projektordner wählen");
  EXPECT_EQ(Driver().FolderBrowsers()[0].flags, (UINT)BIF_RETURNONLYFSDIRS);

  // once closed, the dialog is no longer talked to
  browser.SetStatusText("danach");
  EXPECT_EQ(QorFolderBrowserMessages().size(), 3u);
}

TEST_F(BrowseTest, CancelReturnsFalse) {
  CBrowseForFolder browser(NULL, NULL, CString("Ordner"));
  Driver().ScriptFolderChoice(NULL);
  EXPECT_FALSE(browser.SelectFolder());
  EXPECT_FALSE(browser.SelectFolder());   // nothing scripted
  EXPECT_EQ(browser.GetFolderPath(), "");
  EXPECT_EQ(Driver().FolderBrowsers().size(), 2u);
}

TEST_F(BrowseTest, ProjectBrowserStaysBelowItsStartFolder) {
  CProjectBrowser browser("Projekt", m_dir.Win("proj").c_str());
  EXPECT_EQ(browser.GetTitle(), "Projekt");
  EXPECT_EQ(browser.GetFlags(), 13u);
  ASSERT_NE(browser.GetRoot(), nullptr);
  char root[MAX_PATH] = "";
  ASSERT_TRUE(SHGetPathFromIDListA(browser.GetRoot(), root));
  EXPECT_EQ(std::string(root).rfind(m_dir.Win("proj"), 0), 0u);

  Driver().ScriptFolderChoice(m_dir.Win("proj\\pos1").c_str());
  EXPECT_TRUE(browser.SelectFolder());
  EXPECT_EQ(browser.GetFolderPath(), m_dir.Win("proj\\pos1").c_str());
  Driver().ScriptFolderChoice(m_dir.WinPath().c_str());   // outside the start folder
  EXPECT_FALSE(browser.SelectFolder());

  CProjectBrowser anywhere("Projekt", "");
  EXPECT_EQ(anywhere.GetRoot(), nullptr);
  EXPECT_TRUE(Driver().MessageBoxes().empty());
}

TEST_F(BrowseTest, PathToPIDLOfAMissingFolderTellsTheUser) {
  LPITEMIDLIST item = PathToPIDL(m_dir.Win("proj").c_str());
  ASSERT_NE(item, nullptr);
  ILFree(item);
  EXPECT_EQ(PathToPIDL(m_dir.Win("fehlt").c_str()), nullptr);
  ASSERT_EQ(Driver().MessageBoxes().size(), 1u);
  EXPECT_EQ(Driver().MessageBoxes()[0].text, "Fehler beim Erzeugen der ItemIDList");
  EXPECT_EQ(Driver().MessageBoxes()[0].type & MB_TYPEMASK, MB_OK);
  // a start folder that does not exist gives no root
  CProjectBrowser browser("Projekt", m_dir.Win("fehlt").c_str());
  EXPECT_EQ(browser.GetRoot(), nullptr);
  EXPECT_EQ(Driver().MessageBoxes().size(), 2u);
}

}  // namespace
