# The aircraft the host flies, in the simulator root's Aircraft/ folder; flight scenarios name it with
# "aircraft Aircraft\widebody.aircraft".
set(aircraft_files ${CMAKE_SOURCE_DIR}/data/host/widebody.aircraft)
add_custom_target(simroot_aircraft
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVA_SIM_ROOT}/Aircraft
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${aircraft_files} ${ORVA_SIM_ROOT}/Aircraft/
    DEPENDS ${aircraft_files} VERBATIM)
add_dependencies(simroot simroot_aircraft)
