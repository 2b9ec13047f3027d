# The real quillmark binary playing scripts headless: success, a failing line, bad options.
set(_qm_env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
set(_qm_work ${CMAKE_CURRENT_BINARY_DIR}/script-runs)

add_test(NAME quillmark_script_engine_demo
  COMMAND ${CMAKE_COMMAND} -E env ${_qm_env}
          sh -c "rm -rf '${_qm_work}/demo' && mkdir -p '${_qm_work}/demo' && cd '${_qm_work}/demo' && \
'$<TARGET_FILE:quillmark>' --headless --demo --seed 1 --data-dir '${_qm_work}/demo/data' \
  --script '${CMAKE_SOURCE_DIR}/tests/scripts/engine-demo.qms' && \
test -s engine-demo.png && grep -q '\"name\": \"demo_button\"' engine-demo.json && \
grep -q '\"overlay\"' engine-demo.json")

# Exit status 1 and a message naming the line and the command; nothing after it runs.
add_test(NAME quillmark_script_failure
  COMMAND ${CMAKE_COMMAND} -E env ${_qm_env}
          sh -c "rm -rf '${_qm_work}/fail' && mkdir -p '${_qm_work}/fail' && cd '${_qm_work}/fail' && \
'$<TARGET_FILE:quillmark>' --headless --demo --data-dir '${_qm_work}/fail/data' \
  --script '${CMAKE_CURRENT_LIST_DIR}/fixtures/fails-at-line-4.qms' 2>err.txt; \
status=$?; cat err.txt; test $status -eq 1 && grep -q 'line 4: expect ありえない文字列' err.txt && \
test ! -e never.png")

# A script that cannot be read, and a script with a syntax error, fail before anything starts.
add_test(NAME quillmark_script_unreadable_and_bad_syntax
  COMMAND ${CMAKE_COMMAND} -E env ${_qm_env}
          sh -c "mkdir -p '${_qm_work}/bad' && cd '${_qm_work}/bad' && \
'$<TARGET_FILE:quillmark>' --headless --data-dir d --script missing.qms 2>e1.txt; s1=$?; \
printf 'wait 1\\ntap one two\\n' > syntax.qms; \
'$<TARGET_FILE:quillmark>' --headless --data-dir d --script syntax.qms 2>e2.txt; s2=$?; \
'$<TARGET_FILE:quillmark>' --headless --window 10 2>e3.txt; s3=$?; cat e1.txt e2.txt e3.txt; \
test $s1 -eq 1 && grep -q 'cannot read' e1.txt && test $s2 -eq 1 && \
grep -q 'line 2: tap one two' e2.txt && test $s3 -eq 2")

# The demo that ./run plays without a display: from an empty data folder and the bundled
# document, without a fixed seed (as ./run plays it), every step passes and leaves its shot.
add_test(NAME quillmark_script_demo
  COMMAND ${CMAKE_COMMAND} -E env ${_qm_env}
          sh -c "rm -rf '${_qm_work}/play-demo' && mkdir -p '${_qm_work}/play-demo' && \
cd '${_qm_work}/play-demo' && \
'$<TARGET_FILE:quillmark>' --headless --data-dir '${_qm_work}/play-demo/data' \
  --script '${CMAKE_SOURCE_DIR}/tests/scripts/demo.qms' && \
test -s 01-title.png && test -s 08-retry.png && test -s 10-answer-sheet.png && \
test -s 14-hint.png && test -s 16-back-to-the-case.png")

set_tests_properties(quillmark_script_engine_demo quillmark_script_failure
  quillmark_script_unreadable_and_bad_syntax quillmark_script_demo
  PROPERTIES TIMEOUT 120 LABELS "script")
add_dependencies(${target} quillmark)

# A window session under a virtual display, recorded and replayed headless.
add_test(NAME quillmark_window_record_replay
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window-record.sh $<TARGET_FILE:quillmark>
          ${CMAKE_CURRENT_LIST_DIR}/fixtures ${_qm_work}/record)
set_tests_properties(quillmark_window_record_replay
  PROPERTIES TIMEOUT 120 LABELS "script;window" SKIP_RETURN_CODE 77)
