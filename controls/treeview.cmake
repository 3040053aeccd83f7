# The node-object tree view and its header painter.
add_library(glintpen_treeview STATIC
  ${CMAKE_CURRENT_LIST_DIR}/VTNodeTreeView.h
  ${CMAKE_CURRENT_LIST_DIR}/VTNodeTreeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VirtualTreeLumoraPainter.h
  ${CMAKE_CURRENT_LIST_DIR}/VirtualTreeLumoraPainter.cpp)
target_include_directories(glintpen_treeview PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(glintpen_treeview PUBLIC Qt6::Widgets)
