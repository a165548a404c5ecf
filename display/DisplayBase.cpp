/*
 * Keeps what the displays have in common: the settings of their section, the palette, the
 * brightness with the power state, and the choice of the surface to draw on. LoadConfig must run
 * before normal drawing. Redraw then lets SelectDrawingContext bind the gauge and set graphics_,
 * clears the surface and draws a blank frame, the error text or Update. Colours keep their
 * configured base and are worked out again from brightness_, which UpdatePower, Update and
 * StepBrightness change. Colours, pens and brushes share one slot number; fonts and font records
 * share another.
 */
#include "display/DisplayBase.h"

#include "core/ConfigDataFile.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "display/DisplayEnvironment.h"

#include <algorithm>

namespace {

constexpr wchar_t kErrorText[] = L"Error\nPlease contact vendor";

// Null for a slot out of range and also for one whose object has not been made, so callers of the
// Get methods cannot tell the two apart.
template <typename T> T* At(const std::vector<std::unique_ptr<T>>& table, int slot) {
    return slot >= 0 && slot < int(table.size()) ? table[std::size_t(slot)].get() : nullptr;
}

} // namespace

// Members are initialised in the order the class declares them, so colors_ must be declared before
// pens_ and brushes_, and fonts_ before fontRecords_, which take their sizes from them. Negative
// counts give empty tables, and a long section tag is cut.
DisplayBase::DisplayBase(const std::string& sectionTag, int colorCount, int fontCount, int regionCount)
    : colors_(std::size_t(std::max(colorCount, 0))), pens_(colors_.size()), fonts_(std::size_t(std::max(fontCount, 0))),
      brushes_(colors_.size()), regions_(std::size_t(std::max(regionCount, 0))), fontRecords_(fonts_.size()),
      sectionTag_(sectionTag.substr(0, kSectionTagCapacity - 1)) {}

// The listener is registered by address, so it has to go before the object does.
DisplayBase::~DisplayBase() {
    if (listening_)
        ConfigDataFile::Module().RemoveListener(this);
}

void DisplayBase::ListenToConfiguration() {
    // The result of AddListener is kept, so a failed registration can be tried again by a later
    // call and is not undone in the destructor.
    if (!listening_)
        listening_ = ConfigDataFile::Module().AddListener(this);
}

void DisplayBase::Clear() {
    if (graphics_)
        graphics_->Clear(plat::gfx::MakeArgb(255, 0, 0, 0));
}

void DisplayBase::Update() {
    if (resizePending_)
        ScaleToGauge();
    const int timeOfDay = DisplayEnvironment::Module().TimeOfDay();
    // The rest runs only when the time of day changes, or after UpdatePower has set the last one
    // to -1.
    if (timeOfDay == lastTimeOfDay_)
        return;
    // A target below zero means none has been chosen. Once chosen it stays through later changes
    // of the time of day, until power returns. With the default 1.0 and 0.4, times 0 and 2 give
    // 0.7.
    if (targetBrightness_ < 0.0f) {
        if (timeOfDay == 3)
            targetBrightness_ = nightBrightness_;
        else if (timeOfDay == 0 || timeOfDay == 2)
            targetBrightness_ = (dayBrightness_ + nightBrightness_) / 2.0f;
        else
            targetBrightness_ = dayBrightness_;
    }
    // On the first pass with the display already on, the brightness goes straight to the target.
    if (lastTimeOfDay_ == -1 && powerState_ == POWER_ON) {
        brightness_ = targetBrightness_;
        ApplyBrightness();
    }
    lastTimeOfDay_ = timeOfDay;
}

void DisplayBase::ResetBrightness() {
    brightness_ = 1.0f;
    ApplyBrightness();
}

void DisplayBase::LoadConfig(const std::string& path) {
    LoadCommonConfig(path);
    configured_ = true;
    // Positions depend on the design size just read, so the next Update has to scale them again.
    resizePending_ = true;
}

