// Why a file was not written: the reason the platform's file replacement
// (QorReplaceFileContents, QorFileReplacement in qwinfile.h) last failed for
// a target, for a caller that tells a person (a full disk says so), and the
// test seam that makes written files fail as on a disk that has filled up.
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

// Why the last replacement of the file at `osPath` in this process failed,
// as an errno (ENOSPC for a full disk, EACCES for a read-only target); 0
// when it succeeded, or when none failed. A link is looked up as the file it
// leads to, which is the file replaced.
int QorLastReplacementError(const char* osPath);

// Notes why a writer refused to replace the file at `osPath` before it
// tried (EFBIG: the document library does not write a document its readers
// would refuse), for QorLastReplacementError.
void QorNoteReplacementError(const char* osPath, int error);

// Tests: every close of a written file (QorCloseFile) after the next `after`
// ones reports `error`, as on a disk that has filled up (ENOSPC); an error
// of 0 ends it. Reset between tests.
void QorFailClosesForTests(int error, int after = 0);

#pragma GCC visibility pop
