// The Rich Textbox control's window: its class name and the model behind a
// window. The class library's wrapper CRichTextCtrl is in afxrich.h.
#pragma once

#include <windows.h>

#include "qorrichtextbox.h"

#define QOR_RICHTEXTBOX_CLASS "QorRichTextBox"

// The model behind a Rich Textbox window (NULL for another window).
CQorRichTextBox* QorRichTextBoxOf(HWND hwnd);
