# The preferences file the modules read from the simulator root.
set(prefs_source ${CMAKE_SOURCE_DIR}/data/config/Prefs.cfg)
set(prefs_output ${ORVA_SIM_ROOT}/Tovra/Orvav2/Prefs.cfg)
add_custom_command(OUTPUT ${prefs_output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVA_SIM_ROOT}/Tovra/Orvav2
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${prefs_source} ${prefs_output}
    DEPENDS ${prefs_source}
    VERBATIM)
add_custom_target(simroot_prefs DEPENDS ${prefs_output})
add_dependencies(simroot simroot_prefs)
