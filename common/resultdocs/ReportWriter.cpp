// The variable part of a result document written through the report
// library's document calls, and RTF text from plain text.
#include "ReportWriter.h"

#include <qorrtfx.h>
#include <qorrichdoc.h>

#include <cstring>
#include <string>

CString RtfEscapeText(const char* text) {
  std::string out;
  if (!text) return CString();
  const size_t size = std::strlen(text);
  for (size_t i = 0; i < size;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c == '\r') {
        if (i < size && text[i] == '\n') ++i;
        out += "\\line ";
      } else if (c == '\n') {
        out += "\\line ";
      } else if (c == '\t') {
        out += "\\tab ";
      } else if (c >= 0x20) {
        out += static_cast<char>(c);
      }
      continue;
    }
    QorAppendRtfNonAscii(out, QorNextUtf8(text, size, i));
  }
  return CString(out.c_str());
}

BOOL CReportLibraryWriter::Begin(const char* fileName, int startPage, const char* options) {
  // The variable part is a document of its own: (path, 0, 1, start page, options).
  return QORRTFX_Begin(fileName, 0, 1, startPage, options) ? TRUE : FALSE;
}

void CReportLibraryWriter::BeginTable(int columns, const double* widths) {
  if (QORRTFX_BeginTable(columns, widths)) QORRTFX_StartRows(0);
}

void CReportLibraryWriter::Cell(const char* rtf) { QORRTFX_Cell(rtf); }

void CReportLibraryWriter::EndTable() { QORRTFX_EndTable(); }

void CReportLibraryWriter::Paragraph(int kind, const char* rtf) { QORRTFX_Paragraph(kind, rtf); }

void CReportLibraryWriter::Picture(const char* fileName, double width, double height) {
  QORRTFX_Picture(fileName, 0, width, height);
}

void CReportLibraryWriter::Raw(const char* rtf) { QORRTFX_InsertRtf(rtf); }

BOOL CReportLibraryWriter::End() {
  if (!m_text) return QORRTFX_End(0) ? TRUE : FALSE;
  int length = 0;
  const char* text = QORRTFX_EndToText(&length);
  if (!text) return FALSE;
  m_text->assign(text, static_cast<size_t>(length));
  return TRUE;
}
