// The legends the built module's panels carry, read through each gauge header as the host sees it:
// every control a mouse area stands for has a legend of its own, and the legends of one panel differ.
#include "core/ControlLegends.h"
#include "platform/gauge/Gauge.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The displays draw their own pictures and name no controls.
const std::set<std::string> kDisplays = {
    "Primary Flight Display", "Navigation Display", "Engine/Warning Display",
    "System Display",         "MessageBox",         "System"};

struct Rect {
    int x, y, w, h;
    long Size() const { return long(w) * h; }
    bool Holds(const Rect& r) const {
        return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
    }
    bool Meets(const Rect& r) const { return r.x < x + w && x < r.x + r.w && r.y < y + h && y < r.y + r.h; }
};

Rect Clip(const Rect& r, const Rect& to) {
    const int x0 = std::max(r.x, to.x), y0 = std::max(r.y, to.y);
    const int x1 = std::min(r.x + r.w, to.x + to.w), y1 = std::min(r.y + r.h, to.y + to.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The rows that stand for a control: an area with a tooltip, a help number or an action of its own,
// and each part of an area that acts, as far as it lies in its area (the host takes no more).
std::vector<Rect> Controls(const GaugeHeader& gauge) {
    std::vector<Rect> controls;
    const MouseRow* rows = gauge.mouse_rows;
    Rect area{0, 0, 0, 0};
    for (int i = 0; rows && rows[i].kind != MOUSE_END; ++i) {
        const MouseRow& r = rows[i];
        if (r.kind == MOUSE_AREA) area = {r.x, r.y, r.width, r.height};
        const bool acts = r.event_flags != 0 && (r.callback || r.key_event);
        bool named = r.help_id != 0;
        if (r.kind == MOUSE_AREA)
            for (int j = i + 1; rows[j].kind == MOUSE_TOOLTIP || rows[j].kind == MOUSE_CHILD; ++j)
                named |= rows[j].kind == MOUSE_TOOLTIP && rows[j].data;
        if (r.kind == MOUSE_AREA && (acts || named)) controls.push_back(area);
        if (r.kind == MOUSE_CHILD && acts) controls.push_back(Clip({r.x, r.y, r.width, r.height}, area));
    }
    return controls;
}

// The gauge's design box: its first image.
long DesignSize(const GaugeHeader& gauge) {
    const ElementHeader* root = gauge.elements;
    if (!root || !root->images || root->image_count < 1 || !root->images[0]) return 0;
    return long(root->images[0]->width) * root->images[0]->height;
}

class PanelLegends : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string path = std::string(ORVA_SIM_ROOT) + "/Gauges/Orva.so";
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) linkage_ = static_cast<LinkageTable*>(dlsym(handle_, "Linkage"));
    }
    void SetUp() override {
        if (!linkage_) GTEST_SKIP() << "Orva.so is not built";
    }
    std::vector<const GaugeHeader*> Panels() const {
        std::vector<const GaugeHeader*> panels;
        for (GaugeHeader* const* g = linkage_->gauges; *g; ++g)
            if (!kDisplays.count((*g)->name) && !Controls(**g).empty()) panels.push_back(*g);
        return panels;
    }

    static inline void* handle_ = nullptr;
    static inline LinkageTable* linkage_ = nullptr;
};

TEST_F(PanelLegends, EveryControlHasALegendOfItsOwn) {
    const std::vector<const GaugeHeader*> panels = Panels();
    EXPECT_GE(panels.size(), 20u);
    for (const GaugeHeader* gauge : panels) {
        const ControlLegendTable* table = GetControlLegends(gauge);
        ASSERT_NE(table, nullptr) << gauge->name << " carries no legends";
        for (const Rect& control : Controls(*gauge)) {
            // The control's own legend: the smallest that holds it (a lever's or a knob's legend stands
            // for its parts together), and the panel's own only for an area that is the panel.
            const ControlLegend* own = nullptr;
            for (const ControlLegend& l : table->controls) {
                const Rect r{l.x, l.y, l.width, l.height};
                if (r.Holds(control) && (!own || r.Size() < long(own->width) * own->height)) own = &l;
            }
            EXPECT_NE(own, nullptr) << gauge->name << ": no legend for the area at " << control.x << ", "
                                    << control.y;
            if (!own) continue;
            const long panel = DesignSize(*gauge);
            if (long(own->width) * own->height * 10 >= panel * 9)
                EXPECT_GE(control.Size() * 2, panel)
                    << gauge->name << ": only the panel's legend holds the area at " << control.x << ", "
                    << control.y;
            EXPECT_GT(std::wcslen(own->legend), 0u)
                << gauge->name << " at " << control.x << ", " << control.y;
        }
    }
}

TEST_F(PanelLegends, NoTwoControlsOfAPanelShareALegendAndEveryLegendNamesAControl) {
    for (const GaugeHeader* gauge : Panels()) {
        const ControlLegendTable* table = GetControlLegends(gauge);
        if (!table) continue;
        std::map<std::wstring, int> seen;
        const std::vector<Rect> controls = Controls(*gauge);
        for (const ControlLegend& l : table->controls) {
            EXPECT_EQ(++seen[l.legend], 1) << gauge->name << " names two controls alike";
            const Rect r{l.x, l.y, l.width, l.height};
            bool meets = false;
            for (const Rect& c : controls)
                meets |= r.Meets(c);
            EXPECT_TRUE(meets) << gauge->name << ": a legend at " << l.x << ", " << l.y
                               << " names no control";
        }
    }
}

} // namespace
