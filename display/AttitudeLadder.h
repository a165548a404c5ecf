// The pitch ladder's rungs: which angles of a ladder step carry a line, and of which length class.
// The configurable ladder and the primary flight display's walk the same angles.
#pragma once

#include <cmath>

enum class LadderRung { None, Ten, Five, TwoAndHalf };

inline bool IsLadderMultiple(float angle, float of) {
    const float q = angle / of;
    return std::fabs(q - std::round(q)) < 1e-4f;
}

// A multiple of 10 gets the long line (and a label) only when the step reaches it, and likewise 5
// and 2.5; other angles draw nothing.
inline LadderRung ClassifyLadderAngle(float angle, float step) {
    if (IsLadderMultiple(angle, 10.0f) && step <= 10.0f)
        return LadderRung::Ten;
    if (IsLadderMultiple(angle, 5.0f) && step <= 5.0f)
        return LadderRung::Five;
    if (IsLadderMultiple(angle, 2.5f) && step <= 2.5f)
        return LadderRung::TwoAndHalf;
    return LadderRung::None;
}

// Calls f(angle) for from, from + step, ... up to 90 inclusive, leaving out 0. The angles are
// counted, not summed, so a step such as 2.5 lands on 90 exactly.
template <typename F> void ForEachLadderAngle(float from, float step, F&& f) {
    if (!(step > 0.0f))
        return;
    const int count = int(std::floor((90.0f - from) / step + 1e-4f));
    for (int i = 0; i <= count; ++i) {
        const float angle = from + float(i) * step;
        if (std::fabs(angle) > 1e-4f)
            f(angle);
    }
}
