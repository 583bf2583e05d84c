// The host side itself: the knobs other host tests rely on must do what they say.
#include "host/componenthandler.h"
#include "host/hostapplication.h"
#include "host/interfacenames.h"
#include "host/memorystream.h"
#include "host/parameterchanges.h"
#include "host/results.h"
#include "vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{

using namespace Steinberg;
using namespace vst3host;

// Two declarations sharing an identifier would make hosts confuse them.
TEST(HostLibrary, EveryDeclaredInterfaceHasItsOwnIdentifier)
{
    size_t count = 0;
    const InterfaceEntry* entries = knownInterfaces(count);
    ASSERT_GT(count, 20u);
    std::set<std::string> seen;
    for (size_t i = 0; i < count; ++i)
    {
        SCOPED_TRACE(entries[i].name);
        // The set holds all 16 raw bytes, with the length given because an identifier may contain
        // zero bytes that would end a C string early. insert answers false in second when an equal
        // identifier is already there.
        EXPECT_TRUE(seen.insert(std::string(entries[i].iid, 16)).second) << "repeated iid";
        EXPECT_STREQ(entries[i].name, interfaceName(entries[i].iid));
    }
    EXPECT_EQ("IComponent", describeIid(Vst::IComponent::iid));
    // The thirteen bytes not listed are zero. An identifier outside the table must give null, not
    // some neighbouring name.
    const TUID unknown = {1, 2, 3};
    EXPECT_EQ(nullptr, interfaceName(unknown));
}

