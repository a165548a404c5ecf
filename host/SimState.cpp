/*
 * Keeps in memory the simulated aircraft state that modules read and the host changes: tokens by
 * number, expressions by exact text, and named variables by index. The constructor seeds tokens
 * and expressions from two static tables; variables start empty and appear on registration.
 * Setters update the maps, and Refresh and Evaluate answer reads from them while recording what
 * was asked for and reporting unknown requests once. All stored text goes through one intern pool,
 * so raw pointers can be handed out without the reader owning them. The name lookups use the
 * static table alone and need no instance.
 */
#include "host/SimState.h"

#include <cmath>
#include <cstdio>

namespace simhost {
namespace {

// Integers from the simulator take the low 32 bits (an event's unsigned value lands as the signed one
// it stands for); a value beyond any integer, or no number, converts to 0 rather than undefined.
int32_t IntegerOf(double value) {
    // The bound lies just below 2^63, so the cast to 64 bits is defined before the narrowing keeps
    // the low half. 4294967295.0 becomes -1, and 12.9 becomes 12 because the fraction is dropped.
    return std::isfinite(value) && std::fabs(value) < 9.2e18 ? static_cast<int32_t>(static_cast<int64_t>(value)) : 0;
}

// The aircraft at the start: parked on a runway threshold at a sea-level airfield, engines off,
// battery on, parking brake set, gear down, half fuel, day, noon UTC, standard atmosphere.
constexpr double kLatitudeDeg = 45.0;
// The table scales both angles as a fraction of a full turn: 45 degrees becomes 45 / 360 *
// 40007000 = 5000875, and 5 degrees becomes 5/360 of 2^48.
constexpr double kLongitudeDeg = 5.0;
// Enters the table in three scales: times 256 for the ground elevation (1024), unscaled for the
// altitude, and times 3.2808 for the indicated altitude. Keep them derived from this one value so
// that the aircraft starts on the ground.
constexpr double kElevationM = 4.0;

// One table row, which expands to a single token or to one token per engine. A name holding "%d"
// needs a non-zero stride, because with stride 0 the name is used literally and never formatted.
struct TokenInfo {
    // For a per-engine row this is the id of engine 1.
    int32_t id;
    TokenType type;
    const char* name; // "%d" in a per-engine name stands for the engine number
    // Held as a double for integer tokens too, and converted when the state is built. For text
    // tokens it sets only the numeric fields; their text starts empty.
    double initial;
    int32_t stride = 0; // per-engine tokens: id of engine n = id + (n - 1) * stride
};

// 27 + 32 + 459.67 = 518.67 degrees Rankine, the start value of the engine temperatures.
constexpr double kRankine15C = 15.0 * 1.8 + 32.0 + 459.67;
constexpr double kAutobrakeOff = AUTOBRAKE_OFF;
// 25 degrees times pi/180, about 0.4363, since the bank limit token is in radians while the limits
// are declared in degrees.
constexpr double kBankLimitHighRad = BANK_LIMIT_HIGH_DEG * 0.017453292519943295;
// Half of 8388607 is 4194303.5, rounded up here to a whole number.
constexpr double kHalfTank = 4194304.0; // level 0.5 of 8388607

// Ids must stay unique after the per-engine rows are expanded, or the later row would overwrite
// the earlier one's start value. Rows may interleave: 732 with stride 2 fills 732, 734, 736 and
// 738, while 733 fills the odd ids up to 739, just short of 740.
const TokenInfo kTokens[] = {
    {2, TOKEN_DOUBLE, "GROUND_ELEVATION", kElevationM * 256.0},
    {6, TOKEN_DOUBLE, "UTC_HOUR", 12.0},
    {7, TOKEN_DOUBLE, "UTC_MINUTE", 0.0},
    {10, TOKEN_DOUBLE, "PANEL_LIGHTS", 0.0},
    {11, TOKEN_DOUBLE, "STROBE_LIGHTS", 0.0},
    {13, TOKEN_DOUBLE, "PROBE_HEAT", 0.0},
    {14, TOKEN_DOUBLE, "LANDING_LIGHTS", 0.0},
    {16, TOKEN_INT, "ADF_FREQUENCY", 0x0350},
    {18, TOKEN_INT, "ADF_FREQUENCY_EXT", 0},
    {19, TOKEN_TEXT, "ADF_IDENT", 0.0},
    {20, TOKEN_DOUBLE, "ADF_SIGNAL", 0.0},
    {23, TOKEN_INT, "COM1_ACTIVE", 0x1800},
    {24, TOKEN_INT, "NAV1_ACTIVE", 0x1100},
    {27, TOKEN_INT, "NAV2_ACTIVE", 0x1135},
    {31, TOKEN_DOUBLE, "NAV1_DME", -1.0},
    {35, TOKEN_DOUBLE, "NAV2_DME", -1.0},
    {38, TOKEN_INT, "TRANSPONDER_CODE", 0x2000},
    {39, TOKEN_DOUBLE, "ADF_RELATIVE_BEARING", 0.0},
    {45, TOKEN_DOUBLE, "NAV1_COURSE", 0.0},
    {46, TOKEN_INT, "NAV1_CODES", 0},
    {47, TOKEN_TEXT, "NAV1_IDENT", 0.0},
    {49, TOKEN_DOUBLE, "NAV1_SIGNAL", 0.0},
    {54, TOKEN_DOUBLE, "NAV2_COURSE", 0.0},
    {55, TOKEN_INT, "NAV2_CODES", 0},
    {56, TOKEN_TEXT, "NAV2_IDENT", 0.0},
    {58, TOKEN_DOUBLE, "NAV2_SIGNAL", 0.0},
    {59, TOKEN_DOUBLE, "NAV2_BEARING", 0.0},
    {60, TOKEN_DOUBLE, "ON_GROUND", 1.0},
    {61, TOKEN_DOUBLE, "AIRSPEED_INDICATED", 0.0},
    {63, TOKEN_DOUBLE, "MAX_OPERATING_SPEED", 350.0 * 128.0},
    {64, TOKEN_DOUBLE, "MACH", 0.0},
    {65, TOKEN_DOUBLE, "VERTICAL_SPEED", 0.0},
    {69, TOKEN_DOUBLE, "SLIP_BALL", 0.0},
    {71, TOKEN_DOUBLE, "LATITUDE", kLatitudeDeg / 360.0 * 40007000.0},
    {72, TOKEN_DOUBLE, "LONGITUDE", kLongitudeDeg / 360.0 * 281474976710656.0},
    {73, TOKEN_DOUBLE, "ALTITUDE", kElevationM},
    {74, TOKEN_DOUBLE, "ALTITUDE_INDICATED", kElevationM * 3.2808},
    {75, TOKEN_DOUBLE, "ALTIMETER_HPA", 1013.25},
    {76, TOKEN_DOUBLE, "ALTIMETER_INHG", 29.92},
    {78, TOKEN_DOUBLE, "PITCH", 0.0},
    {80, TOKEN_DOUBLE, "BANK", 0.0},
    {81, TOKEN_DOUBLE, "HEADING", 90.0},
    {82, TOKEN_DOUBLE, "MAGNETIC_VARIATION", 0.0},
    {86, TOKEN_DOUBLE, "HEADING_COMPASS", 90.0},
    {103, TOKEN_DOUBLE, "AP_MASTER", 0.0},
    {104, TOKEN_DOUBLE, "AP_WING_LEVELER", 0.0},
    {105, TOKEN_DOUBLE, "AP_NAV_HOLD", 0.0},
    {106, TOKEN_DOUBLE, "AP_HEADING_HOLD", 0.0},
    {107, TOKEN_DOUBLE, "AP_HEADING", 90.0},
    {108, TOKEN_DOUBLE, "AP_ALTITUDE_HOLD", 0.0},
    {109, TOKEN_DOUBLE, "AP_ALTITUDE", 0.0},
    {111, TOKEN_DOUBLE, "AP_GLIDESLOPE_HOLD", 0.0},
    {112, TOKEN_DOUBLE, "AP_APPROACH_HOLD", 0.0},
    {114, TOKEN_DOUBLE, "AP_YAW_DAMPER", 0.0},
    {115, TOKEN_DOUBLE, "AP_AIRSPEED_HOLD", 0.0},
    {116, TOKEN_DOUBLE, "AP_AIRSPEED", 0.0},
    {117, TOKEN_DOUBLE, "AP_MACH_HOLD", 0.0},
    {118, TOKEN_DOUBLE, "AP_MACH", 0.0},
    {120, TOKEN_DOUBLE, "AP_VERTICAL_SPEED", 0.0},
    {123, TOKEN_DOUBLE, "AUTOTHROTTLE_ARM", 0.0},
    {131, TOKEN_DOUBLE, "ENG%d_STARTER", 0.0, 35},
    {140, TOKEN_DOUBLE, "ENG%d_TORQUE", 0.0, 35},
    {149, TOKEN_DOUBLE, "ENG%d_OIL_QUANTITY", 16384.0, 35},
    {267, TOKEN_DOUBLE, "ENGINE_COUNT", 4.0},
    {279, TOKEN_DOUBLE, "STATE_279", 0.0},
    {288, TOKEN_DOUBLE, "STATE_288", 0.0},
    {289, TOKEN_DOUBLE, "FUEL_CENTER_LEVEL", kHalfTank},
    {290, TOKEN_DOUBLE, "FUEL_CENTER_CAPACITY", 17000.0},
    {291, TOKEN_DOUBLE, "FUEL_LEFT_MAIN_LEVEL", kHalfTank},
    {292, TOKEN_DOUBLE, "FUEL_LEFT_MAIN_CAPACITY", 8000.0},
    {293, TOKEN_DOUBLE, "FUEL_LEFT_AUX_LEVEL", kHalfTank},
    {294, TOKEN_DOUBLE, "FUEL_LEFT_AUX_CAPACITY", 3000.0},
    {295, TOKEN_DOUBLE, "FUEL_LEFT_TIP_LEVEL", kHalfTank},
    {296, TOKEN_DOUBLE, "FUEL_LEFT_TIP_CAPACITY", 800.0},
    {297, TOKEN_DOUBLE, "FUEL_RIGHT_MAIN_LEVEL", kHalfTank},
    {298, TOKEN_DOUBLE, "FUEL_RIGHT_MAIN_CAPACITY", 8000.0},
    {299, TOKEN_DOUBLE, "FUEL_RIGHT_AUX_LEVEL", kHalfTank},
    {300, TOKEN_DOUBLE, "FUEL_RIGHT_AUX_CAPACITY", 3000.0},
    {301, TOKEN_DOUBLE, "FUEL_RIGHT_TIP_LEVEL", kHalfTank},
    {302, TOKEN_DOUBLE, "FUEL_RIGHT_TIP_CAPACITY", 800.0},
    {306, TOKEN_DOUBLE, "FUEL_WEIGHT_PER_GALLON", 6.7},
    {308, TOKEN_INT, "STATE_308", 0},
    {320, TOKEN_DOUBLE, "BRAKE_LEFT", 0.0},
    {321, TOKEN_DOUBLE, "BRAKE_RIGHT", 0.0},
    {323, TOKEN_DOUBLE, "PARKING_BRAKE", 1.0},
    {324, TOKEN_DOUBLE, "SPOILERS_ARMED", 0.0},
    {326, TOKEN_DOUBLE, "SPOILER_LEFT", 0.0},
    {327, TOKEN_DOUBLE, "SPOILER_RIGHT", 0.0},
    {328, TOKEN_DOUBLE, "FLAPS_HANDLE", 0.0},
    {331, TOKEN_DOUBLE, "GEAR_HANDLE", 1.0},
    {332, TOKEN_DOUBLE, "GEAR_CENTER", 16383.0},
    {333, TOKEN_DOUBLE, "GEAR_LEFT", 16383.0},
    {334, TOKEN_DOUBLE, "GEAR_RIGHT", 16383.0},
    {341, TOKEN_DOUBLE, "OUTSIDE_AIR_TEMPERATURE", 15.0},
    {343, TOKEN_DOUBLE, "WIND_SPEED", 0.0},
    {344, TOKEN_DOUBLE, "WIND_DIRECTION", 0.0},
    {349, TOKEN_DOUBLE, "STATE_349", 16384.0}, // 10000 and above: no low-speed condition
    {350, TOKEN_DOUBLE, "TOTAL_AIR_TEMPERATURE", 15.0 / 256.0},
    {351, TOKEN_DOUBLE, "LOAD_FACTOR", 624.0},
    {354, TOKEN_DOUBLE, "MARKER_BEACON", 0.0},
    {364, TOKEN_DOUBLE, "EXTERNAL_POWER", 0.0},
    {369, TOKEN_DOUBLE, "STATE_369", 0.0},
    {378, TOKEN_DOUBLE, "STATE_378", 0.0},
    {381, TOKEN_DOUBLE, "STATE_381", 0.0},
    {383, TOKEN_DOUBLE, "FUEL_CENTER2_LEVEL", 0.0},
    {384, TOKEN_DOUBLE, "FUEL_CENTER2_CAPACITY", 0.0},
    {550, TOKEN_DOUBLE, "NAV1_BEARING", 0.0},
    {551, TOKEN_DOUBLE, "GROUND_SPEED_AXIAL", 0.0},
    {552, TOKEN_DOUBLE, "GROUND_SPEED_LATERAL", 0.0},
    {558, TOKEN_DOUBLE, "ENG%d_THROTTLE", 0.0, 10},
    {560, TOKEN_DOUBLE, "ENG%d_VALUE_560", 0.0, 10},
    {561, TOKEN_DOUBLE, "ENG%d_OIL_TEMPERATURE", kRankine15C, 10},
    {562, TOKEN_DOUBLE, "ENG%d_OIL_PRESSURE", 0.0, 10},
    {563, TOKEN_DOUBLE, "ENG%d_STARTER_ENGAGED", 0.0, 10},
    {565, TOKEN_DOUBLE, "ENG%d_GENERATOR_SWITCH", 0.0, 10},
    {567, TOKEN_DOUBLE, "ENG%d_EGT", kRankine15C, 10},
    {604, TOKEN_DOUBLE, "SIMULATION_TIME", 0.0},
    {614, TOKEN_DOUBLE, "REFERENCE_HEIGHT", 4.5},
    {615, TOKEN_DOUBLE, "DECISION_HEIGHT", 0.0},
    {617, TOKEN_INT, "COM1_STANDBY", 0x1995},
    {619, TOKEN_DOUBLE, "STATE_619", 0.0},
    {624, TOKEN_DOUBLE, "ENG%d_N1", 0.0, 19},
    {625, TOKEN_DOUBLE, "ENG%d_N2", 0.0, 19},
    {630, TOKEN_DOUBLE, "ENG%d_EPR", 1.0, 19},
    {631, TOKEN_DOUBLE, "ENG%d_ITT", kRankine15C, 19},
    {634, TOKEN_DOUBLE, "ENG%d_VALUE_634", 0.0, 19},
    {638, TOKEN_DOUBLE, "ENG%d_FUEL_FLOW", 0.0, 19},
    {641, TOKEN_DOUBLE, "ENG%d_REVERSER", 0.0, 19},
    {642, TOKEN_DOUBLE, "ENG%d_VIBRATION", 0.0, 19},
    {732, TOKEN_DOUBLE, "ENG%d_HYDRAULIC_PRESSURE", 0.0, 2},
    {733, TOKEN_DOUBLE, "ENG%d_HYDRAULIC_QUANTITY", 1.0, 2},
    {740, TOKEN_DOUBLE, "RADIO_POWER", 1.0},
    {743, TOKEN_INT, "AUTOBRAKE", kAutobrakeOff},
    {759, TOKEN_DOUBLE, "ELECTRICAL_VOLTAGE", 24.0},
    {761, TOKEN_DOUBLE, "ENG%d_GENERATOR_SOURCE", 0.0, 2},
    {786, TOKEN_DOUBLE, "SURFACE_ANGLE", 0.0},
    {789, TOKEN_DOUBLE, "ANGLE_789", 0.0},
    {792, TOKEN_DOUBLE, "FD_ON", 0.0},
    {793, TOKEN_DOUBLE, "FD_PITCH", 0.0},
    {794, TOKEN_DOUBLE, "FD_BANK", 0.0},
    {800, TOKEN_DOUBLE, "STATIC_AIR_TEMPERATURE", 15.0},
    {824, TOKEN_DOUBLE, "STATE_824", 0.0},
    {832, TOKEN_DOUBLE, "SURFACE_SPEED", 0.0},
    {835, TOKEN_DOUBLE, "GPS_WAYPOINT_DISTANCE", 0.0},
    {836, TOKEN_DOUBLE, "GPS_WAYPOINT_BEARING", 0.0},
    {839, TOKEN_TEXT, "GPS_WAYPOINT_IDENT", 0.0},
    {848, TOKEN_DOUBLE, "GPS_DRIVES_NAV", 0.0},
    {849, TOKEN_DOUBLE, "LOCALIZER_DEVIATION", 0.0},
    {850, TOKEN_DOUBLE, "GLIDESLOPE_DEVIATION", 0.0},
    {851, TOKEN_DOUBLE, "LOCALIZER_SIGNAL", 0.0},
    {852, TOKEN_DOUBLE, "GLIDESLOPE_SIGNAL", 0.0},
    {853, TOKEN_DOUBLE, "NAV1_TO_FROM", 0.0},
    {868, TOKEN_DOUBLE, "DOOR_OPEN", 0.0},
    {870, TOKEN_INT, "COM2_ACTIVE", 0x2150},
    {871, TOKEN_INT, "COM2_STANDBY", 0x2230},
    {872, TOKEN_INT, "NAV1_STANDBY", 0x1080},
    {873, TOKEN_INT, "NAV2_STANDBY", 0x1170},
    {874, TOKEN_DOUBLE, "AUDIO_874", 0.0},
    {875, TOKEN_DOUBLE, "AUDIO_875", 0.0},
    {876, TOKEN_DOUBLE, "AUDIO_876", 0.0},
    {883, TOKEN_DOUBLE, "ENG%d_ANTI_ICE", 0.0, 1},
    {887, TOKEN_DOUBLE, "ENG%d_FIRE", 0.0, 1},
    {895, TOKEN_DOUBLE, "ENG%d_STATE_895", 0.0, 1},
    {899, TOKEN_DOUBLE, "ENG%d_FUEL_PRESSURE", 0.0, 1},
    {905, TOKEN_DOUBLE, "WING_ANTI_ICE", 0.0},
    {958, TOKEN_DOUBLE, "AP_BANK_LIMIT", kBankLimitHighRad},
};

// Must agree with the start value of ENGINE_COUNT, which is a separate number in the table.
// Raising it also needs a check of the strides: a fifth engine in the row at 883 would get id 887,
// which is already engine 1 of the next row.
constexpr int kEngines = 4;

// The code is the whole expression including its unit, because lookups compare the exact text; the
// same quantity in another unit would be a different entry.
struct ExpressionInfo {
    const char* code;
    double initial;
};

const ExpressionInfo kExpressions[] = {
    {"(A:EXIT OPEN, number)", 0.0},
    {"(A:ELEVATOR TRIM INDICATOR, percent)", 0.0},
    {"(A:ELEVATOR DEFLECTION PCT, percent)", 0.0},
    {"(A:AILERON LEFT DEFLECTION PCT, percent)", 0.0},
    {"(A:AUTO COORDINATION, number)", 0.0},
    {"(A:TRAILING EDGE FLAPS LEFT ANGLE, degree)", 0.0},
    {"(A:LEADING EDGE FLAPS LEFT ANGLE, degree)", 0.0},
    {"(E:TIME OF DAY, number)", 1.0},
    {"(A:YOKE X POSITION, percent)", 0.0},
    {"(A:YOKE Y POSITION, percent)", 0.0},
    {"(A:RUDDER PEDAL POSITION, percent)", 0.0},
    {"(A:PUSHBACK STATE, enum)", 3.0},
    {"(A:TOTAL WEIGHT, Pound)", 600000.0},
    {"(A:EMPTY WEIGHT, Pound)", 390000.0},
    {"(A:AIRSPEED TRUE, knot)", 0.0},
    {"(A:IS SLEW ACTIVE, number)", 0.0},
    {"(A:CG PERCENT, percent)", 28.0},
};

// The pattern must contain exactly one integer conversion: "ENG%d_N1" with engine 2 gives
// "ENG2_N1". A result longer than 63 characters would be cut off.
std::string EngineName(const char* pattern, int engine) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, engine);
    return buffer;
}

