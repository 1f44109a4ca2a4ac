# Warnings for our own code only; JUCE's module sources, compiled in the same target, keep their own flags.
set(ORVEXO_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wunused -Wno-missing-field-initializers)

add_library(orvexo_warnings INTERFACE)
target_compile_options(orvexo_warnings INTERFACE ${ORVEXO_WARNING_FLAGS})

function(orvexo_warnings_on_sources)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${ORVEXO_WARNING_FLAGS}")
endfunction()
