// `borvik2005 edit` by the hand of a person on the display (hostdisplay.h):
// tabs, radios, sketches, grids and their lists clicked and typed in the
// frame; the README's worked example; Escape and closing the window; the
// input check's list kept in front of the frame.

#include "hostdisplay.h"

namespace hostdisplay {
namespace {

constexpr int kNormDin100 = 28522;   // Murdetail's "DIN 1053 - 100" on "Steuerwerte"

int NormOf(const std::string& file) {
  int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
  if (!doc) return -1;
  int norm = QRDOM_GetIntByPath(doc, "info", "norm", -2);
  QRDOM_CloseDoc(doc);
  return norm;
}

// A person picks a tab by mouse, goes to a norm by keys (Tab onto the
// checked norm, Up to the one before) and presses OK: the position holds
// the norm.
TEST_F(HostDisplay, EditByTheHandOfAPerson) {
  std::string file = m_dir.Os("sturz.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M5 Sturz Innentuer.qrx", file);
  ASSERT_EQ(NormOf(file), 36);
  StartEdit(file, "WAND", "M5");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(fs::exists(m_dir.Os(".sturz.qrx.lock")));

  ClickTab(m_twin->MainWindow(), "Steuerwerte");
  Key(XK_Tab);   // "DIN EN 1996/NAD", the norm checked
  Key(XK_Up);    // "DIN 1053 - 100" (past the hidden "SIA 266")
  Settle();
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_NE(QorReadFile(Out()).find("WAND/M5  saved"), std::string::npos) << QorReadFile(Out());
  EXPECT_EQ(NormOf(file), 10);
  EXPECT_FALSE(fs::exists(m_dir.Os(".sturz.qrx.lock")));
}

// A click on a page's control and on a sketch element: the norm's radio
// button, then the opening's width in the 2D sketch, which leads the main
// dialog to the lintel's page (its tab strip changes).
TEST_F(HostDisplay, ClickInPagesAndSketches) {
  std::string file = m_dir.Os("sturz.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M5 Sturz Innentuer.qrx", file);
  StartEdit(file, "WAND", "M5");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  const Shot steu = ClickTab(main, "Steuerwerte");
  HWND radio = PageControl(main, kNormDin100);
  ASSERT_NE(radio, nullptr);
  // The pages lie under their tab control, which on Windows lets a click
  // outside its tabs through to them (WM_NCHITTEST answers HTTRANSPARENT).
  RECT rr{};
  ::GetWindowRect(radio, &rr);
  LRESULT hit = ::SendMessageA(TabsOf(main), WM_NCHITTEST, 0, MAKELPARAM((rr.left + rr.right) / 2, (rr.top + rr.bottom) / 2));
  ASSERT_EQ(hit, HTTRANSPARENT) << "the tab control takes the clicks meant for its pages";

  Click(InFrame(radio));
  Settle();
  ClickTab(m_twin->PreviewWindow(), "2D - Ansicht");
  {
    HWND previewTabs = TabsOf(m_twin->PreviewWindow());
    std::vector<std::string> captions = TabCaptions(previewTabs);
    auto at = std::find(captions.begin(), captions.end(), "2D - Ansicht");
    ASSERT_NE(at, captions.end());
    ASSERT_TRUE(QorPickTab(m_twin->PreviewWindow(), ::GetDlgCtrlID(previewTabs), static_cast<int>(at - captions.begin())));
  }
  HWND sketch = NULL;
  for (HWND page = ::GetWindow(m_twin->PreviewWindow(), GW_CHILD); page && !sketch; page = ::GetWindow(page, GW_HWNDNEXT))
    if (::IsWindowVisible(page) && ::GetWindow(page, GW_CHILD)) sketch = ::GetWindow(page, GW_CHILD);
  ASSERT_NE(sketch, nullptr);
  RECT area{};
  ::GetClientRect(sketch, &area);
  // The dimension of the opening's width lies below the front view's
  // middle; where exactly, the twin tells: the first point down that line
  // whose click leads the twin's main dialog to another page.
  HWND twinTabs = TabsOf(main);
  const LRESULT before = ::SendMessageA(twinTabs, TCM_GETCURSEL, 0, 0);
  int pickY = -1;
  for (int y = area.bottom * 70 / 100; y < area.bottom && pickY < 0; y += 2) {
    QorMouseClick(sketch, area.right / 2, y);
    if (::SendMessageA(twinTabs, TCM_GETCURSEL, 0, 0) != before) pickY = y;
  }
  ASSERT_GE(pickY, 0) << "no element below the front view's middle leads to a page";
  RECT strip = TabStrip(main);
  Click(InFrame(sketch, area.right / 2, pickY));
  const Shot picked = SettleChanged(steu, strip);
  EXPECT_NE(picked.Part(strip), steu.Part(strip)) << "the pick left the page as it was";
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(NormOf(file), 10);
}

// Murdetail's lintel page: "DIN EN 1996/NAD" on "Steuerwerte", and the
// grids of "Sturz": the list of lintels, "Geometrie", "Belastung" and the
// Eurocode's "Materialwerte".
constexpr int kWadeNormEcNad = 28524;
constexpr int kSturList = 28605, kSturGeometry = 28606, kSturLoads = 28607, kSturMaterialEc = 28655;

// The README's worked example as a new user follows it: a new lintel
// position, every field the README names typed or picked in the edit frame
// by the hand of a person, OK, then calc gives the README's verdict.
TEST_F(HostDisplay, TheReadmesWorkedExample) {
  const std::string file = m_dir.Os("sturz.qrx");
  ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, "WAND/M5"}, Out()), 0) << QorReadFile(Out());
  const std::string name = "Sturz Innentür";
  CXTestPerson(m_x).MapKeysFor(name);   // the "ü" on a key before the program starts
  StartEdit(file, "WAND", "M5");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  // "Steuerwerte": "DIN EN 1996/NAD", in the frame and in the twin.
  ClickTab(main, "Steuerwerte");
  ClickRadio(main, kWadeNormEcNad);
  ASSERT_FALSE(HasFatalFailure());
  ClickTab(main, "Sturz");
  auto grid = [&](int id) {
    HWND g = PageControl(main, id);
    EXPECT_NE(g, nullptr) << "grid " << id;
    return g;
  };
  auto cellPoint = [&](HWND g, int row, int col) {
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(g));
    RECT r{};
    if (control) control->GetCellRect(row, col, &r);
    return InFrame(g, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  // A number or name typed into a cell and taken with Return; a choice in
  // a cell's list by its text (the list's cell stays open with the choice
  // until the next click elsewhere ends it).
  HWND frame = m_twin->FrameWindow();
  auto type = [&](int id, int row, int col, const std::string& text) {
    TypeInCell(frame, m_frame, grid(id), row, col, text);
  };
  auto pick = [&](int id, int row, int col, const std::string& choice) {
    PickInCell(frame, m_frame, grid(id), row, col, choice);
  };
  // "Sturz": the lintel's "Bezeichnung", then its row.
  type(kSturList, 1, 3, name);
  {
    HWND list = grid(kSturList);
    ASSERT_NE(list, nullptr);
    const POINT row = cellPoint(list, 1, 2);
    QorGridClickCell(list, 1, 2);
    Click(row);
    Settle();
  }
  // "Geometrie": lichte Weite, Auflagerlänge, Breite, Höhe, stat. Nutzhöhe.
  const char* geometry[] = {"1.01", "0.115", "0.24", "0.365", "0.32"};
  for (int row = 1; row <= 5; ++row) type(kSturGeometry, row, 3, geometry[row - 1]);
  // "Belastung": ständig, veränderlich.
  type(kSturLoads, 6, 2, "3.5");
  type(kSturLoads, 7, 2, "1.5");
  // "Materialwerte": "Materialart" "Mauerwerk"; of the masonry-unit library
  // the "Mörtelgruppe" and "Steinfestigkeitsklasse" of "HLz A/B" (the
  // "Mauerwerk" a masonry kind shows first), which fill in fk and fvk0;
  // "Stahl"; then fbt,cal typed.
  pick(kSturMaterialEc, 1, 1, "Mauerwerk");
  pick(kSturMaterialEc, 4, 1, "NM III");
  pick(kSturMaterialEc, 5, 1, "10");
  pick(kSturMaterialEc, 11, 1, "B500B");
  type(kSturMaterialEc, 8, 1, "0.384");
  if (HWND g = grid(kSturMaterialEc)) {
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(g));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(std::string(control->GetItemText(2, 1)), "HLz A/B");
  }
  if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
    EXPECT_TRUE(Take().Save(keep + "M5-readme-example.png"));
  }
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_NE(QorReadFile(Out()).find("WAND/M5  saved"), std::string::npos) << QorReadFile(Out());
  // What the person entered is in the position.
  EXPECT_EQ(AttributeOf(file, "info", "norm"), "36");
  const char* entry = "input/stur/gruppe";
  EXPECT_EQ(AttributeOf(file, entry, "name"), name);
  EXPECT_EQ(AttributeOf(file, entry, "lw"), "1.01");
  EXPECT_EQ(AttributeOf(file, entry, "h"), "0.32");
  EXPECT_EQ(AttributeOf(file, entry, "ggk"), "3.5");
  EXPECT_EQ(AttributeOf(file, "input/stur/gruppe/mateEC", "art"), "1");
  const char* material = "input/stur/gruppe/mateEC";
  EXPECT_EQ(AttributeOf(file, material, "nameGrp"), "HLz A/B");
  EXPECT_EQ(AttributeOf(file, material, "nameMrt"), "NM III");
  EXPECT_EQ(AttributeOf(file, material, "nameKlasse"), "10");
  EXPECT_EQ(AttributeOf(file, material, "fk"), "5");
  EXPECT_EQ(AttributeOf(file, material, "fvk0"), "0.22");
  EXPECT_EQ(AttributeOf(file, material, "fbtcal"), "0.384");
  EXPECT_EQ(AttributeOf(file, material, "nameStahl"), "B500B");
  EXPECT_EQ(AttributeOf(file, material, "fkStahl"), "500");
  // calc in the position's folder, as the README runs it (the test's folder is current).
  const std::string calcOut = m_dir.Os("calc.txt");
  EXPECT_EQ(hosttest::RunProcess({Program(), "calc", "."}, calcOut), 0) << QorReadFile(calcOut);
  EXPECT_NE(QorReadFile(calcOut).find("[1/1] sturz.qrx  WAND/M5  calculated  met, largest utilisation 0.44  -> sturz.rtf"),
            std::string::npos)
      << QorReadFile(calcOut);
}

