// queryInterface on each object a host holds: what it answers, with one reference each, from a
// single identity; and what it must refuse so hosts do not mistake what it is.
#include "hosttest.h"

#include "host/interfacenames.h"
#include "vst/iplugview.h"
#include "vst/ivstmessage.h"
#include "vst/ivstmidimapping.h"

namespace hosttest
{
namespace
{

struct FaceRow
{
    const TUID& iid;
    bool offered;
};

// Offered faces, then foreign ones that hosts probe for.
const FaceRow processorFaces[] = {
    {FUnknown::iid, true},
    {IPluginBase::iid, true},
    {IComponent::iid, true},
    {IAudioProcessor::iid, true},
    {IConnectionPoint::iid, true},
    // Answering these would make hosts treat the processor as a controller, or use its copy.
    {IEditController::iid, false},
    {IEditController2::iid, false},
    {IUnitInfo::iid, false},
    {IMidiMapping::iid, false},
    {IPlugView::iid, false},
    {IProcessContextRequirements::iid, false},
    {IPluginFactory::iid, false},
};

const FaceRow controllerFaces[] = {
    {FUnknown::iid, true},         {IPluginBase::iid, true},      {IEditController::iid, true},
    {IEditController2::iid, true}, {IUnitInfo::iid, true},        {IConnectionPoint::iid, true},
    {IComponent::iid, false},      {IAudioProcessor::iid, false}, {IMidiMapping::iid, false},
    {IPlugView::iid, false},       {IPluginFactory::iid, false},
};

const FaceRow factoryFaces[] = {
    {FUnknown::iid, true},          {IPluginFactory::iid, true}, {IPluginFactory2::iid, true},
    {IPluginFactory3::iid, true},   {IPluginBase::iid, false},   {IComponent::iid, false},
    {IHostApplication::iid, false},
};

FUnknown* identity(FUnknown* object)
{
    void* unknown = nullptr;
    if (object->queryInterface(FUnknown::iid, &unknown) != kResultOk || !unknown)
    {
        return nullptr;
    }
    static_cast<FUnknown*>(unknown)->release();
    return static_cast<FUnknown*>(unknown);
}

template <size_t N> void checkFaces(FUnknown* object, const FaceRow (&rows)[N])
{
    FUnknown* self = identity(object);
    ASSERT_NE(nullptr, self) << "no FUnknown";
    const uint32 before = references(object);
    for (const FaceRow& row : rows)
    {
        SCOPED_TRACE(vst3host::describeIid(row.iid));
        void* face = reinterpret_cast<void*>(0x1);
        const tresult result = object->queryInterface(row.iid, &face);
        if (!row.offered)
        {
            EXPECT_RESULT(kNoInterface, result);
            EXPECT_EQ(nullptr, face);
            EXPECT_EQ(before, references(object)) << "a refusal changed the reference count";
            continue;
        }
        EXPECT_RESULT(kResultOk, result);
        ASSERT_NE(nullptr, face);
        auto* unknown = static_cast<FUnknown*>(face);
        EXPECT_EQ(before + 1, references(object)) << "queryInterface must add one reference";
        EXPECT_EQ(self, identity(unknown)) << "FUnknown differs when asked through this face";
        EXPECT_EQ(before, unknown->release());
    }
}

using InterfacesTest = HostTest;

TEST_F(InterfacesTest, Processor)
{
    auto processor = createProcessor();
    ASSERT_TRUE(processor);
    checkFaces(processor.get(), processorFaces);
}

TEST_F(InterfacesTest, InitializedProcessor)
{
    // Interfaces must not depend on the lifecycle state.
    auto processor = createProcessor();
    ASSERT_TRUE(processor);
    ASSERT_RESULT(kResultOk, processor->initialize(host->unknown()));
    checkFaces(processor.get(), processorFaces);
    EXPECT_RESULT(kResultOk, processor->terminate());
}

TEST_F(InterfacesTest, Controller)
{
    auto controller = createController();
    ASSERT_TRUE(controller);
    checkFaces(controller.get(), controllerFaces);
}

TEST_F(InterfacesTest, Factory)
{
    checkFaces(factory.get(), factoryFaces);
}

// Faces of one extension chain lead to the same object whichever face is asked.
TEST_F(InterfacesTest, ChainFacesReachTheSameObject)
{
    auto processor = createProcessor();
    ASSERT_TRUE(processor);
    auto base = queryFace<IPluginBase>(processor.get());
    ASSERT_TRUE(base);
    // initialize through IPluginBase, then buses through IComponent: one object.
    ASSERT_RESULT(kResultOk, base->initialize(host->unknown()));
    EXPECT_EQ(1, processor->getBusCount(kAudio, kInput));
    auto audio = queryFace<IAudioProcessor>(base.get());
    ASSERT_TRUE(audio);
    SpeakerArrangement arrangement = 0;
    EXPECT_RESULT(kResultOk, audio->getBusArrangement(kOutput, 0, arrangement));
    EXPECT_EQ(SpeakerArr::kStereo, arrangement);
    EXPECT_RESULT(kResultOk, processor->terminate());
}

} // namespace
} // namespace hosttest
