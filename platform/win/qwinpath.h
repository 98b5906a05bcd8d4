// Path form conversion at the operating system's edge. In memory, paths have
// the Windows form ("\" separators, a leading "\" is the file-system root, no
// drive letters); the platform turns them into Linux paths only where it
// calls the operating system, and accepts "/" on input too.
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include <string>
#include <vector>

// The Linux form of a path given in Windows form. When the path does not exist
// as written, each component is matched against the folder's entries without
// regard to letter case; components that match nothing are kept as written.
// A leading drive ("C:") is dropped. The entries come from a listing of the
// folder kept for the run, read again only when the folder has changed since
// (see QorFindInFolder).
std::string QorToOsPath(const char* winPath);

// The entry of the folder at a Linux path ("" is the current folder) that a
// file name names: the name itself when there is such an entry, else the
// entry that matches it without regard to letter case (the byte-wise
// smallest when several do); empty when none does, or when `name` is no
// plain file name (QorIsPlainFileName). The entries come from the folder's
// listing, kept for the run and current at each look-up: entries created,
// renamed or removed since, by this process or by others, are seen as they
// are. On a local file system a watch (inotify) reports the changes; the
// listing is read again only when the watch lost track or the path names
// another folder. Elsewhere it is read again when the folder's modification
// time has changed, or was too recent to tell a later change apart.
std::string QorFindInFolder(const std::string& osFolder, const std::string& name);

// The Linux form of a path as written, without looking at the file system:
// the drive dropped and "\" turned into "/". For callers that try the path
// as written first and fall back to QorToOsPath only when it is missing.
std::string QorToOsPathAsWritten(const char* winPath);

// The Windows form of a Linux path ("/" becomes "\").
std::string QorFromOsPath(const std::string& osPath);

// The result document of a position file given in Windows form: in the
// folder the position is opened from (the one QorToOsPath finds on disk,
// its letter case untouched), the position's file name lower-cased whole
// (QorUtf8ToLower: "Pfeiler Tür.qrx" gives "pfeiler tür.rtf") with
// every ".qrx" in it turned into ".rtf"; Windows form. Empty when the name
// holds no ".qrx", and when another file of that folder maps to the same
// name (as "Sturz.qrx" and "sturz.qrx" do): such positions have no result
// document of their own, and *clash (when given) receives the other file's
// name. Sketch pictures are named after the result document, so they
// follow the same rule.
std::string QorResultDocumentPath(const char* positionWinPath, std::string* clash = nullptr);
// The result document's file name of a position's file name by that rule
// (lower-cased whole, every ".qrx" turned into ".rtf"); empty when the name
// holds no ".qrx".
std::string QorResultDocumentName(const std::string& file);
// How many times this process has read a folder whole to find a name
// spelled otherwise than asked (QorToOsPath, QorResultDocumentPath).
size_t QorFolderSearchCount();
// Notes the spelling of an existing file (Linux path) that is about to be
// looked up under another letter case (a result document found by its
// owner, then named by the driver's lower-case name): the look-up takes it
// where the folder holds no other entry of that lower-cased name, without
// reading the folder.
void QorRememberSpelling(const std::string& osPath);

// Whether a file name matches a wildcard pattern ("*", "?") without regard to
// letter case, as FindFirstFile matches.
bool QorWildcardMatch(const char* pattern, const char* name);

// Whether a name taken from outside (a registry value, a caller's text) may
// stand as one path component: not empty, no "\" or "/", not "." or "..".
bool QorIsPlainFileName(const char* name);

// A name taken from outside (an entry name a user typed) made fit to stand
// as part of a file name in its folder: "/", "\\", ":", "*", "?", '"', "<",
// ">", "|" and control characters become "_", and so does every "." of a
// run of two or more dots, so that the name can neither leave the folder nor
// fail to be written on either system. Other bytes are kept as they are.
std::string QorFileNamePart(const char* text);

// The file-name parts of the names of one list, in list order: each made fit
// by QorFileNamePart; a part that an earlier name of the list already took
// (letter case aside, as the look-ups in a folder compare) gets "_2", "_3",
// ... (the first one still free), so that every name has a file of its own.
// Whoever writes the files and whoever looks them up pass the same list and
// get the same parts.
std::vector<std::string> QorUniqueFileNameParts(const std::vector<std::string>& names);

#pragma GCC visibility pop
