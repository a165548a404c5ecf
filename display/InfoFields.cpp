// The configurable display's info fields (autopilot states and targets, speeds, barometric setting,
// radio-navigation data) and its user messages.
#include "core/TextUtils.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "display/DrawPrimitives.h"
#include "display/FlightInstrumentDisplay.h"

#include <cmath>
#include <cstdio>

namespace {

using plat::gfx::PointF;

// The order must match the INFO_ indexes, because the table is read by field index. The names also
// form the configuration keys, so VOR1Id is read from InfoVOR1IdPosition and so on; renaming an
// entry changes the keys that are looked up.
constexpr const char* kInfoFieldNames[FlightInstrumentDisplay::kInfoFieldCount] = {
    "AP",          "FD",           "ATHR",       "YawDamper",   "APSpeed",      "APAltitude", "APHeading",
    "Mach",        "GS",           "TAS",        "DH",          "Baro",         "VS",         "VOR1Id",
    "VOR1Bearing", "VOR1Distance", "VOR2Id",     "VOR2Bearing", "VOR2Distance", "ADFId",      "ADFBearing",
    "WaypointId",  "WaypointBearing", "WaypointDistance", "Course"};

// The last twelve fields take their alignment and display condition from the field named here
// (-1: code 2 and ALWAYS), in field order from VOR1Id.
constexpr int kRadioFieldFirst = FlightInstrumentDisplay::INFO_VOR1_ID;
// The numbers are field indexes: 13 is VOR1Id, 16 VOR2Id, 19 ADFId and 21 WaypointId. Each source
// comes before the fields that refer to it, which lets LoadInfoFields resolve all defaults in a
// single pass.
constexpr int kRadioDefaultFrom[12] = {-1, 13, 13, 13, 16, 16, 13, 19, 13, 21, 21, 13};

// Labels, prefixes, suffixes and values hold at most 19 characters.
constexpr std::size_t kFieldTextMax = 19;

// Longer text is cut off at the limit without any sign to the user; shorter text passes unchanged.
std::wstring Bounded(std::wstring text) {
    if (text.size() > kFieldTextMax)
        text.resize(kFieldTextMax);
    return text;
}

// The format must hold exactly one conversion for a double; FormatInt is the counterpart for an
// int. Output longer than the buffer is truncated by snprintf, which still terminates it.
std::wstring Format(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return ToWideText(text);
}

std::wstring FormatInt(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return ToWideText(text);
}

// Mach numbers below 1 are written without their leading zero: " .78".
std::wstring MachText(double mach) {
    std::wstring text = Format("%.2f", mach);
    if (mach < 1.0 && !text.empty())
        text[0] = L' ';
    return text;
}

} // namespace

const char* FlightInstrumentDisplay::InfoFieldName(int i) {
    // An index outside the table gives an empty string, so the result can be used without a null
    // test.
    return i >= 0 && i < kInfoFieldCount ? kInfoFieldNames[i] : "";
}

