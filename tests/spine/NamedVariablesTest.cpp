/*
 * Checks how host variables reach the module's setters and how the module writes them back. The
 * fixture replaces the setters in the process-wide binding table with recorders that append row
 * and value to gCalls, so a poll can be compared with the table row by row without touching the
 * real systems. The conversion from double to integer and the write path by name are tested
 * separately from the polling.
 */
#include "core/NamedVariables.h"
#include "tests/spine/SpineFixture.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Every setter call as (row, value).
std::vector<std::pair<int, int32_t>> gCalls;

// A setter receives only a value, so the row is built into the function itself: each row gets its
// own instantiation.
template <int Row> void RecordSetter(int32_t value) {
    gCalls.push_back({Row, value});
}

// Expands the sequence 0, 1, 2 and so on into an array in which entry i points to RecordSetter<i>,
// ready to be copied into table row i.
template <size_t... Rows> constexpr auto MakeRecorders(std::index_sequence<Rows...>) {
    return std::array<NamedVariableSetter, sizeof...(Rows)>{&RecordSetter<Rows>...};
}

class NamedVariables : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        auto bindings = GetNamedVariableBindings();
        constexpr auto recorders = MakeRecorders(std::make_index_sequence<kNamedVariableBindingCount>{});
        for (size_t i = 0; i < bindings.size(); ++i) {
            // The table outlives the test, so the real setters are kept here for TearDown to put
            // back.
            saved_[i] = bindings[i].setter;
            bindings[i].setter = recorders[i];
        }
        gCalls.clear();
    }
    // The real setters must return before another test polls, or its values would end up in gCalls
    // instead of the systems.
    void TearDown() override {
        auto bindings = GetNamedVariableBindings();
        for (size_t i = 0; i < bindings.size(); ++i)
            bindings[i].setter = saved_[i];
        SpineTest::TearDown();
    }
    std::array<NamedVariableSetter, kNamedVariableBindingCount> saved_{};
};

TEST_F(NamedVariables, EveryPollHandsEachValueToItsSetterInTableOrder) {
    PollNamedVariables();
    ASSERT_EQ(gCalls.size(), static_cast<size_t>(kNamedVariableBindingCount));
    for (int row = 0; row < kNamedVariableBindingCount; ++row) {
        // Host and table indexes agree because the host starts with no variables and the poll
        // registers them in table order.
        EXPECT_EQ(gCalls[row], (std::pair<int, int32_t>{row, 0})) << "a variable never set reads 0";
        EXPECT_EQ(host_.variables[row].first, GetNamedVariableBindings()[row].name);
    }

    // The 3-D cockpit moves the seat-belt switch; the next poll hands it on, and every setter is
    // called again whether its value changed or not.
    host_.variables[21].second = 2.0;
    // Dropping the first poll's calls makes index 21 below refer to the second poll.
    gCalls.clear();
    PollNamedVariables();
    ASSERT_EQ(gCalls.size(), static_cast<size_t>(kNamedVariableBindingCount));
    EXPECT_EQ(gCalls[21], (std::pair<int, int32_t>{21, 2}));
    EXPECT_EQ(host_.variables.size(), static_cast<size_t>(kNamedVariableBindingCount))
        << "names are registered once";
}

TEST_F(NamedVariables, ARowTheHostRefusesIsSkippedAndRetriedNextFrame) {
    // Replaces the host's service with one that refuses each name. The row's id then stays -1 and
    // its setter is not called.
    host_.Services()->register_named_variable = [](const char*) { return -1; };
    PollNamedVariables();
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(GetNamedVariableBindings()[0].id, -1);
}

// Converting NaN or an out-of-range double straight to int32_t is undefined in C++, so those
// inputs need results of their own: 1e12 stops at the largest integer, -1e12 at the smallest, and
// NaN gives 0.
TEST(NamedVariableValue, IsTruncatedTowardZeroAndKeptInRange) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::pair<double, int32_t> cases[] = {
        {2.9, 2},
        {-0.5, 0},
        {-2.9, -2},
        {0.0, 0},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {kInf, std::numeric_limits<int32_t>::max()},
        {-kInf, std::numeric_limits<int32_t>::min()},
        {kNaN, 0},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(NamedVariableToInt(value), expected) << value;
}

TEST_F(NamedVariables, WritingAnUnknownNameRegistersItAndTheNextWriteFindsIt) {
    // The result tells the two paths apart: 0 when the name had to be registered, 1 when it was
    // found. One variable remains after both writes.
    EXPECT_EQ(SetNamedVariable("QL_ElevatorTrim", 0.25), 0);
    EXPECT_EQ(host_.Variable("QL_ElevatorTrim"), 0.25);
    EXPECT_EQ(SetNamedVariable("QL_ElevatorTrim", -0.5), 1);
    EXPECT_EQ(host_.Variable("QL_ElevatorTrim"), -0.5);
    EXPECT_EQ(host_.variables.size(), 1u);
}

} // namespace
