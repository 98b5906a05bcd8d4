// The parameter document: host and plug-in exchange every action call
// through a small QRDOM document named "dummy". Its root carries the action
// name ("action"), whether an action the plug-in does not offer is to be
// reported ("NotImplementedWarning", 1 or absent) and the argument count
// ("numOfParams"); one child "param" per argument, in argument order, carries
// its index ("num"), its declared type text ("type") and its 32-bit value
// ("value"). Pointer arguments are tokens (qorhandles.h), never addresses.
#pragma once

#include <afx.h>

// A new parameter document for the action; with warn, "NotImplementedWarning"
// is set to 1.
int CreateParamDoc(const char* action, BOOL warn);

// Appends one argument. Nothing happens when the document has no root.
void AddParamDocParam(int doc, const char* type, int value);

// The action name; "" when the document has no root.
CString GetParamDocAction(int doc);

// The argument count; 0 when the document has no root.
int GetParamDocNumOfParams(int doc);

// The type text and value of the argument with that index. When the document
// has no root or no argument carries the index, the outputs stay as they were.
void GetParamDocParam(int doc, int index, CString* type, int* value);
