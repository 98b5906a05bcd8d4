// How calc, list and convert judge a file (hostfixture.h): every odd file
// (no position, unreadable, a pipe, a link nowhere, too large) said the same
// way by each, a full disk, and whole-number choices read whole or refused.

#include "hostfixture.h"

namespace hostfixture {
namespace {

// Work that grows with the file and not faster: the CPU time (user and
// system) a process takes for a file against the time it takes for one
// it reads in one pass, at most `ratio` times that and half a second more
// for the program's start. A pass over the file, or over what it built,
// made per element or attribute costs minutes; a loaded machine or the
// sanitizers move the ratio by a few times at most.
void ExpectLinearWork(const char* what, double cpu, double plainCpu, double ratio) {
  EXPECT_LT(cpu, ratio * plainCpu + 0.5) << what << ": " << cpu << " s of CPU, " << plainCpu << " s against it";
}

// calc, list and convert judge a file one way and say the same of it, one
// judgement a row, and show and edit in the same words and with calc's exit code: a file that is no position (empty, a PDF, a text), one
// nobody may read (without its owner's read bit, for the administrator
// too), a pipe or a folder named like a position, a position cut short or
// holding a zero byte, one of an unknown program, a link that leads nowhere
// or into a loop, and files beyond any position's size (by bytes, refused
// before they are read; by elements, refused as they are read). A pipe is
// never opened, itself or as the source of another position: its reader
// would wait for a writer for ever. The staged program runs with a time
// limit, so that a hang fails the test.
TEST_F(Host, CalcListAndConvertSayTheSameOfEveryOddFile) {
  const std::string program = StageHost();
  QorWriteFile(Pos("leer.qrx"), "");
  QorWriteFile(Pos("plan.qrx"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
  QorWriteFile(Pos("text.qrx"), "Notizen zur Wand\n");
  ASSERT_EQ(mkfifo(Pos("rohr.qrx").c_str(), 0644), 0);
  Position("geheim.qrx");
  ASSERT_EQ(chmod(Pos("geheim.qrx").c_str(), 0), 0);
  Position("kurz.qrx");
  const std::string whole = QorReadFile(Pos("kurz.qrx"));
  QorWriteFile(Pos("kurz.qrx"), whole.substr(0, whole.size() - 20));
  std::string zero = whole;
  zero.insert(zero.find("printout=\"") + 12, std::string(1, '\0'));
  QorWriteFile(Pos("null.qrx"), zero);
  Position("fremd.qrx", {}, "ZZZZ", "Q1");
  // Cut short: unreadable, whatever program it names.
  QorWriteFile(Pos("fremdkurz.qrx"), QorReadFile(Pos("fremd.qrx")).substr(0, 90));
  fs::create_symlink("nirgends.qrx", Pos("weg.qrx"));
  fs::create_symlink("kreis2.qrx", Pos("kreis1.qrx"));
  fs::create_symlink("kreis1.qrx", Pos("kreis2.qrx"));
  fs::create_directory(Pos("ordner.qrx"));
  // 16 MiB and a byte: its bytes beyond the position are zeros (a sparse file).
  Position("gross.qrx");
  fs::resize_file(Pos("gross.qrx"), (size_t{16} << 20) + 1);
  // More elements than any document holds, in a file well below the bytes.
  {
    std::string many = whole.substr(0, whole.rfind("</root>"));
    many.reserve(many.size() + 4 * ((size_t{1} << 18) + 8));
    for (size_t i = 0; i < (size_t{1} << 18) + 8; ++i) many += "<a/>";
    QorWriteFile(Pos("viele.qrx"), many + "</root>\n");
  }
  Position("Decke.qrx");
  test_host_sources::AddLoadRows(m_dir.Win("pos\\Decke.qrx"), {{"rohr", true}});
  struct Case {
    const char* file;
    std::string said;   // the judgement, or its beginning when it ends in "…"
  } cases[] = {
      {"leer.qrx", "not a position"},
      {"plan.qrx", "not a position"},
      {"text.qrx", "not a position"},
      {"rohr.qrx", "not a regular file: a pipe (FIFO)"},
      {"ordner.qrx", "not a regular file: a folder"},
      {"geheim.qrx", "unreadable: Permission denied"},
      {"kurz.qrx", "HTST/T1  unreadable: byte …"},
      {"null.qrx", "HTST/T1  unreadable: byte …"},
      {"fremd.qrx", "ZZZZ/Q1  unknown program"},
      {"fremdkurz.qrx", "ZZZZ/Q1  unreadable: byte …"},
      {"weg.qrx", "unreadable: a symbolic link to a missing file (No such file or directory)"},
      {"kreis1.qrx", "unreadable: a loop of symbolic links"},
      {"kreis2.qrx", "unreadable: a loop of symbolic links"},
      {"gross.qrx", "HTST/T1  unreadable: the file holds 16777217 bytes, more than any document (at most 16777216)"},
      {"viele.qrx", "HTST/T1  unreadable: byte …: more than 262144 elements and attributes, more than any document holds"},
  };
  // Whether `line` ends in the judgement (with "…" standing for a text
  // without a blank pair, as the reader's byte and message).
  auto judged = [](const std::string& line, const std::string& prefix, const std::string& said) {
    const size_t dots = said.find("…");
    if (dots == std::string::npos) return line == prefix + said;
    const std::string head = prefix + said.substr(0, dots), tail = said.substr(dots + strlen("…"));
    return line.starts_with(head) && line.ends_with(tail) && line.size() > head.size() + tail.size();
  };
  const std::string out = m_dir.Os("out.txt");
  auto run = [&](std::vector<std::string> args) {
    const int code = hosttest::ExitCodeWithin(SpawnProcess(args, out), 60);
    m_out = QorReadFile(out);
    m_err.clear();
    return code;
  };
  // The line of a file: the one whose path ends in "/" + name, or that begins with it.
  auto lineOf = [&](const std::string& name) {
    std::istringstream in(m_out);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(name + "  ") || line.find("pos/" + name + "  ") != std::string::npos) return line;
    return std::string();
  };

  EXPECT_EQ(run({program, "list", "pos"}), 0) << m_out;
  for (const Case& c : cases) EXPECT_TRUE(judged(lineOf(c.file), std::string(c.file) + "  ", c.said)) << lineOf(c.file);
  EXPECT_NE(lineOf("Decke.qrx").find("sources: rohr.qrx"), std::string::npos) << m_out;

  EXPECT_EQ(run({program, "calc", "pos"}), 1) << m_out;
  for (const Case& c : cases) {
    const std::string line = lineOf(c.file);
    const std::string prefix = line.substr(0, line.find("pos/") + 4) + c.file + "  ";
    EXPECT_TRUE(line.starts_with("[") && judged(line, prefix, c.said)) << line;
  }
  EXPECT_NE(lineOf("Decke.qrx").find("HTST/T1  calculated"), std::string::npos) << m_out;

  EXPECT_EQ(run({program, "convert", "pos"}), 1) << m_out;
  for (const Case& c : cases) EXPECT_TRUE(judged(lineOf(c.file), std::string("pos/") + c.file + "  ", c.said)) << lineOf(c.file);
  EXPECT_NE(lineOf("Decke.qrx").find("HTST/T1  current"), std::string::npos) << m_out;

  // show and edit say it in the same words, without the program their
  // message does not repeat, and with calc's exit code for a file that
  // fails; show paints nothing, edit (before it needs a display) changes
  // nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string core = c.said.find("  ") == std::string::npos ? c.said : c.said.substr(c.said.find("  ") + 2);
    const size_t dots = core.find("…");
    const std::string head = core.substr(0, dots), tail = dots == std::string::npos ? "" : core.substr(dots + strlen("…"));
    const std::string file = std::string("pos/") + c.file;
    for (const auto& [args, ending] : {std::pair{std::vector<std::string>{program, "show", file, "--png", "bilder"},
                                                 "; no picture written"},
                                       std::pair{std::vector<std::string>{"/usr/bin/env", "-u", "DISPLAY", program,
                                                                          "edit", file},
                                                 "; unchanged"}}) {
      EXPECT_EQ(run(args), 1) << args[args.size() > 5 ? 4 : 1] << ": " << m_out;
      const size_t at = m_out.find("error: " + file + ": ");
      ASSERT_NE(at, std::string::npos) << m_out;
      const std::string line = m_out.substr(at, m_out.find('\n', at) - at);
      EXPECT_NE(line.find(head), std::string::npos) << line;
      EXPECT_TRUE(line.ends_with(tail + ending)) << line;
    }
    EXPECT_FALSE(fs::exists(m_dir.Os("bilder")));
  }

  // Named on the command line too.
  for (const char* named : {"rohr.qrx", "weg.qrx"}) {
    EXPECT_EQ(run({program, "calc", std::string("pos/") + named}), 1) << m_out;
    for (const Case& c : cases) {
      if (std::string(c.file) == named) {
        EXPECT_NE(m_out.find("[1/1] pos/" + std::string(named) + "  " + c.said + "\n"), std::string::npos) << m_out;
      }
    }
  }
}

// Any position the size limit admits is judged with work and memory linear in
// its bytes: 2 * 10^5 attributes on one element (which list reads several
// times) and 3 * 10^6 elements (refused once the limit is passed, after the
// elements it admits are built), each against a position of the same size
// holding one long text, in the same run; and the 3 * 10^6 elements behind a
// document type against the same without it. The work is what the program
// reads (its bytes read, /proc/PID/io), which sees a pass over the file, the
// CPU time it takes (ExpectLinearWork), which sees a pass over what it
// built in memory too, and its peak memory; none of them is the clock,
// which a loaded machine lengthens (the clock is the benchmarks':
// bench_qrdom times reading a position of about 1 MB against pugixml).
TEST_F(Host, EveryFileTheSizeLimitAdmitsIsJudgedInLinearWorkAndMemory) {
  const std::string program = StageHost();
  Position("vorlage.qrx");
  const std::string whole = QorReadFile(Pos("vorlage.qrx"));
  fs::remove(Pos("vorlage.qrx"));
  const size_t info = whole.find("<info") + 5;
  ASSERT_NE(info, std::string::npos + 5);
  auto write = [&](const std::string& folder, std::string text) {
    fs::create_directories(m_dir.Os(folder));
    QorWriteFile(m_dir.Os(folder + "/pos.qrx"), text);
    return text.size();
  };
  auto plain = [&](const std::string& folder, size_t size) {
    std::string text = whole.substr(0, info) + " lang=\"";
    text.resize(size - (whole.size() - info) - 2, 'x');
    write(folder, text + "\"" + whole.substr(info));
  };
  std::string text = whole.substr(0, info);
  for (int i = 0; i < 200000; ++i) text += " attribut" + std::to_string(i) + "=\"1\"";
  const size_t breit = write("breit", text + whole.substr(info));
  plain("breit-glatt", breit);
  text = whole.substr(0, whole.rfind("</root>"));
  for (int i = 0; i < 3000000; ++i) text += "<a/>";
  const size_t viele = write("viele", text + "</root>\n");
  plain("viele-glatt", viele);
  // The same elements behind a document type whose literal holds what
  // would open a comment outside it.
  const size_t declared = text.find("?>") + 2;
  write("doctype", text.substr(0, declared) + "<!DOCTYPE root \"<!--\">" + text.substr(declared) + "</root>\n");
  text = std::string();

  const std::string out = m_dir.Os("out.txt");
  // What a list of the folder reads (the ended process's bytes read, before
  // it is reaped), its peak memory, the line; and the least CPU time (user
  // and system) of two lists, which a busy machine lengthens the least.
  struct Work {
    long readKb = 0, peakKb = 0;
    double cpu = 0;
  };
  auto list = [&](const std::string& folder, Work& work) {
    work.cpu = 1e9;
    for (int round = 0; round < 2; ++round) {
      const pid_t pid = SpawnProcess({program, "list", m_dir.Os(folder)}, out);
      siginfo_t ended{};
      EXPECT_EQ(waitid(P_PID, id_t(pid), &ended, WEXITED | WNOWAIT), 0);
      const std::string io = QorReadFile("/proc/" + std::to_string(pid) + "/io");
      const size_t rchar = io.find("rchar: ");
      EXPECT_NE(rchar, std::string::npos) << io;
      work.readKb = rchar == std::string::npos ? 0 : atol(io.c_str() + rchar + 7) / 1024;
      int status = 0;
      struct rusage usage {};
      EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
      work.peakKb = usage.ru_maxrss;
      work.cpu = std::min(work.cpu, double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                        double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6);
    }
    return QorReadFile(out);
  };
  Work breitWork, plainWork;
  EXPECT_EQ(list("breit", breitWork), "pos.qrx  HTST/T1  2.0  not calculated\n");
  list("breit-glatt", plainWork);
  // Read as often as a file of one text: no pass over it per attribute.
  EXPECT_LT(breitWork.readKb, plainWork.readKb + 64)
      << "2 * 10^5 attributes " << breitWork.readKb << " KB read, one text " << plainWork.readKb;
  EXPECT_LT(breitWork.peakKb - plainWork.peakKb, 10 * long(breit / 1024))
      << breitWork.peakKb << " KB, " << plainWork.peakKb << " KB with one text";
  ExpectLinearWork("2 * 10^5 attributes", breitWork.cpu, plainWork.cpu, 20);

  Work vieleWork;
  const std::string said = list("viele", vieleWork);
  EXPECT_TRUE(said.starts_with("pos.qrx  HTST/T1  unreadable: byte ") &&
              said.ends_with(": more than 262144 elements and attributes, more than any document holds\n"))
      << said;
  list("viele-glatt", plainWork);
  EXPECT_LT(vieleWork.readKb, plainWork.readKb + 64)
      << "3 * 10^6 elements " << vieleWork.readKb << " KB read, one text " << plainWork.readKb;
  // The 2^18 elements the limit admits take 64 bytes each.
  EXPECT_LT(vieleWork.peakKb, plainWork.peakKb + long(viele / 1024) + 24 * 1024)
      << vieleWork.peakKb << " KB, " << plainWork.peakKb << " KB with one text";
  ExpectLinearWork("3 * 10^6 elements", vieleWork.cpu, plainWork.cpu, 20);

  // Behind the document type they are counted as without it: refused
  // before the XML parser builds them.
  Work declaredWork;
  const std::string refused = list("doctype", declaredWork);
  EXPECT_TRUE(refused.starts_with("pos.qrx  HTST/T1  unreadable: byte ") &&
              refused.ends_with(": more than 262144 elements and attributes, more than any document holds\n"))
      << refused;
  EXPECT_LT(declaredWork.readKb, vieleWork.readKb + 64)
      << "behind a document type " << declaredWork.readKb << " KB read, without " << vieleWork.readKb << " KB";
  EXPECT_LT(declaredWork.peakKb, vieleWork.peakKb + 8 * 1024)
      << declaredWork.peakKb << " KB behind a document type, " << vieleWork.peakKb << " KB without";
  ExpectLinearWork("behind a document type", declaredWork.cpu, vieleWork.cpu, 4);
}

// A full disk (every file written from some moment on fails as it is
// closed, as on a disk that has filled up): the calc line says why, and the
// position and its older result document stay whole.
TEST_F(Host, AFullDiskSaysWhyAndLeavesTheFilesWhole) {
  Position("Wand.qrx");
  ASSERT_EQ(Run({"calc", Pos("Wand.qrx")}), 0) << m_out << m_err;
  {
    // A new printout, so that a document of a later run differs from this one.
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Wand.qrx").c_str());
    QRDOM_SetString(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "printout", "{\\rtf1 Neue Fassung\\par}");
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  const std::string position = QorReadFile(Pos("Wand.qrx")), document = QorReadFile(Pos("wand.rtf"));
  struct Case {
    int closesBefore;   // files written before the disk is full
    std::string said;
  } cases[] = {
      {0, "HTST/T1  no result document: the result document cannot be written (No space left on device)"},
      {1, "HTST/T1  not saved: the position file cannot be written (No space left on device)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closesBefore);
    QorFailClosesForTests(ENOSPC, c.closesBefore);
    EXPECT_EQ(Run({"calc", Pos("Wand.qrx")}), 1);
    QorFailClosesForTests(0);
    EXPECT_TRUE(LineOf("Wand.qrx").ends_with(c.said)) << m_out << m_err;
    EXPECT_EQ(QorReadFile(Pos("Wand.qrx")), position);
    EXPECT_EQ(QorReadFile(Pos("wand.rtf")), document) << "the position and its document stay in step";
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Os("pos")), fs::directory_iterator()), 2) << "no file left over";
  }
  EXPECT_EQ(Run({"calc", Pos("Wand.qrx")}), 0) << m_out << m_err;
}

// An integer (a count or a choice) is read whole: a storey kind or an
// earth-pressure flag that is no whole number or is left blank refuses the
// position, naming element and attribute; none is read as 0 or cut to its
// whole part (a basement wall whose storey kind or earth-pressure flag read
// as 0 would be calculated without its earth pressure).
TEST_F(Host, IntegerChoicesAreReadWholeOrRefuse) {
  const std::string stage = QorPrivateStage() + "/bin";
  const std::string wall = QorReadFile(std::string(QOR_EXAMPLES_DIR) + "/M1 Kellerwand Erddruck.qrx");
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = wall;
    EXPECT_NE(text.find(from), std::string::npos) << from;
    if (text.find(from) != std::string::npos) text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* file;
    std::string text;
    const char* said;   // the end of its line; then a message below it
    const char* message;
  } cases[] = {
      {"Wand.qrx", wall, nullptr, nullptr},
      {"Ganz.qrx", with("geschossart=\"2\"", "geschossart=\"2.0\""), nullptr, nullptr},
      {"ArtNan.qrx", with("geschossart=\"2\"", "geschossart=\"nan\""), "WAND/M1  refused",
       "error: NAGE Nachzuweisendes Geschoss: Geschossart: \"nan\" ist keine ganze Zahl (in der Datei: Element "
       "\"input/nago\", Attribut \"geschossart\")"},
      {"ArtLeer.qrx", with("geschossart=\"2\"", "geschossart=\" \""), "WAND/M1  refused",
       "error: NAGE Nachzuweisendes Geschoss: Geschossart: \" \" ist keine ganze Zahl (in der Datei: Element "
       "\"input/nago\", Attribut \"geschossart\")"},
      {"ErdLeer.qrx", with("erd_vorhanden=\"1\"", "erd_vorhanden=\"\""), "WAND/M1  refused",
       "error: HOBE Horizontale Belastung: Erddruck: \"\" ist keine ganze Zahl (in der Datei: Element "
       "\"input/hobe\", Attribut \"erd_vorhanden\")"},
      {"ErdHalb.qrx", with("erd_vorhanden=\"1\"", "erd_vorhanden=\"0.5\""), "WAND/M1  refused",
       "error: HOBE Horizontale Belastung: Erddruck: \"0.5\" ist keine ganze Zahl (in der Datei: Element "
       "\"input/hobe\", Attribut \"erd_vorhanden\")"},
      {"ErdNan.qrx", with("erd_vorhanden=\"1\"", "erd_vorhanden=\"nan\""), "WAND/M1  refused",
       "error: HOBE Horizontale Belastung: Erddruck: \"nan\" ist keine ganze Zahl (in der Datei: Element "
       "\"input/hobe\", Attribut \"erd_vorhanden\")"},
  };
  for (const Case& c : cases) QorWriteFile(Pos(c.file), c.text);
  const std::string out = m_dir.Os("out.txt");
  EXPECT_EQ(RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out), 1) << QorReadFile(out);
  m_out = QorReadFile(out);
  auto verdict = [&](const std::string& name) {
    const std::string line = LineOf(name);
    const size_t from = line.find("calculated  ");
    return from == std::string::npos ? line : line.substr(from, line.find("  -> ") - from);
  };
  EXPECT_NE(verdict("Wand.qrx").find("largest utilisation"), std::string::npos) << m_out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.said) {
      EXPECT_EQ(verdict(c.file), verdict("Wand.qrx")) << m_out;
      continue;
    }
    const std::string line = LineOf(c.file);
    EXPECT_TRUE(line.ends_with(c.said)) << m_out;
    const size_t below = m_out.find(line);
    EXPECT_NE(m_out.find(std::string("      ") + c.message + "\n", below), std::string::npos) << m_out;
    EXPECT_EQ(QorReadFile(Pos(c.file)), c.text);
  }
}

