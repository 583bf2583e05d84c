// The module's resources and version record as Windows finds them, and the attach handler that
// makes them reachable from inside the module.
#include "windowstest.h"

#include "expectedresources.h"

#include <cctype>

using namespace wintest;

namespace
{

// Resources are stored per language. The tests expect them under US English and use German only to
// show that nothing is found there.
constexpr WORD usEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD german = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

// Turns each char into one char16_t, which is correct for ASCII text only.
std::u16string widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string lowered(const char* text)
{
    std::string result(text);
    for (char& c : result)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

// The table ends with a row whose type is null. A table with only that row gives an empty vector,
// on which the two resource tests skip themselves.
std::vector<ExpectedResource> presentResources()
{
    std::vector<ExpectedResource> rows;
    for (const ExpectedResource* row = expectedResources; row->type; ++row)
    {
        rows.push_back(*row);
    }
    return rows;
}

// The resource's bytes, or "<absent>".
std::string moduleResource(HMODULE module, const std::string& type, const std::string& name,
                           WORD language)
{
    // The widened strings are temporaries that live until the end of this statement, which is just
    // long enough for the call.
    HRSRC info =
        FindResourceExW(module, wide(widen(type).c_str()), wide(widen(name).c_str()), language);
    if (!info)
    {
        return "<absent>";
    }
    // The handle and the locked pointer refer to memory of the loaded module, so there is nothing
    // to free. The bytes are copied into the result.
    HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
    {
        return "<not loadable>";
    }
    // The size is passed explicitly because binary data may contain zero bytes.
    return std::string(static_cast<const char*>(data), SizeofResource(module, info));
}

// Gives each test the shared module handle and the table rows. The handle belongs to LoadedModule,
// so tests must not free it. A failed load stops the test in SetUp, before its body runs.
class ResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        module = LoadedModule::get().handle;
        ASSERT_NE(nullptr, module)
            << "LoadLibraryW failed, error " << LoadedModule::get().loadError;
        resources = presentResources();
    }

    HMODULE module = nullptr;
    std::vector<ExpectedResource> resources;
};

TEST_F(ResourceTest, EditorFilesInUsEnglishByteForByte)
{
    if (resources.empty())
    {
        GTEST_SKIP() << "resource/ holds no editor files yet";
    }
    for (const ExpectedResource& r : resources)
    {
        SCOPED_TRACE(r.name);
        const std::string file = readFile(r.path);
        // readFile answers a missing file with an empty string, so this catches a wrong path
        // before the contents are compared.
        ASSERT_FALSE(file.empty()) << r.path;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
        EXPECT_TRUE(moduleResource(module, r.type, r.name, usEnglish) == file);
        // Windows compares resource names and types without regard to case.
        EXPECT_TRUE(moduleResource(module, lowered(r.type), lowered(r.name), usEnglish) == file);
    }
}

// The lookup must not fall back from German to the US English entry, and the type must count as
// well as the name: a PNG row is looked up as DATA, and any other row as PNG.
TEST_F(ResourceTest, AbsentInAnotherLanguageOrUnderAnotherType)
{
    if (resources.empty())
    {
        GTEST_SKIP() << "resource/ holds no editor files yet";
    }
    for (const ExpectedResource& r : resources)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ("<absent>", moduleResource(module, r.type, r.name, german));
        const std::string otherType = std::string(r.type) == "PNG" ? "DATA" : "PNG";
        EXPECT_EQ("<absent>", moduleResource(module, otherType, r.name, usEnglish));
    }
    EXPECT_EQ("<absent>", moduleResource(module, "PNG", "MISSING.PNG", usEnglish));
}

// The version record: numbers, translation and string table.
class VersionTest : public testing::Test
{
protected:
    // Reads the version record from the file on disk by its path, not from the loaded image. The
    // record's size has to be asked for first, as the buffer is the caller's.
    void SetUp() override
    {
        ASSERT_NE(nullptr, LoadedModule::get().handle);
        const auto* path = wide(VORN_MODULE_PATH);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
        ASSERT_GT(size, 0u) << "no version record, error " << GetLastError();
        record.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, record.data()));
    }

    // Answers a pointer into record, or null if the key is missing. The pointer is not to be freed
    // and is valid only while record is unchanged. The length counts characters for string values
    // but bytes for the fixed block and the translation.
    const void* value(const char16_t* key, UINT* length)
    {
        void* data = nullptr;
        *length = 0;
        if (!VerQueryValueW(record.data(), wide(key), &data, length))
        {
            return nullptr;
        }
        return data;
    }

    std::vector<unsigned char> record;
};

