// The report entry: the result document of a position, put together from the
// position document (heading, the parts in "rtfFiles", the engine's printout
// in "result") and the pictures saved beside it.
#include "qorrtfx.h"

#include "qorrtfxwriter.h"

#include <qrdom.h>
#include <qwinbase.h>
#include <qwinfile.h>
#include <qwinpath.h>
#include <windows.h>

#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace {

using qorrtfx::Writer;

constexpr double kPictureWidthCm = 16.0;
constexpr double kPictureMaxHeightCm = 22.0;

// The pictures a position may leave for its result document. Names are made
// from the result document's name: `stem` is its file name cut at the first
// ".", `base` its file name with every ".rtf" removed.
//
// Position sketches: "skizze2d" / "skizze3d" of "steu" (default on), the
// picture named by "skizze2d_datei" / "skizze3d_datei", else stem + "2D.emf"
// / stem + "3D.bmp".
struct SketchRule {
  const char* sw;
  const char* stored;
  const char* suffix;
};
const SketchRule kPositionSketches[] = {{"skizze2d", "skizze2d_datei", "2D.emf"},
                                        {"skizze3d", "skizze3d_datei", "3D.bmp"}};

// Entries of the wall-details program: one list per module code, one
// "gruppe" per entry. Per entry its input sketches ("skizze2d", "skizze3d",
// default on: base + "_" + entry name + "2D.emf" / "3D.bmp", the entry name
// as QorUniqueFileNameParts makes it fit and tells repeated names apart,
// exactly as the plug-in saves the pictures) and its result
// diagrams (switch off by default; the stored "<switch>_dateiname", else
// base + suffix + entry index + ".emf").
struct ResultRule {
  const char* sw;
  const char* suffix;
};
struct EntryList {
  const char* module;
  const char* section;
  ResultRule results[2];
};
const EntryList kEntryLists[] = {
    {"M3", "woel", {{"skizzeresult_system", "_system"}, {nullptr, nullptr}}},
    {"M4", "flas", {{"skizzeresult_system", "_system"}, {"skizzeresult_bemessung", "_bemessung"}}},
    {"M5", "stur", {{"skizzeresult_system", "_system"}, {"skizzeresult_bemessung", "_bemessung"}}},
    {"M6", "riba", {{"skizzeresult_system", "_system"}, {"skizzeresult_bemessung", "_bemessung"}}},
    {"M7", "bema", {{"skizzeresult_biegung", "_biegung"}, {"skizzeresult_schub", "_schub"}}},
    {"M8", "pres", {{"skizzeresult_pres", "_pres"}, {nullptr, nullptr}}},
    {"M9", "tfpr", {{"skizzeresult_pres", "_pres"}, {nullptr, nullptr}}},
};

// Result diagrams of the masonry-wall program: switches of "steu" (off by
// default), base + suffix + ".emf".
const ResultRule kWallResults[] = {
    {"skizzeresult_spann_kopf", "_spann_kopf"},   {"skizzeresult_spann_fuss", "_spann_fuss"},
    {"skizzeresult_spann_mitte", "_spann_mitte"}, {"skizzeresult_schub_kopf", "_schub_kopf"},
    {"skizzeresult_schub_fuss", "_schub_fuss"},   {"skizzeresult_schub_mitte", "_schub_mitte"},
    {"skizzeresult_druck_kopf", "_druck_kopf"},   {"skizzeresult_druck_fuss", "_druck_fuss"},
    {"skizzeresult_druck_mitte", "_druck_mitte"}, {"skizzeresult_druck_zusatz", "_druck_zusatz"},
    {"skizzeresult_norm", "_norm"},               {"skizzeresult_auflast", "_auflast"},
    {"skizzeresult_ausm_kopf", "_ausmitten_kopf"}, {"skizzeresult_ausm_fuss", "_ausmitten_fuss"},
    {"skizzeresult_ausm_mitte", "_ausmitten_mitte"},
};

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The part after the last "\" or "/": pictures are looked up by file name
// only, so a name stored in the document cannot lead elsewhere.
std::string FileNameOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StringAttr(int elem, const char* name) {
  const char* s = QRDOM_GetString(elem, name);
  return s ? std::string(s) : std::string();
}

// The bytes of a binary attribute, or of a string attribute's text.
std::string BytesAttr(int elem, const char* name) {
  int length = QRDOM_GetBinDataLength(elem, name);
  if (length > 0) {
    std::string bytes(static_cast<size_t>(length), '\0');
    int got = QRDOM_GetBinData(elem, name, bytes.data());
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
  }
  return StringAttr(elem, name);
}

