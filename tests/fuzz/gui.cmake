# The editor's UI-description reader: expat, the node tree, the factory and the views it makes.
vorn_add_fuzzer(NAME fuzz_gui_description
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_description_fuzz.cpp
    LIBRARIES vorn_gui
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/gui_description)
