// The staged program as a process on the shipped examples (hostfixture.h):
// calculated through Murdetail and Murcheck, their result documents as a
// checking engineer reads them, the host's memory as a folder grows, an
// old masonry-wall file converted; and the order calc takes sources in.

#include "hostfixture.h"

#include <lapisdat.h>

#include <set>
#include <tuple>

namespace hostfixture {
namespace {

// The staged program as a process: its own copy in a program folder of the
// test (the program folder is the parent of the real program file).
TEST_F(Host, StagedProgramRunsAsAProcess) {
  std::string program = StageHost();
  Position("Wand 1.qrx");
  std::string out = m_dir.Os("out.txt");
  // Paths print as a person writes them: without "./" segments, the
  // result document in the form of its position.
  EXPECT_EQ(RunProcess({program, "calc", "./pos/"}, out), 0) << QorReadFile(out);
  EXPECT_NE(QorReadFile(out).find("[1/1] pos/Wand 1.qrx  HTST/T1  calculated  no checks  -> pos/wand 1.rtf\n"),
            std::string::npos)
      << QorReadFile(out);
  EXPECT_EQ(QorReadFile(out).find("./"), std::string::npos) << QorReadFile(out);
  EXPECT_FALSE(QorReadFile(m_dir.Os("pos/wand 1.rtf")).empty());

  // Started through a link, the program folder is still the real file's.
  fs::create_directories(m_dir.Os("elsewhere"));
  Link(program, "elsewhere/borvik2005");
  EXPECT_EQ(RunProcess({m_dir.Os("elsewhere/borvik2005"), "programs"}, out), 0) << QorReadFile(out);
  EXPECT_NE(QorReadFile(out).find("HTST/T1"), std::string::npos);

  EXPECT_EQ(RunProcess({program, "list"}, out), 2);
  EXPECT_NE(QorReadFile(out).find("usage: borvik2005"), std::string::npos);
}

// The main job: the shipped examples, one position per wall-details kind,
// calculated by the staged host through Murdetail, its engines and the report
// library; each gets its result document with the verdict of its checks.
TEST_F(Host, ExamplesCalculateThroughMurdetail) {
  const std::string stage = QorPrivateStage() + "/bin";
  for (const fs::path& example : ExamplesOfPlugin(false))
    fs::copy_file(example, m_dir.Os("pos") + "/" + example.filename().string());
  std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  const std::string log = QorReadFile(out);
  EXPECT_EQ(CountOf(log, "  calculated  met, largest utilisation "), 6) << log;
  EXPECT_EQ(CountOf(log, "  calculated  no checks  -> "), 1) << log;
  EXPECT_NE(log.find("7 position(s): 7 ok, 0 failed; checks: 6 met, 0 NOT MET, 1 no checks"), std::string::npos) << log;
  for (const char* module : {"M3", "M4", "M5", "M6", "M7", "M8", "M9"}) EXPECT_NE(log.find(std::string("WAND/") + module), std::string::npos);
  // Every check is met; the arch (M3) is a system calculation without a verdict.
  int documents = 0, met = 0;
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos"))) {
    if (e.path().extension() != ".rtf") continue;
    ++documents;
    const std::string rtf = QorReadFile(e.path().string());
    EXPECT_EQ(rtf.find("nicht erf"), std::string::npos) << e.path();
    met += rtf.find("Nachweis erf\\'fcllt") != std::string::npos;
    // The summary line says what the document says: each entry's verdict
    // ("Nachweis erfüllt …") follows the row of its governing utilisation;
    // the line gives the largest of them to two decimals.
    CQorRichDoc doc;
    ASSERT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &doc)) << e.path();
    std::istringstream body(doc.PlainText(0, doc.Length(), "\n"));
    std::string row, governing;
    double largest = -1;
    for (std::string line; std::getline(body, line);) {
      if (line.find("Ausnutzung") != std::string::npos && line.find('\t') != std::string::npos) row = line;
      if (line.rfind("Nachweis erf", 0) == 0 && !row.empty()) largest = std::max(largest, std::stod(row.substr(row.find('\t') + 1)));
    }
    std::string logLine;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
      if (line.ends_with("/" + e.path().filename().string())) logLine = line;
    if (largest < 0) {
      EXPECT_NE(logLine.find("  no checks  -> "), std::string::npos) << logLine;
      continue;
    }
    char verdict[64];
    snprintf(verdict, sizeof verdict, "  met, largest utilisation %.2f  -> ", largest);
    EXPECT_NE(logLine.find(verdict), std::string::npos) << logLine << "\n" << verdict;
  }
  EXPECT_EQ(documents, 7);
  EXPECT_EQ(met, 6);
  // The documents read as an engineer reads them: one decimal separator in
  // the body (the comment in the page header is the user's own text), and
  // the factors "nach DIN 1055-100" only where the design follows them
  // (norm 10), not for the global safety concept (norm 9) or the Eurocode
  // (norm 36, whose positions name DIN 1055-100 as their combination norm).
  const std::regex comma("[0-9],[0-9]");
  for (const auto& [name, factors] : std::map<std::string, bool>{{"m3 bogen kellertuer", false},
                                                                {"m4 flachsturz fenster", true},
                                                                {"m5 sturz innentuer", false},
                                                                {"m6 ringbalken giebel", false},
                                                                {"m8 auflager unterzug", false},
                                                                {"m9 teilflaeche stuetze", true}}) {
    const std::string rtf = QorReadFile(m_dir.Os("pos/" + name + ".rtf"));
    CQorRichDoc doc;
    ASSERT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &doc)) << name;
    const std::string body = doc.PlainText(0, doc.Length(), "\n");
    EXPECT_FALSE(std::regex_search(body, comma)) << name << "\n" << body;
    EXPECT_EQ(body.find("nach DIN 1055-100") != std::string::npos, factors) << name << "\n" << body;
  }
  // The lintel example's variable part stands before the engine's printout.
  const std::string lintel = QorReadFile(m_dir.Os("pos/m5 sturz innentuer.rtf"));
  const size_t variables = lintel.find("b_licht = 1.01 m"), printout = lintel.find("Nachweise nach");
  EXPECT_NE(variables, std::string::npos);
  EXPECT_LT(variables, printout);

  // Calculated now: listing says so and a second run changes nothing.
  ASSERT_EQ(RunProcess({stage + "/borvik2005", "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  EXPECT_EQ(CountOf(QorReadFile(out), "calculated"), 7) << QorReadFile(out);
}

// The main job's masonry-wall examples: listed as not calculated, calculated
// by the staged host through Murcheck, its engines and the report library
// (each with a result document whose checks are all met), then left alone
// by a second run.
TEST_F(Host, ExamplesCalculateThroughMurcheck) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  const std::vector<fs::path> examples = ExamplesOfPlugin(true);
  ASSERT_GE(examples.size(), 4u);
  for (const fs::path& example : examples) fs::copy_file(example, m_dir.Os("pos") + "/" + example.filename().string());
  std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({program, "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  for (const fs::path& example : examples) {
    const std::string line = LineOf(example.filename().string());
    EXPECT_TRUE(line.find("WAND/M1  ") != std::string::npos || line.find("WAND/M2  ") != std::string::npos) << m_out;
    EXPECT_TRUE(line.ends_with("not calculated")) << m_out;
  }

  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_EQ(CountOf(m_out, "  calculated  met, largest utilisation "), static_cast<int>(examples.size())) << m_out;
  std::map<std::string, std::string> bytes;
  for (const fs::path& example : examples) {
    std::string name = example.filename().string();
    bytes[name] = QorReadFile(Pos(name));
    std::string rtfName = example.stem().string() + ".rtf";
    std::transform(rtfName.begin(), rtfName.end(), rtfName.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string rtf = QorReadFile(Pos(rtfName));
    EXPECT_FALSE(rtf.empty()) << rtfName;
    EXPECT_NE(rtf.find("gr\\'f6\\'dfte Ausnutzung"), std::string::npos) << rtfName;
    EXPECT_EQ(rtf.find("nicht erf"), std::string::npos) << rtfName;
    // The summary line says what the document says: its largest
    // utilisation to two decimals, met where the document says "erfüllt".
    CQorRichDoc doc;
    ASSERT_TRUE(QorReadRtf(rtf.data(), rtf.size(), &doc)) << rtfName;
    const std::string body = doc.PlainText(0, doc.Length(), "\n"), row = "größte Ausnutzung\t";
    const size_t at = body.rfind(row);
    ASSERT_NE(at, std::string::npos) << rtfName;
    const double largest = std::stod(body.substr(at + row.size()));
    char verdict[64];
    snprintf(verdict, sizeof verdict, "  %s, largest utilisation %.2f  -> ", largest <= 1 ? "met" : "NOT MET", largest);
    EXPECT_NE(LineOf(name).find(verdict), std::string::npos) << LineOf(name) << "\n" << verdict;
    EXPECT_EQ(body.find("(erfüllt)", at) != std::string::npos, largest <= 1) << rtfName;
  }
  // The calculation writes the positions and their result documents, and no
  // wall picture: nothing reads one.
  EXPECT_FALSE(fs::exists(Pos("wand.emf")));
  for (const auto& e : fs::directory_iterator(m_dir.Os("pos")))
    EXPECT_TRUE(e.path().extension() == ".qrx" || e.path().extension() == ".rtf") << e.path();

  // Calculated now: a second run recalculates and rewrites nothing.
  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_EQ(CountOf(m_out, "up to date"), static_cast<int>(examples.size())) << m_out;
  EXPECT_EQ(CountOf(m_out, "  calculated  "), 0) << m_out;
  for (const auto& [name, before] : bytes) EXPECT_EQ(QorReadFile(Pos(name)), before) << name;
}

// Every example's result document as a checking engineer reads it: the
// norm named by its document (never by its code), the inputs each result
// is formed from beside it, the formula of each strength a check uses, and
// a page layout without a page that would hold only the page header.
TEST_F(Host, ExampleResultDocumentsNameWhatTheirResultsAreFormedFrom) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  std::vector<fs::path> examples = ExamplesOfPlugin(false);
  for (const fs::path& wall : ExamplesOfPlugin(true)) examples.push_back(wall);
  for (const fs::path& example : examples) fs::copy_file(example, Pos(example.filename().string()));
  const std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);

  struct Expect {
    const char* name;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::vector<Expect> expects = {
      {"m1 innenwand obergeschoss",
       {"Wandnachweis nach DIN 1053-1, vereinfachtes Verfahren (6.9.1)",
        "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel IIa",
        "Berechnungsart: Nachrechnen", "Tabellenwert: DIN 1053-1 Tabelle 4a (Normalmörtel)",
        "Grundwert der zul. Druckspannung σ0 (Tabellenwert)\t1.600 MN/m²", "k2 = (25 − hk/t)/15\t0.9792",
        "Wanddicke t = 0.240 m ≥ 0.115 m", "lichte Geschosshöhe h = 2.750 m: keine Grenze (Innenwand, t ≥ 0.240 m)",
        "Nutzlast der Decke links q = 2.00 kN/m² ≤ 5.00 kN/m²", "Deckenstützweite rechts l = 4.500 m ≤ 6.000 m",
        "max N = Ng + Nq, min N = Ng (Gebrauchslasten)", "Eigengewicht der Wand Gw = (γw·t + Putz)·h·b\t",
        "k = min(k1·k2; k1·k3)", "zul σD = k·σ0\t1.5667 MN/m²", "max N: zul σD\t1.5667 MN/m²", "Knicklänge hk\t2.475 m"},
       {"zul σ\t", "größte lichte Geschosshöhe", "größte Nutzlast", "(Eingabe)"}},
      {"m1 kellerwand erddruck",
       {"Wandnachweis nach DIN EN 1996-3 mit nationalem Anhang", "Näherungsnachweis nach DIN EN 1996-3/NA 4.5",
        "Feuerwiderstand: kein Brandschutznachweis gefordert.", "Material: HLz A/B, Festigkeitsklasse ",
        "Φ1 = min(1.6 − l/6; 0.9·a/t)", "Φ2 = 0.85·a/t − 0.0011·(hk/t)²\t", "Φ = min(Φ1; Φ2)",
        "Bibliothekswert: Mauersteinbibliothek Lapisdat, HLz A/B, Festigkeitsklasse 4, NM IIa",
        "Druckfestigkeit fk (Bibliothekswert)\t2.400 MN/m²",
        "Wandnachweis nach DIN EN 1996-3 mit nationalem Anhang (4.2.2)\n", "Vereinfachtes Verfahren (M1)",
        "lichte Geschosshöhe h = 2.500 m ≤ 2.880 m (Außenwand, t ≥ 0.240 m: 12·t)",
        "Normalkraft ständig ≥ untere Grenze: 61.03 kN/m ≥ 39.58 kN/m (ρe·h·he²/(20·t)) eingehalten",
        "größte Normalkraft ≤ obere Grenze: 104.14 kN/m ≤ 108.80 kN/m (t·fd/3) eingehalten",
        "Nutzlast der Decke rechts q = 2.00 kN/m² ≤ 5.00 kN/m²",
        "max N = γG·Ng + γQ·Nq (γG = 1.35, γQ = 1.50); min N = 1.0·Ng (γG,inf = 1.0"},
       {"MEd", "DIN EN 1996-1-1", "; ein Brandschutznachweis wird nicht geführt",
        "größte lichte Geschosshöhe", "größte Nutzlast"}},
      {"m2 aussenwand wind",
       {"Wandnachweis nach DIN 1053-100, genaueres Verfahren", "fvd = (fvk0 + 0.6·σ)/γM",
        "Plattenschub ohne Obergrenze aus der Steinzugfestigkeit (DIN 1053-100 9.9.5: fvlt begrenzt nur den "
        "Scheibenschub)",
        "γG (Eingabe)\t", "exzentrisch: wie max N.",
        "keine Decke am Wandfuß", "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel IIa",
        "Druckfestigkeit fk (Tabellenwert)\t5.000 MN/m²", "Berechnungsart: Nachrechnen",
        "VEd = γQ·w·h/2\t1.32 kN", "vorh τ = 1.5·VEd/(b·t)\t0.0083 MN/m²", "Moment aus Wind MEd = γQ·w·h²/8\t",
        "Eigengewicht der Wand Gw = (γw·t + Putz)·h·b\t", "die ständigen Lasten des Tragwerks alle mit γG oder alle mit γG,inf = 1.0",
        "Lastanordnung 7: ständige Lasten mit γG = ", "Φ = 1 − 2·e/t mit e = |M|/N", "max N: e = |M|/N\t",
        "Φm = min(1.14·(1 − 2·em/t) − 0.024·hk/t; 1 − 2·em/t)", "max N: em = e + hk/450\t", "max N: Φm\t",
        "zentrisch: wie max N.", "ungewollte Ausmitte ea = hk/450\t0.0055 m"},
       {"exzentrisch: NEd", "zentrisch: NEd", "Moment am Wandfuß, ständig", "vorh τ\t", "Querkraft VEd\t",
        "fvlt = 0.45", "Steinfestigkeitsklasse fst"}},
      {"m2 giebelwand wind",
       {"Wandnachweis nach DIN EN 1996-1-1 mit nationalem Anhang (6.1.2.2)", "fvd = (fvk0 + 0.6·σ)/γM", "Material: KS",
        "η = 1 − km/4\t", "fd = ζ·fk/γM\t", "max N: NRd = Φ·A·fd\t", "Knicklänge hk\t2.750 m",
        "Ausmitte am Wandkopf > 0.25 t: ρ2 = 1.", "Abminderung der Knicklänge ρ2\t1.0000",
        "Material: KS L, Festigkeitsklasse 12, NM IIa", "Φ = 1 − 2·ei/t mit ei = max(|M|/N + hk/450; 0.05·t)",
        "max N: ei = max(e + hk/450; 0.05·t)\t", "Φm = min(1.14·(1 − 2·emk/t) − 0.024·hk/t; 1 − 2·emk/t)",
        "max N: emk = max(em + ek; 0.05·t)\t", "Endkriechzahl φ∞\t", "E Mauerwerk der Wand\t", "E Decke\t30000 MN/m²",
        "Decke rechts: n = 3, n·E·d³/(12·l)\t", "km = Σ Decken/Σ Wände ≤ 2\t", "Baustoff\nBibliothekswert: Mauersteinbibliothek Lapisdat, KS L, Festigkeitsklasse 12, NM IIa; fk nach DIN "
        "EN 1996-3/NA Tabelle NA.D.1\nDruckfestigkeit fk (Bibliothekswert)\t5.000 MN/m²\nBeiwert ζ\t0.85",
        "E-Modul E (Bibliothekswert)\t4750 MN/m²", "fvk0 (Bibliothekswert)\t0.180 MN/m²",
        "Plattenschub ohne Obergrenze aus der Steinzugfestigkeit (DIN EN 1996-1-1/NA NDP 3.6.2 (3): fvlt begrenzt nur "
        "den Scheibenschub)",
        "γG (DIN EN 1990/NA Tabelle NA.A.1.2(B))\t1.35"},
       {"fbt,cal = 0.020·fst", "Formfaktor\t", "Belastungsbreite\t", "0.000 m\nBeiwert ζ", "Lasten aus dem Geschoss darüber\nFeuerwiderstand"}},
      {"m3 bogen kellertuer",
       {"Nachweise nach DIN 1053-1", "DIN 1053-1 8.5.3", "lichte Weite lcl\t", "Auflagerbreite b\t",
        "Wanddicke t\t0.240 m", "Deckenlast (charakteristisch) a\t", "Höhe der Deckenlast über der Öffnung ha\t",
        "Einzellast (charakteristisch) E\t", "Höhe der Einzellast über der Öffnung hE\t"},
       {"(Bemessung)", " cm\n"}},
      {"m4 flachsturz fenster",
       {"Nachweise nach DIN 1053-100", "lichte Weite lcl\t", "Auflagerlänge la\t", "Belastung ständig ggk\t",
        "Belastung veränderlich gqk\t", "Gesamtlast (Bemessung) γG·ggk + γQ·gqk\t", "Material: ", "Höhe h\t",
        "stat. Nutzhöhe d\t", "VRd,c1 = CRd,c/γc·k·(100·ρl·fck)^(1/3)·b·d (6.2a)\t",
        "VRd,c2 = 0.035·k^1.5·√fck·b·d (6.2b)\t", "VRd,c = max(VRd,c1; VRd,c2)\t16.45 kN",
        "k = 1 + √(200/d[mm]) ≤ 2\t", "ρl = As/(b·d) ≤ 0.02\t", "fck (C20/25, DIN 1045-1 Tabelle 9)\t20.00 MN/m²", "fcd = 0.85·fck/1.5\t",
        "VRd,max = b·zl·ν1·fcd/2\t", "ν2 = min(1.1 − fck/500; 1)\t", "Hebelarm zl = min(d·(1 − ka·ξ); 0.95·d)\t0.209 m",
        "Auflagerpressung auf der Wand unter den Auflagern hier nicht nachgewiesen"},
       {"Höhe d\t", "Nutzhöhe h\t", "fk\t", "fd = ", "0.2090"}},
      {"m5 sturz innentuer",
       {"Nachweise nach DIN EN 1996-1-1 mit nationalem Anhang", "Auflagerlänge la\t", "Belastung ständig ggk\t",
        "Ausnutzung Auflager A = A/(b·la·f)\t", "zul. τ = min(fvk0; 0.45·fbt,cal)/1.5\t", "fbt,cal (Eingabe)\t", "Material: ",
        "Auflagerfestigkeit f = fd = ζ·fk/1.5\t2.833 MN/m²", "Hebelarm zl = min(d·(1 − ka·ξ); 0.95·d)\t0.304 m", "h_licht = 2.135 m",
        "Material: HLz A/B, Festigkeitsklasse 10, NM III",
        "Bibliothekswert: Mauersteinbibliothek Lapisdat, HLz A/B, Festigkeitsklasse 10, NM III",
        "fk (Bibliothekswert)\t5.000 MN/m²", "fvk0 (Bibliothekswert)\t0.220 MN/m²"},
       {"h_licht = 2.13 "}},
      {"m6 ringbalken giebel",
       {"lichte Weite lcl\t", "Auflagerbreite b\t", "Breite qb\t", "Höhe qh\t", "stat. Nutzhöhe qs\t",
        "Obergrenze max τ = 0.014·βNSt\t", "zul. τ = min(σ0HS; max τ)\t",
        "w = Windlast + Horizontallast + Vertikallast/100\nHorizontallast (charakteristisch) w\t",
        "Windstaudruck qwk\t0.650 kN/m²", "Belastungshöhe\t3.000 m", "μ = Md/(qb·qs²·βR)\t",
        "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel III",
        "Tabellenwert: DIN 1053-1 Tabelle 4a (Normalmörtel)\nβR (Tabellenwert)\t4.806 MN/m²",
        "ξlim = εcu/(εcu + βS/Es)\t", "Stahlspannung σs = min(βS; Es·εs)\t500.0 MN/m²",
        "Betonstahl: keine Sorte gewählt, βS wie eingegeben\nβS (Eingabe)\t500.0 MN/m²"},
       {"(Bemessung)", "max τ (Scheibenschub)", "fyd", "(b·d²·fd)"}},
      {"m7 bewehrter pfeiler",
       {"zul. τ = min(fvk0 + 0.", "fvlt = 0.45·fbt,cal·√(1 + σDd/fbt,cal)\t", "fbt,cal = 0.032·fst",
        "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel III", "fk (Tabellenwert)\t5.600 MN/m²",
        "Rechnerische Steinzugfestigkeit nach DIN 1053-100 9.9.5 (Vollsteine)",
        "Normalkraft ständig Ngk\t40.000 kN", "Normalkraft veränderlich Nqk\t10.000 kN",
        "Normalkraft N = γG·Ngk + γQ·Nqk (Bemessung)\t69.000 kN", "Querkraft ständig Vgk\t", "Querkraft veränderlich Vqk\t",
        "Querkraft V = γG·Vgk + γQ·Vqk (Bemessung)\t", "Moment ständig Mgk\t20.000 kNm", "Moment veränderlich Mqk\t30.000 kNm",
        "Moment M = γG·Mgk + γQ·Mqk (Bemessung)\t72.000 kNm",
        "Ms = |M| + N·(d − h/2)\t", "Druckzone x = ξ·d\t0.199 m", "Hebelarm zl\t0.820 m",
        "Betonstahl: keine Sorte gewählt, fyk wie eingegeben\nfyk (Eingabe)\t500.0 MN/m²\n"
        "γs = 1.15 (DIN 1045-1 Tabelle 2)\nfyd = fyk/γs\t434.78 MN/m²",
        "Teilsicherheitsbeiwerte γG = 1.35, γQ = 1.50 (DIN 1055-100 Tabelle A.3)"},
       {"0.2262", "0.8095", "ohne Bezeichnung"}},
      {"m8 auflager unterzug",
       {"Material Wand: ", "spez. Gewicht der Wand γ (Formelzeichen γw)\t", "Dicke der Wand d (Formelzeichen t)\t0.240 m",
        "Länge der Untermauerung l (Formelzeichen lu)\t", "Höhe der Untermauerung h (Formelzeichen hu)\t",
        "Länge des Betonkissens l (Formelzeichen lk)\t", "Höhe des Betonkissens h (Formelzeichen hk)\t",
        "NEd = A + pl·l\t", "NRd = β·b·l·f\t",
        "Teilflächenbelastung nach DIN EN 1992-1-1 6.7", "wirksame Länge l' = min(Ausbreitung; lk)\t0.500 m",
        "FRdu = Ac0·fcd·√(Ac1/Ac0) ≤ 3.0·fcd·Ac0 (6.63)\t", "erf. Länge lk = max(NEd/(β'·b'·fu); l)\t",
        "Ausnutzung Beton des Betonkissens NEd/FRdu\t0.103", "Betongüte C20/25 (fck nach DIN EN 1992-1-1 Tabelle 3.1)",
        "Mauerwerk unter dem Betonkissen (Untermauerung): ", "Ausnutzung Mauerwerk unter dem Kissen NEd/NRd\t0.233",
        "NRd = β'·l'·b'·fu\t", "Ausnutzung Betonkissen max(Beton; Mauerwerk)\t0.233",
        "Unter dem Auflager (nur zur Information: die Last trägt das Betonkissen):",
        "Abminderungsbeiwert ρ2 (0.175 m < t ≤ 0.250 m)\t0.90", "NRd = Φm·s·t·f\t530.453 kN",
        "Festigkeit Untermauerung fu = ζ·fk/1.5\t",
        "s = min(l' + min(a1'; hu/√3) + hu/√3; lu)\nVerteilbreite unter der Untermauerung s\t0.789 m",
        "Bibliothekswert: Mauersteinbibliothek Lapisdat, HLz W, Festigkeitsklasse 8, NM IIa",
        "fk (Bibliothekswert)\t3.200 MN/m²",
        "Bibliothekswert: Mauersteinbibliothek Lapisdat, HLz A/B, Festigkeitsklasse 20, NM II",
        "fk Untermauerung (Bibliothekswert)\t5.300 MN/m²"},
       {"Ned", "Nrd", " cm", "Φ·s·t·f", "β·l·b·f"}},
      {"m9 teilflaeche stuetze",
       {"Nachweise nach DIN 1053-100", "Material: Rezeptmauerwerk, Vollsteine der Festigkeitsklasse 12, Normalmörtel III",
        "Teilflächenpressung nach DIN 1053-100", "β = min(1 + 0.1·a1/l1; 1.5)\t1.300", "fk (Tabellenwert)\t5.600 MN/m²",
        "Dicke der Wand d\t0.300 m", "maßgebende Ausnutzung\t0.386"},
       {"ohne Bezeichnung", "(Eingabe)"}},
  };
  const std::regex normCode("Norm -?[0-9]+");
  // The RTF with the space that ends a control word left out where a
  // control word or the "?" of a "\\uN" follows, as writers differ in it.
  const std::regex wordSpace(R"((\\[a-z]+-?[0-9]*) (?=[\\?]))");
  ASSERT_EQ(expects.size(), examples.size());
  for (const Expect& e : expects) {
    const std::string written = QorReadFile(Pos(std::string(e.name) + ".rtf"));
    ASSERT_FALSE(written.empty()) << e.name;
    CQorRichDoc doc;
    ASSERT_TRUE(QorReadRtf(written.data(), written.size(), &doc)) << e.name;
    const std::string text = doc.PlainText(0, doc.Length(), "\n");
    for (const std::string& row : e.present) EXPECT_NE(text.find(row), std::string::npos) << e.name << ": " << row << "\n" << text;
    for (const std::string& row : e.absent) EXPECT_EQ(text.find(row), std::string::npos) << e.name << ": " << row << "\n" << text;
    EXPECT_FALSE(std::regex_search(text, normCode)) << e.name << "\n" << text;
    // The masonry-unit library by the name its user knows, not its file.
    EXPECT_EQ(text.find("lapisdat.dat"), std::string::npos) << e.name;
    // A formula's minus is the minus sign "−", never the hyphen.
    EXPECT_EQ(text.find(" - "), std::string::npos) << e.name << "\n" << text;
    const std::string rtf = std::regex_replace(written, wordSpace, "$1");
    // No page that holds only the header: no page break, and a document
    // that ends with a table ends with a paragraph of 1 pt of its own, not
    // with the empty paragraph of the default size that an office suite
    // adds after a last table (a table filling its page pushes that one
    // onto a page of its own). No line of a paragraph alone at a page's
    // foot or head (widow and orphan control).
    EXPECT_EQ(text.find('\f'), std::string::npos) << e.name;
    const size_t lastRow = rtf.rfind("\\row");
    if (lastRow != std::string::npos) {
      const std::string tail = rtf.substr(lastRow + 4);
      EXPECT_NE(tail.find("\\fs2"), std::string::npos) << e.name << ": " << tail;
      EXPECT_NE(tail.find("\\par"), std::string::npos) << e.name << ": " << tail;
    }
    EXPECT_LT(rtf.find("\\widowctrl"), rtf.find("\\pard")) << e.name;
    // A heading stays with what follows it; a table stays whole on one
    // page under its header row (every row but the last kept with the
    // next), which also an office suite that repeats no header row shows.
    auto headingKeepsWithNext = [&rtf](const std::string& heading) {
      const size_t at = rtf.find(heading), start = rtf.rfind("\\pard", at);
      return at != std::string::npos && start != std::string::npos &&
             rtf.substr(start, at - start).find("\\keepn") != std::string::npos;
    };
    // The walls' heading "Eingabe" by its bold: a row's "(Eingabe)" is none.
    EXPECT_TRUE(headingKeepsWithNext(e.name[1] <= '2' ? "\\b Eingabe" : "Nachweise nach")) << e.name;
    if (text.find("Teilsicherheitsbeiwerte \xce\xb3\n") == std::string::npos) continue;
    EXPECT_TRUE(headingKeepsWithNext("Teilsicherheits- und Kombinationsbeiwerte")) << e.name;
    EXPECT_TRUE(headingKeepsWithNext("Teilsicherheitsbeiwerte \\u947?\\b0")) << e.name;
    // The last row is kept with a note under the table ("* ...").
    std::vector<std::vector<std::string>> tables;
    std::vector<bool> noted;
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1)) {
      const size_t end = rtf.find("\\row", at);
      ASSERT_NE(end, std::string::npos) << e.name;
      const std::string row = rtf.substr(at, end - at);
      if (row.find("\\trhdr") != std::string::npos) tables.emplace_back();
      ASSERT_FALSE(tables.empty()) << e.name << ": " << row;
      tables.back().push_back(row);
      noted.resize(tables.size());
      noted.back() = rtf.compare(rtf.find("\\pard", end), 8, "\\pard * ") == 0;
    }
    EXPECT_EQ(tables.size(), 2u) << e.name;
    for (size_t t = 0; t < tables.size(); ++t)
      for (size_t i = 0; i < tables[t].size(); ++i)
        EXPECT_EQ(tables[t][i].find("\\keepn") != std::string::npos, i + 1 < tables[t].size() || noted[t])
            << e.name << ": " << tables[t][i];
  }
}

