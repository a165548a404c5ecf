/*
 * Writes the flight plan to one section of an INI state file and reads it back. Each record
 * becomes a group of numbered keys, while the count, indexes, runways, procedures and cruise
 * altitude are written once for the plan. Loading starts from an empty plan, compares the
 * navigation data cycle first, checks the records as they are read and sets the count only when
 * the whole array has passed. Runways are saved as ids alone and looked up again in the database,
 * and a recompute ends a successful load.
 */
#include "core/GlobalObjects.h"
#include "core/TextUtils.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/NavDatabase.h"
#include "fmgc/StateFile.h"
#include "fmgc/WideField.h"

#include "platform/sys/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kSection = "Flight Plan";

// Number 7 and "Lat" give "WPT007-Lat". The buffer holds even a ten-digit number with the longest
// field name used here, 37 characters with the terminator.
std::string RecordKey(std::uint32_t n, const char* field) {
    char key[40];
    std::snprintf(key, sizeof key, "WPT%03u-%s", n, field);
    return key;
}

// Without a database the cycle reads NONE, so a plan saved in that state loads again only while
// the cycle still reads NONE.
std::string CycleName() {
    const NavDatabase* database = gNavDatabase;
    return ToNarrowText(database ? database->GetCycleName() : L"NONE");
}

// An empty text is written as the undefined marker, so the key does not stand with a blank value.
std::string TextOrUndefined(const wchar_t* text) {
    return text[0] ? ToNarrowText(text) : std::string(kIniUndefinedText);
}

// The field is taken as an array reference so that its size reaches CopyWideField.
template <std::size_t N> void ReadText(wchar_t (&field)[N], const std::string& path, const std::string& key) {
    CopyWideField(field, ToWideText(ReadIniStringOrEmpty(path, kSection, key)).c_str());
}

// Only the missing marker becomes the fallback; other values, negative ones too, pass as read.
int IntOr(int value, int fallback) {
    return value == kIniMissingInt ? fallback : value;
}

bool IsCoordinate(double value, double limit) {
    return std::isfinite(value) && std::fabs(value) <= limit;
}

} // namespace

int FlightPlan::Save(const std::string& path) {
    // Returns 0 when nothing is written, which includes a plan unchanged since the last save, and
    // 1 after writing.
    if (path.empty() || !modified_) return 0;
    StateFile file(path);
    file.Set(kSection, "AIRAC-Cycle", CycleName());
    std::uint32_t n = 0;
    // The arrival's number in the file, lower than arrivalIndex_ by the records skipped before it:
    // index 7 with two pseudo waypoints ahead is written as 5.
    std::uint32_t writtenArrival = 0;
    for (std::uint32_t i = 0; i < count_; ++i) {
        const FlightPlanWaypoint& w = waypoints_[i];
        if (w.legType == LegComputedPoint || w.legType == LegPseudoWaypoint) continue;
        if (i == arrivalIndex_) writtenArrival = n;
        // These helpers capture n by reference and build the key from its current value, so n may
        // advance only after the record's last field.
        auto setInt = [&](const char* field, long long v) { file.SetInt(kSection, RecordKey(n, field), v); };
        auto setDouble = [&](const char* field, double v) {
            file.SetDouble(kSection, RecordKey(n, field), v);
        };
        file.Set(kSection, RecordKey(n, "Name"), ToNarrowText(w.name));
        setInt("ID", w.databaseId);
        setDouble("Lat", w.latitude);
        setDouble("Lon", w.longitude);
        setDouble("Alt", w.altitude);
        file.Set(kSection, RecordKey(n, "Airway"), TextOrUndefined(w.airway));
        setInt("Type", w.legType);
        setInt("Category", w.category);
        setInt("HoldFix", w.holdFix);
        // Load reads these three keys only when HoldFix is nonzero, and then refuses a plan whose
        // values are out of range.
        if (w.holdFix) {
            setInt("InboundCourse", w.inboundCourse);
            setDouble("HoldDistance", w.holdDistance);
            setDouble("HoldTime", w.holdTime);
        }
        setInt("TurnDirection", w.turnDirection);
        setInt("Usage", w.usage);
        setInt("Overfly", w.overfly);
        if (w.altitudeConstraintType) {
            setInt("AltitudeConstraint", w.altitudeConstraint);
            setInt("AltitudeConstraintType", w.altitudeConstraintType);
        } else {
            file.Set(kSection, RecordKey(n, "AltitudeConstraint"), kIniUndefinedText);
            file.Set(kSection, RecordKey(n, "AltitudeConstraintType"), kIniUndefinedText);
        }
        // The file has no separate flag for a speed constraint: Load takes a number under this key
        // as one, so an unconstrained speed must not be written here.
        if (w.speedConstraint)
            setInt("SpeedConstraint", w.speed);
        else
            file.Set(kSection, RecordKey(n, "SpeedConstraint"), kIniUndefinedText);
        ++n;
    }
    file.SetInt(kSection, "NumberOfWaypoints", n);
    file.SetInt(kSection, "NextWaypoint", nextIndex_);
    file.SetInt(kSection, "DepartureIndex", departureIndex_);
    file.SetInt(kSection, "ArrivalIndex", writtenArrival);
    file.SetInt(kSection, "DepartureRwyID", departureRunway_.id);
    file.SetInt(kSection, "ArrivalRwyID", arrivalRunway_.id);
    file.SetInt(kSection, "SID", sid_.id);
    // A negative id means no procedure is chosen, so the name is written as undefined whatever the
    // field holds.
    file.Set(kSection, "SIDName", sid_.id < 0 ? std::string(kIniUndefinedText) : ToNarrowText(sid_.name));
    file.Set(kSection, "SIDTrans", ToNarrowText(sidTransition_));
    file.SetInt(kSection, "STAR", star_.id);
    file.Set(kSection, "STARName", star_.id < 0 ? std::string(kIniUndefinedText) : ToNarrowText(star_.name));
    file.Set(kSection, "STARTrans", ToNarrowText(starTransition_));
    if (cruiseAltitude_ > 0)
        file.SetInt(kSection, "CruisingAltitude", cruiseAltitude_);
    else
        file.Set(kSection, "CruisingAltitude", kIniUndefinedText);
    file.Commit();
    // With the flag cleared, Save returns early until something sets it again, as
    // ComputePredictions does.
    modified_ = 0;
    return 1;
}

