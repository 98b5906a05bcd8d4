// The file-system side of the host's commands, shared by the files of
// host/ (not by its callers): paths as a person writes them, the files of
// a folder, the result document of a position and its stamp.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

class QorPinnedFile;

namespace qorhost {

// Why a file that exists is no regular file ("" when it is one).
std::string NotRegularWhy(const struct stat& st);

bool IsDirectory(const std::string& os);
bool Exists(const std::string& os);
// A path as a person writes it: no "." segments, no doubled "/" (".."
// stays, links are not resolved); "." when nothing is left.
std::string CleanPath(const std::string& path);
// A command-line path made absolute against the current folder (without
// resolving links), so that it survives changes of the current folder.
std::string Absolute(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string BaseName(const std::string& path);
// The file a path leads to, its links, "." and ".." resolved; "" where it
// leads nowhere.
std::string HostRealPath(const std::string& os);
// A position file that is a symbolic link to an existing file, judged as a
// linked result document is: a link to a ".qrx" file of its own folder is
// that position by another name (`name`: the position's own name there),
// calculated once, by that name; any other link (into another folder, to a
// file named otherwise) is refused, `why` naming it ("c.qrx is a symbolic
// link to ../other/x.qrx, a file of another folder"). Neither for a file
// that is no link, nor for a link that leads nowhere (judged as any file).
struct PositionLink {
  bool link = false;
  std::string name, why;
};
PositionLink PositionLinkOf(const std::string& os);
// A file beside a position, written in the form the position is shown in
// (as the command line named it): the shown position's folder and the
// file's name.
std::string ShownBeside(const std::string& shownPosition, const std::string& file);
bool HasExtension(const std::string& name, const char* ext);
// A file name with its ASCII letters in lower case: names that differ only
// in letter case name one file, as the platform finds files.
std::string FoldCase(std::string name);

// Calls take(name) for the entries of a folder (links followed) whose name
// ends in `extension` (any, when null), in the order the folder lists
// them: every entry but the folders not named like a position. A pipe,
// socket or device, a link that leads nowhere or into a loop of links, and
// a folder named "….qrx" are listed too, so that they are named and refused
// (JudgeFile), never passed over in silence.
template <typename Take>
void EachFileOf(const std::string& folder, const char* extension, Take take) {
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name == "." || name == ".." || (extension && !HasExtension(name, extension))) continue;
      struct stat st;
      const bool isFolder = stat(JoinPath(folder, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      if (!isFolder || HasExtension(name, ".qrx")) take(name);
    }
    closedir(dir);
  }
}

// The files of a folder (EachFileOf), sorted by name bytes.
std::vector<std::string> FilesOf(const std::string& folder);

// The result document of a position (Linux form), as the calculation driver
// names it, found on disk as the platform finds it. Empty when the position
// has none; *clash then names the other position of its folder that maps to
// the same document, if that is why.
std::string ResultDocumentOf(const std::string& winPath, std::string* clash = nullptr);

// A result document that is a symbolic link is written through only where
// it leads to a result document of this position alone: a file whose name
// ends in ".rtf" and which, where it exists, is a regular file holding RTF
// (or nothing); whose name is the result document of no other position of
// its folder nor of the position's folder; and to which no result document
// of another position of these folders leads. Gives why `rtfOs`, the result
// document of `positionOs`, may not be written through ("" when it may, or
// when it is no link or leads nowhere); *target receives the file it leads
// to (the link resolved) when it leads somewhere. `pinned`, where given, is
// the link resolved once before (QorPinnedFile): its target is judged in
// place of resolving the link again, and a refusal quotes the text the link
// held then. A file that passes all
// that but was written for another position that is still there (its
// information block, QorResultDocumentWrittenFor), or for one no longer
// there under that name whose identity it carries and this position does
// not keep (PositionIdentityOf), is refused too, last;
// where `forAnother` is given, that refusal is put there in place of the
// answer, for a caller with a more particular word to say first.
std::string LinkedDocumentProblem(const std::string& positionOs, const std::string& rtfOs,
                                  std::string* target = nullptr, const QorPinnedFile* pinned = nullptr,
                                  std::string* forAnother = nullptr);

// The identity a position file keeps (kQorPositionIdentity in its "info";
// "" for none or a file that cannot be read), which the marks of its result
// documents carry beside its path, so that a renamed position still knows
// its document. It is bound to the symbolic link that is the position's
// result document (kPositionIdentityLink: the link's number in the file
// system, which a rename or move of the link keeps and a copy does not):
// a position whose identity was kept beside another link than `link` is a
// copy, and keeps none ("").
inline constexpr char kPositionIdentityLink[] = "position_identity_link";
std::string PositionIdentityOf(const std::string& positionOs, ino_t link);
// Gives the position open as `doc`, whose result document is the link
// `link`, an identity where it keeps none bound to that link yet (a new
// one, drawn by chance; a copy's kept one bound to its original's link is
// replaced), and binds one kept before identities were bound; true when it
// changed the position.
bool KeepPositionIdentity(int doc, ino_t link);

// Why a name pinned for a run (QorPinnedFile, `nameOs` the path pinned) may
// no longer be written through, as the pin found it when it refused a
// replacement (then) or finds it now: "a.rtf changed during the run: it is
// now a symbolic link to ../other/notes.txt" (the link's text as read for
// that judgement), "a.qrx was saved anew by another program during the run,
// and that newer file stays". "" while the name still leads to the file
// judged.
std::string PinRefusal(const std::string& nameOs, const QorPinnedFile& pinned);
// Why a name pinned for a run, a regular file when judged, cannot be
// written now that something else stands there in the pinned folder: "a.qrx
// changed during the run: it is now a pipe (FIFO)" ("… a folder"); "" while
// it is a regular file, a link or nothing.
std::string NoLongerARegularFile(const std::string& nameOs, const QorPinnedFile& pinned);

// The positions of a folder by their result documents, for the link check:
// by the document's name (lower case, as the driver names it) and, for a
// document that is a symbolic link, by the file it leads to. Each position
// with its place in the folder's listing and its name.
struct DocumentIndex {
  struct Owner {
    size_t order = 0;
    std::string entry;
  };
  std::unordered_map<std::string, std::vector<Owner>> byName, byTarget;
};

// While one lives, each folder's DocumentIndex is made once (a command's
// run: its positions' documents do not change their links while it runs);
// without one, anew at each look-up.
class CDocumentIndexRun {
 public:
  CDocumentIndexRun();
  ~CDocumentIndexRun();
  CDocumentIndexRun(const CDocumentIndexRun&) = delete;
  CDocumentIndexRun& operator=(const CDocumentIndexRun&) = delete;

 private:
  bool m_owns = false;
};

// The index of a folder (as LinkedDocumentProblem names it: its real path).
const DocumentIndex& DocumentIndexOf(const std::string& folder);
// How many times HostRealPath ran in this process.
size_t ResolutionCount();
// How many times ResultDocumentOf read a folder's names in this process.
size_t NameListingCount();

// What a regular file is, to tell whether it changed; `exists` is false for
// anything else.
struct FileStamp {
  bool exists = false;
  off_t size = 0;
  timespec mtime{};
  ino_t inode = 0;
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && inode == o.inode;
  }
};

FileStamp StampOf(const std::string& os);
// The same of `name` in the folder open as `folder` (or AT_FDCWD).
FileStamp StampOf(int folder, const std::string& name);

// The result document on disk is the one the last calculation wrote: the
// output fingerprint stored with the position is the file's. `stamp`, where
// given, is the file's StampOf just taken.
bool DocumentIsCurrent(int doc, const std::string& rtfOs, const FileStamp* stamp = nullptr);

}  // namespace qorhost
