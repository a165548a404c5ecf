/*
 * Turns the control table into the overhead's images. MakeLayout measures where names, scale
 * labels, frames and titles go, and GetLayout keeps that result for the plate and the overlay
 * alike, so a lit legend lands exactly on its daylight twin. PaintOverheadControl needs no layout:
 * it draws a control at the origin of its own small images, one per state and lighting set, in the
 * size kArt gives. Pointers and scale labels line up because both take their angles from
 * SelectorAngle.
 */
#include "panels/OverheadPicture.h"

#include "panels/PanelArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using namespace panelart;

constexpr int kAtArea = -1;
constexpr float kNameSize = 6.5f;
constexpr float kScaleSize = 5.5f;
constexpr float kTitleSize = 8.5f;
constexpr Color kFrame = 0xFF8A96A0;

struct ArtRow {
    OverheadArt art;
    OverheadArtSize size;
};
// For selectors the third number is also the count of positions the pointer is painted for.
// MakeLayout spreads the scale by the length of the control's own positions list, so the two must
// agree: Selector6 wants six entries, blank ones included, or the pointer misses its labels.
constexpr ArtRow kArt[] = {
    {OverheadArt::Button28, {28, 29, 4}},      {OverheadArt::ApuBatteryButton, {28, 29, 0}},
    {OverheadArt::Button29, {29, 29, 4}},      {OverheadArt::Button30, {30, 30, 4}},
    {OverheadArt::ExternalPower, {32, 31, 4}}, {OverheadArt::Generator, {32, 32, 4}},
    {OverheadArt::IrLight, {29, 14, 4}},       {OverheadArt::BatterySelector, {30, 40, 3}},
    {OverheadArt::Selector3, {36, 40, 3}},     {OverheadArt::Selector6, {36, 40, 6}},
    {OverheadArt::Selector4, {28, 28, 4}},     {OverheadArt::Selector7, {36, 40, 7}},
    {OverheadArt::Lever3, {32, 52, 3}},        {OverheadArt::Toggle, {32, 52, 2}},
    {OverheadArt::Close, {27, 25, 0}},
};

enum class Kind { Lamp, Selector, Lever, Close, None };

// Art without a case of its own counts as a lamp button, so a new selector or lever must be listed
// here to be painted and labelled as one.
Kind KindOf(OverheadArt art) {
    switch (art) {
    case OverheadArt::BatterySelector:
    case OverheadArt::Selector3:
    case OverheadArt::Selector6:
    case OverheadArt::Selector4:
    case OverheadArt::Selector7:
        return Kind::Selector;
    case OverheadArt::Lever3:
    case OverheadArt::Toggle:
        return Kind::Lever;
    case OverheadArt::Close:
        return Kind::Close;
    case OverheadArt::None:
        return Kind::None;
    default:
        return Kind::Lamp;
    }
}

