// The pictures' edges to the platform: writing a picture file as a whole,
// through the platform's one file replacement (a failed save leaves no
// partial file and the old one intact), and text as UTF-16 for the EMF
// text records.
#include "plotcanvas.h"

#include "qwinbase.h"
#include "qwinfile.h"
#include "qwinpath.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace plotwerk {

namespace {

// Whether the regular file at `os` holds exactly `data`.
bool PictureFileHolds(const std::string& os, const std::string& data) {
  struct stat st;
  if (stat(os.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) != data.size())
    return false;
  std::ifstream in(os, std::ios::binary);
  if (!in) return false;
  std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return held == data;
}

}  // namespace

bool WritePictureFile(const char* winPath, const std::string& data) {
  if (!winPath || !*winPath) return false;
  std::string os = QorToOsPath(winPath);
  if (os.empty() || os.back() == '/') return false;
  // A picture drawn again unchanged (a position saved or calculated once
  // more) leaves its file alone: no second durable write of the same bytes.
  if (PictureFileHolds(os, data)) return true;
  return QorReplaceFileContents(os.c_str(), data.data(), data.size()) != FALSE;
}

std::u16string Utf16Text(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    size_t n = QorUtf8Decode(text.data() + i, text.size() - i, &cp);
    if (n == 0) {  // an invalid byte: one replacement character
      cp = 0xFFFD;
      n = 1;
    }
    i += n;
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

}  // namespace plotwerk
