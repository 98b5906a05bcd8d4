// Writes the seed corpora of the fuzz targets, each made by the project's
// own writers where it has one (QRDOM, the registry, the Rich Textbox, the
// geometry dumps, imported values, formula numbers); formulas, dictionaries,
// command lines, classic positions and image headers have no writer of ours
// and are written as the formats describe them.
//   qor_fuzz_corpus <fuzz folder>   writes <fuzz folder>/corpus/<target>/*
#include <BaseData.h>
#include <ParamDoc.h>
#include <CDouble.h>
#include <ImportData.h>
#include <LKData.h>
#include <LUData.h>
#include <Load.h>
#include <QORParser.h>
#include <SBFlaeche.h>
#include <SBGeometry.h>
#include <qorrichtextbox.h>
#include <qrdom.h>
#include <lapisdat.h>
#include <sectabase.h>
#include <VarDef.h>
#include <WadeData.h>
#include <WandData.h>
#include <windows.h>

#include "mcfixture.h"
#include "mdfixture.h"
#include "make_corpus.h"
#include "qorfuzz.h"

#include <minizip/zip.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace corpus;

namespace {

// ------------------------------------------------------------------ qrdom

void QrdomSeeds() {
  SaveAndClose(NewDoc("qrdom", "empty.qrx"));

  int doc = NewDoc("qrdom", "position.qrx");
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M5");
  QRDOM_SetString(root, "version", "1.0");
  int input = QRDOM_AddChildElement(root, "input");
  QRDOM_SetIntByPath(doc, "input\\quer", "n", 3);
  QRDOM_SetDouble(input, "h", 2.75);
  QRDOM_SetDouble(input, "tiny", 5e-324);
  QRDOM_SetDouble(input, "inf", std::numeric_limits<double>::infinity());
  QRDOM_SetDouble(input, "nan", std::numeric_limits<double>::quiet_NaN());
  QRDOM_SetInt(input, "min", std::numeric_limits<int>::min());
  QRDOM_SetString(input, "text", "quote \" amp & lt < gt > apos ' tab\tline\nend \xc3\xa4\xe2\x82\xac");
  const unsigned char blob[] = {0, 1, 2, 0xFF, 0x80, 0x7F, '<', '&'};
  QRDOM_SetBinData(input, "blob", sizeof blob, blob, 0);
  for (int i = 0; i < 3; ++i) {
    int value = QRDOM_AddChildElement(input, "value");
    QRDOM_SetInt(value, "idx", i);
    QRDOM_SetString(value, "desc", i == 1 ? "" : "Wert");
  }
  SaveAndClose(doc);

  // Ints and choices as people and other programs leave them: whole in
  // several spellings, a fraction, no number, blank.
  doc = NewDoc("qrdom", "choices.qrx");
  root = QRDOM_GetRootElement(doc);
  int nago = QRDOM_AddChildElement(QRDOM_AddChildElement(root, "input"), "nago");
  const char* const choices[][2] = {{"geschossart", "2"},   {"nseitig", "2.0"},    {"flaechig", "1e0"},
                                    {"pfeiler", " 1 "},     {"eta", "0.5"},        {"beta", "nan"},
                                    {"gamma", "-inf"},      {"vereinfacht", ""},   {"mauerwerk", "  "},
                                    {"scheibe", "1,0"},     {"stossfuge", "+"},    {"hu", "99999999999"}};
  for (const auto& [attr, text] : choices) QRDOM_SetString(nago, attr, text);
  SaveAndClose(doc);

  doc = NewDoc("qrdom", "deep.qrx");
  int elem = QRDOM_GetRootElement(doc);
  for (int i = 0; i < 40; ++i) {
    elem = QRDOM_AddChildElement(elem, i % 2 ? "a" : "b");
    QRDOM_SetInt(elem, "level", i);
  }
  SaveAndClose(doc);

  // More attribute names on one element than are told apart one by one,
  // alike in their first eight bytes.
  doc = NewDoc("qrdom", "wide.qrx");
  elem = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "info");
  for (int i = 0; i < 48; ++i) QRDOM_SetInt(elem, ("attribut" + std::to_string(i)).c_str(), i);
  SaveAndClose(doc);
  // A spelling only the XML parser reads: text between the elements, a
  // comment and a CDATA section holding markup.
  WriteBytes(Seed("qrdom", "foreign.qrx"),
             "<?xml version=\"1.0\"?>\n<root progname='WAND' a=\"&lt;b/&gt;\">text<!-- <x/> -->"
             "<input h=\"2.5\"><![CDATA[<y z=\"1\"/>]]></input><e/>x<e/></root>\n");
}

// ------------------------------------------------------------------ progdb

void Description(const char* name, const char* prog, const char* module, int type, const char* dll,
                 const char* exe) {
  int doc = NewDoc("progdb", name);
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "shortProgName", prog);
  QRDOM_SetString(root, "progName", "Mauerwerk");
  QRDOM_SetString(root, "shortModuleName", module);
  QRDOM_SetString(root, "moduleName", "Bogen %s");
  QRDOM_SetString(root, "progGroup", "Mauerwerk");
  QRDOM_SetString(root, "progGroupNew", "Wand");
  QRDOM_SetString(root, "iconName", "-1");
  QRDOM_SetInt(root, "progType", type);
  QRDOM_SetInt(root, "bModularisieren", 1);
  QRDOM_SetDouble(root, "progVersion", 2.5);
  int iface = QRDOM_AddChildElement(root, "interface");
  QRDOM_SetString(iface, "DLLName", dll);
  QRDOM_SetString(iface, "ProcName", "interfaceFunc");
  QRDOM_SetString(iface, "calcDLLName", "mdcalc_a.dll");
  QRDOM_SetString(iface, "calcProcName", "WADE_Calc");
  QRDOM_SetString(iface, "plugInExe", exe);
  QRDOM_SetString(iface, "plugInExt", ".txt");
  QRDOM_SetString(iface, "plugInTemplate", "[$HCU\\Software\\QOR\\tmpl]vorlage.txt");
  QRDOM_AddChildElement(root, "icon");
  int files = QRDOM_AddChildElement(root, "additionalFiles");
  QRDOM_SetInt(files, "num", 2);
  QRDOM_SetString(files, "mask_0", "%s.qrx");
  QRDOM_SetString(files, "mask_1", "%s_*.rtf");
  int menu = QRDOM_AddChildElement(root, "contextmenue");
  QRDOM_SetString(menu, "desc", "Öffnen");
  QRDOM_SetString(menu, "command", "open");
  SaveAndClose(doc);
}

void ProgDBSeeds() {
  Description("module.pi", "WAND", "M5", 0, "", "");
  Description("outside.pi", "EDIT", "", 6, "", "/bin/sh");
  Description("textpos.pi", "_TEXT", "T", 1, "missing.dll", "");
}

// ------------------------------------------------------------------ formula

void FormulaSeeds() {
  const char* formulas[] = {
      "1+2*3", "2,5", "-(a+b)/c", "Gruppe\\b*2", "x=3;y=x^2;y-1", "sin(30)+cos(rad(45))",
      "if(a>2;1;0)", "max(1;2;3)-min(4;5)", "roll(2;6)", "mod(7;3)+int(2.7)", "1e308*10", "sqrt(-1)",
      "ndate(1;1;2000)", "percent(200;5)", "((((1))))", "1/0", "a<=b&&c!=0||!a", "3 m",
  };
  int n = 0;
  for (const char* formula : formulas) {
    char name[32];
    std::snprintf(name, sizeof name, "f%02d.txt", n++);
    WriteBytes(Seed("formula", name), formula);
  }
  // What a formula number writes back as its text.
  CQORParser parser;
  CDouble number(0.0, &parser);
  number = 1.0 / 3.0;
  WriteBytes(Seed("formula", "constant.txt"), number.GetText());
}

// ------------------------------------------------------------------ registry

