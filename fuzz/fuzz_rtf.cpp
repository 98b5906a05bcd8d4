// Fuzz target of the RTF reader: any bytes are read (behind the "{\rtf"
// start the reader insists on), written, read and written again; reading the
// writing must give the same document model as the first reading, the two
// writings must agree and reading must never fail on well-started input.
#include <qorrichdoc.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.compare(0, 5, "{\\rtf") != 0) input.insert(0, "{\\rtf1 ");
  CQorRichDoc first;
  if (!QorReadRtf(input.data(), input.size(), &first)) abort();
  std::string once = QorWriteRtf(first);
  CQorRichDoc second;
  if (!QorReadRtf(once.data(), once.size(), &second)) abort();
  if (!first.SameContent(second)) abort();
  if (QorWriteRtf(second) != once) abort();
  // Partial writings (what a selection streams out) read back as well.
  LONG half = first.Length() / 2;
  std::string part = QorWriteRtf(first, half / 2, half + 1);
  CQorRichDoc third;
  if (!QorReadRtf(part.data(), part.size(), &third)) abort();
  return 0;
}
