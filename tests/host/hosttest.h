// What every host test shares: the module loaded once, objects created as a host creates them,
// the identifiers written out independently of the module's code, and a loud result check.
#pragma once

#include "host/hostapplication.h"
#include "host/module.h"
#include "host/results.h"
#include "vst/ivstaudioprocessor.h"
#include "vst/ivstcomponent.h"
#include "vst/ivsteditcontroller.h"
#include "vst/ivstunits.h"

#include <gtest/gtest.h>

#include <string>

namespace hosttest
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::HostApplication;

// The processor and controller class ids in the platform's byte layout (non-COM on Linux:
// every word most significant byte first).
#if VST_COM_COMPATIBLE
inline const unsigned char processorCid[16] = {0xF0, 0x52, 0x4D, 0xC7, 0x13, 0xF2, 0x6F, 0x48,
                                               0xBB, 0x48, 0x4B, 0x6F, 0x8D, 0xDD, 0x7B, 0x10};
inline const unsigned char controllerCid[16] = {0x64, 0xAF, 0x4F, 0xD5, 0x9A, 0xEF, 0x5F, 0x41,
                                                0xA5, 0xEF, 0x96, 0x32, 0x47, 0x74, 0xC1, 0xC9};
#else
inline const unsigned char processorCid[16] = {0xC7, 0x4D, 0x52, 0xF0, 0xF2, 0x13, 0x48, 0x6F,
                                               0xBB, 0x48, 0x4B, 0x6F, 0x8D, 0xDD, 0x7B, 0x10};
inline const unsigned char controllerCid[16] = {0xD5, 0x4F, 0xAF, 0x64, 0xEF, 0x9A, 0x41, 0x5F,
                                                0xA5, 0xEF, 0x96, 0x32, 0x47, 0x74, 0xC1, 0xC9};
#endif

inline const char* cid(const unsigned char (&bytes)[16])
{
    return reinterpret_cast<const char*>(bytes);
}

// The module under test, loaded on first use and unloaded (ModuleExit, dlclose) after the last
// test. Null when it cannot be loaded; loadError() says why.
vst3host::Module* module();
const std::string& loadError();
std::string bundlePath();

// The current reference count, observed as a host can: addRef and release answer new counts.
uint32 references(FUnknown* object);

// Holds a factory reference and the objects a host creates from it.
class HostTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // createInstance as a host asks: processor for IComponent, controller for IEditController.
    IPtr<IComponent> createProcessor();
    IPtr<IEditController> createController();

    IPtr<IPluginFactory> factory;
    IPtr<HostApplication> host = HostApplication::make();
};

// A fresh processor: `component` and its IAudioProcessor face `processor`.
class ProcessorTest : public HostTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // initialize(host) expecting kResultOk.
    void initialize();

    IPtr<IComponent> component;
    IPtr<IAudioProcessor> processor;
    bool initialized = false;
};

} // namespace hosttest

// Names the call and both results when `call` does not answer `expected`.
#define EXPECT_RESULT(expected, call)                                                              \
    do                                                                                             \
    {                                                                                              \
        const std::string hosttestMessage = vst3host::checkResult(#call, (call), (expected));      \
        EXPECT_TRUE(hosttestMessage.empty()) << hosttestMessage;                                   \
    } while (0)

#define ASSERT_RESULT(expected, call)                                                              \
    do                                                                                             \
    {                                                                                              \
        const std::string hosttestMessage = vst3host::checkResult(#call, (call), (expected));      \
        ASSERT_TRUE(hosttestMessage.empty()) << hosttestMessage;                                   \
    } while (0)
