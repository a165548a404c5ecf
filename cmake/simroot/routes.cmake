# The sample company routes of the demo airports, in the simulator root's FMGC folder where the MCDU
# finds its stored routes.
file(GLOB route_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/routes/*.rte)
add_custom_target(simroot_routes
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVA_SIM_ROOT}/Tovra/Orvav2/FMGC
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${route_files} ${ORVA_SIM_ROOT}/Tovra/Orvav2/FMGC/
    DEPENDS ${route_files} VERBATIM)
add_dependencies(simroot simroot_routes)
