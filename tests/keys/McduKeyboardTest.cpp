/*
 * Runs the MCDU keyboard against a fake keyboard back end and a real McduDisplay, and reads the
 * outcome from the scratchpad and the current page. Key changes are fed to the back end and take
 * effect at the next McduKeyboard::Poll(), which types at most one character. A test chooses its
 * modifier and lock key first, then calls Start(), then types. Turning capture on or off gives up
 * the device, and a later poll takes it back.
 */
#include "tests/keys/KeysFixture.h"

#include "module/McduKeyboard.h"
#include "mcdu/McduDisplay.h"
#include "platform/input/Keyboard.h"
#include "platform/input/KeyboardBackEnd.h"
#include "tests/display/DisplayHost.h"

#include <memory>

namespace key = plat::input::key;
namespace backend = plat::input::backend;

namespace {

class McduKeyboardTest : public KeysTest {
protected:
    // The fake environment is installed before the display is created in it.
    void SetUp() override {
        KeysTest::SetUp();
        InstallFakeEnvironment();
        mcdu_ = std::make_unique<McduDisplay>();
    }
    // The keyboard is released while the display it types into still exists; the environment goes
    // only after both.
    void TearDown() override {
        McduKeyboard::Release();
        mcdu_.reset();
        gMcduDisplay = nullptr;
        RemoveFakeEnvironment();
        KeysTest::TearDown();
    }

    void Settings(int modifier, int locker) {
        SetMCDUKeyModifier(modifier);
        SetMCDUKeyLocker(locker);
    }
    void Start() { ASSERT_EQ(McduKeyboard::Initialize(), 1); }

    // One poll with these key changes buffered since the last.
    void Poll(std::initializer_list<plat::input::KeyEvent> changes) {
        for (const auto& change : changes)
            backend::Feed(change.code, change.pressed);
        McduKeyboard::Poll();
    }
    // Typed the way the host types: one change per frame, one poll per frame.
    void Type(const std::string& keys) {
        // The keys are queued and fed one change at a time. Fed all at once before a single poll,
        // they would yield just one character.
        host_.Keyboard().Type(keys);
        while (host_.Keyboard().Pending()) {
            host_.Keyboard().FeedNext();
            McduKeyboard::Poll();
        }
    }
    std::wstring Scratchpad() const { return std::wstring(mcdu_->GetScratchpad()); }

    static plat::input::KeyEvent Down(plat::input::KeyCode code) { return {code, true}; }
    static plat::input::KeyEvent Up(plat::input::KeyCode code) { return {code, false}; }

