// The pictures of the norm families on the plug-ins' control pages, drawn
// in code: the country's flag over the norm's letters ("DIN", "EC", "SIA")
// on white, 100 by 142 pixels at 24 bits. Each module registers them as its
// own bitmaps under the ids its templates name.
#pragma once

#include <afxwin.h>

// Registers the German, European and Swiss picture as bitmaps of the
// module. The pixels are drawn once and live as long as the program.
void RegisterNormPictures(AFX_MODULE_STATE* module, UINT german, UINT european, UINT swiss);