void RegistrySeeds() {
  QorFuzzScratch scratch;
  HKEY key = NULL;
  Check(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QOR\\LOC", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key,
                        NULL) == ERROR_SUCCESS, "RegCreateKeyEx");
  const char sz[] = "english";
  RegSetValueExA(key, "QOR Eingabe", 0, REG_SZ, reinterpret_cast<const BYTE*>(sz), sizeof sz);
  RegCloseKey(key);
  Check(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QOR\\StartSys\\Sub \"quoted\" \xc3\xa4", 0, NULL, 0,
                        KEY_ALL_ACCESS, NULL, &key, NULL) == ERROR_SUCCESS, "RegCreateKeyEx");
  DWORD dword = 0xDEADBEEF;
  RegSetValueExA(key, "dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof dword);
  unsigned long long qword = 0x0123456789ABCDEFull;
  RegSetValueExA(key, "qword", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&qword), sizeof qword);
  const BYTE binary[] = {0, 1, 0xFE, 0xFF, '\n'};
  RegSetValueExA(key, "binary", 0, REG_BINARY, binary, sizeof binary);
  const char multi[] = "one\0two \\ \"three\"\0";
  RegSetValueExA(key, "multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
  const char expand[] = "%HOME%\\x";
  RegSetValueExA(key, "expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand);
  RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(sz), sizeof sz);
  RegCloseKey(key);
  WriteBytes(Seed("registry", "values.reg"), ReadBytes(scratch.Os("registry/HKEY_CURRENT_USER.reg")));

  Check(RegCreateKeyExA(HKEY_CURRENT_USER, "a\\b\\c\\d\\e\\f", 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL) ==
            ERROR_SUCCESS, "RegCreateKeyEx");
  RegCloseKey(key);
  RegDeleteValueA(HKEY_CURRENT_USER, "nothing");
  WriteBytes(Seed("registry", "nested.reg"), ReadBytes(scratch.Os("registry/HKEY_CURRENT_USER.reg")));
}

// ------------------------------------------------------------------ file identification

void FileIdSeeds() {
  int doc = NewDoc("fileid", "position.qrx");
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M5");
  QRDOM_SetString(root, "version", "0.9");
  QRDOM_AddChildElement(root, "info");
  SaveAndClose(doc);
  WriteBytes(Seed("fileid", "classic.qr1"), std::string("QR-WDM5 Position 1\r\n") + std::string(80, 'x'));
  WriteBytes(Seed("fileid", "classic-bare.qr1"), "Lastannahmen WAND\r\nzweite Zeile\r\n");

  std::string path = Seed("fileid", "container.vtcx");
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  Check(zip != nullptr, "zipOpen");
  const std::pair<const char*, const char*> entries[] = {{"readme.txt", "x"},
                                                         {"VBimModel.xml", "<model ModuleType=\"6\"/>"}};
  for (const auto& [entry, content] : entries) {
    zipOpenNewFileInZip(zip, entry, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, content, static_cast<unsigned>(std::strlen(content)));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

// ------------------------------------------------------------------ linguor

void LinguorSeeds() {
  WriteBytes(Seed("linguor", "common.dic"),
             "# framework texts\n"
             "[CalcDLL]\n"
             "Die dll '%s' wurde nicht gefunden!\tThe dll '%s' was not found!\n"
             "Fehler in der Rechenroutine.\tError in the calculation routine.\n"
             "[ImportData]\n"
             "Wert %s: %.2lf\\tneu\tValue %s: %.2lf\\tnew\n"
             "Alt %s %d\tOld %d %s\n"
             "Zeile\\nzwei\tLine\\ntwo\r\n");
  WriteBytes(Seed("linguor", "positional.dic"),
             "[Dlg]\n"
             "%1$s von %2$d\t%2$d of %1$s\n"
             "%-8.3lf kN/m\t%-8.3lf kN/m\n"
             "%'d Steine\t%'d bricks\n"
             "100%% fertig\t100%% done\n"
             "\xc3\x84nderung\tChange\n");
}

// ------------------------------------------------------------------ richedit

void RichEditSeeds() {
  QorFuzzScratch scratch;
  CQorRichTextBox box;
  box.SetText("Zeile eins\nZeile {zwei} mit \\ und \xc3\xa4\xe2\x82\xac \xf0\x9f\x98\x80");
  Check(box.SaveFile(QorFromOsPath(Seed("richedit", "plain-as-rtf.rtf")).c_str(), CQorRichTextBox::kFileRtf),
        "SaveFile");
  Check(box.SaveFile(QorFromOsPath(Seed("richedit", "plain.txt")).c_str(), CQorRichTextBox::kFileText),
        "SaveFile");
  WriteBytes(Seed("richedit", "report.rtf"),
             "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Wand \\'e4\\u8364?\\par}");
}

// ------------------------------------------------------------------ report

// Position documents for the report entry (their element "files" holds the
// template and pictures the target writes beside them), and raw fragments,
// templates and pictures for the ordinals.
void ReportSeeds() {
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10", 24) + std::string(16, '\0');
  const std::string emf = std::string("\x01\0\0\0\x6c\0\0\0", 8) + std::string(16, '\0') +
                          std::string("\0\0\0\0\0\0\0\0\xa0\x0f\0\0\xd0\x07\0\0 EMF", 20) + std::string(64, '\0');
  const std::string part = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern Courier New;}}{\\colortbl ;\\red1\\green2\\blue3;}"
                           "\\f0\\cf1 Variablen {\\b b = 2,50 m}\\par}";
  for (int variant = 0; variant < 3; ++variant) {
    int doc = NewDoc("report", "position" + std::to_string(variant) + ".qrx");
    int root = QRDOM_GetRootElement(doc);
    QRDOM_SetString(root, "progname", variant == 2 ? "Murcheck" : "Murdetail");
    QRDOM_SetString(root, "modulename", variant == 1 ? "M7" : "M5");
    int input = QRDOM_AddChildElement(root, "input");
    QRDOM_SetInt(input, "nPage", 3);
    QRDOM_SetString(input, "freeText", "Freitext {mit} Klammern \xc3\xa4");
    int steu = QRDOM_AddChildElement(input, "steu");
    QRDOM_SetInt(steu, "skizze3d", 0);
    QRDOM_SetInt(steu, "skizzeresult_norm", 1);
    int list = QRDOM_AddChildElement(input, variant == 1 ? "bema" : "stur");
    int entry = QRDOM_AddChildElement(list, "gruppe");
    QRDOM_SetString(entry, "name", "G1");
    QRDOM_SetInt(entry, variant == 1 ? "skizzeresult_biegung" : "skizzeresult_system", 1);
    int files = QRDOM_AddChildElement(root, "rtfFiles");
    if (variant != 2) QRDOM_SetBinData(files, "vardef", int(part.size()), part.data(), 1);
    const std::string protocol = "{\\rtf1\\ansi Kombinationen\\par\\trowd\\cellx2000\\intbl a\\cell\\row}";
    QRDOM_SetBinData(files, "lastueberlagerung_kombRegeln", int(protocol.size()), protocol.data(), 1);
    const std::string printout = "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue255;}\\cf1 Ausdruck \\'e4\\par}";
    QRDOM_SetBinData(QRDOM_AddChildElement(root, "result"), "rtf", int(printout.size()), printout.data(), 1);
    int own = QRDOM_AddChildElement(root, "files");
    const std::string tpl = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}}";
    QRDOM_SetBinData(own, "vorlage.rtf", int(tpl.size()), tpl.data(), 1);
    QRDOM_SetBinData(own, "pos2D.emf", int(emf.size()), emf.data(), 1);
    QRDOM_SetBinData(own, variant == 1 ? "pos_biegung0.emf" : "pos_system0.emf", int(png.size()), png.data(), 1);
    QRDOM_SetBinData(own, "pos_norm.emf", int(emf.size()), emf.data(), 1);
    SaveAndClose(doc);
  }
  // Entry names that cannot stand in a file name as they are, and a name
  // given twice: their sketches are looked up under the parts made of them.
  {
    int doc = NewDoc("report", "entrynames.qrx");
    int root = QRDOM_GetRootElement(doc);
    QRDOM_SetString(root, "progname", "Murdetail");
    QRDOM_SetString(root, "modulename", "M3");
    int list = QRDOM_AddChildElement(QRDOM_AddChildElement(root, "input"), "woel");
    for (const char* name : {"A/B", "a_b", "..\\x", "A/B", "C:*?"}) {
      int entry = QRDOM_AddChildElement(list, "gruppe");
      QRDOM_SetString(entry, "name", name);
      QRDOM_SetInt(entry, "skizze3d", 0);
    }
    int own = QRDOM_AddChildElement(root, "files");
    for (const char* picture : {"pos_A_B2D.emf", "pos_a_b_22D.emf", "pos____x2D.emf", "pos_A_B_32D.emf", "x2D.emf"})
      QRDOM_SetBinData(own, picture, int(emf.size()), emf.data(), 1);
    SaveAndClose(doc);
  }
  WriteBytes(Seed("report", "fragment.rtf"), "{\\*\\generator Msftedit 5.41;}\\viewkind1\\uc1\\pard\\f1 x = \\cf2 "
                                             "2,50\\cf0\\par\r\n{\\b offen \\'e4 \xc3\xa4 }}\\bin3 {{{");
  WriteBytes(Seed("report", "template.rtf"), ReadBytes(std::string(QOR_SOURCE_DIR) + "/data/Standard Vorlage.rtf"));
  WriteBytes(Seed("report", "part.rtf"), part);
  WriteBytes(Seed("report", "picture.png"), png);
  WriteBytes(Seed("report", "picture.emf"), emf);
}

