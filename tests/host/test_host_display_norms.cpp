// New positions on the display (hostdisplay.h): a new masonry wall of each
// module under each norm entered through its dialogs until `calc` accepts
// it, and a position of no norm shown with the norm it is calculated by.

#include "hostdisplay.h"

namespace hostdisplay {
namespace {

std::string RtfPlainText(const std::string& file) {
  const std::string rtf = QorReadFile(file);
  CQorRichDoc doc;
  if (!QorReadRtf(rtf.data(), rtf.size(), &doc)) return "";
  return doc.PlainText(0, doc.Length(), "\n");
}

// A new masonry wall of each module under each norm, entered by a person
// until `calc` accepts it: it starts in a norm its control page shows as
// chosen (DIN 1053-100, the default family's); the person picks the norm,
// types the geometry, the held sides and the support depth into the
// verified storey's grids and the material into the pop-up of that norm:
// the DIN one a masonry strength class and the unit weights, the Eurocode
// one a mortar and the unit weights (the hidden record of the other norm
// keeps the new position's 0). A 24 cm wall, 2.75 m high, 1 m wide, held at
// head and foot, no loads but its own: (14·0.24 + 0.5)·2.75 = 10.615 kN.
// By hand:
// - M1, DIN EN 1996/NAD: NEd = 1.35·10.615 = 14.33 kN at the foot; the
//   weakest class of HLz A/B in NM IIa, class 4, fk 2.4, fd =
//   0.85·2.4/1.5 = 1.36 MN/m²; Φs = 0.85 − 0.0011·(2.75/0.24)² = 0.705577,
//   NRd = Φs·0.24·fd = 230.30 kN: 0.06.
// - M2, DIN EN 1996 (no annex, ζ 1): NEd 14.33 kN at the foot, the weakest
//   class of HLz A/B in NM IIa, class 4, fd = 2.4/1.5 = 1.6 MN/m²; Φi =
//   1 − 2·0.05 = 0.9 (the least eccentricity 0.05 t): NRd = 0.9·0.24·1600
//   = 345.60 kN: 0.04.
// - M1, DIN 1053-100: masonry strength class 5.0 by suitability test, fk =
//   5.0, fd = 0.85·5/1.5 = 2.8333 MN/m², Φ2 = 0.705577, NRd = 479.79 kN,
//   NEd 14.33 kN: 0.03.
// - M2, DIN 1053-1: the same class, σ0 = 0.35·5 = 1.75 MN/m², zul σ =
//   2.67·1.75/2.0 = 2.3362 MN/m² (γ 2.0 for A = 0.24 m²), vorh σ at the foot
//   10.615/0.24 = 0.0442 MN/m²: 0.02.
// - M1, DIN EN 1996 (no annex, ζ 1): fd = 2.4/1.5 = 1.6 MN/m², Φs =
//   0.705577, NRd = 0.705577·0.24·1600 = 270.94 kN, NEd 14.33 kN: 0.05.
// - M2, DIN EN 1996/NAD (ζ 0.85): fd = 0.85·2.4/1.5 = 1.36 MN/m², Φi = 0.9
//   at the foot, NRd = 0.9·0.24·1360 = 293.76 kN, NEd 14.33 kN: 0.05.
// - M1, DIN 1053-1: σ0 = 1.75 MN/m²; hk/d = 2.75/0.24 = 11.458 > 10, k2 =
//   (25 − 11.458)/15 = 0.9028, k1 = k3 = 1; zul σD = 0.9028·1.75 = 1.5799
//   MN/m², vorh σ at the foot 0.0442 MN/m²: 0.03.
// - M2, DIN 1053-100: fd = 0.85·5/1.5 = 2.8333 MN/m²; at the foot
//   centrically NRd = 0.24·2833.3 = 680.00 kN; with the unintended
//   eccentricity hk/450 = 0.00611 m, Φ = 1 − 2·0.00611/0.24 = 0.9491, NRd =
//   645.37 kN, NEd 14.33 kN: 0.02.
TEST_F(HostDisplay, ANewWallOfEachNormIsEnteredThroughItsDialogs) {
  const struct Case {
    const char* module;
    int radio;   // 0: the norm the new position starts in
    const char* norm;
    bool eurocode;
    const char* verdict;
    std::vector<const char*> printout;
  } cases[] = {
      {"M1", kWandNormEcNad, "36", true, "met, largest utilisation 0.06",
       {"DIN EN 1996-3 mit nationalem Anhang", "Material: HLz A/B, Festigkeitsklasse 4, NM IIa", "14.00 kN/m³", "NEd\t14.33 kN",
        "230.30 kN"}},
      {"M2", kWandNormEc, "35", true, "met, largest utilisation 0.04",
       {"DIN EN 1996-1-1 ohne nationalen Anhang", "Material: HLz A/B, Festigkeitsklasse 4, NM IIa", "NEd\t14.33 kN", "345.60 kN"}},
      {"M1", 0, "10", false, "met, largest utilisation 0.03",
       {"DIN 1053-100, vereinfachtes Verfahren", "Druckfestigkeit fk (Tabellenwert)\t5.000 MN/m²", "NEd\t14.33 kN",
        "NRd = Φ·A·fd\t479.79 kN"}},
      // zul σ = 2.67·1.75/2.0 = 2.33625, rounded half away from zero.
      {"M2", kWandNormDinOld, "9", false, "met, largest utilisation 0.02",
       {"DIN 1053-1, genaueres Verfahren", "σ0 (Tabellenwert)\t1.750 MN/m²", "zul σ\t2.3363 MN/m²", "vorh σ\t0.0442 MN/m²"}},
      {"M1", kWandNormEc, "35", true, "met, largest utilisation 0.05",
       {"DIN EN 1996-3 ohne nationalen Anhang", "Material: HLz A/B, Festigkeitsklasse 4, NM IIa", "fd = ζ·fk/γM\t1.6000 MN/m²",
        "NEd\t14.33 kN", "270.94 kN"}},
      {"M2", kWandNormEcNad, "36", true, "met, largest utilisation 0.05",
       {"DIN EN 1996-1-1 mit nationalem Anhang", "Material: HLz A/B, Festigkeitsklasse 4, NM IIa", "fd = ζ·fk/γM\t1.3600 MN/m²",
        "NEd\t14.33 kN", "293.76 kN"}},
      {"M1", kWandNormDinOld, "9", false, "met, largest utilisation 0.03",
       {"DIN 1053-1, vereinfachtes Verfahren", "σ0 (Tabellenwert)\t1.750 MN/m²", "k2 = (25 − hk/t)/15\t0.9028", "zul σD = k·σ0\t1.5799 MN/m²",
        "vorh σ\t0.0442 MN/m²"}},
      {"M2", 0, "10", false, "met, largest utilisation 0.02",
       {"DIN 1053-100, genaueres Verfahren", "Druckfestigkeit fk (Tabellenwert)\t5.000 MN/m²", "NRd = Φ·A·fd\t680.00 kN",
        "Φ\t0.9491", "NRd = Φ·A·fd\t645.37 kN"}},
  };
  for (const Case& c : cases) {
    // Under the sanitizers each module under two of its norms, each norm once.
    if (!QorTakesCase(&c - cases, 2)) continue;
    SCOPED_TRACE(std::string(c.module) + " norm " + c.norm);
    std::string name = std::string("neu-") + c.module + "-" + c.norm;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const std::string file = m_dir.Os(name + ".qrx");
    ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, std::string("WAND/") + c.module}, Out()), 0)
        << QorReadFile(Out());
    StartEdit(file, "WAND", c.module);
    ASSERT_FALSE(HasFatalFailure());
    HWND main = m_twin->MainWindow();
    HWND frame = m_twin->FrameWindow();
    ClickTab(main, "Steuerwerte");
    HWND din100 = PageControl(main, kWandNormDin100);
    ASSERT_NE(din100, nullptr);
    EXPECT_EQ(::SendMessageA(din100, BM_GETCHECK, 0, 0), BST_CHECKED) << "a new position shows no chosen norm";
    if (c.radio) {
      ClickRadio(main, c.radio);
      ASSERT_FALSE(HasFatalFailure());
    }

