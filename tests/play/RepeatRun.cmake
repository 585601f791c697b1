# Runs one play script three times with a fresh preference store each time: twice with SEED, once with
# OTHER_SEED. The two runs with the same seed must print the same trace, line for line; the other seed
# must change it (else the script draws nothing at random and proves nothing).
# Called as: cmake -DGAME=... -DSCENE=... -DSCRIPT=... -DSEED=... -DOTHER_SEED=... -DOUT=... -P RepeatRun.cmake
file(MAKE_DIRECTORY "${OUT}")
foreach(run first second other)
  set(seed ${SEED})
  if(run STREQUAL "other")
    set(seed ${OTHER_SEED})
  endif()
  file(REMOVE "${OUT}/${run}.sqlite3" "${OUT}/${run}.sqlite3-wal" "${OUT}/${run}.sqlite3-shm")
  execute_process(COMMAND "${GAME}" --headless --trace --seed ${seed} --scene "${SCENE}" --script "${SCRIPT}"
                          --prefs "${OUT}/${run}.sqlite3"
                  OUTPUT_FILE "${OUT}/${run}.trace" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} (seed ${seed}) exited with ${rc}")
  endif()
endforeach()
file(READ "${OUT}/first.trace" first)
file(READ "${OUT}/second.trace" second)
file(READ "${OUT}/other.trace" other)
if(first STREQUAL "")
  message(FATAL_ERROR "the run printed no trace")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with seed ${SEED} traced differently: compare ${OUT}/first.trace and ${OUT}/second.trace")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "seed ${OTHER_SEED} traced exactly as seed ${SEED}: the script draws nothing at random")
endif()
string(REGEX MATCHALL "\n" lines "${first}")
list(LENGTH lines count)
message(STATUS "seed ${SEED}: two runs, ${count} identical trace lines; seed ${OTHER_SEED} differs")