// ------------------------------------------------------------------ command lines

void CmdLineSeeds() {
  const char* lines[] = {
      "prog.exe a b c",
      "\"C:\\Program Files\\qor\\host.exe\" \"arg one\" two",
      "p a\\\\\\\"b \"c\\\\\" d\\e",
      "p \"\"\"\" \"a\"\"b\"",
      "\\tmp\\Mixed\\CASE\\file.qrx",
      "C:\\Dokumente\\*.QRX|position.qrx",
      "..\\..\\x/y\\\\z",
  };
  int n = 0;
  for (const char* line : lines) {
    char name[32];
    std::snprintf(name, sizeof name, "c%02d.txt", n++);
    WriteBytes(Seed("cmdline", name), line);
  }
}

// ------------------------------------------------------------------ internet addresses

void UrlSeeds() {
  const char* texts[] = {
      "ftp://user:secret@ftp.example.de:2121/pub/a%20b.txt",
      "www.example.de/dir%5Cfile.txt",
      "FTP.example.de\\dir\\x.zip",
      "http://[::1]:8080/a?b=c#d",
      "  https://host:/x",
      "C:\\data\\a.txt",
      "mailto://a@b@c:0/",
  };
  int n = 0;
  for (const char* text : texts) {
    char name[32];
    std::snprintf(name, sizeof name, "u%02d.txt", n++);
    WriteBytes(Seed("url", name), text);
  }
}

// ------------------------------------------------------------------ imported values

void ImportDataSeeds() {
  int doc = NewDoc("importdata", "imports.qrx");
  int root = QRDOM_GetRootElement(doc);
  CImportData data;
  const char* paths[] = {"pos\\Lasten\\g", "pos\\Lasten", "pos", "other\\x", "..\\escape", ""};
  for (const char* path : paths) {
    CImportData::ImpVal value;
    value.varPath = path;
    value.desc = "Eigengewicht";
    value.varName = "g";
    value.value = 4.25;
    value.unit = "kN/m";
    data.m_values.Add(value);
  }
  data.WriteData(root);
  QRDOM_SetInt(root, "numOfValues", static_cast<int>(data.m_values.GetSize()));
  int exports = QRDOM_AddChildElement(root, "exports");
  int lasten = QRDOM_AddChildElement(exports, "group");
  QRDOM_SetString(lasten, "desc", "Lasten");
  int g = QRDOM_AddChildElement(lasten, "value");
  QRDOM_SetString(g, "desc", "g");
  QRDOM_SetDouble(g, "val", 5.5);
  QRDOM_SetString(g, "unit", "kN/m");
  SaveAndClose(doc);
}

// ------------------------------------------------------------------ positions and results

class SeedPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

// A result with groups, every item type, a curve to prepare and points of
// interest, written by the result records' own writer.
void WriteSeedResult(int root) {
  int result = QRDOM_AddChildElement(root, "result");
  QRDOM_SetString(result, "message", "ok");
  QRDOM_SetInt(result, "nNode", 3);
  QRDOM_SetInt(result, "nElem", 2);
  for (int type = 0; type <= 3; ++type) {
    CBaseData::CResult r;
    r.type = type;
    r.path = type < 2 ? "Schnittgroessen\\Moment" : "Spannungen\\Kopf";
    r.path += std::to_string(type).c_str();
    r.unit = type == 1 ? "-" : "kNm";
    r.resType = type == 0 ? -1 : 0;
    int perPoint = CBaseData::CResult::ValuesPerPoint(type);
    for (int i = 0; i < 3 * perPoint; ++i) r.values.Add(static_cast<float>((i % 2 ? -1 : 1) * i));
    r.WriteData(result);
  }
  int item = QRDOM_FindFirstChild(QRDOM_FindFirstChild(result, NULL), NULL);
  int poi[3] = {1, 0, 2};
  QRDOM_SetBinData(item, "poi", sizeof poi, poi, 0);
  int skipped = QRDOM_AddChildElement(result, "skipped");
  QRDOM_SetInt(skipped, "type", -1);
}

void PositionSeeds() {
  for (const char* target : {"position", "results"}) {
    int doc = NewDoc(target, "pos.qrx");
    SeedPosition pos;
    TabAnnotation records[] = {CBaseData::MakeTabAnnotation(1, "woel", "Gewölbe"),
                               CBaseData::MakeTabAnnotation(2, "stur", "")};
    pos.InitAnnotations(2, records);
    pos.m_strProgName = "WAND";
    pos.m_strModuleName = "M5";
    pos.m_dVersion = 2.42;
    pos.m_strComment = "Keller";
    pos.m_nNorm = 35;
    pos.m_nPage = 3;
    pos.m_strFreeText = "Freitext";
    pos.WriteData(doc);
    int root = QRDOM_GetRootElement(doc);
    QRDOM_SetInt(root, "bJustLoaded", 1);
    int colors = QRDOM_AddChildElement(root, "colors");
    QRDOM_SetInt(colors, "rgb4", 255);
    WriteSeedResult(root);
    // The files a calculation read beside the position: one that is not
    // there, one named by nothing, one that is no regular file.
    const int reads = QRDOM_AddChildElement(root, kCalcReads);
    const unsigned char print[16] = {7, 1};
    for (const char* path : {"C:\\Programme\\lapisdat.dat", "", "\\dev\\null"}) {
      const int file = QRDOM_AddChildElement(reads, "file");
      QRDOM_SetString(file, "path", path);
      QRDOM_SetBinData(file, "fingerprint", sizeof print, print, 0);
    }
    // The positions it took from: one that is not there, one that is no
    // plain name beside it, one named by nothing.
    for (const char* path : {"Quelle.qrx", "..\\Quelle.qrx", ""}) {
      const int source = QRDOM_AddChildElement(reads, kCalcSource);
      QRDOM_SetString(source, "path", path);
      QRDOM_SetBinData(source, "fingerprint", sizeof print, print, 0);
    }
    SaveAndClose(doc);
  }
}

// ------------------------------------------------------------------ Pagix texts

// Pagix texts as the rich-edit control writes them: fonts Arial and Symbol,
// the formula colour as colour 2.
std::string PagixSeedText(const std::string& body) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset2 "
         "Symbol;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red7\\green13\\blue255;}\r\n"
         "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs20 " +
         body + "\\cf1\\par\r\n}\r\n";
}

