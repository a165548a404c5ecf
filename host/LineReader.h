// Line-oriented reading of the host's own text formats (panel and scenario files): '#' starts a
// comment, words are separated by blanks, a double-quoted word may hold blanks. Errors carry the file
// and line so that one message tells the author where to look.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace simhost {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Word {
    std::string text;
    bool quoted = false;
};

struct SourceLine {
    std::string file;
    int number = 0;
    std::vector<Word> words;

    // Throws FormatError "file:line: message".
    [[noreturn]] void Fail(const std::string& message) const;
    // The word at `index`, or a FormatError naming `what` when the line is too short.
    const Word& At(size_t index, const char* what) const;
    // The line must end after `count` words.
    void ExpectCount(size_t count) const;
};

// Splits the text into non-empty lines of words. An unterminated quote is a FormatError.
std::vector<SourceLine> ReadLines(const std::string& file, const std::string& text);

// Numbers as the formats write them: decimal, or hexadecimal with "0x". Locale-independent.
std::optional<double> ParseNumber(const std::string& text);
std::optional<int64_t> ParseInteger(const std::string& text);

} // namespace simhost
