# Makes copies of the shipped content: one without the item package, one whose room package is
# not a zip archive, one whose first room's template is damaged and one whose text package lacks
# the rooms table.
file(REMOVE_RECURSE ${MISSING} ${DAMAGED} ${BROKEN_ROOM} ${NO_TABLE})
file(COPY ${SHIPPED}/ DESTINATION ${MISSING})
file(COPY ${SHIPPED}/ DESTINATION ${DAMAGED})
file(REMOVE ${MISSING}/Android/ab_kuroha_item)
file(WRITE ${DAMAGED}/Android/ab_kuroha_room "this is not a content package\n")

# Rewrites one package of a copy: unpacked, changed by the caller's step, packed again as a zip.
function(rewrite_package folder package)
  set(work ${folder}/unpacked-${package})
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  file(ARCHIVE_EXTRACT INPUT ${folder}/Android/${package} DESTINATION ${work})
  if(ARGV2 STREQUAL "BREAK")
    file(WRITE ${work}/${ARGV3} "{\"name\": \"bg_game01_01\", \"children\": [")
  elseif(ARGV2 STREQUAL "REMOVE")
    file(REMOVE ${work}/${ARGV3})
  endif()
  file(GLOB entries RELATIVE ${work} ${work}/*)
  file(REMOVE ${folder}/Android/${package})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${folder}/Android/${package} --format=zip ${entries}
                  WORKING_DIRECTORY ${work} RESULT_VARIABLE packed)
  if(NOT packed EQUAL 0)
    message(FATAL_ERROR "could not pack ${package} again")
  endif()
  file(REMOVE_RECURSE ${work})
endfunction()

file(COPY ${SHIPPED}/ DESTINATION ${BROKEN_ROOM})
rewrite_package(${BROKEN_ROOM} ab_kuroha_room BREAK bg_game01_01.json)
file(COPY ${SHIPPED}/ DESTINATION ${NO_TABLE})
rewrite_package(${NO_TABLE} ab_kuroha_text REMOVE rooms.tsv)
