# fst leaves the numbers of some VST2 opcodes and flags open (it gives them placeholder values of
# 100000 and up). JUCE's VST2 wrapper then never answers real hosts for those: bypass, tail size,
# keyboard focus and MIDI channel counts go unanswered, output pins report no flags, and the wrapper's
# own calls to the host (I/O changed, update display) carry numbers no host knows. This gives the
# wrapper a copy of fst's headers with the numbers of the VST 2.4 ABI filled in, found before the VST2
# SDK folder the root CMakeLists.txt makes. Included from cmake/Deliverables.cmake.
set(_orvexo_fst_source "/usr/include/pluginterfaces/fst/fst.h")
file(READ "${_orvexo_fst_source}" _orvexo_fst)

set(_orvexo_fst_numbers
    "FST_EFFECT_OPCODE_UNKNOWN(SetBypass)" "FST_EFFECT_OPCODE(SetBypass, 44)"
    "FST_EFFECT_OPCODE_UNKNOWN(GetTailSize)" "FST_EFFECT_OPCODE(GetTailSize, 52)"
    "FST_EFFECT_OPCODE_UNKNOWN(KeysRequired)" "FST_EFFECT_OPCODE(KeysRequired, 57)"
    "FST_EFFECT_OPCODE_UNKNOWN(GetNumMidiInputChannels)" "FST_EFFECT_OPCODE(GetNumMidiInputChannels, 78)"
    "FST_EFFECT_OPCODE_UNKNOWN(GetNumMidiOutputChannels)" "FST_EFFECT_OPCODE(GetNumMidiOutputChannels, 79)"
    "FST_HOST_OPCODE_UNKNOWN(IOChanged)" "FST_HOST_OPCODE(IOChanged, 13)"
    "FST_HOST_OPCODE_UNKNOWN(UpdateDisplay)" "FST_HOST_OPCODE(UpdateDisplay, 42)"
    "FST_HOST_OPCODE_UNKNOWN(VendorSpecific)" "FST_HOST_OPCODE(VendorSpecific, 35)"
    "FST_FLAG_UNKNOWN(PinIsActive)" "FST_FLAG(PinIsActive, 0)"
    "FST_FLAG_UNKNOWN(PinIsStereo)" "FST_FLAG(PinIsStereo, 1)"
    "FST_FLAG_UNKNOWN(PinUseSpeaker)" "FST_FLAG(PinUseSpeaker, 2)")

while(_orvexo_fst_numbers)
    list(POP_FRONT _orvexo_fst_numbers _orvexo_from _orvexo_to)
    string(FIND "${_orvexo_fst}" "${_orvexo_from}" _orvexo_at)
    if(_orvexo_at EQUAL -1)
        message(FATAL_ERROR "${_orvexo_fst_source} has no ${_orvexo_from}; check cmake/Vst2KnownOpcodes.cmake")
    endif()
    string(REPLACE "${_orvexo_from}" "${_orvexo_to}" _orvexo_fst "${_orvexo_fst}")
endwhile()

# Written only when they change, so a re-configure rebuilds nothing.
set(_orvexo_fst_dir "${CMAKE_BINARY_DIR}/vst2sdk-known-opcodes")
set(_orvexo_fst_copy "${_orvexo_fst_dir}/pluginterfaces/vst2.x/fst.h")
file(WRITE "${_orvexo_fst_copy}.new" "${_orvexo_fst}")
file(COPY_FILE "${_orvexo_fst_copy}.new" "${_orvexo_fst_copy}" ONLY_IF_DIFFERENT)
file(REMOVE "${_orvexo_fst_copy}.new")
foreach(_orvexo_header aeffect.h aeffectx.h)
    file(COPY_FILE "/usr/include/pluginterfaces/fst/${_orvexo_header}"
         "${_orvexo_fst_dir}/pluginterfaces/vst2.x/${_orvexo_header}" ONLY_IF_DIFFERENT)
endforeach()

target_include_directories(Orvexo_VST BEFORE PRIVATE "${_orvexo_fst_dir}")
