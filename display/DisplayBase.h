// The base of every glass display: its drawing surfaces (one per host device context), the colour
// table with its pens and brushes, the fonts, brightness and the power fade, the keys every display
// section carries, and the error screen drawn while the configuration is pending.
//
// A display is drawn only from its gauge callback (see DisplayGauge). The derived class sets the
// sizes of its colour, font and region tables through the constructor, fills the virtual slots and,
// in its LoadConfig, calls DisplayBase::LoadConfig first, reads its own keys and rebuilds its palette
// and fonts.
#pragma once

#include "core/ConfigListener.h"
#include "display/ColorEntry.h"
#include "display/DisplayContextTracker.h"
#include "display/FontRecord.h"
#include "platform/gauge/Gauge.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/StringFormat.h"

#include <memory>
#include <string>
#include <vector>

class DisplayBase : public ConfigListener {
public:
    enum PowerState : int { POWER_OFF = 0, POWER_FADING_IN = 1, POWER_ON = 2, POWER_FADING_OUT = 3 };
    static constexpr int kSectionTagCapacity = 100;
    static constexpr float kFadeStep = 0.05f;

    DisplayBase(const std::string& sectionTag, int colorCount, int fontCount, int regionCount = 0);
    ~DisplayBase() override;
    DisplayBase(const DisplayBase&) = delete;
    DisplayBase& operator=(const DisplayBase&) = delete;

    // Registers with the module's configuration file; its LoadConfig runs at once when the file is
    // loaded already, so this is called once the object is fully built (DisplayGauge does).
    void ListenToConfiguration();

    // The virtual slots, in slot order.
    virtual void Clear();
    virtual void Update();
    void ResetBrightness() override;
    void LoadConfig(const std::string& path) override;
    virtual void RebuildPalette();
    virtual void ApplyColorBrightness(int slot, bool update);
    virtual void CreatePens();
    virtual void CreateFonts();
    virtual void UpdatePower();
    virtual bool IsPowered();
    virtual void ScaleToGauge() {}
    virtual void ApplyBrightness() {}
    virtual void DrawErrorScreen();

    void LoadCommonConfig(const std::string& path);
    void ApplyRenderQuality(bool forceAntiAliasedText);
    // The draw service: picks the surface of the gauge copy, clears it and draws.
    void Redraw(GaugeHeader* gauge);
    bool SelectDrawingContext(GaugeHeader* gauge);
    int GetPopupWindowId() const { return popupWindowId_; }

    // Device-context tracking (pre-kill, panel open and close, pre-update).
    void MarkPending() { tracker_.MarkPending(); }
    void OnOpen(GaugeHeader* gauge);
    void OnClose(GaugeHeader* gauge);
    void ProcessEvents() { tracker_.ProcessEvents(); }
    DisplayContextTracker& Tracker() { return tracker_; }

    const std::string& SectionTag() const { return sectionTag_; }
    bool IsConfigured() const { return configured_; }
    float GetBrightness() const { return brightness_; }
    float GetTargetBrightness() const { return targetBrightness_; }
    int GetPowerState() const { return powerState_; }
    bool IsResizePending() const { return resizePending_; }
    int SurfaceWidth() const { return surfaceWidth_; }
    int SurfaceHeight() const { return surfaceHeight_; }
    float DesignWidth() const { return designWidth_; }
    float DesignHeight() const { return designHeight_; }

    int ColorCount() const { return int(colors_.size()); }
    int FontCount() const { return int(fonts_.size()); }
    int RegionCount() const { return int(regions_.size()); }
    // A slot outside the tables gives a spare, reset entry (accessors) or null (objects), so an index
    // read from the configuration never reaches past them.
    ColorEntry& ColorSlot(int slot);
    FontRecord& FontSlot(int slot);
    plat::gfx::Pen* GetPen(int slot) const;
    plat::gfx::Brush* GetBrush(int slot) const;
    plat::gfx::Font* GetFont(int slot) const;
    plat::gfx::Region* GetRegion(int slot) const;
    void SetRegion(int slot, std::unique_ptr<plat::gfx::Region> region);

    // The graphics of the selected surface; null while none is selected.
    plat::gfx::Graphics* CurrentGraphics() const { return graphics_; }
    const plat::gfx::StringFormat& GetStringFormat() const { return stringFormat_; }

protected:
    void SetBrightness(float brightness) { brightness_ = brightness; }
    // A target below 0 lets the time of day choose it.
    void SetTargetBrightness(float target) { targetBrightness_ = target; }
    // On at once, without the fade in: a display restored with a flight that was running.
    void SetPoweredOn() {
        powerState_ = POWER_ON;
        brightness_ = 1.0f;
        lastPowered_ = true;
    }
    // The pilot's brightness step, only while powered: on the word of the shared cockpit block when the
    // display shares its brightness there (the next update takes it from the block), else on its own
    // brightness, applied at once. A step down stops at 0.
    void StepBrightness(float* sharedWord, float step);
    void SetResizePending() { resizePending_ = true; }

    bool antiAliasing_ = true;
    int fontQuality_ = 2;

private:
    // Takes the drawable image element of the gauge copy: its device context and flags.
    bool Bind(GaugeHeader* gauge);

    std::vector<ColorEntry> colors_;
    std::vector<std::unique_ptr<plat::gfx::Pen>> pens_;
    std::vector<std::unique_ptr<plat::gfx::Font>> fonts_;
    std::vector<std::unique_ptr<plat::gfx::Brush>> brushes_;
    std::vector<std::unique_ptr<plat::gfx::Region>> regions_;
    std::vector<FontRecord> fontRecords_;
    DisplayContextTracker tracker_;
    plat::gfx::Graphics* graphics_ = nullptr;
    plat::gfx::StringFormat stringFormat_;
    std::string sectionTag_;

    GaugeHeader* gauge_ = nullptr;
    ElementHeader* image_ = nullptr;
    HDC dc_ = nullptr;

    bool configured_ = false;
    bool listening_ = false;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
    bool resizePending_ = false;
    float brightness_ = 0.0f;
    float targetBrightness_ = -1.0f;
    int powerState_ = POWER_OFF;
    bool lastPowered_ = false;
    int lastTimeOfDay_ = -1;
    int popupWindowId_ = 0;
    float dayBrightness_ = 1.0f;
    float nightBrightness_ = 0.4f;
    float designWidth_ = 1000.0f;
    float designHeight_ = 1000.0f;
    ColorEntry spareColor_;
    FontRecord spareFont_;
};
