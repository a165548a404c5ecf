// A navigation display on one 1000 x 1000 surface (design units are pixels), its aircraft data and
// system inputs set by the test, and a scripted traffic service.
#pragma once

#include "display/nd/NavigationDisplayGauge.h"
#include "platform/gfx/Recorder.h"
#include "platform/profile/Profile.h"
#include "tests/display/DisplayHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Targets as the service lists them: id, latitude, longitude, altitude, vertical speed, height.
struct FakeTarget {
    uint32_t id;
    double latitude, longitude, altitude, verticalSpeed, height;
};

// Reads go straight to targets by id, so a test may change a target between updates and the next
// read returns the new value.
class FakeTrafficService final : public ITrafficInfo {
public:
    std::vector<FakeTarget> targets;
    int32_t listMode = 0;
    // Counts the calls to ListObjectsInRadius, which shows whether a source asked the service
    // again.
    int lists = 0;
    int32_t listCount = -1; // what ListObjectsInRadius claims; -1: the targets' count

    void* QueryInterface(const char* name) override {
        return std::strcmp(name, kTrafficInfoServiceName) == 0 ? static_cast<ITrafficInfo*>(this) : nullptr;
    }
    // The id is the name's position in this list, and GetPropertyValue uses it as an index into
    // its own values. The two lists must therefore keep the same order and length; an unknown name
    // gives -1.
    int32_t GetPropertyId(const char* name) override {
        static const char* const names[] = {"PLANE LATITUDE", "PLANE LONGITUDE", "PLANE ALTITUDE",
                                            "INDICATED ALTITUDE", "VELOCITY WORLD Y", "PLANE ALT ABOVE GROUND"};
        for (int i = 0; i < 6; ++i)
            if (std::strcmp(names[i], name) == 0)
                return i;
        return -1;
    }
    // Units are ignored here and in GetPropertyValue, so a target must hold its values in the
    // units the caller asks for.
    int32_t GetUnitId(const char*) override { return 0; }
    int32_t ListObjectsInRadius(double, int32_t maxCount, uint32_t* ids) override {
        ++lists;
        // The ids written stay within the caller's buffer even when listCount claims more: with
        // 150 targets and room for 100, 100 ids are written and 150 can still be returned.
        const int n = std::min<int>(int(targets.size()), maxCount);
        for (int i = 0; i < n; ++i)
            ids[i] = targets[std::size_t(i)].id;
        return listCount >= 0 ? listCount : n;
    }
    bool GetPropertyValue(uint32_t object, int32_t property, int32_t, double* value, int32_t) override {
        for (const FakeTarget& t : targets)
            if (t.id == object) {
                // Altitude stands twice because the plane altitude and the indicated altitude are
                // both read from the one field.
                const double v[] = {t.latitude, t.longitude, t.altitude, t.altitude, t.verticalSpeed, t.height};
                *value = v[property];
                return true;
            }
        // For an id that is not in targets the value is left as the caller had it.
        return false;
    }
    int32_t GetListMode() override { return listMode; }
};

template <typename Base> class ScriptedNd : public Base {
public:
    explicit ScriptedNd(GaugeHeader* g = nullptr) : Base(g) {}
    typename Base::NavData data;
    void ReadNavData() override {
        // The environment's clock replaces any time the test put into data.
        data.time = gEnv.time;
        this->nav_ = data;
    }
    bool IsPowered() override { return gEnv.powered; }
    void UseTraffic(FakeTrafficService& service) { this->SetTrafficSource(std::make_unique<TrafficSource>(&service)); }
    using Base::modes_;
};

class ScriptedMainNd : public ScriptedNd<NavigationDisplay> {
public:
    using ScriptedNd::ScriptedNd;
    NdSystemInputs inputs;
    int alerts = 0;
    SharedCockpitBlock block{};
    // The display works on this copy, so a change to inputs counts from the next call on. A test
    // that draws without a full frame has to call this itself.
    void ReadSystems() override { systems_ = inputs; }
    SharedCockpitBlock* SharedBlock() override { return &block; }
    void PlayTrafficAlert() override { ++alerts; }
};

inline constexpr const char* kNdFile = "nd-test.ini";

template <typename Display> class NdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFakeEnvironment();
        gEnv.visibleWindows.insert(WINDOW_MAIN);
        gEnv.time = 100.0;
        // These resets clear state kept outside the display object, which would otherwise carry
        // over from one test to the next.
        NavigationDisplayBase::ResetProcessState();
        NavigationDisplay::ResetProcessState();
        TrafficSource::ResetPeriodicTimer();
    }
    void TearDown() override {
        plat::ini::RemoveMemoryFile(kNdFile);
        RemoveFakeEnvironment();
    }
    void Make(const std::string& keys = "") {
        plat::ini::SetMemoryFile(kNdFile, "[ND]\n" + keys);
        display = std::make_unique<Display>();
        // Runs before the configuration is read, so a derived fixture can set the traffic source
        // and the aircraft data for the first frame.
        Prepare();
        display->LoadConfig(kNdFile);
        display->OnOpen(&copy.header);
        display->ProcessEvents();
        Draw();
        // Attached after the first frame, which is therefore not recorded; a test calls Draw
        // before it looks at texts or lines.
        display->CurrentGraphics()->AttachRecorder(&recorder);
    }
    virtual void Prepare() {}
    void Draw() {
        // Clearing first leaves one frame in the recorder, so counts do not add up over several
        // draws.
        recorder.Clear();
        display->Redraw(&copy.header);
    }
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> out;
        for (const auto* r : recorder.Of(plat::gfx::DrawRecord::Op::String))
            out.push_back(r->text);
        return out;
    }
    const plat::gfx::DrawRecord* FindText(const std::wstring& text) const {
        for (const auto* r : recorder.Of(plat::gfx::DrawRecord::Op::String))
            if (r->text == text)
                return r;
        return nullptr;
    }

    PlacedCopy copy{1000, 1000};
    plat::gfx::Recorder recorder;
    std::unique_ptr<Display> display;
};