TEST(HostLibrary, StreamReadsAtAnOffsetInCappedChunks)
{
    auto stream = MemoryStream::make(std::vector<uint8>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The prefix puts three bytes ahead of the ten and leaves the position just after them, so the
    // first read below starts at value 0 and not inside the prefix.
    stream->prefix(3);
    stream->readLimit = 4;
    struct Row
    {
        int32 asked;
        int32 got;
        uint8 first;
    };
    // Ten bytes, six asked for each time, at most four delivered: 4, 4, then the 2 that are left,
    // then 0 at the end, still with kResultOk. A caller therefore has to look at the count and not
    // only at the result. The last row's first value is never compared.
    for (const Row& row : {Row{6, 4, 0}, Row{6, 4, 4}, Row{6, 2, 8}, Row{6, 0, 0}})
    {
        SCOPED_TRACE(row.got);
        uint8 buffer[8] = {};
        // Starting from -1 shows that the stream writes the count even when it is 0.
        int32 read = -1;
        EXPECT_EQ(kResultOk, stream->read(buffer, row.asked, &read)) << "short reads answer ok";
        EXPECT_EQ(row.got, read);
        if (row.got > 0)
        {
            EXPECT_EQ(row.first, buffer[0]);
        }
    }
    // Positions count the prefix: the end is 3 + 10 = 13, and five back from there is 8. The
    // refused seek to -1 must leave the stream at 8.
    int64 position = 0;
    EXPECT_EQ(kResultOk, stream->seek(0, IBStream::kIBSeekEnd, &position));
    EXPECT_EQ(13, position);
    EXPECT_EQ(kResultOk, stream->seek(-5, IBStream::kIBSeekCur, &position));
    EXPECT_EQ(8, position);
    EXPECT_EQ(kInvalidArgument, stream->seek(-1, IBStream::kIBSeekSet, &position));
    EXPECT_EQ(8, stream->position());
}

TEST(HostLibrary, StreamWritesFailOrFallShortOnRequest)
{
    uint8 bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto failing = MemoryStream::make();
    failing->writeMode = MemoryStream::WriteMode::fail;
    int32 written = -1;
    // A failing write still sets the count, to 0 in place of the -1 it held, and stores nothing.
    EXPECT_EQ(kResultFalse, failing->write(bytes, 8, &written));
    EXPECT_EQ(0, written);
    EXPECT_TRUE(failing->bytes().empty());

    auto partial = MemoryStream::make();
    partial->prefix(2);
    partial->writeMode = MemoryStream::WriteMode::partial;
    partial->writeLimit = 3;
    // Only three of the eight bytes are taken, yet the answer is kResultOk, so the count alone
    // reveals the loss. bytesFrom(2) skips the prefix.
    EXPECT_EQ(kResultOk, partial->write(bytes, 8, &written));
    EXPECT_EQ(3, written);
    EXPECT_EQ((std::vector<uint8>{1, 2, 3}), partial->bytesFrom(2));
}

TEST(HostLibrary, InputChangesFromATable)
{
    // Each entry is a parameter id followed by its points as {sample offset, value}, so id 101
    // gets two points and id 120 one.
    auto changes = ParameterChanges::make(
        std::vector<ParameterChanges::Change>{{101, {{0, 0.5}, {64, 1.0}}}, {120, {{3, 0.0}}}});
    ASSERT_EQ(2, changes->getParameterCount());
    Vst::IParamValueQueue* queue = changes->getParameterData(0);
    ASSERT_NE(nullptr, queue);
    EXPECT_EQ(101u, queue->getParameterId());
    EXPECT_EQ(2, queue->getPointCount());
    int32 offset = -1;
    Vst::ParamValue value = -1;
    EXPECT_EQ(kResultOk, queue->getPoint(1, offset, value));
    EXPECT_EQ(64, offset);
    EXPECT_EQ(1.0, value);
    // Index 2 is one past the last point here and one past the last queue in the next check; the
    // queue answers kResultFalse, the list null.
    EXPECT_EQ(kResultFalse, queue->getPoint(2, offset, value));
    EXPECT_EQ(nullptr, changes->getParameterData(2));

    // Id 120 does have a point at index 0, so the refusal comes from the switch alone. The offset
    // stays -1 because a failing getPoint leaves its output untouched.
    changes->setGetPointFails(true);
    offset = -1;
    EXPECT_EQ(kResultFalse, changes->getParameterData(1)->getPoint(0, offset, value));
    EXPECT_EQ(-1, offset);
    // The count still says 2 while the queues are null, which lets a test present a list whose
    // count promises more than it delivers.
    changes->nullQueues = true;
    EXPECT_EQ(nullptr, changes->getParameterData(0));
    EXPECT_EQ(2, changes->getParameterCount());
}

TEST(HostLibrary, OutputChangesRecordWhatTheProcessorAdds)
{
    // The two limits are the number of queues and the number of points in each queue; both are
    // reached below.
    auto changes = ParameterChanges::make(std::vector<ParameterChanges::Change>{}, 2, 2);
    changes->refusedIds = {203};
    int32 index = -1;
    Vst::IParamValueQueue* a = changes->addParameterData(200, index);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(0, index);
    EXPECT_EQ(a, changes->addParameterData(200, index)) << "one queue per id";
    // A refused id takes no slot: 201 is still accepted after it, and only then are both queues
    // used, so 202 finds no room.
    EXPECT_EQ(nullptr, changes->addParameterData(203, index));
    EXPECT_NE(nullptr, changes->addParameterData(201, index));
    EXPECT_EQ(nullptr, changes->addParameterData(202, index)) << "full";

    // The queue goes from (10, 0.5) to (0, 0.25), (10, 0.5), then to (0, 0.25), (10, 0.75).
    // Replacing needs no free place, but a third offset does and is refused.
    int32 at = -1;
    EXPECT_EQ(kResultOk, a->addPoint(10, 0.5, at));
    EXPECT_EQ(kResultOk, a->addPoint(0, 0.25, at));
    EXPECT_EQ(0, at) << "points stay ordered by offset";
    EXPECT_EQ(kResultOk, a->addPoint(10, 0.75, at));
    EXPECT_EQ(1, at) << "the same offset replaces";
    EXPECT_EQ(kResultFalse, a->addPoint(20, 1.0, at)) << "full";
    ASSERT_EQ(2u, changes->find(200)->points().size());
    EXPECT_EQ(0.75, changes->find(200)->points()[1].value);

    using Record = ParameterChanges::Record;
    const auto& records = changes->records();
    // Five addParameterData calls and four addPoint calls, refused ones included, in one list in
    // call order. Index 2 is the refusal of 203 and index 8 the point at offset 20.
    ASSERT_EQ(9u, records.size());
    EXPECT_EQ(Record::addParameterData, records[2].kind);
    EXPECT_EQ(203u, records[2].id);
    EXPECT_FALSE(records[2].accepted);
    EXPECT_EQ(Record::addPoint, records[8].kind);
    EXPECT_FALSE(records[8].accepted);
}

TEST(HostLibrary, HostApplicationCreatesMessagesOnlyWhenCidIsIid)
{
    auto host = HostApplication::make();
    String128 name = {};
    EXPECT_EQ(kResultOk, host->getName(name));
    EXPECT_EQ(std::u16string(u"vst3host"), std::u16string(name));

    struct Row
    {
        const char* name;
        const TUID& cid;
        const TUID& iid;
        bool creates;
    };
    const Row rows[] = {
        {"message", Vst::IMessage::iid, Vst::IMessage::iid, true},
        {"attribute list", Vst::IAttributeList::iid, Vst::IAttributeList::iid, true},
        {"message as FUnknown", Vst::IMessage::iid, FUnknown::iid, false},
        {"component", Vst::IComponent::iid, Vst::IComponent::iid, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A non-null start value proves that a refusal resets the pointer to null; the value is
        // never dereferenced.
        void* object = reinterpret_cast<void*>(0x1);
        TUID cid;
        TUID iid;
        // createInstance takes its identifiers as non-const arrays, so the constants are copied
        // into local ones.
        std::memcpy(cid, row.cid, 16);
        std::memcpy(iid, row.iid, 16);
        const tresult result = host->createInstance(cid, iid, &object);
        EXPECT_EQ(row.creates ? kResultOk : kNoInterface, result);
        EXPECT_EQ(row.creates, object != nullptr);
        if (object)
        {
            // queryInterface adds a reference, which the first release gives back. The second must
            // then reach 0, showing that createInstance handed over exactly one reference.
            void* again = nullptr;
            EXPECT_EQ(kResultOk, static_cast<FUnknown*>(object)->queryInterface(row.iid, &again));
            EXPECT_EQ(object, again);
            static_cast<FUnknown*>(again)->release();
            EXPECT_EQ(0u, static_cast<FUnknown*>(object)->release());
        }
    }
}

TEST(HostLibrary, MessageAttributesKeepTheirTypes)
{
    auto message = Message::make();
    message->setMessageID("indicators");
    EXPECT_STREQ("indicators", message->getMessageID());
    Vst::IAttributeList* list = message->getAttributes();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(kResultOk, list->setInt("mode", 2));
    EXPECT_EQ(kResultOk, list->setString("text", u"abcdef"));
    int64 number = 0;
    EXPECT_EQ(kResultOk, list->getInt("mode", number));
    EXPECT_EQ(2, number);
    double real = 0;
    EXPECT_EQ(kResultFalse, list->getFloat("mode", real)) << "an int is no float";
    // The size passed is in bytes, not characters: four TChar of two bytes make 8, room for "abc"
    // and the terminator.
    TChar text[4];
    EXPECT_EQ(kResultOk, list->getString("text", text, sizeof(text)));
    EXPECT_EQ(std::u16string(u"abc"), std::u16string(text)) << "cut to the buffer, terminated";
}

TEST(HostLibrary, HandlerRecordsInOrderWithItsAnswers)
{
    auto handler = ComponentHandler::make();
    // The function is asked for each event, and what it returns becomes both the answer to the
    // caller and the result kept in the event, as the last check shows.
    handler->answer = [](const ComponentHandler::Event& event) {
        return event.kind == ComponentHandler::Event::restartComponent ? kNotImplemented
                                                                       : kResultOk;
    };
    EXPECT_EQ(kResultOk, handler->beginEdit(102));
    EXPECT_EQ(kResultOk, handler->performEdit(102, 0.5));
    EXPECT_EQ(kResultOk, handler->endEdit(102));
    EXPECT_EQ(kNotImplemented, handler->restartComponent(Vst::kIoChanged));
    std::vector<std::string> seen;
    for (const auto& event : handler->events())
    {
        seen.push_back(describe(event));
    }
    EXPECT_EQ((std::vector<std::string>{"beginEdit(102)", "performEdit(102, 0.5)", "endEdit(102)",
                                        "restartComponent(0x2)"}),
              seen);
    EXPECT_EQ(kNotImplemented, handler->events().back().result);
}

TEST(HostLibrary, ResultNames)
{
    // kResultTrue and kResultOk are the same value, so only one of the names can come out.
    EXPECT_EQ("kResultOk (0)", describeResult(kResultTrue));
    // The number is built from the constant because its value differs between COM-compatible and
    // other platforms.
    EXPECT_EQ("kInvalidArgument (" + std::to_string(kInvalidArgument) + ")",
              describeResult(kInvalidArgument));
    EXPECT_EQ("unknown result (42)", describeResult(42));
    // EXPECT_RESULT and ASSERT_RESULT in hosttest.h pass only when this text is empty, so a match
    // must produce none.
    EXPECT_EQ("", checkResult("f", kResultOk, kResultOk));
    EXPECT_EQ("f answered kResultFalse (1), expected kResultOk (0)", // the same on every platform
              checkResult("f", kResultFalse, kResultOk));
}

} // namespace
