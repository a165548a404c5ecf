/*
 * Picks two VORs at random from the tunable ones in a box reaching 40 NM each way from the present
 * position and gives them to receivers 1 and 2 through the MCDU; a second entry point refreshes
 * the imported GPS plan from the host's block.
 */
#include "fmgc/Fmgc.h"

#include "core/GlobalObjects.h"
#include "core/Random.h"
#include "fmgc/GpsPlanImport.h"

#include <cmath>
#include <vector>

namespace {
constexpr double kBoxLatitudeDegrees = 0.6666033444; // 40 NM
constexpr double kBoxHalfWidthMetres = 74080.0;
constexpr double kEarthRadiusMetres = 6367311.808;
// Near the poles the longitude box would span the globe; any station in the latitude band will do.
constexpr double kMaxBoxLatitude = 89.0;

int PickCandidate(int count) {
    return static_cast<int>(NextRandom() * (1.0 / 32768.0) * count);
}
} // namespace

void Fmgc::AutoTuneNearbyVors() {
    NavDatabase* database = gNavDatabase;
    if (!IsPositionValid() || !database || database->HasFailed()) return;
    const double latitude = position_[0];
    const double longitude = position_[1];
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return;
    // Meridians close up with the cosine of the latitude, so the box widens in degrees to keep its
    // 40 NM: at 60 degrees it reaches about 1.33 degrees either side.
    const double halfWidth = std::fabs(latitude) < kMaxBoxLatitude
                                 ? kBoxHalfWidthMetres /
                                       (std::cos(latitude * 0.017453292519943295) * kEarthRadiusMetres) *
                                       57.29577951
                                 : 180.0;
    const NavBox box{latitude - kBoxLatitudeDegrees, longitude - halfWidth, latitude + kBoxLatitudeDegrees,
                     longitude + halfWidth};
    std::vector<MapItem> candidates(kVorCandidates);
    const int n = database->ReadTunableVors(box, candidates.data(), kVorCandidates);
    if (n == 0) return;
    const int i = PickCandidate(n);
    int j = PickCandidate(n);
    // Draws again until the two stations differ. With a single station this would never end, so
    // then both receivers get the same one.
    while (n > 1 && j == i)
        j = PickCandidate(n);
    peers_->McduAutoTuneVor(1, candidates[i]);
    peers_->McduAutoTuneVor(2, candidates[j]);
}

void Fmgc::ImportGpsPlan() {
    GpsPlanImport::Module().Import(peers_->BindGpsPlanBlock());
}
