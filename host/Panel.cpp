#include "host/Panel.h"

#include "host/LineReader.h"
#include "platform/files/Files.h"

#include <cctype>

namespace simhost {
namespace {

constexpr int kMaxPixels = 8192;

int Pixels(const SourceLine& line, size_t index, const char* what, int minimum) {
    const Word& word = line.At(index, what);
    auto value = ParseInteger(word.text);
    if (!value || *value < minimum || *value > kMaxPixels)
        line.Fail(std::string("bad ") + what + " \"" + word.text + "\"");
    return static_cast<int>(*value);
}

int32_t WindowId(const SourceLine& line, size_t index) {
    const Word& word = line.At(index, "window number");
    auto value = ParseInteger(word.text);
    if (!value || *value < 0 || *value > INT32_MAX) line.Fail("bad window number \"" + word.text + "\"");
    return static_cast<int32_t>(*value);
}

// The module name becomes part of a path: letters, digits, '_' and '-' only.
bool IsModuleName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

} // namespace

const WindowDefinition* PanelDefinition::FindWindow(int32_t id) const {
    for (const WindowDefinition& window : windows)
        if (window.id == id) return &window;
    return nullptr;
}

PanelDefinition ParsePanel(const std::string& file, const std::string& text) {
    PanelDefinition panel;
    std::vector<SourceLine> lines = ReadLines(file, text);
    for (const SourceLine& line : lines) {
        const std::string& keyword = line.words[0].text;
        if (keyword == "window") {
            WindowDefinition window;
            window.id = WindowId(line, 1);
            window.title = line.At(2, "window title").text;
            window.width = Pixels(line, 3, "window width", 1);
            window.height = Pixels(line, 4, "window height", 1);
            const std::string& state = line.At(5, "shown or hidden").text;
            if (state != "shown" && state != "hidden") line.Fail("expected shown or hidden, not \"" + state + "\"");
            window.shown = state == "shown";
            line.ExpectCount(6);
            if (panel.FindWindow(window.id)) line.Fail("window " + std::to_string(window.id) + " defined twice");
            panel.windows.push_back(window);
        } else if (keyword == "gauge") {
            GaugePlacement gauge;
            const std::string& name = line.At(1, "module!gauge").text;
            size_t bang = name.find('!');
            if (bang == std::string::npos || bang + 1 >= name.size())
                line.Fail("expected module!gauge, not \"" + name + "\"");
            gauge.module = name.substr(0, bang);
            gauge.gauge = name.substr(bang + 1);
            if (!IsModuleName(gauge.module)) line.Fail("bad module name \"" + gauge.module + "\"");
            gauge.window = WindowId(line, 2);
            gauge.x = Pixels(line, 3, "x", -kMaxPixels);
            gauge.y = Pixels(line, 4, "y", -kMaxPixels);
            gauge.width = Pixels(line, 5, "width", 1);
            gauge.height = Pixels(line, 6, "height", 1);
            line.ExpectCount(7);
            if (!panel.FindWindow(gauge.window))
                line.Fail("window " + std::to_string(gauge.window) + " is not defined");
            gauge.where = file + ":" + std::to_string(line.number);
            panel.gauges.push_back(gauge);
        } else {
            line.Fail("unknown keyword \"" + keyword + "\"");
        }
    }
    if (!panel.FindWindow(0)) throw FormatError(file + ":" + std::to_string(lines.empty() ? 1 : lines.back().number) +
                                                ": no main panel window 0");
    return panel;
}

PanelDefinition ReadPanel(const std::string& simPath) {
    auto text = plat::files::ReadAll(simPath);
    if (!text) throw FormatError(simPath + ": cannot read the panel file");
    return ParsePanel(simPath, *text);
}

} // namespace simhost
