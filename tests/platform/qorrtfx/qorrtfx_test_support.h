// Helpers shared by the tests of the report library.
#pragma once

#include <cstdint>
#include <string>

// Four bytes of a little-endian 32-bit value, as pictures store them.
inline std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
