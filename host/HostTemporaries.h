// What the host's commands leave beside a position while they work, and
// what killed runs left: the temporary files of the platform's file
// replacement, the older result document a calculation keeps until its
// position is saved, and the scratch folders of list and show. Shared by
// the files of host/ (HostWindows.h declares what the commands call).
#pragma once

#include "HostFiles.h"

#include <sys/types.h>

#include <string>

namespace qorhost {

// A temporary file of the platform's file replacement: "." + the target's
// name + "." + the writer's process id + "." + a counter + ".tmp", beside the
// target. Gives the process id, 0 when the name is not of that form.
long ReplacementWriterOf(const std::string& name);

// Whether the process of that id runs, as far as the file's name can tell.
bool WriterRuns(long writer);

// The older result document a calculation keeps beside the new one until
// the position is saved (CKeptDocument): "." + the document's name + "." +
// the process id + "." + a counter + ".older.tmp", a second link to it; or,
// where there was none, an empty mark ending in ".none.tmp".
struct KeptName {
  long writer = 0;        // 0: not a kept document's name
  std::string document;   // the name of the result document it belongs to
  bool none = false;      // a mark: there was no older document
};

KeptName KeptDocumentOf(const std::string& name);

// What the next run did with what a killed calculation kept of a position's
// result document (`document` in the position's `folder`, the name of the
// link where it is one).
struct HostSettled {
  enum What { kKeptGone, kPutBack, kNewRemoved };
  std::string folder, document;
  What what = kKeptGone;
};

// The result document as it was before a calculation, kept until the
// position is saved: a position and its result document are replaced
// together or not at all. The calculation driver writes the document during
// the calculation (also one that only says the engine aborted); when the
// position then fails (aborted, refused, not saved) the older document is
// put back, and one that the run made where there was none is removed.
// The older document is kept as a second link beside it, named as a
// temporary file of the file replacement (`.NAME.PID.N.tmp`), so that what a
// killed run leaves is named by list and removed by the next calc; where
// the file system makes no links, its bytes are kept.
class CKeptDocument {
 public:
  // `pinned` is the document's name resolved for the run: the older
  // document is kept, put back and removed in the folder the replacement
  // writes through (QorPinnedFile::Folder), wherever its path leads by then.
  // The pin outlives the keeper.
  CKeptDocument(const std::string& rtf, const QorPinnedFile& pinned);
  ~CKeptDocument();
  CKeptDocument(const CKeptDocument&) = delete;
  CKeptDocument& operator=(const CKeptDocument&) = delete;

  // The position failed: its result document goes back to what it was,
  // where it is still the one this run left (`left`, its stamp after the
  // calculation); another run's newer document stays. Where there was
  // none, the document this run made goes, unless `keepMade`.
  void Restore(const FileStamp& left, bool keepMade = false);
  // Nothing stood under the document's name when the run began.
  bool HadNone() const { return m_absent; }

 private:
  std::string m_target;   // the file replaced (a link resolved); "" without a document
  int m_folder = -1;      // its folder, the pin's (or AT_FDCWD with m_name the whole path)
  std::string m_name;     // its name there
  FileStamp m_before;     // what was there
  bool m_absent = false;  // nothing was there
  std::string m_kept;     // in m_folder: the second link to the older document, or the mark that there was none
  bool m_haveBytes = false;
  std::string m_bytes;    // the older document, where no link could be made
  mode_t m_mode = 0644;   // and its permissions
  std::string m_prefix;   // m_name's folder part where m_folder is AT_FDCWD, else ""

  // A name beside the document for the keeper's files, of the replacement's
  // temporary form (".NAME.PID.N" and the suffix).
  std::string KeptName(const char* suffix) const;
};

// How many times this process read a folder whole for its stale temporary
// files.
size_t StaleTemporaryScanCount();

}  // namespace qorhost
