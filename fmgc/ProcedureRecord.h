// A departure, arrival or approach procedure of the navigation database, with its transitions, as the
// DEPARTURE and ARRIVAL pages list it; a flight plan's header names its SID and STAR with the same
// record and only carries and copies it.
#pragma once

#include <cstdint>

// One transition: the legs of a procedure that share a "Transition" name other than "ALL".
struct ProcedureTransition {
    wchar_t type[5] = {}; // the "Type" column of its first leg, kept
    wchar_t name[20] = {};
};

struct ProcedureRecord {
    static constexpr int kMaxTransitions = 20;
    // No procedure is flown; none chosen yet (only after a runway was chosen).
    static constexpr std::int32_t kNone = -1;
    static constexpr std::int32_t kNotChosen = -99999;

    std::int32_t id = kNone; // the "ID" in table Terminals
    wchar_t name[20] = {};
    wchar_t fullName[100] = {};
    wchar_t runwayIdent[10] = {}; // the runway the list was loaded for
    std::int32_t transitionCount = 0;
    ProcedureTransition transitions[kMaxTransitions];
};
