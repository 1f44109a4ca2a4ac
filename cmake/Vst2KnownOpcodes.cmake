# fst leaves the numbers of some VST2 opcodes and flags open (it gives them placeholder values of
# 100000 and up), so JUCE's VST2 wrapper never answers real hosts for those. This gives the wrapper a
# copy of fst's headers with the numbers filled in that can be shown to be right, found before the VST2
# SDK folder the root CMakeLists.txt makes. Included from cmake/Deliverables.cmake.
#
# Only one is filled in:
#   effSetBypass = 44. fst's own notes (REVERSE_ENGINEERING.md in fst-dev) probe every opcode fst has no
#   name for, with all arguments zero: 44 answers 1 from JUCE-built plug-ins only. Of the opcodes JUCE's
#   wrapper handles and fst leaves open, only the bypass handler answers 1 whatever the plug-in is; 44
#   also lies in fst's gap between effSetSpeakerArrangement (42) and effGetEffectName (45).
# The others fst leaves open (tail size, keys required, MIDI channel counts, the pin flags, the host's
# I/O-changed, update-display and vendor-specific calls) have no number that fst or JUCE confirms; fst
# even guesses a different one for keys required. A wrong number would send a host's call to another
# handler, so they stay as fst has them.
set(_orvexo_fst_source "/usr/include/pluginterfaces/fst/fst.h")
file(READ "${_orvexo_fst_source}" _orvexo_fst)

set(_orvexo_fst_numbers
    "FST_EFFECT_OPCODE_UNKNOWN(SetBypass)" "FST_EFFECT_OPCODE(SetBypass, 44)")

while(_orvexo_fst_numbers)
    list(POP_FRONT _orvexo_fst_numbers _orvexo_from _orvexo_to)
    string(FIND "${_orvexo_fst}" "${_orvexo_from}" _orvexo_at)
    if(_orvexo_at EQUAL -1)
        message(FATAL_ERROR "${_orvexo_fst_source} has no ${_orvexo_from}; check cmake/Vst2KnownOpcodes.cmake")
    endif()
    string(REPLACE "${_orvexo_from}" "${_orvexo_to}" _orvexo_fst "${_orvexo_fst}")
endwhile()

# Written only when they change, so a re-configure rebuilds nothing.
set(_orvexo_fst_dir "${ORVEXO_BINARY_DIR}/vst2sdk-known-opcodes")
set(_orvexo_fst_copy "${_orvexo_fst_dir}/pluginterfaces/vst2.x/fst.h")
file(WRITE "${_orvexo_fst_copy}.new" "${_orvexo_fst}")
file(COPY_FILE "${_orvexo_fst_copy}.new" "${_orvexo_fst_copy}" ONLY_IF_DIFFERENT)
file(REMOVE "${_orvexo_fst_copy}.new")
foreach(_orvexo_header aeffect.h aeffectx.h)
    file(COPY_FILE "/usr/include/pluginterfaces/fst/${_orvexo_header}"
         "${_orvexo_fst_dir}/pluginterfaces/vst2.x/${_orvexo_header}" ONLY_IF_DIFFERENT)
endforeach()

target_include_directories(Orvexo_VST BEFORE PRIVATE "${_orvexo_fst_dir}")
