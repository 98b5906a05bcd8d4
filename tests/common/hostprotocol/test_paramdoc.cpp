// The parameter document: builders and readers.
#include <ParamDoc.h>

#include <qrdom.h>

#include "qortest.h"

#include <gtest/gtest.h>

namespace {

class ParamDoc : public QorTestFolder {};

TEST_F(ParamDoc, ArgumentsAreNumberedInOrder) {
  int doc = CreateParamDoc("SetData", TRUE);
  AddParamDocParam(doc, "CWnd*", 17);
  AddParamDocParam(doc, "int", -5);
  AddParamDocParam(doc, "BOOL", 1);
  int root = QRDOM_GetRootElement(doc);
  EXPECT_STREQ(QRDOM_GetString(root, "action"), "SetData");
  EXPECT_EQ(QRDOM_GetInt(root, "NotImplementedWarning"), 1);
  EXPECT_EQ(GetParamDocNumOfParams(doc), 3);
  int i = 0;
  for (int p = QRDOM_FindFirstChild(root, "param"); p; p = QRDOM_FindNextChild(p, "param"), ++i)
    EXPECT_EQ(QRDOM_GetInt(p, "num"), i);
  EXPECT_EQ(i, 3);

  const struct {
    int index;
    const char* type;
    int value;
  } expected[] = {{0, "CWnd*", 17}, {1, "int", -5}, {2, "BOOL", 1}};
  for (const auto& e : expected) {
    CString type;
    int value = 0;
    GetParamDocParam(doc, e.index, &type, &value);
    EXPECT_STREQ(type, e.type);
    EXPECT_EQ(value, e.value);
  }
  EXPECT_STREQ(GetParamDocAction(doc), "SetData");
  QRDOM_CloseDoc(doc);
}

TEST_F(ParamDoc, WithoutWarningTheFlagIsAbsentAndCountStartsAtZero) {
  int doc = CreateParamDoc("SilentCalc", FALSE);
  int root = QRDOM_GetRootElement(doc);
  EXPECT_EQ(QRDOM_GetIntWithDefault(root, "NotImplementedWarning", -1, 0), -1);
  EXPECT_EQ(QRDOM_GetIntWithDefault(root, "numOfParams", -1, 0), -1);
  EXPECT_EQ(GetParamDocNumOfParams(doc), 0);
  QRDOM_CloseDoc(doc);
}

TEST_F(ParamDoc, MissingArgumentLeavesOutputsUnchanged) {
  int doc = CreateParamDoc("GetData", TRUE);
  AddParamDocParam(doc, "CWnd*", 4);
  CString type = "before";
  int value = 99;
  GetParamDocParam(doc, 1, &type, &value);
  GetParamDocParam(doc, -1, &type, &value);
  EXPECT_STREQ(type, "before");
  EXPECT_EQ(value, 99);
  QRDOM_CloseDoc(doc);
}

// A closed or unknown document has no root: empty answers, nothing added.
TEST_F(ParamDoc, DocumentWithoutRootReadsEmpty) {
  int doc = CreateParamDoc("SetData", TRUE);
  QRDOM_CloseDoc(doc);
  AddParamDocParam(doc, "int", 1);
  EXPECT_STREQ(GetParamDocAction(doc), "");
  EXPECT_EQ(GetParamDocNumOfParams(doc), 0);
  CString type = "x";
  int value = 3;
  GetParamDocParam(doc, 0, &type, &value);
  EXPECT_STREQ(type, "x");
  EXPECT_EQ(value, 3);
  EXPECT_STREQ(GetParamDocAction(0), "");
}

}  // namespace
