# bb_fuzz_coroutine_sources(file ...): clang 14 cannot emit the fuzzer's edge counters and PC
# table for coroutine bodies ("Cannot represent a difference across sections"), so sources that
# use co_await / co_return / co_yield keep the sanitizers and comparison tracing but drop those
# two instruments. None of the fuzzed readers is a coroutine.
function(bb_fuzz_coroutine_sources)
  foreach(_src ${ARGN})
    file(STRINGS ${_src} _coroutine REGEX "co_(await|return|yield)[ ;({]" LIMIT_COUNT 1)
    if(_coroutine)
      set_property(SOURCE ${_src} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize-coverage=inline-8bit-counters,pc-table)
    endif()
  endforeach()
endfunction()
