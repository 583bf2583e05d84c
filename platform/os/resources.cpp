/*
 * Finds data compiled into the module by walking the embedded table from its first row until type
 * and name both match, so the earliest of duplicate rows wins.
 */
#include "os/resources.h"

#include <cctype>

#if !defined(_WIN32)
namespace Steinberg
{

namespace
{
bool sameIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
    {
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b)))
        {
            return false;
        }
    }
    // The loop stops at the first terminator, so this holds only if both strings end together:
    // "PN" against "PNG" compares 0 with 'G' and fails.
    return *a == *b;
}
} // namespace

// Defined by the generated table of the module (resource/), or empty where none is linked.
extern const EmbeddedResource embeddedResources[];
extern const size_t embeddedResourceCount;

bool findModuleResource(const char* type, const char* name, ModuleResource& result)
{
    if (!type || !name)
    {
        return false;
    }
    for (size_t i = 0; i < embeddedResourceCount; ++i)
    {
        const EmbeddedResource& row = embeddedResources[i];
        if (sameIgnoringCase(row.type, type) && sameIgnoringCase(row.name, name))
        {
            // Points into the table without a copy; on a miss the result stays untouched.
            result.data = row.data;
            result.size = row.size;
            return true;
        }
    }
    return false;
}

} // namespace Steinberg
#endif
