// Writes four bytes past a heap block and frees it: the heap-checked run of this program must report
// the overflow, which shows that the heap checks of the deliverables' runs are really on.
#include <windows.h>

int main()
{
    const HANDLE heap = GetProcessHeap();
    auto* block = static_cast<char*> (HeapAlloc (heap, 0, 24));
    char* volatile bytes = block;

    for (int i = 24; i < 28; ++i)
        bytes[i] = 0x41;

    HeapFree (heap, 0, HeapAlloc (heap, 0, 100));
    HeapFree (heap, 0, block);
    return 0;
}
