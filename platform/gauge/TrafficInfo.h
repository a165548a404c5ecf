// The host's traffic information service, reached by name ("ITrafficInfo") through the panel
// services' query_service. An object interface: the host owns the object and it lives as long as
// the host; the module keeps only the pointer. Every call is made on the gauge thread.
#pragma once

#include <cstdint>

inline constexpr const char* kTrafficInfoServiceName = "ITrafficInfo";

class ITrafficInfo {
public:
    // The interface of that name on the same object, or null.
    virtual void* QueryInterface(const char* name) = 0;
    // Identifiers of a property name ("PLANE LATITUDE") and a unit name ("DEGREES"); -1 when unknown.
    virtual int32_t GetPropertyId(const char* name) = 0;
    virtual int32_t GetUnitId(const char* name) = 0;
    // Fills `ids` with at most `maxCount` identifiers of the objects within the radius of the user's
    // aircraft and returns how many it wrote.
    virtual int32_t ListObjectsInRadius(double radiusMetres, int32_t maxCount, uint32_t* ids) = 0;
    // One property of one object in a unit; false (and `value` untouched) when the object, property or
    // unit is unknown.
    virtual bool GetPropertyValue(uint32_t object, int32_t property, int32_t unit, double* value,
                                  int32_t index) = 0;
    // 0: the list begins with the user's own aircraft and altitudes are indicated ones; not 0: the list
    // holds other aircraft only and altitudes are true ones.
    virtual int32_t GetListMode() = 0;

protected:
    ~ITrafficInfo() = default;
};