class Report {
 public:
  Report(int doc, std::string rtfPath) : m_doc(doc), m_rtfPath(std::move(rtfPath)) {
    m_root = QRDOM_GetRootElement(doc);
    m_input = QRDOM_FindFirstChild(m_root, "input");
    m_rtfFiles = QRDOM_FindFirstChild(m_root, "rtfFiles");
    std::string file = FileNameOf(m_rtfPath);
    m_stem = file.substr(0, file.find('.'));
    m_base = ReplaceAll(file, ".rtf", "");
    // The folder of the result document as the file system spells it ("" for
    // the current folder), where the pictures are looked up.
    size_t slash = m_rtfPath.find_last_of("\\/");
    if (slash != std::string::npos) m_osFolder = QorToOsPath(m_rtfPath.substr(0, slash == 0 ? 1 : slash).c_str());
  }

  void Write() {
    std::string program = StringAttr(m_root, "progname"), module = StringAttr(m_root, "modulename");
    std::string name = "Name=" + qorrtfx::EscapeText(program);
    std::string title = "Titel=" + qorrtfx::EscapeText(FileNameOf(QRDOM_GetCompleteFileName(m_doc)));
    std::string options = std::string("nologo") + '\0' + name + '\0' + title + '\0' + '\0';
    int startPage = QRDOM_GetIntWithDefault(m_input, "nPage", 0, 1);
    if (!m_writer.Begin(m_rtfPath.c_str(), startPage, options.data())) return;
    // The position's comment, for the template's header or footer.
    m_writer.SetComment(qorrtfx::EscapeText(StringAttr(QRDOM_FindFirstChild(m_root, "info"), "comment")));
    // The position it is written for, and the identity it keeps: a document
    // behind a symbolic link is written through only for its own position.
    m_writer.SetPositionMark(QorResultDocumentMark(QorToOsPath(QRDOM_GetCompleteFileName(m_doc)),
                                                   QorToOsPath(m_rtfPath.c_str()),
                                                   StringAttr(QRDOM_FindFirstChild(m_root, "info"), kQorPositionIdentity)));
    Guarded([&] { Heading(program, module); });
    Guarded([&] { Part(BytesAttr(m_rtfFiles, "vardef")); });
    Guarded([&] { Part(BytesAttr(QRDOM_FindFirstChild(m_root, "result"), "rtf")); });
    Guarded([&] { Pictures(); });
    Guarded([&] { OtherParts(); });
    m_writer.EndAfterTable();
    m_writer.End();
  }

 private:
  // A part that fails (memory) is left out; the document is still written.
  template <typename F>
  void Guarded(F f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  }

  void Heading(const std::string& program, const std::string& module) {
    std::string line = program;
    if (!module.empty()) line += (line.empty() ? "" : " ") + module;
    if (!line.empty()) m_writer.Paragraph(-2, qorrtfx::EscapeText(line).c_str());
    std::string position = FileNameOf(QRDOM_GetCompleteFileName(m_doc));
    if (!position.empty()) m_writer.Paragraph(0, ("Position: " + qorrtfx::EscapeText(position)).c_str());
    for (int i = 0; i < 5; ++i) {
      std::string text;
      std::string key = "Customer" + std::to_string(i);
      if (qorrtfx::ReadReportSetting(key.c_str(), text) && !text.empty())
        m_writer.Paragraph(0, qorrtfx::EscapeText(text).c_str());
    }
    std::string freeText = StringAttr(m_input, "freeText");
    if (!freeText.empty()) m_writer.Paragraph(0, qorrtfx::EscapeText(freeText).c_str());
  }

  void Part(const std::string& bytes) {
    if (!bytes.empty()) m_writer.InsertDocument(bytes);
  }

  // The load-combination protocols ("lastueberlagerung_…" of "rtfFiles")
  // are left out when the engine's result says that its design does not
  // follow the position's combination norm ("lkProtokolle" 0; a result
  // without it keeps them).
  bool CombinationProtocolsWanted() const {
    int result = QRDOM_FindFirstChild(m_root, "result");
    if (!result) result = QRDOM_FindFirstChild(m_root, "results");
    return !result || QRDOM_GetIntWithDefault(result, "lkProtokolle", 1, 1) != 0;
  }

