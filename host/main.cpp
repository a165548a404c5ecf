// simhost --root <simulator root> --scenario <file> --out <folder>
#include "host/LineReader.h"
#include "host/Scenario.h"
#include "platform/files/Files.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int Usage() {
    std::cerr << "usage: simhost --root <simulator root> --scenario <file> --out <folder>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string root, scenarioFile, out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--root")
            root = argv[++i];
        else if (arg == "--scenario")
            scenarioFile = argv[++i];
        else if (arg == "--out")
            out = argv[++i];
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

    // The modules write preferences and flight state below the root; an absolute root keeps those
    // paths right whatever the current folder (a relative one came out prefixed twice).
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(root, error);
    plat::files::SetRoot(error ? std::filesystem::path(root) : absolute);
    try {
        simhost::Scenario scenario = simhost::ParseScenario(scenarioFile, text.str());
        int status = simhost::RunScenario(scenario, out, std::cerr);
        std::cerr << (status == 0 ? "scenario passed" : "scenario failed") << "; output in " << out << "\n";
        return status;
    } catch (const simhost::FormatError& error) {
        std::cerr << error.what() << "\n";
        return 2;
    }
}
