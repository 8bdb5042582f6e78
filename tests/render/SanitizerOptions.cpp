// The GL driver is loaded and unloaded at run time; what it keeps for the process cannot be traced
// to a module, so leak checking is off for the drawing suite (ASAN_OPTIONS still overrides this).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
