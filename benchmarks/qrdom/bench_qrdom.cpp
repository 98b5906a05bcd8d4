// Opening and fully reading a position-like document of about 1 MB through
// QRDOM, against parsing the same file with pugixml alone and walking its
// DOM the same way: as QRDOM writes it, and as other writers put it (with an
// encoding declaration, a comment after the prolog, a comment before the last
// end tag, names beyond ASCII). Prints the median times and their ratio for
// each, and the ratio against the previous build, which ran a count pass
// over every file before reading it (kept here as OldCountItems). Freed memory
// stays with the process, so that neither side pays for the other's page
// faults (on virtual machines they can cost more than the parsing).
//
//   bench_qrdom [repetitions]
#include "../support/qorbench.h"
#include <qrdom.h>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// A position document: header strings on the root, "info", an input part
// with loads and polygon surfaces, a result part with float arrays.
void BuildPosition(const char* path) {
  int doc = QRDOM_CreateDoc(path);
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", "M1");
  QRDOM_SetString(root, "version", "2012.02");
  int info = QRDOM_AddChildElement(root, "info");
  QRDOM_SetString(info, "comment", "Wand im Erdgeschoss, Achse 3");
  QRDOM_SetInt(info, "norm", 5);
  unsigned char fp[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  QRDOM_SetBinData(info, "input_fingerprint", 16, fp, 1);
  int input = QRDOM_AddChildElement(root, "input");
  int loads = QRDOM_AddChildElement(input, "lasten");
  char name[32];
  for (int i = 0; i < 2200; ++i) {
    int l = QRDOM_AddChildElement(loads, "load");
    QRDOM_SetInt(l, "lc", i % 7 + 1);
    QRDOM_SetString(l, "LCGen", "1,2,3");
    QRDOM_SetString(l, "desc", "Eigengewicht Decke");
    QRDOM_SetInt(l, "ltype", 10 + i % 4);
    for (int k = 0; k < 6; ++k) {
      snprintf(name, sizeof name, "val%d", k);
      QRDOM_SetDouble(l, name, 0.25 * i + k / 3.0);
    }
    if (i % 5 == 0) QRDOM_SetString(QRDOM_AddChildElement(l, "val0"), "exp", "a*2+b");
  }
  for (int s = 0; s < 40; ++s) {
    snprintf(name, sizeof name, "surface%d", s);
    int surf = QRDOM_AddChildElement(input, name);
    QRDOM_SetInt(surf, "istriangulated", 1);
    QRDOM_SetInt(surf, "rgbcolor", 0x808080);
    for (int p = 0; p < 40; ++p) {
      int poly = QRDOM_AddChildElement(surf, "polygon");
      for (int q = 0; q < 4; ++q) {
        int pt = QRDOM_AddChildElement(poly, "p");
        QRDOM_SetDouble(pt, "x", s * 0.1 + p * 1.0 / 7.0);
        QRDOM_SetDouble(pt, "y", q * 0.3);
        QRDOM_SetDouble(pt, "z", -p * 0.01);
      }
    }
  }
  int result = QRDOM_AddChildElement(root, "result");
  std::vector<float> data(200);
  for (int r = 0; r < 60; ++r) {
    for (size_t k = 0; k < data.size(); ++k) data[k] = float(r) + float(k) * 0.37f;
    int e = QRDOM_AddChildElement(result, "M");
    QRDOM_SetString(e, "unit", "kNm");
    QRDOM_SetInt(e, "dataLength", int(data.size()) / 2);
    QRDOM_SetBinData(e, "data", int(data.size() * sizeof(float)), data.data(), 1);
  }
  if (!QRDOM_SaveDoc(doc)) {
    fprintf(stderr, "cannot write %s\n", path);
    exit(1);
  }
  QRDOM_CloseDoc(doc);
}

struct Sum {
  size_t elements = 0, attributes = 0, bytes = 0;
};

void WalkPugi(pugi::xml_node n, Sum& s) {
  ++s.elements;
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    ++s.attributes;
    s.bytes += strlen(a.name()) + strlen(a.value());
  }
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) WalkPugi(c, s);
}

void WalkQrdom(int e, Sum& s) {
  ++s.elements;
  for (int a = QRDOM_GetFirstAttrHandle(e); a; a = QRDOM_GetNextAttrHandle(a)) {
    ++s.attributes;
    s.bytes += strlen(QRDOM_GetAttrNameByHandle(a)) + strlen(QRDOM_GetStringByHandle(a));
  }
  for (int c = QRDOM_GetFirstChild(e); c; c = QRDOM_GetNextChild(c)) WalkQrdom(c, s);
}

