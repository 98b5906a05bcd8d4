#include "ParamDoc.h"

#include <qrdom.h>

int CreateParamDoc(const char* action, BOOL warn) {
  int doc = QRDOM_CreateDoc("dummy");
  int root = QRDOM_GetRootElement(doc);
  if (root) {
    QRDOM_SetString(root, "action", action);
    if (warn) QRDOM_SetInt(root, "NotImplementedWarning", 1);
  }
  return doc;
}

void AddParamDocParam(int doc, const char* type, int value) {
  int root = QRDOM_GetRootElement(doc);
  if (!root) return;
  int param = QRDOM_AddChildElement(root, "param");
  if (!param) return;
  int n = QRDOM_GetInt(root, "numOfParams");
  QRDOM_SetInt(param, "num", n);
  QRDOM_SetString(param, "type", type);
  QRDOM_SetInt(param, "value", value);
  QRDOM_SetInt(root, "numOfParams", n + 1);
}

CString GetParamDocAction(int doc) {
  int root = QRDOM_GetRootElement(doc);
  return root ? CString(QRDOM_GetString(root, "action")) : CString();
}

int GetParamDocNumOfParams(int doc) {
  int root = QRDOM_GetRootElement(doc);
  return root ? QRDOM_GetInt(root, "numOfParams") : 0;
}

void GetParamDocParam(int doc, int index, CString* type, int* value) {
  int root = QRDOM_GetRootElement(doc);
  if (!root) return;
  CString num;
  num.Format("%d", index);
  int param = QRDOM_FindFirstChildWithAttr(root, "num", num);
  if (!param) return;
  if (type) *type = QRDOM_GetString(param, "type");
  if (value) *value = QRDOM_GetInt(param, "value");
}
