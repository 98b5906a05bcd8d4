// QRDOM: handle registry, element tree, attributes and fingerprints.
#include "qrdom.h"

#include "qrdomimpl.h"
#include "qwinbase.h"
#include "qwinwnd.h"
#include "qwinpath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <new>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

using namespace qrdom;

namespace {

// What a page of handles names (see qrdomimpl.h); doc is null for a free
// page. All zero is a free page of generation 0.
struct Page {
  Doc* doc;
  uint32_t localBase;
  uint8_t gen;
  Kind kind;
};

struct Registry {
  // By page number, all of them at once: the table never moves, and the
  // system gives its memory as it is first touched. Page 0 is never used,
  // so no handle is 0.
  Page* pages = static_cast<Page*>(calloc(kPages, sizeof(Page)));
  uint32_t fresh = 1;          // the first page never handed out
  std::deque<uint32_t> freed;  // pages of closed documents, oldest first
  std::vector<std::unique_ptr<Doc>> docs;
};

// Lookups run for every call with a handle, so their common path is inlined.
#define QRDOM_INLINE inline __attribute__((always_inline))

QRDOM_INLINE Registry& Reg() {
  // Outlives static destructors of other modules.
  static Registry* registry = [] {
    auto* r = new Registry;
    if (!r->pages) throw std::bad_alloc();
    return r;
  }();
  return *registry;
}

uint32_t PagesLeft() {
  const Registry& r = Reg();
  return kPages - r.fresh + uint32_t(r.freed.size());
}

// Pages of closed documents wait this long before they are handed out
// again: a stale handle reads as absent until its page has come back
// kGens times, after some two million pages freed, while the run's memory
// stays flat (the table is touched, and the queue of freed pages grows,
// only up to this many pages, not with every document a long run opens).
constexpr size_t kPagesFreedBeforeReuse = size_t(1) << 14;

// Takes a page for 64 local indices from localBase on: the one freed
// longest ago once kPagesFreedBeforeReuse are waiting or no fresh one is
// left, else a fresh one. The handle of its first slot, 0 when every page
// is in use.
uint32_t TakePage(Doc* doc, Kind kind, uint32_t localBase) {
  Registry& r = Reg();
  uint32_t page;
  if (!r.freed.empty() && (r.freed.size() >= kPagesFreedBeforeReuse || r.fresh >= kPages)) {
    page = r.freed.front();
    r.freed.pop_front();
  } else if (r.fresh < kPages) {
    page = r.fresh++;
  } else {
    return 0;
  }
  Page& p = r.pages[page];
  p.doc = doc;
  p.kind = kind;
  p.localBase = localBase;
  return uint32_t(p.gen) << (kSlotBits + kPageBits) | page << kSlotBits;
}

void FreePage(uint32_t handle) {
  Registry& r = Reg();
  uint32_t page = (handle >> kSlotBits) & (kPages - 1);
  Page& p = r.pages[page];
  p.doc = nullptr;
  p.gen = uint8_t((p.gen + 1) % kGens);
  r.freed.push_back(page);
}

void FreePages(const Doc& d) {
  FreePage(d.id);
  for (uint32_t h : d.elemPages) FreePage(h);
  for (uint32_t h : d.attrPages) FreePage(h);
}

void CloseAll() {
  Registry& r = Reg();
  for (const auto& d : r.docs) FreePages(*d);
  r.docs.clear();
}

// Tests start without open documents; pages come back with a new
// generation, so no handle of an earlier test works again.
QorTestResetRegistrar s_qrdomTestReset(CloseAll);

// Whether this is the UI thread. The platform records the UI thread once
// and for good, so a yes is kept per thread and handle lookups skip the
// platform call; another thread asks each time (which sets its error code).
__attribute__((tls_model("initial-exec"))) thread_local bool t_uiThread = false;

__attribute__((noinline)) bool AskUIThread() {
  t_uiThread = QorCheckUIThread();
  return t_uiThread;
}

QRDOM_INLINE bool OnUIThread() { return __builtin_expect(t_uiThread, 1) || AskUIThread(); }

// The page of a live handle of the given kind, or nullptr.
// Documents belong to the UI thread, like windows: another thread finds none.
QRDOM_INLINE const Page* FindPage(int handle, Kind kind) {
  if (handle <= 0 || !OnUIThread()) return nullptr;
  uint32_t id = static_cast<uint32_t>(handle);
  uint32_t page = (id >> kSlotBits) & (kPages - 1);
  const Page& p = Reg().pages[page];
  if (!p.doc || p.kind != kind || p.gen != id >> (kSlotBits + kPageBits)) return nullptr;
  return &p;
}

Doc* GetDoc(int handle) {
  const Page* p = FindPage(handle, kKindDoc);
  return p && (handle & (kSlots - 1)) == 0 ? p->doc : nullptr;
}

// A live element or attribute: its document and local index.
struct Ref {
  Doc* doc = nullptr;
  uint32_t i = kNone;
  explicit operator bool() const { return doc != nullptr; }
};

QRDOM_INLINE Ref Lookup(int handle, Kind kind) {
  const Page* p = FindPage(handle, kind);
  if (!p) return {};
  uint32_t i = p->localBase + (static_cast<uint32_t>(handle) & (kSlots - 1));
  Doc* d = p->doc;
  // Slots of elements or attributes not yet made read as absent too.
  if (kind == kKindElem && (i >= d->elems.size() || d->elems[i].dead)) return {};
  if (kind == kKindAttr && (i >= d->attrs.size() || d->attrs[i].dead)) return {};
  return Ref{d, i};
}

QRDOM_INLINE Ref GetElem(int handle) { return Lookup(handle, kKindElem); }

// An attribute found: its document and record.
struct AttrRef {
  const Doc* doc = nullptr;
  const Attr* a = nullptr;
  uint32_t elem = kNone;  // its element, when the lookup went through it
  explicit operator bool() const { return a != nullptr; }
  const char* Text() const { return doc->Str(a->text); }
};

QRDOM_INLINE AttrRef GetAttrByHandle(int attr) {
  Ref a = Lookup(attr, kKindAttr);
  return a ? AttrRef{a.doc, &a.doc->attrs[a.i]} : AttrRef{};
}
#undef QRDOM_INLINE

// ---- Reads watched by tests (QorQrdomObserveReads) ---------------------------

struct ReadWatch {
  QorQrdomReadObserver observer = nullptr;
  void* context = nullptr;
  // What was written since the watch began: attributes by element and name,
  // and the elements added.
  std::set<std::tuple<const Doc*, uint32_t, std::string>> written;
  std::set<std::pair<const Doc*, uint32_t>> added;
};
ReadWatch* g_readWatch = nullptr;

void NoteWritten(const Doc& d, uint32_t elem, const char* attr) {
  if (__builtin_expect(g_readWatch != nullptr, 0)) g_readWatch->written.emplace(&d, elem, attr ? attr : "");
}

void NoteAdded(const Doc& d, uint32_t elem) {
  if (__builtin_expect(g_readWatch != nullptr, 0)) g_readWatch->added.emplace(&d, elem);
}

// A read of the attribute `name` of element `elem` (kNone: the element of
// attribute record `attr`, looked up).
void NoteRead(const Doc& d, uint32_t elem, const char* name, const Attr* attr) {
  ReadWatch& w = *g_readWatch;
  if (elem == kNone && attr) {
    const uint32_t a = uint32_t(attr - d.attrs.data());
    for (uint32_t i = 0; elem == kNone && i < d.elems.size(); ++i)
      for (uint32_t at = d.elems[i].dead ? kNone : d.elems[i].firstAttr; at != kNone; at = d.attrs[at].next)
        if (at == a) elem = i;
  }
  if (elem == kNone || !name || w.written.count({&d, elem, name})) return;
  std::string path;
  for (uint32_t i = elem; i != 0 && i != kNone; i = d.elems[i].parent) {
    if (w.added.count({&d, i})) return;
    path = d.Str(d.elems[i].name) + (path.empty() ? "" : "/" + path);
  }
  w.observer(w.context, int(d.id), path.c_str(), name);
}

void NoteReadByHandle(const AttrRef& a) {
  if (__builtin_expect(g_readWatch != nullptr, 0) && a) NoteRead(*a.doc, kNone, a.doc->Str(a.a->name), a.a);
}

// Makes sure that the next element or attribute appended to a document has
// a handle; false when every page is in use.
bool NextId(Doc& d, Kind kind) {
  bool elem = kind == kKindElem;
  std::vector<uint32_t>& pages = elem ? d.elemPages : d.attrPages;
  uint32_t local = uint32_t(elem ? d.elems.size() : d.attrs.size());
  if ((local >> kSlotBits) < pages.size()) return true;
  uint32_t first = TakePage(&d, kind, local);
  if (!first) return false;
  pages.push_back(first);
  return true;
}

bool NameMatches(const Doc& d, uint32_t elem, const char* name) {
  return !name || !*name || strcmp(d.Str(d.elems[elem].name), name) == 0;
}

// An attribute of the element by its name and the name's key (NameKeyOf).
uint32_t FindAttr(const Doc& d, uint32_t elem, const char* name, uint64_t key) {
  const Elem& el = d.elems[elem];
  if (!(el.keyBits & KeyBit(key))) return kNone;
  // Keys compared first: most names of an element differ in their first
  // eight bytes, and a call of strcmp costs more than the comparing.
  const bool whole = (key >> 56) == 0;   // the key is the whole name
  auto is = [&](uint32_t a) {
    const Attr& at = d.attrs[a];
    return at.key == key && (whole || strcmp(d.Str(at.name), name) == 0);
  };
  // The successor of the attribute found last. An attribute stays with its
  // element, so a live one reached from there is one of its attributes.
  if (el.lastFound != kNone) {
    const uint32_t a = d.attrs[el.lastFound].next;
    if (a != kNone && !d.attrs[a].dead && is(a)) return el.lastFound = a;
  }
  for (uint32_t a = el.firstAttr; a != kNone; a = d.attrs[a].next)
    if (is(a)) return el.lastFound = a;
  return kNone;
}

uint32_t FindAttr(const Doc& d, uint32_t elem, const char* name) {
  return name ? FindAttr(d, elem, name, NameKeyOf(name)) : kNone;
}

AttrRef LookupAttr(int elem, const char* name) {
  Ref e = GetElem(elem);
  if (!e) return {};
  if (__builtin_expect(g_readWatch != nullptr, 0)) NoteRead(*e.doc, e.i, name, nullptr);
  uint32_t a = FindAttr(*e.doc, e.i, name);
  return a == kNone ? AttrRef{} : AttrRef{e.doc, &e.doc->attrs[a], e.i};
}

// Notes an attribute whose text was read as a number (`integer`: as an
// int) and is none, once.
void NoteUnreadable(const AttrRef& r, bool integer = false) {
  const Doc& d = *r.doc;
  constexpr size_t kMostNoted = 64;
  if (d.unreadable.size() >= kMostNoted) {
    d.uncoveredNumbers = true;
    return;
  }
  uint32_t elem = r.elem;
  const uint32_t attr = uint32_t(r.a - d.attrs.data());
  for (uint32_t i = 0; elem == kNone && i < d.elems.size(); ++i) {
    if (d.elems[i].dead) continue;
    for (uint32_t a = d.elems[i].firstAttr; a != kNone; a = d.attrs[a].next)
      if (a == attr) elem = i;
  }
  if (elem == kNone) return;
  // The element by its path below the root ("/"-separated); the root by its name.
  std::string path;
  for (uint32_t i = elem; i != 0 && i != kNone; i = d.elems[i].parent)
    path = d.Str(d.elems[i].name) + (path.empty() ? "" : "/" + path);
  if (elem == 0) path = d.Str(d.elems[0].name);
  const std::string name = d.Str(r.a->name);
  for (const UnreadableNumber& u : d.unreadable)
    if (u.element == path && u.attribute == name) return;
  d.unreadable.push_back({path, name, r.Text(), integer});
}

// The number an attribute's text holds; a text that is no number reads as 0
// and is noted in its document.
double ReadDouble(const AttrRef& a) {
  double value = 0.0;
  const NumberText kind = ReadNumberText(a.Text(), &value);
  if (kind == NumberText::kNotANumber) NoteUnreadable(a);
  else if (!std::isfinite(value)) a.doc->uncoveredNumbers = true;
  return value;
}

// The int an attribute's text holds. Only a whole number is one ("3",
// "3.0", "1e2"): a text that is no number, a fraction ("0.5"), "nan" or an
// infinity reads as 0 and is noted, since an int is a count or a choice and
// neither has a part between its values. A blank text reads as `blank`, as
// a missing attribute would, and is noted too: a choice left blank is no
// choice, and read as the getter's default it could switch a check off (an
// earth-pressure flag read as 0). Whole numbers beyond the range saturate.
int ReadInt(const AttrRef& a, int blank) {
  double value = 0.0;
  NumberText kind = ReadNumberText(a.Text(), &value);
  if (kind == NumberText::kBlank) {
    NoteUnreadable(a, true);
    return blank;
  }
  if (kind == NumberText::kNotANumber || !std::isfinite(value) || value != std::trunc(value)) {
    NoteUnreadable(a, true);
    return 0;
  }
  return ParseInt(a.Text());
}

// Creates or replaces an attribute; a replaced one keeps its place. An
// attribute given the type and text it has is left as it is: nothing of the
// document changes.
bool SetAttrAt(Doc& d, uint32_t elem, const char* name, char type, std::string text, bool canonical = false) {
  const uint64_t key = NameKeyOf(name);
  uint32_t a = FindAttr(d, elem, name, key);
  if (a != kNone && d.attrs[a].type == type && d.attrs[a].text != kNone && text == d.Str(d.attrs[a].text))
    return true;
  if (a == kNone) {
    if (!NextId(d, kKindAttr)) return false;
    a = uint32_t(d.attrs.size());
    d.attrs.push_back(Attr{d.Name(name), kNone, kNone, kString, false, false, key});
    Elem& el = d.elems[elem];
    if (el.lastAttr == kNone) el.firstAttr = a;
    else d.attrs[el.lastAttr].next = a;
    el.lastAttr = a;
    el.keyBits |= KeyBit(key);
    el.lastFound = a;
  }
  NoteWritten(d, elem, name);
  Attr& at = d.attrs[a];
  at.type = type;
  at.canonical = canonical;
  if (at.text != kNone && (at.text & kOwned)) d.Reown(at.text, std::move(text));
  else at.text = d.Own(std::move(text));
  d.Touch(elem);
  return true;
}

bool SetAttr(int elem, const char* name, char type, std::string text, bool canonical = false) {
  Ref e = GetElem(elem);
  if (!e || !IsValidName(name) || strcmp(name, kTypesAttr) == 0) return false;
  return SetAttrAt(*e.doc, e.i, name, type, std::move(text), canonical);
}

uint32_t AddChild(Doc& d, uint32_t parent, const char* name) {
  if (!NextId(d, kKindElem)) return kNone;
  uint32_t c = uint32_t(d.elems.size());
  d.elems.push_back(Elem{d.Name(name), parent, kNone, kNone, kNone, d.elems[parent].last, kNone,
                         kNone, false, 0, 0, kNone});
  Elem& p = d.elems[parent];
  if (p.last == kNone) p.first = c;
  else d.elems[p.last].next = c;
  p.last = c;
  d.Touch(c);
  NoteAdded(d, c);
  return c;
}

void Delete(Doc& d, uint32_t i) {
  Walk(d, i, [&](uint32_t k) {
    Elem& e = d.elems[k];
    e.dead = true;
    for (uint32_t a = e.firstAttr; a != kNone; a = d.attrs[a].next) d.attrs[a].dead = true;
    if (!d.prints.empty()) d.prints.erase(k);
  }, [](uint32_t) {});
  Elem& e = d.elems[i];
  Elem& p = d.elems[e.parent];
  if (e.prev == kNone) p.first = e.next;
  else d.elems[e.prev].next = e.next;
  if (e.next == kNone) p.last = e.prev;
  else d.elems[e.next].prev = e.prev;
  d.Touch(e.parent);
}

// The element at a "\"-separated path below the root; kNone when missing
// (or, with `create`, when an element cannot be added).
uint32_t ResolvePath(Doc& d, const char* path, bool create) {
  uint32_t cur = 0;
  std::string seg;
  for (const char* s = path ? path : "";; ++s) {
    if (*s && *s != '\\') {
      seg += *s;
      continue;
    }
    if (!seg.empty()) {
      uint32_t c = d.elems[cur].first;
      while (c != kNone && strcmp(d.Str(d.elems[c].name), seg.c_str()) != 0) c = d.elems[c].next;
      if (c == kNone) {
        if (!create || !IsValidName(seg.c_str())) return kNone;
        c = AddChild(d, cur, seg.c_str());
        if (c == kNone) return kNone;
      }
      cur = c;
      seg.clear();
    }
    if (!*s) return cur;
  }
}

int FindChildWithAttr(const Doc& d, uint32_t c, const char* name, const char* attr,
                      const char* text) {
  if (!attr) return 0;
  if (!text) text = "";
  for (; c != kNone; c = d.elems[c].next) {
    if (!NameMatches(d, c, name)) continue;
    uint32_t a = FindAttr(d, c, attr);
    if (a != kNone && strcmp(d.Str(d.attrs[a].text), text) == 0) return int(ElemId(d, c));
  }
  return 0;
}

int FindChild(const Doc& d, uint32_t c, const char* name) {
  while (c != kNone && !NameMatches(d, c, name)) c = d.elems[c].next;
  return c == kNone ? 0 : int(ElemId(d, c));
}

int BinLength(AttrRef r) {
  return r && r.a->type == kBinary ? int(Base64DecodedLength(r.Text())) : 0;
}

int BinData(AttrRef r, void* buffer) {
  if (!r || r.a->type != kBinary || !buffer) return 0;
  return int(Base64Decode(r.Text(), static_cast<unsigned char*>(buffer)));
}

// The shortest form of `value` as std::to_chars writes it, into `out` (32
// bytes); the end is returned. Whole numbers below 2^53, most numbers of a
// position, are written as integers where that is the form to_chars picks
// (fixed unless the exponent form is shorter), without its general search.
char* ShortestDouble(char* out, double value) {
  if (value == 0) {
    if (std::signbit(value)) *out++ = '-';
    *out++ = '0';
    return out;
  }
  if (std::fabs(value) < 9007199254740992.0 && value == std::trunc(value)) {
    const long long whole = static_cast<long long>(value);
    char* end = std::to_chars(out, out + 32, whole).ptr;
    const long long digits = end - out - (whole < 0 ? 1 : 0);
    long long significant = digits;
    while (significant > 1 && end[significant - digits - 1] == '0') --significant;
    // "d.ddde+XX": the exponent is below 16 here.
    const long long exponentForm = significant + (significant > 1 ? 1 : 0) + 4;
    if (digits <= exponentForm) return end;
  }
  return std::to_chars(out, out + 32, value).ptr;
}

// The elements whose fingerprint bytes are kept: the root, its children and
// grandchildren (the parts of a position: "input", "info", "result", ... and
// their records), and any element whose fingerprint was asked for.
constexpr int kKeptDepth = 2;
// Bytes are kept only for documents below this size.
constexpr size_t kMostKept = size_t{16} << 20;

void Hash(const char* bytes, size_t n, unsigned char* out) {
  XXH128_canonical_t canon;
  XXH128_canonicalFromHash(&canon, XXH3_128bits(bytes, n));
  memcpy(out, canon.digest, 16);
}

void Fingerprint(const Doc& d, uint32_t start, void* out) {
  // The fingerprint hashes the bytes of the subtree: per element '<', its
  // name, per attribute its type, name and value, its children, '>'. A
  // subtree's bytes do not depend on where it stands, so the bytes of an
  // element that has not changed since they were made (see Doc::Touch) are
  // copied from the document's keep rather than made again: the host and
  // the plug-ins ask for the same parts of a position several times around
  // a calculation that changes only some of them.
  auto kept = [&](uint32_t i) -> PrintBytes* {
    auto it = d.prints.find(i);
    return it != d.prints.end() && it->second.changed == d.elems[i].changed ? &it->second : nullptr;
  };
  if (PrintBytes* k = kept(start)) {
    if (!k->hashed) {
      Hash(k->bytes.data(), k->bytes.size(), k->digest);
      k->hashed = true;
    }
    memcpy(out, k->digest, 16);
    return;
  }
  int depth = 0;
  for (uint32_t p = d.elems[start].parent; p != kNone; p = d.elems[p].parent) ++depth;

  // The bytes are gathered first and hashed in one call (the same hash as
  // fed piece by piece: a few pieces an attribute, each a call of its own,
  // cost more than the hashing); numbers are written straight into them.
  // The buffer stays with the thread.
  static thread_local std::vector<char> buf;
  size_t n = 0;
  auto room = [&](size_t k) {
    if (n + k > buf.size()) buf.resize(std::max(2 * buf.size(), n + k + 4096));
    return buf.data() + n;
  };
  auto put = [&](const char* s, size_t len) {
    memcpy(room(len), s, len);
    n += len;
  };
  auto byte = [&](char c) {
    *room(1) = c;
    ++n;
  };
  auto text = [&](const char* s) { put(s, strlen(s) + 1); };
  // The elements being made whose bytes are kept when they are done.
  std::vector<std::pair<uint32_t, size_t>> open;
  // One element: false when its bytes came whole from the keep.
  auto openElem = [&](uint32_t i) {
    if (depth <= kKeptDepth && i != start) {
      if (const PrintBytes* k = kept(i)) {
        put(k->bytes.data(), k->bytes.size());
        return false;
      }
    }
    if (depth <= kKeptDepth || i == start) open.push_back({i, n});
    byte('<');
    text(d.Str(d.elems[i].name));
    for (uint32_t a = d.elems[i].firstAttr; a != kNone; a = d.attrs[a].next) {
      const Attr& at = d.attrs[a];
      byte(at.type);
      text(d.Str(at.name));
      // Numbers count by value, whatever text a file spelt them in (as
      // FormatInt and FormatDouble write them).
      const char* value = d.Str(at.text);
      if ((at.type == kInt || at.type == kDouble) && !at.canonical) {
        char* o = room(33);
        char* e = at.type == kInt ? std::to_chars(o, o + 32, ParseInt(value)).ptr : ShortestDouble(o, ParseDouble(value));
        *e = '\0';
        n += static_cast<size_t>(e + 1 - o);
      } else {
        text(value);
      }
    }
    return true;
  };
  auto closeElem = [&](uint32_t i) {
    byte('>');
    if (!open.empty() && open.back().first == i) {
      const size_t from = open.back().second;
      open.pop_back();
      if (n <= kMostKept) {
        PrintBytes& k = d.prints[i];
        k.changed = d.elems[i].changed;
        k.bytes.assign(buf.data() + from, n - from);
        k.hashed = false;
      }
    }
  };
  // Depth first in document order, iteratively, so depth costs no stack.
  for (uint32_t i = start;;) {
    if (openElem(i)) {
      if (d.elems[i].first != kNone) {
        i = d.elems[i].first;
        ++depth;
        continue;
      }
      closeElem(i);
    }
    for (;;) {
      if (i == start) goto done;
      if (d.elems[i].next != kNone) {
        i = d.elems[i].next;
        break;
      }
      i = d.elems[i].parent;
      --depth;
      closeElem(i);
    }
  }
done:
  unsigned char digest[16];
  Hash(buf.data(), n, digest);
  memcpy(out, digest, 16);
  auto it = d.prints.find(start);
  if (it != d.prints.end() && it->second.changed == d.elems[start].changed) {
    memcpy(it->second.digest, digest, 16);
    it->second.hashed = true;
  }
  // A very large document's buffer is not kept.
  if (buf.size() > kMostKept) std::vector<char>().swap(buf);
}

}  // namespace