    ClickTab(main, "Nachzuweisendes Geschoss");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 1, 2, "2.75");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 2, 2, "24");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 3, 2, "1");
    PickInCell(frame, m_frame, PageControl(main, kWandNagoSystem), 1, 2, "2");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoOther), 5, 1, "24");

    // "Material": the norm's pop-up, in the frame and in the twin, whose
    // pop-up tells where its cells lie.
    HWND material = PageControl(main, kWandNagoMaterial);
    ASSERT_NE(material, nullptr);
    const Window popup = OpenMaterialPopup(material);
    ASSERT_NE(popup, 0u) << "no material pop-up";
    bool scripted = false;
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          scripted = true;
          if (c.eurocode) {
            // Rows: group 0, mortar 2, wall weight 8, plaster 9.
            HWND grid = ::GetDlgItem(dialog, kWandMaterialEcGrid);
            PickInCell(dialog, popup, grid, 2, 1, "NM IIa");
            TypeInCell(dialog, popup, grid, 8, 1, "14");
            TypeInCell(dialog, popup, grid, 9, 1, "0.5");
          } else {
            // Rows: strength class 1, wall weight 12, plaster 13.
            HWND grid = ::GetDlgItem(dialog, kWandMaterialDinGrid);
            PickInCell(dialog, popup, grid, 1, 2, "5.0");
            TypeInCell(dialog, popup, grid, 12, 2, "14");
            TypeInCell(dialog, popup, grid, 13, 2, "0.5");
          }
          if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
            EXPECT_TRUE(Take(popup).Save(keep + name + "-material.png"));
          }
          ClickIn(popup, InWindow(dialog, ::GetDlgItem(dialog, IDOK)));
          EXPECT_TRUE(Within(20000, [&] { return MaterialPopupShown() == 0; })) << "the pop-up stays";
          QorClick(dialog, IDCANCEL);
        },
        0, "Material");
    QorClick(::GetParent(material), kWandNagoMaterial);
    EXPECT_TRUE(scripted);
    Settle();
    if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
      EXPECT_TRUE(Take().Save(keep + name + ".png"));
    }
    Click(InFrame(::GetDlgItem(frame, IDOK)));
    ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
    EXPECT_NE(QorReadFile(Out()).find(std::string("WAND/") + c.module + "  saved"), std::string::npos)
        << QorReadFile(Out());
    EXPECT_EQ(AttributeOf(file, "info", "norm"), c.norm);
    EXPECT_EQ(AttributeOf(file, "input/nago", "hoehe"), "2.75");
    EXPECT_EQ(AttributeOf(file, "input/nago", "dicke"), "24");
    EXPECT_EQ(AttributeOf(file, "input/nago", "breite"), "1");
    EXPECT_EQ(AttributeOf(file, "input/nago", "nseitig"), "2");
    EXPECT_EQ(AttributeOf(file, "input/nago", "a"), "24");
    const char* ec = "input/nago/mateEC/mateEC";
    EXPECT_EQ(AttributeOf(file, ec, "gWall"), c.eurocode ? "14" : "0");
    EXPECT_EQ(AttributeOf(file, "input/nago/mate", "mauergewicht"), c.eurocode ? "0" : "14");
    if (c.eurocode) {
      EXPECT_EQ(AttributeOf(file, ec, "nameMrt"), "NM IIa");
      EXPECT_EQ(AttributeOf(file, ec, "gStucco"), "0.5");
    } else {
      EXPECT_EQ(AttributeOf(file, "input/nago/mate", "festigkeit"), "5");
      EXPECT_EQ(AttributeOf(file, "input/nago/mate", "putzgewicht"), "0.5");
    }

    const std::string calcOut = m_dir.Os("calc.txt");
    EXPECT_EQ(hosttest::RunProcess({Program(), "calc", file}, calcOut), 0) << QorReadFile(calcOut);
    EXPECT_NE(QorReadFile(calcOut).find(name + ".qrx  WAND/" + c.module + "  calculated  " + c.verdict),
              std::string::npos)
        << QorReadFile(calcOut);
    const std::string printout = RtfPlainText(m_dir.Os(name + ".rtf"));
    for (const char* shown : c.printout) EXPECT_NE(printout.find(shown), std::string::npos) << shown << "\n" << printout;
    EXPECT_EQ(printout.find("teil_"), std::string::npos);
    // Masonry by suitability test is named with the mortar its pop-up
    // shows (the new wall's: normal mortar of group I).
    if (!c.eurocode) {
      EXPECT_NE(printout.find("Mauerwerk nach Eignungsprüfung, Vollsteine, Normalmörtel I"), std::string::npos)
          << printout;
    }
    EXPECT_EQ(printout.find("unbekannte Norm"), std::string::npos);
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }
}

