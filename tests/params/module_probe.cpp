// A library with nothing in it but itself: the module-path tests load copies of
// it from long paths.
extern "C" __declspec(dllexport) int moduleProbe() { return 1; }
