// The fixture of the pages that read other positions of the folder: the
// dialog with the staged catalogue and material database, and source
// positions the test saves into its folder.
#pragma once

#include "wadedlgtest.h"

class WadeSourceFolderTest : public WadeMaterialDialogTest {
 protected:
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
};
