// The panel definition the host reads: its windows and the gauges placed on them (format in
// docs/host-formats.md). Window 0 is the main panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

struct WindowDefinition {
    int32_t id = 0;
    std::string title;
    int width = 0, height = 0;
    bool shown = false;
};

struct GaugePlacement {
    std::string module; // file Gauges/<module>.so below the simulator root
    std::string gauge;  // the gauge's name in the module's table
    int32_t window = 0;
    int x = 0, y = 0, width = 0, height = 0; // window pixels
    std::string where; // "file:line", for messages about the placement
};

struct PanelDefinition {
    std::vector<WindowDefinition> windows;
    std::vector<GaugePlacement> gauges;

    const WindowDefinition* FindWindow(int32_t id) const;
};

// Throws FormatError "file:line: message" on the first error.
PanelDefinition ParsePanel(const std::string& file, const std::string& text);
// Reads a simulator path (relative to the root); a file that cannot be read is a FormatError.
PanelDefinition ReadPanel(const std::string& simPath);

} // namespace simhost
