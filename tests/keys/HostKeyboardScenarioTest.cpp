/*
 * Checks how typed-key text is turned into single key changes, and how a scenario containing such
 * text and offset lines is parsed, timed and refused when malformed.
 */
#include "host/Keyboard.h"
#include "host/LineReader.h"
#include "host/Scenario.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using simhost::KeyChange;

TEST(HostKeyboard, TypedKeysBecomePressesAndReleasesInOrder) {
    const auto changes = simhost::ParseTypedKeys("a{CTRL+SHIFT+T}{+CTRL}{-CTRL}");
    // A chord presses its modifiers in the order written, then the key, and releases everything in
    // reverse. The + and - forms give a press or a release alone.
    const std::vector<std::pair<int, bool>> expected = {
        {0x1E, true},  {0x1E, false}, {0x1D, true},  {0x2A, true}, {0x14, true},
        {0x14, false}, {0x2A, false}, {0x1D, false}, {0x1D, true}, {0x1D, false}};
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].code, expected[i].first) << i;
        EXPECT_EQ(changes[i].pressed, expected[i].second) << i;
    }
    // An unknown name, a chord without its key, a missing closing brace and a character that
    // cannot be typed.
    for (const char* bad : {"{NOSUCHKEY}", "{CTRL+}", "{F1", "a#"})
        EXPECT_THROW(simhost::ParseTypedKeys(bad), std::invalid_argument) << bad;
}

TEST(HostKeyboard, ScenarioChecksTypedKeysAndOffsetsAndWaitsForTheTyping) {
    const simhost::Scenario s = simhost::ParseScenario("t.scenario", "panel Panels\\x.panel\n"
                                                                     "offset 0x7B80 1\n"
                                                                     "at 2 type \"AB\"\n"
                                                                     "at 3 offset 0x7B80 0\n"
                                                                     "expect offset 0x7B91 1\n");
    ASSERT_EQ(s.settings.size(), 1u);
    EXPECT_EQ(s.settings[0].kind, simhost::Setting::Offset);
    EXPECT_EQ(s.settings[0].token, 0x7B80);
    // Typing AB from second 2 takes four frames and outlasts the action at 3, so the count is 7.
    EXPECT_EQ(s.FrameCount(), 2 + 4 + 1) << "four key changes, one per frame";
    ASSERT_EQ(s.expectations.size(), 1u);
    EXPECT_EQ(s.expectations[0].kind, simhost::Expectation::Offset);

    // A bad key name is found at parsing, not at run time. The others are an offset above 0xFFFF,
    // a value above one byte and an expectation without a value.
    for (const char* bad : {"panel p\nat 1 type \"{BAD}\"\n", "panel p\noffset 0x10000 1\n",
                            "panel p\noffset 1 256\n", "panel p\nexpect offset 5\n"})
        EXPECT_THROW(simhost::ParseScenario("t.scenario", bad), simhost::FormatError) << bad;
}

} // namespace
