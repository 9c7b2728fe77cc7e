# Grid and sun geometry, the 72-bit and WSPR codecs, Reed-Solomon, the K=32
# convolutional code, the 15-bit hash and the CW identifier.
target_sources(kova_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/grid.cpp ${CMAKE_CURRENT_LIST_DIR}/grid.h
  ${CMAKE_CURRENT_LIST_DIR}/sun.cpp ${CMAKE_CURRENT_LIST_DIR}/sun.h
  ${CMAKE_CURRENT_LIST_DIR}/nhash.cpp ${CMAKE_CURRENT_LIST_DIR}/nhash.h
  ${CMAKE_CURRENT_LIST_DIR}/morse.cpp ${CMAKE_CURRENT_LIST_DIR}/morse.h
  ${CMAKE_CURRENT_LIST_DIR}/rs.cpp ${CMAKE_CURRENT_LIST_DIR}/rs.h
  ${CMAKE_CURRENT_LIST_DIR}/packjt.cpp ${CMAKE_CURRENT_LIST_DIR}/packjt.h
  ${CMAKE_CURRENT_LIST_DIR}/gen65.cpp ${CMAKE_CURRENT_LIST_DIR}/gen65.h
  ${CMAKE_CURRENT_LIST_DIR}/encode232.cpp ${CMAKE_CURRENT_LIST_DIR}/encode232.h
  ${CMAKE_CURRENT_LIST_DIR}/gen9.cpp ${CMAKE_CURRENT_LIST_DIR}/gen9.h
  ${CMAKE_CURRENT_LIST_DIR}/genwspr.cpp ${CMAKE_CURRENT_LIST_DIR}/genwspr.h
  ${CMAKE_CURRENT_LIST_DIR}/wspr_message.cpp ${CMAKE_CURRENT_LIST_DIR}/wspr_message.h
)