// The previous build read every file twice: this lexical count of start
// tags and attribute names ran over the whole buffer before either reader
// (kept here, as it was, to measure what the reading costs without it).
struct OldItemCount {
  size_t elems = 0, attrs = 0;
};
bool OldNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool OldNameChar(char c) { return OldNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }
bool OldSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
__attribute__((noinline)) OldItemCount OldCountItems(const char* s, size_t size) {
  OldItemCount n;
  const char* const end = s + size;
  auto skipPast = [end](const char* p, std::string_view close) {
    const void* hit = memmem(p, size_t(end - p), close.data(), close.size());
    return hit ? static_cast<const char*>(hit) + close.size() : end;
  };
  const char* p = s;
  while ((p = static_cast<const char*>(memchr(p, '<', size_t(end - p))))) {
    ++p;
    if (p >= end) break;
    if (*p == '!') {
      if (end - p >= 3 && p[1] == '-' && p[2] == '-') p = skipPast(p + 3, "-->");
      else if (end - p >= 8 && memcmp(p, "![CDATA[", 8) == 0) p = skipPast(p + 8, "]]>");
      else p = skipPast(p, ">");
      continue;
    }
    if (*p == '?') {
      p = skipPast(p, "?>");
      continue;
    }
    if (!OldNameStart(*p)) continue;
    ++n.elems;
    while (p < end && OldNameChar(*p)) ++p;
    while (p < end && *p != '>') {
      if (*p == '"' || *p == '\'') {
        const char* close = static_cast<const char*>(memchr(p + 1, *p, size_t(end - p - 1)));
        p = close ? close + 1 : end;
        continue;
      }
      if (!OldNameStart(*p)) {
        ++p;
        continue;
      }
      const char* name = p;
      while (p < end && OldNameChar(*p)) ++p;
      const std::string_view attr(name, size_t(p - name));
      while (p < end && OldSpace(*p)) ++p;
      if (p < end && *p == '=' && attr != "q.t") ++n.attrs;
    }
  }
  return n;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Variant {
  const char* what;
  std::string path;
};

// The text of a file, "" when unreadable.
std::string ReadText(const std::string& path) {
  std::string text;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char buf[65536];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    fclose(f);
  }
  return text;
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
  return fclose(f) == 0 && ok;
}

// Times pugixml and QRDOM on one file, and the previous build's count pass
// over its bytes; false when they disagree.
bool Measure(const Variant& v, int reps) {
  std::vector<double> tPugi, tQrdom, tCount;
  Sum sp, sq;
  const std::string bytes = ReadText(v.path);
  size_t counted = 0;
  for (int r = 0; r < reps; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    {
      pugi::xml_document xml;
      if (!xml.load_file(v.path.c_str())) return false;
      sp = Sum();
      WalkPugi(xml.document_element(), sp);
    }
    tPugi.push_back(Seconds(t0));

    t0 = std::chrono::steady_clock::now();
    int doc = QRDOM_OpenDoc(v.path.c_str());
    if (!doc) return false;
    sq = Sum();
    WalkQrdom(QRDOM_GetRootElement(doc), sq);
    QRDOM_CloseDoc(doc);
    tQrdom.push_back(Seconds(t0));

    t0 = std::chrono::steady_clock::now();
    const OldItemCount old = OldCountItems(bytes.data(), bytes.size());
    tCount.push_back(Seconds(t0));
    counted += old.elems + old.attrs;
  }
  const double p = Median(tPugi), q = Median(tQrdom), c = Median(tCount);
  // The previous build: its count pass, then the same reading.
  printf("%-40s pugixml %8.3f ms   QRDOM %8.3f ms   ratio %5.2f   previous build %8.3f ms   ratio %5.2f   "
         "this/previous %5.2f\n",
         v.what, p * 1e3, q * 1e3, q / p, (q + c) * 1e3, (q + c) / p, q / (q + c));
  return sq.elements == sp.elements && counted > 0;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  char dir[] = "/tmp/bench_qrdom-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  std::string path = std::string(dir) + "/position.qrx";
  BuildPosition(path.c_str());

  // The same document as other writers put it: with an encoding
  // declaration, with a comment after the prolog, with a comment before the
  // last end tag.
  const std::string text = ReadText(path);
  const std::string prolog = "<?xml version=\"1.0\"?>";
  const std::string body = text.substr(prolog.size());
  const std::string close = "</root>";
  const size_t last = text.rfind(close);
  std::vector<Variant> variants = {
      {"as QRDOM writes it", path},
      {"with an encoding declaration", std::string(dir) + "/encoding.qrx"},
      {"with a comment after the prolog", std::string(dir) + "/comment-first.qrx"},
      {"with a comment before the last end tag", std::string(dir) + "/comment-last.qrx"},
      {"with names beyond ASCII", std::string(dir) + "/names.qrx"},
  };
  // The loads' elements named "\xc3\xa4load" (the previous build left such
  // a file to pugixml, after its own reader had given up).
  std::string named = text;
  for (const std::string from : {"<load ", "</load>"})
    for (size_t at = 0; (at = named.find(from, at)) != std::string::npos; at += from.size() + 2)
      named.replace(at, from.size(), from.substr(0, from[1] == '/' ? 2 : 1) + "\xc3\xa4" + from.substr(from[1] == '/' ? 2 : 1));
  bool ok = text.compare(0, prolog.size(), prolog) == 0 && last != std::string::npos &&
            WriteText(variants[1].path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body) &&
            WriteText(variants[2].path, prolog + "\n<!-- exported by another program -->" + body) &&
            WriteText(variants[3].path, text.substr(0, last) + "<!-- end of position -->\n" +
                                            text.substr(last)) &&
            WriteText(variants[4].path, named);

  printf("document: %zu bytes\n", text.size());
  for (const Variant& v : variants) ok = ok && Measure(v, reps);
  for (const Variant& v : variants) unlink(v.path.c_str());
  rmdir(dir);
  return ok ? 0 : 1;
}
