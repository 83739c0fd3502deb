// Holds a test's console open: the test attaches to the console through this process, then ends it.
#include <windows.h>

int main()
{
    ::Sleep(60000);
    return 0;
}