// The host's memory stays flat as a folder of new positions grows: a run
// over five times the positions, each calculated for the first time, peaks
// at about the same size (it grew by some 100 KB a position when the large
// blocks of the report writer were taken from the heap).
TEST_F(Host, MemoryStaysFlatAsNewPositionsGrow) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator keeps freed blocks in quarantine and pads every
  // block, so its peaks say nothing about the program's own heap.
  GTEST_SKIP() << "peak memory is not the program's own under the address sanitizer";
#endif
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  std::vector<fs::path> examples = ExamplesOfPlugin(false);
  for (const fs::path& wall : ExamplesOfPlugin(true)) examples.push_back(wall);
  std::sort(examples.begin(), examples.end());
  ASSERT_GE(examples.size(), 11u);
  auto peakKb = [&](int count) {
    const std::string folder = m_dir.Os("pos/" + std::to_string(count));
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) {
      const fs::path& example = examples[static_cast<size_t>(i) % examples.size()];
      fs::copy_file(example, folder + "/" + std::to_string(i) + " " + example.filename().string());
    }
    pid_t pid = SpawnProcess({program, "calc", folder}, m_dir.Os("out.txt"));
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << QorReadFile(m_dir.Os("out.txt"));
    return usage.ru_maxrss;
  };
  const long few = peakKb(30), many = peakKb(150);
  EXPECT_LT(many - few, 4096) << "peak " << few << " KB at 30 positions, " << many << " KB at 150";
}

