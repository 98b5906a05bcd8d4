// The Pagix editor window inside a small position dialog, as the variables
// page holds it: tests run their steps inside the host's modal loop, where
// keys pass the accelerator table and right clicks reach the context menu
// as they do for a person.
#pragma once

#include <BaseData.h>
#include <PagixSubData.h>
#include <PagixSubDlg.h>
#include <qortest.h>
#include <qwinui.h>

#include <gtest/gtest.h>

#include <functional>

class PagixEditorPosition : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

constexpr UINT kPagixHostTemplateId = 7911;
inline const QOR_DLGTEMPLATE kPagixHostTemplate = {kPagixHostTemplateId, "Position", 0, 0, 520, 320,
                                                   WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, "MS Sans Serif", 8, NULL, 0};
inline const AfxDialogTemplateRegistrar s_pagixHostTemplate(AfxGetStaticModuleState(), kPagixHostTemplate);

// The position's input dialog in small: it holds the editor window.
class CPagixEditorHostDlg : public CDialog {
 public:
  explicit CPagixEditorHostDlg(CPagixSubDlg& editor) : CDialog(kPagixHostTemplateId), m_editor(editor) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (!m_editor.Create(IDD_PAGIX_SUBDLG, this)) return FALSE;
    m_editor.MoveWindow(0, 0, 760, 500);
    m_editor.ShowWindow(SW_SHOW);
    return TRUE;
  }
  BOOL DestroyWindow() override {
    if (m_editor.m_hWnd) m_editor.DestroyWindow();
    return CDialog::DestroyWindow();
  }

 private:
  CPagixSubDlg& m_editor;
};

// A position with its editor; Run shows the editor in its host dialog.
class PagixEditorHostTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_position.m_Pagix.m_pOwner = &m_position;
    m_editor.SetData(&m_position.m_Pagix);
  }
  // Runs `body` with the editor shown inside its host dialog's modal loop.
  void Run(const std::function<void()>& body) {
    CPagixEditorHostDlg host(m_editor);
    Driver().ScriptDialog(
        [&](HWND dialog) {
          Driver().ClearRecords();
          body();
          ::EndDialog(dialog, IDOK);
        },
        kPagixHostTemplateId);
    ASSERT_EQ(host.DoModal(), IDOK);
  }
  static CQorUIDriver& Driver() { return CQorUIDriver::Instance(); }

  PagixEditorPosition m_position;
  CPagixSubDlg m_editor;
};
