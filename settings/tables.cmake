# Constant tables and pure routines of the colour, tier and contest-list pages.
target_sources(kova_settings PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/colours.cpp ${CMAKE_CURRENT_LIST_DIR}/colours.h
  ${CMAKE_CURRENT_LIST_DIR}/contest_frequencies.cpp ${CMAKE_CURRENT_LIST_DIR}/contest_frequencies.h
  ${CMAKE_CURRENT_LIST_DIR}/tiers.cpp ${CMAKE_CURRENT_LIST_DIR}/tiers.h
)
