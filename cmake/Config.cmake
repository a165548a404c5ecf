# The key of the enciphered configuration files: 30 bytes, none of them zero, as 60 hex digits. One
# setting for both modules and the enciphering tool; it reaches the code only in core/ConfigKey.cpp.
# It only keeps the files from being read as plain text: it protects nothing.
set(ORVA_CONFIG_KEY "AFE4ADA50A9079C40435EF8147C7AB187A8C164E7549858097E5B5F7F644"
    CACHE STRING "Configuration file key, 30 non-zero bytes in hex")
set_source_files_properties(${CMAKE_SOURCE_DIR}/core/ConfigKey.cpp PROPERTIES
    COMPILE_DEFINITIONS "ORVA_CONFIG_KEY=\"${ORVA_CONFIG_KEY}\"")