uint32_t Doc::Name(std::string_view name) {
  if (auto it = nameRefs.find(name); it != nameRefs.end()) return it->second;
  const uint32_t ref = Own(std::string(name));
  nameRefs.emplace(std::string_view(strings.back()), ref);
  return ref;
}

bool qrdom::RegisterDoc(std::unique_ptr<Doc> doc) {
  Doc* d = doc.get();
  uint64_t elemPages = (uint64_t(d->elems.size()) + kSlots - 1) / kSlots;
  uint64_t attrPages = (uint64_t(d->attrs.size()) + kSlots - 1) / kSlots;
  if (1 + elemPages + attrPages > PagesLeft()) return false;
  d->id = TakePage(d, kKindDoc, 0);
  d->elemPages.reserve(elemPages);
  for (uint32_t k = 0; k < elemPages; ++k) d->elemPages.push_back(TakePage(d, kKindElem, k * kSlots));
  d->attrPages.reserve(attrPages);
  for (uint32_t k = 0; k < attrPages; ++k) d->attrPages.push_back(TakePage(d, kKindAttr, k * kSlots));
  Reg().docs.push_back(std::move(doc));
  return true;
}

size_t QorQrdomParserItemsForTests(const char* text, size_t size) { return qrdom::ParserItems(text, size); }

