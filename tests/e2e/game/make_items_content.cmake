# A copy of the shipped content whose text package also holds a small items table, for the scripts
# that take items while the shipped items table is still empty. Called with SHIPPED, OUT, ITEMS.
file(REMOVE_RECURSE ${OUT} ${OUT}-text)
file(COPY ${SHIPPED}/ DESTINATION ${OUT})
file(MAKE_DIRECTORY ${OUT}-text)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${OUT}/Android/ab_kuroha_text WORKING_DIRECTORY ${OUT}-text
                RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${OUT}/Android/ab_kuroha_text")
endif()
file(COPY_FILE ${ITEMS} ${OUT}-text/items.tsv)
file(GLOB tables RELATIVE ${OUT}-text ${OUT}-text/*)
file(REMOVE ${OUT}/Android/ab_kuroha_text)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT}/Android/ab_kuroha_text --format=zip ${tables}
                WORKING_DIRECTORY ${OUT}-text RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cannot pack ${OUT}/Android/ab_kuroha_text")
endif()