TEST_F(VersionTest, NumbersAndTranslation)
{
    // The record itself is a US English resource like the others.
    EXPECT_NE(nullptr, FindResourceExW(LoadedModule::get().handle, MAKEINTRESOURCEW(16),
                                       MAKEINTRESOURCEW(1), usEnglish));
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value(u"\\", &length));
    ASSERT_NE(nullptr, fixed);
    ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), length);
    EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
    // Each number packs two 16-bit parts, the high one first: 0x00040079 holds 4 and 0x79, and 7 *
    // 16 + 9 is 121.
    EXPECT_EQ(0x00020001u, fixed->dwFileVersionMS); // 2.1
    EXPECT_EQ(0x00040079u, fixed->dwFileVersionLS); // 4.121
    EXPECT_EQ(0x00020001u, fixed->dwProductVersionMS);
    EXPECT_EQ(0x00040079u, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed->dwFileType);
    EXPECT_EQ(static_cast<DWORD>(VOS_NT_WINDOWS32), fixed->dwFileOS);

    const auto* translation =
        static_cast<const WORD*>(value(u"\\VarFileInfo\\Translation", &length));
    ASSERT_NE(nullptr, translation);
    // Four bytes are exactly one pair of language and code page. Code page 1252 is 0x04E4, so this
    // pair gives the table name 040004E4 that the StringTable test looks under.
    ASSERT_EQ(4u, length);
    EXPECT_EQ(0x0400, translation[0]);
    EXPECT_EQ(1252, translation[1]);
}

TEST_F(VersionTest, StringTable)
{
    const struct
    {
        const char16_t* key;
        const char16_t* text;
    } cases[] = {
        {u"FileVersion", u"2.1.4.121"},
        {u"ProductVersion", u"2.1.4.121"},
        {u"OriginalFilename", u"vorn.vst3"},
        {u"FileDescription", u"VORNVORN VST3-SDK"},
        {u"InternalName", u"VORNVORN VST3-SDK"},
        {u"ProductName", u"VORNVORN VST3-SDK"},
        {u"CompanyName", u"Dorvane Post"},
        {u"LegalTrademarks", u"VST is a trademark of Steinberg Media Technologies GmbH"},
    };
    for (const auto& c : cases)
    {
        const std::u16string key = std::u16string(u"\\StringFileInfo\\040004E4\\") + c.key;
        SCOPED_TRACE(std::string(key.begin(), key.end()));
        UINT length = 0;
        const auto* text = static_cast<const char16_t*>(value(key.c_str(), &length));
        ASSERT_NE(nullptr, text);
        // The reported length can include the closing zero; fieldText cuts the text there, so the
        // comparison sees only the characters.
        EXPECT_EQ(std::u16string(c.text), fieldText(text, length));
    }
    // A table under another language and code page would not match the single translation pair
    // checked above.
    UINT length = 0;
    EXPECT_EQ(nullptr, value(u"\\StringFileInfo\\040904B0\\FileVersion", &length))
        << "one string table only";
}

// The probe module carries the module's own entry code. A DllMain that never ran (a misspelt
// name silently falls back to the runtime's) leaves the handle null, and the lookup then searches
// this program, which has no such resources.
TEST(AttachHandler, KeepsTheInstanceHandleForTheModulesOwnLookups)
{
    HMODULE probe = LoadLibraryW(wide(VORN_PROBE_PATH));
    ASSERT_NE(nullptr, probe) << "LoadLibraryW failed, error " << GetLastError();
    auto instance = exportedFunction<void* (*)()>(probe, "probeModuleInstance");
    auto find = exportedFunction<bool (*)(const char*, const char*, const void**, size_t*)>(
        probe, "probeFindResource");
    ASSERT_NE(nullptr, instance);
    ASSERT_NE(nullptr, find);
    // A module's instance handle is the same value that LoadLibraryW returns, so the kept handle
    // can be compared directly.
    EXPECT_EQ(static_cast<void*>(probe), instance());

    const void* data = nullptr;
    size_t size = 0;
    // With an empty table this loop checks nothing; the marker lookup below then remains as the
    // one that must succeed.
    for (const ExpectedResource& r : presentResources())
    {
        SCOPED_TRACE(r.name);
        const std::string file = readFile(r.path);
        ASSERT_TRUE(find(r.type, r.name, &data, &size));
        EXPECT_TRUE(std::string(static_cast<const char*>(data), size) == file);
        // The size alone is enough here, since the bytes were compared just above under the
        // original spelling.
        ASSERT_TRUE(find(lowered(r.type).c_str(), lowered(r.name).c_str(), &data, &size));
        EXPECT_EQ(file.size(), size);
        const char* otherType = std::string(r.type) == "PNG" ? "DATA" : "PNG";
        EXPECT_FALSE(find(otherType, r.name, &data, &size));
    }
    // Present in every build: the probe's own marker.
    ASSERT_TRUE(find("DATA", "PROBE.TXT", &data, &size));
    EXPECT_EQ("probe\n", std::string(static_cast<const char*>(data), size));
    EXPECT_FALSE(find("DATA", "MISSING.TXT", &data, &size));
    // A null type or name has to be answered with false, even when the other argument is valid.
    EXPECT_FALSE(find(nullptr, "PROBE.TXT", &data, &size));
    EXPECT_FALSE(find("DATA", nullptr, &data, &size));
    // After this the instance and find pointers and the last data pointer are no longer valid.
    FreeLibrary(probe);
}

} // namespace