// A new masonry wall of M1 and M2 entered as the page asks: geometry,
// support depth and material typed, the sides it is held on left as the
// new position has them. "Ergebnisse" shows the input check's list with
// that one value "nicht definiert" (the plug-in's own 0 is no value anybody
// chose); Return jumps to its cell, F2 opens its list and "2" is picked by
// the keys; OK saves it and `calc` accepts the wall (the DIN 1053-100 walls
// of the test above: M1 0.03, M2 0.02).
TEST_F(HostDisplay, ANewWallIsCalculatedAfterEnteringWhatItsPageAsksFor) {
  const struct {
    const char* module;
    const char* verdict;
  } cases[] = {{"M1", "met, largest utilisation 0.03"}, {"M2", "met, largest utilisation 0.02"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const std::string name = std::string("gefragt-") + static_cast<char>(std::tolower(c.module[0])) + c.module[1];
    const std::string file = m_dir.Os(name + ".qrx");
    ASSERT_EQ(hosttest::RunProcess({Program(), "new", file, std::string("WAND/") + c.module}, Out()), 0)
        << QorReadFile(Out());
    StartEdit(file, "WAND", c.module);
    ASSERT_FALSE(HasFatalFailure());
    HWND main = m_twin->MainWindow();
    HWND frame = m_twin->FrameWindow();
    ClickTab(main, "Nachzuweisendes Geschoss");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 1, 2, "2.75");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 2, 2, "24");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoGeometry), 3, 2, "1");
    TypeInCell(frame, m_frame, PageControl(main, kWandNagoOther), 5, 1, "24");
    HWND material = PageControl(main, kWandNagoMaterial);
    ASSERT_NE(material, nullptr);
    const Window popup = OpenMaterialPopup(material);
    ASSERT_NE(popup, 0u) << "no material pop-up";
    CQorUIDriver::Instance().ScriptDialog(
        [&](HWND dialog) {
          HWND grid = ::GetDlgItem(dialog, kWandMaterialDinGrid);
          PickInCell(dialog, popup, grid, 1, 2, "5.0");
          TypeInCell(dialog, popup, grid, 12, 2, "14");
          TypeInCell(dialog, popup, grid, 13, 2, "0.5");
          ClickIn(popup, InWindow(dialog, ::GetDlgItem(dialog, IDOK)));
          EXPECT_TRUE(Within(20000, [&] { return MaterialPopupShown() == 0; })) << "the pop-up stays";
          QorClick(dialog, IDCANCEL);
        },
        0, "Material");
    QorClick(::GetParent(material), kWandNagoMaterial);
    Settle();
    ASSERT_EQ(AttributeOf(file, "input/nago", "nseitig"), "0") << "a new wall holds no choice of its sides";

    // "Ergebnisse" in the frame: the check's list; Return takes its jump.
    ASSERT_TRUE(OpenInputCheck()) << "the input check asks for nothing";
    auto list = [&] { return InputCheckShown(); };
    if (const std::string keep = QorTestPictureDir("display"); !keep.empty()) {
      EXPECT_TRUE(Take(list()).Save(keep + name + "-check.png"));
    }
    Key(XK_Return);
    EXPECT_TRUE(Within(20000, [&] { return list() == 0; })) << "the jump left the list open";
    Settle();
    // The twin (still on the page the jump leads to) opens the same cell's
    // list; F2 opens it where the jump put the focus, Home and one Down
    // reach "2".
    HWND system = PageControl(main, kWandNagoSystem);
    CGridCtrl* control = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(system));
    ASSERT_NE(control, nullptr);
    for (int click = 0; click < 2 && !(control->GetEditCell() == CCellID(1, 2) && QorGridEditor(system)); ++click)
      QorGridClickCell(system, 1, 2);
    ASSERT_NE(QorGridEditor(system), nullptr);
    EXPECT_TRUE(QorPickComboItem(system, IDC_INPLACE_CONTROL, 1));
    Key(XK_F2);
    Settle();
    Key(XK_Home);
    Key(XK_Down);
    Key(XK_Return);
    Settle();
    Click(InFrame(::GetDlgItem(frame, IDOK)));
    ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
    EXPECT_EQ(AttributeOf(file, "input/nago", "nseitig"), "2") << "the jump led elsewhere";

    const std::string calcOut = m_dir.Os("calc.txt");
    EXPECT_EQ(hosttest::RunProcess({Program(), "calc", file}, calcOut), 0) << QorReadFile(calcOut);
    EXPECT_NE(QorReadFile(calcOut).find(name + ".qrx  WAND/" + c.module + "  calculated  " + c.verdict),
              std::string::npos)
        << QorReadFile(calcOut);
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }
}