// Every whole-number choice of the examples but a display switch, left
// blank, refuses its position and names it, as a fraction does: for each attribute of an
// example's "input" that holds a whole number, a copy with "0.5" shows
// whether the plug-ins read it as an int (they then name it "… ist keine
// ganze Zahl"); the copy with a blank must then be refused naming element
// and attribute, never calculated with the choice read as 0. Under the
// sanitizers one attribute in three.
TEST_F(Host, EveryBlankWholeNumberChoiceOfTheExamplesRefusesItsPosition) {
  const std::string stage = QorPrivateStage() + "/bin";
  struct Variant {
    std::string example, element, attribute;
  };
  std::map<std::string, Variant> variants;   // by file name, without "-half"/"-blank"
  int number = 0;
  for (const auto& e : fs::directory_iterator(QOR_EXAMPLES_DIR)) {
    if (e.path().extension() != ".qrx") continue;
    const std::string example = e.path().filename();
    const int doc = QRDOM_OpenDoc(QorFromOsPath(e.path().string()).c_str());
    ASSERT_NE(doc, 0) << example;
    // The attributes of "input" with a whole-number text, with their path.
    struct Found {
      int elem;
      std::string path, name;
    };
    std::vector<Found> found;
    std::vector<std::pair<int, std::string>> open{{QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "input"}};
    while (!open.empty()) {
      auto [elem, path] = open.back();
      open.pop_back();
      for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
        const std::string text = QRDOM_GetString(elem, QRDOM_GetAttrNameByHandle(a));
        if (std::regex_match(text, std::regex("-?[0-9]+"))) found.push_back({elem, path, QRDOM_GetAttrNameByHandle(a)});
      }
      for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c))
        open.push_back({c, path + "/" + QRDOM_GetElementName(c)});
    }
    for (const Found& f : found) {
      if (!QorTakesCase(number++, 3)) continue;
      const std::string name = "v" + std::to_string(number);
      const std::string before = QRDOM_GetString(f.elem, f.name.c_str());
      for (const char* kind : {"half", "blank"}) {
        QRDOM_SetString(f.elem, f.name.c_str(), std::string(kind) == "half" ? "0.5" : "");
        ASSERT_TRUE(QRDOM_SaveDocAs(doc, m_dir.Win("pos\\" + name + "-" + kind + ".qrx").c_str()));
      }
      QRDOM_SetString(f.elem, f.name.c_str(), before.c_str());
      variants[name] = {example, f.path, f.name};
    }
    QRDOM_CloseDoc(doc);
  }
  ASSERT_GT(variants.size(), kQorSanitized ? 160u : 500u);
  const std::string out = m_dir.Os("out.txt");
  RunProcess({stage + "/borvik2005", "calc", m_dir.Os("pos")}, out);
  // Each position's line with the lines indented below it.
  std::map<std::string, std::string> said;
  {
    std::istringstream in(QorReadFile(out));
    std::string current;
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("[")) {
        const size_t from = line.find("pos/") + 4;
        current = line.substr(from, line.find(".qrx") - from);
      }
      said[current] += line + "\n";
    }
  }
  size_t choices = 0;
  for (const auto& [name, v] : variants) {
    // Named with its element and attribute: by them alone, or (a masonry
    // wall's) by its page's caption with where it stands in the file.
    auto names = [&v](const std::string& text, const std::string& value) {
      const std::string file = "Element \"" + v.element + "\", Attribut \"" + v.attribute + "\"";
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);)
        if (line.find("\"" + value + "\" ist keine ganze Zahl") != std::string::npos &&
            (line.find(file + ": ") != std::string::npos || line.find(file + ")") != std::string::npos))
          return true;
      return false;
    };
    if (!names(said[name + "-half"], "0.5")) continue;
    ++choices;
    // A display switch (a sketch's, a graphic's, an output part's) left
    // blank shows nothing: no engine reads it, and the position is
    // calculated.
    if (v.attribute.starts_with("skizze") || v.attribute.starts_with("ausg") || v.element.starts_with("input/ausg")) {
      EXPECT_NE(said[name + "-blank"].find("  calculated  "), std::string::npos)
          << v.example << " " << v.element << "/" << v.attribute << "\n" << said[name + "-blank"];
      continue;
    }
    EXPECT_NE(said[name + "-blank"].find("  refused\n"), std::string::npos)
        << v.example << " " << v.element << "/" << v.attribute << "\n" << said[name + "-blank"];
    EXPECT_TRUE(names(said[name + "-blank"], ""))
        << v.example << " " << v.element << "/" << v.attribute << "\n" << said[name + "-blank"];
  }
  EXPECT_GT(choices, kQorSanitized ? 30u : 100u) << "the choices of the examples are found";
}

}  // namespace
}  // namespace hostfixture
