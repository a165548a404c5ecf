// The simulator state the modules read and write: token variables by id, calculator expressions by
// their text, and named variables. Unknown tokens and expressions read as 0 (empty text) and are
// reported once each to the event log.
#pragma once

#include "host/EventLog.h"
#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace simhost {

// The token id of the simulation time, seconds.
constexpr int32_t TOKEN_SIMULATION_TIME = 604;

// Token ids that the host's key effects change.
constexpr int32_t TOKEN_ADF_FREQUENCY = 16;     // BCD hundreds, tens, units of kHz
constexpr int32_t TOKEN_ADF_FREQUENCY_EXT = 18; // BCD thousands (bits 8-11) and tenths (bits 0-3)
constexpr int32_t TOKEN_NAV1_ACTIVE = 24;
constexpr int32_t TOKEN_NAV2_ACTIVE = 27;
constexpr int32_t TOKEN_NAV1_COURSE = 45;
constexpr int32_t TOKEN_NAV2_COURSE = 54;
constexpr int32_t TOKEN_AUTOBRAKE = 743;
constexpr int32_t TOKEN_AP_BANK_LIMIT = 958; // radians

// The autobrake settings: 0 rejected take-off, 1 off, 2 to 5 low to maximum.
constexpr int32_t AUTOBRAKE_LOWEST = 0;
constexpr int32_t AUTOBRAKE_OFF = 1;
constexpr int32_t AUTOBRAKE_HIGHEST = 5;

// The autopilot bank limit steps between these two, degrees.
constexpr double BANK_LIMIT_LOW_DEG = 15.0;
constexpr double BANK_LIMIT_HIGH_DEG = 25.0;

constexpr const char* EXPRESSION_AUTO_COORDINATION = "(A:AUTO COORDINATION, number)";

struct TokenValue {
    TokenType type = TOKEN_DOUBLE;
    double number = 0.0;   // TOKEN_DOUBLE
    int32_t integer = 0;   // TOKEN_INT (flags, BCD frequencies and codes)
    const char* text = ""; // TOKEN_TEXT: host-owned, never null
};

struct ExpressionValue {
    double number = 0.0;
    const char* text = ""; // host-owned, never null
};

class SimState {
public:
    explicit SimState(EventLog* log = nullptr);

    // Tokens. A token that is not known reads as a double 0.
    bool HasToken(int32_t id) const { return tokens_.count(id) != 0; }
    TokenValue Token(int32_t id) const;
    double TokenNumber(int32_t id) const; // the value as a number, whatever its type
    // Sets a token by number; an integer or text token takes the number's integer / decimal text.
    void SetToken(int32_t id, double value);
    void SetTokenText(int32_t id, const std::string& text);
    // Fills a token record as the panel service does (value, previous, type).
    void Refresh(TokenRecord& record);

    // Calculator expressions, keyed by their exact text.
    void SetExpression(const std::string& code, double value);
    void SetExpressionText(const std::string& code, const std::string& text);
    std::optional<ExpressionValue> Expression(const std::string& code) const;
    // Evaluates for the panel service: false (and 0 / empty results) for an unknown expression.
    bool Evaluate(const char* code, double* number, int32_t* integer, const char** text);

    // Named variables: ids from 1; 0 means unknown.
    int32_t CheckVariable(const std::string& name) const;
    int32_t RegisterVariable(const std::string& name);
    double GetVariable(int32_t id) const;
    bool SetVariable(int32_t id, double value); // false for an unknown id
    bool IsVariableWritten(int32_t id) const;   // set at least once since it was registered
    const std::string* VariableName(int32_t id) const;

    // Token ids by the readable names of the host's name table ("AIRSPEED_INDICATED", "ENG2_N1").
    static std::optional<int32_t> TokenIdByName(const std::string& name);
    // The name table, in id order (for the documentation and the tests).
    static std::vector<std::pair<std::string, int32_t>> TokenNames();

    // What the modules have read so far: token ids and expression texts, known to the host or not.
    const std::set<int32_t>& TokensRead() const { return tokensRead_; }
    const std::set<std::string, std::less<>>& ExpressionsRead() const { return expressionsRead_; }

private:
    const char* Intern(const std::string& text);
    void ReportOnce(const std::string& what);

    EventLog* log_;
    std::unordered_map<int32_t, TokenValue> tokens_;
    std::map<std::string, ExpressionValue, std::less<>> expressions_;
    std::vector<std::pair<std::string, double>> variables_; // id = index + 1
    std::vector<bool> variableWritten_;                       // the same index
    std::unordered_map<std::string, int32_t> variableIds_;
    std::set<std::string, std::less<>> texts_; // interned: pointers handed out stay valid
    std::set<int32_t> tokensRead_;
    std::set<std::string, std::less<>> expressionsRead_;
    std::unordered_set<std::string> reported_;
};

} // namespace simhost