const char* const kPagixSeedBodies[] = {
    // Definitions, evaluations, a definition with result, a number.
    "\\cf2 x = 2,50\\par\r\ny = x*3 = #.##\\par\r\nz = x+y = 0,000 [kN/m\\'b2]\\par\r\n12,5\\par\r\n"
    "a*b == 1\\par\r\nL\\'e4nge l = 2,5\\par\r\n",
    // Checks, reinforcement, minimum and maximum in Symbol runs.
    "\\cf2\\f1 s\\f0  = 1,5\\par\r\n@checkmax(sigma; 2) = 0,00\\par\r\n@checkmin(sigma; 2) = 0,0\\par\r\n"
    "@druckeas(4; 12) = 0,00\\par\r\n@druckeasb(2; 10; 15) = 0,00\\par\r\n@max(1; @min(2; 3)) = 0\\par\r\n"
    "@checkmax() = 0\\par\r\n",
    // Sums over a region and over a count; hidden text; a table row.
    "\\cf2 /*S+*/\\par\r\n1\\par\r\n2,5\\par\r\n3\\par\r\n/*S-*/\\par\r\nSUMME = 0,00\\par\r\n"
    "Summe(2) = 0,0\\par\r\n/*verborgen*/ q = 1\\par\r\n"
    "\\trowd\\cellx1000\\cellx2000\\pard\\intbl\\cf2 w\\cell = 4\\cell\\row\\cf1\r\n\\pard [Seitenumbruch]\\par\r\n",
    // Script functions of the macro, warnings of an earlier pass.
    "\\cf2 @f(2; 3) = 0\\par\r\n@Text(1) = 0\\par\r\n@Fehler(1) = 0\\par\r\n@Tief(1) = 0\\par\r\n"
    "@Lang(1) = 0\\par\r\n\\ulwave y = unbekannt*2 = 0.00[(unbekannt)]\\ulnone\\par\r\n"
    "x = 1\\par\r\nx = 2\\par\r\n",
};

void PagixSeeds() {
  int n = 0;
  for (const char* body : kPagixSeedBodies) WriteBytes(Seed("pagix", "text" + std::to_string(n++) + ".rtf"), PagixSeedText(body));
  // A position with a Pagix document, its macro and its export values,
  // written by the data object.
  int doc = NewDoc("position", "pagix.qrx");
  SeedPosition pos;
  pos.m_hDoc = doc;
  pos.m_strProgName = "WAND";
  pos.m_strModuleName = "M5";
  pos.m_Pagix.GetText().SetText(PagixSeedText(kPagixSeedBodies[0]).c_str());
  pos.m_Pagix.SetEmpty(false);
  pos.m_Pagix.iPage = 3;
  pos.m_Pagix.macroText = "Sub OnInitDocument(t, f)\r\nEnd Sub\r\nFunction f(a, b)\r\n  f = a * b\r\nEnd Function\r\n";
  pos.m_Pagix.tableProp.defaultTexts.Add("Pos.");
  pos.m_Pagix.pathChecks.SetAt("\\db\\a", reinterpret_cast<void*>(1));
  CPagixSubData::CVariableDef value;
  value.desc = "Last";
  value.varName = "x";
  value.val = 2.5;
  value.unit = "kN";
  pos.m_Pagix.exportValues.Add(value);
  pos.m_Pagix.inputValues.Add(value);
  pos.WriteData(doc);
  SaveAndClose(doc);
}

// ------------------------------------------------------------------ loads

// A destination with load-transfer rows of each action mode and a source
// ("--source--" and then the source document) with actions, alternative
// groups and the reactions of one support.
void TransferSeeds() {
  const std::string dest = Seed("loads", "transfer-dest.tmp");
  const std::string source = Seed("loads", "transfer-src.tmp");
  int doc = QRDOM_CreateDoc(QorFromOsPath(dest).c_str());
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M3");
  QRDOM_AddChildElement(root, "info");
  int input = QRDOM_AddChildElement(root, "input");
  const int rows = QRDOM_AddChildElement(input, "lastUebernahme");
  for (int mode = 0; mode <= 3; ++mode) {
    CLUDataObj row;
    row.position = mode == 3 ? "C:\\Projekt\\Src" : "Src";
    row.auflager = "A";
    row.einwModus = mode;
    row.richtung = mode;
    row.Faktor = 1.5;
    if (mode == 1) {
      row.EinwSrc2DestMax.Add(0);
      row.EinwSrc2DestMax.Add(2);
    }
    CLoad kept;
    kept.lc = 1;
    kept.val2 = 4.0;
    row.m_load.Add(kept);
    row.WriteData(rows);
  }
  SaveAndClose(doc);

  doc = QRDOM_CreateDoc(QorFromOsPath(source).c_str());
  root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M3");
  input = QRDOM_AddChildElement(root, "input");
  CLKData lk;
  lk.SetNorm(4);
  CLKData::LK_EinwType a;
  const int groups[] = {0, 1, 1, 1, 3};
  const int alternatives[] = {0, 0, 2, 2, 0};
  for (int n = 1; n <= 5; ++n) {
    a.einw = n;
    a.indexGruppe = a.indexGruppeHHHH = groups[n - 1];
    a.alternativgruppe = alternatives[n - 1];
    a.desc.Format("Einwirkung %d", n);
    lk.m_Einwirkungen.Add(a);
  }
  lk.WriteData(input);
  const int support = QRDOM_AddChildElement(QRDOM_AddChildElement(root, "exports"), "folder");
  QRDOM_SetString(support, "desc", "A");
  const char* axes[] = {"z-z", "x-x", "x-x", "y-y", "z-z"};
  for (int n = 1; n <= 5; ++n) {
    const int axis = QRDOM_AddChildElement(support, "folder");
    QRDOM_SetString(axis, "desc", axes[n - 1]);
    const int action = QRDOM_AddChildElement(axis, "folder");
    CString desc;
    desc.Format(n == 5 ? "Extremalwerte" : "%d: Einwirkung %d", n, n);
    QRDOM_SetString(action, "desc", desc);
    const struct {
      const char* desc;
      const char* unit;
      double val;
    } values[] = {{"max", "kN", 3.0 * n}, {"min", "kN", -1.0 * n}, {"max (g)", "kNm", 0.5}, {"Max (max-g)", "kN/m", 2.0}};
    for (const auto& v : values) {
      const int value = QRDOM_AddChildElement(action, "value");
      QRDOM_SetString(value, "desc", v.desc);
      QRDOM_SetString(value, "unit", v.unit);
      QRDOM_SetDouble(value, "val", v.val);
    }
  }
  SaveAndClose(doc);
  WriteBytes(Seed("loads", "transfer.qrx"), ReadBytes(dest) + "\n--source--\n" + ReadBytes(source));
  fs::remove(dest);
  fs::remove(source);
}

// Load combinations of modes 3 and 1 with generated rules, and a load.
void LoadSeeds() {
  for (int mode : {3, 1}) {
    int doc = NewDoc("loads", mode == 3 ? "mode3.qrx" : "mode1.qrx");
    const int input = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "input");
    CLKData lk;
    lk.SetNorm(4);
    lk.m_nModus = mode;
    lk.m_bMitAlternativLasten = true;
    CLKData::LK_EinwType a;
    a.einw = 1;
    a.lastfaelle = "1 ";
    lk.m_Einwirkungen.Add(a);
    lk.m_Lastfaelle.Add({1, 1});
    for (int n = 2; n <= 4; ++n) {
      a.einw = n;
      a.indexGruppe = a.indexGruppeHHHH = n == 4 ? 2 : 1;
      a.indexKategorie = n == 3 ? 7 : n == 4 ? 6 : 0;
      lk.m_Einwirkungen.Add(a);
      lk.m_Lastfaelle.Add({n, n});
    }
    lk.m_Lastfaelle.Add({5, 4});
    Check(lk.Calc(), "CLKData::Calc");
    lk.WriteData(input);
    CLoad load;
    load.lc = 2;
    load.ltype = 1;
    load.LCGen = "3, 7 ,12";
    load.ParseLCGen();
    load.val0 = 2.5;
    load.val1.SetText("2*a");
    load.WriteData(QRDOM_AddChildElement(QRDOM_AddChildElement(input, "lastUebernahme"), "load"));
    SaveAndClose(doc);
  }
  TransferSeeds();
}

