# collect_bench: starting a child and collecting its two streams, ours against
# a minimal poll/read loop and against GLib's g_spawn_sync. See bench/README.md.
pkg_check_modules(COLLECT_BENCH_GLIB REQUIRED IMPORTED_TARGET glib-2.0)

add_executable(collect_bench_writer ${CMAKE_CURRENT_LIST_DIR}/collect_writer.cpp)

add_executable(collect_bench ${CMAKE_CURRENT_LIST_DIR}/collect_bench.cpp)
target_link_libraries(collect_bench PRIVATE vornu_process PkgConfig::COLLECT_BENCH_GLIB)
target_compile_definitions(collect_bench PRIVATE COLLECT_BENCH_WRITER="$<TARGET_FILE:collect_bench_writer>")
add_dependencies(collect_bench collect_bench_writer)
