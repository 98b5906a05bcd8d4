// The fixture of the pages that read other positions of the folder: the
// staged catalogue names the programs of the position files, and the test
// saves source positions into its folder. The material database is open as
// in the plug-in. Also the person-like choice in a
// list cell by its text.
#pragma once

#include "wadedlgtest.h"

#include <MateHandler.h>
#include <lapisdat.h>
#include <qwinpath.h>
#include <qwinproc.h>

class WadeSourceFolderTest : public WadeDialogTest {
 protected:
  void SetUp() override {
    WadeDialogTest::SetUp();
    QorSetModuleFileNameForTests(QorFromOsPath(QorTestBinDir() + "/../../stage/bin/host").c_str());
    CreateMateHandler();   // as the plug-in does when it is loaded
  }
  void TearDown() override {
    WadeDialogTest::TearDown();
    DestroyMateHandler();
    QRTONEMate_ResetForTests();
    QorSetModuleFileNameForTests(NULL);
  }

  // A saved position of the module and norm in the test's folder; `more`
  // adds to its document before it is saved.
  template <class Fill, class More>
  void SavePosition(const char* file, const char* module, int norm, Fill fill, More more) {
    CWadeData data;
    data.m_strProgName = "WAND";
    data.m_strModuleName = module;
    data.m_nNorm = norm;
    fill(data);
    const int doc = QRDOM_CreateDoc(m_dir.Win(file).c_str());
    data.WriteData(doc);
    more(doc);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  template <class Fill> void SavePosition(const char* file, const char* module, int norm, Fill fill) {
    SavePosition(file, module, norm, fill, [](int) {});
  }
  static WadeWoelItem Vault(int number, const char* name) {
    WadeWoelItem e;
    e.lfw = number;
    e.name = name;
    return e;
  }

  static std::vector<std::string> Options(CQORGridCtrl& grid, int row, int col) {
    CStringArray options;
    grid.GetComboOptions(row, col, options);
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < options.GetSize(); ++i) texts.push_back(options[i].GetString());
    return texts;
  }
  // Picks the option of that text in a list cell.
  static bool Pick(CQORGridCtrl& grid, int row, int col, const char* text) {
    const std::vector<std::string> options = Options(grid, row, col);
    for (size_t i = 0; i < options.size(); ++i)
      if (options[i] == text) return QorGridPickComboItem(grid.m_hWnd, row, col, static_cast<int>(i)) != FALSE;
    ADD_FAILURE() << "no option " << text;
    return false;
  }
};