FlightPlan::LoadResult FlightPlan::Load(const std::string& path) {
    Reset();
    const int count = FileExists(path) ? ReadIniIntOrSentinel(path, kSection, "NumberOfWaypoints") : 0;
    if (count <= 0) return LoadResult::NoPlan;

    // The cycle texts are compared in their file form, where '_' has become a blank on both sides.
    const std::string savedCycle = ReadIniStringOrEmpty(path, kSection, "AIRAC-Cycle");
    // Stored before the comparison, so the saved cycle can still be read after a mismatch.
    CopyWideField(airacCycle_, ToWideText(savedCycle).c_str());
    if (savedCycle.empty() || savedCycle != CycleName()) return LoadResult::CycleMismatch;

    // Records are read straight into waypoints_, so a refusal halfway has to reset the plan again.
    auto corrupt = [this](const std::string& why) {
        plat::sys::LogWarning("flight state file: saved plan not loaded: " + why);
        Reset();
        return LoadResult::Corrupt;
    };
    // Checked before the loop, because this number from the file bounds the writes into
    // waypoints_.
    if (count > int(kMaxWaypoints)) return corrupt(std::to_string(count) + " records");

    for (std::uint32_t n = 0; n < std::uint32_t(count); ++n) {
        FlightPlanWaypoint& w = waypoints_[n];
        FlightPlanWaypoint::Init(&w);
        ReadText(w.name, path, RecordKey(n, "Name"));
        w.databaseId = IntOr(ReadIniIntOrSentinel(path, kSection, RecordKey(n, "ID")), -1);
        w.latitude = ReadIniDoubleOrSentinel(path, kSection, RecordKey(n, "Lat"));
        w.longitude = ReadIniDoubleOrSentinel(path, kSection, RecordKey(n, "Lon"));
        w.altitude = ReadIniDoubleOrSentinel(path, kSection, RecordKey(n, "Alt"));
        if (!IsCoordinate(w.latitude, 90.0) || !IsCoordinate(w.longitude, 180.0) ||
            !std::isfinite(w.altitude))
            return corrupt("record " + std::to_string(n) + " has no position");
        ReadText(w.airway, path, RecordKey(n, "Airway"));
        w.legType = ReadIniIntOrSentinel(path, kSection, RecordKey(n, "Type"));
        if (w.legType < 0) return corrupt("record " + std::to_string(n) + " has no leg type");
        w.category = IntOr(ReadIniIntOrSentinel(path, kSection, RecordKey(n, "Category")), 0);
        w.holdFix = IntOr(ReadIniIntOrSentinel(path, kSection, RecordKey(n, "HoldFix")), 0);
        if (w.holdFix) {
            const double course = ReadIniDoubleOrSentinel(path, kSection, RecordKey(n, "InboundCourse"));
            const double distance = ReadIniDoubleOrSentinel(path, kSection, RecordKey(n, "HoldDistance"));
            const double time = ReadIniDoubleOrSentinel(path, kSection, RecordKey(n, "HoldTime"));
            // The range is checked on the doubles, before the course is narrowed to an integer.
            if (!IsCoordinate(course, 360.0) || !IsCoordinate(distance, 1000.0) ||
                !IsCoordinate(time, 1000.0))
                return corrupt("record " + std::to_string(n) + " has no hold");
            w.inboundCourse = static_cast<std::int32_t>(course);
            w.holdDistance = float(distance);
            w.holdTime = float(time);
        }
        w.turnDirection = IntOr(ReadIniIntOrSentinel(path, kSection, RecordKey(n, "TurnDirection")), 0);
        w.usage = IntOr(ReadIniIntOrSentinel(path, kSection, RecordKey(n, "Usage")), 0);
        w.overfly = IntOr(ReadIniIntOrSentinel(path, kSection, RecordKey(n, "Overfly")), 0);
        w.altitudeConstraintType =
            IntOr(ReadIniIntOrSentinel(path, kSection, RecordKey(n, "AltitudeConstraintType")), 0);
        // The predictions know four values: 0 none, 1 at or above, 2 at or below, 3 at.
        if (w.altitudeConstraintType < 0 || w.altitudeConstraintType > 3)
            return corrupt("record " + std::to_string(n) + " has an unknown constraint");
        w.altitudeConstraint = w.altitudeConstraintType
                                   ? ReadIniIntOrSentinel(path, kSection, RecordKey(n, "AltitudeConstraint"))
                                   : 0;
        w.speed = ReadIniIntOrSentinel(path, kSection, RecordKey(n, "SpeedConstraint"));
        w.speedConstraint = w.speed != kIniMissingInt ? 1 : 0;
        w.predictedAltitude = kNoConstraint;
    }
    // Every plan the system builds ends there; the legs and the pages rely on it.
    if (waypoints_[count - 1].legType != LegEndOfPlan) return corrupt("the plan has no end");
    count_ = std::uint32_t(count);

    // A value outside 1 to count - 1 falls back to 0, the first record.
    auto index = [&](const char* key) {
        const int value = ReadIniIntOrSentinel(path, kSection, key);
        return value > 0 && value < count ? std::uint32_t(value) : 0u;
    };
    // The next index was saved counting computed and pseudo records, which are not in the file.
    const int next = ReadIniIntOrSentinel(path, kSection, "NextWaypoint");
    // Too high an index is clamped to the last record, not dropped to 0: with 40 records a saved
    // 43 becomes 39.
    nextIndex_ = next > 0 ? std::uint32_t(std::min(next, count - 1)) : 0;
    departureIndex_ = index("DepartureIndex");
    arrivalIndex_ = index("ArrivalIndex");
    // A missing id becomes -1, for which LoadRunway returns at once and leaves the runway as the
    // reset set it.
    LoadRunway(IntOr(ReadIniIntOrSentinel(path, kSection, "DepartureRwyID"), -1), &departureRunway_);
    LoadRunway(IntOr(ReadIniIntOrSentinel(path, kSection, "ArrivalRwyID"), -1), &arrivalRunway_);
    sid_.id = ReadIniIntOrSentinel(path, kSection, "SID");
    ReadText(sid_.name, path, "SIDName");
    ReadText(sidTransition_, path, "SIDTrans");
    star_.id = ReadIniIntOrSentinel(path, kSection, "STAR");
    ReadText(star_.name, path, "STARName");
    ReadText(starTransition_, path, "STARTrans");
    cruiseAltitude_ = ReadIniIntOrSentinel(path, kSection, "CruisingAltitude");
    // Runs once the count, indexes, runways and cruise altitude are all in place.
    Recompute(1);
    return LoadResult::Loaded;
}
