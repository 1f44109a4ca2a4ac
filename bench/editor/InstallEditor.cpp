#include "processor/EditorFactory.h"

// The benches open the real editor: installed before main, as the plug-in's entry point does before it
// builds a processor.
namespace
{
const bool editorInstalled = (installOrvexoEditor(), true);
}
