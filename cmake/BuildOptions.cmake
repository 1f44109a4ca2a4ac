# Build options a developer may change (cmake -D...).

# Unity builds of our own sources: a few translation units per library instead of one per file.
option(ORVEXO_UNITY_BUILD "Compile our own sources in batches (CMake unity build)" ON)
set(ORVEXO_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

function(orvexo_unity_build target)
    if(ORVEXO_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ORVEXO_UNITY_BATCH_SIZE})
        # GCC takes the sources a batch includes for headers and warns that a test fixture in an anonymous
        # namespace is the base of a test class outside it; in a source file of its own that is fine.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()

# Sanitizers for a developer build of the suite, for example:
#   cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEXO_SANITIZE=address,undefined
# Everything, JUCE included, is compiled and linked with -fsanitize=<list>; ORVEXO_SANITIZER_BUILD is
# defined for the code that must know (the tests' counting allocator cannot run beside a sanitizer's own,
# so it is left out and the tests that count allocations skip their counts). JUCE's own module code is
# built without the non-null argument check (ORVEXO_JUCE_SANITIZE_EXCEPTIONS): its MemoryBlock copies an
# empty block with memcpy from a null pointer, which every editor test would stop on.
set(ORVEXO_SANITIZE "" CACHE STRING "Comma-separated -fsanitize= list (for example address,undefined); empty: none")
if(ORVEXO_SANITIZE)
    add_compile_options(-fsanitize=${ORVEXO_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${ORVEXO_SANITIZE})
    add_compile_definitions(ORVEXO_SANITIZER_BUILD=1)
    set(ORVEXO_JUCE_SANITIZE_EXCEPTIONS -fno-sanitize=nonnull-attribute)
endif()
