# Runs one Java test host (MAIN with the "^^"-separated ARGS) in `java` on a fresh data directory;
# fails when the JVM exits non-zero.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
string(REPLACE "^^" ";" args "${ARGS}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${JVM_ENV} ${JAVA} -Xcheck:jni -cp ${CLASSPATH} ${MAIN} ${args}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${MAIN} ${args} failed (${result})")
endif()
