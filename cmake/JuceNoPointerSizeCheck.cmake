# Debian's JUCE package was written by a 64-bit build, and its version file turns down any build whose
# pointer size differs. JUCE's modules are sources, so a 32-bit build can use them all the same: this
# points find_package(JUCE) at a thin copy of the package files that keeps the version rules and leaves
# out only the pointer-size check. Included from the cross toolchain files.
if(DEFINED JUCE_DIR AND EXISTS "${JUCE_DIR}/JUCEConfig.cmake")
    return()
endif()

file(GLOB _orvexo_juce_configs "/usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake" "/usr/lib/cmake/JUCE-*/JUCEConfig.cmake")
list(SORT _orvexo_juce_configs)
list(GET _orvexo_juce_configs -1 _orvexo_juce_config)
if(NOT _orvexo_juce_config)
    message(FATAL_ERROR "No JUCE CMake package found (install juce-modules-source)")
endif()
get_filename_component(_orvexo_juce_real_dir "${_orvexo_juce_config}" DIRECTORY)

set(_orvexo_juce_wrapper_dir "${CMAKE_BINARY_DIR}/juce-any-pointer-size")
file(WRITE "${_orvexo_juce_wrapper_dir}/JUCEConfig.cmake"
     "include(\"${_orvexo_juce_real_dir}/JUCEConfig.cmake\")\n")
# The version file runs in a scope of its own; the pointer size it sees is the package's own.
file(WRITE "${_orvexo_juce_wrapper_dir}/JUCEConfigVersion.cmake"
     "set(CMAKE_SIZEOF_VOID_P 8)\ninclude(\"${_orvexo_juce_real_dir}/JUCEConfigVersion.cmake\")\n")

set(JUCE_DIR "${_orvexo_juce_wrapper_dir}" CACHE PATH "JUCE package files without the pointer-size check" FORCE)
