// The keyboard, key-event and offset-area pieces on the substitute host, without a module: the
// host's panel services sit in the core's import table, its keyboard feeds the keyboard back end and
// its offset area serves the offset-area clients. A temporary simulator root holds the preferences.
#pragma once

#include "core/CockpitSoundPlayer.h"
#include "module/DataExports.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "module/HostKeyEvents.h"
#include "module/KeyCommands.h"
#include "core/SharedCockpitBlock.h"
#include "core/SimData.h"
#include "host/Host.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Notes the clicks asked for.
class ClickRecorder : public CockpitSoundPlayer {
public:
    void PlaySwitch() override { played.push_back("switch"); }
    void PlayButton() override { played.push_back("button"); }
    std::vector<std::string> played;
};

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "keys-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        ImportTable.panels.services = &host_.Services();
        SimData::ResetForTesting();
        ResetKeyAssignments();
        ResetHostKeyEventsForTesting();
        ResetDataExportsForTesting();
        gSharedCockpitBlock = SharedCockpitBlock{};
        gCockpitSoundPlayer = &clicks_;
    }

    void TearDown() override {
        gCockpitSoundPlayer = nullptr;
        ResetKeyAssignments();
        ResetDataExportsForTesting();
        SimData::ResetForTesting();
        ImportTable.panels.services = nullptr;
        plat::files::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    void WritePreferences(const std::string& text) {
        std::filesystem::create_directories(root_ / "Tovra" / "Orvav2");
        std::ofstream(root_ / "Tovra" / "Orvav2" / "Prefs.cfg") << text;
        ResetDataExportsForTesting();
    }
    std::string PreferencesPath() const { return "Tovra\\Orvav2\\Prefs.cfg"; }

    int KeyCount(uint32_t event) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X ", event);
        return host_.Events().Count(simhost::EventKind::Key, text);
    }

    simhost::Host host_;
    ClickRecorder clicks_;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};
