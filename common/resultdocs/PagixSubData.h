// The Pagix document of a position (element "Pagix" under "input"): its
// mode, its text, whether it is empty, its first page number, and its
// exported values.
//
// No position of this system uses the Pagix editor yet: the data stays in
// mode 0, reading takes nothing from the document and writing leaves
// "Pagix" as it is. The variable definitions can already convert
// themselves into its text (CVarDef::ConvertToPagix).
#pragma once

#include <afx.h>

#include "TextChunks.h"

class CBaseData;
class CPagixSubDlg;

class CPagixSubData {
 public:
  CPagixSubData() = default;
  virtual ~CPagixSubData() = default;
  CPagixSubData(const CPagixSubData&) = delete;
  CPagixSubData& operator=(const CPagixSubData&) = delete;

  // Empties the text, its variable lists and its macros; the document is
  // empty again and starts on page 1. converted stays.
  void Clear();
  // Reads the "Pagix" element.
  void ReadData(int element);
  // Writes the "Pagix" element and the export values into "exports".
  void WriteData(int element, int exportsElement);
  // Defines the imported values as parser variables; with 0 also runs the
  // formula pass over the text.
  void UpdateImportValues(int noFormulaPass);

  // 1: the position uses the Pagix editor.
  int GetMode() const { return m_nMode; }
  // True while the Pagix document holds nothing ("isEmpty").
  bool IsEmpty() const { return m_bIsEmpty; }
  void SetEmpty(bool empty) { m_bIsEmpty = empty; }
  // The Pagix text as the rich-edit control streams it.
  CTextChunks& GetText() { return m_text; }
  // The Pagix editor window attached to this document by the variables
  // page (not owned); null while none is attached.
  void SetEditor(CPagixSubDlg* editor) { m_pEditor = editor; }
  CPagixSubDlg* GetEditor() const { return m_pEditor; }

  CBaseData* m_pOwner = nullptr;   // not owned
  int iPage = 1;                   // number of the result document's first page
  // 1 once the variable definitions were converted into the text (the
  // editor takes such a text in once); not stored.
  int converted = 0;

 private:
  int m_nMode = 0;
  bool m_bIsEmpty = true;
  CTextChunks m_text;
  CPagixSubDlg* m_pEditor = nullptr;
};

// Runs the Pagix document's calculation; a result of 9 or less means that
// the text can be exported.
int CalculatePagixDocument(CTextChunks& text, COLORREF highlight, CPagixSubData* data, int flag);
// Writes the Pagix text as rich text into the file; FALSE when nothing was
// written.
BOOL ExportPagixRtf(const char* fileName, int code);
