// simhost --root <simulator root> --scenario <file> --out <folder> [--sound <file>]
#include "host/LineReader.h"
#include "host/Scenario.h"
#include "platform/files/Files.h"
#include "platform/sound/Mixer.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int Usage() {
    std::cerr << "usage: simhost --root <simulator root> --scenario <file> --out <folder> [--sound <file>]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string root, scenarioFile, out, soundFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--root")
            root = argv[++i];
        else if (arg == "--scenario")
            scenarioFile = argv[++i];
        else if (arg == "--out")
            out = argv[++i];
        else if (arg == "--sound")
            soundFile = argv[++i];
        else
            return Usage();
    }
    if (root.empty() || scenarioFile.empty() || out.empty()) return Usage();

    std::ifstream file(scenarioFile, std::ios::binary);
    if (!file) {
        std::cerr << scenarioFile << ": cannot read the scenario file\n";
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();

    plat::files::SetRoot(root);
    using plat::sound::Mixer;
    // The sound file is mixed on the simulation's clock, as fast as the frames run. Without one the
    // sound goes to the computer's output device, and the frames then run in real time.
    if (!soundFile.empty()) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::path(soundFile).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, error);
        if (!Mixer::StartMixdown(soundFile)) {
            std::cerr << soundFile << ": cannot write the sound file\n";
            Mixer::CloseOutput();
            return 2;
        }
    } else {
        Mixer::OpenDevice();
    }
    int status = 2;
    try {
        simhost::Scenario scenario = simhost::ParseScenario(scenarioFile, text.str());
        status = simhost::RunScenario(scenario, out, std::cerr);
        std::cerr << (status == 0 ? "scenario passed" : "scenario failed") << "; output in " << out << "\n";
    } catch (const simhost::FormatError& error) {
        std::cerr << error.what() << "\n";
    }
    if (!soundFile.empty() && !Mixer::StopMixdown()) {
        std::cerr << soundFile << ": cannot write the sound file\n";
        if (status == 0) status = 1;
    }
    Mixer::CloseOutput();
    return status;
}