    std::unique_ptr<McduDisplay> mcdu_;
};

TEST_F(McduKeyboardTest, WithoutAKeyboardForTheHostWindowItIsNotReady) {
    // A keyboard exists, but for another window. Initialize reports 0, and the poll that follows
    // has to cope with not being ready.
    backend::Attach("OTHERWINDOW");
    EXPECT_EQ(McduKeyboard::Initialize(), 0);
    McduKeyboard::Poll();
    backend::Attach(simhost::kMainWindowClass);
    EXPECT_EQ(McduKeyboard::Initialize(), 1);
}

TEST_F(McduKeyboardTest, NoLockKeyAndNoModifierTypesEveryKeyIntoTheScratchpad) {
    Settings(0, 0);
    Start();
    // Lower case input arrives in capitals, because keys are reported and not characters.
    Type("abc 1.5/-+");
    EXPECT_EQ(Scratchpad(), L"ABC 1.5/-+");
    Type("{BACKSPACE}");
    EXPECT_EQ(Scratchpad(), L"ABC 1.5/-") << "CLR takes the last character";
    Type("{SHIFT+A}");
    EXPECT_EQ(Scratchpad(), L"ABC 1.5/-") << "not while a modifier is held";
}

TEST_F(McduKeyboardTest, LockKeyTogglesCaptureOnItsPressAndItsLightFollows) {
    Settings(0, 1);
    Start();
    Type("A");
    EXPECT_EQ(Scratchpad(), L"") << "capture is off at the start";
    // Pressing the lock key flips capture in this poll but leaves the device unacquired; the polls
    // that follow take it back in the new mode.
    Poll({Down(key::ScrollLock)});
    EXPECT_EQ(McduKeyboard::IsCapturing(), 1);
    EXPECT_EQ(backend::ExclusiveDeviceCount(), 0) << "unacquired to change the cooperation";
    Poll({Up(key::ScrollLock)});
    EXPECT_EQ(McduKeyboard::IsCapturing(), 1) << "the release does nothing";
    Poll({});
    EXPECT_EQ(backend::ExclusiveDeviceCount(), 1) << "taken back exclusively";
    EXPECT_TRUE(plat::input::IsLockKeyToggled(plat::input::LockKey::ScrollLock));
    Type("AB");
    EXPECT_EQ(Scratchpad(), L"AB");

    // The light is switched off from outside while capture is on, and one poll must switch it on
    // again.
    backend::SetLockKeyToggled(plat::input::LockKey::ScrollLock, false);
    Poll({});
    EXPECT_TRUE(plat::input::IsLockKeyToggled(plat::input::LockKey::ScrollLock))
        << "the light follows capture";
    Type("{SCROLLLOCK}");
    EXPECT_EQ(McduKeyboard::IsCapturing(), 0);
    // One more poll lets the light follow the new capture state.
    Poll({});
    EXPECT_FALSE(plat::input::IsLockKeyToggled(plat::input::LockKey::ScrollLock));
    Type("C");
    EXPECT_EQ(Scratchpad(), L"AB");
}

TEST_F(McduKeyboardTest, OneCharacterPerPollLettersWinOverDigits) {
    Settings(0, 0);
    Start();
    struct Case {
        std::vector<plat::input::KeyEvent> changes;
        const wchar_t* typed;
    };
    // Code 0x06 is the 5 key. The first two cases differ only in order, so the letter wins by its
    // kind and not by when it came. B beats A, the minus beats the 5, and the 5 beats the numpad
    // 7.
    const Case cases[] = {
        {{Down(key::A), Down(0x06)}, L"A"},       {{Down(0x06), Down(key::A)}, L"A"},
        {{Down(0x06), Down(key::Numpad7)}, L"5"}, {{Down(0x06), Down(key::Minus)}, L"-"},
        {{Down(key::A), Down(key::B)}, L"B"},     {{Down(key::NumpadDivide), Down(key::NumpadDecimal)}, L"."},
    };
    for (const Case& c : cases) {
        mcdu_->ClearScratchpad();
        for (const auto& change : c.changes)
            backend::Feed(change.code, change.pressed);
        McduKeyboard::Poll();
        // Only releases are in this poll, and they must add nothing to the scratchpad.
        Poll({Up(key::A), Up(key::B)});
        EXPECT_EQ(Scratchpad(), c.typed);
    }
}

TEST_F(McduKeyboardTest, ShiftAndCtrlTogetherCountAsShiftCtrlOnly) {
    Settings(kModifierShiftCtrl, 0);
    Start();
    Poll({Down(key::LeftShift)});
    EXPECT_EQ(McduKeyboard::IsShiftPressed(), 1);
    Poll({Down(key::RightCtrl)});
    EXPECT_EQ(McduKeyboard::IsShiftPressed(), 0) << "Shift alone clears when Ctrl joins it";
    Poll({Down(key::X)});
    EXPECT_EQ(Scratchpad(), L"X");
    // Left Shift stays down, so the Y that follows comes with Shift alone, which is not the chosen
    // modifier.
    Poll({Up(key::X), Up(key::RightCtrl)});
    Poll({Down(key::Y)});
    EXPECT_EQ(Scratchpad(), L"X") << "Shift+Ctrl no longer held";
}

TEST_F(McduKeyboardTest, CtrlWithCaptureTypesTheLetterAndFiresItsCommand) {
    Settings(kModifierCtrl, 1);
    Start();
    Type("{SCROLLLOCK}");
    // Toggling capture gave up the device; this empty poll takes it back before the next keys are
    // sent.
    Poll({});
    ASSERT_EQ(McduKeyboard::IsCapturing(), 1);
    ASSERT_EQ(mcdu_->GetCurrentPage(), McduPageId::McduMenu);
    // One key press has two effects here: Ctrl is the typing modifier, and Ctrl+A is also the
    // default key of the DATA command.
    Type("{CTRL+A}");
    EXPECT_EQ(Scratchpad(), L"A");
    EXPECT_NE(mcdu_->GetCurrentPage(), McduPageId::McduMenu) << "[MCDU] DATA Key";
    const McduPageId data = mcdu_->GetCurrentPage();
    Type("A");
    EXPECT_EQ(Scratchpad(), L"A") << "typing needs the modifier";
    // Going back to the menu and pressing DATA directly gives the page to compare with, which
    // shows that the command opened that page and no other.
    mcdu_->OnMenuKey();
    mcdu_->OnDataKey();
    EXPECT_EQ(mcdu_->GetCurrentPage(), data);
}

TEST_F(McduKeyboardTest, CommandsFireWhetherOrNotCapturing) {
    Settings(0, 1);
    Start();
    Type("{CTRL+A}");
    EXPECT_NE(mcdu_->GetCurrentPage(), McduPageId::McduMenu) << "[MCDU] DATA Key";
    // Capture is off, so the command acts but no letter is typed.
    EXPECT_EQ(Scratchpad(), L"");
}

TEST_F(McduKeyboardTest, FrenchLayoutPlacesTheLettersAsItsKeysSay) {
    Settings(0, 0);
    // The layout is chosen before Start().
    host_.Keyboard().SetLayout(simhost::kFrenchLayout);
    Start();
    // These are key positions: on this layout 0x10 gives A and 0x27 gives M. Typing qwz further
    // down names characters instead, which the host turns into the positions of the same layout.
    Poll({Down(0x10)});
    Poll({Down(0x27)});
    Poll({Down(0x33)});
    Poll({Down(0x34)});
    EXPECT_EQ(Scratchpad(), L"AM./");
    Type("qwz");
    EXPECT_EQ(Scratchpad(), L"AM./QWZ");
}

TEST_F(McduKeyboardTest, LostInputIsReacquiredAndTypingGoesOn) {
    Settings(0, 0);
    Start();
    backend::LoseInput(3);
    Poll({Down(key::A)});
    EXPECT_EQ(Scratchpad(), L"") << "the events of a lost device are gone";
    // B's press comes with the very next poll, so the device must have been taken back by then.
    Type("B");
    EXPECT_EQ(Scratchpad(), L"B");
}

TEST_F(McduKeyboardTest, SettingsOutOfRangeAreRefusedOrActAsTheDefault) {
    Settings(0, 0);
    // The setters refuse 5 and -1 and leave the earlier 0 in place.
    SetMCDUKeyModifier(5);
    SetMCDUKeyLocker(-1);
    EXPECT_EQ(GetMCDUKeyModifier(), 0);
    EXPECT_EQ(GetMCDUKeyLocker(), 0);
    // Values out of range in the file reach Start() without passing the setters. The lock key then
    // acts as Scroll Lock, so A is typed only after that key.
    WritePreferences("[Common]\nModifier=9\nLocker=12\n");
    Start();
    Type("A");
    EXPECT_EQ(Scratchpad(), L"") << "Scroll Lock, the default, not yet pressed";
    Type("{SCROLLLOCK}A");
    EXPECT_EQ(Scratchpad(), L"A");
}

} // namespace
