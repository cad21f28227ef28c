# cmake -DREADELF=… -DPROGRAM=… -P NeedsOnlyQtCore.cmake
# Fails when the program needs a library of the framework other than Qt Core, naming it.
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the dynamic section of ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[libQt6[A-Za-z]+" needed "${dynamic}")
list(TRANSFORM needed REPLACE "Shared library: \\[" "")
if(NOT needed STREQUAL "libQt6Core")
  message(FATAL_ERROR "${PROGRAM} needs ${needed}; it may need libQt6Core alone")
endif()