// ------------------------------------------------------------------ geometry dumps

void Dump(const char* name, int kind, const CSBGeoObjekt* object, const CSBMatrix* matrix) {
  std::string path = Seed("geometry", name);
  FILE* fp = std::fopen(path.c_str(), "wb");
  Check(fp != nullptr, "fopen");
  std::fputc(kind, fp);
  if (object) object->Write(fp);
  if (matrix) matrix->Write(fp);
  std::fclose(fp);
}

void GeometrySeeds() {
  CSBEbene ebene(CSBPunkt(1, 2, 3), CSBVektor(1, 0, 0), CSBVektor(0, 1, 0));
  CSBPunkt punkt(1.5, -2, 1e10);
  CSBDPunkt dpunkt(1, 2, 3, 0.25);
  CSBVektor vektor(0, 0, 1);
  CSBGerade gerade(CSBPunkt(0, 0, 0), CSBPunkt(3, 4, 0));
  CSBPunkt ecken[] = {CSBPunkt(0, 0, 0), CSBPunkt(4, 0, 0), CSBPunkt(4, 3, 0), CSBPunkt(0, 3, 0)};
  CSBVieleck vieleck(ebene, ecken, 4);
  CSBKreisbogen bogen(ebene, 2.5, 0.5, 3.0);
  CSBKreisbogen kreis(ebene, 1, 0, 0);
  CSBPolygon polygon(ebene);
  CSBDPunkt p0(0, 0, 0, 0), p1(4, 0, 0, 0.4), p2(4, 3, 0, 0), p3(0, 0, 0, 0);
  polygon.m_Punkte.Add(p0);
  polygon.m_Punkte.Add(p1);
  polygon.m_Punkte.Add(p2);
  polygon.m_Punkte.Add(p3);
  CSBMatrix matrix;
  matrix.Rotate(0.1, 0.2, 0.3);
  matrix.Translate(1, 2, 3);
  Dump("punkt.bin", 0, &punkt, nullptr);
  Dump("dpunkt.bin", 1, &dpunkt, nullptr);
  Dump("vektor.bin", 2, &vektor, nullptr);
  Dump("gerade.bin", 3, &gerade, nullptr);
  Dump("ebene.bin", 4, &ebene, nullptr);
  Dump("vieleck.bin", 5, &vieleck, nullptr);
  Dump("bogen.bin", 6, &bogen, nullptr);
  Dump("kreis.bin", 6, &kreis, nullptr);
  Dump("polygon.bin", 7, &polygon, nullptr);
  Dump("matrix.bin", 8, nullptr, &matrix);
}

// ------------------------------------------------------------------ images

void Le16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Le32(std::string& s, uint32_t v) {
  Le16(s, v & 0xFFFF);
  Le16(s, v >> 16);
}

// A .bmp with a BITMAPINFOHEADER (40) or a BITMAPCOREHEADER (12) and
// 24-bit rows.
std::string Bmp(int width, int height, bool core) {
  std::string pixels(static_cast<size_t>((width * 3 + 3) / 4 * 4 * (height < 0 ? -height : height)), '\x7f');
  std::string h = "BM";
  uint32_t headerSize = core ? 12 : 40;
  Le32(h, 14 + headerSize + static_cast<uint32_t>(pixels.size()));
  Le32(h, 0);
  Le32(h, 14 + headerSize);
  Le32(h, headerSize);
  if (core) {
    Le16(h, static_cast<unsigned>(width));
    Le16(h, static_cast<unsigned>(height));
    Le16(h, 1);
    Le16(h, 24);
  } else {
    Le32(h, static_cast<uint32_t>(width));
    Le32(h, static_cast<uint32_t>(height));
    Le16(h, 1);
    Le16(h, 24);
    for (int i = 0; i < 6; ++i) Le32(h, 0);
  }
  return h + pixels;
}

// An .ico (kind 1) or .cur (kind 2) directory with one image.
std::string IconFile(int kind, int size) {
  std::string h;
  Le16(h, 0);
  Le16(h, static_cast<unsigned>(kind));
  Le16(h, 1);
  h += static_cast<char>(size & 0xFF);
  h += static_cast<char>(size & 0xFF);
  h += std::string(2, '\0');
  Le16(h, 1);
  Le16(h, 32);
  Le32(h, 40);
  Le32(h, 22);
  return h + std::string(40, '\0');
}

void ImageSeeds() {
  WriteBytes(Seed("image", "info.bmp"), Bmp(3, 2, false));
  WriteBytes(Seed("image", "topdown.bmp"), Bmp(2, -2, false));
  WriteBytes(Seed("image", "core.bmp"), Bmp(4, 1, true));
  WriteBytes(Seed("image", "icon.ico"), IconFile(1, 16));
  WriteBytes(Seed("image", "icon256.ico"), IconFile(1, 0));
  WriteBytes(Seed("image", "cursor.cur"), IconFile(2, 32));
}

}  // namespace

// ---------------------------------------------------------------- lapisdat

// Masonry-unit data written back by the library's own writer from small
// tables it read.
void LapisdatSeeds() {
  const std::string tables[] = {
      "family\tEC\tSeed\nmortars\tNM II\tNM IIa\nfvk0\t0.08\t0.18\nclasses\t4\t12\n"
      "group\tHLz A/B\t1100\t1\t6e-6\t1\t0\nfk\t4\t2.1\t2.4\nfk\t12\t3.9\t5\n",
      "family\tEC\tSeed\nmortars\tDM\nclasses\t2\ngroup\tKS\t950\t1.5\t8e-6\t3\t1\n"
      "family\tDIN\tOther\nmortars\tA\tB\tC\nclasses\t20\t28\t36\n",
  };
  int i = 0;
  for (const std::string& table : tables) {
    Check(QRTONEMate_LoadText(table.data(), table.size()), "QRTONEMate_LoadText");
    WriteBytes(Seed("lapisdat", "table" + std::to_string(++i) + ".dat"), QRTONEMate_WriteText());
  }
  // The shipped data, read and written back.
  std::string shipped = ReadBytes(g_root + "/../../data/lapisdat.dat");
  Check(QRTONEMate_LoadText(shipped.data(), shipped.size()), "the shipped lapisdat.dat");
  WriteBytes(Seed("lapisdat", "shipped.dat"), QRTONEMate_WriteText());
  QRTONEMate_ResetForTests();
}

// -------------------------------------------------------------- materials

void Material(int parent, const char* element, const char* name, const char* priority) {
  int e = QRDOM_AddChildElement(parent, element);
  QRDOM_SetString(e, "Name", name);
  QRDOM_SetString(e, "Prioritaet", priority);
}

void Property(int parent, const char* shortName, const char* value, const char* formula) {
  int e = QRDOM_AddChildElement(parent, "Eigenschaft");
  QRDOM_SetString(e, "Name", shortName);
  QRDOM_SetString(e, "Kurzname", shortName);
  QRDOM_SetString(e, "Wert01", value);
  QRDOM_SetString(e, "Formel", formula);
  QRDOM_SetString(e, "Einheit", "N/mm2");
}

// Material databases written through QRDOM in the tree the handler reads.
void MaterialSeeds() {
  int doc = NewDoc("materials", "tree.dat");
  int root = QRDOM_GetRootElement(doc);
  Material(root, "Kategorie", "Beton", "0");
  Material(root, "Kategorie", "Holz", "3");
  int kat = QRDOM_FindFirstChild(root, "Kategorie");
  Property(kat, "sigma0", "0", "fck/2.67");
  Material(kat, "Unterkategorie", "Normalbeton", "0");
  int ukat = QRDOM_FindFirstChild(kat, "Unterkategorie");
  Material(ukat, "Norm", "DIN 1045-1", "0");
  int norm = QRDOM_FindFirstChild(ukat, "Norm");
  Property(norm, "a", "15", "");
  Material(norm, "Objekt", "C20/25", "1");
  Material(norm, "Objekt", "C25/30", "");
  Material(norm, "Objekt", "C30/37", "-2");
  int obj = QRDOM_FindFirstChild(norm, "Objekt");
  QRDOM_SetInt(obj, "default", 1);
  Property(obj, "fck", "0", "2*a");
  Property(obj, "b", "0", "fck+1");
  SaveAndClose(doc);
  SaveAndClose(NewDoc("materials", "empty.dat"));
}

