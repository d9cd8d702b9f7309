# Lets bench_ftp.sh build bench_ftp in a tree whose bench/CMakeLists.txt does
# not list bench/ftp yet (passed as CMAKE_PROJECT_INCLUDE).
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL add_executable bench_ftp
               ${CMAKE_SOURCE_DIR}/bench/ftp/bench_ftp.cpp)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL target_link_libraries bench_ftp PRIVATE
               relatorios_lib)
