/*
 * Connects named variables to the functions that handle them, through one fixed table that is
 * walked at installation. The module's first connect calls it after creating the system objects,
 * and calls it again after a full disconnect and reconnect.
 */
#include "module/NamedVariableSetters.h"

#include "core/NamedVariables.h"
#include "panels/AutobrakeGauge.h"
#include "panels/SpeedBrakeLeverGauge.h"
#include "panels/TransponderGauge.h"
#include "systems/AircraftSwitches.h"
#include "systems/EngineStart.h"

void InstallSystemsNamedVariableSetters() {
    struct Row {
        const char* name;
        NamedVariableSetter setter;
    };
    // The rows hold functions, not objects, so the table stays the same when the system objects
    // are replaced. The engine starters share one template whose index counts from 0, so
    // QL_EngineStarter1 goes to index 0.
    static constexpr Row kRows[] = {
        {"QL_EngineStarter1", OnEngineStarterVariable<0>},
        {"QL_EngineStarter2", OnEngineStarterVariable<1>},
        {"QL_EngineStarter3", OnEngineStarterVariable<2>},
        {"QL_EngineStarter4", OnEngineStarterVariable<3>},
        {"QL_PackFlow", OnPackFlowVariable},
        {"QL_FloodLight", OnFloodLightVariable},
        {"QL_CockpitAC", OnCockpitAcVariable},
        {"QL_CrewHeater", OnCrewHeaterVariable},
        {"QL_CabinAC", OnCabinAcVariable},
        {"QL_XBleed", OnCrossBleedVariable},
        {"QL_LeftAdirsMode", OnLeftAdirsModeVariable},
        {"QL_CenterAdirsMode", OnCenterAdirsModeVariable},
        {"QL_RightAdirsMode", OnRightAdirsModeVariable},
        {"QL_AdirsSystem", OnAdirsSystemVariable},
        {"QL_SeatBelts", OnSeatBeltsVariable},
        {"QL_NoSmoking", OnNoSmokingVariable},
        {"QL_TcasMode", OnTcasModeVariable},
        {"QL_TcasAdvisory", OnTcasAdvisoryVariable},
        {"QL_SpeedbrakeLever", OnSpeedbrakeLeverVariable},
        {"QL_Autobrake", OnAutobrakeVariable},
    };
    for (const Row& row : kRows)
        SetNamedVariableSetter(row.name, row.setter);
}
