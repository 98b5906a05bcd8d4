// Inner workings of QRDOM, shared by its source files.
//
// A document keeps its elements and attributes in two flat arrays of small
// records linked by indices. Loaded names and values are offsets into the
// file buffer that the XML parser decoded in place, so opening costs the
// parse and one pass over the tree. Values are kept as text in every type.
// Elements and attributes are never removed from the arrays (a deleted one is
// marked dead), so a local index stays put; handles map to local indices
// through the id pages that the document holds.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Nothing of this leaves the library.
#pragma GCC visibility push(hidden)

namespace qrdom {

constexpr uint32_t kNone = 0xFFFFFFFFu;

// Attribute types as written in the file's type list.
constexpr char kInt = 'i';
constexpr char kDouble = 'd';
constexpr char kString = 's';
constexpr char kBinary = 'b';
// In files only: a string that XML cannot carry as text (see AppendEscaped),
// stored as the base64 of its bytes; it reads back as a string.
constexpr char kEncodedString = 'e';

// The trailing attribute of an element that lists its attributes' types.
constexpr const char* kTypesAttr = "q.t";

// A text of a document: an offset into the file buffer or, with kOwned set,
// an index into Doc::strings.
constexpr uint32_t kOwned = 0x80000000u;

struct Attr {
  uint32_t name, text;
  uint32_t next;  // next attribute of the element, kNone at the end
  char type;
  bool dead;
  // A number whose text is the form a fingerprint counts it in (written by
  // QRDOM_SetInt, or by QRDOM_SetDouble from a finite value), so the
  // fingerprint takes the text as it is.
  bool canonical;
  // The name's first eight bytes up to its end, as a number (see NameKeyOf).
  uint64_t key;
};

// The first eight bytes of a name up to its end, as a number: names of up
// to seven bytes are equal exactly when their keys are; longer ones (no zero
// byte in the key) need a full comparison. Attribute look-ups compare keys.
inline uint64_t NameKeyOf(const char* s) {
  uint64_t v = 0;
  for (int i = 0; i < 8 && s[i]; ++i) v |= uint64_t(static_cast<unsigned char>(s[i])) << (8 * i);
  return v;
}

struct Elem {
  uint32_t name;
  uint32_t parent, first, last, next, prev;  // kNone when absent
  uint32_t firstAttr, lastAttr;
  bool dead;
  // The document's change count when this element's subtree last changed
  // (0: not since it was loaded or made); see Doc::Touch.
  uint64_t changed = 0;
  // Attribute look-ups (FindAttr): a bit per name key of the attributes it
  // has had since it last had none, so that a name it lacks is mostly known
  // without a walk; and the attribute found last, whose successor is tried
  // first, as documents are read and written in their stored order.
  uint64_t keyBits = 0;
  mutable uint32_t lastFound = kNone;
};

// The bit of a name key in Elem::keyBits.
inline uint64_t KeyBit(uint64_t key) { return uint64_t(1) << ((key * 0x9E3779B97F4A7C15ull) >> 58); }

// The fingerprint bytes of an element's subtree, kept while the subtree
// stays as it was (see Fingerprint in qrdom.cpp).
struct PrintBytes {
  uint64_t changed = 0;      // the element's stamp when they were made
  std::string bytes;
  bool hashed = false;       // digest holds the hash of bytes
  unsigned char digest[16] = {};
};

// Handles: a 31-bit id, generation << 24 | page << 6 | slot. A page names
// 64 consecutive local indices of one document's elements or attributes (or
// the document itself, slot 0). The pages of a closed document are handed
// out again, oldest first, with their generation one higher, so a stale
// handle reads as absent until its page has come back 128 times.
constexpr int kSlotBits = 6;
constexpr int kPageBits = 18;
constexpr int kGenBits = 7;
static_assert(kSlotBits + kPageBits + kGenBits == 31, "handles are positive ints");
constexpr uint32_t kSlots = 1u << kSlotBits;
constexpr uint32_t kPages = 1u << kPageBits;
constexpr uint32_t kGens = 1u << kGenBits;

// An attribute read as a number whose text is none.
struct UnreadableNumber {
  std::string element, attribute, text;
  bool integer = false;   // read as an int (and no whole number)
};

struct Doc {
  uint32_t id = 0;
  std::string fileName;               // Windows form, absolute; "" = none
  std::unique_ptr<char[]> buffer;     // the decoded file text
  size_t size = 0;                    // its length
  std::vector<Elem> elems;            // elems[0] is the root
  std::vector<Attr> attrs;
  std::deque<std::string> strings;    // names and values made after loading
  std::vector<const char*> texts;     // strings[i].c_str(), found without the deque's arithmetic
  // Interned names: each a view of its own entry of `strings`, which no
  // later change moves or rewrites.
  std::unordered_map<std::string_view, uint32_t> nameRefs;
  // Per 64 local indices, the handle of the first: index i has the handle
  // elemPages[i / 64] + i % 64.
  std::vector<uint32_t> elemPages, attrPages;
  // Attributes read as numbers whose text is none, each once, oldest first;
  // kept by the getters, taken by QorQrdomTakeUnreadableNumbers.
  mutable std::vector<UnreadableNumber> unreadable;
  // A reading the list does not cover: a number whose text is one beyond
  // any value ("nan", "inf", "1e400") read as a double, or a note dropped
  // at the list's limit (QorQrdomNumbersToLookAtAgain); cleared when the
  // list is taken.
  mutable bool uncoveredNumbers = false;

