# The cockpit, ambient and cabin-crew sounds in Tovra/Orvav2/Sounds (and its Crew folder), generated
# with sox and espeak-ng. Without those tools the script says so and the sounds stay silent.
set(sounds_script ${CMAKE_SOURCE_DIR}/tools/sounds/make_sounds.sh)
set(sounds_stamp ${CMAKE_BINARY_DIR}/sounds.stamp)
add_custom_command(OUTPUT ${sounds_stamp}
    COMMAND sh ${sounds_script} ${ORVA_SIM_ROOT}/Tovra/Orvav2/Sounds
    COMMAND ${CMAKE_COMMAND} -E touch ${sounds_stamp}
    DEPENDS ${sounds_script}
    COMMENT "Generating the cockpit sounds"
    VERBATIM)
add_custom_target(simroot_sounds DEPENDS ${sounds_stamp})
add_dependencies(simroot simroot_sounds)
