// QRDOM documents from outside: open, walk every element and attribute,
// save, open the saved file again. What our own writer saved must open again
// with the same fingerprint. The item count that guards the XML parser
// agrees with what the parser builds.
#include <qrdom.h>
#include <windows.h>

#include "qorfuzz.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz_qrdom {

void ReadAttributes(int elem) {
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
    const char* name = QRDOM_GetAttrNameByHandle(a);
    (void)QRDOM_GetIntByHandle(a);
    (void)QRDOM_GetDoubleByHandle(a);
    (void)std::strlen(QRDOM_GetStringByHandle(a));
    int length = QRDOM_GetBinDataLengthByHandle(a);
    if (length > 0) {
      std::vector<unsigned char> buffer(static_cast<size_t>(length));
      if (QRDOM_GetBinDataByHandle(a, buffer.data()) != length) QOR_FUZZ_FAIL();
    }
    const int whole = QRDOM_GetIntWithDefault(elem, name, 7, 0);
    const double read = QRDOM_GetDoubleWithDefault(elem, name, 7.5, 0);
    (void)QRDOM_GetBinDataLength(elem, name);
    // A number is read whole or not at all: what the strict reader refuses
    // reads as 0, never as its leading digits (both find the first
    // attribute of the name). An int is a whole number or 0, never a
    // fraction cut to its whole part; a blank text gives the default.
    double strict = 0.0;
    if (QorQrdomReadNumber(elem, name, &strict)) {
      if (!(read == strict || (std::isnan(read) && std::isnan(strict)))) QOR_FUZZ_FAIL();
      if (std::isfinite(strict) && strict == std::trunc(strict)) {
        const double clamped = std::fmin(std::fmax(strict, -2147483648.0), 2147483647.0);
        if (whole != static_cast<int>(clamped)) QOR_FUZZ_FAIL();
      } else if (whole != 0) {
        QOR_FUZZ_FAIL();
      }
    } else {
      if (read != 0.0) QOR_FUZZ_FAIL();
      // Blank: nothing but blanks around at most a sign "+".
      const char* text = QRDOM_GetString(elem, name) + std::strspn(QRDOM_GetString(elem, name), " \t\r\n");
      if (*text == '+' && text[1] != '+' && text[1] != '-') ++text;
      const bool blank = std::strspn(text, " \t\r\n") == std::strlen(text);
      if (whole != (blank ? 7 : 0)) QOR_FUZZ_FAIL();
    }
  }
}

// Walks the tree without recursion: a deep document must not take the
// walker's stack.
void Walk(int root) {
  std::vector<int> pending{root};
  while (!pending.empty()) {
    int elem = pending.back();
    pending.pop_back();
    (void)std::strlen(QRDOM_GetElementName(elem));
    ReadAttributes(elem);
    for (int child = QRDOM_GetFirstChild(elem); child; child = QRDOM_GetNextChild(child)) {
      if (QRDOM_GetParentElement(child) != elem) QOR_FUZZ_FAIL();
      pending.push_back(child);
    }
  }
}

// The count a large file gets before the XML parser reads it is what the
// parser builds of it (elements, attributes, texts), never less, and
// exactly that for what it reads whole.
void CountAsTheParserBuilds(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const size_t counted = QorQrdomParserItemsForTests(text.data(), text.size());
  pugi::xml_document xml;
  const bool whole = xml.load_buffer_inplace(text.data(), text.size(),
                                             pugi::parse_minimal | pugi::parse_escapes |
                                                 pugi::parse_wconv_attribute | pugi::parse_eol,
                                             pugi::encoding_utf8);
  size_t built = 0;
  std::vector<pugi::xml_node> pending{xml};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    built += node.type() == pugi::node_element || node.type() == pugi::node_pcdata;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) ++built;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) pending.push_back(c);
  }
  if (counted < built || (whole && counted != built)) QOR_FUZZ_FAIL();
}

}  // namespace fuzz_qrdom

QOR_FUZZ_TARGET(qrdom) {
  CountAsTheParserBuilds(data, size);
  QorFuzzScratch scratch;
  scratch.Write("in.qrx", data, size);
  int doc = QRDOM_OpenDoc(scratch.Win("in.qrx").c_str());
  if (!doc) return 0;
  int root = QRDOM_GetRootElement(doc);
  Walk(root);
  // Every text that was no number is noted once, and taking empties the list.
  if (QorQrdomTakeUnreadableNumbers(doc).size() > 64 || !QorQrdomTakeUnreadableNumbers(doc).empty())
    QOR_FUZZ_FAIL();
  (void)QRDOM_DoesPathExist(doc, "input\\quer");
  (void)QRDOM_FindFirstChildWithAttr(root, "idx", "0");
  unsigned char before[16], after[16];
  if (!QRDOM_GetFingerPrint(root, before)) QOR_FUZZ_FAIL();
  // What our writer wrote must read back as the same content.
  if (QRDOM_SaveDocAs(doc, scratch.Win("out.qrx").c_str())) {
    int again = QRDOM_OpenDoc(scratch.Win("out.qrx").c_str());
    if (!again) QOR_FUZZ_FAIL();
    if (!QRDOM_GetFingerPrint(QRDOM_GetRootElement(again), after)) QOR_FUZZ_FAIL();
    if (std::memcmp(before, after, sizeof before) != 0) QOR_FUZZ_FAIL();
    Walk(QRDOM_GetRootElement(again));
    QRDOM_CloseDoc(again);
  }
  // Changes on a read document: clone the tree below itself, then delete it.
  int copy = QRDOM_AddChildElement(root, "fuzzcopy");
  if (copy) {
    int first = QRDOM_GetFirstChild(root);
    if (first && first != copy) QRDOM_CloneElementTree(first, copy);
    QRDOM_DeleteElement(copy);
  }
  QRDOM_CloseDoc(doc);
  if (QRDOM_GetRootElement(doc) != 0) QOR_FUZZ_FAIL();   // a closed document reads as absent
  return 0;
}
