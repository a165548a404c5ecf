/*
 * Turns typed text into single key presses and releases and hands them to the input back end one
 * at a time. Type parses the whole string for the current layout and appends the changes to a
 * queue; each FeedNext call takes one from its front. The back end is attached in the constructor
 * and detached in the destructor, so keys can be fed for as long as the object lives.
 */
#include "host/Keyboard.h"

#include "platform/input/KeyboardBackEnd.h"

#include <cctype>
#include <stdexcept>

namespace simhost {
namespace {

namespace key = plat::input::key;
using plat::input::KeyCode;

// The key of a character on the layout; 0 when none.
KeyCode KeyOfCharacter(char c, int layout) {
    // Upper and lower case give the same key, and no Shift is added. On the French layout "a"
    // gives key Q; characters not listed in the first switch use the common mapping below.
    const bool azerty = layout == kFrenchLayout;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (azerty) {
        switch (upper) {
        case 'A':
            return key::Q;
        case 'Q':
            return key::A;
        case 'W':
            return key::Z;
        case 'Z':
            return key::W;
        case 'M':
            return key::Semicolon;
        case '.':
            return key::Comma;
        case '/':
            return key::Period;
        default:
            break;
        }
    }
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))
        return *plat::input::KeyCodeByName(std::string(1, upper));
    switch (upper) {
    case ' ':
        return key::Space;
    case '.':
        return key::Period;
    case '/':
        return key::Slash;
    case '-':
        return key::Minus;
    case '+':
        return key::NumpadPlus;
    default:
        // ParseTypedKeys turns this 0 into an exception.
        return 0;
    }
}

KeyCode KeyOfName(const std::string& name) {
    if (auto code = plat::input::KeyCodeByName(name)) return *code;
    throw std::invalid_argument("unknown key \"" + name + "\"");
}

void Stroke(std::vector<KeyChange>& out, KeyCode code) {
    out.push_back({code, true});
    out.push_back({code, false});
}

// `{...}`: a held key (+NAME), a released one (-NAME), or a chord whose keys are pressed in order and
// released in reverse.
void ParseBraced(const std::string& inside, std::vector<KeyChange>& out) {
    // A held key stays down until a matching release is typed: "{+A}b{-A}" strokes B while A is
    // down. Names in braces ignore the layout.
    if (inside.size() > 1 && (inside[0] == '+' || inside[0] == '-')) {
        out.push_back({KeyOfName(inside.substr(1)), inside[0] == '+'});
        return;
    }
    std::vector<KeyCode> chord;
    size_t start = 0;
    while (true) {
        const size_t plus = inside.find('+', start);
        // Without a further plus, the count is still larger than the rest of the string, and
        // substr stops at its end.
        chord.push_back(KeyOfName(inside.substr(start, plus - start)));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (KeyCode code : chord)
        out.push_back({code, true});
    for (auto it = chord.rbegin(); it != chord.rend(); ++it)
        out.push_back({*it, false});
}

} // namespace

std::vector<KeyChange> ParseTypedKeys(const std::string& keys, int layoutLanguage) {
    std::vector<KeyChange> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '{') {
            const size_t close = keys.find('}', i + 1);
            if (close == std::string::npos) throw std::invalid_argument("\"{\" without \"}\"");
            ParseBraced(keys.substr(i + 1, close - i - 1), out);
            // The loop's increment then steps past the closing brace.
            i = close;
            continue;
        }
        const KeyCode code = KeyOfCharacter(keys[i], layoutLanguage);
        if (!code) throw std::invalid_argument(std::string("no key types \"") + keys[i] + "\"");
        Stroke(out, code);
    }
    return out;
}

HostKeyboard::HostKeyboard() {
    plat::input::backend::Attach(kMainWindowClass);
}

HostKeyboard::~HostKeyboard() {
    plat::input::backend::Detach();
}

void HostKeyboard::Type(const std::string& keys) {
    // Parsing finishes before the first push, so a string that throws leaves the queue as it was.
    // Changes already queued keep their key codes when the layout changes later.
    for (const KeyChange& change : ParseTypedKeys(keys, layout_))
        pending_.push_back(change);
}

void HostKeyboard::FeedNext() {
    if (pending_.empty()) return;
    // Copied, because pop_front destroys the element.
    const KeyChange change = pending_.front();
    pending_.pop_front();
    plat::input::backend::Feed(change.code, change.pressed);
}

void HostKeyboard::SetLayout(int language) {
    // Both places are set together, so the characters parsed here and the back end follow the same
    // language.
    layout_ = language;
    plat::input::backend::SetLayoutLanguage(language);
}

} // namespace simhost
