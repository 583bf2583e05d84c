/*
 * Turns result codes into text for messages, with checkResult building on describeResult and that
 * on resultName, so a matching result costs no more than a comparison and yields an empty string.
 */
#include "host/results.h"

namespace vst3host
{

const char* resultName(tresult result)
{
    switch (result)
    {
    case kResultOk:
        return "kResultOk";
    case kResultFalse:
        return "kResultFalse";
    case kNoInterface:
        return "kNoInterface";
    case kInvalidArgument:
        return "kInvalidArgument";
    case kNotImplemented:
        return "kNotImplemented";
    case kInternalError:
        return "kInternalError";
    case kNotInitialized:
        return "kNotInitialized";
    case kOutOfMemory:
        return "kOutOfMemory";
    default:
        return nullptr;
    }
}

std::string describeResult(tresult result)
{
    const char* name = resultName(result);
    // A std::string cannot be built from null, so a code without a name gets the fallback text;
    // the number follows in either case.
    return std::string(name ? name : "unknown result") + " (" + std::to_string(result) + ")";
}

std::string checkResult(std::string_view call, tresult got, tresult expected)
{
    if (got == expected)
    {
        return {};
    }
    return std::string(call) + " answered " + describeResult(got) + ", expected " +
           describeResult(expected);
}

} // namespace vst3host
