# The processor's reader of host input: the saved state.
vorn_add_fuzzer(NAME fuzz_setstate
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/setstate_fuzz.cpp
    LIBRARIES vorn_core vst3host_lib
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/setstate)
