// The module core on a fake host in a temporary simulator root, with the preferences file, the
// exported records and the tuning values back at their load state for each test.
#pragma once

#include "module/DataExports.h"
#include "core/Preferences.h"
#include "core/SimData.h"
#include "core/SimDataState.h"
#include "module/TuningLoader.h"
#include "platform/profile/Profile.h"
#include "tests/spine/SpineFixture.h"

#include <cmath>
#include <string>

class PrefsTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        ResetPrefsState();
        // Every token of this host is a number and says so, as the simulator's do.
        current_ = &host_;
        host_.Services()->refresh_token = [](TokenRecord* record) {
            auto it = current_->tokens.find(record->id);
            record->type = TOKEN_DOUBLE;
            record->value.d = it == current_->tokens.end() ? 0.0 : it->second;
        };
    }
    void TearDown() override {
        ResetPrefsState();
        SpineTest::TearDown();
    }

    static inline FakeHost* current_ = nullptr;

    static void ResetPrefsState() {
        Preferences::SetSaveEnabled(0);
        ResetDataExportsForTesting();
        ResetTuningParametersForTesting();
    }

    static void SetPref(const char* section, const char* key, const std::string& value) {
        ASSERT_TRUE(plat::ini::WriteString(Preferences::kFile, section, key, value));
    }
    // The text of a key; "-" when it is missing.
    static std::string Pref(const char* section, const char* key) {
        return plat::ini::GetString(Preferences::kFile, section, key, "-");
    }
    static std::string Data(const char* key) { return Pref(Preferences::kData, key); }

    void Token(simdata::Scalar token, double value) { host_.tokens[simdata::kScalarIds[token]] = value; }

    // One simulator frame: the System gauge's reading, then a common gauge's call.
    void Frame() {
        host_.Advance(1.0 / 18);
        ReadSimulatorState();
        Call(baro_, SERVICE_PRE_UPDATE);
    }

    // Ground speed token for a speed in knots, exact to the last bit where it can be.
    static double GroundSpeedToken(double knots) {
        constexpr double kKnotsPerUnit = 0.5926355;
        double token = knots / kKnotsPerUnit;
        for (int i = 0; i < 8 && token * kKnotsPerUnit < knots; ++i)
            token = std::nextafter(token, 1e9);
        return token;
    }

    void ScriptParked(bool onGround, bool brake, double knots) {
        Token(simdata::kOnGround, onGround ? 1.0 : 0.0);
        Token(simdata::kParkingBrake, brake ? 1.0 : 0.0);
        Token(simdata::kGroundSpeedAxial, GroundSpeedToken(knots));
    }
};
