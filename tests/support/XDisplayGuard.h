#pragma once

/** Makes Xlib safe for JUCE's threads and keeps X protocol errors from killing the test program, as a
    stand-alone app would. Must run before JUCE starts; does nothing without a display. */
void prepareXlibForThreads();
