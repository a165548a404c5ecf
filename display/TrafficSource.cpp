/*
 * Polls the host's traffic service and turns its answers into a fixed array of targets. Connect
 * looks up the property and unit ids once, and Update passes them through Read for each listed
 * object. Without a service Update returns at once and the list stays empty. In a nonzero list
 * mode the vertical speed is derived from the previous list, which is why that list is copied
 * before it is overwritten. The timer for periodic updates is shared by the sources of the module,
 * while the time used in that derivation belongs to each source.
 */
#include "display/TrafficSource.h"

#include "core/Host.h"
#include "core/SimData.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed by TrafficSource::Property, and kUnitNames by Unit, so the order must match those enums.
constexpr const char* kPropertyNames[] = {"PLANE LATITUDE", "PLANE LONGITUDE", "PLANE ALTITUDE",
                                          "INDICATED ALTITUDE", "VELOCITY WORLD Y", "PLANE ALT ABOVE GROUND"};
constexpr const char* kUnitNames[] = {"DEGREES", "FEET", "FEET PER MINUTE"};

double gTrafficLastUpdate = 0.0;

// Cuts the fraction, so -150.7 becomes -150, and maps NaN and infinities to 0, since converting
// them is undefined. The lower limit is one above the smallest int32_t, so callers can take the
// absolute value without overflow.
int32_t CutToInt(double value) {
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp(value, -2147483647.0, 2147483647.0));
}

void* LookUpHostService() {
    PanelServices* services = Host::Services();
    return services && services->query_service ? services->query_service(kTrafficInfoServiceName) : nullptr;
}

} // namespace

TrafficSource::TrafficSource() { Connect(LookUpHostService()); }

TrafficSource::TrafficSource(void* hostObject) { Connect(hostObject); }

void TrafficSource::Connect(void* hostObject) {
    if (!hostObject)
        return;
    Service = static_cast<ITrafficInfo*>(static_cast<ITrafficInfo*>(hostObject)->QueryInterface(kTrafficInfoServiceName));
    if (!Service)
        return;
    for (int i = 0; i < kPropertyCount; ++i)
        properties_[std::size_t(i)] = Service->GetPropertyId(kPropertyNames[i]);
    for (int i = 0; i < kUnitCount; ++i)
        units_[std::size_t(i)] = Service->GetUnitId(kUnitNames[i]);
}

void TrafficSource::ResetPeriodicTimer() { gTrafficLastUpdate = 0.0; }

// The range is stored before Update, which searches with it. This path leaves the one-second timer
// alone.
void TrafficSource::SetRange(float rangeNm) {
    if (double(rangeNm) == RangeNm)
        return;
    RangeNm = rangeNm;
    Update();
}

void TrafficSource::UpdateEverySecond() {
    const double now = SimData::GetFrameTime();
    // The comparison is strict: after an update at 10.0 the next comes after 11.0, not at it.
    if (gTrafficLastUpdate + 1.0 < now) {
        gTrafficLastUpdate = now;
        Update();
    }
}

const TrafficItem* TrafficSource::GetItem(int index) const {
    return index >= 0 && index < kMaxItems ? &Current[std::size_t(index)] : nullptr;
}

// Needs a connected Service. After a non-finite reading the result is false but value still holds
// that number; CutToInt later turns it into 0 for vertical speed and height.
bool TrafficSource::Read(uint32_t id, Property property, Unit unit, double& value) const {
    value = 0.0;
    return Service->GetPropertyValue(id, properties_[std::size_t(property)], units_[std::size_t(unit)], &value, 0) &&
           std::isfinite(value);
}

void TrafficSource::Update() {
    if (!Service)
        return;
    ListMode = Service->GetListMode();
    const double indicated = SimData::GetAltitude();
    const double* own = SimData::GetPosition();
    // Shifts real altitudes onto the user's altimeter reading. With 10000 indicated and 9700
    // actual, the correction is +300 and a target at 12000 is listed at 12300. Without an own
    // position it is 0.
    const double correction = indicated - (own ? own[2] : indicated);
    const double groundElevation = SimData::GetGroundElevation();

    const int previousCount = Count;
    std::copy_n(Current.begin(), previousCount, Previous.begin());

    // The derived vertical speed is the altitude change over the time since the last update; a range
    // change updates outside the one-second rhythm, so that time is measured, not assumed.
    const double now = SimData::GetFrameTime();
    // The first update, or a clock that stood still or ran back, counts as one second, which also
    // keeps the division below from dividing by zero.
    const double elapsed = lastUpdateTime_ >= 0.0 && now > lastUpdateTime_ ? now - lastUpdateTime_ : 1.0;
    lastUpdateTime_ = now;

    const int32_t listed = Service->ListObjectsInRadius(RangeNm * kMetresPerNauticalMile, kMaxItems, Ids.data());
    // A negative answer lists nothing, and a larger one cannot run past the arrays.
    const int listedCount = std::clamp(int(listed), 0, kMaxItems);
    Count = 0;
    for (int i = 0; i < listedCount; ++i) {
        const uint32_t id = Ids[std::size_t(i)];
        double latitude = 0, longitude = 0, altitude = 0, verticalSpeed = 0, height = 0;
        // A target whose position cannot be read is left out rather than drawn at a made-up place.
        if (!Read(id, LATITUDE, DEGREES, latitude) || !Read(id, LONGITUDE, DEGREES, longitude))
            continue;
        if (ListMode != 0) {
            if (!Read(id, ALTITUDE, FEET, altitude))
                continue;
            altitude += correction;
            height = altitude - groundElevation;
            for (int p = 0; p < previousCount; ++p)
                if (Previous[std::size_t(p)].GetId() == id) {
                    // Feet per minute: a climb from 12300 to 12320 in 2 seconds gives 20 * 60 / 2
                    // = 600. A target not in the previous list keeps 0.
                    verticalSpeed = (altitude - Previous[std::size_t(p)].GetPosition()[2]) * 60.0 / elapsed;
                    break;
                }
        } else {
            if (!Read(id, INDICATED_ALTITUDE, FEET, altitude))
                continue;
            // These two results are not required; a target that lacks them is still listed.
            Read(id, VELOCITY_Y, FEET_PER_MINUTE, verticalSpeed);
            Read(id, ALT_ABOVE_GROUND, FEET, height);
        }
        // Count advances only once the required readings have succeeded, so skipped objects leave
        // no gaps.
        TrafficItem& item = Current[std::size_t(Count++)];
        item.SetId(id);
        item.SetPosition(latitude, longitude, altitude);
        item.SetVerticalSpeed(CutToInt(verticalSpeed));
        item.SetHeightAboveGround(CutToInt(height));
    }
}
