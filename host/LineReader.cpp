#include "host/LineReader.h"

#include <charconv>

namespace simhost {

void SourceLine::Fail(const std::string& message) const {
    throw FormatError(file + ":" + std::to_string(number) + ": " + message);
}

const Word& SourceLine::At(size_t index, const char* what) const {
    if (index >= words.size()) Fail(std::string("missing ") + what);
    return words[index];
}

void SourceLine::ExpectCount(size_t count) const {
    if (words.size() > count) Fail("unexpected \"" + words[count].text + "\"");
}

std::vector<SourceLine> ReadLines(const std::string& file, const std::string& text) {
    std::vector<SourceLine> lines;
    size_t pos = 0;
    int number = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();

        SourceLine line{file, number, {}};
        size_t i = 0;
        while (i < raw.size()) {
            char c = raw[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
                size_t close = raw.find('"', i + 1);
                if (close == std::string::npos) line.Fail("unterminated quoted text");
                line.words.push_back({raw.substr(i + 1, close - i - 1), true});
                i = close + 1;
            } else {
                size_t stop = raw.find_first_of(" \t#\"", i);
                if (stop == std::string::npos) stop = raw.size();
                line.words.push_back({raw.substr(i, stop - i), false});
                i = stop;
            }
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return lines;
}

std::optional<int64_t> ParseInteger(const std::string& text) {
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> ParseNumber(const std::string& text) {
    if (auto integer = ParseInteger(text)) return static_cast<double>(*integer);
    double value = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

} // namespace simhost