  // Changes of content (an attribute created, deleted or given another type
  // or text; an element added or deleted), counted; each stamps the changed
  // element and its ancestors, so a subtree's stamp moves with every change
  // below it. Fingerprint bytes kept for an element are good while its stamp
  // is the one they were made at.
  uint64_t changes = 0;
  mutable std::unordered_map<uint32_t, PrintBytes> prints;
  void Touch(uint32_t elem) {
    const uint64_t stamp = ++changes;
    for (uint32_t i = elem; i != kNone; i = elems[i].parent) elems[i].changed = stamp;
  }

  const char* Str(uint32_t ref) const { return ref & kOwned ? texts[ref & ~kOwned] : buffer.get() + ref; }
  // A text of the document's own: its ref. Changed in place by Reown.
  uint32_t Own(std::string text) {
    strings.push_back(std::move(text));
    texts.push_back(strings.back().c_str());
    return kOwned | uint32_t(strings.size() - 1);
  }
  void Reown(uint32_t ref, std::string text) {
    std::string& s = strings[ref & ~kOwned];
    s = std::move(text);
    texts[ref & ~kOwned] = s.c_str();
  }
  void ClearOwned() {
    strings.clear();
    texts.clear();
    nameRefs.clear();
  }
  // The ref of a name, interned.
  uint32_t Name(std::string_view name);
};

// The handle of a local index.
inline uint32_t ElemId(const Doc& d, uint32_t i) { return d.elemPages[i >> kSlotBits] | (i & (kSlots - 1)); }
inline uint32_t AttrId(const Doc& d, uint32_t i) { return d.attrPages[i >> kSlotBits] | (i & (kSlots - 1)); }

// Visits the subtree of `start` in document order: open(i) before the
// children of i, close(i) after them. Iterative, so depth costs no stack.
template <class Open, class Close>
inline void Walk(const Doc& d, uint32_t start, Open open, Close close) {
  uint32_t i = start;
  for (;;) {
    open(i);
    if (d.elems[i].first != kNone) {
      i = d.elems[i].first;
      continue;
    }
    for (;;) {
      close(i);
      if (i == start) return;
      if (d.elems[i].next != kNone) {
        i = d.elems[i].next;
        break;
      }
      i = d.elems[i].parent;
    }
  }
}

// Handle registry (qrdom.cpp).
enum Kind : uint8_t { kKindDoc, kKindElem, kKindAttr };
// Registers a finished document: takes pages for its document handle and
// for all its elements and attributes. False when too few pages are free.
bool RegisterDoc(std::unique_ptr<Doc> doc);

// Text helpers (qrdomtext.cpp).
// What a value text holds as a number. A number is the whole text but for
// blanks around it, in the "C" form or with one decimal comma between
// digits in place of the point ("3,95"); a text that is no number, not even
// its leading digits, reads as 0.
enum class NumberText { kNumber, kBlank, kNotANumber };
NumberText ReadNumberText(const char* text, double* value);
int ParseInt(const char* text);
double ParseDouble(const char* text);
std::string FormatInt(int value);
std::string FormatDouble(double value);
std::string Base64Encode(const unsigned char* data, size_t length);
bool Base64Valid(const char* text);
size_t Base64DecodedLength(const char* text);
size_t Base64Decode(const char* text, unsigned char* out);  // bytes written
bool IsValidName(const char* name);
std::string MakeValidName(const char* text);
// Appends the text as it stands between the quotes of an attribute value.
// False (out then holds a part of it) for a text that XML 1.0 cannot carry
// in any spelling: a control character other than tab, line feed and
// carriage return, invalid UTF-8, U+FFFE or U+FFFF.
bool AppendEscaped(std::string& out, const char* text);

// Files (qrdomfile.cpp).
std::string AbsoluteWinPath(const char* path);
std::unique_ptr<Doc> LoadDoc(const char* winPath);
const char* LastLoadError();  // why this thread's last LoadDoc failed
// What the XML parser builds of the text (elements, attributes, texts),
// counted by its rules, as a buffer that might pass the item limit is
// counted before the parser reads it; at most kMostDocumentItems.
size_t ParserItems(const char* text, size_t size);
// Sets the reason LastLoadError gives.
void SetLoadError(std::string why);

// What a document read from a file may hold: a position is tens of
// kilobytes and a few hundred elements and attributes, far from either
// bound, and a file beyond them is refused with the reason before (bytes) or
// while (elements and attributes) it is read. Within them a document takes
// a few times its file in memory (an element 64 bytes, an attribute 24, and
// the XML parser's tree while it reads), so that any file is read in a small
// fraction of a second. A document beyond them is not saved.
constexpr size_t kMostDocumentBytes = size_t{16} << 20;
constexpr size_t kMostDocumentItems = size_t{1} << 18;
static_assert(kMostDocumentBytes < kOwned, "offsets into the text stay below kOwned");
bool SaveDoc(const Doc& doc, const char* winPath);
bool ReadWholeFile(const char* winPath, std::string& bytes);
std::string Serialize(const Doc& doc);

}  // namespace qrdom

#pragma GCC visibility pop