void QRDOM_SetIdsLeftForTests(int ids) {
  Registry& r = Reg();
  uint32_t left = uint32_t(std::max(ids, 0)) / kSlots;
  r.fresh = std::max(r.fresh, kPages - std::min(left, kPages - 1));
  r.freed.clear();  // their pages are lost, as if still in use
}

// ---- Documents -------------------------------------------------------------

int QRDOM_CreateDoc(const char* name) {
  if (!QorCheckUIThread()) return 0;
  auto d = std::make_unique<Doc>();
  if (name && *name) d->fileName = AbsoluteWinPath(name);
  d->elems.push_back(Elem{d->Name("root"), kNone, kNone, kNone, kNone, kNone, kNone, kNone, false, 0, 0, kNone});
  Doc* raw = d.get();
  return RegisterDoc(std::move(d)) ? int(raw->id) : 0;
}

int QRDOM_OpenDoc(const char* path) {
  if (!path || !*path || !QorCheckUIThread()) return 0;
  std::unique_ptr<Doc> d = LoadDoc(path);
  if (!d) return 0;
  d->fileName = AbsoluteWinPath(path);
  Doc* raw = d.get();
  if (RegisterDoc(std::move(d))) return int(raw->id);
  SetLoadError("too many documents are open (no handles left for its elements and attributes)");
  return 0;
}

