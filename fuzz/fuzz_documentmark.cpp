// Fuzz target of the reader of a result document's position mark
// (QorResultDocumentWrittenFor): any bytes as the document's head give a
// path or none, and an identity only with a path, without failing, the same
// from the file as from its bytes read whole, and a mark written for a
// position file (QorResultDocumentMark) beside it, with the identity the
// position keeps, reads back as that file's name and that identity whatever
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
  std::string identity, identityOfBytes;
  const std::string fromFile = QorResultDocumentWrittenFor(document, &rtf, &error, &identity);
  if (error || (!identity.empty() && (fromFile.empty() || !QorIsPositionIdentity(identity)))) abort();
  // The bytes read whole say the same as the file read up to its text.
  bool rtfOfBytes = false;
  if (QorResultDocumentWrittenForBytes(bytes, &rtfOfBytes, &identityOfBytes) != fromFile || rtfOfBytes != rtf ||
      identityOfBytes != identity)
    abort();
  std::ofstream(position, std::ios::binary) << "x";
  const std::string kept = "0123456789abcdef0123456789abcdef";
  const std::string mark = QorResultDocumentMark(position, document, kept);
  std::ofstream(document, std::ios::binary) << "{\\rtf1{\\info" << mark << "}" << bytes;
  const std::string writtenFor = QorResultDocumentWrittenFor(document, &rtf, nullptr, &identity);
  char* real = realpath(position.c_str(), nullptr);
  char* realDocument = realpath(document.c_str(), nullptr);
  if (!real || !realDocument || writtenFor != position.substr(position.rfind('/') + 1) || !rtf || identity != kept ||
      QorResultDocumentPositionOf(realDocument, writtenFor) != real)
    abort();
  free(real);
  free(realDocument);
  unlink(document.c_str());
  unlink(position.c_str());
  rmdir(folder);
  return 0;
}
