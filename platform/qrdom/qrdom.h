// QRDOM: the document library. Every document of the system is a tree of
// named elements with named, typed attributes (int, double, string, binary).
//
// Handles: documents, elements and attributes are 32-bit ids (positive ints);
// 0 means "none". The handle of a closed document, of a deleted element or of
// a deleted attribute reads as absent everywhere: the ids of a closed
// document come back only behind a generation check, with another value, so
// the id space does not run out. One instance per process (this shared
// library), used from one thread.
//
// Paths are in Windows form ("\" separators); "/" is accepted too. Element
// paths ("input\quer") are "\"-separated names below the root; empty segments
// are skipped, so "" names the root.
//
// Texts returned (names, string values, file names) stay valid until the
// attribute or element they belong to changes, is deleted, or its document
// is closed; QRDOM_MakeValidElementName's result until its next call. Callers
// copy them at once.
//
// Reading: a missing attribute (or a stale handle) reads as 0, 0.0 and "";
// the "...WithDefault" getters return their default then (and only then).
// Every value is kept as text, so a string holding a number reads as that
// number ("1.00" reads as 1.0 and as 1) and an int or double reads as string
// in its text. A number is the whole text but for blanks around it, with a
// decimal point or (as people type it) one decimal comma between digits:
// "3,95" reads as 3.95. A text that is no number ("abc", "3.9x", "1.234,5")
// reads as 0, never as its leading digits, and the document notes it (see
// QorQrdomTakeUnreadableNumbers); an empty or blank text reads as 0 unnoted.
// An int (a count or a choice) is a whole number ("2", "2.0", "2e0"; beyond
// the range it saturates): a fraction ("0.5"), "nan" or an infinity reads as
// 0 and is noted as no number is, never truncated; a blank text reads as
// the int getter's default, as a missing attribute does, and is noted (a
// blank choice is none).
// Doubles are written in the shortest text that reads back exactly
// ("0.1", "-0", "1e-300", "5e-324"); infinities and NaN as "inf", "-inf",
// "nan", "-nan" (a NaN's payload is not kept). The binary getters see only
// binary attributes: any other type has length 0.
#pragma once

#include "wintypes.h"

#include <string>
#include <vector>

// Documents. QRDOM_CreateDoc(name): a new document with an empty root
// element "root"; name is its file name (made absolute against the current
// folder; "" = none yet, QRDOM_SaveDoc then fails). QRDOM_OpenDoc returns 0
// for a file that is missing or not a well-formed document of ours.
// QRDOM_SaveDocAs makes path the document's file name when it succeeds.
// A save replaces the file as a whole or leaves it untouched; a read-only
// file is refused.
int QRDOM_CreateDoc(const char* name);
int QRDOM_OpenDoc(const char* path);
// Why this thread's last QRDOM_OpenDoc found no document, for a person to
// read: the system's message ("No such file or directory"), or where the
// reader stopped and why ("byte 120: Start-end tags mismatch"); "" after
// a document was read. Ours, not part of the document library's interface.
const char* QorQrdomLoadError();
BOOL QRDOM_SaveDoc(int doc);
BOOL QRDOM_SaveDocAs(int doc, const char* path);
BOOL QRDOM_CloseDoc(int doc);
const char* QRDOM_GetCompleteFileName(int doc);
int QRDOM_GetRootElement(int doc);
int QRDOM_GetDocument(int elem);

// Element paths below the root. QRDOM_SetIntByPath adds missing elements.
// The last argument of QRDOM_GetDoubleByPath is accepted and ignored.
BOOL QRDOM_DoesPathExist(int doc, const char* path);
int QRDOM_GetIntByPath(int doc, const char* path, const char* attr, int def);
BOOL QRDOM_SetIntByPath(int doc, const char* path, const char* attr, int value);
double QRDOM_GetDoubleByPath(int doc, const char* path, const char* attr, double def, int flag);

// Elements. A name of null or "" means "any name" in the searches and in
// QRDOM_DeleteAllElements. QRDOM_AddChildElement appends a last child and
// returns 0 for a name that is no valid element name. The root cannot be
// deleted. QRDOM_CloneElementTree copies the source's attributes (created or
// replaced) and children (appended) into the target, across documents too.
int QRDOM_FindFirstChild(int elem, const char* name);
int QRDOM_FindNextChild(int child, const char* name);
int QRDOM_FindFirstChildWithAttr(int elem, const char* attr, const char* text);
int QRDOM_FindFirstChildWithAttr(int elem, const char* name, const char* attr, const char* text);
int QRDOM_FindNextChildWithAttr(int child, const char* attr, const char* text);
int QRDOM_FindNextChildWithAttr(int child, const char* name, const char* attr, const char* text);
int QRDOM_GetFirstChild(int elem);
int QRDOM_GetNextChild(int child);
int QRDOM_GetParentElement(int elem);
const char* QRDOM_GetElementName(int elem);
int QRDOM_AddChildElement(int elem, const char* name);
BOOL QRDOM_DeleteElement(int elem);
int QRDOM_DeleteAllElements(int parent, const char* name);  // number deleted
BOOL QRDOM_CloneElementTree(int source, int target);
const char* QRDOM_MakeValidElementName(const char* text);

