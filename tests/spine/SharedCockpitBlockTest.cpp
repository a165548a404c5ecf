/*
 * Checks the shared cockpit block as a memory layout and as something readers find by name. Writes
 * go through the struct's fields and are read back at fixed byte offsets through the bound
 * pointer, so a moved or resized field shows at once. The other tests follow the block's
 * availability: the module's connect registers it, the System gauge's pre-install binds it for the
 * displays, and the last disconnect withdraws it.
 */
#include "core/SharedCockpitBlock.h"
#include "core/SystemObject.h"
#include "tests/spine/SpineFixture.h"

#include <cstring>
#include <functional>

namespace {

using SharedBlock = SpineTest;

// Copies the bytes instead of casting the pointer, so the read depends on neither alignment nor
// the field's declared type.
int32_t WordAt(const void* block, size_t offset) {
    int32_t word;
    std::memcpy(&word, static_cast<const char*>(block) + offset, sizeof word);
    return word;
}

float FloatAt(const void* block, size_t offset) {
    float value;
    std::memcpy(&value, static_cast<const char*>(block) + offset, sizeof value);
    return value;
}

// Another reader of the block (the standby module's role) finds each word at its byte offset
// through the host's bind service.
TEST_F(SharedBlock, AReaderBindingByNameFindsEveryWordAtItsOffset) {
    ConnectModule(baro_);
    BindRecord record{};
    // The host looks the name up and fills in the record's pointer, which stays null when nothing
    // is registered.
    host_.Services()->bind_block(&record, "Runo_SHARED_DATA");
    ASSERT_NE(record.pointer, nullptr);
    const void* bound = record.pointer;

    SharedCockpitBlock& b = gSharedCockpitBlock;
    const struct {
        size_t offset;
        std::function<void()> write;
        int32_t expected;
    } words[] = {
        {0x14, [&] { b.BaroFormat = 1; }, 1},          {0x18, [&] { b.BaroStandard = 1; }, 1},
        {0x1C, [&] { b.MachSelected = 7; }, 7},        {0x34, [&] { b.NdMode = 2; }, 2},
        {0x40, [&] { b.CourseNeedleShown = 3; }, 3},   {0x54, [&] { b.PlanCentreIndex = 42; }, 42},
        {0x58, [&] { b.MainModuleActive = 1; }, 1},    {0x5C, [&] { b.PanelLit = 1; }, 1},
        {0x74, [&] { b.AirportLayer = 5; }, 5},        {0x78, [&] { b.LsShown = 1; }, 1},
        {0x7C, [&] { b.ChronoElapsed = 3600; }, 3600}, {0x80, [&] { b.ChronoState = 2; }, 2},
        {0x84, [&] { b.AthrActive = 1; }, 1},
    };
    for (const auto& word : words) {
        // Each write is read back before the next one, so a mismatch names the offset of the field
        // just written.
        word.write();
        EXPECT_EQ(WordAt(bound, word.offset), word.expected) << "offset 0x" << std::hex << word.offset;
    }
    b.PfdBrightness = 0.5f;
    b.SdBrightness = 0.25f;
    b.NdRangeNm = 40.0f;
    // These values are exact in binary floating point, so a plain equality check is enough.
    EXPECT_EQ(FloatAt(bound, 0x00), 0.5f);
    EXPECT_EQ(FloatAt(bound, 0x0C), 0.25f);
    EXPECT_EQ(FloatAt(bound, 0x38), 40.0f);
    // The last word starts at 0x84 = 132 and takes 4 bytes, which gives 136.
    EXPECT_EQ(sizeof(SharedCockpitBlock), 136u);
}

// Panels use the module's storage at once; displays see the block only once the System gauge bound it.
TEST_F(SharedBlock, DisplaysSeeTheBlockOnlyOnceTheSystemGaugeBoundIt) {
    // System connects before the block exists, and connecting alone binds nothing.
    gSystemGauge.callback(&gSystemGauge, SERVICE_CONNECT, 0);
    ConnectModule(baro_);
    gSharedCockpitBlock.BaroFormat = 1;
    EXPECT_EQ(GetSharedCockpitBlock(), nullptr);

    gSystemGauge.callback(&gSystemGauge, SERVICE_PRE_INSTALL, 0);
    ASSERT_EQ(GetSharedCockpitBlock(), &gSharedCockpitBlock);
    EXPECT_EQ(GetSharedCockpitBlock()->BaroFormat, 1);
}

TEST_F(SharedBlock, TheLastDisconnectWithdrawsTheBlockFromOtherReaders) {
    ConnectModule(baro_);
    Call(baro_, SERVICE_DISCONNECT);
    BindRecord record{};
    host_.Services()->bind_block(&record, "Runo_SHARED_DATA");
    EXPECT_EQ(record.pointer, nullptr);
}

} // namespace
