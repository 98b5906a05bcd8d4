// Fontconfig, which cairo asks for the text fonts of the test pictures,
// keeps its configuration and its font-face cache until the process ends.
// The leak checker of every test program and fuzz target is told so; the
// blocks are not the program's leaks.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