void DisplayBase::LoadCommonConfig(const std::string& path) {
    const std::string& s = sectionTag_;
    popupWindowId_ = ReadConfigInt(path, s, "PopupWindowId", 0);
    // The index is stored as it is, which works because the words and the FontQuality constants
    // have the same order.
    fontQuality_ = ReadConfigKeyword(path, s, "FontQuality", int(kFontQualityWords.size()), kFontQualityWords,
                                     FONT_QUALITY_ANTIALIASED);
    antiAliasing_ = ReadConfigBool(path, s, "AntiAliasing", 1) != 0;
    dayBrightness_ = float(ReadConfigDouble(path, s, "DayBrightness", 1.0));
    nightBrightness_ = float(ReadConfigDouble(path, s, "NightBrightness", 0.4));
    // Every position of the section is divided by these.
    designWidth_ = ReadConfigPositiveFloat(path, s, "SizeX", 1000.0f);
    designHeight_ = ReadConfigPositiveFloat(path, s, "SizeY", 1000.0f);
}

// The colours must be worked out first, since CreatePens copies them into the new objects;
// changing the old pens and brushes on the way would be wasted, hence the false.
void DisplayBase::RebuildPalette() {
    for (int slot = 0; slot < ColorCount(); ++slot)
        ApplyColorBrightness(slot, false);
    CreatePens();
}

// Starts from the base colour each time, so dimming and brightening again loses nothing: 150 at
// 0.5 is 75, and at 1.0 it is 150 again. With `update`, solid pens and brushes change in place;
// dashed pens and hatches take the new colour when CreatePens makes them.
void DisplayBase::ApplyColorBrightness(int slot, bool update) {
    if (slot < 0 || slot >= ColorCount())
        return;
    ColorEntry& c = colors_[std::size_t(slot)];
    c.current = ApplyBrightnessToColor(c.base, brightness_);
    if (!update)
        return;
    if ((c.kind == COLOR_KIND_PEN || c.kind == COLOR_KIND_PEN_BRUSH) && pens_[std::size_t(slot)])
        pens_[std::size_t(slot)]->SetColor(c.current);
    if (c.kind == COLOR_KIND_PEN_BRUSH || c.kind == COLOR_KIND_BRUSH) {
        // The table holds plain Brush pointers, and only a solid brush can be recoloured this way.
        // An empty slot gives null and is passed over.
        auto* solid = dynamic_cast<plat::gfx::SolidBrush*>(brushes_[std::size_t(slot)].get());
        if (solid)
            solid->SetColor(c.current);
    }
}

void DisplayBase::CreatePens() {
    using namespace plat::gfx;
    // The standby palette makes neither pen nor hatch for COLOR_KIND_PEN_DIAGONAL, so GetPen and
    // GetBrush can give null for such a slot. It also puts opaque black behind the vertical hatch,
    // where otherwise the background shows through.
    const bool standby = DisplayEnvironment::Module().standbyPalette;
    static constexpr float kDashed[] = {4, 4};
    static constexpr float kDotted[] = {2, 2};
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        const ColorEntry& c = colors_[i];
        const bool pen = c.kind == COLOR_KIND_PEN || c.kind == COLOR_KIND_PEN_BRUSH ||
                         (c.kind == COLOR_KIND_PEN_DIAGONAL && !standby);
        if (pen)
            pens_[i] = std::make_unique<Pen>(c.current, c.penWidth);
        if (c.kind == COLOR_KIND_DASHED || c.kind == COLOR_KIND_DOTTED) {
            pens_[i] = std::make_unique<Pen>(c.current, c.penWidth);
            // The lengths count in pen widths, so a dashed pen 3 wide draws 12 and skips 12.
            pens_[i]->SetDashPattern(c.kind == COLOR_KIND_DASHED ? kDashed : kDotted, 2);
        }
        if (c.kind == COLOR_KIND_PEN_BRUSH || c.kind == COLOR_KIND_BRUSH)
            brushes_[i] = std::make_unique<SolidBrush>(c.current);
        if (c.kind == COLOR_KIND_VERTICAL_HATCH)
            brushes_[i] = std::make_unique<HatchBrush>(HatchStyle::LightVertical, c.current,
                                                       standby ? MakeArgb(255, 0, 0, 0) : Color(0));
        if (c.kind == COLOR_KIND_PEN_DIAGONAL && !standby)
            brushes_[i] = std::make_unique<HatchBrush>(HatchStyle::ForwardDiagonal, c.current, Color(0));
    }
}

// The font records must be filled in first, each face name ending in a null character. Fonts made
// earlier are destroyed here, so pointers taken from GetFont before this call must not be kept.
void DisplayBase::CreateFonts() {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const FontRecord& r = fontRecords_[i];
        const std::wstring face(r.faceName, std::wcslen(r.faceName));
        fonts_[i] = std::make_unique<plat::gfx::Font>(face, float(r.size), r.style, plat::gfx::Unit::Pixel);
    }
}

