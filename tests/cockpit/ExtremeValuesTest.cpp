// The whole module, every window open and powered, while each value it reads from the simulator is
// pushed to an extreme for a few frames: every token and calculator expression the gauges asked for
// while coming up, and every token of the host's name table. The module must neither hang (each case
// runs a bounded number of frames), crash nor, in the sanitizer build, do anything undefined, and it
// must still be running normally once the values are back.
#include "core/GlobalObjects.h"
#include "fmgc/Fmgc.h"
#include "host/Picture.h"
#include "host/SimState.h"
#include "mcdu/McduDisplay.h"
#include "tests/cockpit/CockpitFixture.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t kGenerator1Token = 761;
constexpr int kFramesPerValue = 2;
constexpr int kFramesAllAtOnce = 5;

struct Extreme {
    const char* name;
    double value;
};

void PrintTo(const Extreme& extreme, std::ostream* os) {
    *os << extreme.name;
}

class ExtremeValues : public Cockpit, public ::testing::WithParamInterface<Extreme> {
protected:
    // The module up with every window shown and power on the buses, so that every gauge draws.
    void StartEverythingShown() {
        Start();
        for (const simhost::WindowDefinition& window : Host().Panel().windows)
            if (!Host().IsWindowShown(window.id)) Host().OpenWindow(window.id);
        Host().State().SetToken(kGenerator1Token, 28.0); // engine 1's generator on the buses
        RunFrames(40);
        for (const simhost::WindowDefinition& window : Host().Panel().windows) litBefore_.push_back(LitPixels(window));
    }

    std::size_t LitPixels(const simhost::WindowDefinition& window) {
        const simhost::Picture picture = simhost::ComposeWindow(window.width, window.height, Host().WindowGauges(window.id));
        std::size_t lit = 0;
        for (uint32_t pixel : picture.pixels) lit += (pixel & 0xFFFFFFu) != 0;
        return lit;
    }

    std::vector<int32_t> TokensToDrive() {
        std::set<int32_t> ids = Host().State().TokensRead();
        for (const auto& [name, id] : simhost::SimState::TokenNames()) ids.insert(id);
        return {ids.begin(), ids.end()};
    }

    // A token back to what it held, or to the 0 an unknown one reads as.
    void Restore(int32_t id, const std::optional<simhost::TokenValue>& before) {
        simhost::SimState& state = Host().State();
        if (!before) {
            state.SetToken(id, 0.0);
        } else if (before->type == TOKEN_TEXT) {
            state.SetTokenText(id, before->text);
        } else {
            state.SetToken(id, before->type == TOKEN_INT ? double(before->integer) : before->number);
        }
    }

    // The module still serves its gauges and draws them: with the values back, every window shows
    // at least half of what it showed before.
    void ExpectStillRunning() {
        RunFrames(5);
        EXPECT_TRUE(Host().IsRunning());
        ASSERT_NE(gFmgc, nullptr);
        ASSERT_NE(gMcduDisplay, nullptr);
        const std::vector<simhost::WindowDefinition>& windows = Host().Panel().windows;
        for (std::size_t i = 0; i < windows.size(); ++i)
            EXPECT_GE(LitPixels(windows[i]) * 2, litBefore_[i]) << "window " << windows[i].id << " " << windows[i].title;
    }

    std::vector<std::size_t> litBefore_;
};

TEST_P(ExtremeValues, EachTokenAloneThenAllAtOnce) {
    StartEverythingShown();
    const double extreme = GetParam().value;
    simhost::SimState& state = Host().State();
    const std::vector<int32_t> ids = TokensToDrive();
    ASSERT_GT(state.TokensRead().size(), 50u) << "the module reads its tokens through the host";

    for (int32_t id : ids) {
        SCOPED_TRACE("token " + std::to_string(id));
        const std::optional<simhost::TokenValue> before =
            state.HasToken(id) ? std::optional<simhost::TokenValue>(state.Token(id)) : std::nullopt;
        state.SetToken(id, extreme);
        RunFrames(kFramesPerValue);
        Restore(id, before);
    }
    ExpectStillRunning();

    std::vector<std::optional<simhost::TokenValue>> before;
    for (int32_t id : ids) {
        before.push_back(state.HasToken(id) ? std::optional<simhost::TokenValue>(state.Token(id)) : std::nullopt);
        state.SetToken(id, extreme);
    }
    RunFrames(kFramesAllAtOnce);
    for (std::size_t i = 0; i < ids.size(); ++i) Restore(ids[i], before[i]);
    ExpectStillRunning();
}

TEST_P(ExtremeValues, EachExpressionAloneThenAllAtOnce) {
    StartEverythingShown();
    const double extreme = GetParam().value;
    simhost::SimState& state = Host().State();
    const std::vector<std::string> codes(state.ExpressionsRead().begin(), state.ExpressionsRead().end());
    ASSERT_FALSE(codes.empty()) << "the module reads calculator expressions through the host";

    auto restore = [&](const std::string& code, const std::optional<simhost::ExpressionValue>& value) {
        if (value && value->text[0]) state.SetExpressionText(code, value->text);
        state.SetExpression(code, value ? value->number : 0.0);
    };
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        const std::optional<simhost::ExpressionValue> before = state.Expression(code);
        state.SetExpression(code, extreme);
        RunFrames(kFramesPerValue);
        restore(code, before);
    }
    ExpectStillRunning();

    std::vector<std::optional<simhost::ExpressionValue>> before;
    for (const std::string& code : codes) {
        before.push_back(state.Expression(code));
        state.SetExpression(code, extreme);
    }
    RunFrames(kFramesAllAtOnce);
    for (std::size_t i = 0; i < codes.size(); ++i) restore(codes[i], before[i]);
    ExpectStillRunning();
}

const Extreme kExtremes[] = {
    {"Huge", 1e300},
    {"HugeNegative", -1e300},
    {"BeyondInt32", 3e9},
    {"BeyondInt32Negative", -3e9},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN()},
    {"Infinity", std::numeric_limits<double>::infinity()},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity()},
    {"Zero", 0.0},
};

INSTANTIATE_TEST_SUITE_P(Cockpit, ExtremeValues, ::testing::ValuesIn(kExtremes),
                         [](const ::testing::TestParamInfo<Extreme>& info) { return std::string(info.param.name); });

} // namespace
