# Build helpers shared by every folder. New sources are picked up by globbing, so a folder's owner
# adds files without touching the build.

set(ORVA_SIM_ROOT ${CMAKE_BINARY_DIR}/sim CACHE PATH "Simulator root the host runs in")
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

set(ORVA_SUBSYSTEMS "" CACHE INTERNAL "")

# orva_subsystem(name [ENTRY dir] DEPENDS lib...): static library of every .cpp below name/, except
# the module entry tables under name/<dir>/ (default "module"), which only the module target compiles.
function(orva_subsystem name)
    cmake_parse_arguments(ARG "" "ENTRY" "DEPENDS" ${ARGN})
    if(NOT ARG_ENTRY)
        set(ARG_ENTRY module)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/${name}/${ARG_ENTRY}/")
    if(NOT sources)
        set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
        file(WRITE ${stub} "// ${name}: no sources yet\n")
        set(sources ${stub})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    set(ORVA_SUBSYSTEMS ${ORVA_SUBSYSTEMS} ${name} CACHE INTERNAL "")
endfunction()

# orva_link_subsystems(target lib...): links static libraries that may call each other (systems and
# the flight management reach one another through the global objects) as one rescanned group.
function(orva_link_subsystems target)
    list(JOIN ARGN "," libs)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs}>")
endfunction()

# orva_module(Name SOURCES_FROM dir | SOURCES files... LIBRARIES lib... EXPORTS map [OUTPUT_DIR dir]):
# a gauge module (Name.so) with hidden visibility that exports only what its version script lists.
function(orva_module name)
    cmake_parse_arguments(ARG "" "SOURCES_FROM;EXPORTS;OUTPUT_DIR" "SOURCES;LIBRARIES" ${ARGN})
    set(sources ${ARG_SOURCES})
    if(ARG_SOURCES_FROM)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_SOURCES_FROM}/*.cpp)
        list(APPEND sources ${found})
    endif()
    if(NOT sources)
        set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_module_empty.cpp)
        file(WRITE ${stub} "// ${name}: module tables come with the module core\n")
        set(sources ${stub})
    endif()
    if(NOT ARG_OUTPUT_DIR)
        set(ARG_OUTPUT_DIR ${ORVA_SIM_ROOT}/Gauges)
    endif()
    add_library(${name} MODULE ${sources})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE platform)
    if(ARG_LIBRARIES)
        orva_link_subsystems(${name} ${ARG_LIBRARIES})
    endif()
    if(ARG_EXPORTS)
        target_link_options(${name} PRIVATE -Wl,--version-script=${ARG_EXPORTS} -Wl,--no-undefined)
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ARG_EXPORTS})
    endif()
endfunction()

# orva_link_all(target): everything a test or benchmark may reach.
function(orva_link_all target)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE platform Threads::Threads)
    if(TARGET simhost_lib)
        target_link_libraries(${target} PRIVATE simhost_lib)
    endif()
    orva_link_subsystems(${target} ${ORVA_SUBSYSTEMS})
    target_compile_definitions(${target} PRIVATE
        ORVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        ORVA_BINARY_DIR="${CMAKE_BINARY_DIR}"
        ORVA_SIM_ROOT="${ORVA_SIM_ROOT}")
endfunction()

# orva_folders_of(out dir): the sub-folders of dir, sorted.
function(orva_folders_of out dir)
    file(GLOB children LIST_DIRECTORIES true ${dir}/*)
    set(result "")
    foreach(child ${children})
        if(IS_DIRECTORY ${child})
            list(APPEND result ${child})
        endif()
    endforeach()
    list(SORT result)
    set(${out} ${result} PARENT_SCOPE)
endfunction()