const char* QorQrdomLoadError() { return LastLoadError(); }

BOOL QRDOM_SaveDoc(int doc) {
  Doc* d = GetDoc(doc);
  return d && !d->fileName.empty() && SaveDoc(*d, d->fileName.c_str());
}

BOOL QRDOM_SaveDocAs(int doc, const char* path) {
  Doc* d = GetDoc(doc);
  if (!d || !path || !*path || !SaveDoc(*d, path)) return FALSE;
  d->fileName = AbsoluteWinPath(path);
  return TRUE;
}

BOOL QRDOM_CloseDoc(int doc) {
  Doc* d = GetDoc(doc);
  if (!d) return FALSE;
  if (g_readWatch) {
    // Another document may take its place in memory.
    std::erase_if(g_readWatch->written, [d](const auto& w) { return std::get<0>(w) == d; });
    std::erase_if(g_readWatch->added, [d](const auto& a) { return a.first == d; });
  }
  FreePages(*d);
  std::erase_if(Reg().docs, [d](const std::unique_ptr<Doc>& p) { return p.get() == d; });
  return TRUE;
}

const char* QRDOM_GetCompleteFileName(int doc) {
  Doc* d = GetDoc(doc);
  return d ? d->fileName.c_str() : "";
}

int QRDOM_GetRootElement(int doc) {
  Doc* d = GetDoc(doc);
  return d ? int(ElemId(*d, 0)) : 0;
}

