# Runs one BridgeTest mode in `java` on a fresh data directory; fails when the JVM exits non-zero.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${JVM_ENV}
          ${JAVA} -Xcheck:jni -cp ${CLASSPATH} com.icicle.hopper.test.BridgeTest ${MODE} ${LIBRARY} ${ASSETS} ${DATA}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "BridgeTest ${MODE} failed (${result})")
endif()
