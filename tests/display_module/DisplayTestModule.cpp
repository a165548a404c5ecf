// A module with one display gauge, "Screen", drawn through the display framework: the error screen
// until its configuration file (Data\DisplayTest.bin) has loaded, then its background and a marker.
#include "core/ConfigDataFile.h"
#include "display/ConfigReaders.h"
#include "display/DisplayBase.h"
#include "display/DisplayEnvironment.h"
#include "display/DisplayGauge.h"
#include "platform/gauge/Gauge.h"

extern "C" {
__attribute__((visibility("default"))) ImportTableRecord ImportTable{};
}

namespace {

constexpr int kWidth = 160, kHeight = 120;

PanelServices* Host() { return ImportTable.panels.services; }

// Slot 1 is the background and slot 2 the marker. LoadConfig fills both, so Clear leaves slot 1
// alone until the display is configured.
class ScreenDisplay : public DisplayBase {
public:
    explicit ScreenDisplay(GaugeHeader*) : DisplayBase("SCREEN", 3, 0) {}
    void Clear() override {
        if (IsConfigured())
            CurrentGraphics()->Clear(ColorSlot(1).current);
        else
            DisplayBase::Clear();
    }
    void Update() override {
        DisplayBase::Update();
        CurrentGraphics()->FillRectangle(GetBrush(2), plat::gfx::RectF{40, 30, 80, 60});
    }
    void LoadConfig(const std::string& path) override {
        DisplayBase::LoadConfig(path);
        // The slots have to be filled before RebuildPalette, which makes the brush that Update
        // takes from slot 2.
        ColorSlot(1) = ColorEntry{COLOR_KIND_BRUSH, 0, ReadConfigColor(path, SectionTag(), "BackgroundColor", 0), 0};
        ColorSlot(2) = ColorEntry{COLOR_KIND_BRUSH, 0, ReadConfigColor(path, SectionTag(), "MarkerColor", 0), 0};
        RebuildPalette();
    }
    void ScaleToGauge() override {
        // The scale multiplies the transform in force, so without the reset a second call would
        // scale twice. A surface 80 wide with a design width of 160 gives a factor of 0.5.
        CurrentGraphics()->ResetTransform();
        CurrentGraphics()->ScaleTransform(SurfaceWidth() / DesignWidth(), SurfaceHeight() / DesignHeight());
    }
    void ApplyBrightness() override { RebuildPalette(); }
};

DisplayGauge<ScreenDisplay> gScreen;

double SimulationTime() {
    TokenRecord token{604};
    if (Host() && Host()->refresh_token)
        Host()->refresh_token(&token);
    return token.value.d;
}

void ScreenCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    // The hooks go in before Service makes the instance, and again when a connect follows the last
    // disconnect. They keep no state of their own, so setting them again changes nothing.
    if (service == SERVICE_CONNECT && !gScreen.Instance()) {
        DisplayEnvironment& e = DisplayEnvironment::Module();
        e.isConfigurationPending = [] { return !ConfigDataFile::Module().IsLoaded(); };
        e.simulationTime = &SimulationTime;
        e.hasEngineOrExternalPower = [] { return true; };
        e.isPanelWindowVisible = [](int32_t w) { return Host() && Host()->is_panel_window_visible(w); };
    }
    gScreen.Service(gauge, service);
}

// The configuration loads on the tenth frame, so the first frames show the error screen.
int32_t gFrames = 0;
void LoaderCallback(GaugeHeader*, int32_t service, uintptr_t) {
    // The service is tested first, so other services don't count, and the equality lets the load
    // happen on the tenth draw alone.
    if (service == SERVICE_PRE_DRAW && ++gFrames == 10)
        ConfigDataFile::Module().Load("Data\\DisplayTest.bin");
}

// Static storage starts at zero, so the background image is transparent black; its rows are kWidth
// * 4 bytes because a pixel takes four.
uint32_t gBackground[kWidth * kHeight];
const GaugeImage kBackground{kWidth, kHeight, kWidth * 4, gBackground};
const GaugeImage* const kBackgroundImages[] = {&kBackground};

ElementHeader MakeSurface() {
    ElementHeader e;
    e.kind = ELEMENT_DRAWABLE;
    e.width = kWidth;
    e.height = kHeight;
    return e;
}
ElementHeader gSurface = MakeSurface();
// This list and gGauges both end with a null pointer instead of carrying a count.
ElementHeader* const gChildren[] = {&gSurface, nullptr};

ElementHeader MakeRoot() {
    ElementHeader e;
    e.kind = ELEMENT_STATIC_IMAGE;
    e.images = kBackgroundImages;
    e.image_count = 1;
    e.children = gChildren;
    return e;
}
ElementHeader gRoot = MakeRoot();

GaugeHeader MakeGauge(const char* name, ElementHeader* elements, GaugeCallback callback, int size) {
    GaugeHeader g;
    g.name = name;
    g.elements = elements;
    g.callback = callback;
    g.size_mm = size;
    return g;
}

GaugeHeader gScreenGauge = MakeGauge("Screen", &gRoot, &ScreenCallback, kWidth);
GaugeHeader gLoaderGauge = MakeGauge("Loader", nullptr, &LoaderCallback, 1);
GaugeHeader* const gGauges[] = {&gLoaderGauge, &gScreenGauge, nullptr};

} // namespace

extern "C" {
// The exported table leads through gGauges to the gauge headers, and from there to their callbacks
// and elements.
__attribute__((visibility("default"))) LinkageTable Linkage{LINKAGE_MODULE_ID, nullptr, nullptr, 0, 0,
                                                            LINKAGE_VERSION, gGauges};
}
