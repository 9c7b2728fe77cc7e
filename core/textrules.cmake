# Standard-call, directed-CQ, wanted-prefix and distance-column rules.
target_sources(kova_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/textrules.cpp ${CMAKE_CURRENT_LIST_DIR}/textrules.h
)
