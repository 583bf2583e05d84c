// The host library's refusals: each path that is no module gives a reason naming what is wrong.
#include "host/module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

class LoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array, and the
        // folder name is read from it afterwards.
        char pattern[] = "/tmp/vst3host-loader-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folder;
};

TEST_F(LoaderTest, RefusalsSayWhy)
{
    const std::string fixtures = HOST_FIXTURE_DIR;
    const std::string emptyBundle = folder + "/empty.vst3";
    ASSERT_TRUE(std::filesystem::create_directory(emptyBundle));
    const std::string text = folder + "/text.so";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens it.
    std::ofstream(text) << "not a shared object\n";

    struct Row
    {
        std::string path;
        std::string reason;
    };
    // The rows fail at successively later stages: nothing at the path, a bundle without its
    // binary, a file that cannot be loaded, then libraries that load but lack an export. The
    // factory-only fixture gets past the GetPluginFactory check and stops at ModuleEntry.
    const Row rows[] = {
        {folder + "/missing.vst3", "no such file or folder: " + folder + "/missing.vst3"},
        {emptyBundle, "not a VST 3 bundle: " + emptyBundle + " has no " + emptyBundle +
                          "/Contents/" + vst3host::architectureFolder() + "/empty.so"},
        {text, "cannot load " + text},
        {fixtures + "/host_fixture_no_exports.so", "does not export GetPluginFactory"},
        {fixtures + "/host_fixture_factory_only.so", "does not export ModuleEntry"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        std::string error;
        EXPECT_EQ(nullptr, vst3host::Module::load(row.path, error));
        // Only a part of the message has to match, which leaves room for further detail such as
        // the system's own error text.
        EXPECT_NE(std::string::npos, error.find(row.reason)) << error;
    }
}

TEST_F(LoaderTest, BundleFolderResolvesToItsBinary)
{
    const std::string bundle = folder + "/Name.vst3";
    const std::string binaryFolder = bundle + "/Contents/" + vst3host::architectureFolder();
    ASSERT_TRUE(std::filesystem::create_directories(binaryFolder));
    // One byte is enough, as resolveBinary only has to find the file and does not load it.
    std::ofstream(binaryFolder + "/Name.so") << "x";
    // With a trailing slash the last path component is empty, yet the binary's name must still
    // come out as Name.so.
    for (const std::string& path : {bundle, bundle + "/"})
    {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(binaryFolder + "/Name.so", vst3host::resolveBinary(path, error)) << error;
    }
}

} // namespace
