/*
 * Checks the table of keyboard commands: its default rows, the assignments read from the
 * preferences, the search for a pressed key, and the dispatch of a command by id. Row number and
 * id are separate: preferences and GetKeyCommand go by row, DispatchKeyCommand by id. Loading
 * changes the table for the whole process, which is why the fixture resets it around each test.
 */
#include "tests/keys/KeysFixture.h"

#include "platform/input/KeyCodes.h"

namespace key = plat::input::key;

namespace {

using KeyCommands = KeysTest;

// Rows whose ids differ from their row number, and a sample of defaults.
TEST_F(KeyCommands, TableHoldsTheRowsInMatchingOrderWithTheirDefaults) {
    // Valid rows run from 0 to 58; the numbers on either side give a null pointer.
    ASSERT_EQ(GetKeyCommandCount(), 59);
    EXPECT_EQ(GetKeyCommand(-1), nullptr);
    EXPECT_EQ(GetKeyCommand(59), nullptr);
    struct Row {
        int row;
        int32_t id;
        const char* name;
        int32_t modifier;
        int32_t key;
    };
    // From row 15 on, ids and rows part: row 15 has id 40, and rows 16 and 17 hold ids 25 and 24.
    // A modifier and key of 0 mean the command has no default key.
    const Row rows[] = {
        {0, 0, "T.O CONFIG", kModifierShiftCtrl, key::T},
        {2, 2, "Reset Flight", kModifierShiftCtrl, key::R},
        {7, 7, "[MCDU] DATA Key", kModifierCtrl, key::A},
        {12, 12, "[MCDU] NEXT PAGE Key", kModifierCtrl, 0xD1},
        {15, 40, "[FCU] Toggle Barometric Setting", kModifierShiftCtrl, key::B},
        {16, 25, "[FCU] Decrease Speed/Mach", kModifierCtrl, 0x4F},
        {17, 24, "[FCU] Increase Speed/Mach", kModifierCtrl, 0x50},
        {18, 27, "[FCU] Decrease Speed/Mach Quickly", 0, 0},
        {25, 32, "[FCU] Increase Altitude", kModifierCtrl, 0x48},
        {29, 36, "[FCU] Increase V/S", kModifierCtrl, 0x4D},
        {32, 41, "[FCU] Speed Selected (Pull speed knob)", kModifierShiftCtrl, 0x3F},
        {37, 46, "[FCU] Managed Climb/Descent (Push altitude knob)", kModifierShiftCtrl, 0x44},
        {38, 47, "[FCU] V/S Mode (Pull V/S knob)", kModifierShiftCtrl, 0x57},
        {39, 48, "[FCU] Level Off (Push V/S knob)", kModifierShiftCtrl, 0x58},
        {44, 53, "[EFIS] Show/Hide Constraints on ND", 0, 0},
        {58, 67, "[ECAM] Circuit Breaker Page (CB)", 0, 0},
    };
    for (const Row& r : rows) {
        const KeyCommand* command = GetKeyCommand(r.row);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->id, r.id) << "row " << r.row;
        EXPECT_STREQ(command->name, r.name);
        EXPECT_EQ(command->modifier, r.modifier) << r.name;
        EXPECT_EQ(command->key, r.key) << r.name;
    }
}

