// The names a shared object exports, read from its dynamic symbol table.
#pragma once

#include <string>
#include <vector>

namespace vst3host
{

// Defined symbols of global or weak binding in the file's .dynsym, sorted by name; what a
// loader can find there. Empty, with the reason in `error`, for a file that is not a readable
// 64-bit little-endian ELF object with a dynamic symbol table.
std::vector<std::string> exportedSymbols(const std::string& path, std::string& error);

} // namespace vst3host
