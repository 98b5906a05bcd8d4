// Rich Textbox files: the input is loaded as rich text and as plain text,
// then saved in both forms and loaded again. A rich text that was loaded
// is saved byte for byte.
#include <qorrichtextbox.h>
#include <windows.h>

#include "qorfuzz.h"

#include <fstream>
#include <iterator>
#include <string>

namespace fuzz_richedit {

std::string Read(const std::string& osPath) {
  std::ifstream in(osPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace fuzz_richedit

QOR_FUZZ_TARGET(richedit) {
  QorFuzzScratch scratch;
  scratch.Write("in.rtf", data, size);
  std::string input(reinterpret_cast<const char*>(data), size);
  for (short type : {CQorRichTextBox::kFileRtf, CQorRichTextBox::kFileText}) {
    CQorRichTextBox box;
    if (!box.LoadFile(scratch.Win("in.rtf").c_str(), type)) continue;
    (void)box.GetTextRTF();
    for (short out : {CQorRichTextBox::kFileRtf, CQorRichTextBox::kFileText}) {
      if (!box.SaveFile(scratch.Win("out.rtf").c_str(), out)) continue;
      if (box.IsRichText() && out == CQorRichTextBox::kFileRtf && Read(scratch.Os("out.rtf")) != input)
        QOR_FUZZ_FAIL();
      CQorRichTextBox again;
      if (!again.LoadFile(scratch.Win("out.rtf").c_str(), out)) QOR_FUZZ_FAIL();
    }
  }
  return 0;
}
