# Makes two copies of the shipped content: one without the item package, one whose room package
# is not a zip archive.
file(REMOVE_RECURSE ${MISSING} ${DAMAGED})
file(COPY ${SHIPPED}/ DESTINATION ${MISSING})
file(COPY ${SHIPPED}/ DESTINATION ${DAMAGED})
file(REMOVE ${MISSING}/Android/ab_kuroha_item)
file(WRITE ${DAMAGED}/Android/ab_kuroha_room "this is not a content package\n")
