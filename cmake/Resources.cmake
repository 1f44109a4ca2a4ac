# The embedded fonts and icon outlines. resources/tools/ makes the files; they are committed, so a build
# needs neither the tools nor the network. The kit links the data (cmake/Layers.cmake).
file(GLOB ORVEXO_RESOURCE_FILES CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_LIST_DIR}/../resources/fonts/*.ttf"
     "${CMAKE_CURRENT_LIST_DIR}/../resources/icons/*.path")
list(SORT ORVEXO_RESOURCE_FILES)

# JUCE regenerates the data only when its file list changes; re-configuring on any edit of a resource
# rewrites that list.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVEXO_RESOURCE_FILES})

juce_add_binary_data(orvexo_resources
    HEADER_NAME OrvexoBinaryData.h
    NAMESPACE OrvexoBinaryData
    SOURCES ${ORVEXO_RESOURCE_FILES})

