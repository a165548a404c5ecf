# Assembles the simulator root (${ORVA_SIM_ROOT}) that the host runs in. Each file in cmake/simroot/
# adds its part (panel, configuration files, sounds, navigation database) to the target `simroot`;
# the modules are built into ${ORVA_SIM_ROOT}/Gauges directly.
add_custom_target(simroot ALL)
add_dependencies(simroot Orva Nodu)
file(GLOB simroot_parts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/simroot/*.cmake)
list(SORT simroot_parts)
foreach(part ${simroot_parts})
    include(${part})
endforeach()