TEST_F(KeyCommands, AssignmentsChangeARowOnlyWhenBothValuesArePresent) {
    WritePreferences("[Keys]\n"
                     "Command.00-Key=30\n"                          // only the key
                     "Command.01-Modifier=1\n"                      // only the modifier
                     "Command.03-Modifier=1\nCommand.03-Key=0x20\n" // a key that does not scan as decimal: 0
                     "command.07-modifier=0\ncommand.07-key=59\n"   // case-insensitive
                     "Command.09-Modifier=7\nCommand.09-Key=31\n"
                     "Command.58-Modifier=2\nCommand.58-Key=46\n"
                     "Command.10-Modifier=abc\nCommand.10-Key=22\n");
    // The table changes only here; writing the file alone has no effect on it.
    LoadKeyAssignments(PreferencesPath());
    struct Expect {
        int row;
        int32_t modifier, key;
    };
    // Rows 0, 1 and 10 keep their defaults, as a value that is absent or is no number leaves the
    // whole row alone. In row 3 the scan of 0x20 stops at the x and gives 0, which counts as
    // present and leaves the row without a key. Row 9 keeps the 7 as it is; range is a matter for
    // matching.
    for (const Expect& e : {Expect{0, kModifierShiftCtrl, key::T}, Expect{1, kModifierShiftCtrl, key::F},
                            Expect{3, kModifierShift, 0}, Expect{7, kModifierNone, 59}, Expect{9, 7, 31},
                            Expect{58, kModifierCtrl, 46}, Expect{10, kModifierCtrl, key::U}}) {
        EXPECT_EQ(GetKeyCommand(e.row)->modifier, e.modifier) << "row " << e.row;
        EXPECT_EQ(GetKeyCommand(e.row)->key, e.key) << "row " << e.row;
    }
}

TEST_F(KeyCommands, MatchingTakesTheFirstRowAndNeverAModifierOutOfRange) {
    WritePreferences("[Keys]\n"
                     "Command.04-Modifier=2\nCommand.04-Key=30\n" // DIR on Ctrl+A, before DATA's row 7
                     "Command.50-Modifier=7\nCommand.50-Key=31\n"
                     "Command.51-Modifier=-1\nCommand.51-Key=31\n");
    LoadKeyAssignments(PreferencesPath());
    // The flags are indexed by modifier value, so index 2 is Ctrl and index 0 means no modifier.
    bool ctrl[kModifierCount] = {false, false, true, false, false};
    // With every flag set, no valid modifier can be the cause of a failed match below; only the
    // range check can.
    bool all[kModifierCount] = {true, true, true, true, true};
    ASSERT_NE(FindKeyCommand(ctrl, key::A), nullptr);
    // Rows 4 and 7 both fit Ctrl+A now, and the lower row wins.
    EXPECT_EQ(FindKeyCommand(ctrl, key::A)->id, 4);
    EXPECT_EQ(FindKeyCommand(all, key::S), nullptr) << "modifiers 7 and -1 never match";
    EXPECT_EQ(FindKeyCommand(all, 0), nullptr) << "an unassigned row is not a key";
    bool none[kModifierCount] = {true, false, false, false, false};
    // DATA still has this key, but it asks for Ctrl.
    EXPECT_EQ(FindKeyCommand(none, key::A), nullptr);
}

TEST_F(KeyCommands, BaroCommandClicksAndTogglesTheUnitWithoutABaroGauge) {
    // The unit is kept in the shared block, so it goes from 1 to 0 and back to 1 though no gauge
    // exists to handle the command.
    gSharedCockpitBlock.BaroFormat = 1;
    DispatchKeyCommand(40, 0);
    EXPECT_EQ(gSharedCockpitBlock.BaroFormat, 0);
    DispatchKeyCommand(40, 0);
    EXPECT_EQ(gSharedCockpitBlock.BaroFormat, 1);
    EXPECT_EQ(clicks_.played, (std::vector<std::string>{"switch", "switch"}));
}

// Every id, and ids outside the range, with no object present: nothing may crash, nothing is sent.
TEST_F(KeyCommands, EveryCommandIsSafeWithoutItsObjects) {
    gCockpitSoundPlayer = nullptr;
    // The list takes ids from both ends of the range and around its inner steps. Ids 15 to 23 are
    // the ones that simulator events map to, and 68 is one past the last row's id.
    for (int32_t id :
         {-1, 0, 1, 2, 3, 14, 15, 18, 19, 21, 22, 23, 24, 39, 40, 41, 48, 49, 53, 54, 67, 68, 1000})
        DispatchKeyCommand(id, 0);
    EXPECT_EQ(host_.Events().Count(simhost::EventKind::Key, ""), 0);
}

} // namespace