// Calls f with the row, the final id and the final name of every token. The constructor and both
// name lookups go through here, so ids and names are always expanded the same way.
template <typename F>
void ForEachToken(F&& f) {
    for (const TokenInfo& info : kTokens) {
        if (info.stride == 0) {
            f(info, info.id, std::string(info.name));
        } else {
            // Engines count from 1, so engine 1 keeps the row's own id. For N1 (624, stride 19),
            // engine 3 gets 624 + 2 * 19 = 662.
            for (int engine = 1; engine <= kEngines; ++engine)
                f(info, info.id + (engine - 1) * info.stride, EngineName(info.name, engine));
        }
    }
}

} // namespace

// The log is borrowed, not owned, and may be null; otherwise it must outlive this object.
SimState::SimState(EventLog* log) : log_(log) {
    ForEachToken([&](const TokenInfo& info, int32_t id, const std::string&) {
        TokenValue value;
        value.type = info.type;
        value.number = info.initial;
        // Both numeric forms are filled whatever the type, so a reader can pick the one its type
        // calls for.
        value.integer = IntegerOf(info.initial);
        tokens_[id] = value;
    });
    for (const ExpressionInfo& info : kExpressions) SetExpression(info.code, info.initial);
    // Makes the expression known, with the number left at 0, so evaluating it succeeds and is not
    // reported.
    SetExpressionText("(A:ATC FLIGHT NUMBER, string)", "");
}