// After a pick in a grid's list, whose editor stays open on its cell, one
// click on the arrow of the list below opens that list: the open editor's
// window, which reaches down over the room of its own list, takes no click
// below its field. The person picks "KS L" there by the keys.
TEST_F(HostDisplay, AfterAPickTheNextListOpensOnTheFirstClick) {
  const std::string file = m_dir.Os("sturz.qrx");
  ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, "WAND/M5"}, Out()), 0) << QorReadFile(Out());
  StartEdit(file, "WAND", "M5");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  ClickTab(main, "Steuerwerte");
  ClickRadio(main, kWadeNormEcNad);
  ASSERT_FALSE(HasFatalFailure());
  ClickTab(main, "Sturz");
  HWND list = PageControl(main, kSturList), material = PageControl(main, kSturMaterialEc);
  ASSERT_TRUE(list && material);
  auto cell = [&](HWND g, int row, int col, int fromRight = -1) {
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(g));
    RECT r{};
    if (control) control->GetCellRect(row, col, &r);
    return InFrame(g, fromRight < 0 ? (r.left + r.right) / 2 : r.right - fromRight, (r.top + r.bottom) / 2);
  };
  // A lintel, and its row.
  ASSERT_TRUE(QorGridTypeText(list, 1, 3, "S1"));
  Click(cell(list, 1, 3));
  Settle();
  CXTestPerson(m_x).Type("S1\n");
  Settle();
  QorGridClickCell(list, 1, 2);
  Click(cell(list, 1, 2));
  Settle();
  // "Materialart": its list opens on the first click; "Mauerwerk" clicked.
  CGridCtrl* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(material));
  ASSERT_NE(grid, nullptr);
  for (int i = 0; i < 2 && !(grid->GetEditCell() == CCellID(1, 1) && QorGridEditor(material)); ++i)
    QorGridClickCell(material, 1, 1);
  HWND editor = QorGridEditor(material);
  ASSERT_NE(editor, nullptr);
  int index = -1;
  const int count = static_cast<int>(::SendMessageA(editor, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count && index < 0; ++i) {
    char text[64] = "";
    ::SendMessageA(editor, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (std::string(text) == "Mauerwerk") index = i;
  }
  ASSERT_GE(index, 0);
  const int current = static_cast<int>(::SendMessageA(editor, CB_GETCURSEL, 0, 0));
  Click(cell(material, 1, 1));
  Settle();
  // The list drops below the cell, a row per entry.
  RECT field = InFrameRect(editor);
  Click(POINT{(field.left + field.right) / 2, static_cast<LONG>(field.top) + 21 + 8 + 13 * index});
  Settle();
  ASSERT_TRUE(QorPickComboItem(material, IDC_INPLACE_CONTROL, index));
  ASSERT_NE(current, index) << "the new lintel's material is masonry already";
  // One click on the arrow of "Mauerwerk" below, then Down and Return.
  Click(cell(material, 2, 1, 8));
  Settle();
  Key(XK_Down);
  Key(XK_Return);
  Settle();
  Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
  ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(AttributeOf(file, "input/stur/gruppe/mateEC", "art"), "1");
  EXPECT_EQ(AttributeOf(file, "input/stur/gruppe/mateEC", "nameGrp"), "KS L");
}

// Escape, or closing the window by the window manager's message, after a
// change ask whether to save it; "Nein" leaves the file byte for byte.
// The changes show on the screen: "Ausmitten" ticked, and after "DIN EN
// 1996/NAD" the place of the DIN choices it hides shows the bare page.
TEST_F(HostDisplay, EscapeAndCloseLeaveTheFile) {
  std::string file = m_dir.Os("wand.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M2 Aussenwand Wind.qrx", file);
  const std::string before = QorReadFile(file);
  StartEdit(file, "WAND", "M2");
  ASSERT_FALSE(HasFatalFailure());
  HWND main = m_twin->MainWindow();
  ClickTab(main, "Steuerwerte");
  HWND tick = PageControl(main, kWandEccentricity);
  ASSERT_NE(tick, nullptr);
  ASSERT_EQ(::SendMessageA(tick, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  const RECT box = InFrameRect(tick);
  const Pixels unticked = TakePart(box);
  Click(InFrame(tick));
  const Shot ticked = SettleChanged(unticked, box);
  EXPECT_NE(ticked.Part(box), unticked) << "the tick does not show";
  Key(XK_Escape);
  EXPECT_TRUE(Answer('n')) << "Escape discarded the change without a question";
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_NE(QorReadFile(Out()).find("WAND/M2  unchanged"), std::string::npos) << QorReadFile(Out());
  EXPECT_EQ(QorReadFile(file), before);

  m_twin.reset();
  QRDOM_CloseDoc(m_twinDoc);
  m_twinDoc = 0;
  StartEdit(file, "WAND", "M2");
  ASSERT_FALSE(HasFatalFailure());
  main = m_twin->MainWindow();
  ClickTab(main, "Steuerwerte");
  HWND ec = PageControl(main, kWandNormEcNad), group = PageControl(main, kWandSuitabilityGroup);
  ASSERT_NE(ec, nullptr);
  ASSERT_NE(group, nullptr);
  RECT place = InFrameRect(group);
  InflateRect(&place, -1, -1);
  const Pixels wasThere = TakePart(place);
  ASSERT_NE(std::count(wasThere.begin(), wasThere.end(), wasThere[0]), static_cast<long>(wasThere.size()));
  Click(InFrame(ec));
  const Shot eurocode = SettleChanged(wasThere, place);
  const Pixels now = eurocode.Part(place);
  EXPECT_EQ(std::count(now.begin(), now.end(), now[0]), static_cast<long>(now.size()))
      << "the hidden DIN choices still show";
  if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
    EXPECT_TRUE(eurocode.Save(keep + "M2-steuerwerte-eurocode.png"));
  }
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = m_frame;
  close.xclient.message_type = XInternAtom(m_x, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_x, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(m_x, m_frame, False, NoEventMask, &close);
  XFlush(m_x);
  EXPECT_TRUE(Answer('n')) << "closing discarded the change without a question";
  EXPECT_EQ(ExitCode(), 0) << QorReadFile(Out());
  EXPECT_EQ(QorReadFile(file), before);
  EXPECT_FALSE(fs::exists(m_dir.Os(".wand.qrx.lock")));
}

// The input check's list belongs to the frame it was opened from: on the
// display it is transient for the frame (WM_TRANSIENT_FOR), so the window
// manager keeps it in front of the frame, and the frame cannot cover it.
TEST_F(HostDisplay, InputCheckListBelongsToTheFrame) {
  std::string file = m_dir.Os("wand.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M2 Aussenwand Wind.qrx", file);
  {
    // A wall without thickness: the input check refuses it.
    int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    ASSERT_NE(doc, 0);
    int geso = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "geso");
    ASSERT_NE(geso, 0);
    QRDOM_SetString(geso, "wand_dicke", "0");
    QRDOM_SaveDoc(doc);
    QRDOM_CloseDoc(doc);
  }
  StartEdit(file, "WAND", "M2");
  ASSERT_FALSE(HasFatalFailure());
  Click(Tab(m_twin->MainWindow(), "Ergebnisse"));   // the results page calculates
  Window list = 0;
  auto findList = [&] {
    list = FindTopLevel([](const std::string& name) { return name.starts_with("Plausibilit"); });
    return list != 0;
  };
  ASSERT_TRUE(Within(20000, findList)) << QorReadFile(Out());
  Window owner = 0;
  EXPECT_TRUE(XGetTransientForHint(m_x, list, &owner));
  EXPECT_EQ(owner, m_frame);
}

}  // namespace
}  // namespace hostdisplay
