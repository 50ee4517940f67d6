# cmake -DTOOL=<beatbound-content> -DINPUT=<json> -DOUTPUT=<txt> -DPASS=<phrase> -P EncipherConfig.cmake
# Writes the bare StringCipher text of INPUT (the tool's "kyv" marker and line end removed): the
# game configuration is read without the content files' marker.
execute_process(COMMAND ${TOOL} cipher encrypt ${INPUT} --pass ${PASS}
                OUTPUT_VARIABLE _cipher RESULT_VARIABLE _result ERROR_VARIABLE _error)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "Cannot encipher ${INPUT}: ${_error}")
endif()
string(STRIP "${_cipher}" _cipher)
string(REGEX REPLACE "^kyv" "" _cipher "${_cipher}")
file(WRITE ${OUTPUT}.tmp "${_cipher}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