void DisplayBase::UpdatePower() {
    const bool powered = IsPowered();
    // Acts on a change of power only; the stepping below runs on every call while a fade is under
    // way.
    if (powered != lastPowered_) {
        if (powered) {
            // Marks the target as not chosen, and the -1 below makes the next Update choose it
            // again.
            targetBrightness_ = -1.0f;
            lastTimeOfDay_ = -1;
            powerState_ = POWER_FADING_IN;
        } else {
            powerState_ = POWER_FADING_OUT;
        }
        lastPowered_ = powered;
    }
    if (powerState_ == POWER_FADING_IN) {
        brightness_ += kFadeStep;
        if (brightness_ > targetBrightness_)
            powerState_ = POWER_ON;
        ApplyBrightness();
    } else if (powerState_ == POWER_FADING_OUT) {
        brightness_ -= kFadeStep;
        // Stops at exactly 0, since the last step can overshoot, and only then counts as off.
        if (brightness_ < 0.0f) {
            brightness_ = 0.0f;
            powerState_ = POWER_OFF;
        }
        ApplyBrightness();
    }
}

bool DisplayBase::IsPowered() { return DisplayEnvironment::Module().HasEngineOrExternalPower(); }

void DisplayBase::DrawErrorScreen() {
    if (!graphics_)
        return;
    // Made at the first use and shared by every display of the module.
    static const plat::gfx::Font font(L"Tahoma", 14.0f, plat::gfx::FontStyleRegular, plat::gfx::Unit::Pixel);
    static const plat::gfx::SolidBrush brush(plat::gfx::MakeArgb(255, 255, 0, 0));
    // The text is placed in surface pixels at the top left, whatever scaling is in force; the
    // former transform is put back afterwards.
    const plat::gfx::Matrix world = graphics_->GetTransform();
    graphics_->ResetTransform();
    graphics_->DrawString(kErrorText, &font, plat::gfx::PointF{0, 0}, &stringFormat_, &brush);
    graphics_->SetTransform(world);
}

void DisplayBase::ApplyRenderQuality(bool forceAntiAliasedText) {
    using plat::gfx::TextRenderingHint;
    if (!graphics_)
        return;
    if (antiAliasing_)
        graphics_->SetSmoothingMode(plat::gfx::SmoothingMode::AntiAlias);
    TextRenderingHint hint = TextRenderingHint::AntiAlias;
    if (!forceAntiAliasedText) {
        switch (fontQuality_) {
        case FONT_QUALITY_DEFAULT: hint = TextRenderingHint::SystemDefault; break;
        case FONT_QUALITY_SINGLE_BIT: hint = TextRenderingHint::SingleBitPerPixelGridFit; break;
        case FONT_QUALITY_CLEAR_TYPE: hint = TextRenderingHint::ClearTypeGridFit; break;
        default: hint = TextRenderingHint::AntiAlias; break;
        }
    }
    graphics_->SetTextRenderingHint(hint);
}

// The pointers are cleared first, so a failed call leaves null and not the image or surface of an
// earlier gauge. True means that both image_ and dc_ are set.
bool DisplayBase::Bind(GaugeHeader* gauge) {
    gauge_ = gauge;
    image_ = nullptr;
    dc_ = nullptr;
    if (!gauge || !gauge->elements || !gauge->elements->children)
        return false;
    image_ = gauge->elements->children[0];
    if (!image_)
        return false;
    dc_ = image_->dc;
    return dc_ != nullptr;
}

// SelectDrawingContext must succeed first, because it sets the graphics_ and image_ used below.
void DisplayBase::Redraw(GaugeHeader* gauge) {
    if (!SelectDrawingContext(gauge))
        return;
    Clear();
    DrawingContext* context = tracker_.Context(tracker_.CurrentIndex());
    // Such a context gets one black frame and is then frozen, after which SelectDrawingContext
    // turns it down while the mark stands.
    if (context && context->blankOnce) {
        context->blankOnce = false;
        context->frozen = true;
    } else if (DisplayEnvironment::Module().IsConfigurationPending()) {
        DrawErrorScreen();
    } else {
        Update();
    }
    image_->image_flags &= ~IMAGE_ON_SCREEN;
    resizePending_ = false;
}