// Returns a copy and, unlike Refresh, neither records the read nor reports an unknown id, so the
// host can look without affecting what the modules are seen to read.
TokenValue SimState::Token(int32_t id) const {
    auto it = tokens_.find(id);
    return it == tokens_.end() ? TokenValue{} : it->second;
}

double SimState::TokenNumber(int32_t id) const {
    TokenValue value = Token(id);
    // An integer token answers with its truncated form: after setting 12.9 it gives 12. A text
    // token answers with the last number set, which SetTokenText leaves untouched.
    return value.type == TOKEN_INT ? value.integer : value.number;
}

void SimState::SetToken(int32_t id, double value) {
    // An unknown id is created here as a double token, and from then on it counts as known and is
    // no longer reported.
    TokenValue& token = tokens_[id];
    token.number = value;
    token.integer = IntegerOf(value);
    if (token.type == TOKEN_TEXT) {
        char buffer[32];
        // Six significant digits at most, without trailing zeros: 110.50 becomes "110.5".
        std::snprintf(buffer, sizeof buffer, "%g", value);
        token.text = Intern(buffer);
    }
}

void SimState::SetTokenText(int32_t id, const std::string& text) {
    TokenValue& token = tokens_[id];
    // The change of type is lasting: a later SetToken on this id keeps it a text token and renders
    // the number as text.
    token.type = TOKEN_TEXT;
    token.text = Intern(text);
}

