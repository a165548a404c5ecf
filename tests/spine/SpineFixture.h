// A fresh module core on a fake host for each test: the module-wide state goes back to its load
// state, the simulator root is an empty folder (no navigation database) and the host's table is in
// the import table.
#pragma once

#include "core/Host.h"
#include "core/MessageBox.h"
#include "module/ModuleLifecycle.h"
#include "platform/files/Files.h"
#include "tests/spine/FakeHost.h"

#include <gtest/gtest.h>

#include <filesystem>

class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModuleStateForTesting();
        root_ = std::filesystem::temp_directory_path() /
                ("spine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_);
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
        host_.Install(ImportTable);
    }

    void TearDown() override {
        ResetModuleStateForTesting();
        ImportTable.panels.services = nullptr;
        plat::files::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    // Gauge headers standing for two placed panel gauges that use the common callback.
    GaugeHeader baro_{};
    GaugeHeader chrono_{};

    void Call(GaugeHeader& gauge, int32_t service) { ModuleGaugeCallback(&gauge, service, 0); }

    // The pilot presses and releases the message box's OK button.
    static void PressOk() {
        MouseRow* ok = nullptr;
        for (MouseRow* row = gMessageBoxGauge.mouse_rows; row->kind != MOUSE_END; ++row)
            if (row->callback) ok = row;
        ASSERT_NE(ok, nullptr);
        PixPoint point{40, 15};
        ok->callback(&point, MOUSE_LEFT_PRESS);
        ok->callback(&point, MOUSE_LEFT_RELEASE);
    }

    // A first connect without a navigation database shows its warning; the pilot dismisses it.
    void ConnectModule(GaugeHeader& gauge) {
        Call(gauge, SERVICE_CONNECT);
        if (GetMessageBoxView().shown) PressOk();
    }

    FakeHost host_;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};
