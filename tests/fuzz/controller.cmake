# The controller's readers of host input: the processor's saved state and typed value texts.
vorn_add_fuzzer(NAME fuzz_controller_state
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/controller_state_fuzz.cpp
    LIBRARIES vorn_core vst3host_lib vorn_resources
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/controller_state)
vorn_add_fuzzer(NAME fuzz_controller_text
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/controller_text_fuzz.cpp
    LIBRARIES vorn_core vst3host_lib vorn_resources
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/controller_text)
