# The layers of the tree as static libraries, each compiled against only what it may use:
#   orvexo_engine     engine/          JUCE core, events, data structures, audio basics, dsp
#   orvexo_processor  processor/       the engine + juce_audio_processors
#   orvexo_kit        lookandfeel/     JUCE's GUI modules and the embedded resources
#   orvexo_ui_common  ui_common/       what every panel shares: the kit and the processor below it
#   orvexo_chord_scale_ui, orvexo_sequencer_ui, orvexo_midifx_ui
#                     the panel folders, each above the ones before it
#   orvexo_ui         editor/          the window, main and side panels, top bar, menus: everything below
# Each layer sees its own folders and JUCE modules through a folder of links (build/layers/<layer>), so an
# include of anything else does not compile. scripts/check-layers.py checks the same table on the include
# lines. JUCE's module code is compiled once, in orvexo_juce, with the plug-in's definitions; the plug-in
# target (Orvexo) holds only the entry point and JUCE's plug-in utilities.
# Included by the root CMakeLists.txt after juce_add_plugin(Orvexo).

set(ORVEXO_ENGINE_MODULES juce_core juce_events juce_data_structures juce_audio_basics juce_audio_formats juce_dsp)
set(ORVEXO_KIT_MODULES juce_core juce_events juce_data_structures juce_graphics juce_gui_basics)
# juce_audio_processors needs juce_gui_extra and what is below it; that is JUCE's own dependency.
set(ORVEXO_PROCESSOR_MODULES ${ORVEXO_ENGINE_MODULES} juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_processors)
# The editor draws the key map with JUCE's keyboard (juce_audio_utils, which needs juce_audio_devices).
set(ORVEXO_UI_MODULES ${ORVEXO_PROCESSOR_MODULES} juce_audio_devices juce_audio_utils)
set(ORVEXO_JUCE_MODULES ${ORVEXO_UI_MODULES})
list(REMOVE_DUPLICATES ORVEXO_JUCE_MODULES)

set(ORVEXO_ENGINE_DIRS engine)
set(ORVEXO_PROCESSOR_DIRS engine processor)
set(ORVEXO_KIT_DIRS lookandfeel)
# The editor floors, lowest first; each sees the ones before it.
set(ORVEXO_UI_COMMON_DIRS engine processor lookandfeel ui_common)
set(ORVEXO_CHORD_SCALE_UI_DIRS ${ORVEXO_UI_COMMON_DIRS} chord_scale_ui)
set(ORVEXO_SEQUENCER_UI_DIRS ${ORVEXO_CHORD_SCALE_UI_DIRS} sequencer_ui)
set(ORVEXO_MIDIFX_UI_DIRS ${ORVEXO_SEQUENCER_UI_DIRS} midifx_ui)
set(ORVEXO_UI_DIRS ${ORVEXO_MIDIFX_UI_DIRS} editor)

# build/layers/<layer>/: links to the folders and JUCE modules the layer may include.
function(orvexo_layer_include_dir layer out_var)
    cmake_parse_arguments(ARG "" "" "DIRS;MODULES" ${ARGN})
    set(dir "${ORVEXO_BINARY_DIR}/layers/${layer}")
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}")
    foreach(folder ${ARG_DIRS})
        file(MAKE_DIRECTORY "${ORVEXO_SOURCE_DIR}/${folder}")
        file(CREATE_LINK "${ORVEXO_SOURCE_DIR}/${folder}" "${dir}/${folder}" SYMBOLIC)
    endforeach()
    foreach(module ${ARG_MODULES})
        file(CREATE_LINK "${JUCE_MODULES_DIR}/${module}" "${dir}/${module}" SYMBOLIC)
    endforeach()
    set(${out_var} "${dir}" PARENT_SCOPE)
endfunction()

orvexo_layer_include_dir(engine ORVEXO_ENGINE_INCLUDE DIRS ${ORVEXO_ENGINE_DIRS} MODULES ${ORVEXO_ENGINE_MODULES})
orvexo_layer_include_dir(processor ORVEXO_PROCESSOR_INCLUDE
    DIRS ${ORVEXO_PROCESSOR_DIRS} MODULES ${ORVEXO_PROCESSOR_MODULES})
orvexo_layer_include_dir(kit ORVEXO_KIT_INCLUDE DIRS ${ORVEXO_KIT_DIRS} MODULES ${ORVEXO_KIT_MODULES})
foreach(floor ui_common chord_scale_ui sequencer_ui midifx_ui ui)
    string(TOUPPER "${floor}" upper)
    orvexo_layer_include_dir(${floor} ORVEXO_${upper}_INCLUDE DIRS ${ORVEXO_${upper}_DIRS} MODULES ${ORVEXO_UI_MODULES})