// Attributes of an element. Setters create or replace (a replaced attribute
// keeps its place in the order) and fail for a name that is no valid XML
// name. The last argument of the "...WithDefault" getters, of
// QRDOM_SetBinData and of QRDOM_StoreFileInAttr is accepted and ignored.
int QRDOM_GetInt(int elem, const char* attr);
double QRDOM_GetDouble(int elem, const char* attr);
const char* QRDOM_GetString(int elem, const char* attr);
int QRDOM_GetIntWithDefault(int elem, const char* attr, int def, int flag);
double QRDOM_GetDoubleWithDefault(int elem, const char* attr, double def, int flag);
BOOL QRDOM_SetInt(int elem, const char* attr, int value);
BOOL QRDOM_SetDouble(int elem, const char* attr, double value);
BOOL QRDOM_SetString(int elem, const char* attr, const char* value);
int QRDOM_GetBinDataLength(int elem, const char* attr);
int QRDOM_GetBinData(int elem, const char* attr, void* buffer);  // bytes copied
BOOL QRDOM_SetBinData(int elem, const char* attr, int length, const void* data, int flag);
BOOL QRDOM_StoreFileInAttr(int elem, const char* attr, const char* path, int flag);
BOOL QRDOM_DeleteAttr(int elem, const char* attr);

// Attribute walk in stored order.
int QRDOM_GetFirstAttrHandle(int elem);
int QRDOM_GetNextAttrHandle(int attr);
const char* QRDOM_GetAttrNameByHandle(int attr);
int QRDOM_GetIntByHandle(int attr);
double QRDOM_GetDoubleByHandle(int attr);
const char* QRDOM_GetStringByHandle(int attr);
int QRDOM_GetBinDataLengthByHandle(int attr);
int QRDOM_GetBinDataByHandle(int attr, void* buffer);  // bytes copied

// Fingerprints: 16 bytes. Of an element: over its name, its attributes in
// order (name, type, value) and its children in order, recursively; equal
// content gives equal bytes, also after save and reload. Of a file: over its
// bytes. FALSE (and 16 zero bytes) for a stale element or an unreadable file.
BOOL QRDOM_GetFingerPrint(int elem, void* fingerprint);
BOOL QRDOM_GetFingerPrintOfFile(const char* path, void* fingerprint);
// Ours: the fingerprint of an element without some of its parts, each
// named in `leftOut` (`count` of them): a child element by its name (every
// child of that name), or an attribute of the element ("@version") or of a
// child ("info@input_fingerprint"). Every other part counts as for
// QRDOM_GetFingerPrint: one added, removed or changed anywhere below the
// element changes it.
BOOL QorQrdomFingerPrintLeavingOut(int elem, const char* const* leftOut, size_t count, void* fingerprint);
// Ours, for tests that record what a reader reads: while an observer is
// set, every read of an attribute's value by its name (the getters, present
// or not) or by its handle calls it with the document, the element's path
// below the root ("" for the root, "info", "input/nago") and the
// attribute's name; not for an attribute written or deleted since the
// observer was set, nor one of an element added since (what was read was
// then written meanwhile). Null stops it. One observer for the process.
typedef void (*QorQrdomReadObserver)(void* context, int doc, const char* element, const char* attribute);
void QorQrdomObserveReads(QorQrdomReadObserver observer, void* context);
// Ours: the fingerprint of a file's bytes already read (the same as
// QRDOM_GetFingerPrintOfFile of a file holding them).
void QorFingerPrintOfBytes(const void* bytes, size_t size, void* fingerprint);

// Ours: the files a calculation reads beside its position (the program's
// data files: the masonry-unit library, the combination rules, the report
// template), so that its result is bound to what they held. While a record
// runs (QorFileReadsBegin, records may nest), each reader notes a file as it
// reads it, with the fingerprint of the bytes it read (16 zero bytes for a
// file that is not there); QorFileReadsEnd ends the innermost record and
// gives its files, each once (its first note), in the order noted. A note
// outside a record does nothing; an inner record's notes count for the
// outer ones too.
struct QorFileRead {
  std::string path;   // as the reader named it (Windows form)
  unsigned char fingerprint[16] = {};
};
void QorFileReadsBegin();
std::vector<QorFileRead> QorFileReadsEnd();
void QorNoteFileRead(const char* path, const void* fingerprint);
// Ours: the fingerprint of a file as it is now (16 zero bytes and FALSE when
// it cannot be read: missing, no regular file; a pipe is not waited on),
// kept per process while the file's stamp (device, inode, size, change and
// write times) stays and was made more than two seconds before, so that
// judging many positions reads a data file once.
BOOL QorFingerPrintOfFileNow(const char* path, void* fingerprint);

// Ours, not part of the document library's interface: the attributes of
// the document that a getter read as a number while their text is none (or,
// read as an int, no whole number), each once (element by its path below
// the root, "/"-separated, the root by its name), in the order read; at
// most 64. Taking empties the list.
struct QorUnreadableNumber {
  std::string element, attribute, text;
  bool integer = false;   // read as an int: the text is no whole number
};
std::vector<QorUnreadableNumber> QorQrdomTakeUnreadableNumbers(int doc);
// Ours: whether a getter of this document, since the list was last taken, read a
// number the list above does not cover: a text that is a number beyond any
// value ("nan", "inf", "1e400", read as a double as that value), or a text
// that is none past the list's 64. A reader that relies on the list looks
// at its numbers again only then.
bool QorQrdomNumbersToLookAtAgain(int doc);
// Ours: whether the element has the attribute (found as the getters find
// it, not by walking its attributes).
bool QorQrdomHasAttr(int elem, const char* attr);
// Ours: the number of an attribute, without noting anything; false (value
// untouched) when the attribute is missing or its text is no number.
bool QorQrdomReadNumber(int elem, const char* attr, double* value);

// Tests only: what the XML parser builds of the text (elements, attributes,
// texts), as the reader counts it before it hands the parser a large file.
size_t QorQrdomParserItemsForTests(const char* text, size_t size);

// Tests only: leaves `ids` ids (in pages of 64) free of the id space, as
// after a long life of the process; ids freed before the call come back no
// more.
void QRDOM_SetIdsLeftForTests(int ids);
