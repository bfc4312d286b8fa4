# fuzz_jni: the JNI bridge in a real JVM (the JDK's libjvm, created by the fuzzer), the glue, the host
# callbacks and the whole game compiled into the fuzzer so that all of it is instrumented. Built only
# where a JDK is found, like the JVM tests.
find_package(Java COMPONENTS Development QUIET)
if(NOT JNI_FOUND OR NOT JAVA_JVM_LIBRARY OR NOT Java_JAVAC_EXECUTABLE)
  message(STATUS "fuzz_jni skipped: no JDK (libjvm and javac) found")
  return()
endif()

# The fuzz host: the app's IcicleNative and host classes whose answers the fuzzer sets.
set(fuzz_jni_classes ${CMAKE_CURRENT_BINARY_DIR}/jni-classes)
file(GLOB fuzz_jni_java CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/host/com/icicle/hopper/*.java)
set(fuzz_jni_java ${fuzz_jni_java} ${CMAKE_SOURCE_DIR}/android/shared/com/icicle/hopper/IcicleNative.java)
add_custom_command(
  OUTPUT ${fuzz_jni_classes}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${fuzz_jni_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${fuzz_jni_classes} ${fuzz_jni_java}
  COMMAND ${CMAKE_COMMAND} -E touch ${fuzz_jni_classes}/stamp
  DEPENDS ${fuzz_jni_java}
  COMMENT "Compiling the fuzz host's Java classes")
add_custom_target(fuzz_jni_java DEPENDS ${fuzz_jni_classes}/stamp)

set(fuzz_jni_backend_sources)
foreach(backend icicle_engine_jni icicle_render_gles icicle_audio_host)
  get_target_property(sources ${backend} SOURCES)
  list(APPEND fuzz_jni_backend_sources ${sources})
endforeach()
icicle_add_fuzzer(fuzz_jni ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_jni.cpp LIBS ${JAVA_JVM_LIBRARY} icicle::GLESv2 dl)
target_sources(fuzz_jni PRIVATE ${ICICLE_GAME_SOURCES} ${ICICLE_JNI_SOURCES} ${fuzz_jni_backend_sources})
target_include_directories(fuzz_jni PRIVATE ${JNI_INCLUDE_DIRS})
target_compile_options(fuzz_jni PRIVATE -fsanitize=fuzzer-no-link)
target_compile_definitions(fuzz_jni PRIVATE ICICLE_FUZZ_JNI_CLASSES="${fuzz_jni_classes}")
# The natives are looked up by name in the running program, as the JVM looks them up in a library.
set_target_properties(fuzz_jni PROPERTIES ENABLE_EXPORTS ON)
add_dependencies(fuzz_jni fuzz_jni_java)
if(TARGET icicle_assets)
  add_dependencies(fuzz_jni icicle_assets)
endif()
