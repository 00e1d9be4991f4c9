# display_bench: the output area's load of a converter's output against the
# toolkit's own gtk_text_buffer_set_text, in time and in memory. Needs a
# display; see bench/README.md. Each measurement runs in a fresh copy of the
# bench, started through the process runner.
add_executable(display_bench ${CMAKE_CURRENT_LIST_DIR}/display_bench.cpp)
target_link_libraries(display_bench PRIVATE vornu_widgets vornu_process PkgConfig::GTK2)
