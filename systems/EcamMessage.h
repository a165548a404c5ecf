// One ECAM message record: a text, a level and the two flags that the warning logic (active) and the
// engine/warning display (shown) keep on it. Records are held by value by their owner and posted to
// the display by address, so a record never moves once built.
#pragma once

#include <cstdint>
#include <string_view>

class EcamMessage {
public:
    // Levels, in the display's list order.
    static constexpr int32_t kInhibitionMemo = 0;
    static constexpr int32_t kWarning = 1;
    static constexpr int32_t kCaution = 2;
    static constexpr int32_t kMemo = 3;

    static constexpr int kTextCapacity = 100; // wide characters, the terminating zero included

    EcamMessage() : EcamMessage(L"", kMemo) {}
    // A text longer than the record holds is cut at its capacity.
    EcamMessage(std::wstring_view text, int32_t level);

    const wchar_t* GetText() const { return text_; }
    int32_t GetLevel() const { return level_; }
    int32_t IsActive() const { return active_; }
    int32_t IsShown() const { return shown_; }

    void SetActive(int32_t active) { active_ = active; }
    void SetShown(int32_t shown) { shown_ = shown; }
    void SetLevel(int32_t level) { level_ = level; }

private:
    wchar_t text_[kTextCapacity];
    int32_t level_;
    int32_t active_ = 0;
    int32_t shown_ = 0;
    int32_t spare_ = 0;
};
