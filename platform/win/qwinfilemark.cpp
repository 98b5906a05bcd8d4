// The mark a result document carries of the position it was written for
// (its path relative to the document's folder, and the position's identity
// where it keeps one), written into the document's information block and
// read back from its head.
#include "qwinfile.h"
#include "qwinfile_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using qwinfile_internal::FolderOf;
using qwinfile_internal::NameOf;
using qwinfile_internal::ReplacementTarget;

namespace {
constexpr char kPositionMark[] = "{\\*\\qorposition ";
constexpr char kIdentityMark[] = "{\\*\\qorpositionid ";
constexpr size_t kIdentitySize = 32;
}  // namespace

bool QorIsPositionIdentity(std::string_view text) {
  return text.size() == kIdentitySize &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

namespace {
// A real path's parts ("/a/b" -> "a", "b").
std::vector<std::string> PartsOf(const std::string& path) {
  std::vector<std::string> parts;
  for (size_t at = 0; at < path.size();) {
    const size_t slash = path.find('/', at);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    if (end > at) parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}
}  // namespace

std::string QorResultDocumentMark(const std::string& positionOs, const std::string& documentOs,
                                  const std::string& identity) {
  // The folder the document is written in: that of the file a replacement
  // of its name writes (a link resolved), as real a path as the position's.
  const std::string documentFolder = FolderOf(ReplacementTarget(documentOs.c_str()));
  char* folder = realpath(documentFolder.c_str(), nullptr);
  // A position in that very folder (the common case) is resolved from it:
  // its name, where that is no link, is its last part, and the folder's
  // parts are not read again one by one.
  std::string real;
  const std::string name = NameOf(positionOs);
  struct stat st;
  if (folder && FolderOf(positionOs) == documentFolder && !name.empty() && name != "." && name != ".." &&
      lstat(positionOs.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    real = std::string(folder) + (strcmp(folder, "/") == 0 ? "" : "/") + name;
  } else if (char* resolved = realpath(positionOs.c_str(), nullptr)) {
    real = resolved;
    free(resolved);
  }
  std::string relative;
  if (!real.empty() && folder) {
    const std::vector<std::string> from = PartsOf(folder), to = PartsOf(real);
    size_t common = 0;
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
    for (size_t i = common; i < from.size(); ++i) relative += "../";
    for (size_t i = common; i < to.size(); ++i) relative += to[i] + (i + 1 < to.size() ? "/" : "");
  }
  free(folder);
  if (relative.empty()) return "";
  std::string mark = QorIsPositionIdentity(identity) ? kIdentityMark + identity + "}" : std::string();
  mark += kPositionMark;
  static const char kHex[] = "0123456789abcdef";
  for (const char c : relative) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '\\' || byte == '{' || byte == '}') {
      mark += '\\';
      mark += char(byte);
    } else if (byte >= 0x80 || byte < 0x20) {
      mark += "\\'";
      mark += kHex[byte >> 4];
      mark += kHex[byte & 15];
    } else {
      mark += char(byte);
    }
  }
  return mark + "}";
}

std::string QorResultDocumentPositionOf(const std::string& documentReal, const std::string& writtenFor) {
  if (writtenFor.empty() || writtenFor[0] == '/') return writtenFor;
  // The document's folder is a real path: ".." is its parent, as the file
  // system resolves it.
  std::vector<std::string> parts = PartsOf(FolderOf(documentReal));
  for (const std::string& part : PartsOf(writtenFor)) {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (part != ".") {
      parts.push_back(part);
    }
  }
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path.empty() ? "/" : path;
}

namespace {
// How far the head of a document read so far tells the position its mark
// names: kOpen while more of the file may still complete it (the mark not
// met yet before the text, or its group not ended yet: an escaped "\\}" or a
// "\\'hh" cut by the end of what was read ends nothing), kDone when it is
// told, *path then the position ("" for none). The one reading of the mark,
// for a head read in pieces and for a document read whole.
// The identity, where the position kept one, is the group right before
// the path's (*identity, "" for none): read by then.
enum class MarkRead { kOpen, kDone };
MarkRead ReadPositionMark(std::string_view head, std::string* path, std::string* identity = nullptr) {
  path->clear();
  if (identity) identity->clear();
  const size_t at = head.find(kPositionMark);
  // Only a mark before the text begins is the information block's.
  const size_t text = head.find("\\viewkind4");
  if (at == std::string::npos || text < at) return text == std::string::npos ? MarkRead::kOpen : MarkRead::kDone;
  constexpr size_t kGroup = sizeof kIdentityMark - 1 + kIdentitySize + 1;
  if (identity && at >= kGroup && head.compare(at - kGroup, sizeof kIdentityMark - 1, kIdentityMark) == 0 &&
      head[at - 1] == '}' && QorIsPositionIdentity(head.substr(at - kIdentitySize - 1, kIdentitySize)))
    *identity = head.substr(at - kIdentitySize - 1, kIdentitySize);
  std::string read;
  for (size_t i = at + sizeof kPositionMark - 1; i < head.size(); ++i) {
    const char c = head[i];
    if (c == '}') {
      *path = std::move(read);
      return MarkRead::kDone;
    }
    if (c != '\\') {
      read += c;
    } else if (i + 1 >= head.size()) {
      break;
    } else if (head[i + 1] != '\'') {
      read += head[++i];
    } else if (i + 3 < head.size()) {
      auto hex = [](char h) { return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1; };
      const int high = hex(head[i + 2]), low = hex(head[i + 3]);
      if (high < 0 || low < 0) return MarkRead::kDone;   // no mark this library wrote
      read += char(high * 16 + low);
      i += 3;
    } else {
      break;
    }
  }
  return MarkRead::kOpen;
}

// The position named by the mark in a document's head, all of it read that
// is read ("" for a group that does not end in it: it names no position),
// and its identity where it names one.
std::string PositionMarkedIn(std::string_view head, std::string* identity) {
  std::string path;
  ReadPositionMark(head, &path, identity);
  if (path.empty() && identity) identity->clear();
  return path;
}
}  // namespace

std::string QorResultDocumentWrittenFor(const std::string& documentOs, bool* rtfOrEmpty, int* error,
                                        std::string* identity) {
  if (rtfOrEmpty) *rtfOrEmpty = false;
  // The information block comes before the text, after the font, colour and
  // style tables: the head is read until the mark is told, at most 1 MiB.
  const int fd = open(documentOs.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno;
    return "";
  }
  std::string head, path;
  char buffer[65536];
  while (head.size() < (size_t(1) << 20)) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && error) *error = errno;
    if (head.empty() && rtfOrEmpty)
      *rtfOrEmpty = n == 0 || (n >= 5 && memcmp(buffer, "{\\rtf", 5) == 0);
    if (n <= 0) break;
    head.append(buffer, size_t(n));
    if (ReadPositionMark(std::string_view(head).substr(0, size_t(1) << 20), &path) == MarkRead::kDone) break;
  }
  close(fd);
  return PositionMarkedIn(std::string_view(head).substr(0, size_t(1) << 20), identity);
}

std::string QorResultDocumentWrittenForBytes(const std::string& bytes, bool* rtfOrEmpty, std::string* identity) {
  if (rtfOrEmpty) *rtfOrEmpty = bytes.empty() || bytes.compare(0, 5, "{\\rtf") == 0;
  return PositionMarkedIn(std::string_view(bytes).substr(0, size_t(1) << 20), identity);
}
