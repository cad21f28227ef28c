# cmake -DPROGRAM=… -DDOCUMENT=… -DHOME=… -P CheckStart.cmake
# Runs "PROGRAM --check-start" on a copy of the document, in a home of its own so that
# no recent file or recovery copy of another run comes into it, and fails unless the
# program started without an alert and reports one document open.
file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}")
get_filename_component(name "${DOCUMENT}" NAME)
file(COPY "${DOCUMENT}" DESTINATION "${HOME}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${HOME} XDG_CONFIG_HOME=${HOME}/.config
          XDG_DATA_HOME=${HOME}/.local/share XDG_RUNTIME_DIR=${HOME} QT_QPA_PLATFORM=offscreen
          ${PROGRAM} --check-start ${HOME}/${name}
  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${HOME}")
if(failed OR NOT out MATCHES "started, language [a-z]+, 1 document\\(s\\) open")
  message(FATAL_ERROR "--check-start ${name} failed (${failed}):\n${out}${err}")
endif()