// -------------------------------------------------------------- sectabase

// Cross-section databases written by Sectabase itself: one shape of each
// type in nested folders, and an empty database.
void SectabaseSeeds() {
  std::string file = QorFromOsPath(Seed("sectabase", "shapes.qzw"));
  std::remove(QorToOsPath(file.c_str()).c_str());
  int db = QSW_DB_Open(file.c_str(), 3);
  Check(db != -1, "QSW_DB_Open");
  Check(QSW_DB_MakeFolder(db, "\\Stahl\\Walz") == 0, "QSW_DB_MakeFolder");
  const QswShape shapes[] = {{kQswI, 20, 10, 0.56, 0.85, 1.2, 0},  {kQswChannel, 20, 8, 0.6, 1.1, 1.3, 0},
                             {kQswBox, 10, 10, 0.5, 0, 0.75, 0.5}, {kQswTube, 16.83, 16.83, 0.8, 0, 0, 0},
                             {kQswAngle, 10, 10, 1, 1, 1.2, 0.6},  {kQswRectangle, 20, 10, 0, 0, 0, 0}};
  int section = QSW_PRO_Create();
  int i = 0;
  for (const QswShape& s : shapes) {
    QSW_PRO_SetShape(section, &s);
    std::string path = (i % 2 ? "\\Stahl\\Walz\\P" : "\\P") + std::to_string(i);
    Check(QSW_DB_AddProject(db, path.c_str(), section) == 0, "QSW_DB_AddProject");
    ++i;
  }
  QSWdefWLine web{};
  web.z0 = -10;
  web.z1 = 10;
  web.t0 = web.t1 = 1;
  QSWdefWLine flange = web;
  flange.y0 = -5;
  flange.y1 = 5;
  flange.z0 = flange.z1 = 10;
  QSW_PRO_Init(section, 0);
  QSW_PRO_AddWLine(section, &web);
  QSW_PRO_AddWLine(section, &flange);
  Check(QSW_DB_AddProject(db, "\\Stahl\\Bleche", section) == 0, "plates");
  QSW_PRO_Delete(section);
  Check(QSW_DB_Save(db, nullptr) == 0, "QSW_DB_Save");
  QSW_DB_Close(db);
  std::string empty = QorFromOsPath(Seed("sectabase", "empty.qzw"));
  std::remove(QorToOsPath(empty.c_str()).c_str());
  db = QSW_DB_Open(empty.c_str(), 3);
  Check(db != -1 && QSW_DB_Save(db, nullptr) == 0, "empty database");
  QSW_DB_Close(db);
}

// ----------------------------------------------------------- profilecache

// Profile caches in the layout the catalogue reads, written through QRDOM
// with the values Sectabase computes for the fuzz target's two profiles.
void ProfileCacheSeeds() {
  int doc = NewDoc("profilecache", "ipe.qzb");
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetDouble(QRDOM_AddChildElement(root, "info"), "dblversion", 2.0);
  int series = QRDOM_AddChildElement(root, "IPE");
  QswShape shape{kQswI, 20, 10, 0.56, 0.85, 1.2, 0};
  int section = QSW_PRO_Create();
  QSW_PRO_SetShape(section, &shape);
  Check(QSW_PRO_Calculate(section) == 0, "QSW_PRO_Calculate");
  int count = 0;
  QSW_PRO_GetDrawingPoints(section, nullptr, &count);
  std::vector<QSWdefDrawPt> points(static_cast<size_t>(count));
  QSW_PRO_GetDrawingPoints(section, points.data(), &count);
  double gqs[kQswGqsCount];
  unsigned char sqs[kQswSqsSize];
  QSW_PRO_GetResultGqs(section, gqs);
  QSW_PRO_GetResultSqs(section, sqs);
  QSW_PRO_Delete(section);
  const char* names[2][2] = {{"IPE200", "IPE 200"}, {"IPEX1", "IPE/X_1"}};
  for (const auto& n : names) {
    int p = QRDOM_AddChildElement(series, QRDOM_MakeValidElementName(n[0]));
    QRDOM_SetString(p, "profName", n[1]);
    QRDOM_SetBinData(p, "drawingPoints", count * 24, points.data(), 1);
    QRDOM_SetBinData(p, "Gqs", sizeof gqs, gqs, 1);
    QRDOM_SetBinData(p, "Sqs", sizeof sqs, sqs, 1);
    double radii[4] = {1.2, 1.2, 0, 0};
    QRDOM_SetBinData(p, "blechradien", sizeof radii, radii, 1);
  }
  SaveAndClose(doc);
}

// ---------------------------------------------------------------- variable definitions

// Every kind in both layouts, written by the list's own writer; an imported
// value whose source is the seed itself ("pos"), and a damaged element.
void VarDefSeeds() {
  {
    int doc = NewDoc("vardef", "all.qrx");
    int root = QRDOM_GetRootElement(doc);
    int input = QRDOM_AddChildElement(root, "input");
    CVarDef list;
    list.SetCount(10);
    for (int type = 0; type < 8; ++type) list.SetEntry(type + 1, CVarDef::CreateEntry(type));
    auto* a = static_cast<CVarDef::CVarDefVariable*>(list.GetEntry(1));
    a->desc = "Breite {b}";
    a->varName = "b";
    a->unit = "m";
    a->val.SetText("2*g");
    a->bExported = 1;
    a->format = 9;
    a->textHeight = 12;
    a->digits = 3;
    static_cast<CVarDef::CVarDefHeader*>(list.GetEntry(2))->title = "Überschrift";
    static_cast<CVarDef::CVarDefFormula*>(list.GetEntry(3))->val.SetText("b+1");
    static_cast<CVarDef::CVarDefText*>(list.GetEntry(4))->text = "Zeile\r\n\\par";
    auto* picture = static_cast<CVarDef::CVarDefPicture*>(list.GetEntry(5));
    picture->fileName = "bild.png";
    picture->fileBuffer = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 2, 0, 0, 0, 2};
    picture->dWidth = 4;
    picture->dHeight = 3;
    auto* sketch = static_cast<CVarDef::CVarDefSkizze*>(list.GetEntry(6));
    sketch->fileBuffer = {1, 0, 0, 0};
    sketch->dWidth = 5;
    auto* imported = static_cast<CVarDef::CVarDefImpVal*>(list.GetEntry(7));
    imported->impVal.varPath = "pos\\Lasten\\g";
    imported->impVal.varName = "g";
    imported->impVal.value = 1.5;
    auto* sum = static_cast<CVarDef::CVarDefTableSum*>(list.GetEntry(8));
    sum->varName = "s";
    sum->bExported = 1;
    list.bPageBreak = 1;
    list.Recalculate();
    list.WriteData(input);
    int exports = QRDOM_AddChildElement(root, "exports");
    list.WriteExports(exports);
    WriteVariableValue(exports, "Lasten\\g", "g", "g", 4.5, "kN/m");
    SaveAndClose(doc);
  }
  {
    int doc = NewDoc("vardef", "old.qrx");
    int vardef = QRDOM_AddChildElement(QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "input"), "vardef");
    QRDOM_SetInt(vardef, "numOfVars", 3);
    int header = QRDOM_AddChildElement(vardef, "var");
    QRDOM_SetInt(header, "idx", 0);
    QRDOM_SetInt(header, "bHeader", 1);
    QRDOM_SetString(header, "name", "Lasten");
    int var = QRDOM_AddChildElement(vardef, "var");
    QRDOM_SetInt(var, "idx", 2);
    QRDOM_SetString(var, "name", "Höhe");
    QRDOM_SetString(var, "shortName", "h");
    CDouble h;
    h.SetText("3*2");
    h.WriteData(var, "val");
    SaveAndClose(doc);
  }
  {
    int doc = NewDoc("vardef", "damaged.qrx");
    int vardef = QRDOM_AddChildElement(QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "input"), "vardef");
    QRDOM_SetDouble(vardef, "version", 1.1);
    QRDOM_SetInt(vardef, "numOfEntries", -3);
    const int entries[][2] = {{0, 0}, {0, 7}, {4, 9}, {-1, 1}, {99999, 3}, {2, 6}};
    for (const auto& e : entries) {
      int entry = QRDOM_AddChildElement(vardef, "entry");
      QRDOM_SetInt(entry, "idx", e[0]);
      QRDOM_SetInt(entry, "type", e[1]);
      QRDOM_SetString(entry, "varPath", "..\\pos\\x");
      QRDOM_SetString(entry, "digits", "2147483647");
    }
    SaveAndClose(doc);
  }
  // A count smaller than the entries, or a version that reads as 0: every
  // entry is read and written back.
  const struct {
    const char* file;
    const char* count;
    const char* version;
  } wrong[] = {{"count-1.qrx", "1", "1.1"},   {"count-blank-1.qrx", " 1", "1.1"}, {"count-minus-0.qrx", "-0", "1.1"},
               {"version-0.qrx", "3", "0"}, {"version-empty.qrx", "3", ""},     {"version-minus-0.qrx", "3", "-0"}};
  for (const auto& w : wrong) {
    int doc = NewDoc("vardef", w.file);
    int vardef = QRDOM_AddChildElement(QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "input"), "vardef");
    QRDOM_SetString(vardef, "version", w.version);
    QRDOM_SetString(vardef, "numOfEntries", w.count);
    const char* const names[] = {"", "b_licht", "h_licht"};
    for (int i = 0; i < 3; ++i) {
      int entry = QRDOM_AddChildElement(vardef, "entry");
      QRDOM_SetInt(entry, "idx", i);
      QRDOM_SetInt(entry, "type", i == 0 ? 1 : 0);
      if (i == 0) {
        QRDOM_SetString(entry, "title", "Öffnung");
      } else {
        QRDOM_SetString(entry, "desc", names[i]);
        QRDOM_SetString(entry, "varName", names[i]);
        QRDOM_SetString(entry, "unit", "m");
        QRDOM_SetString(entry, "val", i == 1 ? "1.01" : "2.135");
      }
    }
    SaveAndClose(doc);
  }
}

