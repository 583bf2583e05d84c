/*
 * Loads the plug-in module once for the whole test run and gives each test a factory from it, and
 * processor tests a fresh component as well. The first call to module() does the loading, and
 * later calls share that outcome, failure included. References have to go before the module does:
 * fixtures drop theirs in TearDown, and the global environment unloads after the last test.
 */
#include "hosttest.h"

#include "base/funknownimpl.h"

#include <memory>

namespace hosttest
{

namespace
{

std::unique_ptr<vst3host::Module> loaded;
std::string error;
bool tried = false;

// Unloads after every test has released what it took from the module.
class ModuleEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { loaded.reset(); }
};

// GoogleTest takes ownership of the environment. Registering it in an initializer puts it in place
// before the tests are run.
[[maybe_unused]] const auto* environment =
    ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

} // namespace

std::string bundlePath()
{
    return VORN_BUNDLE_DIR;
}

vst3host::Module* module()
{
    if (!tried)
    {
        // Set before loading, so a failed load is not repeated for every test.
        tried = true;
        loaded = vst3host::Module::load(bundlePath(), error);
    }
    return loaded.get();
}

const std::string& loadError()
{
    return error;
}

uint32 references(FUnknown* object)
{
    object->addRef();
    return object->release();
}

void HostTest::SetUp()
{
    ASSERT_NE(module(), nullptr) << loadError();
    factory = module()->factory();
    ASSERT_TRUE(factory) << "GetPluginFactory answered null";
}

void HostTest::TearDown()
{
    factory.reset();
}

IPtr<IComponent> HostTest::createProcessor()
{
    void* object = nullptr;
    EXPECT_RESULT(kResultOk, factory->createInstance(cid(processorCid), IComponent::iid, &object));
    // adopt takes over the reference createInstance returned without adding another.
    return IPtr<IComponent>::adopt(static_cast<IComponent*>(object));
}

IPtr<IEditController> HostTest::createController()
{
    void* object = nullptr;
    EXPECT_RESULT(kResultOk,
                  factory->createInstance(cid(controllerCid), IEditController::iid, &object));
    return IPtr<IEditController>::adopt(static_cast<IEditController*>(object));
}

void ProcessorTest::SetUp()
{
    HostTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so it has to be checked here
    // before the factory is used.
    if (HasFatalFailure())
    {
        return;
    }
    component = createProcessor();
    ASSERT_TRUE(component) << "no processor";
    processor = queryFace<IAudioProcessor>(component.get());
    ASSERT_TRUE(processor) << "the processor does not answer IAudioProcessor";
}

void ProcessorTest::TearDown()
{
    if (component && initialized)
    {
        EXPECT_RESULT(kResultOk, component->terminate());
    }
    processor.reset();
    component.reset();
    HostTest::TearDown();
}

void ProcessorTest::initialize()
{
    ASSERT_RESULT(kResultOk, component->initialize(host->unknown()));
    // Reached only on success, since ASSERT_RESULT returns otherwise; TearDown then terminates
    // only what was initialized.
    initialized = true;
}

} // namespace hosttest
