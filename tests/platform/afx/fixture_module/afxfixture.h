// The test module's exports.
#pragma once

#include <afxapp.h>

#define AFX_FIXTURE_API __attribute__((visibility("default")))

// The module's own static state.
AFX_FIXTURE_API AFX_MODULE_STATE* AfxFixtureModuleState();
// CString::LoadString(id) inside the module, under its own state, the way a
// plug-in export runs; "<missing>" when LoadString fails.
AFX_FIXTURE_API CString AfxFixtureLoadString(UINT id);
// A modeless CDialog of template `id` made inside the module: its caption,
// "<none>" when Create fails.
AFX_FIXTURE_API CString AfxFixtureDialogCaption(UINT id);
// CDialog(id).DoModal() inside the module.
AFX_FIXTURE_API int AfxFixtureDoModal(UINT id);
// A modeless dialog of the module (template 9100, deletes itself when
// destroyed) whose WM_APP handler sets its caption to the string 101 that
// the current module finds and answers the current module state.
AFX_FIXTURE_API HWND AfxFixtureCreateStringPage();