void SimState::Refresh(TokenRecord& record) {
    // Recorded before the lookup, so that ids the host does not know are listed as well.
    tokensRead_.insert(record.id);
    // Must come before any write to the value, or the record would lose what it held at the last
    // refresh. It also runs for unknown tokens, whose previous value then follows the same rule.
    record.previous = record.value;
    auto it = tokens_.find(record.id);
    if (it == tokens_.end()) {
        // The id is part of the message, so each unknown id gets its own single report however
        // often it is refreshed.
        ReportOnce("unknown token " + std::to_string(record.id) + " reads as 0");
        record.type = TOKEN_DOUBLE;
        record.value.d = 0.0;
        return;
    }
    const TokenValue& token = it->second;
    // The type is set on every refresh because it can change at run time; the reader must choose
    // the value's member by it.
    record.type = token.type;
    switch (token.type) {
    case TOKEN_INT:
        record.value.d = 0.0; // clears the upper half under the 32-bit integer
        record.value.i = token.integer;
        break;
    // Only the pointer is copied. It stays valid as long as this SimState lives, even after the
    // token is given another text.
    case TOKEN_TEXT: record.value.text = token.text; break;
    default: record.value.d = token.number; break;
    }
}

void SimState::SetExpression(const std::string& code, double value) {
    // Creates the entry if needed. Number and text are independent, so setting one keeps the
    // other.
    ExpressionValue& expression = expressions_[code];
    expression.number = value;
}