void FlightInstrumentDisplay::LoadInfoFields(const std::string& path) {
    const std::string& s = SectionTag();
    auto text = [&](const std::string& key, const std::wstring& fallback) {
        return Bounded(ReadConfigWideString(path, s, key, fallback));
    };
    // Every field starts from its defaults, so values that the loops below do not read, such as
    // the on/off fields' prefixes, cannot survive from an earlier load.
    for (InfoField& f : infoFields_)
        f = InfoField{};
    // The first thirteen fields; the yaw damper's own keys say YD.
    for (int i = 0; i <= INFO_VS; ++i) {
        InfoField& f = infoFields_[std::size_t(i)];
        const std::string name = std::string("Info") + (i == INFO_YAW_DAMPER ? "YD" : kInfoFieldNames[i]);
        f.position = ReadConfigPoint(path, s, name + "Position", "-1000,-1000");
        f.alignment = ReadConfigAlignment(path, s, name + "Alignment", ALIGN_CENTER);
        // The four on/off fields draw a label alone, so they have no prefix or suffix keys; their
        // labels are read after the loop.
        if (i <= INFO_YAW_DAMPER)
            continue;
        f.prefix = text(name + "Prefix", L"");
        if (i != INFO_MACH)
            f.suffix = text(name + "Suffix", L"");
    }
    infoFields_[INFO_AP].label = text("InfoAPLabel", L"A/P");
    infoFields_[INFO_FD].label = text("InfoFDLabel", L"F/D");
    infoFields_[INFO_ATHR].label = text("InfoATHRLabel", L"A/THR");
    infoFields_[INFO_YAW_DAMPER].label = text("InfoYDLabel", L"YD");
    infoFields_[INFO_MACH].minimum = ReadConfigFloat(path, s, "InfoMachMin", 0.0f);
    baroStandardLabel_ = text("InfoBaroStandardLabel", L"STD");
    baroFormat_ = ReadConfigKeyword(path, s, "InfoBaroFormat", 3, kBaroFormatWords, 0);
    // UpdateInfoFields chooses the unit by baroUnitMode_, not by baroFormat_, so each load puts
    // the displayed unit back to the configured one.
    baroUnitMode_ = baroFormat_;
    baroInHgSuffix_ = text("InfoBaroInHgSuffix", L"");
    baroMbSuffix_ = text("InfoBaroMbSuffix", L"");

    for (int i = kRadioFieldFirst; i < kInfoFieldCount; ++i) {
        InfoField& f = infoFields_[std::size_t(i)];
        const std::string name = std::string("Info") + kInfoFieldNames[i];
        const int from = kRadioDefaultFrom[i - kRadioFieldFirst];
        // Points at an entry this loop has already filled, so defaults chain: without keys of its
        // own, VOR2Bearing takes the alignment of VOR2Id, which in turn may have come from VOR1Id.
        const InfoField* inherited = from >= 0 ? &infoFields_[std::size_t(from)] : nullptr;
        f.prefix = text(name + "Prefix", L"");
        f.suffix = text(name + "Suffix", L"");
        f.position = ReadConfigPoint(path, s, name + "Position", "-1000,-1000");
        f.alignment = ReadConfigAlignment(path, s, name + "Alignment", inherited ? inherited->alignment : ALIGN_CENTER);
        f.display = ReadConfigKeyword(path, s, name + "Display", 3, kDisplayConditionWords,
                                      inherited ? inherited->display : DISPLAY_ALWAYS);
    }
}

