// A small stand-in for the host around one display gauge: placed copies with their drawable
// surfaces, the module environment (simulation time, time of day, power, configuration pending,
// window visibility), and a test display that records what it drew on which surface.
#pragma once

#include "display/ConfigReaders.h"
#include "display/DisplayBase.h"
#include "display/DisplayEnvironment.h"
#include "display/DisplayGauge.h"
#include "platform/gfx/Gfx.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The state that a test changes to steer the host. The installed callbacks read it at the moment
// of the call, so a changed field takes effect without installing them again.
struct FakeEnvironment {
    double time = 0.0;
    int timeOfDay = 1;
    bool powered = true;
    bool pending = false;
    std::set<int32_t> visibleWindows;
    // Window ids in the order of the toggle requests, repeats included. A request does not change
    // visibleWindows; a test that needs that must do it itself.
    std::vector<int32_t> toggled;
};

// Inline, so that all sources that include this header share one object.
inline FakeEnvironment gEnv;

// Resets the state before it installs the callbacks, so values from an earlier test do not carry
// over; fields must therefore be set after this call.
inline void InstallFakeEnvironment() {
    gEnv = FakeEnvironment{};
    DisplayEnvironment& e = DisplayEnvironment::Module();
    e.isConfigurationPending = [] { return gEnv.pending; };
    e.simulationTime = [] { return gEnv.time; };
    e.timeOfDay = [] { return gEnv.timeOfDay; };
    e.hasEngineOrExternalPower = [] { return gEnv.powered; };
    e.isPanelWindowVisible = [](int32_t w) { return gEnv.visibleWindows.count(w) > 0; };
    e.togglePanelWindow = [](int32_t w) { gEnv.toggled.push_back(w); };
}

// Replaces the whole module environment with a default one, which drops the callbacks that read
// gEnv.
inline void RemoveFakeEnvironment() { DisplayEnvironment::Module() = DisplayEnvironment{}; }

// One placed copy of the gauge: gauge element, drawable child, surface.
struct PlacedCopy {
    // Links header to element, element to children and children to image, all by pointers into
    // this same object. The object must therefore stay where it is: a copied or moved one would
    // still point into its source.
    explicit PlacedCopy(int width = 120, int height = 90) : surface(width, height) {
        image.kind = ELEMENT_DRAWABLE;
        image.width = width;
        image.height = height;
        image.dc = surface.Dc();
        image.image_flags = IMAGE_ON_SCREEN;
        children[0] = &image;
        element.children = children;
        header.name = "Test Display";
        header.elements = &element;
    }
    HDC Dc() { return surface.Dc(); }
    // The flag is set on construction, so finding it cleared means that a display has taken over
    // the drawing of this image.
    bool Taken() const { return (image.image_flags & IMAGE_ON_SCREEN) == 0; }

    plat::gfx::Bitmap surface;
    ElementHeader image;
    // The second entry stays null and ends the list of children.
    ElementHeader* children[2] = {nullptr, nullptr};
    ElementHeader element;
    GaugeHeader header;
};

// Background in slot 1 (kind 5), a marker square in slot 2 (kind 5).
class TestDisplay : public DisplayBase {
public:
    // In design units; ScaleToGauge maps it to the pixels of the surface.
    static constexpr plat::gfx::RectF kMarker{20, 20, 30, 30};

    explicit TestDisplay(GaugeHeader* = nullptr) : DisplayBase("TEST", 3, 1) {}

    // Notes the surface first, so clears before and after configuration are both recorded. Slot 1
    // has its colour only once the configuration is loaded; until then the base class clears.
    void Clear() override {
        cleared.push_back(CurrentGraphics()->GetHdc());
        if (IsConfigured())
            CurrentGraphics()->Clear(ColorSlot(1).current);
        else
            DisplayBase::Clear();
    }
    // The marker is drawn after the base update and so lies on top of it.
    void Update() override {
        DisplayBase::Update();
        updated.push_back(CurrentGraphics()->GetHdc());
        CurrentGraphics()->FillRectangle(GetBrush(2), kMarker);
    }
    // The slots are filled after the base has loaded its part, and the palette is rebuilt last
    // because GetBrush(2) depends on the new colours. A missing key gives colour 0.
    void LoadConfig(const std::string& path) override {
        DisplayBase::LoadConfig(path);
        ColorSlot(1) = ColorEntry{COLOR_KIND_BRUSH, 0, ReadConfigColor(path, SectionTag(), "BackgroundColor", 0), 0};
        ColorSlot(2) = ColorEntry{COLOR_KIND_BRUSH, 0, ReadConfigColor(path, SectionTag(), "MarkerColor", 0), 0};
        RebuildPalette();
        ++loads;
    }
    void ScaleToGauge() override {
        ++scales;
        // Scaling multiplies into the current transform, so without the reset repeated calls would
        // shrink or enlarge the picture further. A surface half the design width gives a factor of
        // 0.5, and the casts keep the division from being cut to 0.
        CurrentGraphics()->ResetTransform();
        CurrentGraphics()->ScaleTransform(float(SurfaceWidth()) / DesignWidth(), float(SurfaceHeight()) / DesignHeight());
    }
    void ApplyBrightness() override {
        ++applies;
        RebuildPalette();
    }
    // Forgets the recorded surfaces but keeps the counters, so loads, scales and applies count
    // from construction.
    void ResetLog() {
        cleared.clear();
        updated.clear();
    }

    std::vector<HDC> cleared, updated;
    int loads = 0, scales = 0, applies = 0;
};