int QRDOM_GetDocument(int elem) {
  Ref e = GetElem(elem);
  return e ? int(e.doc->id) : 0;
}

// ---- Element paths ---------------------------------------------------------

BOOL QRDOM_DoesPathExist(int doc, const char* path) {
  Doc* d = GetDoc(doc);
  return d && ResolvePath(*d, path, false) != kNone;
}

int QRDOM_GetIntByPath(int doc, const char* path, const char* attr, int def) {
  Doc* d = GetDoc(doc);
  uint32_t e = d ? ResolvePath(*d, path, false) : kNone;
  return e == kNone ? def : QRDOM_GetIntWithDefault(int(ElemId(*d, e)), attr, def, 0);
}

BOOL QRDOM_SetIntByPath(int doc, const char* path, const char* attr, int value) {
  Doc* d = GetDoc(doc);
  if (!d || !IsValidName(attr)) return FALSE;
  uint32_t e = ResolvePath(*d, path, true);
  return e != kNone && QRDOM_SetInt(int(ElemId(*d, e)), attr, value);
}

double QRDOM_GetDoubleByPath(int doc, const char* path, const char* attr, double def, int) {
  Doc* d = GetDoc(doc);
  uint32_t e = d ? ResolvePath(*d, path, false) : kNone;
  return e == kNone ? def : QRDOM_GetDoubleWithDefault(int(ElemId(*d, e)), attr, def, 0);
}

// ---- Elements --------------------------------------------------------------

int QRDOM_FindFirstChild(int elem, const char* name) {
  Ref e = GetElem(elem);
  return e ? FindChild(*e.doc, e.doc->elems[e.i].first, name) : 0;
}

int QRDOM_FindNextChild(int child, const char* name) {
  Ref e = GetElem(child);
  return e ? FindChild(*e.doc, e.doc->elems[e.i].next, name) : 0;
}

int QRDOM_FindFirstChildWithAttr(int elem, const char* attr, const char* text) {
  return QRDOM_FindFirstChildWithAttr(elem, nullptr, attr, text);
}