RectF Union(const RectF& a, const RectF& b) {
    const float x = std::min(a.X, b.X), y = std::min(a.Y, b.Y);
    return RectF{x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

bool Overlap(const RectF& a, const RectF& b) {
    return a.X < b.Right() && b.X < a.Right() && a.Y < b.Bottom() && b.Y < a.Bottom();
}

// Where the control's picture stands: at its image, or at its area.
RectF Box(const OverheadControl& c) {
    const OverheadArtSize size = GetOverheadArtSize(c.art);
    const float x = float(c.imageX == kAtArea ? c.x : c.imageX);
    const float y = float(c.imageY == kAtArea ? c.y : c.imageY);
    // The size table has no row for None and yields 0 by 0, so a key drawn by the plate takes the
    // size of its mouse area.
    if (c.art == OverheadArt::None) return RectF{x, y, float(c.width), float(c.height)};
    return RectF{x, y, float(size.width), float(size.height)};
}

// Half the shorter side less a margin of 4 pixels: a 36 by 40 selector gets a radius of 14, a 28
// by 28 one 10.
float KnobRadius(const RectF& box) {
    return std::min(box.Width, box.Height) / 2 - 4;
}

// A selector's position label: its box around the point at its angle, out of the knob.
RectF ScaleLabel(const RectF& box, std::wstring_view label, int position, int positions) {
    const float cx = box.X + box.Width / 2, cy = box.Y + box.Height / 2;
    const float a = SelectorAngle(position, positions);
    const double rad = a * std::numbers::pi / 180.0;
    const float w = TextWidth(label, kScaleSize);
    const float s = static_cast<float>(std::sin(rad)), c = static_cast<float>(std::cos(rad));
    // The distance grows with the sine of the angle, since a label beside the knob reaches inwards
    // by half its width. With radius 14 and a label 10 wide, position 0 of 3 stands at -60
    // degrees: 14 + 4 + 2.75 + 0.87 * 10 * 0.42 gives about 24.4.
    const float lr = KnobRadius(box) + 4 + kScaleSize * 0.5f + std::fabs(s) * w * 0.42f;
    return RectF{cx + lr * s - w / 2 - 1, cy - lr * c - kScaleSize * 0.6f, w + 2, kScaleSize * 1.2f};
}

// The windows of the plate that stand for no control, with the panel they belong to.
struct Fixed {
    RectF box;
    OverheadGroup group;
};
constexpr Fixed kWindows[] = {{{30, 20, 152, 20}, OverheadGroup::Adirs},
                              {{284, 389, 40, 15}, OverheadGroup::Electrical}};

const wchar_t* Title(OverheadGroup group) {
    switch (group) {
    case OverheadGroup::Adirs:
        return L"ADIRS";
    case OverheadGroup::Hydraulics:
        return L"HYD";
    case OverheadGroup::FlightControlsLeft:
    case OverheadGroup::FlightControlsRight:
        return L"F/CTL";
    case OverheadGroup::Fuel:
        return L"FUEL";
    case OverheadGroup::Electrical:
        return L"ELEC";
    case OverheadGroup::AirConditioning:
        return L"AIR COND";
    case OverheadGroup::AntiIce:
        return L"ANTI ICE";
    case OverheadGroup::Gpws:
        return L"GPWS";
    case OverheadGroup::ExteriorLights:
        return L"EXT LT";
    case OverheadGroup::Apu:
        return L"APU";
    case OverheadGroup::Signs:
        return L"SIGNS";
    case OverheadGroup::Calls:
        return L"CALLS";
    default:
        return nullptr;
    }
}

// Calls must stay the last group: this count sizes the array that grow indexes by group value.
constexpr int kGroupCount = static_cast<int>(OverheadGroup::Calls) + 1;

struct Label {
    std::wstring_view text;
    RectF box;
    float size;
};

struct Frame {
    RectF box;
    Label title;
};

// Where every legend of the plate goes: each control's name where it finds room (above, below, left
// or right of the control, clear of the other controls and the names placed before it), its scale,
// and each panel's frame and title.
struct Layout {
    std::vector<Label> labels;
    std::vector<Frame> frames;
};

// Places names in table order and never moves one again, so reordering the table can shift
// legends. The labels are views of the table's strings, which must outlive the layout.
Layout MakeLayout(std::span<const OverheadControl> controls, int width, int height) {
    Layout layout;
    std::vector<RectF> taken;
    // Controls and windows are claimed before the first name is placed, so a name also keeps clear
    // of controls further down the table.
    for (const OverheadControl& c : controls)
        if (c.art != OverheadArt::None || c.width > 0) taken.push_back(Box(c));
    for (const Fixed& f : kWindows)
        taken.push_back(f.box);
    const RectF plate{2, 2, width - 4.0f, height - 4.0f};
    // own is a claimed box to ignore, matched by its exact coordinates; a name passes its
    // control's box. The plate test keeps text 2 pixels inside the edges.
    const auto free = [&](const RectF& r, const RectF& own) {
        if (r.X < plate.X || r.Y < plate.Y || r.Right() > plate.Right() || r.Bottom() > plate.Bottom())
            return false;
        for (const RectF& t : taken)
            if (!(t == own) && Overlap(r, t)) return false;
        return true;
    };

    std::array<std::optional<RectF>, kGroupCount> groups{};
    const auto grow = [&](OverheadGroup g, const RectF& r) {
        auto& b = groups[static_cast<size_t>(g)];
        b = b ? Union(*b, r) : r;
    };
    for (const Fixed& f : kWindows)
        grow(f.group, f.box);

    for (const OverheadControl& c : controls) {
        const Kind kind = KindOf(c.art);
        if (kind == Kind::Close || (kind == Kind::None && c.width == 0)) continue;
        const RectF box = Box(c);
        RectF bounds = box;
        if (kind == Kind::Selector) {
            const int n = static_cast<int>(c.positions.size());
            for (int i = 0; i < n; ++i) {
                if (!c.positions[i] || !*c.positions[i]) continue;
                const RectF r = ScaleLabel(box, c.positions[i], i, n);
                layout.labels.push_back({c.positions[i], r, kScaleSize});
                // Scale labels are not tested for room, as their angle fixes them; claiming them
                // makes this selector's own name avoid them too.
                taken.push_back(r);
                bounds = Union(bounds, r);
            }
        } else if (kind == Kind::Lever) {
            // Inside the lever's box, beside the lever: its picture leaves the sides clear.
            const int n = static_cast<int>(c.positions.size());
            for (int i = 0; i < n; ++i) {
                // Position 0 is at the bottom. In a box 52 high, three positions give 45, 26 and 7
                // from the top, within a pixel of the handle's 46, 26 and 6 in LeverSwitch. The
                // max avoids dividing by zero for a single position.
                const float y = box.Bottom() - 7 - (box.Height - 14) * i / std::max(1, n - 1);
                layout.labels.push_back(
                    {c.positions[i], RectF{box.Right() - 10.5f, y - 4, 10, 8}, kScaleSize});
            }
        }
        if (c.legend && kind != Kind::None) {
            const float w = TextWidth(c.legend, kNameSize) + 2, h = kNameSize + 2;
            const float cx = box.X + box.Width / 2, cy = box.Y + box.Height / 2;
            const RectF above{cx - w / 2, box.Y - h - 0.5f, w, h},
                below{cx - w / 2, box.Bottom() + 0.5f, w, h};
            const RectF left{box.X - w - 1, cy - h / 2, w, h}, right{box.Right() + 1, cy - h / 2, w, h};
            // A selector tries below first because its scale fans out over the top; the other
            // kinds try above first.
            const RectF candidates[] = {kind == Kind::Selector ? below : above,
                                        kind == Kind::Selector ? above : below, left, right};
            // When all four places are taken the first one is used anyway, so a crowded name
            // overlaps rather than disappears.
            const RectF* chosen = &candidates[0];
            for (const RectF& r : candidates)
                if (free(r, box)) {
                    chosen = &r;
                    break;
                }
            layout.labels.push_back({c.legend, *chosen, kNameSize});
            taken.push_back(*chosen);
            bounds = Union(bounds, *chosen);
        }
        if (c.group != OverheadGroup::None) grow(c.group, bounds);
    }

    for (int g = 0; g < kGroupCount; ++g) {
        const wchar_t* title = Title(static_cast<OverheadGroup>(g));
        if (!groups[g] || !title) continue;
        const RectF& b = *groups[g];
        // The margins are 3 pixels at the sides, 2 below and 5 above, where the lower half of the
        // title hangs inside the line.
        const RectF frame{b.X - 3, b.Y - 5, b.Width + 6, b.Height + 7};
        const float w = TextWidth(title, kTitleSize) + 6, h = kTitleSize + 2;
        const float y = frame.Y - h / 2;
        // The title on the frame's top line: in the middle, or at an end where the middle is taken.
        const RectF middle{frame.X + frame.Width / 2 - w / 2, y, w, h};
        const RectF start{frame.X + 6, y, w, h}, end{frame.Right() - 6 - w, y, w, h};
        RectF place = middle;
        // Titles are tried against controls, scales and names, which are all placed by now, but
        // not against each other, as they are not added to taken. If no place is free the middle
        // is kept.
        for (const RectF& r : {middle, start, end})
            if (free(r, r)) {
                place = r;
                break;
            }
        layout.frames.push_back({frame, {title, place, kTitleSize}});
    }
    return layout;
}

const Layout& GetLayout(std::span<const OverheadControl> controls, int width, int height) {
    // Built on the first call only; later calls get the same layout whatever they pass, so the
    // plate and the overlay must be given the same table and size.
    static const Layout layout = MakeLayout(controls, width, height);
    return layout;
}

void PaintLegends(PanelPainter& p, const Layout& layout, Color ink, bool frames) {
    for (const Frame& f : layout.frames) {
        if (frames) {
            const RectF& b = f.box;
            const RectF& t = f.title.box;
            p.Line(b.X, b.Y, t.X, b.Y, kFrame);
            p.Line(t.Right(), b.Y, b.Right(), b.Y, kFrame);
            p.Line(b.X, b.Y, b.X, b.Bottom(), kFrame);
            p.Line(b.Right(), b.Y, b.Right(), b.Bottom(), kFrame);
            p.Line(b.X, b.Bottom(), b.Right(), b.Bottom(), kFrame);
        }
        p.Text(f.title.text, f.title.box, f.title.size, ink);
    }
    for (const Label& l : layout.labels)
        p.Text(l.text, l.box, l.size, ink);
}

} // namespace

OverheadArtSize GetOverheadArtSize(OverheadArt art) {
    for (const ArtRow& row : kArt)
        if (row.art == art) return row.size;
    return {0, 0, 0};
}

ImageStrip PaintOverheadControl(const OverheadControl& c) {
    const OverheadArtSize size = GetOverheadArtSize(c.art);
    const Kind kind = KindOf(c.art);
    if (kind == Kind::None) return {};
    // Art with perSet 0 still has states to draw: Close gets 2 images, ApuBatteryButton 4.
    const int perSet = kind == Kind::Close ? 2 : std::max<int>(size.perSet, 4 * (size.perSet == 0));
    const int sets = size.perSet == 0 ? 1 : 2;
    const RectF box{0, 0, float(size.width), float(size.height)};
    return PaintStrip(size.width, size.height, perSet * sets, [&](PanelPainter& p, int i) {
        // Day images come first, then the same states lit: for Selector3, image 4 of 0 to 5 is
        // position 1 with the lighting on.
        const bool lit = sets == 2 && i >= perSet;
        const int state = i % perSet;
        switch (kind) {
        case Kind::Lamp:
            LampButton(p, box, c.lamps, state, lit);
            break;
        case Kind::Selector:
            Knob(p, box.Width / 2, box.Height / 2, KnobRadius(box), SelectorAngle(state, perSet), lit);
            break;
        case Kind::Lever:
            LeverSwitch(p, box, state, perSet, lit);
            break;
        case Kind::Close:
            CloseButton(p, box, i == 1);
            break;
        default:
            break;
        }
    });
}

ImageStrip PaintOverheadPlate(std::span<const OverheadControl> controls, int width, int height) {
    const Layout& layout = GetLayout(controls, width, height);
    return PaintImage(width, height, [&](PanelPainter& p) {
        Plate(p, width, height);
        for (const Fixed& f : kWindows)
            Window(p, f.box);
        p.Text(L"VOLTS", RectF{284, 378, 40, 9}, kNameSize, kLegendWhite);
        for (const OverheadControl& c : controls)
            if (c.art == OverheadArt::None && c.width > 0 && c.legend)
                KeyCap(p, Box(c), c.legend, false, false, kGreen, 6.5f);
        PaintLegends(p, layout, kLegendWhite, true);
    });
}

ImageStrip PaintOverheadOverlay(std::span<const OverheadControl> controls, int width, int height) {
    const Layout& layout = GetLayout(controls, width, height);
    return PaintStrip(width, height, 2, [&](PanelPainter& p, int lit) {
        // Image 0 is left undrawn for the unlit panel. Image 1 leaves out the frames, so just the
        // text brightens.
        if (lit) PaintLegends(p, layout, kLegendLit, false);
    });
}