bool DisplayBase::SelectDrawingContext(GaugeHeader* gauge) {
    const DisplayEnvironment& env = DisplayEnvironment::Module();
    if (!Bind(gauge))
        return false;
    const bool pending = env.IsConfigurationPending();
    // Without a configuration, drawing goes on only while one is pending, so that Redraw can show
    // the error text.
    if (!configured_ && !pending)
        return false;
    DrawingContext* context = tracker_.FindOrCreate(dc_);
    if (!context || context->frozen)
        return false;
    // A virtual cockpit surface is drawn while the main window is hidden; another one while the
    // main window or the display's own popup is visible. A popup id of 0 means there is none.
    const bool visible = context->virtualCockpit
                             ? !env.IsPanelWindowVisible(WINDOW_MAIN)
                             : env.IsPanelWindowVisible(WINDOW_MAIN) ||
                                   (popupWindowId_ != 0 && env.IsPanelWindowVisible(popupWindowId_));
    if (!visible)
        return false;
    // Redraw finds the context again through this index.
    for (int i = 0; i < tracker_.ContextCount(); ++i)
        if (tracker_.Context(i) == context)
            tracker_.SetCurrentIndex(i);
    graphics_ = &context->graphics;
    ApplyRenderQuality(false);
    surfaceWidth_ = dc_->width;
    surfaceHeight_ = dc_->height;
    // The last size is shared by all contexts, so moving between surfaces of different sizes asks
    // for a new scaling each time.
    if (surfaceWidth_ != lastWidth_ || surfaceHeight_ != lastHeight_ || !context->scaled) {
        context->scaled = true;
        lastWidth_ = surfaceWidth_;
        lastHeight_ = surfaceHeight_;
        resizePending_ = true;
    }
    return true;
}

// Sets the state to match the power directly, so UpdatePower sees no change and a display opened
// with power on does not go through a fade.
void DisplayBase::OnOpen(GaugeHeader* gauge) {
    const bool powered = IsPowered();
    powerState_ = powered ? POWER_ON : POWER_OFF;
    lastPowered_ = powered;
    if (Bind(gauge))
        tracker_.OnOpen(dc_);
}

void DisplayBase::OnClose(GaugeHeader* gauge) {
    if (Bind(gauge))
        tracker_.OnClose(dc_);
}

ColorEntry& DisplayBase::ColorSlot(int slot) {
    if (slot >= 0 && slot < ColorCount())
        return colors_[std::size_t(slot)];
    // Reset at each bad request, so callers can write without testing the slot and nothing written
    // there reaches a real one. All bad slots share this entry, so the reference should not be
    // kept.
    spareColor_ = ColorEntry{};
    return spareColor_;
}

FontRecord& DisplayBase::FontSlot(int slot) {
    if (slot >= 0 && slot < FontCount())
        return fontRecords_[std::size_t(slot)];
    spareFont_ = FontRecord{};
    return spareFont_;
}

plat::gfx::Pen* DisplayBase::GetPen(int slot) const { return At(pens_, slot); }
plat::gfx::Brush* DisplayBase::GetBrush(int slot) const { return At(brushes_, slot); }
plat::gfx::Font* DisplayBase::GetFont(int slot) const { return At(fonts_, slot); }
plat::gfx::Region* DisplayBase::GetRegion(int slot) const { return At(regions_, slot); }

// Takes over the region and destroys the one it replaces; for a slot out of range the new region
// is destroyed instead.
void DisplayBase::SetRegion(int slot, std::unique_ptr<plat::gfx::Region> region) {
    if (slot >= 0 && slot < RegionCount())
        regions_[std::size_t(slot)] = std::move(region);
}

void DisplayBase::StepBrightness(float* sharedWord, float step) {
    if (GetPowerState() != POWER_ON)
        return;
    const auto stepped = [step](float value) {
        // Held at 0 from below but not limited above: 0.3 with a step of -0.5 gives 0, while
        // values over 1 are kept and the colour components stop at 255.
        return step > 0.0f ? value + step : std::max(value + step, 0.0f);
    };
    // With a shared word only that word changes; this display's own brightness and colours are
    // left alone here.
    if (sharedWord) {
        *sharedWord = stepped(*sharedWord);
        return;
    }
    SetBrightness(stepped(GetBrightness()));
    ApplyBrightness();
}