int QRDOM_FindFirstChildWithAttr(int elem, const char* name, const char* attr, const char* text) {
  Ref e = GetElem(elem);
  return e ? FindChildWithAttr(*e.doc, e.doc->elems[e.i].first, name, attr, text) : 0;
}

int QRDOM_FindNextChildWithAttr(int child, const char* attr, const char* text) {
  return QRDOM_FindNextChildWithAttr(child, nullptr, attr, text);
}

int QRDOM_FindNextChildWithAttr(int child, const char* name, const char* attr, const char* text) {
  Ref e = GetElem(child);
  return e ? FindChildWithAttr(*e.doc, e.doc->elems[e.i].next, name, attr, text) : 0;
}

int QRDOM_GetFirstChild(int elem) {
  Ref e = GetElem(elem);
  if (!e) return 0;
  uint32_t c = e.doc->elems[e.i].first;
  return c == kNone ? 0 : int(ElemId(*e.doc, c));
}

int QRDOM_GetNextChild(int child) {
  Ref e = GetElem(child);
  if (!e) return 0;
  uint32_t c = e.doc->elems[e.i].next;
  return c == kNone ? 0 : int(ElemId(*e.doc, c));
}

int QRDOM_GetParentElement(int elem) {
  Ref e = GetElem(elem);
  if (!e || e.doc->elems[e.i].parent == kNone) return 0;
  return int(ElemId(*e.doc, e.doc->elems[e.i].parent));
}

const char* QRDOM_GetElementName(int elem) {
  Ref e = GetElem(elem);
  return e ? e.doc->Str(e.doc->elems[e.i].name) : "";
}

int QRDOM_AddChildElement(int elem, const char* name) {
  Ref e = GetElem(elem);
  if (!e || !IsValidName(name)) return 0;
  uint32_t c = AddChild(*e.doc, e.i, name);
  return c == kNone ? 0 : int(ElemId(*e.doc, c));
}

BOOL QRDOM_DeleteElement(int elem) {
  Ref e = GetElem(elem);
  if (!e || e.i == 0) return FALSE;  // the root stays
  Delete(*e.doc, e.i);
  return TRUE;
}

int QRDOM_DeleteAllElements(int parent, const char* name) {
  Ref e = GetElem(parent);
  if (!e) return 0;
  Doc& d = *e.doc;
  int n = 0;
  for (uint32_t c = d.elems[e.i].first; c != kNone;) {
    uint32_t next = d.elems[c].next;
    if (NameMatches(d, c, name)) {
      Delete(d, c);
      ++n;
    }
    c = next;
  }
  return n;
}

BOOL QRDOM_CloneElementTree(int source, int target) {
  Ref s = GetElem(source), t = GetElem(target);
  if (!s || !t) return FALSE;
  // Copy the source first, so that a target inside the source's own subtree
  // does not see its copies grow while they are made.
  struct Node {
    std::string name;
    uint32_t parent;  // index into nodes
    std::vector<std::pair<std::string, std::pair<char, std::string>>> attrs;
  };
  std::vector<Node> nodes;
  std::vector<uint32_t> stack;
  const Doc& sd = *s.doc;
  Walk(sd, s.i, [&](uint32_t i) {
    Node n{sd.Str(sd.elems[i].name), stack.empty() ? kNone : stack.back(), {}};
    for (uint32_t a = sd.elems[i].firstAttr; a != kNone; a = sd.attrs[a].next)
      n.attrs.push_back({sd.Str(sd.attrs[a].name), {sd.attrs[a].type, sd.Str(sd.attrs[a].text)}});
    stack.push_back(uint32_t(nodes.size()));
    nodes.push_back(std::move(n));
  }, [&](uint32_t) { stack.pop_back(); });

  Doc& td = *t.doc;
  std::vector<uint32_t> made(nodes.size());
  made[0] = t.i;
  for (size_t k = 0; k < nodes.size(); ++k) {
    if (k > 0) {
      made[k] = AddChild(td, made[nodes[k].parent], nodes[k].name.c_str());
      if (made[k] == kNone) return FALSE;
    }
    for (auto& [name, tv] : nodes[k].attrs)
      if (!SetAttrAt(td, made[k], name.c_str(), tv.first, std::move(tv.second))) return FALSE;
  }
  return TRUE;
}

const char* QRDOM_MakeValidElementName(const char* text) {
  static std::string result;
  result = MakeValidName(text);
  return result.c_str();
}

// ---- Attributes ------------------------------------------------------------

int QRDOM_GetInt(int elem, const char* attr) { return QRDOM_GetIntWithDefault(elem, attr, 0, 0); }

double QRDOM_GetDouble(int elem, const char* attr) {
  return QRDOM_GetDoubleWithDefault(elem, attr, 0.0, 0);
}

const char* QRDOM_GetString(int elem, const char* attr) {
  AttrRef a = LookupAttr(elem, attr);
  return a ? a.Text() : "";
}

int QRDOM_GetIntWithDefault(int elem, const char* attr, int def, int) {
  AttrRef a = LookupAttr(elem, attr);
  return a ? ReadInt(a, def) : def;
}

double QRDOM_GetDoubleWithDefault(int elem, const char* attr, double def, int) {
  AttrRef a = LookupAttr(elem, attr);
  return a ? ReadDouble(a) : def;
}

BOOL QRDOM_SetInt(int elem, const char* attr, int value) {
  return SetAttr(elem, attr, kInt, FormatInt(value), true);
}

BOOL QRDOM_SetDouble(int elem, const char* attr, double value) {
  // A NaN's text need not read back with its sign: the fingerprint reads it.
  return SetAttr(elem, attr, kDouble, FormatDouble(value), std::isfinite(value));
}

BOOL QRDOM_SetString(int elem, const char* attr, const char* value) {
  return SetAttr(elem, attr, kString, value ? value : "");
}

int QRDOM_GetBinDataLength(int elem, const char* attr) { return BinLength(LookupAttr(elem, attr)); }

int QRDOM_GetBinData(int elem, const char* attr, void* buffer) {
  return BinData(LookupAttr(elem, attr), buffer);
}

