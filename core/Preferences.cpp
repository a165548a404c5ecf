/*
 * Stores settings as text in an ini file and reads them back as numbers. Reads go through
 * ReadText, which turns a missing key into a marker; ReadInt and ReadDouble then answer 0 and
 * leave the caller's variable alone, and the optional and default readers are built on that rule.
 * Writes go through Write, which logs a failure and returns, so callers do not learn of it.
 */
#include "core/Preferences.h"

#include "core/SharedCockpitBlock.h"
#include "platform/profile/Profile.h"
#include "platform/sys/Log.h"

#include <string>

namespace {

// What a missing key reads as; it never scans as a number.
constexpr const char* kUndefined = "<UNDEFINDED>";
// The reader's room for a value.
constexpr std::size_t kValueRoom = 48;

std::string ReadText(const char* section, const char* key) {
    std::string text = plat::ini::GetString(Preferences::kFile, section, key, kUndefined);
    // Longer values are cut before they are parsed. The 12-character marker fits, so the
    // comparisons with kUndefined still work.
    if (text.size() > kValueRoom) text.resize(kValueRoom);
    return text;
}

} // namespace

void Preferences::Write(const char* section, const char* key, const std::string& text) {
    if (!plat::ini::WriteString(kFile, section, key, text))
        plat::sys::LogWarning(std::string("Preferences: could not write ") + section + "/" + key);
}
void Preferences::WriteInt(const char* key, int value) {
    Write(kData, key, plat::ini::FormatInt(value));
}
void Preferences::WriteDouble(const char* key, double value, int decimals) {
    Write(kData, key, plat::ini::FormatDouble(value, decimals));
}
void Preferences::WriteOptionalInt(const char* key, const std::optional<int>& value) {
    // An empty optional writes nothing, so a value already stored under the key stays in the file.
    if (value) WriteInt(key, *value);
}

std::optional<int> Preferences::ReadOptionalInt(const char* key) {
    int value = 0;
    // Keeps a missing or unreadable key apart from a stored 0.
    if (!ReadInt(kData, key, value)) return std::nullopt;
    return value;
}

int Preferences::ReadInt(const char* section, const char* key, int& value) {
    const std::string text = ReadText(section, key);
    int parsed = 0;
    // Parsing goes into a local, so a failed parse cannot disturb the caller's value.
    if (text == kUndefined || !plat::ini::ParseInt(text, parsed)) return 0;
    value = parsed;
    return 1;
}

int Preferences::ReadDouble(const char* section, const char* key, double& value) {
    const std::string text = ReadText(section, key);
    double parsed = 0.0;
    if (text == kUndefined || !plat::ini::ParseDouble(text, parsed)) return 0;
    value = parsed;
    return 1;
}

int Preferences::ReadIntOrDefault(const char* section, const char* key, int fallback) {
    int value = fallback;
    // The result can be ignored: on failure the value still holds the fallback.
    ReadInt(section, key, value);
    return value;
}

double Preferences::ReadDoubleOrDefault(const char* section, const char* key, double fallback) {
    double value = fallback;
    ReadDouble(section, key, value);
    return value;
}

bool Preferences::IsColdAndDarkRequested() {
    // A text comparison, not a number: a missing key or a value such as "01" reads as false.
    return ReadText(kCommon, "ColdAndDark") == "1";
}

void Preferences::ReadMcduKeySettings(int& modifier, int& locker) {
    modifier = ReadIntOrDefault(kCommon, "Modifier", 0);
    locker = ReadIntOrDefault(kCommon, "Locker", 1);
}

void Preferences::WriteMcduKeySettings(int modifier, int locker) {
    // Uses Write directly because WriteInt puts its keys in the kData section, while these are
    // read from kCommon.
    Write(kCommon, "Modifier", plat::ini::FormatInt(modifier));
    Write(kCommon, "Locker", plat::ini::FormatInt(locker));
}

void Preferences::SaveAircraftHeight(double metres) {
    WriteDouble("AcftHeight", metres);
}

void Preferences::ReadPerformanceSettings(int& costIndex, double& perfFactor) {
    // Both arguments must hold usable values beforehand, since a missing key leaves its argument
    // as it was.
    ReadInt(kData, "CostIndex", costIndex);
    ReadDouble(kData, "PerfFactor", perfFactor);
}

void Preferences::RestoreIlsSwitch() {
    if (auto v = ReadOptionalInt("ILS_Switch")) gSharedCockpitBlock.LsShown = *v;
}

Preferences::FcuState Preferences::ReadFcuState() {
    FcuState state;
    state.managedSpeed = ReadOptionalInt("FCU_ManagedSpeed");
    state.managedHeading = ReadOptionalInt("FCU_ManagedHeading");
    state.speedDisplay = ReadOptionalInt("FCU_SpeedDisplay");
    // The one field here with a plain default: a missing key reads as 0, while the others stay
    // empty so that the caller can tell that nothing was stored.
    state.autopilot = ReadIntOrDefault(kData, "FCU_Autopilot", 0);
    state.verticalMode = ReadOptionalInt("FCU_VerticalMode");
    state.armedVerticalMode = ReadOptionalInt("FCU_ArmedVerticalMode");
    state.expediteMode = ReadOptionalInt("FCU_ExpediteMode");
    state.verticalSpeed = ReadOptionalInt("FCU_VerticalSpeed");
    state.lateralMode = ReadOptionalInt("FCU_LateralMode");
    state.armedLateralMode = ReadOptionalInt("FCU_ArmedLateralMode");
    state.autoThrust = ReadOptionalInt("FCU_AutoThrust");
    state.speedMode = ReadOptionalInt("FCU_SpeedMode");
    return state;
}

Preferences::LeverState Preferences::ReadLeverState(int engine) {
    const std::string index = std::to_string(engine);
    LeverState lever;
    // The initial values of LeverState serve as the fallbacks. Engine 2 reads FADEC_Mode_2 and
    // FADEC_TLA_2, each independently of the other.
    lever.zone = ReadIntOrDefault(kData, ("FADEC_Mode_" + index).c_str(), lever.zone);
    lever.position = ReadDoubleOrDefault(kData, ("FADEC_TLA_" + index).c_str(), lever.position);
    return lever;
}
