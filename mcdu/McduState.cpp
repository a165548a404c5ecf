#include "mcdu/McduState.h"

#include "core/GlobalObjects.h"
#include "core/Preferences.h"
#include "core/TextUtils.h"
#include "fmgc/Fmgc.h"

#include "platform/profile/Profile.h"

#include <string>

namespace {

constexpr const char* kSection = "MCDU";
constexpr int kLevels = 4;

std::string WindsPath() {
    return Preferences::GetFmgcFolder() + "\\winds.rec";
}
std::string LevelKey(const char* name, int level) {
    return std::string(name) + "." + std::to_string(level);
}

} // namespace

void RecordWind(int level, std::int32_t direction, std::int32_t speed) {
    if (level < 0 || level >= kLevels) return;
    const std::string path = WindsPath();
    const int cruise = gFmgc ? gFmgc->GetCruiseAltitude() : 0;
    plat::ini::WriteString(path, kSection, "CRZ", plat::ini::FormatInt(cruise));
    plat::ini::WriteString(path, kSection, LevelKey("WindDirection", level), plat::ini::FormatInt(direction));
    plat::ini::WriteString(path, kSection, LevelKey("WindVelocity", level), plat::ini::FormatInt(speed));
}

int ReadRecordedWind(int level, std::int32_t wind[2]) {
    if (level < 0 || level >= kLevels) return 0;
    const std::string path = WindsPath();
    const int direction = ReadIniIntOrSentinel(path, kSection, LevelKey("WindDirection", level));
    if (direction == kIniMissingInt) return 0;
    const int speed = ReadIniIntOrSentinel(path, kSection, LevelKey("WindVelocity", level));
    wind[0] = direction;
    wind[1] = speed == kIniMissingInt ? 0 : speed;
    return 1;
}

int ReadRecordedCruiseLevel() {
    const int cruise = ReadIniIntOrSentinel(WindsPath(), kSection, "CRZ");
    return cruise == kIniMissingInt ? 0 : cruise;
}
