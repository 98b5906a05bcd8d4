// CButtonST: the command button with a picture that dialogs use. It is a
// CButton and adds no behaviour; its page gives it a bitmap with
// SetBitmap / BM_SETIMAGE (IMAGE_BITMAP), which the platform button keeps
// and answers to BM_GETIMAGE.
#pragma once

#include "afxwin.h"

#ifndef QOR_AFXBTNST_H
#define QOR_AFXBTNST_H

class AFX_API CButtonST : public CButton {
  DECLARE_DYNAMIC(CButtonST)
 public:
  CButtonST() = default;
  ~CButtonST() override;
};

#endif  // QOR_AFXBTNST_H
