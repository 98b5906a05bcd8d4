#include <MenuCreator.h>

#include "qortest.h"

#include <string>
#include <vector>

namespace {

class MenuCreatorTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    ASSERT_NE(m_owner, nullptr);
  }
  CQorUIDriver& Driver() { return CQorUIDriver::Instance(); }
  HWND m_owner = NULL;
};

TEST_F(MenuCreatorTest, PathsBuildSharedSubMenusInOrder) {
  CMenuCreator menu;
  menu.AddEntry("A\\x", 1);
  menu.AddEntry("A\\y", 2);
  menu.AddEntry("B", 3);
  menu.AddEntry("B", 4);              // exists: keeps id 3
  menu.AddEntry("", 5);               // adds nothing
  menu.AddEntry("Linie", 6, TRUE);    // a separator whatever its text
  menu.AddEntry("a\\z", 7, FALSE, TRUE);   // case matters: a group of its own
  menu.AddEntry("A\\Tief\\w", 8);

  Driver().ScriptMenuItem("A\\y");
  EXPECT_EQ(menu.Popup(40, 50, m_owner), 2u);
  ASSERT_EQ(Driver().Menus().size(), 1u);
  const auto& shown = Driver().Menus()[0];
  EXPECT_EQ(shown.owner, m_owner);
  EXPECT_EQ(shown.x, 40);
  EXPECT_EQ(shown.y, 50);
  EXPECT_EQ(shown.flags & (TPM_RETURNCMD | TPM_NONOTIFY), TPM_RETURNCMD | TPM_NONOTIFY);
  EXPECT_EQ(shown.lines, (std::vector<std::string>{"A >", "  x [1]", "  y [2]", "  Tief >",
                                                   "    w [8]", "B [3]", "----", "a >",
                                                   "  z [7] (checked)"}));
  // the choice is returned, never sent
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE));
}

TEST_F(MenuCreatorTest, CancelOrNoChoiceReturnsZero) {
  CMenuCreator menu;
  menu.AddEntry("Übernahme entfernen", 1);
  Driver().ScriptMenuCancel();
  EXPECT_EQ(menu.Popup(0, 0, m_owner), 0u);
  EXPECT_EQ(menu.Popup(0, 0, m_owner), 0u);   // nothing scripted
  Driver().ScriptMenuCommand(1);
  EXPECT_EQ(menu.Popup(0, 0, m_owner), 1u);   // the menu can be shown again
  EXPECT_EQ(Driver().Menus().size(), 3u);
}

}  // namespace
