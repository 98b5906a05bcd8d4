// Colours and cell formats shared by the input grid's cells and its layout.
#pragma once

#include <windows.h>

namespace qorgrid {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kGrey = RGB(224, 224, 224);
inline constexpr UINT kCentredFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;  // 37

}  // namespace qorgrid
