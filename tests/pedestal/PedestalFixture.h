// Orva.so on the substitute host with the pedestal's gauges (and whatever else a test places), in a
// simulator root of its own that holds the module's configuration, navigation database and sounds.
// Clicks go to a gauge's design point through the host's hit test; what a test reads is what the
// host holds: the placed element trees (images, texts, angles), tokens, named variables and the log.
#pragma once

#include "host/Host.h"
#include "host/Panel.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

inline const fs::path kBuiltRoot = ORVA_SIM_ROOT;

using KeyList = std::vector<std::pair<uint32_t, uint32_t>>;

class PedestalOnHost : public ::testing::Test {
protected:
    static constexpr double kStartTime = 43200.0;

    void SetUp() override {
        if (!fs::exists(kBuiltRoot / "Gauges" / "Orva.so")) GTEST_SKIP() << "Orva.so is not built";
        std::string pattern = (fs::temp_directory_path() / "pedestal-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Gauges");
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "Data");
        fs::create_symlink(kBuiltRoot / "Gauges" / "Orva.so", root_ / "Gauges" / "Orva.so");
        fs::create_directory_symlink(kBuiltRoot / "Tovra" / "NavDB", root_ / "Tovra" / "NavDB");
        fs::create_directory_symlink(kBuiltRoot / "Tovra" / "Orvav2" / "Sounds",
                                     root_ / "Tovra" / "Orvav2" / "Sounds");
        fs::copy_file(kBuiltRoot / "Tovra" / "Orvav2" / "Data" / "Orva.bin",
                      root_ / "Tovra" / "Orvav2" / "Data" / "Orva.bin");
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
    }

    // A preferences file for the module to read at its first frame.
    void WritePreferences(const std::string& text) {
        std::ofstream(root_ / "Tovra" / "Orvav2" / "Prefs.cfg") << text;
    }

    void TearDown() override {
        if (host_ && host_->IsRunning()) host_->Stop();
        host_.reset();
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Loads the panel, gives the aircraft power from engine 1's generator unless told otherwise, and
    // runs the first seconds: the module comes up, and the systems pass the quiet time after the start
    // during which they neither animate the 3-D cockpit's levers nor play the switches' clicks.
    void Start(const std::string& panel, bool powered = true) {
        host_ = std::make_unique<simhost::Host>();
        host_->LoadPanel(simhost::ParsePanel("pedestal.panel", panel));
        if (powered) SetToken("ENG1_GENERATOR_SOURCE", 28);
        // Noon of a flight well under way, not the first seconds of the simulator's clock.
        SetToken("SIMULATION_TIME", kStartTime);
        host_->Start();
        Seconds(6.5);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host_->RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * host_->FrameRate()))); }

    static int32_t TokenId(const char* name) {
        const auto id = simhost::SimState::TokenIdByName(name);
        if (!id) ADD_FAILURE() << "no token " << name;
        return id.value_or(0);
    }
    void SetToken(const char* name, double value) { host_->State().SetToken(TokenId(name), value); }
    void SetToken(int32_t id, double value) { host_->State().SetToken(id, value); }
    double Token(const char* name) { return host_->State().TokenNumber(TokenId(name)); }
    double Token(int32_t id) { return host_->State().TokenNumber(id); }
    void SetExpression(const char* code, double value) { host_->State().SetExpression(code, value); }
    // Day, or night with the simulator's panel lights on (the panels then show their lit pictures).
    void PanelLights(bool on) {
        SetExpression("(E:TIME OF DAY, number)", on ? 3 : 1);
        SetToken("PANEL_LIGHTS", on ? 1 : 0);
        Frames(2);
    }

    double Var(const char* name) {
        const int32_t id = host_->State().CheckVariable(name);
        return id > 0 ? host_->State().GetVariable(id) : std::nan("");
    }
    void WriteVar(const char* name, double value) { host_->WriteVariable(name, value); }

    const simhost::PlacedGauge* Placed(const char* name) const {
        for (const auto& g : host_->Gauges())
            if (std::strcmp(g->Header()->name, name) == 0) return g.get();
        ADD_FAILURE() << "no gauge " << name << " on the panel";
        return nullptr;
    }
    // The placed element: the root, or a path of child indices below it.
    const ElementHeader* Element(const char* gauge, std::initializer_list<int> path = {}) const {
        const simhost::PlacedGauge* placed = Placed(gauge);
        const ElementHeader* e = placed ? placed->Header()->elements : nullptr;
        for (int i : path)
            e = e && e->children ? e->children[i] : nullptr;
        if (!e) ADD_FAILURE() << "no element in " << gauge;
        return e;
    }
    int Image(const char* gauge, int child) const {
        const ElementHeader* e = Element(gauge, {child});
        return e ? e->image_index : -1;
    }
    std::string Text(const char* gauge, int child) const {
        const ElementHeader* e = Element(gauge, {child});
        return e && e->text ? std::string(e->text) : std::string("?");
    }

    // A mouse event at a design point of a placed gauge; false when no area takes it.
    bool Click(const char* gauge, int x, int y, uint32_t flags = MOUSE_LEFT_PRESS) {
        const simhost::PlacedGauge* placed = Placed(gauge);
        if (!placed) return false;
        const simhost::GaugePlacement& p = placed->Placement();
        const int wx = p.x + static_cast<int>(std::floor((x + 0.5) * placed->ScaleX()));
        const int wy = p.y + static_cast<int>(std::floor((y + 0.5) * placed->ScaleY()));
        return host_->Click(p.window, wx, wy, flags);
    }

    // Marks the log, so the readings below give only what came after.
    void Mark() { mark_ = host_->Events().Entries().size(); }
    KeyList Keys() const {
        KeyList keys;
        const auto& entries = host_->Events().Entries();
        for (size_t i = mark_; i < entries.size(); ++i)
            if (entries[i].kind == simhost::EventKind::Key) {
                unsigned id = 0, value = 0;
                if (std::sscanf(entries[i].text.c_str(), "0x%X %u", &id, &value) == 2)
                    keys.push_back({id, value});
            }
        return keys;
    }
    // The sounds started since the mark, played once or looped, by name.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> sounds;
        const auto& entries = host_->Events().Entries();
        for (size_t i = mark_; i < entries.size(); ++i) {
            const std::string& t = entries[i].text;
            if (entries[i].kind != simhost::EventKind::Sound) continue;
            if (t.rfind("play ", 0) == 0 || t.rfind("loop ", 0) == 0)
                sounds.push_back(t.substr(5, t.find(' ', 5) - 5));
        }
        return sounds;
    }
    int Logged(simhost::EventKind kind, const std::string& text) const {
        return host_->Events().Count(kind, text);
    }
    // Entries of a kind since the mark that contain the text.
    int LoggedSinceMark(simhost::EventKind kind, const std::string& text) const {
        int n = 0;
        const auto& entries = host_->Events().Entries();
        for (size_t i = mark_; i < entries.size(); ++i)
            n += entries[i].kind == kind && entries[i].text.find(text) != std::string::npos;
        return n;
    }
    // The events of the given ids only, since the mark.
    KeyList KeysAmong(std::initializer_list<uint32_t> ids) const {
        KeyList chosen;
        for (const auto& k : Keys())
            for (uint32_t id : ids)
                if (k.first == id) chosen.push_back(k);
        return chosen;
    }

    fs::path root_, previousRoot_;
    std::unique_ptr<simhost::Host> host_;
    size_t mark_ = 0;
};
