# display_bench: the output area's load of a converter's output against the
# toolkit's own gtk_text_buffer_set_text. Needs a display; see bench/README.md.
add_executable(display_bench ${CMAKE_CURRENT_LIST_DIR}/display_bench.cpp)
target_link_libraries(display_bench PRIVATE vornu_widgets PkgConfig::GTK2)
