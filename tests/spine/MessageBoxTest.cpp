/*
 * Drives the message box through its public calls, its gauge callback and its mouse rows, and
 * compares the box's view with what the fake host recorded. A pause travels from the box to the
 * host as key events and comes back through SimData, which learns of it from the simulator reader,
 * so a test that changes the host's pause state must run the reader before the box can react. The
 * last test reads the static gauge table alone and needs no fixture.
 */
#include "core/MessageBox.h"
#include "core/SimData.h"
#include "tests/spine/SpineFixture.h"

#include <string>

namespace {

class MessageBox : public SpineTest {
protected:
    // Runs the simulator reader as the System gauge's calls do, so that SimData sees the host's clock.
    void ReadFrames(int runs) {
        for (int i = 0; i < runs; ++i) {
            host_.Advance(1.0 / 18);
            ReadSimulatorState();
        }
    }

    // The host's pause state, made visible to SimData (it needs eight equal time readings).
    void SetPaused(bool paused) {
        host_.paused = paused;
        // Eight equal readings make a pause, and the ninth run covers a clock that moved since the
        // last reading. Resuming takes two runs because a reading is compared with the history
        // before it joins it.
        ReadFrames(paused ? 9 : 2);
        ASSERT_EQ(SimData::IsPaused(), paused);
    }

    int PauseOnEvents() const {
        int n = 0;
        // The host's list runs from the start of the test, so the count includes the pause sent
        // when a box opened.
        for (auto [id, value] : host_.keyEvents)
            n += id == KEY_PAUSE_ON;
        return n;
    }

    void PreDraw() { gMessageBoxGauge.callback(&gMessageBoxGauge, SERVICE_PRE_DRAW, 0); }
};

TEST_F(MessageBox, ClosingRestoresThePauseStateFromBeforeTheBoxOpened) {
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "paused before" : "running before");
        // Both rounds share one fixture, so the box must go back to its closed state or the second
        // round would start with the first round's data.
        ResetMessageBoxForTesting();
        host_.keyEvents.clear();
        SetPaused(pausedBefore);

        ShowMessageBox("line one", "line two");
        EXPECT_TRUE(host_.paused);
        EXPECT_TRUE(host_.windows.count(WINDOW_MESSAGE_BOX));

        PressOk();
        // With the simulation paused before, the last event carries 1 and the host stays paused;
        // otherwise it carries 0 and the host runs again.
        EXPECT_EQ(host_.keyEvents.back(),
                  (std::pair<int32_t, uint32_t>{KEY_PAUSE_SET, pausedBefore ? 1u : 0u}));
        EXPECT_EQ(host_.paused, pausedBefore);
        EXPECT_FALSE(host_.windows.count(WINDOW_MESSAGE_BOX));
        EXPECT_FALSE(GetMessageBoxView().shown);
    }
}

TEST_F(MessageBox, ASecondMessageReplacesTheLinesAndKeepsTheFirstPauseState) {
    SetPaused(false);
    ShowMessageBox("first", "message");
    // SimData now reports a pause, so a second message that captured the state anew would save
    // true and fail the check on savedPauseState.
    SetPaused(true);
    ShowMessageBox("second", "");

    MessageBoxView box = GetMessageBoxView();
    EXPECT_STREQ(box.line1, "second");
    EXPECT_STREQ(box.line2, "");
    EXPECT_FALSE(box.savedPauseState);
    EXPECT_EQ(PauseOnEvents(), 2) << "every message pauses";
    EXPECT_TRUE(host_.windows.count(WINDOW_MESSAGE_BOX)) << "the window stays open";
}

TEST_F(MessageBox, LongTextsAreCutToTheirRoom) {
    ShowMessageBox(std::string(400, 'a'), std::string(400, 'b'));
    // The two lines have different limits: of 400 characters the first keeps 150 and the second
    // 102.
    EXPECT_EQ(std::string(GetMessageBoxView().line1), std::string(150, 'a'));
    EXPECT_EQ(std::string(GetMessageBoxView().line2), std::string(102, 'b'));
}

TEST_F(MessageBox, TheBoxKeepsTheSimulationPausedWhileItIsUp) {
    SetPaused(false);
    PreDraw();
    EXPECT_EQ(PauseOnEvents(), 0) << "no box, no pause";

    ShowMessageBox("line one", "line two");
    host_.paused = false; // something else resumed the simulation
    // Two runs let SimData see the clock moving again; the pre-draw then sends the second pause
    // event, after the one from opening.
    ReadFrames(2);
    PreDraw();
    EXPECT_EQ(PauseOnEvents(), 2);
    EXPECT_TRUE(host_.paused);

    // The pause must be visible to SimData before this pre-draw, which then leaves the count at 2.
    ReadFrames(9);
    PreDraw();
    EXPECT_EQ(PauseOnEvents(), 2) << "already paused";
}

TEST_F(MessageBox, TheButtonShowsItsPressedImageWhileHeld) {
    ElementHeader* button = gMessageBoxGauge.elements->children[2];
    ASSERT_EQ(button->kind, ELEMENT_ICON);
    ASSERT_EQ(button->image_count, 2);
    ShowMessageBox("a", "b");
    MouseRow* ok = nullptr;
    for (MouseRow* row = gMessageBoxGauge.mouse_rows; row->kind != MOUSE_END; ++row)
        if (row->callback) ok = row;
    PixPoint point{};
    // The icon's callback returns the index of the picture to show, 0 for released and 1 for held.
    EXPECT_EQ(button->callback(button), 0.0);
    ok->callback(&point, MOUSE_LEFT_PRESS);
    EXPECT_EQ(button->callback(button), 1.0);
    ok->callback(&point, MOUSE_LEFT_RELEASE);
    EXPECT_EQ(button->callback(button), 0.0);
}

TEST(MessageBoxGauge, HasTheLayoutOfItsWindow) {
    const ElementHeader* background = gMessageBoxGauge.elements;
    ASSERT_EQ(background->images[0]->width, 500);
    ASSERT_EQ(background->images[0]->height, 170);
    const ElementHeader* line1 = background->children[0];
    const ElementHeader* line2 = background->children[1];
    EXPECT_EQ((std::pair{line1->x, line1->y}), (std::pair{20, 50}));
    EXPECT_EQ((std::pair{line2->x, line2->y}), (std::pair{20, 75}));
    EXPECT_EQ((std::pair{line1->width, line1->height}), (std::pair{460, 20}));
    EXPECT_STREQ(line1->font_face, "Verdana");
    EXPECT_EQ(line1->text_color, 0x5A5A5Au);
    const ElementHeader* button = background->children[2];
    EXPECT_EQ((std::pair{button->x, button->y}), (std::pair{210, 130}));
    EXPECT_EQ((std::pair{button->images[0]->width, button->images[0]->height}), (std::pair{80, 30}));
    // Pictures are stored row by row, so index 5 * 80 + 5 = 405 is column 5 of row 5 in a picture
    // 80 wide.
    EXPECT_NE(button->images[0]->pixels[5 * 80 + 5], button->images[1]->pixels[5 * 80 + 5])
        << "the two states are distinct pictures";
    EXPECT_STREQ(static_cast<const char*>(gMessageBoxGauge.mouse_rows[1].data), "OK");
    EXPECT_EQ(gMessageBoxGauge.mouse_rows[2].cursor, CURSOR_HAND);
}

} // namespace
