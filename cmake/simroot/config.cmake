# The modules' configuration files, enciphered from the plain INI sources in data/config/.
include(${CMAKE_SOURCE_DIR}/cmake/Config.cmake)

set(config_outputs "")
foreach(module Orva Nodu)
    set(source ${CMAKE_SOURCE_DIR}/data/config/${module}.ini)
    set(output ${ORVA_SIM_ROOT}/Tovra/Orvav2/Data/${module}.bin)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVA_SIM_ROOT}/Tovra/Orvav2/Data
        COMMAND $<TARGET_FILE:configbin> encipher ${source} ${output}
        DEPENDS configbin ${source}
        COMMENT "Enciphering ${module}.ini"
        VERBATIM)
    list(APPEND config_outputs ${output})
endforeach()
add_custom_target(simroot_config DEPENDS ${config_outputs})
add_dependencies(simroot simroot_config)