// An old masonry-wall file (no module code; the method in "vereinfacht") is
// brought up to date by convert and then calculated through Murcheck.
TEST_F(Host, OldMasonryWallFileConvertsThenCalculates) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  const std::vector<fs::path> examples = ExamplesOfPlugin(true);
  ASSERT_FALSE(examples.empty());
  {
    int doc = QRDOM_OpenDoc(QorFromOsPath(examples.front().string()).c_str());
    ASSERT_NE(doc, 0);
    int root = QRDOM_GetRootElement(doc);
    const std::string module = QRDOM_GetString(root, "modulename");
    ASSERT_EQ(QRDOM_GetIntByPath(doc, "input\\nago", "vereinfacht", -1), module == "M1" ? 1 : 0);
    QRDOM_SetString(root, "modulename", "");
    ASSERT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win("pos\\Alte Wand.qrx").c_str()));
    QRDOM_CloseDoc(doc);
  }
  std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({program, "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_EQ(LineOf("Alte Wand.qrx"), "Alte Wand.qrx  WAND/  old format: run convert") << m_out;

  ASSERT_EQ(RunProcess({program, "convert", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_NE(m_out.find("Alte Wand.qrx  WAND/ -> WAND/M"), std::string::npos) << m_out;

  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_NE(LineOf("Alte Wand.qrx").find("  calculated  met, "), std::string::npos) << m_out;
  EXPECT_TRUE(LineOf("Alte Wand.qrx").ends_with("-> " + Pos("alte wand.rtf"))) << m_out;
  EXPECT_FALSE(QorReadFile(Pos("alte wand.rtf")).empty());
}

// Sources are calculated before the positions that take loads from them;
// positions that depend on each other keep their name order with a note.
TEST_F(Host, CalcTakesSourcesFirstAndListShowsThem) {
  Position("A Decke.qrx");
  Position("B Wand.qrx");
  Position("C Wand.qrx");
  Position("Z Stuetze.qrx");
  Position("Y Alt.qrx");
  test_host_sources::AddLoadRows(m_dir.Win("pos\\A Decke.qrx"), {{"Z Stuetze", true}, {"Y Alt", false}});
  test_host_sources::AddLoadRows(m_dir.Win("pos\\B Wand.qrx"), {{"C:\\Projekt\\C Wand", true}});
  test_host_sources::AddLoadRows(m_dir.Win("pos\\C Wand.qrx"), {{"B Wand", true}, {"Fehlt", true}});

  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0) << m_out;
  EXPECT_EQ(LineOf("A Decke.qrx"), "A Decke.qrx  HTST/T1  2.0  not calculated  sources: Z Stuetze.qrx");
  EXPECT_EQ(LineOf("C Wand.qrx"),
            "C Wand.qrx  HTST/T1  2.0  not calculated  sources: B Wand.qrx, Fehlt.qrx (missing)");
  EXPECT_EQ(LineOf("Y Alt.qrx"), "Y Alt.qrx  HTST/T1  2.0  not calculated");

  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_out << m_err;
  std::vector<std::string> order;
  std::istringstream lines(m_out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("[")) order.push_back(line.substr(line.find(m_dir.Os("pos")) + m_dir.Os("pos").size() + 1));
  ASSERT_EQ(order.size(), 5u) << m_out;
  const std::vector<std::string> names = {"Z Stuetze.qrx", "A Decke.qrx", "B Wand.qrx", "C Wand.qrx", "Y Alt.qrx"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(order[i].starts_with(names[i])) << i << ": " << order[i];
  EXPECT_EQ(CountOf(m_out, "note: "), 1) << m_out;
  EXPECT_NE(m_out.find("note: " + m_dir.Os("pos") + "/B Wand.qrx, " + m_dir.Os("pos") +
                       "/C Wand.qrx take loads or values from each other; calculated in name order\n"),
            std::string::npos)
      << m_out;

  // A source changed since: its reader is due, not the position whose row
  // naming it is inactive.
  int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Z Stuetze.qrx").c_str());
  ASSERT_NE(doc, 0);
  QRDOM_SetString(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "printout", "{\\rtf1 anders\\par}");
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);
  ASSERT_EQ(Run({"list", m_dir.Os("pos")}), 0) << m_out;
  EXPECT_NE(LineOf("A Decke.qrx").find("  changed since"), std::string::npos) << m_out;
  EXPECT_NE(LineOf("Y Alt.qrx").find("  calculated"), std::string::npos) << m_out;
  ASSERT_EQ(Run({"calc", m_dir.Os("pos")}), 0) << m_out << m_err;
  EXPECT_NE(LineOf("A Decke.qrx").find("  calculated"), std::string::npos) << m_out;
  EXPECT_NE(LineOf("Y Alt.qrx").find("  up to date"), std::string::npos) << m_out;
}


// A calculated position is out of date when any value its calculation reads
// changes, also one that stands outside "input" (the norm, the country code,
// the load norm, ...): list says so and calc calculates it again, never
// presenting the verdict of the old value as current. One copy of the
// example per value, each with only that value changed.
TEST_F(Host, ExampleIsOutOfDateWhenAValueOutsideItsInputChanges) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  const fs::path example = fs::path(QOR_EXAMPLES_DIR) / "M2 Aussenwand Wind.qrx";
  struct Change {
    const char* element;   // "" = the root
    const char* attribute;
    const char* text;
  } const changes[] = {
      {"info", "norm", "9"},          {"info", "laendercode", "49"}, {"info", "lknorm", "2"},
      {"info", "materialgroup", "1"}, {"", "modulename", "M1"},
  };
  auto name = [](const Change& c) { return std::string("V ") + (*c.element ? c.element : "root") + " " + c.attribute + ".qrx"; };
  for (const Change& c : changes) fs::copy_file(example, Pos(name(c)));
  std::string out = m_dir.Os("out.txt");
  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  const std::string verdictBefore = LineOf(name(changes[0])).substr(LineOf(name(changes[0])).find("  calculated  "));
  for (const Change& c : changes) {
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\" + name(c)).c_str());
    ASSERT_NE(doc, 0);
    const int root = QRDOM_GetRootElement(doc);
    ASSERT_TRUE(QRDOM_SetString(*c.element ? QRDOM_FindFirstChild(root, c.element) : root, c.attribute, c.text));
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  ASSERT_EQ(RunProcess({program, "list", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  for (const Change& c : changes) EXPECT_NE(LineOf(name(c)).find("  changed since"), std::string::npos) << m_out;
  ASSERT_EQ(RunProcess({program, "calc", m_dir.Os("pos")}, out), 0) << QorReadFile(out);
  m_out = QorReadFile(out);
  EXPECT_EQ(CountOf(m_out, "up to date"), 0) << m_out;
  // The norm's example: DIN 1053-1 gives another verdict than DIN 1053-100.
  EXPECT_NE(LineOf(name(changes[0])).find("  calculated  "), std::string::npos) << m_out;
  EXPECT_NE(LineOf(name(changes[0])).substr(LineOf(name(changes[0])).find("  calculated  ")), verdictBefore) << m_out;
}

// The files a calculation reads beside the position are bound to its result:
// after a value of the masonry-unit library or the report template changed,
// the positions whose calculation read that file are due (list, calc), the
// others stay up to date; a value of a library record the walls took
// (fk of "HLz A/B", class 4, NM IIa: the basement wall's unit) is printed
// anew. The program folder is the test's own, with its own copies of the
// files changed.
TEST_F(Host, AChangedFileTheCalculationReadMakesThePositionDue) {
  const fs::path stage = fs::path(BuildDir()) / "stage", prog = m_dir.Os("prog");
  fs::create_directories(prog / "bin");
  for (const auto& e : fs::directory_iterator(stage)) {
    const std::string name = e.path().filename().string();
    if (name == "lapisdat.dat" || name == "Standard Vorlage.rtf") fs::copy_file(e.path(), prog / name);
    else if (name != "bin" && name != "startup.log") fs::create_symlink(e.path(), prog / name);
  }
  for (const auto& e : fs::directory_iterator(stage / "bin")) {
    if (e.path().filename() == "borvik2005") fs::copy_file(e.path(), prog / "bin" / "borvik2005");
    else fs::create_symlink(e.path(), prog / "bin" / e.path().filename());
  }
  const std::string program = (prog / "bin" / "borvik2005").string();
  const std::string wall = "M1 Kellerwand Erddruck.qrx", inner = "M1 Innenwand Obergeschoss.qrx",
                    arch = "M3 Bogen Kellertuer.qrx";
  for (const fs::path& example : ExamplesOfPlugin(true))
    if (example.filename() == wall || example.filename() == inner) fs::copy_file(example, Pos(example.filename()));
  for (const fs::path& example : ExamplesOfPlugin(false))
    if (example.filename() == arch) fs::copy_file(example, Pos(arch));
  const std::string out = m_dir.Os("out.txt");
  auto run = [&](const char* command) {
    const int code = RunProcess({program, command, m_dir.Os("pos")}, out);
    m_out = QorReadFile(out);
    return code;
  };
  ASSERT_EQ(run("calc"), 0) << m_out;
  const std::string document = QorReadFile(Pos("m1 kellerwand erddruck.rtf"));
  ASSERT_NE(document.find("Druckfestigkeit fk (Bibliothekswert)\\tab 2.400 MN/m"), std::string::npos) << document;

  // fk of the record the basement wall took: 2.4 -> 2.6.
  std::string library = QorReadFile((prog / "lapisdat.dat").string());
  const std::string before = "fk\t4\t2.1\t2.4\t";
  const size_t row = library.find(before, library.find("group\tHLz A/B\t"));
  ASSERT_NE(row, std::string::npos);
  library.replace(row, before.size(), "fk\t4\t2.1\t2.6\t");
  QorWriteFile((prog / "lapisdat.dat").string(), library);
  ASSERT_EQ(run("list"), 0) << m_out;
  EXPECT_NE(LineOf(wall).find("  changed since  "), std::string::npos) << m_out;
  // The inner wall (DIN 1053-1) and the arch take nothing from the library.
  EXPECT_NE(LineOf(inner).find("  calculated  "), std::string::npos) << m_out;
  EXPECT_NE(LineOf(arch).find("  calculated  "), std::string::npos) << m_out;
  ASSERT_EQ(run("calc"), 0) << m_out;
  EXPECT_NE(LineOf(wall).find("  calculated  "), std::string::npos) << m_out;
  EXPECT_NE(LineOf(inner).find("  up to date  "), std::string::npos) << m_out;
  EXPECT_NE(LineOf(arch).find("  up to date  "), std::string::npos) << m_out;
  EXPECT_NE(QorReadFile(Pos("m1 kellerwand erddruck.rtf")).find("Druckfestigkeit fk (Bibliothekswert)\\tab 2.600 MN/m"),
            std::string::npos);
  ASSERT_EQ(run("calc"), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "  up to date  "), 3) << m_out;

  // The report template: every position's document is built on it.
  QorWriteFile((prog / "Standard Vorlage.rtf").string(), QorReadFile((prog / "Standard Vorlage.rtf").string()) + " ");
  ASSERT_EQ(run("list"), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "  changed since  "), 3) << m_out;
  ASSERT_EQ(run("calc"), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "  calculated  "), 3) << m_out;
}

// A position whose root "version" is set back, its input as it was, is
// changed for list, and a plain calc calculates it (the plug-ins write the
// version they read back in their own form, where the driver alone would
// find the position current and build no document); then it is current.
TEST_F(Host, APositionWhoseVersionIsSetBackIsCalculatedByAPlainCalc) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  std::vector<std::string> names;
  for (bool wall : {true, false})
    for (const fs::path& example : ExamplesOfPlugin(wall))
      if (example.filename().string().starts_with(wall ? "M1 Innenwand" : "M5 ")) {
        fs::copy_file(example, Pos(example.filename()));
        names.push_back(example.filename());
      }
  ASSERT_EQ(names.size(), 2u);
  const std::string out = m_dir.Os("out.txt");
  auto run = [&](const char* command) {
    const int code = RunProcess({program, command, m_dir.Os("pos")}, out);
    m_out = QorReadFile(out);
    return code;
  };
  ASSERT_EQ(run("calc"), 0) << m_out;
  for (const std::string& name : names) {
    const int doc = QRDOM_OpenDoc(m_dir.Win("pos\\" + name).c_str());
    ASSERT_NE(doc, 0);
    QRDOM_SetString(QRDOM_GetRootElement(doc), "version", "2020.01");
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  ASSERT_EQ(run("list"), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "  2020.01  changed since  "), 2) << m_out;
  ASSERT_EQ(run("calc"), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "  calculated  met, largest utilisation "), 2) << m_out;
  ASSERT_EQ(run("list"), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "  calculated  met, largest utilisation "), 2) << m_out;
  ASSERT_EQ(run("calc"), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "  up to date  "), 2) << m_out;
}