void SimState::SetExpressionText(const std::string& code, const std::string& text) {
    expressions_[code].text = Intern(text);
}

// An empty result means the expression is unknown, which differs from a known one whose number is
// 0. Reads through here are not recorded.
std::optional<ExpressionValue> SimState::Expression(const std::string& code) const {
    auto it = expressions_.find(code);
    if (it == expressions_.end()) return std::nullopt;
    return it->second;
}

// Each output pointer may be null when the caller does not want that form. A null code is treated
// as an unknown expression and is not added to the set of expressions read.
bool SimState::Evaluate(const char* code, double* number, int32_t* integer, const char** text) {
    std::optional<ExpressionValue> value;
    if (code) {
        // The set compares directly with a C string, so this check builds no std::string; one is
        // made for the set only the first time an expression is seen.
        if (expressionsRead_.find(code) == expressionsRead_.end()) expressionsRead_.emplace(code);
        value = Expression(code);
    }
    if (!value) {
        ReportOnce(std::string("unknown expression \"") + (code ? code : "(null)") + "\" reads as 0");
        // A default value lets the outputs below be filled the same way for unknown expressions:
        // 0, 0 and an empty text, never a null pointer.
        value = ExpressionValue{};
    }
    if (number) *number = value->number;
    if (integer) *integer = IntegerOf(value->number);
    // The local value is a copy, but its text points to storage that outlives the call, so the
    // pointer may be handed out.
    if (text) *text = value->text;
    // Asks the map again because the local value has by now been replaced by a default if the
    // expression was unknown, and can no longer tell the two cases apart.
    return code && Expression(code).has_value();
}

