# Lets bench_ftp.sh build bench_ftp in a tree whose bench/CMakeLists.txt does
# not list bench/ftp yet (passed as CMAKE_PROJECT_INCLUDE); does nothing once
# it does.
function(relatorios_bench_ftp_standalone)
  if(NOT TARGET bench_ftp)
    add_executable(bench_ftp ${CMAKE_SOURCE_DIR}/bench/ftp/bench_ftp.cpp)
    target_link_libraries(bench_ftp PRIVATE relatorios_lib)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL relatorios_bench_ftp_standalone)
