// QRScript sessions (skeleton: the interpreter follows).
#include "qrscript.h"

int QRSCRIPT_StartSession() { return 0; }
void QRSCRIPT_EndSession(int) {}
void QRSCRIPT_ClearSession(int) {}
BOOL QRSCRIPT_LoadMacroFile(int, const char*) { return FALSE; }
BOOL QRSCRIPT_AddMacro(int, const char*) { return FALSE; }
const char* QRSCRIPT_GetLastError(int, int* line, int* column)
{
  if (line) *line = -1;
  if (column) *column = -1;
  return "not implemented";
}
const char* QRSCRIPT_EditMacro(int, const char* text, const char*, int, int) { return text ? text : ""; }
double QRSCRIPT_Execute(int, const char*) { return 0; }
const char* QRSCRIPT_GetStrResult(int) { return ""; }