// ------------------------------------------------------------------ paramdoc

// Parameter documents of every action; the pointer values are the tokens
// the target registers (1000 vector, 1001-1003 texts, 1004 message, 1005
// callback, 1006 window).
void ParamDocSeeds() {
  struct Arg {
    const char* type;
    int value;
  };
  struct ParamSeed {
    const char* file;
    const char* action;
    int warn;
    std::vector<Arg> args;
  } seeds[] = {
      {"pretranslate.qrx", "PreTranslateMessage", 1, {{"MSG*", 1004}}},
      {"createinput.qrx", "CreateInputDlg", 1, {{"CWnd*", 1006}}},
      {"createpreview.qrx", "CreatePreviewDlg", 0, {{"CWnd*", 0}, {"CWnd*", 1006}, {"BOOL", 1}}},
      {"setdata.qrx", "SetData", 1, {{"CWnd*", 1006}, {"int", 0}}},
      {"getdata.qrx", "GetData", 1, {{"CWnd*", 1006}, {"int", 0}}},
      {"createempty.qrx", "CreateEmptyDoc", 1, {{"CWnd*", 1006}}},
      {"silentcalc.qrx", "SilentCalc", 0, {{"int", 0}}},
      {"annotation.qrx", "Annotation", 1, {{"CWnd*", 1006}, {"CString*", 1001}, {"BOOL", 0}}},
      {"posannotation.qrx", "PosAnnotation", 1, {{"CWnd*", 1006}, {"CString*", 1001}, {"BOOL", 1}}},
      {"registertip.qrx", "RegisterShowRtfTip", 1, {{"TYPE_SHOWRTFTIP", 1005}}},
      {"canexport.qrx", "CanExportTo", 1, {{"vecExportToStruct*", 1000}, {"CString*", 1001}}},
      {"export.qrx", "Export", 1, {{"int", 0}, {"CString*", 1001}, {"CString*", 1002}, {"CString*", 1003}}},
      {"mistyped.qrx", "CanExportTo", 1, {{"vecExportToStruct*", 1001}, {"int", 0}}},
      {"count.qrx", "Export", 1, {{"int", 0}}},
      {"unknown.qrx", "exportTo", 1, {}},
  };
  for (const ParamSeed& seed : seeds) {
    int doc = CreateParamDoc(seed.action, seed.warn);
    for (const Arg& arg : seed.args) AddParamDocParam(doc, arg.type, arg.value);
    Check(QRDOM_SaveDocAs(doc, QorFromOsPath(Seed("paramdoc", seed.file)).c_str()), "QRDOM_SaveDocAs");
    QRDOM_CloseDoc(doc);
  }
}

// The grid target: operation sequences as fuzz_grid.cpp decodes them (an
// argument in [lo, hi] is written as value - lo; a row or column r as r + 1;
// a text as its length and bytes; a key as its index in the target's table,
// 3 Down, 4 Tab, 5 Enter, 7 Space).
void GridSeeds() {
  auto write = [](const char* name, std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    WriteBytes(Seed("grid", name), s);
  };
  // A kit grid, 6 x 4 with one fixed row and column.
  write("kit-edit", {0, 6, 4, 1, 1,
                     0, 2, 2, 3, 'a', 'b', 'c',              // text of (1,1)
                     0, 3, 3, 2, '4', '2',                   // text of (2,2)
                     5, 2, 2,                                // focus (1,1)
                     6, 2, 2, 3, 3, 0,                       // selection (1,1)-(2,2)
                     16, 0,                                  // copy
                     5, 4, 2,                                // focus (3,1)
                     14, 5, 'x', '\t', 'y', '\r', '\n',      // paste
                     7, 3, 3,                                // click (2,2)
                     10, 3, 3, 3, '7', '.', '5', 5,          // type, Enter
                     12, 0, 3, 12, 0, 4,                     // Down, Tab
                     30, 3, 3, 2, 3, 2, 'a', '1', 2, 'b', '2', 2, 'c', '3', 0,   // combo cell (2,2)
                     11, 3, 3, 2, 5,                         // pick its option 1
                     30, 4, 2, 1, 31, 4, 2, 1, 0, 7, 4, 2,   // check cell (3,1), checked, clicked
                     18, 10, 5, 60, 5, 0,                    // drag
                     17, 100, 50, 19, 1, 1, 10, 20,          // resize, scroll, paint
                     26, 3, 27, 2, 20});                     // 2 x 1, paint
  write("kit-empty", {0, 0, 0, 0, 0, 20, 12, 0, 0, 14, 1, 'x', 16, 2});
  // An input grid with a group header, 6 x 4 with one fixed row and column;
  // every operation of its own reads the row and column first.
  write("input-kinds", {1, 1, 6, 4, 1, 1,
                        29, 2, 2, 3,                                     // (1,1) double
                        30, 2, 2, 0, 1, 1,                               // "%lf", "%.2lf", factor 100
                        32, 2, 2, 0x3f, 0xc0, 0, 0, 0, 0, 0, 0,          // 0.125
                        10, 2, 2, 4, '1', '3', ',', '2', 5,              // typed with a comma
                        29, 2, 3, 4, 7, 2, 3,                            // (1,2) check, clicked
                        29, 3, 2, 5,                                     // (2,1) combo
                        38, 3, 2, 3, 3, 'e', 'i', 'n', 4, 'z', 'w', 'e', 'i', 4, 'd', 'r', 'e', 'i',
                        39, 3, 2, 3, 11, 3, 2, 4, 4,                     // index 1, picked 3, Tab
                        29, 3, 3, 11, 42, 3, 3, 6, '\\', 's', 'u', 'b', ' ', 'x',   // (2,2) rich text
                        29, 4, 2, 8, 35, 4, 2, 5, '2', '*', '3', '+', '1',          // (3,1) formula
                        29, 4, 3, 7, 41, 4, 3, 2, 'O', 'K',              // (3,2) button
                        46, 3, 2, 0,                                     // (2,1) disabled
                        51, 1, 4, 0, 1, 53, 1, 2, 15,                    // column 3 hidden, weights
                        54, 1, 2, 1, 3, 'A', 'b', 'c',                   // group caption
                        56, 3, 1, 57, 4, 2,                              // marked row, go to (3,1)
                        12, 0, 4, 12, 0, 7,                              // Tab, Space
                        9, 2, 2, 1, 5,                                   // context menu, command 5
                        20, 44, 2, 2,                                    // paint, read (1,1)
                        27, 1, 1, 4,                                     // 3 rows
                        26, 1, 1, 3, 3, 2, 2, 20});                      // layout 2 x 2, paint
  write("input-layout", {1, 0, 3, 3, 0, 0,
                         26, 1, 1, 9, 6, 2, 2,                           // layout 8 x 5, 1 fixed
                         31, 5, 4, 3, 4, '%', '.', '1', 'f',             // (4,3) double "%.1f"
                         33, 5, 4, 128, 7,                               // an int into it
                         45, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                         49, 1, 1, 0, 3, 1,                              // key columns
                         50, 1, 2, 0, 1, 48, 3, 1, 1, 0,                 // read-only, enabled row
                         28, 1, 1, 1, 28, 1, 1, 0,                       // add and remove a row
                         15, 3, 3, 5, '1', '\t', '2', '\n', '3',          // paste at (2,2)
                         13, 1, 1, 12, 0, 3, 13, 1, 0,                   // Shift+Down
                         58, 1, 1, 3, 3, 1, 4, 'M', 'e', 'n', 'u', 9, 0, // a menu entry
                         25, 2, 2, 0, 1, 21, 8, 5, 22, 20});
}

