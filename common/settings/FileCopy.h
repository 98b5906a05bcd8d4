// Buffered file copy that carries the source's status over, and the switch
// of a file's read-only attribute.
#pragma once

#include <afx.h>

// Copies the source into the target in 64 KB blocks and gives the target the
// source's times and attributes. False when the source is missing, a file
// cannot be opened, the buffer cannot be had or a block cannot be read or
// written; a target that was begun is removed again then.
bool CopyFileBuffered(const CString& target, const CString& source);

// Sets or clears the read-only attribute, leaving the times alone.
bool SetFileReadOnly(const CString& path, bool readOnly);