endforeach()

# The version header, generated from VERSION.
string(REPLACE "." ";" ORVEXO_VERSION_PARTS "${ORVEXO_VERSION}")
list(GET ORVEXO_VERSION_PARTS 0 version_major)
list(GET ORVEXO_VERSION_PARTS 1 version_minor)
list(GET ORVEXO_VERSION_PARTS 2 version_patch)
math(EXPR ORVEXO_VERSION_HEX "(${version_major} << 16) | (${version_minor} << 8) | ${version_patch}" OUTPUT_FORMAT HEXADECIMAL)
string(REPLACE "0x" "" ORVEXO_VERSION_HEX "${ORVEXO_VERSION_HEX}")
string(LENGTH "${ORVEXO_VERSION_HEX}" hex_length)
while(hex_length LESS 6)
    set(ORVEXO_VERSION_HEX "0${ORVEXO_VERSION_HEX}")
    string(LENGTH "${ORVEXO_VERSION_HEX}" hex_length)
endwhile()
set(ORVEXO_GENERATED_INCLUDE "${ORVEXO_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/OrvexoVersion.h.in" "${ORVEXO_GENERATED_INCLUDE}/OrvexoVersion.h" @ONLY)

#-----------------------------------------------------------------------------------------------------------
# JUCE's module headers and the definitions that say which modules exist, without their sources: what the
# plug-in target compiles against, so it does not compile the modules a second time.
add_library(orvexo_juce_headers INTERFACE)
target_include_directories(orvexo_juce_headers INTERFACE "${JUCE_MODULES_DIR}")
target_compile_definitions(orvexo_juce_headers INTERFACE JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    $<IF:$<CONFIG:DEBUG>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)
foreach(module ${ORVEXO_JUCE_MODULES})
    target_compile_definitions(orvexo_juce_headers INTERFACE JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_compile_definitions(orvexo_juce_headers INTERFACE LINUX=1)
endif()

# The module code, compiled once with the plug-in's definitions and options. Its users get the system
# libraries the modules need, but not the module headers: each layer brings its own.
add_library(orvexo_juce STATIC)
set(juce_module_targets)
foreach(module ${ORVEXO_JUCE_MODULES})
    list(APPEND juce_module_targets juce::${module})
endforeach()
target_link_libraries(orvexo_juce
    PRIVATE ${juce_module_targets}
    PUBLIC juce::juce_recommended_config_flags ZLIB::ZLIB)
target_compile_definitions(orvexo_juce PRIVATE $<TARGET_PROPERTY:Orvexo,COMPILE_DEFINITIONS>)
target_include_directories(orvexo_juce PRIVATE $<TARGET_PROPERTY:Orvexo,INCLUDE_DIRECTORIES>)
target_compile_options(orvexo_juce PRIVATE $<TARGET_PROPERTY:Orvexo,COMPILE_OPTIONS>)
target_compile_options(orvexo_juce PRIVATE ${ORVEXO_JUCE_SANITIZE_EXCEPTIONS})
if(NOT WIN32)
    target_link_libraries(orvexo_juce PUBLIC PkgConfig::ORVEXO_IMG)
endif()

# The plug-in exports only its entry points, as JUCE sets up its own targets: everything linked into it is
# compiled with hidden visibility (else each symbol of ours and of JUCE is exported, costs the host a
# lookup at load and may bind to another plug-in's copy).
function(orvexo_hidden_visibility target)
    set_target_properties(${target} PROPERTIES
        C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN TRUE)
endfunction()
orvexo_hidden_visibility(orvexo_juce)

#-----------------------------------------------------------------------------------------------------------
# Our layers. They take the plug-in's definitions (the same JUCE configuration as the module code).
set(ORVEXO_EXCLUDE_SOURCES "" CACHE STRING "Regular expression of source paths to leave out of the build")

function(orvexo_add_layer target include_dir)
    set(sources)
    foreach(folder ${ARGN})
        file(GLOB folder_sources CONFIGURE_DEPENDS "${ORVEXO_SOURCE_DIR}/${folder}/*.cpp"
             "${ORVEXO_SOURCE_DIR}/${folder}/*.h")
        list(APPEND sources ${folder_sources})
    endforeach()
    # The plug-in's entry points belong to the plug-in targets.
    list(FILTER sources EXCLUDE REGEX "/processor/(PluginEntry|Vst2ChunkKeeper)\\.cpp$")
    # Lets a developer build part of the tree while other parts are mid-edit.
    if(ORVEXO_EXCLUDE_SOURCES)
        list(FILTER sources EXCLUDE REGEX "${ORVEXO_EXCLUDE_SOURCES}")
    endif()

    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${include_dir}" "${ORVEXO_GENERATED_INCLUDE}")
    target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:Orvexo,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PUBLIC $<TARGET_PROPERTY:Orvexo,COMPILE_OPTIONS>)
    target_link_libraries(${target} PUBLIC orvexo_juce PRIVATE orvexo_warnings)
    orvexo_hidden_visibility(${target})
