// Orva's default panel (without the standby module) served by the substitute host in this process,
// in a fresh simulator root that holds the built configuration and navigation database. The module's
// entry tables are linked in, so a test changes the real objects and reads what their neighbours see.
#pragma once

#include "core/ConfigDataFile.h"
#include "core/SystemObject.h"
#include "host/Host.h"
#include "host/Panel.h"
#include "module/DataExports.h"
#include "module/ModuleLifecycle.h"
#include "platform/files/Files.h"
#include "platform/gauge/Gauge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

extern "C" LinkageTable Linkage;
extern "C" ImportTableRecord ImportTable;

class Cockpit : public ::testing::Test {
protected:
    // The preferences the aircraft starts with; a test may replace them before Start.
    std::string preferences = "[Common]\nUserExperience=0\n";

    void SetUp() override {
        ResetModuleStateForTesting();
        ResetDataExportsForTesting();
        ConfigDataFile::Module().ForgetLoadForTesting();
        std::string pattern = (std::filesystem::temp_directory_path() / "cockpit-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        const std::filesystem::path built(ORVA_SIM_ROOT);
        std::filesystem::create_directories(root_ / "Tovra" / "Orvav2" / "Data");
        std::filesystem::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        std::filesystem::create_directories(root_ / "Tovra" / "NavDB");
        std::filesystem::copy_file(built / "Tovra" / "Orvav2" / "Data" / "Orva.bin",
                                   root_ / "Tovra" / "Orvav2" / "Data" / "Orva.bin");
        std::filesystem::create_symlink(built / "Tovra" / "NavDB" / "nd.mdb", root_ / "Tovra" / "NavDB" / "nd.mdb");
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
    }

    void TearDown() override {
        if (host_ && host_->IsRunning()) host_->Stop();
        host_.reset();
        ResetModuleStateForTesting();
        SetConfigurationLoaderForTesting(nullptr);
        ConfigDataFile::Module().ForgetLoadForTesting();
        plat::files::SetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Loads the default panel and serves the start: connect, pre-install, panel open.
    void Start() {
        if (!std::filesystem::exists(root_ / "Tovra" / "Orvav2" / "Prefs.cfg"))
            std::ofstream(root_ / "Tovra" / "Orvav2" / "Prefs.cfg") << preferences;
        host_.reset();
        // The module's own loader reads the file only from a shared library; this process is none.
        SetConfigurationLoaderForTesting(
            [] { return ConfigDataFile::Module().Load(std::string(ConfigDataFile::kInstalledStem) + ".bin"); });
        host_ = std::make_unique<simhost::Host>();
        host_->AttachModule("Orva", &Linkage, &ImportTable);
        host_->LoadPanel(simhost::ParsePanel("orva.panel", OrvaPanel()));
        host_->Start();
    }

    // The end of a run: every gauge disconnected (the first disconnect saves the flight), and the
    // module back to its load state for the next Start, as a new process would find it.
    void StopRun() {
        host_->Stop();
        host_.reset();
        ResetModuleStateForTesting();
        ConfigDataFile::Module().ForgetLoadForTesting();
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) host_->RunFrame();
    }

    simhost::Host& Host() { return *host_; }
    const std::filesystem::path& Root() const { return root_; }

    // Orva's lines of the default panel.
    static std::string OrvaPanel() {
        std::ifstream in(std::filesystem::path(ORVA_SOURCE_DIR) / "data" / "panels" / "orva.panel");
        std::stringstream kept;
        for (std::string line; std::getline(in, line);)
            if (line.find("Nodu!") == std::string::npos) kept << line << '\n';
        return kept.str();
    }

private:
    std::unique_ptr<simhost::Host> host_;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};
