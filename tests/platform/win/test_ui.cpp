#include <windows.h>

#include <gtest/gtest.h>

namespace {

class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override { QorPlatformResetForTests(); }
  void TearDown() override { QorPlatformResetForTests(); }
  CQorUIDriver& ui = CQorUIDriver::Instance();
};

TEST_F(MessageBoxes, WithoutScriptTheDefaultButtonAnswers) {
  struct Case { UINT type; int answer; } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_DEFBUTTON2, IDOK},   // beyond the last button: the first
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_ICONERROR, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON4 | MB_HELP, IDYES},   // the Help button never answers
      {MB_RETRYCANCEL, IDRETRY},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBox(NULL, "q", "t", c.type), c.answer) << std::hex << c.type;
  EXPECT_EQ(ui.MessageBoxes().size(), std::size(cases));
  EXPECT_FALSE(ui.MessageBoxes()[0].scripted);
}

TEST_F(MessageBoxes, ScriptedAnswersAreConsumedInOrderAndRecorded) {
  ui.ScriptMessageBoxAnswer(IDNO);
  ui.ScriptMessageBoxAnswer(IDCANCEL, "Delete");   // only for a box that mentions it
  ui.ScriptMessageBoxAnswer(IDRETRY);
  HWND owner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(MessageBoxA(owner, "Save changes?", "QOR", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBoxA(NULL, "Keep going?", NULL, MB_RETRYCANCEL), IDRETRY);   // skips the filtered answer
  EXPECT_EQ(MessageBoxA(NULL, "Delete the position?", "QOR", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(ui.PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(MessageBoxA(NULL, NULL, "QOR", MB_OK | MB_ICONWARNING), IDOK);   // script used up

  struct Shown { HWND owner; const char* caption; const char* text; UINT type; int answer; bool scripted; } expected[] = {
      {owner, "QOR", "Save changes?", MB_YESNO | MB_ICONQUESTION, IDNO, true},
      {NULL, "Error", "Keep going?", MB_RETRYCANCEL, IDRETRY, true},
      {NULL, "QOR", "Delete the position?", MB_OKCANCEL, IDCANCEL, true},
      {NULL, "QOR", "", MB_OK | MB_ICONWARNING, IDOK, false},
  };
  const auto& boxes = ui.MessageBoxes();
  ASSERT_EQ(boxes.size(), std::size(expected));
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].owner, expected[i].owner) << i;
    EXPECT_EQ(boxes[i].caption, expected[i].caption) << i;
    EXPECT_EQ(boxes[i].text, expected[i].text) << i;
    EXPECT_EQ(boxes[i].type, expected[i].type) << i;
    EXPECT_EQ(boxes[i].answer, expected[i].answer) << i;
    EXPECT_EQ(boxes[i].scripted, expected[i].scripted) << i;
  }
}

TEST_F(MessageBoxes, ClearRecordsKeepsTheScriptResetDropsBoth) {
  ui.ScriptMessageBoxAnswer(IDNO);
  ui.ScriptMessageBoxAnswer(IDNO);
  MessageBoxA(NULL, "a", "t", MB_YESNO);
  ui.ClearRecords();
  EXPECT_TRUE(ui.MessageBoxes().empty());
  EXPECT_EQ(ui.PendingMessageBoxAnswers(), 1u);
  QorPlatformResetForTests();
  EXPECT_EQ(ui.PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(MessageBoxA(NULL, "b", "t", MB_YESNO), IDYES);
}

}  // namespace
