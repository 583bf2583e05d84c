// The module's export table and its entry points, as a loader sees them.
#include "hosttest.h"

#include "host/elfsymbols.h"

namespace hosttest
{
namespace
{

TEST(Exports, ExactlyTheEntryPointsAndNothingElse)
{
    ASSERT_NE(module(), nullptr) << loadError();
    std::string error;
    const auto names = vst3host::exportedSymbols(module()->binaryPath(), error);
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<std::string> expected = {"ExitDll", "GetPluginFactory", "InitDll",
                                               "ModuleEntry", "ModuleExit"};
    EXPECT_EQ(expected, names);
}

TEST(Exports, InitAndExitAnswerTrueInAnyOrderAndAnyNumberOfTimes)
{
    ASSERT_NE(module(), nullptr) << loadError();
    using Proc = bool (*)();
    auto init = reinterpret_cast<Proc>(module()->symbol("InitDll"));
    auto exit = reinterpret_cast<Proc>(module()->symbol("ExitDll"));
    ASSERT_TRUE(init && exit);
    const Proc sequence[] = {exit, init, init, exit, exit, init};
    int step = 0;
    for (Proc proc : sequence)
    {
        SCOPED_TRACE(std::string("call ") + std::to_string(++step) +
                     (proc == init ? ": InitDll" : ": ExitDll"));
        EXPECT_TRUE(proc());
    }
}

// A host that loads the module once per instance: a second load, used and unloaded, leaves the
// first working.
TEST(Exports, SecondLoadOfTheSameModule)
{
    ASSERT_NE(module(), nullptr) << loadError();
    {
        std::string error;
        auto second = vst3host::Module::load(bundlePath(), error);
        ASSERT_TRUE(second) << error;
        auto factory = second->factory();
        ASSERT_TRUE(factory);
        EXPECT_EQ(2, factory->countClasses());
    }
    auto factory = module()->factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(2, factory->countClasses());
}

} // namespace
} // namespace hosttest