int32_t SimState::CheckVariable(const std::string& name) const {
    auto it = variableIds_.find(name);
    return it == variableIds_.end() ? 0 : it->second;
}

// Registering a known name again returns the same id and keeps its value and written flag, so
// several modules can share a variable by name.
int32_t SimState::RegisterVariable(const std::string& name) {
    if (int32_t id = CheckVariable(name)) return id;
    // The values and the written flags must grow together, since both are indexed by id - 1.
    variables_.emplace_back(name, 0.0);
    variableWritten_.push_back(false);
    // Taken after the push, so the first variable gets id 1 and 0 stays free to mean unknown.
    int32_t id = static_cast<int32_t>(variables_.size());
    variableIds_[name] = id;
    return id;
}

bool SimState::IsVariableWritten(int32_t id) const {
    return id >= 1 && id <= static_cast<int32_t>(variableWritten_.size()) && variableWritten_[id - 1];
}

double SimState::GetVariable(int32_t id) const {
    // Gives 0.0 for an unknown id as well as for a variable that was never set; IsVariableWritten
    // tells a written 0 from an untouched one.
    if (id < 1 || id > static_cast<int32_t>(variables_.size())) return 0.0;
    return variables_[id - 1].second;
}

bool SimState::SetVariable(int32_t id, double value) {
    if (id < 1 || id > static_cast<int32_t>(variables_.size())) return false;
    variables_[id - 1].second = value;
    // Marks the variable even if the value is unchanged, so writing 0 to a new variable counts as
    // a write.
    variableWritten_[id - 1] = true;
    return true;
}