// A position saved with the norm code 0 (no norm) is calculated by the
// engine as DIN EN 1996/NAD; its control page shows that norm chosen with
// the Eurocode's controls, OK without a change leaves the file byte for
// byte, and `calc` gives it the verdict of the same position under that
// norm.
TEST_F(HostDisplay, APositionOfNoNormShowsTheNormItIsCalculatedBy) {
  const std::string file = m_dir.Os("ohne-norm.qrx"), named = m_dir.Os("mit-norm.qrx");
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M2 Giebelwand Wind.qrx", named);
  ASSERT_EQ(AttributeOf(named, "info", "norm"), "36");
  fs::copy_file(named, file);
  {
    int doc = QRDOM_OpenDoc(QorFromOsPath(file).c_str());
    ASSERT_NE(doc, 0);
    QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), "norm", 0);
    QRDOM_SaveDoc(doc);
    QRDOM_CloseDoc(doc);
  }
  // The first OK completes what the example lacks (the load combinations),
  // the second one must leave the file as it finds it.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const std::string before = QorReadFile(file);
    StartEdit(file, "WAND", "M2");
    ASSERT_FALSE(HasFatalFailure());
    HWND main = m_twin->MainWindow();
    ClickTab(main, "Steuerwerte");
    HWND ec = PageControl(main, kWandNormEcNad), fire = PageControl(main, kWandFireProtection);
    ASSERT_NE(ec, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(::SendMessageA(ec, BM_GETCHECK, 0, 0), BST_CHECKED) << "the page shows no norm";
    EXPECT_TRUE(::IsWindowVisible(fire));
    EXPECT_FALSE(::IsWindowVisible(PageControl(main, kWandSuitabilityGroup)));
    if (const std::string keep = QorTestPictureDir("display"); !keep.empty() && pass == 0) {
      EXPECT_TRUE(Take().Save(keep + "M2-norm-0-steuerwerte.png"));
    }
    Click(InFrame(::GetDlgItem(m_twin->FrameWindow(), IDOK)));
    ASSERT_EQ(ExitCode(), 0) << QorReadFile(Out());
    EXPECT_EQ(AttributeOf(file, "info", "norm"), "0");
    if (pass == 1) {
      EXPECT_EQ(QorReadFile(file), before);
    }
    m_twin.reset();
    QRDOM_CloseDoc(m_twinDoc);
    m_twinDoc = 0;
  }

  auto verdict = [&](const std::string& position) {
    const std::string out = m_dir.Os("calc.txt");
    EXPECT_EQ(hosttest::RunProcess({Program(), "calc", position}, out), 0) << QorReadFile(out);
    const std::string said = QorReadFile(out);
    const size_t from = said.find("  calculated  "), to = said.find("  -> ", from);
    return from == std::string::npos || to == std::string::npos ? said : said.substr(from, to - from);
  };
  const std::string asNamed = verdict(named);
  EXPECT_NE(asNamed.find("calculated  met"), std::string::npos) << asNamed;
  EXPECT_EQ(verdict(file), asNamed);
}

}  // namespace
}  // namespace hostdisplay
