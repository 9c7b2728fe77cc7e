# Command-line check of the 77-bit coder and the FT8/FT4/FT2 tone encoders.
add_executable(kova_codec77 ${CMAKE_CURRENT_LIST_DIR}/codec77/codec77_tool.cpp)
target_link_libraries(kova_codec77 PRIVATE kova_lib)