BOOL QRDOM_SetBinData(int elem, const char* attr, int length, const void* data, int) {
  if (length < 0 || (length > 0 && !data)) return FALSE;
  return SetAttr(elem, attr, kBinary,
                 Base64Encode(static_cast<const unsigned char*>(data), size_t(length)));
}

BOOL QRDOM_StoreFileInAttr(int elem, const char* attr, const char* path, int) {
  std::string bytes;
  if (!GetElem(elem) || !ReadWholeFile(path, bytes)) return FALSE;
  return SetAttr(elem, attr, kBinary,
                 Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

BOOL QRDOM_DeleteAttr(int elem, const char* attr) {
  Ref e = GetElem(elem);
  if (!e || !attr) return FALSE;
  Doc& d = *e.doc;
  Elem& el = d.elems[e.i];
  for (uint32_t a = el.firstAttr, prev = kNone; a != kNone; prev = a, a = d.attrs[a].next) {
    if (strcmp(d.Str(d.attrs[a].name), attr) != 0) continue;
    NoteWritten(d, e.i, attr);
    if (prev == kNone) el.firstAttr = d.attrs[a].next;
    else d.attrs[prev].next = d.attrs[a].next;
    if (el.lastAttr == a) el.lastAttr = prev;
    d.attrs[a].dead = true;
    if (el.firstAttr == kNone) el.keyBits = 0;   // none left: the bits start afresh
    d.Touch(e.i);
    return TRUE;
  }
  return FALSE;
}

// ---- Attribute walk --------------------------------------------------------

int QRDOM_GetFirstAttrHandle(int elem) {
  Ref e = GetElem(elem);
  if (!e) return 0;
  uint32_t a = e.doc->elems[e.i].firstAttr;
  return a == kNone ? 0 : int(AttrId(*e.doc, a));
}

int QRDOM_GetNextAttrHandle(int attr) {
  Ref a = Lookup(attr, kKindAttr);
  if (!a) return 0;
  uint32_t n = a.doc->attrs[a.i].next;
  return n == kNone ? 0 : int(AttrId(*a.doc, n));
}

const char* QRDOM_GetAttrNameByHandle(int attr) {
  AttrRef a = GetAttrByHandle(attr);
  return a ? a.doc->Str(a.a->name) : "";
}

int QRDOM_GetIntByHandle(int attr) {
  AttrRef a = GetAttrByHandle(attr);
  NoteReadByHandle(a);
  return a ? ReadInt(a, 0) : 0;
}

double QRDOM_GetDoubleByHandle(int attr) {
  AttrRef a = GetAttrByHandle(attr);
  NoteReadByHandle(a);
  return a ? ReadDouble(a) : 0.0;
}

const char* QRDOM_GetStringByHandle(int attr) {
  AttrRef a = GetAttrByHandle(attr);
  NoteReadByHandle(a);
  return a ? a.Text() : "";
}

int QRDOM_GetBinDataLengthByHandle(int attr) {
  AttrRef a = GetAttrByHandle(attr);
  NoteReadByHandle(a);
  return BinLength(a);
}

int QRDOM_GetBinDataByHandle(int attr, void* buffer) {
  AttrRef a = GetAttrByHandle(attr);
  NoteReadByHandle(a);
  return BinData(a, buffer);
}

// ---- Fingerprints ----------------------------------------------------------

BOOL QRDOM_GetFingerPrint(int elem, void* fingerprint) {
  if (!fingerprint) return FALSE;
  Ref e = GetElem(elem);
  if (!e) {
    memset(fingerprint, 0, 16);
    return FALSE;
  }
  Fingerprint(*e.doc, e.i, fingerprint);
  return TRUE;
}

BOOL QorQrdomFingerPrintLeavingOut(int elem, const char* const* leftOut, size_t count, void* fingerprint) {
  if (!fingerprint) return FALSE;
  Ref e = GetElem(elem);
  if (!e) {
    memset(fingerprint, 0, 16);
    return FALSE;
  }
  const Doc& d = *e.doc;
  // The parts left out, split once: a child (no attribute) or an attribute
  // of the element ("" for the element itself) or of a child.
  struct Part {
    std::string_view element, attr;
    bool child;
  };
  std::vector<Part> parts;
  parts.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::string_view part = leftOut[i];
    const size_t at = part.find('@');
    parts.push_back(at == std::string_view::npos ? Part{part, {}, true}
                                                 : Part{part.substr(0, at), part.substr(at + 1), false});
  }
  // Whether a child of that name is left out (`attr` null), or that
  // attribute of the element ("" for the element itself) or of a child.
  auto isLeftOut = [&](std::string_view element, const char* attr) {
    for (const Part& p : parts)
      if (!attr ? p.child && p.element == element : !p.child && p.element == element && p.attr == attr) return true;
    return false;
  };
  std::string bytes;
  bytes.reserve(1024);
  // An element's name and the attributes not left out, numbers by value as
  // QRDOM_GetFingerPrint counts them.
  auto own = [&](uint32_t i, std::string_view as) {
    bytes += '<';
    bytes.append(d.Str(d.elems[i].name)).push_back('\0');
    for (uint32_t a = d.elems[i].firstAttr; a != kNone; a = d.attrs[a].next) {
      const Attr& at = d.attrs[a];
      if (isLeftOut(as, d.Str(at.name))) continue;
      bytes += at.type;
      bytes.append(d.Str(at.name)).push_back('\0');
      const char* value = d.Str(at.text);
      if ((at.type == kInt || at.type == kDouble) && !at.canonical) {
        char number[33];
        char* end = at.type == kInt ? std::to_chars(number, number + 32, ParseInt(value)).ptr
                                    : ShortestDouble(number, ParseDouble(value));
        bytes.append(number, end).push_back('\0');
      } else {
        bytes.append(value).push_back('\0');
      }
    }
  };
  // Each part below the element is taken by its fingerprint (kept between
  // calls), but a child with attributes left out, which is taken by its own
  // part and its children's fingerprints.
  auto print = [&](uint32_t i) {
    unsigned char digest[16];
    Fingerprint(d, i, digest);
    bytes.append(reinterpret_cast<const char*>(digest), 16);
  };
  own(e.i, "");
  for (uint32_t c = d.elems[e.i].first; c != kNone; c = d.elems[c].next) {
    const std::string_view name = d.Str(d.elems[c].name);
    if (isLeftOut(name, nullptr)) continue;
    bool partly = false;
    for (const Part& p : parts) partly = partly || (!p.child && p.element == name);
    if (!partly) {
      print(c);
      continue;
    }
    own(c, name);
    for (uint32_t g = d.elems[c].first; g != kNone; g = d.elems[g].next) print(g);
    bytes += '>';
  }
  bytes += '>';
  unsigned char digest[16];
  Hash(bytes.data(), bytes.size(), digest);
  memcpy(fingerprint, digest, 16);
  return TRUE;
}

void QorQrdomObserveReads(QorQrdomReadObserver observer, void* context) {
  delete g_readWatch;
  g_readWatch = nullptr;
  if (observer) g_readWatch = new ReadWatch{observer, context, {}, {}};
}

BOOL QRDOM_GetFingerPrintOfFile(const char* path, void* fingerprint) {
  if (!fingerprint) return FALSE;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    memset(fingerprint, 0, 16);
    return FALSE;
  }
  QorFingerPrintOfBytes(bytes.data(), bytes.size(), fingerprint);
  return TRUE;
}

