// Fuzz target of the reader of a result document's position mark
// (QorResultDocumentWrittenFor): any bytes as the document's head give a
// path or none without failing, the same from the file as from its bytes
// read whole, and a mark written for a position file
// (QorResultDocumentMark) beside it reads back as that file's name whatever
// bytes follow it, which names the position file from the document's
// folder (QorResultDocumentPositionOf).
#include <qwinfile.h>

#include "support/qorfuzz.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

QOR_FUZZ_TARGET(documentmark) {
  char folder[] = "/tmp/qor-fuzz-mark-XXXXXX";
  if (!mkdtemp(folder)) return 0;
  const std::string document = std::string(folder) + "/d.rtf", position = std::string(folder) + "/p\\{}\xc3\xa4.qrx";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(document, std::ios::binary) << bytes;
  bool rtf = false;
  int error = 0;
  const std::string fromFile = QorResultDocumentWrittenFor(document, &rtf, &error);
  if (error) abort();
  // The bytes read whole say the same as the file read up to its text.
  bool rtfOfBytes = false;
  if (QorResultDocumentWrittenForBytes(bytes, &rtfOfBytes) != fromFile || rtfOfBytes != rtf) abort();
  std::ofstream(position, std::ios::binary) << "x";
  const std::string mark = QorResultDocumentMark(position, document);
  std::ofstream(document, std::ios::binary) << "{\\rtf1{\\info" << mark << "}" << bytes;
  const std::string writtenFor = QorResultDocumentWrittenFor(document, &rtf);
  char* real = realpath(position.c_str(), nullptr);
  char* realDocument = realpath(document.c_str(), nullptr);
  if (!real || !realDocument || writtenFor != position.substr(position.rfind('/') + 1) || !rtf ||
      QorResultDocumentPositionOf(realDocument, writtenFor) != real)
    abort();
  free(real);
  free(realDocument);
  unlink(document.c_str());
  unlink(position.c_str());
  rmdir(folder);
  return 0;
}
