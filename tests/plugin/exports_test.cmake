# The built library exports its six entry points and nothing else. The DLL needs only what Windows has.
function(expect what actual expected)
  list(SORT actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: expected ${expected}, found ${actual}")
  endif()
endfunction()

if(FOR_WINDOWS)
  execute_process(COMMAND ${OBJDUMP} -p ${PLUGIN} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "Name Pointer\\] Table\n(\t[^\n]+\n)+" names "${headers}")
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  list(TRANSFORM imports REPLACE "DLL Name: " "")
  expect(imports "${imports}" "KERNEL32.dll;msvcrt.dll")
  string(REGEX REPLACE "^[^\n]+Table\n" "" names "${names}")
else()
  execute_process(COMMAND ${NM} -D --defined-only ${PLUGIN} OUTPUT_VARIABLE names COMMAND_ERROR_IS_FATAL ANY)
endif()

string(REGEX MATCHALL "[^ \n]+\n" exports "${names}")
list(TRANSFORM exports STRIP)
expect(exports "${exports}"
  "QEM2CanUnloadNow;QEM2GetClassFactory;QEM2RegisterComponent;QEM2RegisterPlugin;QEM2Shutdown;QEM2Startup")
