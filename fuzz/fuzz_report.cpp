// The report library: a position document and its parts through the report
// entry, and the same bytes as report template, fragment, picture and whole
// part through the document ordinals.
//
// The input is written as "pos.qrx". When it opens as a document, the
// attribute names of its element "folders" are made folders and every binary
// attribute of its element "files" is written into the folder under its name
// (file names only: pictures, and "vorlage.rtf" as the report template in
// the program folder), and the report entry writes "pos.rtf". Then the raw input serves as the
// template, as a fragment of every kind, as a picture and as a part of a
// document of the ordinals.
//
// Expected: no fault; every document is written and reads as RTF; text
// written after a fragment reads back whole, unhidden, at the document's end
// (nothing of a fragment reaches beyond its group).
#include <qorrichdoc.h>
#include <qorrtfx.h>
#include <qorrtfxwriter.h>
#include <qrdom.h>
#include <qwinfile.h>
#include <windows.h>

#include "qorfuzz.h"

#include <string>

namespace fuzz_report {

const char kMark[] = "QORMARK";
const char kTemplate[] = "Standard Vorlage.rtf";

std::string Read(const std::string& osPath) {
  std::string bytes;
  QorReadFileContents(osPath.c_str(), &bytes);
  return bytes;
}

// The written file reads as RTF; with `mark`, it ends with that paragraph in
// a visible format.
void Check(const std::string& osPath, bool mark) {
  std::string text = Read(osPath);
  CQorRichDoc doc;
  if (!QorReadRtf(text.data(), text.size(), &doc)) QOR_FUZZ_FAIL();
  if (!mark) return;
  std::string plain = doc.PlainText(0, doc.Length(), "\n");
  std::string tail = std::string(kMark) + "\n";
  if (plain.size() < tail.size() || plain.compare(plain.size() - tail.size(), tail.size(), tail) != 0)
    QOR_FUZZ_FAIL();
  LONG at = doc.Length() - LONG(tail.size());
  if (doc.CharFormat(doc.At(at).fmt).effects & QOR_CFE_HIDDEN) QOR_FUZZ_FAIL();
}

// The report template is the program folder's (the scratch folder's)
// "Standard Vorlage.rtf", which an attribute names "vorlage.rtf".
std::string FileName(const std::string& name) { return name == "vorlage.rtf" ? kTemplate : name; }

bool Bare(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "pos.qrx" &&
         name.compare(0, 2, "o-") != 0;
}

// The names of the attributes of "folders" become folders: readers must
// take a folder named like a template, a picture or the result document for
// a missing file.
void WriteFiles(const QorFuzzScratch& scratch, int doc) {
  int folders = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "folders");
  int made = 0;
  for (int a = QRDOM_GetFirstAttrHandle(folders); a && made < 8; a = QRDOM_GetNextAttrHandle(a), ++made) {
    std::string name = QRDOM_GetAttrNameByHandle(a);
    if (Bare(name)) CreateDirectoryA(scratch.Win(FileName(name)).c_str(), NULL);
  }
  int files = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "files");
  int count = 0;
  for (int a = QRDOM_GetFirstAttrHandle(files); a && count < 8; a = QRDOM_GetNextAttrHandle(a), ++count) {
    std::string name = QRDOM_GetAttrNameByHandle(a);
    if (!Bare(name) || GetFileAttributesA(scratch.Win(FileName(name)).c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    int length = QRDOM_GetBinDataLengthByHandle(a);
    std::string bytes(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) QRDOM_GetBinDataByHandle(a, bytes.data());
    scratch.Write(FileName(name), bytes);
  }
}

}  // namespace fuzz_report

QOR_FUZZ_TARGET(report) {
  QorFuzzScratch scratch;
  std::string input(reinterpret_cast<const char*>(data), size);

  // The report entry on the input as a position document.
  if (int doc = scratch.OpenDoc("pos.qrx", data, size)) {
    WriteFiles(scratch, doc);
    QORRTFX_ResultDocument(doc, 1);
    DWORD attributes = GetFileAttributesA(scratch.Win("pos.rtf").c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) QOR_FUZZ_FAIL();
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) Check(scratch.Os("pos.rtf"), false);
    QRDOM_CloseDoc(doc);
  }

  // The input as template, fragment, picture and part of the ordinals.
  RemoveDirectoryA(scratch.Win(kTemplate).c_str());
  scratch.Write(kTemplate, input);
  scratch.Write("o-bild.png", input);
  std::string fragment(input.c_str());  // up to the first NUL, as C callers pass it
  std::string options = "nologo";
  options += '\0';
  options += "Name=" + fragment;
  options += '\0';
  options += '\0';
  if (!QORRTFX_Begin(scratch.Win("o-out.rtf").c_str(), 0, 1, int(size), options.c_str())) QOR_FUZZ_FAIL();
  const double widths[] = {6.0, 10.0};
  QORRTFX_Paragraph(int(size % 3) - 2, fragment.c_str());
  QORRTFX_BeginTable(2, widths);
  QORRTFX_StartRows(0);
  QORRTFX_Cell(fragment.c_str());
  QORRTFX_Cell(fragment.c_str());
  QORRTFX_Cell(fragment.c_str());
  QORRTFX_Picture(scratch.Win("o-bild.png").c_str(), 0, 4.0, 3.0);
  QORRTFX_InsertRtf(fragment.c_str());
  qorrtfx::Writer part;
  part.Begin(scratch.Win("o-part.rtf").c_str(), 0, nullptr);
  part.InsertDocument(input);
  part.PictureBytes(input, 2.0, 2.0);
  part.Paragraph(0, kMark);
  if (!part.End()) QOR_FUZZ_FAIL();
  Check(scratch.Os("o-part.rtf"), true);
  if (!QORRTFX_Paragraph(0, kMark) || !QORRTFX_End(0)) QOR_FUZZ_FAIL();
  Check(scratch.Os("o-out.rtf"), true);
  return 0;
}