endfunction()

orvexo_add_layer(orvexo_engine "${ORVEXO_ENGINE_INCLUDE}" engine)
orvexo_add_layer(orvexo_processor "${ORVEXO_PROCESSOR_INCLUDE}" processor)
orvexo_add_layer(orvexo_kit "${ORVEXO_KIT_INCLUDE}" lookandfeel)
orvexo_add_layer(orvexo_ui_common "${ORVEXO_UI_COMMON_INCLUDE}" ui_common)
orvexo_add_layer(orvexo_chord_scale_ui "${ORVEXO_CHORD_SCALE_UI_INCLUDE}" chord_scale_ui)
orvexo_add_layer(orvexo_sequencer_ui "${ORVEXO_SEQUENCER_UI_INCLUDE}" sequencer_ui)
orvexo_add_layer(orvexo_midifx_ui "${ORVEXO_MIDIFX_UI_INCLUDE}" midifx_ui)
orvexo_add_layer(orvexo_ui "${ORVEXO_UI_INCLUDE}" editor)

target_link_libraries(orvexo_processor PUBLIC orvexo_engine)

foreach(layer orvexo_engine orvexo_processor orvexo_kit orvexo_ui_common orvexo_chord_scale_ui orvexo_sequencer_ui orvexo_midifx_ui orvexo_ui)
    orvexo_unity_build(${layer})
endforeach()
target_link_libraries(orvexo_kit PUBLIC orvexo_resources)
orvexo_hidden_visibility(orvexo_resources)
target_link_libraries(orvexo_ui_common PUBLIC orvexo_processor orvexo_kit)
target_link_libraries(orvexo_chord_scale_ui PUBLIC orvexo_ui_common)
target_link_libraries(orvexo_sequencer_ui PUBLIC orvexo_chord_scale_ui)
target_link_libraries(orvexo_midifx_ui PUBLIC orvexo_sequencer_ui)
target_link_libraries(orvexo_ui PUBLIC orvexo_midifx_ui)

# The plug-in: its entry point and JUCE's plug-in utilities, against the module headers only; the format
# wrappers link it and, through it, the layers and the module code. The entry point installs the editor
# (processor/EditorFactory.h), which the processor library neither includes nor links.
target_sources(Orvexo PRIVATE "${ORVEXO_SOURCE_DIR}/processor/PluginEntry.cpp")
target_include_directories(Orvexo PRIVATE "${ORVEXO_PROCESSOR_INCLUDE}" "${ORVEXO_GENERATED_INCLUDE}")
target_link_libraries(Orvexo PRIVATE orvexo_juce_headers $<LINK_ONLY:orvexo_ui> $<LINK_ONLY:orvexo_juce>)
orvexo_warnings_on_sources("${ORVEXO_SOURCE_DIR}/processor/PluginEntry.cpp")

# The VST2 entry point is ours (processor/Vst2ChunkKeeper.cpp: the chunks it hands out stay valid until the
# host's next save); JUCE's, which it calls, is renamed in JUCE's wrapper source. That source compiles to
# nothing in the other formats' targets.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp"
    PROPERTIES COMPILE_DEFINITIONS "VSTPluginMain=orvexoJuceVstPluginMain")
target_sources(Orvexo_VST PRIVATE "${ORVEXO_SOURCE_DIR}/processor/Vst2ChunkKeeper.cpp")
set_source_files_properties("${ORVEXO_SOURCE_DIR}/processor/Vst2ChunkKeeper.cpp"
    PROPERTIES INCLUDE_DIRECTORIES "${ORVEXO_PROCESSOR_INCLUDE}")
orvexo_warnings_on_sources("${ORVEXO_SOURCE_DIR}/processor/Vst2ChunkKeeper.cpp")
