// The Rich Textbox model: loading and saving files, the text property in
// RTF form, properties.
#include <qorrichtextboxwnd.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <qwinfile.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

class RichTextBox : public QorTestFolder {};

TEST_F(RichTextBox, RichTextFileRoundTripsByteForByte) {
  const std::string rtf = "{\\rtf1\\ansi Gr\\'fc\\'dfe\\par\r\n}\n";
  QorWriteFile(m_dir.Os("in.rtf"), rtf);
  CQorRichTextBox box;
  ASSERT_TRUE(box.LoadFile(m_dir.Win("in.rtf").c_str(), CQorRichTextBox::kFileRtf));
  EXPECT_TRUE(box.IsRichText());
  EXPECT_EQ(box.GetTextRTF(), rtf);
  ASSERT_TRUE(box.SaveFile("out.rtf", CQorRichTextBox::kFileRtf));
  EXPECT_EQ(QorReadFile(m_dir.Os("out.rtf")), rtf);
  ASSERT_TRUE(box.SaveFile("out.txt", CQorRichTextBox::kFileText));
  EXPECT_EQ(QorReadFile(m_dir.Os("out.txt")), "Gr\xC3\xBC\xC3\x9F" "e\r\n") << "rich text read through the model";
}

TEST_F(RichTextBox, FailedLoadKeepsTheContent) {
  QorWriteFile(m_dir.Os("plain.rtf"), "just text");
  CQorRichTextBox box;
  box.SetText("kept");
  EXPECT_FALSE(box.LoadFile("missing.rtf", CQorRichTextBox::kFileRtf));
  EXPECT_FALSE(box.LoadFile("plain.rtf", CQorRichTextBox::kFileRtf)) << "not rich text";
  EXPECT_FALSE(box.LoadFile("plain.rtf", 7));
  EXPECT_FALSE(box.LoadFile(NULL, CQorRichTextBox::kFileRtf));
  EXPECT_FALSE(box.IsRichText());
  ASSERT_TRUE(box.SaveFile("kept.txt", CQorRichTextBox::kFileText));
  EXPECT_EQ(QorReadFile(m_dir.Os("kept.txt")), "kept");
  EXPECT_TRUE(box.LoadFile("plain.rtf", CQorRichTextBox::kFileText));
  EXPECT_FALSE(box.SaveFile(m_dir.Win("no\\such\\folder\\x.rtf").c_str(), CQorRichTextBox::kFileRtf));
}

TEST_F(RichTextBox, FolderOrPipeNamedLikeAFileDoesNotLoad) {
  ASSERT_EQ(mkdir(m_dir.Os("x.rtf").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(m_dir.Os("pipe.rtf").c_str(), 0644), 0);
  CQorRichTextBox box;
  box.SetText("kept");
  EXPECT_FALSE(box.LoadFile("x.rtf", CQorRichTextBox::kFileRtf));
  EXPECT_FALSE(box.LoadFile("x.rtf", CQorRichTextBox::kFileText));
  EXPECT_FALSE(box.LoadFile("pipe.rtf", CQorRichTextBox::kFileRtf)) << "no writer: must not wait";
  EXPECT_EQ(box.GetPlainText(), "kept");
}

TEST_F(RichTextBox, FailedSaveKeepsTheOldFile) {
  QorWriteFile(m_dir.Os("old.rtf"), "{\\rtf1 old}");
  CQorRichTextBox box;
  box.SetText("new text");
  QorFailNextCloseForTests(ENOSPC);  // the disk fills as the file is closed
  EXPECT_FALSE(box.SaveFile("old.rtf", CQorRichTextBox::kFileRtf));
  EXPECT_EQ(QorReadFile(m_dir.Os("old.rtf")), "{\\rtf1 old}");
  chmod(m_dir.Os("old.rtf").c_str(), 0444);  // read-only, as Windows refuses it
  EXPECT_FALSE(box.SaveFile("old.rtf", CQorRichTextBox::kFileRtf));
  EXPECT_EQ(QorReadFile(m_dir.Os("old.rtf")), "{\\rtf1 old}");
  chmod(m_dir.Os("old.rtf").c_str(), 0644);
  ASSERT_TRUE(box.SaveFile("old.rtf", CQorRichTextBox::kFileRtf));
  EXPECT_EQ(QorReadFile(m_dir.Os("old.rtf")), box.GetTextRTF());
}

TEST_F(RichTextBox, PlainTextBecomesEscapedRtf) {
  const std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  const struct {
    const char* text;
    const char* body;
  } cases[] = {
      {"", ""},
      {"a\\b{c}", "a\\\\b\\{c\\}"},
      {"Zeile 1\r\nZeile 2\tx", "Zeile 1\\par\nZeile 2\\tab x"},
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "Gr\\'fc\\'dfe \\'80"},  // cp1252: ü ß €
      {"\xCE\xA9", "\\u937?"},                                        // Ω has no cp1252 byte
      {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},                    // beyond 16 bits: two units
      {"\xE9x", "\\'e9x"},                                            // a stray Latin-1 byte
      // No UTF-8 (beyond U+10FFFF, a surrogate, an overlong): each byte stays itself.
      {"\xF4\x90\x80\x80", "\\'f4\\'90\\'80\\'80"},
      {"\xED\xA0\x80", "\\'ed\\'a0\\'80"},
      {"\xC1\x81", "\\'c1\\'81"},
      {"a\x01z", "az"},                                               // control characters dropped
  };
  for (const auto& c : cases) {
    CQorRichTextBox box;
    box.SetText(c.text);
    EXPECT_EQ(box.GetTextRTF(), head + c.body + "}") << c.text;
  }
}

