# What the builds other than the native x86-64 Linux one need: the Windows builds (MinGW-w64 toolchain
# files in cmake/toolchains/) and the 32-bit builds. Included at the end of the root CMakeLists.txt, so
# all plug-in targets exist. The README's deliverables command (scripts/deliverables.sh) drives it.
set(ORVEXO_PLATFORM_DIR "${CMAKE_CURRENT_LIST_DIR}/../platform")

# The VST2 wrapper answers the bypass opcode, which fst has no number for (all builds: Linux hosts send
# it too).
option(ORVEXO_VST2_KNOWN_OPCODES "Fill in the VST2 opcode numbers fst leaves open that are confirmed" ON)
if(ORVEXO_VST2_KNOWN_OPCODES)
    include("${CMAKE_CURRENT_LIST_DIR}/Vst2KnownOpcodes.cmake")
endif()

if(WIN32)
    # The Windows deliverables' file names; the name the plug-in shows a host stays "Orvexo".
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set_target_properties(Orvexo PROPERTIES JUCE_PRODUCT_NAME "Orvexo(x64)")
    endif()

    # The DLLs ship without their symbol tables.
    foreach(target Orvexo_VST3 Orvexo_VST)
        target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
    endforeach()

    # Debian's JUCE has no image libraries of its own and MinGW has no libpng or libjpeg: the plug-in
    # decodes no images, so a stand-in satisfies JUCE's loaders (see platform/win/include/png.h).
    # (The module code is compiled in orvexo_juce, which takes the plug-in target's include folders.)
    target_include_directories(Orvexo PRIVATE "${ORVEXO_PLATFORM_DIR}/win/include")
    target_sources(orvexo_juce PRIVATE "${ORVEXO_PLATFORM_DIR}/win/ImageCodecStandIn.cpp")
    orvexo_warnings_on_sources("${ORVEXO_PLATFORM_DIR}/win/ImageCodecStandIn.cpp")

    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        # The interface IDs JUCE's 32-bit MinGW code lacks (see platform/win/MingwComIds.h).
        set(ORVEXO_MINGW_COM_IDS_HEADER "${ORVEXO_PLATFORM_DIR}/win/MingwComIds.h")
        foreach(target Orvexo Orvexo_VST3 Orvexo_VST Orvexo_Standalone)
            target_compile_options(${target} PRIVATE "SHELL:-include \"${ORVEXO_MINGW_COM_IDS_HEADER}\"")
        endforeach()
        target_sources(orvexo_juce PRIVATE "${ORVEXO_PLATFORM_DIR}/win/MingwComIds.cpp")
        # JUCE declares the IDs of its own accessibility interfaces in a nested namespace, which GCC
        # accepts only with -fpermissive; it is confined to that one module.
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp"
            PROPERTIES COMPILE_OPTIONS -fpermissive)
        orvexo_warnings_on_sources("${ORVEXO_PLATFORM_DIR}/win/MingwComIds.cpp")

        # VST3 hosts look the entry points up by their plain names; stdcall would decorate them.
        target_link_options(Orvexo_VST3 PRIVATE -Wl,--kill-at)
    endif()
endif()

# The host checks of the deliverables (tests/host-win): on by default where they are the only checks
# of what this build makes.
if(WIN32 OR CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ORVEXO_DELIVERABLE_TESTS_DEFAULT ON)
else()
    set(ORVEXO_DELIVERABLE_TESTS_DEFAULT OFF)
endif()
option(ORVEXO_DELIVERABLE_TESTS "Build the deliverables' host checks (tests/host-win)" ${ORVEXO_DELIVERABLE_TESTS_DEFAULT})
# Off on a machine that cannot run this build's programs (a kernel that refuses 32-bit ones): the host
# checks are still built, but the catalogue they compare against is not written, since that runs one.
option(ORVEXO_RUN_TARGET_PROGRAMS "Run programs of this build while building (the checks' catalogue dump)" ON)

if(ORVEXO_DELIVERABLE_TESTS)
    enable_testing()
    add_subdirectory(tests/host-win)
endif()
