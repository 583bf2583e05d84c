/*
 * Reads a whole file into memory and follows its ELF structures to the names it exports. The path
 * runs from the file header to the section headers, the dynamic symbol table, the string table
 * linked to it and then each name. A check that fails ends the call with an empty list and a
 * reason in error; on success error is left untouched.
 */
#include "host/elfsymbols.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vst3host
{

namespace
{

template <class T> bool readAt(const std::vector<char>& file, uint64_t offset, T& out)
{
    // Checking offset first keeps the subtraction from wrapping, and offset + sizeof(T), which
    // could overflow, is never formed. In a 100-byte file a 64-byte T fits at offset 36 but not at
    // 37.
    if (offset > file.size() || file.size() - offset < sizeof(T))
    {
        return false;
    }
    // Copied rather than cast, since the offset need not be aligned for T.
    std::memcpy(&out, file.data() + offset, sizeof(T));
    return true;
}

} // namespace

std::vector<std::string> exportedSymbols(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open " + path;
        return {};
    }
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());

    Elf64_Ehdr header;
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
    {
        error = path + " is not a 64-bit little-endian ELF file";
        return {};
    }
    // The loop below steps by sizeof(Elf64_Shdr), so a table with another stride would be misread.
    if (header.e_shentsize != sizeof(Elf64_Shdr))
    {
        error = path + " has section headers of an unexpected size";
        return {};
    }

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (size_t i = 0; i < sections.size(); ++i)
    {
        if (!readAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), sections[i]))
        {
            error = path + " is truncated in its section headers";
            return {};
        }
    }
    auto dynsym = std::find_if(sections.begin(), sections.end(),
                               [](const Elf64_Shdr& s) { return s.sh_type == SHT_DYNSYM; });
    // For a symbol table, sh_link is the index of the section that holds its names, so it must be
    // a valid index before it is used.
    if (dynsym == sections.end() || dynsym->sh_link >= sections.size() ||
        dynsym->sh_entsize != sizeof(Elf64_Sym))
    {
        error = path + " has no dynamic symbol table";
        return {};
    }
    const Elf64_Shdr& strings = sections[dynsym->sh_link];

    std::vector<std::string> names;
    // The division drops a partial last entry. Entries are 24 bytes, so a size of 72 gives 3, and
    // the loop visits entries 1 and 2.
    const uint64_t count = dynsym->sh_size / sizeof(Elf64_Sym);
    for (uint64_t i = 1; i < count; ++i) // entry 0 is the reserved null symbol
    {
        Elf64_Sym symbol;
        if (!readAt(file, dynsym->sh_offset + i * sizeof(Elf64_Sym), symbol))
        {
            error = path + " is truncated in its dynamic symbol table";
            return {};
        }
        const unsigned binding = ELF64_ST_BIND(symbol.st_info);
        const bool visible =
            binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE;
        // An undefined section index marks a symbol the file imports rather than provides; local
        // symbols are skipped as well.
        if (symbol.st_shndx == SHN_UNDEF || !visible)
        {
            continue;
        }
        if (symbol.st_name >= strings.sh_size)
        {
            error = path + " has a symbol name outside its string table";
            return {};
        }
        const uint64_t start = strings.sh_offset + symbol.st_name;
        const uint64_t limit = strings.sh_offset + strings.sh_size;
        if (limit > file.size())
        {
            error = path + " is truncated in its symbol names";
            return {};
        }
        const char* begin = file.data() + start;
        // A name with no terminator before the table ends is cut off at the table's end.
        const auto* end = static_cast<const char*>(std::memchr(begin, 0, limit - start));
        names.emplace_back(begin, end ? end : file.data() + limit);
    }
    // The table itself is not ordered by name. Repeated names are kept.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vst3host