TEST_F(RichTextBox, PropertiesAndRefresh) {
  CQorRichTextBox box;
  EXPECT_EQ(box.GetBackColor(), 0xFFFFFFu);
  box.SetBackColor(RGB(1, 2, 3));
  EXPECT_EQ(box.GetBackColor(), RGB(1, 2, 3));
  // Selection start and length clamp to the text.
  box.SetText("abc\xC3\xA4");
  EXPECT_EQ(box.GetProperty(8), 0);
  box.SetProperty(8, 12);
  EXPECT_EQ(box.GetProperty(8), 4);
  box.SetProperty(8, 1);
  box.SetProperty(5, 9);
  EXPECT_EQ(box.GetProperty(5), 3);
  box.SetProperty(5, -2);
  EXPECT_EQ(box.GetProperty(5), 0);
  box.SetProperty(77, -2);
  EXPECT_EQ(box.GetProperty(77), -2);
  box.Refresh();
  EXPECT_EQ(box.GetRefreshCount(), 1);
}

TEST_F(RichTextBox, WindowClassHoldsTheModel) {
  HWND box = CreateWindowExA(0, QOR_RICHTEXTBOX_CLASS, "Start", WS_POPUP, 0, 0, 100, 50, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(box);
  CQorRichTextBox* model = QorRichTextBoxOf(box);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetPlainText(), "Start");
  QorWriteFile(m_dir.Os("doc.rtf"), "{\\rtf1 eins\\par zwei}");
  ASSERT_TRUE(model->LoadFile("doc.rtf", CQorRichTextBox::kFileRtf));
  char text[64] = "";
  GetWindowTextA(box, text, sizeof text);
  EXPECT_STREQ(text, "eins\r\nzwei");
  SetWindowTextA(box, "");
  EXPECT_EQ(model->GetPlainText(), "");
  EXPECT_EQ(QorRichTextBoxOf(NULL), nullptr);
  DestroyWindow(box);
}

