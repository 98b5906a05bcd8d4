// The framework's dialogs translate their texts from the input program's
// common dictionary, a section per dialog.
#pragma once

namespace qordlg {

inline constexpr char kApp[] = "QOR Eingabe";
inline constexpr char kDictionary[] = "borvik_i_common";

}  // namespace qordlg
