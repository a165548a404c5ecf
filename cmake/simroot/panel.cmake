# The panel definitions and the scenarios, in the simulator root's Panels/ folder, and the host's
# test module beside the gauges.
file(GLOB panel_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/panels/*.panel ${CMAKE_SOURCE_DIR}/data/panels/*.scenario)
set(panel_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVA_SIM_ROOT}/Panels
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${panel_files} ${ORVA_SIM_ROOT}/Panels/)
set(panel_depends ${panel_files})
if(TARGET HostTest)
    list(APPEND panel_commands
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:HostTest> ${ORVA_SIM_ROOT}/Gauges/)
    list(APPEND panel_depends HostTest)
endif()
add_custom_target(simroot_panel ${panel_commands} DEPENDS ${panel_depends} VERBATIM)
add_dependencies(simroot simroot_panel)
