// A temporary simulator root with the test gauge module in Gauges/ and a panel file, plus a host.
#pragma once

#include "host/Host.h"
#include "host/LineReader.h"
#include "host/Panel.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

inline std::filesystem::path TestModulePath() {
    return std::filesystem::path(ORVA_BINARY_DIR) / "tests" / "modules" / "HostTest.so";
}

// The standard test panel: System and Display on the main panel, Panel alone on the hidden window 10.
inline const char* kTestPanel = R"(# test panel
window 0 "Main panel" 400 300 shown
window 10 "Pedestal" 100 100 hidden
gauge HostTest!Display 0 100 50 200 100
gauge HostTest!System 0 0 0 10 10
gauge HostTest!Panel 10 10 10 40 40
)";

class SimRoot {
public:
    SimRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "simhost-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Gauges");
        std::filesystem::create_directories(root_ / "Panels");
        std::filesystem::create_symlink(TestModulePath(), root_ / "Gauges" / "HostTest.so");
        plat::files::SetRoot(root_);
    }
    ~SimRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& Path() const { return root_; }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

class HostTest : public ::testing::Test {
protected:
    void Load(const char* panelText = kTestPanel) {
        host.LoadPanel(simhost::ParsePanel("test.panel", panelText));
    }
    // The log lines the test module wrote, in order, that contain `fragment`.
    std::vector<std::string> ModuleLines(const std::string& fragment) const {
        std::vector<std::string> lines;
        for (const simhost::EventEntry& e : const_cast<simhost::Host&>(host).Events().Entries())
            if (e.kind == simhost::EventKind::Log && e.text.find(fragment) != std::string::npos) lines.push_back(e.text);
        return lines;
    }
    void Trace() { host.WriteVariable("HostTest_Trace", 1.0); }
    double Var(const char* name) { return host.State().GetVariable(host.State().CheckVariable(name)); }

    SimRoot root;
    simhost::Host host;
};
