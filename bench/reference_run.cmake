# The straightforward run as a small library: the benchmarks time it and the
# equivalence test in tests/calculation compares the engine with it, also in
# builds without benchmarks, so whichever comes first defines it.
if(NOT TARGET flarenwood_reference_run)
  add_library(flarenwood_reference_run STATIC ${CMAKE_CURRENT_LIST_DIR}/reference_run.cpp)
  target_link_libraries(flarenwood_reference_run PUBLIC flarenwood_calculation)
  target_include_directories(flarenwood_reference_run PUBLIC ${PROJECT_SOURCE_DIR})
  # Same arithmetic as the engine: no fused multiply-add on either side.
  target_compile_options(flarenwood_reference_run PRIVATE -ffp-contract=off)
endif()