// A position that takes values from another position (imported values, as
// load transfer takes support reactions) is bound to what it took: once the
// source is calculated with another value, list shows the reader as due and
// calc calculates it (never "up to date" with the old value), then both are
// current; a source that is gone makes the reader due once more. Real
// positions: the lintel example, its clear width exported by the source and
// imported by the reader.
TEST_F(Host, AReaderIsDueOnceItsSourceChanged) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  const std::string example = QorReadFile((fs::path(QOR_EXAMPLES_DIR) / "M5 Sturz Innentuer.qrx").string());
  const std::string width = "desc=\"Lichte Breite\" varName=\"b_licht\" val=\"1.01\" unit=\"m\" bExported=\"0\"";
  ASSERT_NE(example.find(width), std::string::npos);
  std::string source = example;
  source.replace(source.find(width), width.size(),
                 "desc=\"Lichte Breite\" varName=\"b_licht\" val=\"1.01\" unit=\"m\" bExported=\"1\"");
  QorWriteFile(Pos("Quelle.qrx"), source);
  std::string reader = example;
  const std::string entries = "numOfEntries=\"3\"";
  ASSERT_NE(reader.find(entries), std::string::npos);
  reader.replace(reader.find(entries), entries.size(), "numOfEntries=\"4\"");
  reader.insert(reader.find("</vardef>"),
                "<entry idx=\"3\" type=\"6\" format=\"0\" textHeight=\"0\" digits=\"2\" varPath=\"Quelle\\Lichte "
                "Breite\" desc=\"Breite der Quelle\" varName=\"b_q\" value=\"1.01\" unit=\"m\"/>\n");
  QorWriteFile(Pos("Leser.qrx"), reader);
  const std::string out = m_dir.Os("out.txt");
  auto run = [&](const char* command, const std::string& path) {
    const int code = RunProcess({program, command, path}, out);
    m_out = QorReadFile(out);
    return code;
  };
  ASSERT_EQ(run("calc", m_dir.Os("pos")), 0) << m_out;
  ASSERT_NE(QorReadFile(Pos("leser.rtf")).find("1.01"), std::string::npos);
  ASSERT_EQ(run("list", m_dir.Os("pos")), 0) << m_out;
  EXPECT_NE(LineOf("Leser.qrx").find("  calculated  "), std::string::npos) << m_out;

  // The source's value changed and the source alone calculated.
  source.replace(source.find("val=\"1.01\" unit=\"m\" bExported=\"1\""), 10, "val=\"1.26\"");
  QorWriteFile(Pos("Quelle.qrx"), source);
  ASSERT_EQ(run("calc", Pos("Quelle.qrx")), 0) << m_out;
  ASSERT_EQ(run("list", m_dir.Os("pos")), 0) << m_out;
  EXPECT_NE(LineOf("Quelle.qrx").find("  calculated  "), std::string::npos) << m_out;
  EXPECT_NE(LineOf("Leser.qrx").find("  changed since"), std::string::npos) << m_out;
  ASSERT_EQ(run("calc", m_dir.Os("pos")), 0) << m_out;
  EXPECT_NE(LineOf("Quelle.qrx").find("  up to date  "), std::string::npos) << m_out;
  EXPECT_NE(LineOf("Leser.qrx").find("  calculated  "), std::string::npos) << m_out;
  EXPECT_NE(QorReadFile(Pos("leser.rtf")).find("1.26"), std::string::npos);
  ASSERT_EQ(run("calc", m_dir.Os("pos")), 0) << m_out;
  EXPECT_EQ(CountOf(m_out, "  up to date  "), 2) << m_out;

  // The source gone: the reader is due once, calculated with what it kept.
  fs::remove(Pos("Quelle.qrx"));
  ASSERT_EQ(run("list", m_dir.Os("pos")), 0) << m_out;
  EXPECT_NE(LineOf("Leser.qrx").find("  changed since"), std::string::npos) << m_out;
  run("calc", m_dir.Os("pos"));
  EXPECT_EQ(LineOf("Leser.qrx").find("  up to date  "), std::string::npos) << m_out;
  ASSERT_EQ(run("list", m_dir.Os("pos")), 0) << m_out;
  EXPECT_EQ(LineOf("Leser.qrx").find("  changed since"), std::string::npos) << m_out;
}