void FlightInstrumentDisplay::UpdateInfoFields() {
    // Turns composing back on for all fields before the values are set. The on/off fields and the
    // standard barometric setting clear it again below, so this has to come first.
    if (IsResizePending())
        for (InfoField& f : infoFields_)
            f.compose = true;
    const FlightData& d = flight_;
    auto field = [&](int i) -> InfoField& { return infoFields_[std::size_t(i)]; };
    // An on/off field shows its bare label when on and an empty text when off; it stays marked as
    // shown in both cases.
    auto state = [&](int i, bool on) {
        InfoField& f = field(i);
        f.value = on ? f.label : std::wstring();
        f.compose = false;
    };

    state(INFO_AP, d.apEngaged);
    // When both labels are configured at the same position, the flight director gives way to an
    // engaged autopilot, so the two texts are not drawn over each other.
    const bool sharedWithAp = field(INFO_FD).position == field(INFO_AP).position && d.apEngaged;
    state(INFO_FD, d.flightDirectorOn && !sharedWithAp);
    const SharedCockpitBlock* block = SharedBlock();
    // The shared block decides only if it exists and its main module is active; otherwise the
    // armed flag of the flight data is used. The null test must stay ahead of the member access.
    state(INFO_ATHR, block && block->MainModuleActive ? block->AthrActive != 0 : d.athrArmed);
    state(INFO_YAW_DAMPER, d.apYawDamper);

    // The target follows the speed/Mach mode: a Mach text in Mach mode, otherwise the whole
    // airspeed.
    field(INFO_AP_SPEED).value = speedMachMode_ ? MachText(d.apMach) : std::to_wstring(d.apAirspeed);
    field(INFO_AP_ALTITUDE).value = std::to_wstring(d.apAltitude);
    field(INFO_AP_HEADING).value = FormatInt("%03d", Whole(d.apHeading));
    InfoField& mach = field(INFO_MACH);
    // The minimum itself counts as shown. Below it the value is emptied too.
    mach.shown = mach.minimum <= d.mach;
    mach.value = mach.shown ? MachText(d.mach) : std::wstring();
    field(INFO_GS).value = std::to_wstring(Whole(d.groundSpeed));
    field(INFO_TAS).value = std::to_wstring(Whole(d.trueAirspeed));
    InfoField& dh = field(INFO_DH);
    dh.value = std::to_wstring(d.decisionHeight);
    dh.shown = d.radioHeight <= ils_.radioAltitudeLimit;

    InfoField& baro = field(INFO_BARO);
    // The standard label replaces the whole text, so prefix and suffix are left out. In the other
    // two branches the suffix is set on each update, because it changes with the unit.
    if (baroStandard_) {
        baro.value = baroStandardLabel_;
        baro.compose = false;
    } else if (baroUnitMode_ == 1) {
        baro.value = Format("%.2f", d.baroInches);
        baro.suffix = baroInHgSuffix_;
        baro.compose = true;
    } else {
        baro.value = Format("%.0f", d.baroHectopascals);
        baro.suffix = baroMbSuffix_;
        baro.compose = true;
    }
    // The vertical speed is shown in hundreds: 1234 becomes 12.34, then 12, then 1200. The
    // multiplication is done in long long so that a very large rate cannot overflow an int.
    field(INFO_VS).value = std::to_wstring(static_cast<long long>(Whole(d.verticalSpeed * 0.01)) * 100);

    // A receiver's fields show with data unless NEVER, and without data only when ALWAYS.
    auto radio = [&](int i, bool data, std::wstring value) {
        InfoField& f = field(i);
        f.value = Bounded(std::move(value));
        f.shown = data ? f.display != DISPLAY_NEVER : f.display == DISPLAY_ALWAYS;
    };
    // The bearing and distance fields are reached as id + 1 and id + 2, so each receiver's three
    // fields must stay adjacent and in this order. An empty ident means no station: the frequency
    // takes its place and the bearing becomes dashes. The distance is judged separately, with a
    // negative value meaning none, so it can be missing while the ident shows.
    auto receiver = [&](int id, const std::string& ident, const std::string& frequency, double bearing, double dme) {
        const bool station = !ident.empty();
        radio(id, station, ToWideText(station ? ident : frequency));
        radio(id + 1, station, station ? std::to_wstring(Whole(bearing)) : L"---");
        radio(id + 2, dme >= 0, dme >= 0 ? Format("%.1f", dme) : L"---.-");
    };
    receiver(INFO_VOR1_ID, d.nav1Ident, d.nav1Frequency, d.vor1Bearing, d.nav1Dme);
    receiver(INFO_VOR2_ID, d.nav2Ident, d.nav2Frequency, d.vor2Bearing, d.nav2Dme);
    radio(INFO_ADF_ID, d.adfSignal, ToWideText(d.adfSignal ? d.adfIdent : d.adfFrequency));
    radio(INFO_ADF_BEARING, d.adfSignal, d.adfSignal ? std::to_wstring(Whole(d.adfBearing)) : L"---");
    // Both a plan with waypoints and a non-empty ident are required; failing either, all three
    // waypoint fields switch to dashes together.
    const bool waypoint = GpsPlanWaypointCount() > 0 && !d.gpsWaypointIdent.empty();
    radio(INFO_WAYPOINT_ID, waypoint, waypoint ? ToWideText(d.gpsWaypointIdent) : L"----");
    radio(INFO_WAYPOINT_BEARING, waypoint, waypoint ? std::to_wstring(d.gpsWaypointBearing) : L"---");
    radio(INFO_WAYPOINT_DISTANCE, waypoint, waypoint ? Format("%.1f", d.gpsWaypointDistance) : L"---.-");
    field(INFO_COURSE).value = FormatInt("%03d", d.navCourse);
}

void FlightInstrumentDisplay::DrawInfoFields() {
    // The values are refreshed on each draw, so the loop below works on the current flight data.
    UpdateInfoFields();
    for (int i = 0; i < kInfoFieldCount; ++i) {
        const InfoField& f = infoFields_[std::size_t(i)];
        if (!f.shown || IsUnplaced(f.position))
            continue;
        // Fonts and brushes are numbered by field index, from font 10 and brush 44 for AP up to
        // font 34 and brush 68 for Course. Inserting or moving a field shifts the resources of the
        // fields after it.
        DrawCodedText(G(), f.compose ? f.prefix + f.value + f.suffix : f.value, GetFont(10 + i), f.position,
                      f.alignment, GetBrush(44 + i));
    }
}

void FlightInstrumentDisplay::DrawUserMessages() {
    // Counts from 1 because the resource numbers do: message 1 uses font 38 and brush 86, while
    // its array entry is 0.
    for (int k = 1; k <= kUserMessageCount; ++k) {
        const UserMessage& m = userMessages_[std::size_t(k - 1)];
        if (m.enabled && !IsUnplaced(m.position))
            DrawCodedText(G(), m.label, GetFont(37 + k), m.position, m.alignment, GetBrush(85 + k));
    }
}