const std::string* SimState::VariableName(int32_t id) const {
    if (id < 1 || id > static_cast<int32_t>(variables_.size())) return nullptr;
    // Points into the variable list, which may move when it grows, so use or copy the name before
    // the next RegisterVariable call.
    return &variables_[id - 1].first;
}

// Searches the static table, so a token created later by number has no name here. Per-engine names
// must carry the engine number: "ENG2_N1" gives 624 + 19 = 643.
std::optional<int32_t> SimState::TokenIdByName(const std::string& name) {
    std::optional<int32_t> found;
    ForEachToken([&](const TokenInfo&, int32_t id, const std::string& tokenName) {
        // The walk cannot stop early, so the check on found keeps the first match.
        if (!found && tokenName == name) found = id;
    });
    return found;
}

// Names follow the rows of the table, with engines 1 to 4 of a per-engine row next to each other.
std::vector<std::pair<std::string, int32_t>> SimState::TokenNames() {
    std::vector<std::pair<std::string, int32_t>> names;
    ForEachToken([&](const TokenInfo&, int32_t id, const std::string& name) { names.emplace_back(name, id); });
    return names;
}

// Set nodes do not move when others are inserted, and no text is ever removed, which is what keeps
// the returned pointers valid. Equal texts share one entry, so memory grows only with the number
// of different texts.
const char* SimState::Intern(const std::string& text) { return texts_.insert(text).first->c_str(); }

void SimState::ReportOnce(const std::string& what) {
    // The insert is both the test and the mark. It happens even without a log, and messages
    // differing by one character count as separate reports.
    if (!reported_.insert(what).second) return;
    if (log_) log_->Append(EventKind::Log, what);
}

} // namespace simhost
