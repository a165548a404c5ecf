// A fresh reader on the substitute host for each test: the tests set the host's tokens and
// expressions, run the reader and read the getters, as the System gauge would each frame.
#pragma once

#include "core/Host.h"
#include "core/SimData.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class SimDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimData::ResetForTesting();
        ImportTable.panels.services = &host_.Services();
    }
    void TearDown() override {
        ImportTable.panels.services = nullptr;
        SimData::ResetForTesting();
    }

    simhost::SimState& State() { return host_.State(); }
    void Token(int32_t id, double value) { State().SetToken(id, value); }
    void Expression(const std::string& code, double value) { State().SetExpression(code, value); }

    // One reader run at the given simulation time.
    void RunAt(double time) {
        Token(604, time);
        ReadSimulatorState();
    }
    void Run() { ReadSimulatorState(); }

    // The key events sent since the last call, as (event, value).
    std::vector<std::pair<uint32_t, uint32_t>> TakeKeys() {
        std::vector<std::pair<uint32_t, uint32_t>> keys;
        for (const simhost::EventEntry& entry : host_.Events().Entries()) {
            if (entry.kind != simhost::EventKind::Key) continue;
            uint32_t event = 0, value = 0;
            if (std::sscanf(entry.text.c_str(), "0x%X %u", &event, &value) == 2) keys.emplace_back(event, value);
        }
        host_.Events().Clear();
        return keys;
    }

    simhost::Host host_;
};