// A lintel that takes its arch from an arch position ("posname") is bound to
// that position as to a load source: its arch changed, list shows the lintel
// as due before calc, and calc calculates it.
TEST_F(Host, ALintelIsDueOnceTheArchItTakesChanged) {
  const std::string program = QorPrivateStage() + "/bin/borvik2005";
  fs::copy_file(fs::path(QOR_EXAMPLES_DIR) / "M3 Bogen Kellertuer.qrx", Pos("Bogen.qrx"));
  std::string lintel = QorReadFile((fs::path(QOR_EXAMPLES_DIR) / "M5 Sturz Innentuer.qrx").string());
  const std::string own = "mg=\"0\" nrw=\"0\" posname=\"\" woelidx=\"0\" gw=\"0\"";
  ASSERT_NE(lintel.find(own), std::string::npos);
  lintel.replace(lintel.find(own), own.size(), "mg=\"1\" nrw=\"1\" posname=\"Bogen\" woelidx=\"0\" gw=\"18\"");
  QorWriteFile(Pos("Sturz.qrx"), lintel);
  const std::string out = m_dir.Os("out.txt");
  auto run = [&](const char* command) {
    const int code = RunProcess({program, command, m_dir.Os("pos")}, out);
    m_out = QorReadFile(out);
    return code;
  };
  ASSERT_EQ(run("calc"), 4) << m_out;
  std::string arch = QorReadFile(Pos("Bogen.qrx"));
  const std::string span = "b=\"24\" lw=\"1.5\"";
  ASSERT_NE(arch.find(span), std::string::npos);
  arch.replace(arch.find(span), span.size(), "b=\"24\" lw=\"1.8\"");
  QorWriteFile(Pos("Bogen.qrx"), arch);
  ASSERT_EQ(run("list"), 0) << m_out;
  EXPECT_NE(LineOf("Sturz.qrx").find("  changed since"), std::string::npos) << m_out;
  ASSERT_EQ(run("calc"), 4) << m_out;
  EXPECT_NE(LineOf("Sturz.qrx").find("  calculated  "), std::string::npos) << m_out;
  ASSERT_EQ(run("calc"), 4) << m_out;
  EXPECT_EQ(CountOf(m_out, "  up to date  "), 2) << m_out;
}