void QorFingerPrintOfBytes(const void* bytes, size_t size, void* fingerprint) {
  XXH128_canonical_t canon;
  XXH128_canonicalFromHash(&canon, XXH3_128bits(bytes, size));
  memcpy(fingerprint, canon.digest, 16);
}

// ---- Files a calculation reads (QorFileReadsBegin) ---------------------------

namespace {

std::vector<std::vector<QorFileRead>> g_fileReads;   // one list per open record

struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec changed = {}, written = {};
  unsigned char fingerprint[16] = {};
};
std::unordered_map<std::string, FileStamp> g_filePrints;

}  // namespace

void QorFileReadsBegin() { g_fileReads.emplace_back(); }

std::vector<QorFileRead> QorFileReadsEnd() {
  if (g_fileReads.empty()) return {};
  std::vector<QorFileRead> reads = std::move(g_fileReads.back());
  g_fileReads.pop_back();
  return reads;
}

void QorNoteFileRead(const char* path, const void* fingerprint) {
  if (g_fileReads.empty() || !path || !*path) return;
  for (std::vector<QorFileRead>& reads : g_fileReads) {
    bool known = false;
    for (const QorFileRead& r : reads) known = known || r.path == path;
    if (known) continue;
    QorFileRead read;
    read.path = path;
    if (fingerprint) memcpy(read.fingerprint, fingerprint, 16);
    reads.push_back(std::move(read));
  }
}

BOOL QorFingerPrintOfFileNow(const char* path, void* fingerprint) {
  if (!fingerprint) return FALSE;
  memset(fingerprint, 0, 16);
  if (!path || !*path) return FALSE;
  const std::string os = QorToOsPath(path);
  auto same = [](const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  auto kept = [&](const struct stat& st) {
    auto it = g_filePrints.find(os);
    return it != g_filePrints.end() && it->second.dev == st.st_dev && it->second.ino == st.st_ino &&
                   it->second.size == st.st_size && same(it->second.changed, st.st_ctim) &&
                   same(it->second.written, st.st_mtim)
               ? it->second.fingerprint
               : nullptr;
  };
  struct stat st;
  if (stat(os.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (const unsigned char* print = kept(st)) {
      memcpy(fingerprint, print, 16);
      return TRUE;
    }
  }
  // A path a position names: opened without waiting on a pipe or device,
  // read in pieces, regular files only.
  const int fd = open(os.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    g_filePrints.erase(os);
    return FALSE;
  }
  XXH3_state_t* state = XXH3_createState();
  bool read = state && XXH3_128bits_reset(state) == XXH_OK;
  std::vector<char> piece(1 << 16);
  for (ssize_t n = 0; read;) {
    n = ::read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      read = n == 0;
      break;
    }
    read = XXH3_128bits_update(state, piece.data(), size_t(n)) == XXH_OK;
  }
  close(fd);
  if (!read) {
    if (state) XXH3_freeState(state);
    g_filePrints.erase(os);
    return FALSE;
  }
  XXH128_canonical_t canon;
  XXH128_canonicalFromHash(&canon, XXH3_128bits_digest(state));
  XXH3_freeState(state);
  FileStamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_ctim, st.st_mtim, {}};
  memcpy(stamp.fingerprint, canon.digest, 16);
  memcpy(fingerprint, stamp.fingerprint, 16);
  // A file written within the clock's last ticks may change again under the
  // same stamp (the file system's times are coarse): kept only once older.
  struct timespec clock = {};
  clock_gettime(CLOCK_REALTIME, &clock);
  if (clock.tv_sec - st.st_mtim.tv_sec > 2 && clock.tv_sec - st.st_ctim.tv_sec > 2)
    g_filePrints[os] = stamp;
  else
    g_filePrints.erase(os);
  return TRUE;
}

// ---- Numbers that are none -------------------------------------------------

bool QorQrdomNumbersToLookAtAgain(int doc) {
  const Doc* d = GetDoc(doc);
  return d && d->uncoveredNumbers;
}

std::vector<QorUnreadableNumber> QorQrdomTakeUnreadableNumbers(int doc) {
  std::vector<QorUnreadableNumber> out;
  Doc* d = GetDoc(doc);
  if (!d) return out;
  d->uncoveredNumbers = false;
  for (UnreadableNumber& u : d->unreadable)
    out.push_back({std::move(u.element), std::move(u.attribute), std::move(u.text), u.integer});
  d->unreadable.clear();
  return out;
}

bool QorQrdomHasAttr(int elem, const char* attr) { return attr && LookupAttr(elem, attr); }

bool QorQrdomReadNumber(int elem, const char* attr, double* value) {
  AttrRef a = LookupAttr(elem, attr);
  double read = 0.0;
  if (!a || ReadNumberText(a.Text(), &read) != NumberText::kNumber) return false;
  if (value) *value = read;
  return true;
}
