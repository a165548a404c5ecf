# The navigation database of the demo region, built by the importer from the extract in data/navdb.
set(navdb_source ${CMAKE_SOURCE_DIR}/data/navdb)
set(navdb_inputs
    ${navdb_source}/nav.dat.gz ${navdb_source}/fix.dat.gz ${navdb_source}/awy.dat.gz
    ${navdb_source}/apt-runways.dat.gz ${navdb_source}/terminals.txt)
set(navdb_output ${ORVA_SIM_ROOT}/Tovra/NavDB/nd.mdb)
add_custom_command(OUTPUT ${navdb_output}
    COMMAND navimport --out ${navdb_output}
        --nav ${navdb_source}/nav.dat.gz --fix ${navdb_source}/fix.dat.gz --awy ${navdb_source}/awy.dat.gz
        --apt ${navdb_source}/apt-runways.dat.gz --terminals ${navdb_source}/terminals.txt > ${CMAKE_BINARY_DIR}/navimport.log
    DEPENDS navimport ${navdb_inputs}
    COMMENT "Building the navigation database Tovra/NavDB/nd.mdb"
    VERBATIM)
add_custom_target(simroot_navdb DEPENDS ${navdb_output})
add_dependencies(simroot simroot_navdb)