// Every value a calculation reads outside "input" is bound to the result: the
// reads of each example's calculation through the staged plug-ins, engines
// and report library are recorded (QRDOM's getters), and each value read
// there, changed after the calculation (set, where it was missing), makes
// the position out of date. Not counted: what the calculation writes as its
// outcome (its results, exports, the parts of its document), the
// fingerprints it compares and stores, the template mark and the
// position's identity.
TEST_F(Host, EveryValueACalculationReadsOutsideItsInputMakesThePositionOutOfDate) {
  QorSetModuleFileNameForTests(QorFromOsPath(QorPrivateStage() + "/bin/borvik2005").c_str());
  // The masonry-unit library is read once a process: a case before may have
  // started it from a program folder without the library, where the
  // plug-in writes no classes for the engine to choose from.
  QRTONEMate_ResetForTests();
  std::vector<fs::path> examples = ExamplesOfPlugin(false);
  for (const fs::path& wall : ExamplesOfPlugin(true)) examples.push_back(wall);
  for (const fs::path& example : examples) fs::copy_file(example, Pos(example.filename().string()));
  // Position file name -> element, attribute.
  std::set<std::tuple<std::string, std::string, std::string>> reads;
  QorQrdomObserveReads(
      [](void* context, int doc, const char* element, const char* attribute) {
        const std::string file = QRDOM_GetCompleteFileName(doc) ? QRDOM_GetCompleteFileName(doc) : "";
        const std::string part = std::string(element).substr(0, std::string(element).find('/'));
        if (!file.ends_with(".qrx") || part == "input") return;
        for (const char* outcome : {"result", "results", "exports", "rtfFiles"})
          if (part == outcome) return;
        // The host judges a template by the norm it takes (test
        // Host.ATemplateWithCurrentResultsIsCalculatedUnderTheNormItTakes),
        // and a document's mark, which carries the identity the position
        // keeps, by the position's name and identity as they stand (test
        // Host.ARenamedPositionKeepsItsLinkedDocument).
        for (const char* info : {"input_fingerprint", "output_fingerprint", "bIsTemplate", "position_identity",
                                 "position_identity_link"})
          if (part == "info" && std::string(attribute) == info) return;
        static_cast<std::set<std::tuple<std::string, std::string, std::string>>*>(context)->insert(
            {file.substr(file.find_last_of("\\/") + 1), element, attribute});
      },
      &reads);
  const int code = Run({"calc", m_dir.Os("pos")});
  QorQrdomObserveReads(nullptr, nullptr);
  ASSERT_EQ(code, 0) << m_out << m_err;
  // The report prints the comment in the page header; the lintel support
  // takes the pad's sizes by the layout version.
  EXPECT_TRUE(reads.count({"M2 Aussenwand Wind.qrx", "info", "comment"}));
  EXPECT_TRUE(reads.count({"M8 Auflager Unterzug.qrx", "", "version"}));
  for (const auto& [file, element, attribute] : reads) {
    SCOPED_TRACE(file + ": " + (element.empty() ? "root" : element) + " " + attribute);
    const int doc = QRDOM_OpenDoc(m_dir.Win("pos\\" + file).c_str());
    ASSERT_NE(doc, 0);
    const int root = QRDOM_GetRootElement(doc);
    int elem = root;
    for (size_t at = 0; elem && at < element.size();) {
      const size_t slash = std::min(element.find('/', at), element.size());
      elem = QRDOM_FindFirstChild(elem, element.substr(at, slash - at).c_str());
      at = slash + 1;
    }
    if (elem) {
      CFingerPrint stored, before, after;
      stored.ReadAttr(QRDOM_FindFirstChild(root, "info"), "input_fingerprint");
      before.FromPosition(root);
      EXPECT_EQ(before, stored) << "calculated";
      const std::string text = QorQrdomHasAttr(elem, attribute.c_str()) ? QRDOM_GetString(elem, attribute.c_str()) : "";
      QRDOM_SetString(elem, attribute.c_str(), (text + "7").c_str());
      after.FromPosition(root);
      EXPECT_NE(after, stored) << "\"" << text << "\" -> \"" << text << "7\"";
    }
    QRDOM_CloseDoc(doc);
  }
}
}  // namespace
}  // namespace hostfixture