// The host target: the example positions as they are shipped, and each
// calculated once by the staged host (its registry and user folders in a
// temporary folder), so that seeds start from both states.
void HostSeeds() {
  const std::string work = (fs::temp_directory_path() / ("qor-host-seeds-" + std::to_string(getpid()))).string();
  fs::create_directories(work + "/pos");
  std::vector<std::pair<std::string, std::string>> examples;   // seed name, file name
  std::vector<fs::directory_entry> files(fs::directory_iterator(std::string(QOR_SOURCE_DIR) + "/examples"),
                                         fs::directory_iterator());
  std::sort(files.begin(), files.end());
  for (const fs::directory_entry& e : files) {
    if (e.path().extension() != ".qrx") continue;
    // The module code names the seed; a module with more than one example
    // (the masonry walls) adds the example's number within it.
    std::string module = e.path().filename().string().substr(0, 2);
    for (char& c : module) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int same = 0;
    for (const auto& [seed, file] : examples) same += file.compare(0, 2, e.path().filename().string(), 0, 2) == 0;
    if (same) module += "-" + std::to_string(same + 1);
    examples.push_back({module + ".qrx", e.path().filename().string()});
    WriteBytes(Seed("host", "example-" + module + ".qrx"), ReadBytes(e.path().string()));
    fs::copy_file(e.path(), work + "/pos/" + e.path().filename().string());
  }
  pid_t pid = fork();
  if (pid == 0) {
    for (const char* var : {"QOR_REGISTRY_DIR", "QOR_LOC_DIR", "QOR_USER_DATA_DIR", "QOR_COMMON_DATA_DIR",
                            "QOR_DOCUMENTS_DIR", "XDG_CONFIG_HOME"})
      setenv(var, (work + "/" + var).c_str(), 1);
    if (!freopen("/dev/null", "w", stdout)) _exit(127);
    const std::string program = std::string(QOR_STAGE_DIR) + "/bin/borvik2005", folder = work + "/pos";
    execl(program.c_str(), program.c_str(), "calc", folder.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  Check(pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0,
        "borvik2005 calc of the examples");
  for (const auto& [seed, file] : examples)
    WriteBytes(Seed("host", "calculated-" + seed), ReadBytes(work + "/pos/" + file));
  // Templates whose stored results are current, one of each plug-in: calc
  // saves them as positions and its line says so after the document.
  for (const char* seed : {"m2-2.qrx", "m8.qrx"}) {
    std::string text = ReadBytes(Seed("host", std::string("calculated-") + seed));
    const size_t at = text.find("bIsTemplate=\"0\"");
    Check(at != std::string::npos, "a calculated example names bIsTemplate");
    text.replace(at, 16, "bIsTemplate=\"1\"");
    WriteBytes(Seed("host", std::string("template-") + seed), text);
  }
  fs::remove_all(work);
}

// ------------------------------------------------------------------ exports of a source position

// Values directly under "exports" and in nested folders, a description that
// holds a backslash, an empty one, and folders nested deeper than the
// value take-over tree follows; a source without "exports".
void ExportsSeeds() {
  auto source = [](const char* name) {
    int doc = NewDoc("exports", name);
    int root = QRDOM_GetRootElement(doc);
    QRDOM_SetString(root, "progname", "WAND");
    QRDOM_SetString(root, "modulename", "M5");
    return doc;
  };
  auto value = [](int parent, const char* desc, const char* varName, double val, const char* unit) {
    int v = QRDOM_AddChildElement(parent, "value");
    QRDOM_SetString(v, "desc", desc);
    QRDOM_SetString(v, "varName", varName);
    QRDOM_SetDouble(v, "val", val);
    QRDOM_SetString(v, "unit", unit);
  };
  int doc = source("values.qrx");
  int exports = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "exports");
  value(exports, "N", "N", 12.5, "kN");
  value(exports, "x\\y", "q k", 3, "kN/m");
  value(exports, "", "", 0, "");
  int folder = QRDOM_AddChildElement(exports, "folder");
  QRDOM_SetString(folder, "desc", "Lager A");
  value(folder, "A", "A_v", 7, "kN");
  int axis = QRDOM_AddChildElement(folder, "folder");
  QRDOM_SetString(axis, "desc", "Achse 1");
  value(axis, "B", "Maß σ", -1.25, "kN");
  SaveAndClose(doc);

  doc = source("deep.qrx");
  int parent = QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "exports");
  for (int level = 0; level < 70; ++level) {
    parent = QRDOM_AddChildElement(parent, "folder");
    QRDOM_SetString(parent, "desc", "f");
    value(parent, "d", "d", level, "m");
  }
  SaveAndClose(doc);

  doc = source("none.qrx");
  QRDOM_AddChildElement(QRDOM_GetRootElement(doc), "input");
  SaveAndClose(doc);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <fuzz folder>\n", argv[0]);
    return 2;
  }
  g_root = fs::absolute(argv[1]).string() + "/corpus";
  QrdomSeeds();
  ProgDBSeeds();
  FormulaSeeds();
  RegistrySeeds();
  FileIdSeeds();
  LinguorSeeds();
  RichEditSeeds();
  ReportSeeds();
  CmdLineSeeds();
  UrlSeeds();
  ImportDataSeeds();
  GeometrySeeds();
  ImageSeeds();
  PositionSeeds();
  PagixSeeds();
  LoadSeeds();
  LapisdatSeeds();
  MaterialSeeds();
  SectabaseSeeds();
  ProfileCacheSeeds();
  WadeDataSeeds();
  WandDataSeeds();
  WandResultSeeds();
  EngineSeeds();
  WallEngineSeeds();
  VarDefSeeds();
  ExportsSeeds();
  ParamDocSeeds();
  HostSeeds();
  GridSeeds();
  std::printf("seed corpora written to %s\n", g_root.c_str());
  return 0;
}
