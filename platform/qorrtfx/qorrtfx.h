// QORRTFX: the report library that writes RTF documents and keeps the report
// settings. The Windows library is imported by ordinal; here every ordinal is
// a C function named by its role, and the library is "qorrtfx.so" (no "lib"
// prefix), so that a program description's "qorrtfx.dll" loads it.
//
// Documents: ordinal 1 begins one, paragraphs, tables, pictures and RTF text
// follow in reading order, ordinal 2 ends it and writes the file. The
// document's header tables (fonts, colours, styles) are those of the report
// template (the setting "Vorlage", else "Standard Vorlage.rtf" in the common
// data folder, else built-in tables with the same first entries), so RTF
// text whose numbers were made to match the template keeps its fonts and
// colours. Fonts and colours of whole documents put in by the report entry
// are added behind the template's.
//
// RTF text given to ordinals 1 (options), 7, 18 and 3 goes in as it is, in a
// group of its own; only braces that do not balance are mended (a "}" with
// nothing open is dropped, missing ones are added), a backslash that ends the
// text or "\binN" that runs past it is dropped, bytes beyond ASCII (UTF-8)
// are written as "\'xx" (cp1252) or "\uN?", and a table row that a paragraph
// or RTF text leaves open is ended (text after it would join the row).
//
// Calls out of order (a cell without an open table, ordinal 2 without 1,
// anything but 22, 26 and 1 without an open document) return 0 and change
// nothing. Ordinal 1 while a document is open drops the unfinished one.
// Paragraphs, pictures and RTF text while a table is open close the table
// first. Every ordinal returns 1 when it did its work.
#pragma once

#include "wintypes.h"

#define QORRTFX_SETTINGS_KEY "software\\QOR\\QORRTFX"

extern "C" {

// Ordinal 22: forgets the open document and the file named by ordinal 26.
int QORRTFX_Reset(void);
// Ordinal 26: names the RTF file that the next document writes (a Windows
// path); 0 for a null or empty path.
int QORRTFX_SetFile(const char* path);
// Ordinal 1: begins a document written to fileName, or, when that is null or
// empty, to the file that ordinal 26 named (0 when neither names one). The
// two ints are accepted and not used. A start page above 0 becomes the first
// page number. options: zero-terminated texts ended by an empty text (null
// means none): "nologo", "Name=…", "Titel=…", "Version=…"; the last three
// (RTF text) make the header line. Other texts are ignored. A report
// template with a page header ("{\header…}") gives the header instead, and
// its footer ("{\footer…}") the footer; in both, the results of the fields
// TITLE and SUBJECT are "Titel=" and "Name=" (the document's properties
// carry them too), PAGE and NUMPAGES fields are left to the office suite.
int QORRTFX_Begin(const char* fileName, int reserved1, int reserved2, int startPage,
                  const char* options);
// Ordinal 7: a paragraph of RTF text; kind below 0 is a heading (-2 a title),
// 0 or above body text.
int QORRTFX_Paragraph(int kind, const char* rtf);
// Ordinal 11: opens a table of 1 to 63 columns whose widths (cm, each above 0
// and at most 100) are given.
int QORRTFX_BeginTable(int columns, const double* widths);
// Ordinal 12: starts the rows of the table just opened (int accepted, not used).
int QORRTFX_StartRows(int reserved);
// Ordinal 18: the next cell of the open table; a row ends after its last
// column.
int QORRTFX_Cell(const char* rtf);
// Ordinal 14: closes the open table; a row begun is filled with empty cells.
int QORRTFX_EndTable(void);
// Ordinal 9: a picture in a paragraph of its own: EMF, PNG, JPEG or BMP,
// known by the file's first bytes, width and height in cm (each above 0 and
// at most 100). Any other file, or one that cannot be read, gives 0.
int QORRTFX_Picture(const char* path, int reserved, double width, double height);
// Ordinal 3: RTF text put in unchanged (in a group of its own).
int QORRTFX_InsertRtf(const char* rtf);
// Ordinal 2: ends the document (an open table is closed) and replaces the
// file as a whole; 0 when it cannot be written (the old file is then as it
// was). The document is finished either way.
int QORRTFX_End(int reserved);
// Ends the document as ordinal 2 does but writes no file: the document's
// bytes, held by the library until the next call (their length in *length
// when given); null without an open document.
const char* QORRTFX_EndToText(int* length);

// Ordinal 23: report settings.
// - "gets/<key>": copies the stored text of the key into buffer, cut to
//   size - 1 bytes (never inside a UTF-8 sequence) and NUL-terminated;
//   returns 1. A key without a stored text, a null buffer or a size below 1
//   leave the buffer as it is and return 0.
// - "sets/<key>": stores the NUL-terminated text given as buffer (size is
//   not used; a null buffer stores ""); returns 1, 0 when it cannot be stored.
// - "vorlage": the report template's path, as "gets/Vorlage".
// The command words compare without regard to letter case, as do the keys
// (registry value names). Any other command, or an empty key, returns 0 and
// changes nothing. The texts are REG_SZ values of
// HKEY_CURRENT_USER\software\QOR\QORRTFX ("Lister", "Customer0" to
// "Customer4", "Vorlage", ...).
int QORRTFX_Settings(const char* command, char* buffer, int size);

// The report entry that program descriptions name (rtfDLLName "qorrtfx.dll",
// rtfProcName "QORRTFX_ResultDocument"); the calculation driver calls it with
// the position document and 1 (flag not used). It writes the result
// document (QorResultDocumentPath: in the position's own folder, its file
// name lower-cased with ".qrx" replaced by ".rtf"; nothing when the name has
// no ".qrx" or another position of the folder maps to the same name), with a
// document state of its own (the ordinals' open document is not touched):
// 1. a heading: program and module ("progname", "modulename" of the root),
//    the position file's name, the customer lines of the settings
//    ("Customer0" to "Customer4") and "freeText" of "input"; the first page
//    number is "nPage" of "input";
// 2. the variable part: the RTF file stored in "vardef" of "rtfFiles";
// 3. the engine's printout: the RTF in the attribute "rtf" of "result";
// 4. the pictures of the position's sketches and result diagrams, each when
//    its switch is on and its file lies beside the result document, its name
//    matched without regard to letter case (the tables at the top of
//    qorrtfxreport.cpp);
// 5. every other attribute of "rtfFiles" holding a file, in stored order;
//    the load-combination protocols ("lastueberlagerung_gammaPsi",
//    "lastueberlagerung_kombRegeln") only when "result" (else "results")
//    does not hold "lkProtokolle" 0, which an engine writes when its design
//    does not follow the position's combination norm.
// The page header and footer are the report template's (its TITLE, SUBJECT
// and COMMENTS fields show the position file's name, the program and the
// "comment" of "info"; PAGE fields count the pages from "nPage").
// Each part is read through the RTF reader and written again with its fonts
// and colours joined to the document's tables; a missing part, or one that
// is no RTF, is left out without a message. A document is written whatever
// the parts hold.
void QORRTFX_ResultDocument(int document, int flag);

}
