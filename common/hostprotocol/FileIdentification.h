// Identification of the files of a project folder: to which program and
// module a file belongs, told from a few bytes of its header without loading
// it as a document. CProgDB::GetProgramOfFile (declared with the catalogue)
// picks a probe by the file's extension:
//   ".qrx"  position file: "progname", "modulename" and "version" among the
//           first 127 bytes (ReadPositionHeader); the file is offered to the
//           position converter first (PosConverter.h);
//   ".qr1"  classic position file: the module id in the first line of the
//           first 88 bytes (GetClassicModuleId);
//   ".vtcx" exchange container, a zip archive: "ModuleType" in the first
//           8192 bytes of its model entry (GetExchangeModuleType);
//   ".rtf"  a free text position.
// The probes read through the operating system, for reading only and without
// share locks, so a position that another program holds open can still be
// identified. They show nothing and throw nothing; a file that cannot be
// read (a folder, a pipe) gives the empty answers.
#pragma once

#include <afx.h>

#include <cstddef>

// Reads the header of a position file: progname, modulename and, when
// version is given, the "version" that follows the first "root". Always
// returns 1; the outputs keep their values when the file cannot be read.
int ReadPositionHeader(const char* path, CString& progname, CString& modulename, CString* version);

// The value of the attribute name in text (name="value"): the text after
// the first occurrence of name (an attribute whose name ends with name
// matches too) and two more characters, up to the next double quote; empty
// when absent. A null text counts as empty.
CString GetHeaderAttribute(const char* text, const char* name);

// The module id of a classic position file ("QR-" and a four-letter code),
// or the full id of an old code (SetOldModuleCodes); empty when none.
CString GetClassicModuleId(const char* path);

// The module type number of an exchange container; 0 when none.
int GetExchangeModuleType(const char* path);

// Codes that belong to other products of the suite; this system carries
// none, and the tables start empty. An installation or a test fills them.
// Old module codes: an id whose last four characters equal an old code
// (ignoring case) becomes the full id ("QR-<program>/<module>"). The bare
// code: a classic first line holding it names "QR-" + that code.
struct OldModuleCode {
  const char* oldCode;
  const char* fullId;
};
void SetOldModuleCodes(const OldModuleCode* rows, size_t count, const char* bareCode);

// Program keys of exchange containers by module type number; a number not
// in the table gives no program.
struct ExchangeProgramKey {
  int moduleType;
  const char* progKey;
};
void SetExchangeProgramKeys(const ExchangeProgramKey* rows, size_t count);
