// The report library's document calls as the variable definitions drive
// them: begin a document, tables of cells, paragraphs, pictures and raw rich
// text in reading order, then end it. Texts given to the calls are RTF.
//
// CReportLibraryWriter hands the calls to the report library; tests record
// them with a writer of their own.
#pragma once

#include <afx.h>

#include <string>

class CReportWriter {
 public:
  virtual ~CReportWriter() = default;

  // Begins a document that End writes to the file (options: zero-terminated
  // texts ended by an empty text, "nologo" first). FALSE when it cannot.
  virtual BOOL Begin(const char* fileName, int startPage, const char* options) = 0;
  // Opens a table of the columns with these widths (cm) and starts its rows.
  virtual void BeginTable(int columns, const double* widths) = 0;
  // The next cell of the open table.
  virtual void Cell(const char* rtf) = 0;
  // Closes the open table.
  virtual void EndTable() = 0;
  // A paragraph: kind -2 a heading, 0 body text.
  virtual void Paragraph(int kind, const char* rtf) = 0;
  // Inserts the picture file at the size (cm).
  virtual void Picture(const char* fileName, double width, double height) = 0;
  // Inserts rich text unchanged.
  virtual void Raw(const char* rtf) = 0;
  // Ends the document and writes the file. FALSE when it was not written.
  virtual BOOL End() = 0;
};

// Drives the report library ("qorrtfx"): its document ordinals write the
// file with the report template's header tables (colour 2 blue), tables with
// their column widths and EMF, PNG, JPEG and BMP pictures; the file is
// replaced as a whole when the document ends.
class CReportLibraryWriter : public CReportWriter {
 public:
  CReportLibraryWriter() = default;
  // A writer whose End hands the document's bytes to *text instead of
  // writing the file (the file name given to Begin is not used).
  explicit CReportLibraryWriter(std::string* text) : m_text(text) {}
  BOOL Begin(const char* fileName, int startPage, const char* options) override;
  void BeginTable(int columns, const double* widths) override;
  void Cell(const char* rtf) override;
  void EndTable() override;
  void Paragraph(int kind, const char* rtf) override;
  void Picture(const char* fileName, double width, double height) override;
  void Raw(const char* rtf) override;
  BOOL End() override;

 private:
  std::string* m_text = nullptr;
};

// Plain text (UTF-8) as RTF text: "\", "{" and "}" escaped, line ends as
// "\line", characters beyond ASCII as "\'xx" (cp1252) or "\uN?".
CString RtfEscapeText(const char* text);