// A document taller than the window scrolls by its bar, the wheel and the
// keys, down to its last line shown at the foot and back to its top; a
// document that fits has no bar. (The window showed its first screen only.)
TEST_F(RichTextBox, ATallDocumentScrollsToItsEndByBarWheelAndKeys) {
  HWND box = CreateWindowExA(0, QOR_RICHTEXTBOX_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL,
                             NULL, NULL);
  ASSERT_TRUE(box);
  auto bar = [&] { return (GetWindowLongA(box, GWL_STYLE) & WS_VSCROLL) != 0; };
  auto show = [&](const std::string& text) {
    SetWindowTextA(box, text.c_str());
    UpdateWindow(box);
  };
  show("eins\r\nzwei");
  EXPECT_FALSE(bar());
  std::string lines;
  for (int i = 1; i <= 40; ++i) lines += "Zeile " + std::to_string(i) + "\r\n";
  show(lines);
  ASSERT_TRUE(bar()) << "no bar for 40 lines in 100 pixels";
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(box, SB_VERT, &si));
  const int end = si.nMax - static_cast<int>(si.nPage) + 1;
  EXPECT_GT(end, 400);   // forty lines of at least ten pixels
  auto key = [&](WPARAM vk) {
    SendMessageA(box, WM_KEYDOWN, vk, 0);
    return GetScrollPos(box, SB_VERT);
  };
  EXPECT_EQ(key(VK_DOWN), 16);
  EXPECT_EQ(key(VK_UP), 0);
  EXPECT_GT(key(VK_NEXT), 16);
  EXPECT_EQ(key(VK_END), end);
  EXPECT_EQ(key(VK_NEXT), end);
  EXPECT_EQ(key(VK_HOME), 0);
  SendMessageA(box, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(GetScrollPos(box, SB_VERT), 48);
  for (int notch = 0; notch < 100; ++notch)
    SendMessageA(box, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(GetScrollPos(box, SB_VERT), end);
  SendMessageA(box, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(GetScrollPos(box, SB_VERT), 0);
  SendMessageA(box, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(GetScrollPos(box, SB_VERT), end);
  DestroyWindow(box);
}

// Text wraps within the room left of the vertical bar: at every width, no
// word of a tall document's lines reaches past the text's right margin, two
// pixels left of the bar. (A word was let onto a line by its letters'
// average width taken for the space after it, so "NM" ran under the bar.)
// Tab reaches the box (the preview's printout): while it has the focus it
// shows it, inside its border, as the sketches beside it do.
TEST_F(RichTextBox, TheFocusShows) {
  HWND box = CreateWindowExA(0, QOR_RICHTEXTBOX_CLASS, "Text", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL,
                             NULL, NULL);
  ASSERT_TRUE(box);
  auto focusShown = [box] {
    QorClearDrawing(box);
    UpdateWindow(box);
    for (const QorDrawRecord& r : QorWindowDrawing(box))
      if (r.op == "DrawFocusRect") return true;
    return false;
  };
  InvalidateRect(box, NULL, TRUE);
  EXPECT_FALSE(focusShown());
  SetFocus(box);
  EXPECT_TRUE(focusShown()) << "focused";
  SetFocus(NULL);
  EXPECT_FALSE(focusShown()) << "the focus gone";
  DestroyWindow(box);
}

TEST_F(RichTextBox, WrappedTextStaysLeftOfTheBar) {
  std::string body;
  for (int i = 0; i < 30; ++i) body += "Auflagerpressung im Mauerwerk des Bauteils (HLz A/B, Festigkeitsklasse 10, NM III, B500B):\\par ";
  QorWriteFile(m_dir.Os("doc.rtf"), "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "}");
  HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0x22, "Arial");
  HDC measure = CreateCompatibleDC(NULL);
  SelectObject(measure, font);
  for (int width = 200; width < 480; width += 3) {
    HWND box = CreateWindowExA(0, QOR_RICHTEXTBOX_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, width, 100, NULL, NULL,
                               NULL, NULL);
    ASSERT_TRUE(QorRichTextBoxOf(box)->LoadFile("doc.rtf", CQorRichTextBox::kFileRtf));
    UpdateWindow(box);   // the bar comes with the first paint
    ASSERT_TRUE(GetWindowLongA(box, GWL_STYLE) & WS_VSCROLL);
    QorClearDrawing(box);
    InvalidateRect(box, NULL, TRUE);
    UpdateWindow(box);
    RECT client;
    GetClientRect(box, &client);
    int words = 0;
    for (const QorDrawRecord& r : QorWindowDrawing(box)) {
      const size_t quote = r.args.find('"');
      if (r.op != "TextOut" || quote == std::string::npos) continue;
      std::string text = r.args.substr(quote + 1, r.args.size() - quote - 2);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      SIZE ink{};
      GetTextExtentPoint32A(measure, text.c_str(), static_cast<int>(text.size()), &ink);
      const int x = std::atoi(r.args.c_str());
      ++words;
      if (x + ink.cx > client.right - 2) {   // one line tells; the others repeat it
        ADD_FAILURE() << "width " << width << ": \"" << text << "\" ends at " << x + ink.cx << ", the margin at "
                      << client.right - 2;
        break;
      }
    }
    EXPECT_GT(words, 5) << "width " << width;
    DestroyWindow(box);
  }
  DeleteDC(measure);
  DeleteObject(font);
}

}  // namespace