  void OtherParts() {
    const bool protocols = CombinationProtocolsWanted();
    for (int a = QRDOM_GetFirstAttrHandle(m_rtfFiles); a; a = QRDOM_GetNextAttrHandle(a)) {
      const char* name = QRDOM_GetAttrNameByHandle(a);
      if (!name || strcmp(name, "vardef") == 0) continue;
      if (!protocols && strncmp(name, "lastueberlagerung_", 18) == 0) continue;
      int length = QRDOM_GetBinDataLengthByHandle(a);
      if (length <= 0) continue;
      std::string bytes(static_cast<size_t>(length), '\0');
      int got = QRDOM_GetBinDataByHandle(a, bytes.data());
      bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
      Part(bytes);
    }
  }

  // A picture by file name, beside the result document (an entry of that
  // folder matching it without regard to case); each file once.
  void Picture(const std::string& storedName) {
    std::string entry = QorFindInFolder(m_osFolder, FileNameOf(storedName));
    if (entry.empty()) return;
    std::string os = m_osFolder.empty() ? entry
                     : m_osFolder.back() == '/' ? m_osFolder + entry
                                                : m_osFolder + "/" + entry;
    std::string bytes;
    if (!QorReadFileContents(os.c_str(), &bytes)) return;
    if (!m_seen.insert(os).second) return;
    double aspect = qorrtfx::PictureAspect(bytes);
    double height = aspect > 0 ? kPictureWidthCm / aspect : kPictureWidthCm * 0.75;
    double width = kPictureWidthCm;
    if (height > kPictureMaxHeightCm) {
      width = width * kPictureMaxHeightCm / height;
      height = kPictureMaxHeightCm;
    }
    if (height < 0.1) height = 0.1;
    if (width < 0.1) width = 0.1;
    m_writer.PictureBytes(bytes, width, height);
  }

  void Pictures() {
    int steu = QRDOM_FindFirstChild(m_input, "steu");
    for (const SketchRule& r : kPositionSketches) {
      if (!QRDOM_GetIntWithDefault(steu, r.sw, 1, 1)) continue;
      std::string stored = StringAttr(steu, r.stored);
      Picture(stored.empty() ? m_stem + r.suffix : stored);
    }
    std::string module = StringAttr(m_root, "modulename");
    for (const EntryList& list : kEntryLists) {
      if (QorCompareNoCase(module, list.module) != 0) continue;
      int section = QRDOM_FindFirstChild(m_input, list.section);
      std::vector<std::string> names;
      for (int g = QRDOM_FindFirstChild(section, "gruppe"); g; g = QRDOM_FindNextChild(g, "gruppe"))
        names.push_back(StringAttr(g, "name"));
      const std::vector<std::string> parts = QorUniqueFileNameParts(names);
      int index = 0;
      for (int g = QRDOM_FindFirstChild(section, "gruppe"); g; g = QRDOM_FindNextChild(g, "gruppe"), ++index) {
        const std::string& entry = parts[static_cast<size_t>(index)];
        if (QRDOM_GetIntWithDefault(g, "skizze2d", 1, 1)) Picture(m_base + "_" + entry + "2D.emf");
        if (QRDOM_GetIntWithDefault(g, "skizze3d", 1, 1)) Picture(m_base + "_" + entry + "3D.bmp");
        for (const ResultRule& r : list.results) {
          if (!r.sw || !QRDOM_GetIntWithDefault(g, r.sw, 0, 1)) continue;
          std::string stored = StringAttr(g, (std::string(r.sw) + "_dateiname").c_str());
          Picture(stored.empty() ? m_base + r.suffix + std::to_string(index) + ".emf" : stored);
        }
      }
    }
    for (const ResultRule& r : kWallResults)
      if (QRDOM_GetIntWithDefault(steu, r.sw, 0, 1)) Picture(m_base + r.suffix + ".emf");
  }

  int m_doc;
  std::string m_rtfPath;
  int m_root = 0, m_input = 0, m_rtfFiles = 0;
  std::string m_stem, m_base;
  std::string m_osFolder;
  std::set<std::string> m_seen;
  Writer m_writer;
};

}  // namespace

extern "C" void QORRTFX_ResultDocument(int document, int /*flag*/) {
  try {
    if (!QRDOM_GetRootElement(document)) return;
    std::string path = QorResultDocumentPath(QRDOM_GetCompleteFileName(document));
    if (path.empty()) return;
    Report(document, path).Write();
  } catch (const std::exception&) {
    // Out of memory: nothing more can be done; the caller goes on.
  }
}
