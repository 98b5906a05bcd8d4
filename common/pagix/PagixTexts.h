// The Pagix editor's windows translate their texts from the Pagix
// dictionary, a section per window.
#pragma once

namespace qorpagix {

inline constexpr char kApp[] = "QOR Eingabe";
inline constexpr char kDictionary[] = "borvik_i_Pagix";

}  // namespace qorpagix
